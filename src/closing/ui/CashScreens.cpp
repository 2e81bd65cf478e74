/*
 * Registers four screens with ScreenRegistry, each under its object name with a factory that
 * builds it on the given parent widget. Two get an empty second argument and two pass their window
 * title.
 */
#include "closing/ui/CashScreens.h"
#include "closing/ui/CashBookScreen.h"
#include "closing/ui/CashClosingScreen.h"
#include "closing/ui/CashPcScreen.h"
#include "closing/ui/DayClosingScreen.h"
#include "core/ui/ScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace CashScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm현금시제마감"_s, QString(), [](QWidget *p) { return new CashClosingScreen(p); });
    ScreenRegistry::add(u"frm현금시제피씨"_s, u"현금시제피씨"_s, [](QWidget *p) { return new CashPcScreen(p); });
    ScreenRegistry::add(u"frm현금출납기록"_s, QString(), [](QWidget *p) { return new CashBookScreen(p); });
    ScreenRegistry::add(u"frm일마감"_s, u"일마감"_s, [](QWidget *p) { return new DayClosingScreen(p); });
}
}
