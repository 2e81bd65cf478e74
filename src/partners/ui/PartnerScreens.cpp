#include "partners/ui/PartnerScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "partners/ui/PartnerMasterForm.h"

using namespace Qt::Literals::StringLiterals;

namespace PartnerScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm거래처마스터"_s, QString(), [](QWidget *p) { return new PartnerMasterForm(false, p); });
    ScreenRegistry::add(u"frm고객마스터"_s, QString(), [](QWidget *p) { return new PartnerMasterForm(true, p); });
}
}
