/*
 * Registers the tax invoice screen and its list screen in the screen registry, each with a form
 * name, a caption and a parent-taking factory.
 */
#include "invoices/ui/InvoiceScreens.h"
#include "core/ui/ScreenRegistry.h"
#include "invoices/ui/InvoiceListScreen.h"
#include "invoices/ui/InvoiceScreen.h"

using namespace Qt::StringLiterals;

namespace InvoiceScreens {
void registerScreens()
{
    ScreenRegistry::add(u"frm세금계산서"_s, u"세금계산서"_s, [](QWidget *p) { return new InvoiceScreen(p); });
    ScreenRegistry::add(u"frm세금계산서조회"_s, u"세금계산서조회"_s, [](QWidget *p) { return new InvoiceListScreen(p); });
}
}
