/*
 * Turns the stored POS settings and this PC's INI file into a DeviceConfig, mapping port settings
 * to device paths. fromSettings() reads each key once and applies defaults and rules, such as at
 * least one copy and the dual meaning of the sharing key. resolvePort() turns "COMn", "LPTn", bare
 * numbers and names into paths, preferring any mapping in the INI section [PORTS].
 */
#include "printing/DeviceConfig.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "core/SystemUtility.h"
#include "core/ValueUtility.h"
#include "printing/EscPos.h"
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {
// A key of this PC's INI that the settings record does not carry.
QString iniText(const QString &section, const QString &key)
{
    // With no INI path every lookup gives an empty string, so resolvePort() falls back to its
    // default device names.
    return app().IniPath.isEmpty() ? QString() : SystemUtility::readIni(section, key, QString(), 200, app().IniPath);
}
}

QString DeviceConfig::resolvePort(const QString &setting)
{
    QString s = setting.trimmed();
    // A trailing colon is dropped, so "COM1:" resolves like "COM1". An empty setting or "0" means
    // the device is not in use.
    if (s.endsWith(u':'))
        s.chop(1);
    if (s.isEmpty() || s == u"0"_s)
        return {};
    static const QRegularExpression com(u"^(?:COM)?(\\d+)$"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lpt(u"^LPT(\\d+)$"_s, QRegularExpression::CaseInsensitiveOption);
    if (const auto m = com.match(s); m.hasMatch()) {
        const int n = m.captured(1).toInt();
        const QString mapped = iniText(u"PORTS"_s, u"COM"_s + QString::number(n));
        if (!mapped.isEmpty())
            return mapped;
        // For example, "3" or "com3" gives [PORTS] COM3 if set, else /dev/ttyS2. A number below 1
        // gives an empty path.
        return n >= 1 ? u"/dev/ttyS"_s + QString::number(n - 1) : QString();
    }
    if (const auto m = lpt.match(s); m.hasMatch()) {
        const QString mapped = iniText(u"PORTS"_s, u"LPT"_s + m.captured(1));
        // For example, "LPT1" gives [PORTS] LPT1 if set, else /dev/lp0.
        return mapped.isEmpty() ? u"/dev/lp"_s + QString::number(m.captured(1).toInt() - 1) : mapped;
    }
    if (s.startsWith(u'/'))
        return s;
    // A bare name such as "ttyUSB0" becomes "/dev/ttyUSB0".
    return u"/dev/"_s + s;
}

DeviceConfig DeviceConfig::fromSettings()
{
    const IniSettings &ini = settings().ini;
    const StoreSettings &store = settings().store;
    DeviceConfig c;
    c.outputKind = ini.num(u"출력물"_s);
    c.receiptKind = ini.num(u"영수증종류"_s);
    c.narrow = ValueUtility::leadingNumber(ini.text(u"영수증프린트종류"_s)) == 3;
    c.copies = std::max(1, ini.num(u"영수증출력수"_s));
    // 영수증공유 is a flag; a queue name written there is taken as "on" with that queue.
    const QString sharedText = ini.text(u"영수증공유"_s).trimmed();
    // For example, "1" turns sharing on with the queue from 영수증프린트, "0" turns it off, and a name
    // such as "Receipt" turns it on. That name is used as the queue only when 영수증프린트 is empty.
    const bool sharedIsNumber = !sharedText.isEmpty() && sharedText.at(0).isDigit();
    c.shared = sharedIsNumber ? ValueUtility::leadingNumber(sharedText) != 0 : !sharedText.isEmpty();
    c.cupsQueue = ini.text(u"영수증프린트"_s).trimmed();
    if (c.cupsQueue.isEmpty() && !sharedIsNumber)
        c.cupsQueue = sharedText;
    c.printerPort = resolvePort(ini.text(u"영수증PORT"_s));
    c.baud = EscPos::baudRate(ini.num(u"프린터속도"_s));
    c.checkStatus = ini.num(u"프린터상태무시"_s) == 0;
    c.cardApproval = store.num(u"신용카드"_s) != 0;
    c.drawer = ini.num(u"돈통"_s) == 1;
    c.drawerKind = ini.num(u"돈통장비"_s);
    // The drawer and display ports are stored as numbers, so 0 resolves to an empty path and 2 to
    // COM2's mapping or /dev/ttyS1.
    c.drawerPort = resolvePort(QString::number(ini.num(u"돈통포트"_s)));
    c.lptDevice = iniText(u"PORTS"_s, u"LPT1"_s);
    c.displayType = ini.num(u"액정모니터"_s);
    c.displayPort = resolvePort(QString::number(ini.num(u"액정포트"_s)));
    c.welcomeText = ini.text(u"액정문자"_s).trimmed();
    return c;
}
