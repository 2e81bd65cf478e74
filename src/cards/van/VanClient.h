#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Client of the card network (VAN): one request record out, one answer
// record back, over TCP. The conversation per request:
//   connect -> the host greets with ENQ -> request record (STX..ETX)
//   -> answer record (STX..ETX) -> ACK, EOT from us, line closed.
namespace VanClient {
// Transport statuses returned by the calls; 0 means an answer arrived.
enum Status : int {
    Answered = 0,
    ConnectFailed = -10, // no connection to the network
    LineError = -20,     // the line broke while sending or before the answer
    NoEnq = -23,         // connected, but the host never greeted (ENQ)
    NoAnswer = -30,      // the request went out, no answer within the wait
    BadRequest = -40,    // nothing sent: the request record is not a record
};

struct Config
{
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 19190;
    int connectMs = 3000;
    int enqMs = 3000;
    int answerMs = 20000;
};

void configure(const Config &config);
Config config();
// "host:port" (or a bare host, which keeps the default port); ok false on garbage.
bool parseAddress(const QString &address, QString *host, quint16 *port);

// One exchange; answer receives the answer record (empty on failure).
int exchange(const QByteArray &request, QByteArray *answer);
}

// The three calls of the card library, in the shapes the approval class
// uses: ANSI (CP949) text buffers and 32-bit integers, read back after the call.

// Sends the request record in request and waits for the answer. size is the
// working size (300 on every call); work and workInt are working buffers
// (work receives the request code sent, workInt the length of the answer).
// answer comes in filled with blanks and receives the answer record from its
// first byte; it grows when the answer is longer. Returns the transport status.
qint32 VB_C2_approval(QByteArray &request, qint32 size, QByteArray &work, qint32 &workInt, QByteArray &answer);
// Merchant download: request and its length; the answer as above.
qint32 VB_C2_download(QByteArray &request, qint32 length, QByteArray &answer);
// PIN block of a debit card for the PIN entered, written to out (16 hex
// digits). Returns 0, or -1 when card number or PIN are not digits.
qint32 VB_C2_makepin(const QByteArray &cardNumber, qint32 cardLength, const QByteArray &pin, qint32 pinLength,
                     QByteArray &out);
