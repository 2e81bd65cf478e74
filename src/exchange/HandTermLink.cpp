/*
 * Runs the terminal protocol on two fields: m_state records what the last control byte did, and
 * m_mode records which conversation is under way. feed splits the arriving bytes into text runs
 * for data and single bytes for control; a CR then acknowledges an upload line, confirms a
 * download record, or starts a download. Answers to the terminal are queued by answerLater and
 * sent by a precise single-shot timer after the acknowledge delay, while download records are
 * paced by the record timer after each ACK. Everything meant for the port leaves through the send
 * signal.
 */
#include "exchange/HandTermLink.h"
#include "core/Cp949.h"
#include "core/MessageSink.h"
#include "exchange/HandTermFile.h"
#include "exchange/HandTermRecord.h"

using namespace Qt::StringLiterals;
using namespace HandTermRecord;

namespace {
const QByteArray AckCr = QByteArrayLiteral("\x06\r");

// A text run may begin only with a digit, a letter or a blank; '-' and bytes of 0x80 or more are
// passed to control instead.
bool isDataStart(uchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

// Once a run has begun it goes on through any byte that is not a control byte, including '-' and
// bytes of 0x80 or more.
bool isControl(uchar c) { return c < 0x20 || c == 0x7F; }
}

QString HandTermLink::eventMessage(Event e)
{
    switch (e) {
    case Event::Break: return u"송수신이 중지되었습니다"_s;
    case Event::CdTimeout: return u"CD 시간이 초과되었습니다"_s;
    case Event::CtsTimeout: return u"CTS 시간이 초과되었습니다"_s;
    case Event::DsrTimeout: return u"DSR 시간이 초과되었습니다"_s;
    case Event::Framing: return u"프레이밍 오류가 발생되었습니다"_s;
    case Event::Overrun: return u"데이타 수신에 에러가 발생했습니다."_s;
    case Event::RxOverflow: return u"수신버퍼 용량이 초과되었습니다"_s;
    case Event::Parity: return u"패리티 오류가 발생했습니다"_s;
    case Event::TxFull: return u"전송버퍼가 모두 찼습니다."_s;
    case Event::DcbError: return u"포트에 대한 장치 제어 블록(DCB) 검색 중 예기치 못한 오류가 발생했습니다"_s;
    case Event::CdChanged: return u"CD회선이 변경되었습니다"_s;
    case Event::CtsChanged: return u"CTS회선이 변경되었습니다"_s;
    case Event::DsrChanged: return u"DSR회선이 변경되었습니다"_s;
    case Event::Ring: return u"호출이 감지되었습니다"_s;
    case Event::EndOfFile: return u"전송이 완료되었습니다"_s;
    }
    return {};
}

QString HandTermLink::progressText(int total, int sent)
{
    return u"총 사용상품 "_s + QString::number(total) + u" / "_s + QString::number(sent);
}

HandTermLink::HandTermLink(QObject *parent) : QObject(parent)
{
    m_clock.start();
    m_recordTimer.setSingleShot(true);
    connect(&m_recordTimer, &QTimer::timeout, this, &HandTermLink::sendNext);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_answerTimer, &QTimer::timeout, this, &HandTermLink::flushDue);
}

void HandTermLink::feed(const QByteArray &bytes)
{
    // The port hands over whatever has arrived; each control byte is an
    // event of its own and a run of text is one piece of data, however the
    // bytes were split on the way.
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        const uchar c = uchar(bytes.at(i));
        if (isDataStart(c)) {
            // Extends the run up to the next control byte or the end of the chunk.
            qsizetype j = i + 1;
            while (j < n && !isControl(uchar(bytes.at(j))))
                ++j;
            data(bytes.mid(i, j - i));
            i = j;
        } else {
            // Any byte that cannot begin a run is handled on its own, one at a time.
            control(c);
            ++i;
        }
    }
}

void HandTermLink::data(const QByteArray &chunk)
{
    // Text arriving during a download or after EOT is ignored.
    if (m_mode != ModeIdle && m_mode != Receiving)
        return;
    const QString text = Cp949::decode(chunk);
    // After STX or LF the text builds the current line; otherwise it is counter text for the
    // screen.
    if (m_state == InLine) {
        m_line += text;
        emit logged(u"Data : "_s + text);
    } else {
        emit counterAppended(text);
        emit logged(u"Cnt : "_s + text);
    }
}

void HandTermLink::control(uchar c)
{
    emit logged(u"Cmd : "_s + QString::number(c));
    switch (c) {
    case STX:
        m_state = InLine;
        m_line.clear();
        break;
    case ETX:
        m_state = AfterEtx;
        // ETX only asks for a download; the download starts when the following CR arrives, in
        // carriageReturn.
        m_mode = DownloadRequested;
        emit listsCleared(false);
        m_received.clear();
        break;
    case EOT:
        // ReceiveDone keeps later CRs off the upload path.
        m_mode = ReceiveDone;
        endOfReception();
        break;
    case ENQ:
        m_state = AfterEnq;
        m_received.clear();
        m_line.clear();
        emit listsCleared(true);
        emit logged(u"------------ 전송시작"_s);
        break;
    case ACK:
        m_state = AfterAck;
        setAcked();
        break;
    case BEL:
        m_state = AfterBel;
        m_mode = Receiving;
        m_received.clear();
        emit listsCleared(false);
        emit logged(u"------------ 전송시작"_s);
        break;
    case LF:
        m_state = InLine;
        break;
    case CR:
        carriageReturn();
        break;
    // A '-' that opens a chunk arrives here because isDataStart excludes it; it is added to the
    // line whatever the state.
    case '-':
        m_line += u'-';
        break;
    // Any other control byte resets the state but leaves the mode as it is.
    default:
        m_state = Idle;
        break;
    }
}

void HandTermLink::carriageReturn()
{
    // Upload path: every CR queues ACK CR behind the acknowledge delay, even when the line is
    // empty.
    if (m_mode == ModeIdle || m_mode == Receiving) {
        answerLater(AckCr);
        m_state = AfterCr;
        if (!m_line.trimmed().isEmpty()) {
            emit lineReceived(m_line);
            m_received += m_line + u"\r\n"_s;
            emit logged(u"내용수신:"_s + m_line);
        } else {
            emit logged(u"내용없음"_s);
        }
        // Taken: a second CR without a new STX must not count the line twice.
        m_line.clear();
        emit logged(u"★ 한줄송신완료 ★"_s);
        return;
    }
    // The terminal's ACK CR after a record: setAcked has already run on the ACK, so this second
    // call returns early because m_waitingAck is false.
    if (m_state == AfterAck) {
        setAcked();
        m_state = AfterCr;
        emit logged(u"★ 한줄수신완료 ★"_s);
    } else if (m_mode == DownloadRequested) {
        m_mode = Downloading;
        emit logged(u"-------- 전송시작"_s);
        startDownload();
    }
}

void HandTermLink::endOfReception()
{
    // The terminal may drop its lines once it sees the ACK, so the ACK goes
    // out only after the file holds them. An empty reception leaves an
    // earlier, not yet imported file alone.
    if (m_received.isEmpty()) {
        // Nothing was received: the terminal is answered and the file is not touched.
        answerLater(AckCr);
        return;
    }
    const bool ok = HandTermFile::writeReceived(m_received);
    emit fileWritten(ok);
    if (ok) {
        answerLater(AckCr);
        m_received.clear();
    } else {
        emit status(u"수신자료를 파일에 저장하지 못했습니다"_s);
        inform(u"메세지"_s,
               u"수신자료를 파일("_s + HandTermFile::receivedPath() + u")에 저장하지 못했습니다.\n폴더와 디스크를 확인한 뒤 핸드터미널에서 다시 보내 주십시오."_s,
               MsgIcon::Critical);
    }
}

void HandTermLink::event(Event e)
{
    emit status(eventMessage(e));
    if (e == Event::EndOfFile)
        inform(u"메세지"_s, u"전송완료"_s);
}

bool HandTermLink::prepare()
{
    // Preparation runs once per link; a failed attempt leaves m_prepared false, so the next call
    // tries again.
    if (!m_prepared) {
        if (!cls임시사용상품::Action준비())
            return false;
        m_prepared = true;
    }
    emit logged(u"수신작업준비가 완료되었습니다"_s);
    return true;
}

void HandTermLink::startDownload()
{
    // A second start during a download does nothing.
    if (m_downloading)
        return;
    // When preparation fails the link goes back to the idle mode.
    if (!m_prepared && !prepare()) {
        m_mode = ModeIdle;
        return;
    }
    // The rows are read once per download; an empty list sends only the end-of-list record.
    m_rows = cls임시사용상품::DataLoad(priceColumn());
    m_index = 0;
    m_downloading = true;
    // Downloading whoever started it: the terminal's ACK CR answers records
    // and is not an empty upload line to be acknowledged.
    m_mode = Downloading;
    emit progress(0, totalCount());
    sendNext();
}

void HandTermLink::sendNext()
{
    if (!m_downloading)
        return;
    // After the last record is acknowledged, the record timer arrives here with m_index equal to
    // the row count.
    if (m_index >= m_rows.size()) {
        emit send(endOfList());
        m_downloading = false;
        m_waitingAck = false;
        emit status(u"전송이 완료되었습니다."_s);
        emit logged(u"전송이 완료되었습니다."_s);
        emit downloadFinished();
        return;
    }
    const cls임시사용상품::Row &r = m_rows.at(m_index++);
    // m_index already counts this record, so the progress that setAcked reports includes it once
    // the ACK arrives.
    m_acked = false;
    m_waitingAck = true;
    emit send(record(r.바코드, r.제품명, r.규격, r.단가));
    emit logged(body(r.바코드, r.제품명, r.규격, r.단가));
}

void HandTermLink::setAcked()
{
    m_acked = true;
    // An ACK outside a download only sets m_acked, and a repeated ACK changes nothing once
    // m_waitingAck is false.
    if (!m_downloading || !m_waitingAck)
        return;
    m_waitingAck = false;
    emit progress(m_index, totalCount());
    emit status(progressText(totalCount(), m_index));
    // The next record goes out after the record delay on a timer, so the event loop keeps running
    // between records.
    m_recordTimer.start(m_recordDelay);
}

void HandTermLink::stop()
{
    m_downloading = false;
    m_waitingAck = false;
    m_recordTimer.stop();
    // Answers not yet sent are dropped.
    m_pending.clear();
    m_answerTimer.stop();
}

void HandTermLink::clear()
{
    m_line.clear();
    m_received.clear();
}

void HandTermLink::answerLater(const QByteArray &bytes)
{
    // Each answer is due the acknowledge delay after it is queued. The timer is armed only for the
    // front of the queue and is never restarted while it runs.
    m_pending.append({m_clock.elapsed() + m_ackDelay, bytes});
    if (!m_answerTimer.isActive())
        m_answerTimer.start(int(qMax<qint64>(0, m_pending.first().due - m_clock.elapsed())));
}

void HandTermLink::flushDue()
{
    // Sends every answer that is now due, front first, then re-arms the timer for the next one.
    while (!m_pending.isEmpty() && m_pending.first().due <= m_clock.elapsed())
        emit send(m_pending.takeFirst().bytes);
    if (!m_pending.isEmpty())
        m_answerTimer.start(int(qMax<qint64>(0, m_pending.first().due - m_clock.elapsed())));
}
