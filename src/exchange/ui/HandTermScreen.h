#pragma once
#include <QWidget>

class HandTermLink;
class HandTermPort;
class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QSpinBox;
class QStringListModel;

// frm핸드터미널등록: the cradle of the hand-held terminal on a serial port.
// Opens the port on showing, receives the terminal's lines into
// HandTerm/GE_RECV.QXV and sends the product list down (F2 ready, F3 send,
// F4 clear, F5 open the chosen port, Esc close).
class HandTermScreen : public QWidget
{
    Q_OBJECT
public:
    explicit HandTermScreen(QWidget *parent = nullptr);
    ~HandTermScreen() override;
    HandTermLink *link() const { return m_link; }
    HandTermPort *port() const { return m_port; }
    // 컴포트열기: opens the port chosen on the screen and greets the modem.
    bool openPort();
    QString caption() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void appendTo(QStringListModel *m, const QString &text);
    void clearLists(bool withCaption);
    void shutDown();

    HandTermLink *m_link;
    HandTermPort *m_port;
    QComboBox *m_portBox;
    QSpinBox *m_ackDelay;
    QSpinBox *m_recordDelay;
    QLabel *m_caption;
    QLabel *m_counter;
    QProgressBar *m_progress;
    QStringListModel *m_data;
    QStringListModel *m_lines;
    QListView *m_dataView;
    QListView *m_lineView;
};

namespace ExchangeScreens {
// Plugs the hand-held terminal screen into the screen registry.
void registerScreens();
}
