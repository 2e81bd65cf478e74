/*
 * Runs one card-network exchange over TCP: connect, wait for the host's ENQ greeting, send the
 * request record, then pick the matching answer record out of whatever arrives and close with ACK
 * and EOT. Every wait goes through waitFor, which spins a local event loop so the caller's screens
 * keep painting while keyboard and mouse input is held back. exchange maps each way of failing to
 * a VanClient status. The VB_C2_ functions wrap exchange in the buffer shapes of the card library,
 * and VB_C2_makepin builds a PIN block without touching the network.
 */
#include "cards/van/VanClient.h"
#include "cards/van/VanWire.h"
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

namespace {
// Read by each exchange when it starts, so a configure call changes only the exchanges that begin
// after it.
VanClient::Config g_config;

// Waits in an event loop (screens stay painted) until the condition holds,
// the socket drops or the time is up. Returns true when the condition held.
bool waitFor(QTcpSocket &s, int ms, const std::function<bool()> &done, bool *dropped)
{
    *dropped = false;
    if (done())
        return true;
    // The loop ends on the first of these: the condition holding on readyRead or connected, a
    // disconnect, a socket error, or the single-shot timeout.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(&s, &QTcpSocket::readyRead, &loop, check);
    QObject::connect(&s, &QTcpSocket::connected, &loop, check);
    QObject::connect(&s, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&s, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(ms);
    // Excluding user input keeps keystrokes and clicks queued until the wait is over, so the
    // screen that started the exchange cannot be used again in the meantime.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (done())
        return true;
    *dropped = s.state() != QAbstractSocket::ConnectedState;
    return false;
}
}

namespace VanClient {
void configure(const Config &c) { g_config = c; }
Config config() { return g_config; }

bool parseAddress(const QString &address, QString *host, quint16 *port)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return false;
    // The last colon splits host from port; with no colon the whole text is the host and *port is
    // left as the caller set it.
    const int colon = a.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        *host = a;
        return true;
    }
    bool ok = false;
    const uint p = a.mid(colon + 1).toUInt(&ok);
    // A port of zero, above 65535 or not a number is refused, and so is an empty host as in
    // ":8080".
    if (!ok || p == 0 || p > 65535 || colon == 0)
        return false;
    *host = a.left(colon);
    *port = quint16(p);
    return true;
}

int exchange(const QByteArray &request, QByteArray *answer)
{
    answer->clear();
    // A request with no STX..ETX record, or longer than MaxRecord, is refused before any
    // connection is made.
    if (VanWire::recordEnd(request) < 0 || request.size() > VanWire::MaxRecord)
        return BadRequest;
    const VanWire::Header sent = VanWire::parseHeader(request);
    const Config c = g_config;
    QTcpSocket s;
    // Qt buffers no more than this; the rest waits in the kernel until read.
    s.setReadBufferSize(4096);
    s.connectToHost(c.host, c.port);
    bool dropped = false;
    if (!waitFor(s, c.connectMs, [&] { return s.state() == QAbstractSocket::ConnectedState; }, &dropped)) {
        s.abort();
        return ConnectFailed;
    }
    // Reads what has arrived, never more than one wait's share.
    qint64 taken = 0;
    bool overrun = false;
    // Reads in chunks of at most 4096 bytes until the budget of MaxReadPerWait runs out; overrun
    // then ends the current wait early.
    auto take = [&](QByteArray &into) {
        while (s.bytesAvailable() > 0) {
            const qint64 room = VanWire::MaxReadPerWait - taken;
            if (room <= 0) {
                overrun = true;
                return;
            }
            const QByteArray chunk = s.read(qMin<qint64>(room, 4096));
            taken += chunk.size();
            into += chunk;
        }
    };
    QByteArray buf;
    bool greeted = false;
    auto gotEnq = [&] {
        take(buf);
        const int at = buf.indexOf(VanWire::ENQ);
        if (at >= 0) {
            // Bytes after the ENQ are kept, because the host may send the start of its answer in
            // the same packet.
            buf.remove(0, at + 1);
            greeted = true;
            return true;
        }
        buf.clear(); // nothing before the greeting means anything
        return overrun;
    };
    waitFor(s, c.enqMs, gotEnq, &dropped);
    if (!greeted) {
        s.abort();
        // A line dropped during the greeting reports LineError; a timeout, or a host that sent too
        // much without an ENQ, reports NoEnq.
        return dropped && !overrun ? LineError : NoEnq;
    }
    if (s.write(request) != request.size()) {
        s.abort();
        return LineError;
    }
    // The answer: the first whole record of this request's serial and code.
    // Records of other requests are passed over; a record longer than the
    // protocol allows ends the exchange.
    taken = buf.size();
    overrun = false;
    bool oversize = false;
    QByteArray record;
    auto gotAnswer = [&] {
        take(buf);
        for (;;) {
            const int stx = buf.indexOf(VanWire::STX);
            if (stx < 0) {
                buf.clear();
                break;
            }
            buf.remove(0, stx);
            const int etx = buf.indexOf(VanWire::ETX, 1);
            // Ends the exchange when no ETX has come yet and the buffer is already longer than
            // MaxRecord, or when the completed record is longer than MaxRecord.
            if ((etx < 0 && buf.size() > VanWire::MaxRecord) || etx + 1 > VanWire::MaxRecord) {
                oversize = true;
                return true;
            }
            if (etx < 0)
                break;
            QByteArray r = buf.left(etx + 1);
            buf.remove(0, etx + 1);
            bool ok = false;
            const VanWire::Header h = VanWire::parseHeader(r, &ok);
            if (ok && h.serial == sent.serial && h.code == sent.code) {
                record = r;
                return true;
            }
            VanWire::wipe(r);
        }
        return overrun;
    };
    const bool ended = waitFor(s, c.answerMs, gotAnswer, &dropped);
    VanWire::wipe(buf);
    if (record.isEmpty()) {
        s.abort();
        // Oversize or overrun (ended) and a plain timeout (still connected) both report NoAnswer;
        // only a drop before any matching record reports LineError.
        return ended || !dropped ? NoAnswer : LineError;
    }
    *answer = record;
    VanWire::wipe(record);
    // ACK then EOT closes the conversation; up to 200 ms is given for them to leave before the
    // disconnect.
    s.write(QByteArray(1, VanWire::ACK) + QByteArray(1, VanWire::EOT));
    s.flush();
    s.waitForBytesWritten(200);
    s.disconnectFromHost();
    return Answered;
}
}

namespace {
// Copies the answer over the start of answer, so any blanks past the answer's length stay as the
// caller filled them; answer only grows, it never shrinks.
void putAnswer(const QByteArray &received, QByteArray &answer)
{
    if (answer.size() < received.size())
        answer.resize(received.size());
    answer.replace(0, received.size(), received);
}
}

qint32 VB_C2_approval(QByteArray &request, qint32 size, QByteArray &work, qint32 &workInt, QByteArray &answer)
{
    Q_UNUSED(size)
    QByteArray received;
    const int status = VanClient::exchange(request, &received);
    bool ok = false;
    const VanWire::Header h = VanWire::parseHeader(request, &ok);
    // work gets the request code from the request's own header, or nothing when the header is too
    // short.
    work = ok ? h.code : QByteArray();
    // Zero when the exchange failed, since exchange clears the answer first.
    workInt = qint32(received.size());
    putAnswer(received, answer);
    VanWire::wipe(received);
    return status;
}

qint32 VB_C2_download(QByteArray &request, qint32 length, QByteArray &answer)
{
    QByteArray received;
    // Only the first length bytes of request are sent.
    const int status = VanClient::exchange(request.left(length), &received);
    putAnswer(received, answer);
    return status;
}

qint32 VB_C2_makepin(const QByteArray &cardNumber, qint32 cardLength, const QByteArray &pin, qint32 pinLength, QByteArray &out)
{
    const QByteArray card = cardNumber.left(cardLength).trimmed();
    const QByteArray p = pin.left(pinLength).trimmed();
    auto digits = [](const QByteArray &b) {
        for (char ch : b)
            if (ch < '0' || ch > '9')
                return false;
        return !b.isEmpty();
    };
    // The card number needs at least 13 digits because the 12 account digits are taken from in
    // front of the last one; a PIN must have 4 to 12 digits.
    if (!digits(card) || card.size() < 13 || !digits(p) || p.size() < 4 || p.size() > 12)
        return -1;
    // ISO 9564 format 0: PIN field XOR the 12 account digits before the check digit.
    QByteArray pinField = "0" + QByteArray::number(p.size(), 16) + p;
    pinField = pinField.leftJustified(16, 'F');
    // Four zeros and then the 12 digits just before the card number's last digit make 16 hex
    // digits to line up with pinField.
    const QByteArray pan = "0000" + card.mid(card.size() - 13, 12);
    QByteArray block(16, '0');
    for (int i = 0; i < 16; ++i) {
        const int a = QByteArray(1, pinField.at(i)).toInt(nullptr, 16);
        const int b = QByteArray(1, pan.at(i)).toInt(nullptr, 16);
        // Each nibble pair is XORed and written back as an uppercase hex digit, so out is always
        // 16 characters.
        block[i] = QByteArray::number(a ^ b, 16).toUpper().at(0);
    }
    out = block;
    VanWire::wipe(pinField);
    return 0;
}
