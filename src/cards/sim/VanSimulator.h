#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A card network for training and tests: answers approvals, cancellations,
// cheque inquiries, cash receipts and the merchant download, and can be told
// to misbehave.
class VanSimulator : public QObject
{
    Q_OBJECT
public:
    enum class Mode {
        Approve,    // answers normally
        Refuse,     // refuses every approval
        IssuerLate, // approvals come back marked "카드사 응답지연" (the shop cancels them)
        Unfinished, // answers with response control 1 (unfinished)
        Slow,       // answers after delayMs
        Drop,       // reads the request, then drops the line
        Silent,     // accepts the line and never greets
        Offline,    // stops listening (connections are refused)
        WrongSerial, // answers under another request's serial number
        Stray,      // a late answer of the request before, then the right answer
        WrongAmount, // approves another amount than the one asked
        Oversize,   // answer fields longer than the protocol allows; the
                    // download names another terminal and a long merchant name
        Huge,       // a 10 MiB answer record
        Flood,      // never greets, pours bytes until the line closes
    };
    static bool parseMode(const QString &name, Mode *mode);
    static QString modeName(Mode mode);

    explicit VanSimulator(QObject *parent = nullptr);
    bool start(const QString &host, quint16 port);
    quint16 port() const { return m_port; }
    void setMode(Mode m);
    Mode mode() const { return m_mode; }
    void setDelayMs(int ms) { m_delayMs = ms; }
    // Applies one control line ("mode drop", "delay 3000"); returns the reply.
    QString control(const QString &line);

    QString merchantName = QStringLiteral("연습가맹점");
    QString merchantAddress = QStringLiteral("서울특별시 중구 세종대로 1");
    QString merchantOwner = QStringLiteral("홍길동");
    QString merchantBizNo = QStringLiteral("1234567890");

signals:
    // One line per request and answer, never with card data.
    void logLine(const QString &line);

private:
    void onConnection();
    void onData(QTcpSocket *s);
    QByteArray answer(const QByteArray &request);
    bool listen();
    // Writes head, then fill bytes of filler, then tail, as the line drains.
    void pour(QTcpSocket *s, const QByteArray &head, qint64 fill, const QByteArray &tail);

    struct Approval
    {
        QByteArray code;
        qint64 amount = 0;
        bool cancelled = false;
    };
    QTcpServer m_server;
    QString m_host;
    quint16 m_port = 0;
    Mode m_mode = Mode::Approve;
    int m_delayMs = 5000;
    int m_nextApproval = 0;
    QHash<QByteArray, Approval> m_approvals; // by approval number
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
