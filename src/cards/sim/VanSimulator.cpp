/*
 * Acts as a local host of the card protocol that practice mode can point at. It listens on TCP,
 * greets each connection with ENQ, buffers bytes until one whole record arrives, and answers it
 * according to the current mode. The misbehaving modes stay silent, drop the line, send late,
 * stray, mismatched or oversized answers, or flood, so each rejection path of the client can be
 * exercised. control() takes text commands that change the mode and delay. m_approvals remembers
 * approval numbers so cancellations can be refused for an unknown, already cancelled or
 * different-amount sale.
 */
#include "cards/sim/VanSimulator.h"
#include "cards/van/VanWire.h"
#include "core/Cp949.h"
#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
// Maps the names accepted by the mode command to modes; modeName reads it backwards, so each mode
// needs exactly one entry here.
const struct
{
    VanSimulator::Mode mode;
    const char *name;
} kModes[] = {
    {VanSimulator::Mode::Approve, "approve"}, {VanSimulator::Mode::Refuse, "refuse"},
    {VanSimulator::Mode::IssuerLate, "issuer-late"}, {VanSimulator::Mode::Unfinished, "unfinished"},
    {VanSimulator::Mode::Slow, "slow"}, {VanSimulator::Mode::Drop, "drop"},
    {VanSimulator::Mode::Silent, "silent"}, {VanSimulator::Mode::Offline, "offline"},
    {VanSimulator::Mode::WrongSerial, "wrong-serial"}, {VanSimulator::Mode::Stray, "stray"},
    {VanSimulator::Mode::WrongAmount, "wrong-amount"},
    {VanSimulator::Mode::Oversize, "oversize"}, {VanSimulator::Mode::Huge, "huge"},
    {VanSimulator::Mode::Flood, "flood"},
};

// Limits of what the misbehaving modes send.
constexpr qint64 kHugeBytes = 10 * 1024 * 1024;
// Flood sends up to 512 MiB and never a valid greeting, for testing that the client gives up
// without holding it all.
constexpr qint64 kFloodBytes = 512 * 1024 * 1024;

QByteArray ansi(const QString &s) { return Cp949::encode(s); }

// Empty is not digits, so an empty terminal or card number is refused.
bool digitsOnly(const QByteArray &b)
{
    for (char c : b)
        if (c < '0' || c > '9')
            return false;
    return !b.isEmpty();
}
}

bool VanSimulator::parseMode(const QString &name, Mode *mode)
{
    for (const auto &m : kModes)
        if (name.trimmed().compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) {
            *mode = m.mode;
            return true;
        }
    return false;
}

QString VanSimulator::modeName(Mode mode)
{
    for (const auto &m : kModes)
        if (m.mode == mode)
            return QLatin1String(m.name);
    return {};
}

VanSimulator::VanSimulator(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &VanSimulator::onConnection);
}

bool VanSimulator::start(const QString &host, quint16 port)
{
    m_host = host;
    m_port = port;
    return listen();
}

bool VanSimulator::listen()
{
    // Calling again while listening keeps the current port, so setMode can call this after every
    // change.
    if (m_server.isListening())
        return true;
    QHostAddress address(m_host);
    // QHostAddress does not resolve names, so localhost is the only name accepted.
    if (address.isNull() && m_host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        address = QHostAddress::LocalHost;
    if (address.isNull() || !m_server.listen(address, m_port))
        return false;
    // Stores the port actually bound, so a start with port 0 reports the chosen port in the status
    // reply.
    m_port = m_server.serverPort();
    return true;
}

void VanSimulator::setMode(Mode m)
{
    m_mode = m;
    // Offline closes the listener, so connections are refused outright; any other mode reopens it
    // on the same host and port.
    if (m == Mode::Offline)
        m_server.close();
    else
        listen();
}

QString VanSimulator::control(const QString &line)
{
    const QStringList parts = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    const QString cmd = parts.first().toLower();
    if (cmd == u"mode"_s && parts.size() == 2) {
        Mode m;
        if (!parseMode(parts.at(1), &m))
            return u"ERR unknown mode"_s;
        setMode(m);
        // The mode is already changed even when listening fails; the reply only reports it.
        if (m != Mode::Offline && !m_server.isListening())
            return u"ERR cannot listen"_s;
        return u"OK mode "_s + modeName(m);
    }
    if (cmd == u"delay"_s && parts.size() == 2) {
        bool ok = false;
        const int ms = parts.at(1).toInt(&ok);
        if (!ok || ms < 0)
            return u"ERR delay"_s;
        m_delayMs = ms;
        return u"OK delay "_s + QString::number(ms);
    }
    if (cmd == u"status"_s)
        return u"OK port "_s + QString::number(m_port) + u" mode "_s + modeName(m_mode) + u" delay "_s + QString::number(m_delayMs);
    return u"ERR commands: mode <approve|refuse|issuer-late|unfinished|slow|drop|silent|offline|wrong-serial|stray|"
           "wrong-amount|oversize|huge|flood>, delay <ms>, status, quit"_s;
}

void VanSimulator::onConnection()
{
    while (QTcpSocket *s = m_server.nextPendingConnection()) {
        // The buffer entry goes when the socket object is destroyed, so a socket deleted without a
        // request leaves nothing behind.
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QObject::destroyed, this, [this, s] { m_buffers.remove(s); });
        if (m_mode == Mode::Silent) {
            emit logLine(u"CONNECT silent"_s);
            // No buffer and no readyRead connection are set up, so anything the client sends is
            // ignored.
            continue; // no greeting; the terminal gives up
        }
        if (m_mode == Mode::Flood) {
            emit logLine(u"CONNECT flood"_s);
            pour(s, {}, kFloodBytes, {}); // never an ENQ among the bytes
            continue;
        }
        m_buffers.insert(s, {});
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
        s->write(QByteArray(1, VanWire::ENQ));
    }
}

void VanSimulator::onData(QTcpSocket *s)
{
    if (!m_buffers.contains(s))
        return;
    QByteArray &buf = m_buffers[s];
    buf += s->readAll();
    // A negative end means the record is not complete yet, and the bytes stay buffered for the
    // next readyRead.
    const int end = VanWire::recordEnd(buf);
    if (end < 0)
        return;
    const int start = buf.indexOf(VanWire::STX);
    QByteArray request = buf.mid(start, end - start);
    VanWire::wipe(buf);
    // After removal the contains check in onData ignores further data from this socket.
    m_buffers.remove(s); // one request per line; the ACK that follows is not read
    if (m_mode == Mode::Drop) {
        emit logLine(u"DROP"_s);
        VanWire::wipe(request);
        s->abort();
        return;
    }
    if (m_mode == Mode::Huge) {
        bool ok = false;
        VanWire::Header h = VanWire::parseHeader(request, &ok);
        VanWire::wipe(request);
        h.control = '2';
        // Response control 2 is set so the record looks finished; the header comes from the
        // request, so its serial and code match.
        const QByteArray record = VanWire::build(h, {"T", "0000", "30000001"});
        emit logLine(u"ANS huge"_s);
        // The record opened, ten megabytes of one field, then closed.
        pour(s, record.left(VanWire::HeaderLength + 7), kHugeBytes, record.mid(VanWire::HeaderLength + 7));
        return;
    }
    QByteArray reply = answer(request);
    if (m_mode == Mode::Stray) {
        // The answer a host still owed for the request before, approving it.
        bool ok = false;
        VanWire::Header h = VanWire::parseHeader(reply, &ok);
        QList<QByteArray> f = VanWire::fields(reply);
        // Steps the serial back by one, wrapping from 0001 to 9999. For example, serial 0005 gives
        // (5 + 9997) % 9999 + 1 = 4, written as 0004.
        h.serial = QByteArray::number((h.serial.toInt() + 9997) % 9999 + 1).rightJustified(4, '0');
        if (f.size() > 2) {
            f[1] = "0000";
            f[2] = "39999999";
        }
        emit logLine(u"ANS stray"_s);
        // The stray approval goes in front of the real answer, with result 0000 and a fixed
        // approval number, in the same write.
        reply.prepend(VanWire::build(h, f));
    }
    VanWire::wipe(request);
    if (m_mode == Mode::Slow) {
        QPointer<QTcpSocket> p(s);
        // QPointer guards against the socket being deleted before the delay ends; a closed line
        // just gets nothing.
        QTimer::singleShot(m_delayMs, this, [p, reply] {
            if (p && p->state() == QAbstractSocket::ConnectedState)
                p->write(reply);
        });
        return;
    }
    s->write(reply);
}

void VanSimulator::pour(QTcpSocket *s, const QByteArray &head, qint64 fill, const QByteArray &tail)
{
    struct Pour
    {
        QByteArray head, tail;
        qint64 left = 0;
        bool done = false;
    };
    // Shared state lets the lambda run again on each bytesWritten signal until the fill is used
    // up; done stops any later signal from writing the tail twice.
    auto p = std::make_shared<Pour>(Pour{head, tail, fill, false});
    auto next = [s, p] {
        constexpr qint64 chunk = 64 * 1024;
        if (p->done || s->state() != QAbstractSocket::ConnectedState)
            return;
        if (!p->head.isEmpty()) {
            s->write(p->head);
            p->head.clear();
        }
        // Keeps at most about four chunks queued (256 KiB) and waits for bytesWritten before
        // writing more, so the fill is never built in memory all at once.
        while (p->left > 0 && s->bytesToWrite() < 4 * chunk) {
            const qint64 n = qMin(chunk, p->left);
            s->write(QByteArray(int(n), 'x'));
            p->left -= n;
        }
        if (p->left == 0) {
            s->write(p->tail);
            p->done = true;
        }
    };
    connect(s, &QTcpSocket::bytesWritten, s, next);
    next();
}

QByteArray VanSimulator::answer(const QByteArray &request)
{
    bool ok = false;
    VanWire::Header h = VanWire::parseHeader(request, &ok);
    const QList<QByteArray> f = VanWire::fields(request);
    auto field = [&](int i) { return i < f.size() ? f.at(i) : QByteArray(); };
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray date = now.toString(u"yyyyMMdd"_s).toLatin1();
    const QByteArray time = now.toString(u"HHmmss"_s).toLatin1();
    const QByteArray code = h.code;
    emit logLine(u"REQ %1 %2%3 %4"_s.arg(QString::fromLatin1(code), QChar::fromLatin1(h.entry), QChar::fromLatin1(h.sub),
                                          QString::fromLatin1(h.serial)));
    // Every answer carries response control 2, except in unfinished mode, which sends 1.
    h.control = m_mode == Mode::Unfinished ? '1' : '2';
    if (m_mode == Mode::WrongSerial) // the answer of the request before
        h.serial = QByteArray::number((h.serial.toInt() + 9997) % 9999 + 1).rightJustified(4, '0');

    if (code == "HD") {
        // Download: program id, three constants, terminal number, business number.
        const QByteArray tid = field(4);
        // The download is refused without a valid header, a program id, or an all-digit terminal
        // number. The download answer repeats the terminal as both the 201 and 208 items.
        if (!ok || field(0).isEmpty() || !digitsOnly(tid)) {
            emit logLine(u"ANS HD refused"_s);
            return VanWire::build(h, {"9100", ansi(u"가맹점 정보 없음"_s)});
        }
        const QByteArray biz = field(5).isEmpty() ? merchantBizNo.toLatin1() : field(5);
        if (m_mode == Mode::Oversize) {
            emit logLine(u"ANS HD oversize"_s);
            return VanWire::build(h, {"0000", "201", "9999999999", "208", tid, "204", QByteArray(300, 'N'), "205",
                                      ansi(merchantAddress), "206", ansi(merchantOwner), "207", biz});
        }
        emit logLine(u"ANS HD 0000"_s);
        return VanWire::build(h, {"0000", "201", tid, "208", tid, "204", ansi(merchantName), "205", ansi(merchantAddress),
                                  "206", ansi(merchantOwner), "207", biz});
    }

    // Card data: mark, number, optional "=" expiry, swiped data or "=9912".
    QByteArray card = field(1);
    // Drops the mark and keeps the number up to the first =; for example "@1234=2512=9912" gives
    // 1234.
    if (!card.isEmpty() && (card.at(0) == 'A' || card.at(0) == '@'))
        card.remove(0, 1);
    const int eq = card.indexOf('=');
    const QByteArray number = eq >= 0 ? card.left(eq) : card;
    const qint64 amount = field(2).toLongLong();
    VanWire::wipe(card);

    auto reply = [&](const QByteArray &result, const QByteArray &approvalNo, const QString &message) {
        emit logLine(u"ANS %1 %2 %3"_s.arg(QString::fromLatin1(code), QString::fromLatin1(result), message));
        const bool oversize = m_mode == Mode::Oversize;
        // Fields follow the client's answer order: terminal, result, approval number, date, time,
        // issuer, acquirer, merchant number, message, two notices and amount. The oversize mode
        // turns the message into 600 bytes, past the client's 80-byte limit.
        return VanWire::build(h, {field(0), result, approvalNo, date, time, ansi(u"연습카드"_s), ansi(u"연습카드매입"_s),
                                  "00998877", oversize ? QByteArray(600, 'M') : ansi(message), ansi(u"연습용 승인입니다"_s),
                                  QByteArray(), QByteArray::number(m_mode == Mode::WrongAmount ? amount + 1000 : amount)});
    };
    // Numbers are the counter plus 30000000 in eight digits; for example, a counter of 1 gives
    // 30000001.
    auto newApproval = [&] { return QByteArray::number(++m_nextApproval + 30000000).rightJustified(8, '0'); };

    if (!ok || field(0).isEmpty())
        return reply("9001", {}, u"단말기 미등록"_s);
    if (m_mode == Mode::Unfinished)
        return reply("9002", {}, u"거래 미완료 - 재전송 바랍니다"_s);

    if (code == "CI") {
        if (!digitsOnly(number) || number.size() < 8 || amount <= 0)
            return reply("7002", {}, u"수표정보 오류"_s);
        if (number.startsWith("99"))
            return reply("7001", {}, u"사고수표(지급정지)"_s);
        return reply("0000", {}, u"정상수표"_s);
    }
    const bool approval = code == "D1" || code == "E1" || code == "CC";
    const bool cancel = code == "D2" || code == "E2" || code == "CR";
    if (!approval && !cancel)
        return reply("9003", {}, u"거래구분 오류"_s);
    if (!digitsOnly(number) || amount <= 0)
        return reply("8002", {}, u"카드정보 또는 금액 오류"_s);
    // Debit approval and cancellation need a 16-byte PIN block in field 7, where BuildRequest puts
    // it.
    if ((code == "E1" || code == "E2") && field(7).size() != 16)
        return reply("8003", {}, u"비밀번호 오류"_s);
    // Refusal comes only after the request is checked, so malformed requests still get their
    // specific error.
    if (m_mode == Mode::Refuse)
        return reply("8001", {}, u"거래거절(한도초과)"_s);
    if (approval) {
        const QByteArray no = newApproval();
        // The approval is remembered even when the issuer-late mode refuses it, so the client's
        // automatic cancellation finds it.
        m_approvals.insert(no, {code, amount, false});
        if (m_mode == Mode::IssuerLate)
            return reply("8888", no, u"카드사 응답지연 - 망상취소 요망"_s);
        return reply("0000", no, u"정상승인"_s);
    }
    // Cancellation: reference 1 is the approval number.
    auto it = m_approvals.find(field(4));
    if (it == m_approvals.end())
        return reply("8004", {}, u"원거래 없음"_s);
    if (it->cancelled)
        return reply("8005", {}, u"이미 취소된 거래"_s);
    // The cancellation amount must equal the approved amount exactly.
    if (it->amount != amount)
        return reply("8006", {}, u"원거래 금액 불일치"_s);
    it->cancelled = true;
    return reply("0000", newApproval(), u"정상취소"_s);
}
