#pragma once
#include "exchange/cls임시사용상품.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// The conversation with the hand-held terminal's cradle, byte by byte.
// The screen feeds what the serial port read and writes what send() asks
// for; every wait (acknowledge delay, record delay, the terminal's ACK)
// is a timer or an arriving byte, so the screen stays alive throughout.
//
// Upload: BEL, then per line STX data CR (each answered ACK CR), then EOT
// (answered ACK CR once the lines are in HandTerm/GE_RECV.QXV).
// Download: ETX CR from the terminal (or the send command), then one record
// per product code, each waiting for the terminal's ACK, then EOT CR.
class HandTermLink : public QObject
{
    Q_OBJECT
public:
    // Last control byte seen.
    enum State { Idle = 0, InLine = 2, AfterEtx = 3, AfterEnq = 5, AfterAck = 6, AfterBel = 7, AfterCr = 13 };
    enum Mode { ModeIdle = 0, Receiving = 1, DownloadRequested = 2, ReceiveDone = 3, Downloading = 9 };
    // Line and error events of the port other than arriving data.
    enum class Event {
        Break, CdTimeout, CtsTimeout, DsrTimeout, Framing, Overrun, RxOverflow, Parity, TxFull, DcbError,
        CdChanged, CtsChanged, DsrChanged, Ring, EndOfFile
    };
    static QString eventMessage(Event e);
    // "총 사용상품 " + total + " / " + sent
    static QString progressText(int total, int sent);

    explicit HandTermLink(QObject *parent = nullptr);

    void setAckDelay(int ms) { m_ackDelay = qMax(0, ms); }
    void setRecordDelay(int ms) { m_recordDelay = qMax(0, ms); }
    int ackDelay() const { return m_ackDelay; }
    int recordDelay() const { return m_recordDelay; }

    int state() const { return m_state; }
    int mode() const { return m_mode; }
    QString line() const { return m_line; }
    QString received() const { return m_received; }
    bool acked() const { return m_acked; }
    bool prepared() const { return m_prepared; }
    bool downloading() const { return m_downloading; }
    int sentCount() const { return m_index; }
    int totalCount() const { return int(m_rows.size()); }
    // Answers queued behind the acknowledge delay.
    bool answerPending() const { return !m_pending.isEmpty(); }

    // Bytes read from the port, in any chunking.
    void feed(const QByteArray &bytes);
    void event(Event e);
    // Builds 임시사용상품 once per opening of the screen.
    bool prepare();
    void startDownload();
    // Ends a download in progress and drops queued answers (screen closing).
    void stop();
    // Empties the line being received and the lines received so far.
    void clear();

signals:
    void send(const QByteArray &bytes);
    void logged(const QString &text);
    void lineReceived(const QString &line);
    // The on-screen lists are to be emptied; withCaption also the counter caption.
    void listsCleared(bool withCaption);
    void counterAppended(const QString &text);
    void status(const QString &text);
    void progress(int sent, int total);
    void downloadFinished();
    // The received file was written (or could not be).
    void fileWritten(bool ok);

private:
    void control(uchar c);
    void data(const QByteArray &chunk);
    void carriageReturn();
    void endOfReception();
    void setAcked();
    void sendNext();
    void answerLater(const QByteArray &bytes);
    void flushDue();

    int m_state = Idle;
    int m_mode = ModeIdle;
    QString m_line;
    QString m_received;
    bool m_acked = false;
    bool m_prepared = false;
    int m_ackDelay = 0;
    int m_recordDelay = 0;

    bool m_downloading = false;
    bool m_waitingAck = false;
    QList<cls임시사용상품::Row> m_rows;
    int m_index = 0;
    QTimer m_recordTimer;

    struct Pending
    {
        qint64 due;
        QByteArray bytes;
    };
    QList<Pending> m_pending;
    QTimer m_answerTimer;
    QElapsedTimer m_clock;
};
