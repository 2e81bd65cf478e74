#include "cards/van/VanClient.h"
#include "cards/van/VanWire.h"
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace {
VanClient::Config g_config;

// Waits in an event loop (screens stay painted) until the condition holds,
// the socket drops or the time is up. Returns true when the condition held.
bool waitFor(QTcpSocket &s, int ms, const std::function<bool()> &done, bool *dropped)
{
    *dropped = false;
    if (done())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&s, &QTcpSocket::readyRead, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&s, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&s, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(ms);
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
    const int colon = a.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        *host = a;
        return true;
    }
    bool ok = false;
    const uint p = a.mid(colon + 1).toUInt(&ok);
    if (!ok || p == 0 || p > 65535 || colon == 0)
        return false;
    *host = a.left(colon);
    *port = quint16(p);
    return true;
}

int exchange(const QByteArray &request, QByteArray *answer)
{
    answer->clear();
    if (VanWire::recordEnd(request) < 0)
        return BadRequest;
    const Config c = g_config;
    QTcpSocket s;
    s.connectToHost(c.host, c.port);
    bool dropped = false;
    if (!waitFor(s, c.connectMs, [&] { return s.state() == QAbstractSocket::ConnectedState; }, &dropped)) {
        s.abort();
        return ConnectFailed;
    }
    QByteArray buf;
    auto gotEnq = [&] {
        buf += s.readAll();
        return buf.contains(VanWire::ENQ);
    };
    if (!waitFor(s, c.enqMs, gotEnq, &dropped)) {
        s.abort();
        return dropped ? LineError : NoEnq;
    }
    buf.remove(0, buf.indexOf(VanWire::ENQ) + 1);
    if (s.write(request) != request.size()) {
        s.abort();
        return LineError;
    }
    auto gotAnswer = [&] {
        buf += s.readAll();
        return VanWire::recordEnd(buf) >= 0;
    };
    if (!waitFor(s, c.answerMs, gotAnswer, &dropped)) {
        s.abort();
        return dropped ? LineError : NoAnswer;
    }
    const int start = buf.indexOf(VanWire::STX);
    *answer = buf.mid(start, VanWire::recordEnd(buf) - start);
    s.write(QByteArray(1, VanWire::ACK) + QByteArray(1, VanWire::EOT));
    s.flush();
    s.waitForBytesWritten(200);
    s.disconnectFromHost();
    VanWire::wipe(buf);
    return Answered;
}
}

namespace {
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
    work = ok ? h.code : QByteArray();
    workInt = qint32(received.size());
    putAnswer(received, answer);
    VanWire::wipe(received);
    return status;
}

qint32 VB_C2_download(QByteArray &request, qint32 length, QByteArray &answer)
{
    QByteArray received;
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
    if (!digits(card) || card.size() < 13 || !digits(p) || p.size() < 4 || p.size() > 12)
        return -1;
    // ISO 9564 format 0: PIN field XOR the 12 account digits before the check digit.
    QByteArray pinField = "0" + QByteArray::number(p.size(), 16) + p;
    pinField = pinField.leftJustified(16, 'F');
    const QByteArray pan = "0000" + card.mid(card.size() - 13, 12);
    QByteArray block(16, '0');
    for (int i = 0; i < 16; ++i) {
        const int a = QByteArray(1, pinField.at(i)).toInt(nullptr, 16);
        const int b = QByteArray(1, pan.at(i)).toInt(nullptr, 16);
        block[i] = QByteArray::number(a ^ b, 16).toUpper().at(0);
    }
    out = block;
    VanWire::wipe(pinField);
    return 0;
}
