/*
 * Registers one SlipEntryScreen factory per SlipFamily, each lambda capturing its own form name,
 * plus a separate factory that builds ConsignmentScreen for the consignment form.
 */
#include "slips/ui/SalesSlipScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "slips/SlipEntry.h"
#include "slips/ui/ConsignmentScreen.h"
#include "slips/ui/SlipEntryScreen.h"

using namespace Qt::Literals::StringLiterals;

namespace SalesSlipScreens {
void registerScreens()
{
    for (const SlipFamily &f : SlipFamily::all()) {
        const QString form = f.formName;
        ScreenRegistry::add(form, QString(), [form](QWidget *p) { return new SlipEntryScreen(form, p); });
    }
    ScreenRegistry::add(u"frm매출전표_위탁점"_s, QString(), [](QWidget *p) { return new ConsignmentScreen(p); });
}

}
