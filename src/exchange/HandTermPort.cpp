/*
 * Opens the cradle's serial port with fixed settings and connects it to a HandTermLink: everything
 * read is fed to the link, and everything the link sends is written out. Port errors that occur
 * while the port is open become link events. The port name and the two delays are kept in the
 * HANDTERM section of the program's INI file.
 */
#include "exchange/HandTermPort.h"
#include "core/AppState.h"
#include "core/SystemUtility.h"
#include "exchange/HandTermLink.h"
#include <QSerialPort>

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"HANDTERM"_s;
}

QByteArray HandTermPort::modemInit() { return QByteArrayLiteral("\rAT &C1 S0=1"); }

HandTermPort::HandTermPort(HandTermLink *link, QObject *parent) : QObject(parent), m_link(link), m_port(new QSerialPort(this))
{
    // readAll hands over whatever is buffered; the link accepts bytes in any chunking.
    connect(m_port, &QSerialPort::readyRead, this, [this] { m_link->feed(m_port->readAll()); });
    connect(m_link, &HandTermLink::send, this, &HandTermPort::write);
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The cradle unplugged or the line broken while open.
        if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError)
            m_link->event(HandTermLink::Event::Break);
        else if (e == QSerialPort::WriteError)
            m_link->event(HandTermLink::Event::TxFull);
    });
}

HandTermPort::~HandTermPort() { close(); }

bool HandTermPort::open(const QString &portName)
{
    // Closing first lets open switch to another port.
    close();
    m_error.clear();
    const QString name = portName.trimmed();
    if (name.isEmpty()) {
        m_error = u"핸드터미널 포트가 지정되지 않았습니다.\n포트를 고른 뒤 다시 열어 주십시오."_s;
        return false;
    }
    m_port->setPortName(name);
    m_port->setBaudRate(Baud);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        // A missing device and any other failure get different messages; only the latter includes
        // the port's error text.
        const bool missing = m_port->error() == QSerialPort::DeviceNotFoundError;
        const QString why = missing ? u"를 찾을 수 없습니다."_s : u"를 열 수 없습니다.\n"_s + m_port->errorString();
        m_error = u"핸드터미널 포트("_s + name + u")"_s + why + u"\n포트를 확인하여 주십시오."_s;
        return false;
    }
    // RTS is raised, and then the modem init string is written as the first bytes on the line.
    m_port->setRequestToSend(true);
    write(modemInit());
    return true;
}

void HandTermPort::close()
{
    if (m_port->isOpen()) {
        // flush pushes queued bytes out before the port closes.
        m_port->flush();
        m_port->close();
    }
}

bool HandTermPort::isOpen() const { return m_port->isOpen(); }

QString HandTermPort::portName() const { return m_port->portName(); }

void HandTermPort::write(const QByteArray &bytes)
{
    // Writes made while the port is closed are dropped.
    if (m_port->isOpen())
        m_port->write(bytes);
}

QString HandTermPort::savedPortName() { return SystemUtility::readIni(Section, u"PORT"_s, QString(), 200, app().IniPath); }

bool HandTermPort::savePortName(const QString &name) { return SystemUtility::writeIni(Section, u"PORT"_s, name.trimmed(), app().IniPath); }

int HandTermPort::savedDelay(const QString &key, int def)
{
    bool ok = false;
    const int v = SystemUtility::readIni(Section, key, QString(), 20, app().IniPath).toInt(&ok);
    // A missing, non-numeric or negative value gives def: "abc" and "-5" give def, while "0" gives
    // 0.
    return ok && v >= 0 ? v : def;
}

bool HandTermPort::saveDelay(const QString &key, int ms) { return SystemUtility::writeIni(Section, key, QString::number(ms), app().IniPath); }
