#pragma once
#include <QObject>
#include "printing/DeviceChannel.h"
#include "printing/DeviceConfig.h"

// The print form frm출력: reads the receipt file back and sends it to the
// receipt printer, a serial ESC/POS printer or a shared (CUPS) printer.
class ReceiptOutput : public QObject
{
    Q_OBJECT
public:
    explicit ReceiptOutput(const DeviceConfig &config, QObject *parent = nullptr);

    // A till receipt: the title in double size, the text, cut; copies times.
    SendResult printReceipt(const QString &title, int copies);
    // A card or cash-receipt slip: each copy in the file ends with a cut.
    SendResult printSlip(int mode = 0);
    // Raw bytes through the receipt printer's channel.
    SendResult send(const QByteArray &data, bool askStatus);

signals:
    void printed(bool ok);

private:
    DeviceConfig m_config;
};
