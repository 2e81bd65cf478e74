/*
 * Reads the composed receipt file back, turns it into ESC/POS jobs and sends them over the
 * configured channel: a CUPS queue when the printer is shared, else a serial port. Both print
 * methods end in send, which emits printed with the outcome.
 */
#include "printing/ReceiptOutput.h"
#include "printing/EscPos.h"
#include "printing/ReceiptFile.h"

using namespace Qt::Literals::StringLiterals;

ReceiptOutput::ReceiptOutput(const DeviceConfig &config, QObject *parent)
    : QObject(parent), m_config(config)
{
    setObjectName(u"frm출력"_s);
}

SendResult ReceiptOutput::send(const QByteArray &data, bool askStatus)
{
    // Status is asked only on serial when both the caller and the config want it; the CUPS path
    // never asks.
    SendResult r = m_config.shared
                       ? DeviceChannel::sendCups(m_config.cupsQueue, data, u"Tarvix receipt"_s)
                       : DeviceChannel::sendSerial(m_config.printerPort, m_config.baud, data, u"영수증 프린터"_s,
                                                   askStatus && m_config.checkStatus, m_config.statusTimeoutMs);
    emit printed(r.ok);
    return r;
}

SendResult ReceiptOutput::printReceipt(const QString &title, int copies)
{
    bool ok = false;
    const QStringList lines = ReceiptFile::read(&ok);
    if (!ok) {
        SendResult r;
        r.error = u"영수증 파일("_s + ReceiptFile::path() + u")을 읽을 수 없습니다."_s;
        return r;
    }
    const QByteArray one = EscPos::receiptJob(title, lines, !m_config.shared);
    // One receipt job is built and its bytes repeated, so copies below 1 still print once.
    return send(one.repeated(std::max(1, copies)), true);
}

SendResult ReceiptOutput::printSlip(int mode)
{
    bool ok = false;
    const QStringList lines = ReceiptFile::read(&ok);
    if (!ok) {
        SendResult r;
        r.error = u"영수증 파일("_s + ReceiptFile::path() + u")을 읽을 수 없습니다."_s;
        return r;
    }
    // Each copyBreak marker closes one slip job, so every copy is cut separately; lines after the
    // last marker form a final job. A file without lines sends empty data.
    QByteArray data;
    QStringList copy;
    for (const QString &l : lines) {
        if (l == ReceiptFile::copyBreak()) {
            data += EscPos::slipJob(copy, mode);
            copy.clear();
        } else {
            copy << l;
        }
    }
    if (!copy.isEmpty())
        data += EscPos::slipJob(copy, mode);
    return send(data, true);
}
