/*
 * Drives the cash drawer and the customer pole display from a DeviceConfig. Each public call
 * checks whether its device is configured and returns true without sending when it is not;
 * otherwise it builds the bytes with EscPos and passes them to a DeviceChannel send. Every outcome
 * goes through report, which keeps it in LastResult, shows a failure through inform while
 * TellProblems is set, and returns the ok flag.
 */
#include "printing/DeviceLink.h"
#include "core/MessageSink.h"
#include "printing/EscPos.h"

using namespace Qt::Literals::StringLiterals;

// Reads the device setup from the settings and delegates to the config constructor.
DeviceLink::DeviceLink(QObject *parent) : DeviceLink(DeviceConfig::fromSettings(), parent) {}

DeviceLink::DeviceLink(const DeviceConfig &config, QObject *parent) : QObject(parent), Config(config)
{
    setObjectName(u"frm장비연동"_s);
}

QString DeviceLink::standardWelcome() { return u"welcome to the "_s + u"   **   "_s; }

bool DeviceLink::report(const SendResult &r)
{
    LastResult = r;
    if (!r.ok && TellProblems)
        inform(u"장비연동"_s, r.error, MsgIcon::Warning);
    return r.ok;
}

bool DeviceLink::ShowWelcome()
{
    // Type 0 means no display. Any other type, not only 1 and 2, gets the welcome text, which
    // falls back to standardWelcome when the configured text is empty.
    if (Config.displayType == 0)
        return true;
    const QString text = Config.welcomeText.isEmpty() ? standardWelcome() : Config.welcomeText;
    return report(DeviceChannel::sendSerial(Config.displayPort, 9600, EscPos::displayWelcome(text), u"고객표시기"_s));
}

bool DeviceLink::ShowAmount(const Money &price, const Money &total)
{
    if (Config.displayType != 1 && Config.displayType != 2)
        return true;
    return report(
        DeviceChannel::sendSerial(Config.displayPort, 9600, EscPos::displayAmount(Config.displayType, price, total), u"고객표시기"_s));
}

bool DeviceLink::ShowPayment(const Money &total, const Money &change)
{
    if (Config.displayType != 1 && Config.displayType != 2)
        return true;
    return report(DeviceChannel::sendSerial(Config.displayPort, 9600, EscPos::displayPayment(Config.displayType, total, change),
                                            u"고객표시기"_s));
}

bool DeviceLink::OpenDrawer()
{
    if (!Config.drawer)
        return true;
    const QByteArray pulse = EscPos::drawerPulse(Config.drawerKind);
    if (pulse.isEmpty()) {
        SendResult r;
        r.error = u"돈통 장비 종류("_s + QString::number(Config.drawerKind) + u")를 알 수 없습니다. 환경설정에서 0에서 3 사이로 지정하십시오."_s;
        return report(r);
    }
    // Kinds 1 and 2 use the drawer's own serial port at Config.baud, while kinds 0 and 3 go out on
    // the printer's line.
    if (Config.drawerKind == 1 || Config.drawerKind == 2)
        return report(DeviceChannel::sendSerial(Config.drawerPort, Config.baud, pulse, u"돈통"_s));
    // Drawers on the printer port: a configured device file, else the receipt printer's own line.
    if (!Config.lptDevice.isEmpty())
        return report(DeviceChannel::sendFile(Config.lptDevice, pulse, u"돈통"_s));
    if (Config.shared)
        return report(DeviceChannel::sendCups(Config.cupsQueue, pulse, u"Tarvix drawer"_s));
    return report(DeviceChannel::sendSerial(Config.printerPort, Config.baud, pulse, u"돈통"_s));
}
