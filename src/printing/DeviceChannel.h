#pragma once
#include <QByteArray>
#include <QString>

// Outcome of sending bytes to a device. A warning is told to the cashier
// but the bytes went out; an error means they did not.
struct SendResult
{
    bool ok = false;
    QString error;
    QString warning;
};

// The ways bytes reach a counter device. Each call opens the device, sends
// and closes it again, and gives up within a second or two.
namespace DeviceChannel {
// what names the device in messages ("영수증 프린터", "돈통", "고객표시기").
// With askStatus the printer is asked for its state first (ESC/POS DLE EOT).
SendResult sendSerial(const QString &device, int baud, const QByteArray &data, const QString &what, bool askStatus = false,
                      int statusTimeoutMs = 800);
// A raw job to a CUPS queue (empty: the default destination).
SendResult sendCups(const QString &queue, const QByteArray &data, const QString &title);
// Writes to a device file such as a parallel port (/dev/lp0).
SendResult sendFile(const QString &path, const QByteArray &data, const QString &what);
}
