/*
 * Backs the device screen: rows() describes each counter device from the stored DeviceConfig, and
 * the test methods drive that same configuration. The configuration is copied at construction and
 * read through the public Config field. Each test reports through inform() under one title and
 * returns whether it worked.
 */
#include "printing/DeviceCheck.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "printing/DeviceChannel.h"
#include "printing/DeviceLink.h"
#include "printing/ReceiptFile.h"
#include "printing/ReceiptLayout.h"
#include "printing/ReceiptLoader.h"
#include "printing/ReceiptOutput.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const QString Title = u"장비연동"_s;
}

QList<DeviceCheck::Row> DeviceCheck::rows() const
{
    QList<Row> out;
    // The paper label uses the same 32 or 41 column widths that printTest() lays out.
    const QString paper = Config.narrow ? u"좁은 용지(32칸)"_s : u"넓은 용지(41칸)"_s;
    if (Config.shared)
        out << Row{u"영수증 프린터"_s, u"공유(CUPS) 프린터, "_s + paper,
                   Config.cupsQueue.isEmpty() ? u"(기본 프린터)"_s : Config.cupsQueue};
    else
        out << Row{u"영수증 프린터"_s, u"직렬 ESC/POS, "_s + QString::number(Config.baud) + u",n,8,1, "_s + paper, Config.printerPort};
    QString drawerPort;
    // The drawer's port is chosen in order. Kinds 1 and 2 use drawerPort; otherwise the [PORTS]
    // LPT1 device if set, then the CUPS queue when sharing, else the printer port. For example,
    // kind 0 with no LPT1 device and no sharing shows the printer port.
    if (Config.drawer)
        drawerPort = Config.drawerKind == 1 || Config.drawerKind == 2 ? Config.drawerPort
                     : !Config.lptDevice.isEmpty()                      ? Config.lptDevice
                     : Config.shared                                    ? Config.cupsQueue
                                                                        : Config.printerPort;
    out << Row{u"돈통"_s, Config.drawer ? u"종류 "_s + QString::number(Config.drawerKind) : u"사용 안함"_s, drawerPort};
    out << Row{u"고객표시기"_s,
               Config.displayType == 0 ? u"사용 안함"_s : QString::number(Config.displayType) + u"형, 9600,n,8,1"_s,
               Config.displayType == 0 ? QString() : Config.displayPort};
    return out;
}

bool DeviceCheck::printTest()
{
    const ShopInfo shop = ReceiptLoader::shop();
    const int width = Config.narrow ? 32 : 41;
    QStringList lines{u"* "_s + shop.name, u"시험 출력: "_s + Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s), QString(width, u'-'),
                      ReceiptLayout::padRight(u"가나다라마바사아자차카타파하가나다라마바사"_s, width), QString(width, u'-')};
    // The test receipt is written to the receipt file first, and printReceipt() then sends that
    // file as one copy.
    if (!ReceiptFile::reset() || !ReceiptFile::append(lines)) {
        inform(Title, u"영수증 파일("_s + ReceiptFile::path() + u")에 쓸 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    ReceiptOptions o;
    o.narrow = Config.narrow;
    // A result can be ok and still carry a warning, so the error and the warning are shown
    // separately.
    const SendResult r = ReceiptOutput(Config).printReceipt(ReceiptLayout::receiptTitle(o), 1);
    if (!r.ok)
        inform(Title, r.error, MsgIcon::Warning);
    else if (!r.warning.isEmpty())
        inform(Title, r.warning, MsgIcon::Warning);
    return r.ok;
}

bool DeviceCheck::checkPrinter()
{
    // A CUPS queue gives no status answer here, so the check defers to the test print and counts
    // as passed.
    if (Config.shared) {
        inform(Title, u"공유 프린터는 시험 출력으로 확인하십시오."_s, MsgIcon::Information);
        return true;
    }
    // Empty data with askStatus set sends only the status query, so nothing is printed.
    const SendResult r = DeviceChannel::sendSerial(Config.printerPort, Config.baud, QByteArray(), u"영수증 프린터"_s, true,
                                                   Config.statusTimeoutMs);
    if (!r.ok)
        inform(Title, r.error, MsgIcon::Warning);
    else if (!r.warning.isEmpty())
        inform(Title, r.warning, MsgIcon::Warning);
    else
        inform(Title, u"영수증 프린터가 출력할 수 있는 상태입니다."_s, MsgIcon::Information);
    // A printer that answers with a warning, such as low paper, counts as not ready.
    return r.ok && r.warning.isEmpty();
}

bool DeviceCheck::openDrawer()
{
    if (!Config.drawer) {
        inform(Title, u"돈통을 사용하지 않도록 설정되어 있습니다."_s, MsgIcon::Information);
        return false;
    }
    return DeviceLink(Config).OpenDrawer();
}

bool DeviceCheck::showWelcome()
{
    if (Config.displayType == 0) {
        inform(Title, u"고객표시기를 사용하지 않도록 설정되어 있습니다."_s, MsgIcon::Information);
        return false;
    }
    return DeviceLink(Config).ShowWelcome();
}

bool DeviceCheck::showAmount()
{
    if (Config.displayType == 0) {
        inform(Title, u"고객표시기를 사용하지 않도록 설정되어 있습니다."_s, MsgIcon::Information);
        return false;
    }
    // Fixed sample amounts are sent so the display can be checked without a sale.
    return DeviceLink(Config).ShowAmount(Money::won(1000), Money::won(12345));
}
