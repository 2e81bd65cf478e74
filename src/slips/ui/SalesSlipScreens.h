#pragma once
#include <QString>

class QWidget;

namespace SalesSlipScreens {
// Plugs the sales and receiving slip screens into the screen registry.
void registerScreens();
// Opens a sales or receiving slip (kinds 0 to 3) in the screen it was
// entered on (the VAT screen for counter slips and slips without a tag) and
// shows it there. nullptr when the slip is not one of theirs.
QWidget *openSlip(const QString &date, const QString &number);
}
