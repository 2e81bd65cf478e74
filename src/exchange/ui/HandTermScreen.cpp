/*
 * Builds the hand-held terminal screen and connects it to a HandTermLink and to the HandTermPort
 * that carries its bytes. Link signals fill the two lists, the counter, the caption and the
 * progress bar; buttons and keys call into the link or the port. The delay boxes set the link's
 * delays and store each new value in the INI. The port opens on the first turn of the event loop
 * after construction, and closing by button, close event or destruction runs shutDown.
 */
#include "exchange/ui/HandTermScreen.h"
#include "core/MessageSink.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/UiStyle.h"
#include "exchange/HandTermLink.h"
#include "exchange/HandTermPort.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString Ready = u"자료 송수신 상태입니다....................."_s;
const QString AckKey = u"응답지연"_s;
const QString RecordKey = u"전송지연"_s;

QSpinBox *delayBox(QWidget *parent, const QString &name, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    // Delays from 0 to 10000 ms, in steps of 10.
    s->setRange(0, 10000);
    s->setSingleStep(10);
    s->setSuffix(u" ms"_s);
    s->setValue(value);
    return s;
}

QListView *listView(QWidget *parent, const QString &name, QStringListModel *model)
{
    auto *v = new QListView(parent);
    v->setObjectName(name);
    v->setModel(model);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setUniformItemSizes(true);
    // A fixed-width font keeps the fixed-column records lined up.
    QFont f = v->font();
    f.setFamily(u"monospace"_s);
    f.setStyleHint(QFont::TypeWriter);
    v->setFont(f);
    return v;
}
}

HandTermScreen::HandTermScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm핸드터미널등록"_s);
    setWindowTitle(u"핸드터미널등록"_s);
    // The link is created before the port because the port's constructor connects to it.
    m_link = new HandTermLink(this);
    m_port = new HandTermPort(m_link, this);
    m_data = new QStringListModel(this);
    m_lines = new QStringListModel(this);

    auto *layout = new QVBoxLayout(this);

    auto *setup = new QGroupBox(u"통신 설정"_s, this);
    auto *grid = new QGridLayout(setup);
    m_portBox = new QComboBox(setup);
    m_portBox->setObjectName(u"cbo포트"_s);
    m_portBox->setEditable(true);
    m_portBox->setMinimumWidth(200);
    const QString saved = HandTermPort::savedPortName();
    for (const QSerialPortInfo &p : QSerialPortInfo::availablePorts())
        m_portBox->addItem(p.systemLocation());
    // A saved port that is not present now is still offered, at the top of the list.
    if (!saved.isEmpty() && m_portBox->findText(saved) < 0)
        m_portBox->insertItem(0, saved);
    if (!saved.isEmpty())
        m_portBox->setCurrentText(saved);
    // Default to 50 and 20 ms when the INI holds nothing usable.
    m_ackDelay = delayBox(setup, u"txt응답지연"_s, HandTermPort::savedDelay(AckKey, 50));
    m_recordDelay = delayBox(setup, u"txt전송지연"_s, HandTermPort::savedDelay(RecordKey, 20));
    grid->addWidget(new QLabel(u"포트"_s, setup), 0, 0);
    grid->addWidget(m_portBox, 0, 1);
    grid->addWidget(UiStyle::keyButton(this, u"cmd포트열기"_s, u"포트 열기"_s, QKeySequence(Qt::Key_F5), [this] { openPort(); }), 0, 2);
    grid->addWidget(new QLabel(u"응답 지연"_s, setup), 0, 3);
    grid->addWidget(m_ackDelay, 0, 4);
    grid->addWidget(new QLabel(u"전송 지연"_s, setup), 0, 5);
    grid->addWidget(m_recordDelay, 0, 6);
    grid->setColumnStretch(7, 1);
    layout->addWidget(setup);

    m_caption = new QLabel(this);
    m_caption->setObjectName(u"lbl상태"_s);
    QFont big = m_caption->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    m_caption->setFont(big);
    m_caption->setFrameShape(QFrame::StyledPanel);
    m_caption->setMinimumHeight(36);
    layout->addWidget(m_caption);

    auto *counterRow = new QHBoxLayout;
    counterRow->addWidget(new QLabel(u"건수"_s, this));
    m_counter = new QLabel(this);
    m_counter->setObjectName(u"lbl수량"_s);
    m_counter->setFrameShape(QFrame::StyledPanel);
    counterRow->addWidget(m_counter, 1);
    layout->addLayout(counterRow);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"prg전송"_s);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setFormat(u"%v / %m"_s);
    layout->addWidget(m_progress);

    auto *lists = new QHBoxLayout;
    auto *dataBox = new QVBoxLayout;
    dataBox->addWidget(new QLabel(u"송수신 자료"_s, this));
    m_dataView = listView(this, u"lst자료"_s, m_data);
    dataBox->addWidget(m_dataView);
    auto *lineBox = new QVBoxLayout;
    lineBox->addWidget(new QLabel(u"수신 내용"_s, this));
    m_lineView = listView(this, u"lst수신"_s, m_lines);
    lineBox->addWidget(m_lineView);
    lists->addLayout(dataBox, 3);
    lists->addLayout(lineBox, 2);
    layout->addLayout(lists, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(UiStyle::keyButton(this, u"cmd준비"_s, u"수신 준비"_s, QKeySequence(Qt::Key_F2), [this] { m_link->prepare(); }));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd전송"_s, u"상품 전송"_s, QKeySequence(Qt::Key_F3), [this] {
        if (!m_port->isOpen()) {
            inform(u"메세지"_s, u"핸드터미널 포트가 열려 있지 않습니다.\n포트를 고른 뒤 포트 열기(F5)를 누르십시오."_s, MsgIcon::Warning);
            return;
        }
        // startDownload itself ignores a start while a download is under way.
        m_link->startDownload();
    }));
    // Only the screen: lines of an upload under way are still written to the file.
    buttons->addWidget(UiStyle::keyButton(this, u"cmd지우기"_s, u"화면 지우기"_s, QKeySequence(Qt::Key_F4), [this] { clearLists(true); }));
    buttons->addStretch(1);
    buttons->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), [this] {
        shutDown();
        UiStyle::closeScreen(this);
    }));
    layout->addLayout(buttons);

    // The link gets the initial values before the valueChanged connections exist, so building the
    // screen writes nothing to the INI.
    m_link->setAckDelay(m_ackDelay->value());
    m_link->setRecordDelay(m_recordDelay->value());
    connect(m_ackDelay, &QSpinBox::valueChanged, this, [this](int v) {
        m_link->setAckDelay(v);
        HandTermPort::saveDelay(AckKey, v);
    });
    connect(m_recordDelay, &QSpinBox::valueChanged, this, [this](int v) {
        m_link->setRecordDelay(v);
        HandTermPort::saveDelay(RecordKey, v);
    });
    connect(m_link, &HandTermLink::logged, this, [this](const QString &t) { appendTo(m_data, t); });
    connect(m_link, &HandTermLink::lineReceived, this, [this](const QString &t) { appendTo(m_lines, t); });
    // listsCleared(false) from the link empties the lists but keeps the counter text.
    connect(m_link, &HandTermLink::listsCleared, this, &HandTermScreen::clearLists);
    connect(m_link, &HandTermLink::counterAppended, this, [this](const QString &t) { m_counter->setText(m_counter->text() + t); });
    connect(m_link, &HandTermLink::status, m_caption, &QLabel::setText);
    connect(m_link, &HandTermLink::progress, this, [this](int sent, int total) {
        // qMax(1, total) keeps the range non-empty, so an empty product list shows 0 / 1.
        m_progress->setRange(0, qMax(1, total));
        m_progress->setValue(sent);
    });

    // Enter moves on through the settings, as everywhere else.
    for (QWidget *w : {static_cast<QWidget *>(m_portBox), static_cast<QWidget *>(m_ackDelay), static_cast<QWidget *>(m_recordDelay)})
        w->installEventFilter(this);
    // In an editable combo box the key presses reach its line edit, so that is filtered as well.
    if (m_portBox->lineEdit())
        m_portBox->lineEdit()->installEventFilter(this);

    resize(900, 640);
    // The port opens once the screen is up, so a failure is told over it.
    QTimer::singleShot(0, this, [this] {
        if (m_portBox->currentText().trimmed().isEmpty())
            m_caption->setText(u"포트를 고른 뒤 포트 열기(F5)를 누르십시오."_s);
        else
            openPort();
    });
}

HandTermScreen::~HandTermScreen() { shutDown(); }

bool HandTermScreen::openPort()
{
    // Any download under way ends before the port is reopened.
    m_link->stop();
    const QString name = m_portBox->currentText().trimmed();
    if (!m_port->open(name)) {
        m_caption->setText(u"포트를 열지 못했습니다."_s);
        inform(u"메세지"_s, m_port->error(), MsgIcon::Warning);
        return false;
    }
    HandTermPort::savePortName(name);
    clearLists(true);
    // Drops a partial line and the received text; the file on disk is not touched.
    m_link->clear();
    m_caption->setText(Ready);
    return true;
}

QString HandTermScreen::caption() const { return m_caption->text(); }

void HandTermScreen::appendTo(QStringListModel *m, const QString &text)
{
    const int row = m->rowCount();
    m->insertRows(row, 1);
    m->setData(m->index(row), text);
    // Only the two models of this screen are passed in, so anything other than m_data belongs to
    // the line list.
    QListView *v = m == m_data ? m_dataView : m_lineView;
    v->scrollToBottom();
}

void HandTermScreen::clearLists(bool withCaption)
{
    m_data->setStringList({});
    m_lines->setStringList({});
    if (withCaption)
        m_counter->clear();
}

void HandTermScreen::shutDown()
{
    // Closing ends a download that still waits for the terminal.
    m_link->stop();
    m_port->close();
}

void HandTermScreen::closeEvent(QCloseEvent *e)
{
    shutDown();
    QWidget::closeEvent(e);
}

bool HandTermScreen::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == m_portBox || o == m_portBox->lineEdit())
                m_ackDelay->setFocus();
            else if (o == m_ackDelay)
                m_recordDelay->setFocus();
            else
                m_portBox->setFocus();
            // The Enter key is consumed, so it only moves focus and triggers nothing else.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

namespace ExchangeScreens {
void registerScreens()
{
    // Registered under the screen's object name, with a factory that creates it for a parent.
    ScreenRegistry::add(u"frm핸드터미널등록"_s, u"핸드터미널등록"_s, [](QWidget *p) { return new HandTermScreen(p); });
}
}
