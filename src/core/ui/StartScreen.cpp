#include "core/ui/StartScreen.h"
#include "core/AppState.h"
#include "core/ui/PlaceholderForm.h"

namespace StartScreen {
QWidget *open(int startSetting)
{
    QWidget *w;
    switch (startSetting) {
    case 0: w = new PlaceholderForm(QStringLiteral("frmTouch판매_조합"), QStringLiteral("터치판매")); break;
    case 1: w = new PlaceholderForm(QStringLiteral("frm매출전표관리_부가세"), QStringLiteral("매출전표관리")); break;
    case 2: w = new PlaceholderForm(QStringLiteral("frmMenu"), QStringLiteral("Tarvix 메뉴")); break;
    default: w = new PlaceholderForm(QStringLiteral("frmMain"), QStringLiteral("Tarvix")); break;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

bool login()
{
    app().LoginOk = true;
    app().UserLevel = 3;
    return true;
}
}
