#pragma once
#include <QObject>
#include "core/Money.h"
#include "printing/DeviceChannel.h"
#include "printing/DeviceConfig.h"

// The device link frm장비연동: cash drawer and customer pole display. Each
// call opens its port, sends and closes; problems go to the message sink
// titled "장비연동" and never stop the sale.
//
//     DeviceLink link;                // devices from the settings
//     link.OpenDrawer();              // when 돈통 is 1
//     link.ShowAmount(price, total);  // when 액정모니터 is 1 or 2
class DeviceLink : public QObject
{
    Q_OBJECT
public:
    explicit DeviceLink(QObject *parent = nullptr);
    DeviceLink(const DeviceConfig &config, QObject *parent = nullptr);

    // True when sent or when the device is not in use.
    bool ShowWelcome();
    bool ShowAmount(const Money &price, const Money &total);
    // At payment: the total and the change.
    bool ShowPayment(const Money &total, const Money &change);
    bool OpenDrawer();

    DeviceConfig Config;
    SendResult LastResult;
    // False: a failure is kept in LastResult but not told (the caller
    // already told the cashier once).
    bool TellProblems = true;

    static QString standardWelcome();

private:
    bool report(const SendResult &r);
};
