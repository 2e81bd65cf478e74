/*
 * Sends a finished byte stream to a counter device in one of three ways and reports the outcome as
 * a SendResult. ok is true only when every byte went out; warning carries problems that did not
 * stop the send; error explains a failure. The serial path checks the device path, opens it as 8N1
 * without flow control, and can ask the printer for its status first before a timed write. The
 * CUPS path connects with a time limit, finds the queue, refuses stopped or paperless printers,
 * and submits a raw job. The file path writes non-blocking within a fixed deadline. Each call
 * opens and closes its own handle, and the helpers below share message text and the timed write.
 */
#include "printing/DeviceChannel.h"
#include "printing/EscPos.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace DeviceChannel {
namespace {
QString notFound(const QString &what, const QString &device)
{
    return what + u" 포트("_s + device + u")를 찾을 수 없습니다. 연결선과 환경설정의 포트를 확인하십시오."_s;
}

// Writes everything within the deadline; false on a stall.
bool writeAll(QSerialPort &port, const QByteArray &data, QDeadlineTimer deadline)
{
    // A short write counts as a failure at once. Otherwise the loop waits until the port's output
    // buffer drains or the deadline passes. Each wait gets at least 1 ms, so an almost expired
    // deadline never turns into a zero wait.
    if (port.write(data) != data.size())
        return false;
    while (port.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !port.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return true;
}
}

SendResult sendSerial(const QString &device, int baud, const QByteArray &data, const QString &what, bool askStatus,
                      int statusTimeoutMs)
{
    SendResult r;
    // An empty device means no port is configured, which gets its own message instead of a
    // not-found one.
    if (device.isEmpty()) {
        r.error = what + u" 포트가 지정되어 있지 않습니다. 환경설정에서 포트를 지정하십시오."_s;
        return r;
    }
    if (!QFileInfo::exists(device)) {
        r.error = notFound(what, device);
        return r;
    }
    QSerialPort port;
    port.setPortName(device);
    if (!port.open(QIODevice::ReadWrite)) {
        switch (port.error()) {
        case QSerialPort::DeviceNotFoundError:
            r.error = notFound(what, device);
            break;
        case QSerialPort::PermissionError:
            r.error = what + u" 포트("_s + device + u")를 열 수 없습니다. 다른 프로그램이 사용 중이거나 권한이 없습니다."_s;
            break;
        default:
            r.error = what + u" 포트("_s + device + u")를 열 수 없습니다. 직렬포트가 맞는지 확인하십시오. ("_s + port.errorString()
                      + u')';
        }
        return r;
    }
    // A device that opens but refuses any of these line settings is reported as not being a serial
    // port.
    if (!port.setBaudRate(baud) || !port.setDataBits(QSerialPort::Data8) || !port.setParity(QSerialPort::NoParity)
        || !port.setStopBits(QSerialPort::OneStop) || !port.setFlowControl(QSerialPort::NoFlowControl)) {
        r.error = what + u" 포트("_s + device + u")는 직렬포트가 아닙니다. 환경설정의 포트를 확인하십시오."_s;
        return r;
    }
    // Time for the bytes at the line speed, and a second on top.
    const qint64 sendMs = 1000 + qint64(data.size()) * 10 * 1000 / std::max(baud, 1200);
    // Stale input is dropped first, so the bytes read afterwards can only be the answer to this
    // query.
    if (askStatus) {
        port.clear(QSerialPort::Input);
        const QByteArray query = EscPos::statusQuery();
        if (!writeAll(port, query, QDeadlineTimer(1000))) {
            r.error = what + u"로 자료를 보내지 못했습니다. 전원과 연결선을 확인하십시오."_s;
            return r;
        }
        QByteArray answer;
        QDeadlineTimer wait(statusTimeoutMs);
        // Reading stops at three or more bytes or when statusTimeoutMs runs out, and parseStatus()
        // decides whether that counts as an answer.
        while (answer.size() < 3 && !wait.hasExpired()) {
            if (port.bytesAvailable() == 0 && !port.waitForReadyRead(int(std::max<qint64>(1, wait.remainingTime()))))
                break;
            answer += port.readAll();
        }
        const EscPos::PrinterStatus st = EscPos::parseStatus(answer);
        // A printer that does not answer only gets a warning and the data is still sent. A
        // reported fault is an error and nothing is sent; a near-end paper level is only a
        // warning.
        if (!st.answered) {
            r.warning = what + u"가 응답하지 않습니다. 전원과 연결선을 확인하십시오."_s + u"\n"_s
                        + u"영수증이 나오지 않았으면 나중에 다시 출력할 수 있습니다."_s;
        } else if (const QString fault = st.fault(); !fault.isEmpty()) {
            r.error = fault;
            return r;
        } else if (st.paperNearEnd) {
            r.warning = u"영수증 프린터 용지가 얼마 남지 않았습니다. 용지를 준비하십시오."_s;
        }
    }
    // The deadline is sendMs, which assumes 10 bits on the line per byte. For example, 960 bytes
    // at 9600 baud give 1000 + 960*10*1000/9600 = 2000 ms. Below 1200 baud the time is figured as
    // if the line ran at 1200. With empty data, as in a status-only check, the write succeeds at
    // once.
    if (!writeAll(port, data, QDeadlineTimer(sendMs))) {
        r.error = what + u"로 자료를 보내지 못했습니다. 전원과 연결선을 확인하십시오."_s;
        // Bytes still queued after a failed write are discarded.
        port.clear(QSerialPort::Output);
        return r;
    }
    port.close();
    r.ok = true;
    return r;
}

SendResult sendCups(const QString &queue, const QByteArray &data, const QString &title)
{
    SendResult r;
    const QString shown = queue.isEmpty() ? u"기본 프린터"_s : queue;
    // A bounded connection, so an unreachable print server cannot hang the till.
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 2000, nullptr);
    if (!http) {
        r.error = u"공유 영수증 프린터("_s + shown + u")의 인쇄 서비스(CUPS)에 연결할 수 없습니다."_s;
        return r;
    }
    const QByteArray name = queue.toUtf8();
    // A null name asks CUPS for its default destination, which matches the "기본 프린터" label in the
    // messages.
    cups_dest_t *dest = cupsGetNamedDest(http, name.isEmpty() ? nullptr : name.constData(), nullptr);
    if (!dest) {
        r.error = u"공유 영수증 프린터("_s + shown + u")를 찾을 수 없습니다. 환경설정의 프린터 이름을 확인하십시오."_s;
        httpClose(http);
        return r;
    }
    const char *state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char *reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
    // Every path after the destination lookup leaves through finish(), which frees the destination
    // and the connection and sets ok exactly when the error text is empty.
    auto finish = [&](const QString &error) {
        cupsFreeDests(1, dest);
        httpClose(http);
        r.error = error;
        r.ok = error.isEmpty();
        return r;
    };
    // A printer-state of "5", or a queue that does not accept jobs, is reported as stopped before
    // any job is created.
    if ((state && qstrcmp(state, "5") == 0) || (accepting && qstrcmp(accepting, "false") == 0))
        return finish(u"공유 영수증 프린터("_s + shown + u")가 멈춰 있습니다. 프린터를 확인하십시오."_s);
    if (reasons && QByteArray(reasons).contains("media-empty"))
        return finish(u"공유 영수증 프린터("_s + shown + u")에 용지가 없습니다. 용지를 넣은 뒤 다시 출력하십시오."_s);
    const QByteArray docName = title.toUtf8();
    const int job = cupsCreateJob(http, dest->name, docName.constData(), 0, nullptr);
    if (job <= 0)
        return finish(u"공유 영수증 프린터("_s + shown + u")에 인쇄를 맡기지 못했습니다. ("_s
                      + QString::fromUtf8(cupsLastErrorString()) + u')');
    // The data is sent as one raw document. If any of the three steps fails, the created job is
    // cancelled so no partial job stays in the queue.
    if (cupsStartDocument(http, dest->name, job, docName.constData(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE
        || cupsWriteRequestData(http, data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE
        || cupsFinishDocument(http, dest->name) != IPP_STATUS_OK) {
        cupsCancelJob2(http, dest->name, job, 0);
        return finish(u"공유 영수증 프린터("_s + shown + u")로 자료를 보내지 못했습니다. ("_s
                      + QString::fromUtf8(cupsLastErrorString()) + u')');
    }
    return finish(QString());
}

SendResult sendFile(const QString &path, const QByteArray &data, const QString &what)
{
    SendResult r;
    if (!QFileInfo::exists(path)) {
        r.error = notFound(what, path);
        return r;
    }
    // Non-blocking, so a port nobody listens on cannot hold the till.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.error = what + u" 포트("_s + path + u")를 열 수 없습니다. 다른 프로그램이 사용 중이거나 권한이 없습니다."_s;
        return r;
    }
    qint64 done = 0;
    QDeadlineTimer deadline(1500);
    // Retries last until 1500 ms have passed. EAGAIN, EINTR or a zero-byte write sleep 10 ms
    // before the next try; any other error ends the loop at once.
    while (done < data.size() && !deadline.hasExpired()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        else
            ::usleep(10000);
    }
    ::close(fd);
    // Any bytes left unwritten, whether after an error or at the deadline, make the whole send a
    // failure.
    if (done < data.size()) {
        r.error = what + u"로 자료를 보내지 못했습니다. 전원과 연결선을 확인하십시오."_s;
        return r;
    }
    r.ok = true;
    return r;
}
}
