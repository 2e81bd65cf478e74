#pragma once
#include <QObject>
#include <QString>

class QSerialPort;
class HandTermLink;

// The serial port of the terminal's cradle: 19200 baud, 8N1, RTS on, and
// the modem set to answer at once (CR + "AT &C1 S0=1") when it opens.
// Arriving bytes go to the link, the link's answers go out.
class HandTermPort : public QObject
{
    Q_OBJECT
public:
    static constexpr int Baud = 19200;
    static QByteArray modemInit();

    explicit HandTermPort(HandTermLink *link, QObject *parent = nullptr);
    ~HandTermPort() override;
    // False with a Korean reason in error() when the port cannot be opened.
    bool open(const QString &portName);
    void close();
    bool isOpen() const;
    QString portName() const;
    QString error() const { return m_error; }

    // The port name remembered in this PC's INI (section HANDTERM).
    static QString savedPortName();
    static bool savePortName(const QString &name);
    static int savedDelay(const QString &key, int def);
    static bool saveDelay(const QString &key, int ms);

private:
    void write(const QByteArray &bytes);
    HandTermLink *m_link;
    QSerialPort *m_port;
    QString m_error;
};
