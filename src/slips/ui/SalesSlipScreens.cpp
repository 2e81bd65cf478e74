#include "slips/ui/SalesSlipScreens.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "slips/SlipEntry.h"
#include "slips/cls전표마스터.h"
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

QWidget *openSlip(const QString &date, const QString &number)
{
    cls전표마스터 h;
    if (!h.RecordSelect(WorkDate::strip(date), number) || h.전표종류 < 0 || h.전표종류 > 3)
        return nullptr;
    const bool purchase = h.전표종류 == 0 || h.전표종류 == 3;
    QString form = SlipFamily::formForBasis(h.Get전표입력화면구분(h.작업일자, h.전표번호), purchase);
    if (form.isEmpty())
        form = purchase ? u"frm입고전표관리_부가세"_s : u"frm매출전표관리_부가세"_s;
    auto *screen = qobject_cast<SlipEntryScreen *>(Shell::instance().showScreen(form));
    if (!screen)
        return nullptr;
    screen->openSlip(h.작업일자, h.전표번호);
    return screen;
}
}
