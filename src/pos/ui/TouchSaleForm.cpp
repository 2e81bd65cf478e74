/*
 * The touch sales counter: one widget holds the cart of lines (m_cart), the payment amounts
 * (m_tender), the save steps (m_save), the customer display and a recovery store for the slip in
 * progress. It is built from a header (slip kinds, date, partner, salesperson), the cart grid
 * under the code box, tabbed panels (categories, shortcuts, name search, notice) and the tender
 * row with its buttons. Scans, panel keys, the name list and the handheld file all add products to
 * m_cart, and each change ends in refresh(), which recomputes the amount due, redraws every field
 * and writes the recovery file. m_updating holds refresh off during resets and loads. The code box
 * keeps the keyboard for the barcode scanner through focusCode, takeKeyboard and an
 * application-wide event filter.
 */
#include "pos/ui/TouchSaleForm.h"
#include "cards/CardScreenLogic.h"
#include "cards/ui/CardScreens.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "exchange/HandTermFile.h"
#include "printing/cls출력.h"
#include "partners/cls사은점수이력.h"
#include "pos/PosCartModel.h"
#include "pos/PosCounter.h"
#include "pos/PosKind.h"
#include "pos/PosLoad.h"
#include "pos/ui/NumberPad.h"
#include "pos/ui/TouchDialogs.h"
#include "printing/cls출력.h"
#include "products/cls사용제품.h"
#include "slips/SlipSupport.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Object name of the counter and prefix of its error messages and log entries.
const QString kForm = u"frmTouch판매_조합"_s;

QString moneyText(const Money &m) { return m.format(); }

// A blank field counts as "0"; text that does not parse gives a default Money.
Money moneyOf(const QString &t)
{
    bool ok = false;
    const Money m = Money::parse(t.trimmed().isEmpty() ? u"0"_s : t.trimmed(), &ok);
    return ok ? m : Money();
}

// A non-zero TARGET ini value switches the partner captions from 거래처 to 고객 wording for
// customer-side slips.
bool customerFacing() { return settings().ini.num(u"TARGET"_s) != 0; }

// Read-only value boxes of the tender row, right-aligned; big is used for the change box, 40
// pixels high with a 16-point font.
QLabel *valueLabel(const QString &name, QWidget *parent, bool big = false)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(big ? 40 : 32);
    if (big)
        UiStyle::enlarge(l, 16);
    return l;
}

// A small modal amount entry with the number pad.
bool askAmount(QWidget *parent, const QString &title, const QString &caption, QString &value)
{
    QDialog d(parent);
    d.setObjectName(u"frm금액입력"_s);
    d.setWindowTitle(title);
    auto *v = new QVBoxLayout(&d);
    v->addWidget(new QLabel(caption, &d));
    auto *edit = new QLineEdit(value, &d);
    edit->setObjectName(u"txt입력"_s);
    edit->setAlignment(Qt::AlignRight);
    UiStyle::enlarge(edit, 18);
    edit->selectAll();
    v->addWidget(edit);
    auto *pad = new NumberPad(&d);
    pad->setTarget(edit);
    pad->setMinimumSize(280, 220);
    v->addWidget(pad);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    box->button(QDialogButtonBox::Ok)->setText(u"적용"_s);
    box->button(QDialogButtonBox::Cancel)->setText(u"취소"_s);
    for (QAbstractButton *b : box->buttons())
        b->setMinimumHeight(UiStyle::TouchHeight);
    QObject::connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(edit, &QLineEdit::returnPressed, &d, &QDialog::accept);
    v->addWidget(box);
    edit->setFocus();
    if (d.exec() != QDialog::Accepted)
        return false;
    value = edit->text().trimmed();
    return true;
}

// The first consonant of each Hangul syllable (other characters as they are).
QString initials(const QString &s)
{
    static const QString cho = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ"_s;
    QString out;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        // The Unicode Hangul syllable block runs from U+AC00 to U+D7A3, and each leading consonant
        // covers 588 consecutive syllables (21 vowels by 28 endings), so the quotient indexes cho:
        // U+AC00 gives index 0, its first letter.
        if (u >= 0xAC00 && u <= 0xD7A3)
            out += cho.at((u - 0xAC00) / 588);
        else if (!c.isSpace())
            out += c;
    }
    return out;
}
}

// ---- frmTouch잔돈 ----------------------------------------------------------------

namespace TouchChange {
// Change calculator: the amount due is fixed, the amount received is typed or entered with the
// pad, and the change is received minus due. Returns the amount received when applied and a
// default Money when closed; applied, when given, says which happened. The lambdas capture locals
// by reference, which holds because they are used only inside d.exec().
Money run(QWidget *parent, const Money &due, bool *applied)
{
    QDialog d(parent);
    d.setObjectName(u"frmTouch잔돈"_s);
    d.setWindowTitle(u"잔돈계산"_s);
    auto *g = new QGridLayout(&d);
    auto *dueEdit = new QLineEdit(moneyText(due), &d);
    dueEdit->setObjectName(u"gtn받을금액"_s);
    dueEdit->setReadOnly(true);
    auto *recv = new QLineEdit(&d);
    recv->setObjectName(u"gtn받은금액"_s);
    auto *chg = new QLineEdit(&d);
    chg->setObjectName(u"gtn거스름돈"_s);
    chg->setReadOnly(true);
    for (QLineEdit *e : {dueEdit, recv, chg}) {
        e->setAlignment(Qt::AlignRight);
        UiStyle::enlarge(e, 18);
    }
    g->addWidget(new QLabel(u"받을금액"_s, &d), 0, 0);
    g->addWidget(dueEdit, 0, 1);
    g->addWidget(new QLabel(u"받은금액"_s, &d), 1, 0);
    g->addWidget(recv, 1, 1);
    g->addWidget(new QLabel(u"거스름돈"_s, &d), 2, 0);
    g->addWidget(chg, 2, 1);
    // The last accepted text; it starts empty, so the first refused input clears the field.
    QString last;
    // Refused text puts the last accepted text back instead of changing the change; accepted text
    // recomputes it, e.g. due 13,000 and received 20,000 give 7,000.
    auto update = [&] {
        if (!PosTender::receivedTextAccepted(recv->text())) {
            recv->setText(last);
            return;
        }
        last = recv->text();
        chg->setText(moneyText(moneyOf(recv->text()) - due));
    };
    QObject::connect(recv, &QLineEdit::textChanged, &d, update);
    auto *pad = new NumberPad(&d);
    pad->setTarget(recv);
    pad->setMinimumSize(300, 220);
    g->addWidget(pad, 3, 0, 1, 2);
    auto *row = new QHBoxLayout;
    // ×10 appends a zero and ÷10 drops one trailing zero: "5000" becomes "500", while "5005" stays
    // as it is.
    auto *more = new QPushButton(u"×10"_s, &d);
    more->setObjectName(u"cmd증가"_s);
    auto *less = new QPushButton(u"÷10"_s, &d);
    less->setObjectName(u"cmd감소"_s);
    auto *apply = new QPushButton(u"적용"_s, &d);
    apply->setObjectName(u"cmd적용"_s);
    auto *close = new QPushButton(u"닫기"_s, &d);
    close->setObjectName(u"cmd종료"_s);
    // The buttons take no focus, so the received field keeps the keyboard and the pad.
    for (QPushButton *b : {more, less, apply, close}) {
        b->setMinimumHeight(UiStyle::TouchHeight);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    QObject::connect(more, &QPushButton::clicked, &d, [&] { recv->setText(recv->text().trimmed() + u"0"_s); });
    QObject::connect(less, &QPushButton::clicked, &d, [&] {
        QString t = recv->text().trimmed();
        if (t.endsWith(u'0'))
            t.chop(1);
        recv->setText(t);
    });
    QObject::connect(apply, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(recv, &QLineEdit::returnPressed, &d, &QDialog::accept);
    QObject::connect(close, &QPushButton::clicked, &d, &QDialog::reject);
    g->addLayout(row, 4, 0, 1, 2);
    recv->setFocus();
    // The received amount is read from the field after the dialog closed, so Enter and the apply
    // button return the same value.
    const bool ok = d.exec() == QDialog::Accepted;
    if (applied)
        *applied = ok;
    return ok ? moneyOf(recv->text()) : Money();
}
}

// ---- the form ------------------------------------------------------------------

TouchSaleForm::TouchSaleForm(QWidget *parent) : TouchSaleForm(Options(), parent) {}

// Every logic member is built from the others: the cart from the settings and the product lookup,
// the save from the cart, the tender and the devices. Wherever the code needs the devices it uses
// options.devices when set and m_defaultDevices otherwise.
TouchSaleForm::TouchSaleForm(const Options &options, QWidget *parent)
    : QWidget(parent),
      m_options(options),
      m_settings(PosSettings::current()),
      m_cart(m_settings, m_dbLookup),
      m_tender(m_settings),
      m_save(m_cart, m_tender, options.devices ? *options.devices : m_defaultDevices),
      m_display(m_cart, options.devices ? *options.devices : m_defaultDevices),
      m_recovery(options.counter, options.recoveryPath)
{
    setObjectName(kForm);
    setWindowTitle(u"터치판매"_s);
    // The counter is one full-screen window: it opens maximized on the
    // available area, inside the main window as well.
    setProperty("tvxOpenMaximized", true);
    // repaint paints the status at once, so each step's text shows while Datasave is still running
    // on this thread.
    m_save.progress = [this](const QString &t) {
        showStatus(t, StatusLook::Busy);
        m_status->repaint();
    };
    // The save calls back here when the sale must be cleared for the next one.
    m_save.onReset = [this] { Proc화면정리(); };
    m_save.display = &m_display;
    // With recovery to offer, writing the slip to disk waits until offerRecovery has run;
    // otherwise the empty cart drawn by the Proc화면정리 just below would overwrite the kept slip
    // before it was offered.
    m_keepOn = !options.offerRecovery;
    build();
    Proc화면정리();
    m_display.welcome();
    // The filter sees every key press and hide event of the application; the destructor removes
    // it.
    qApp->installEventFilter(this);
}

TouchSaleForm::~TouchSaleForm()
{
    qApp->removeEventFilter(this);
    delete m_model; // it lets go of the cart, which goes before the children
    m_model = nullptr;
}

// Every touch button of the counter comes from here; fn is copied into the click handler, so it
// may be a temporary.
QPushButton *TouchSaleForm::button(const QString &name, const QString &text, QWidget *parent, const std::function<void()> &fn)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus); // the code box keeps the focus for the scanner
    b->setMinimumHeight(UiStyle::TouchHeight);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(b, &QPushButton::clicked, this, [fn] { fn(); });
    return b;
}

// Header on top, the cart and the panels side by side in a splitter at 3 to 2 that neither side
// can collapse, and the tender row at the bottom.
void TouchSaleForm::build()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    v->addWidget(buildHeader());
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(buildCartSide());
    split->addWidget(buildPanels());
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);
    v->addWidget(split, 1);
    v->addWidget(buildTender());

    // Each key works only while the focus is inside this form, so another window in the same
    // application keeps its own F8 or Esc.
    auto key = [this](QKeySequence k, const std::function<void()> &fn) {
        auto *s = new QShortcut(k, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [fn] { fn(); });
    };
    key(Qt::Key_F8, [this] { Datasave(); });
    key(Qt::Key_F12, [this] { allCash(); });
    key(Qt::Key_F7, [this] { voice(); });
    key(Qt::Key_Escape, [this] { exitOrCancel(); });
    // Focus given to the counter (by the main window's document area) goes to the code box.
    setFocusProxy(m_code);
    // Fits a 1024x768 screen with a frame, a title bar and a taskbar.
    setMinimumSize(960, 560);
}

// Slip kind buttons fill the first row across six columns; the date, partner, info and salesperson
// controls take the second, where the partner details stretch.
QWidget *TouchSaleForm::buildHeader()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(4);
    auto *kinds = new QWidget(w);
    kinds->setObjectName(u"cmb전표"_s);
    auto *kl = new QHBoxLayout(kinds);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(3);
    // One checkable button per kind with the kind index as its id; the group keeps one checked,
    // and refresh re-checks the cart's kind when a change was refused.
    m_kinds = new QButtonGroup(this);
    for (int i = 0; i < PosKind::Count; ++i) {
        auto *b = new QPushButton(PosKind::name(i), kinds);
        b->setObjectName(u"cmd전표종류"_s + QString::number(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(UiStyle::TouchHeight);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_kinds->addButton(b, i);
        kl->addWidget(b);
    }
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int id) { Pub_Action전표종류(id); });
    g->addWidget(kinds, 0, 0, 1, 6);

    // The work date arrives as yyyyMMdd text; a change pushes the new date into the cart and
    // redraws. DataLoad blocks this signal when it sets the date itself.
    m_date = new QDateEdit(QDate::fromString(Clock::workDate(), u"yyyyMMdd"_s), w);
    m_date->setObjectName(u"gtd판매일자"_s);
    m_date->setDisplayFormat(u"yyyy-MM-dd"_s);
    m_date->setCalendarPopup(true);
    m_date->setMinimumHeight(40);
    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate d) {
        m_cart.setWorkDate(d.toString(u"yyyyMMdd"_s));
        refresh();
    });
    g->addWidget(m_date, 1, 0);
    // Its caption switches between 고객 and 거래처 in showPartner.
    m_partnerButton = button(u"SScmd거래처조회"_s, u"거래처"_s, w, [this] { choosePartner(); });
    g->addWidget(m_partnerButton, 1, 1);
    auto *info = new QWidget(w);
    auto *il = new QHBoxLayout(info);
    il->setContentsMargins(0, 0, 0, 0);
    m_partnerCode = new QLabel(info);
    m_partnerCode->setObjectName(u"lab거래처코드"_s);
    m_partnerName = new QLabel(info);
    m_partnerName->setObjectName(u"lab거래처명"_s);
    UiStyle::enlarge(m_partnerName, 13);
    m_phone = new QLabel(info);
    m_phone->setObjectName(u"lab전화번호"_s);
    m_visit = new QLabel(info);
    m_visit->setObjectName(u"lab최근방문일"_s);
    il->addWidget(m_partnerCode);
    il->addWidget(m_partnerName, 1);
    il->addWidget(m_phone);
    il->addWidget(m_visit);
    g->addWidget(info, 1, 2);
    g->addWidget(button(u"cmd고객정보"_s, u"정보"_s, w, [this] { partnerInfo(); }), 1, 3);
    m_sales = new QLabel(w);
    m_sales->setObjectName(u"span담당자"_s);
    m_sales->setMinimumWidth(90);
    g->addWidget(button(u"sscmd담당자조회"_s, u"담당자"_s, w, [this] { chooseSalesperson(); }), 1, 4);
    g->addWidget(m_sales, 1, 5);
    g->setColumnStretch(2, 1);
    return w;
}

QWidget *TouchSaleForm::buildCartSide()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    m_code = new QLineEdit(w);
    m_code->setObjectName(u"txt바코드"_s);
    m_code->setPlaceholderText(u"바코드 / 코드 / 상품명"_s);
    m_code->setMinimumHeight(44);
    UiStyle::enlarge(m_code, 16);
    // Enter in the code box, which is what a scanner sends after a code, runs the lookup.
    connect(m_code, &QLineEdit::returnPressed, this, [this] { onCode(); });
    row->addWidget(m_code, 3);
    // The save's progress and result show beside the code box, where the
    // cashier looks while scanning.
    m_status = new QLabel(w);
    m_status->setObjectName(u"lab상태"_s);
    m_status->setMinimumHeight(44);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    UiStyle::enlarge(m_status, 13);
    row->addWidget(m_status, 2);
    m_slipKey = new QLabel(w);
    m_slipKey->setObjectName(u"lab전표키"_s);
    row->addWidget(m_slipKey);
    v->addLayout(row);

    // The model shows m_cart; a change of total redraws the whole form through refresh.
    m_model = new PosCartModel(m_cart, this);
    connect(m_model, &PosCartModel::totalChanged, this, [this] { refresh(); });
    m_grid = new QTableView(w);
    m_grid->setObjectName(u"sp선택상품"_s);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(38);
    m_grid->horizontalHeader()->setSectionResizeMode(PosCartModel::ColName, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setMinimumSectionSize(40);
    // widths is indexed by column number, so it needs an entry for each column up to ColumnCount -
    // 1; the name column stretches instead.
    const int widths[] = {0, 70, 60, 90, 70, 100, 60};
    for (int c = PosCartModel::ColSpec; c < PosCartModel::ColumnCount; ++c) {
        m_grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Interactive);
        m_grid->horizontalHeader()->resizeSection(c, widths[c]);
    }
    // The grid takes focus only on a click; a click on a line opens editLine for the cell touched.
    m_grid->setFocusPolicy(Qt::ClickFocus);
    UiStyle::enlarge(m_grid, 12);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) { editLine(i); });
    v->addWidget(m_grid, 1);

    auto *lines = new QHBoxLayout;
    // The current grid row, or the last line when no row is current; an empty cart gives -1.
    auto current = [this] { return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : m_cart.lineCount() - 1; };
    lines->addWidget(button(u"cmd수량증가"_s, u"수량 +"_s, w, [this] { changeQty(1); }));
    lines->addWidget(button(u"cmd수량감소"_s, u"수량 -"_s, w, [this] { changeQty(-1); }));
    lines->addWidget(button(u"cmd박스판매"_s, u"박스판매"_s, w, [this, current] {
        m_cart.boxSale(current());
        refresh();
        focusCode();
    }));
    lines->addWidget(button(u"Sscmd삭제"_s, u"삭제"_s, w, [this, current] {
        m_cart.removeLine(current());
        refresh();
        focusCode();
    }));
    lines->addWidget(button(u"cmd핸디터미널"_s, u"핸디터미널"_s, w, [this] { Pub_Action핸드(); }));
    v->addLayout(lines);
    return w;
}

// Builds the four tabs; the notice tab (index 3) may be hidden by a setting.
QWidget *TouchSaleForm::buildPanels()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"tab패널"_s);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    UiStyle::enlarge(m_tabs->tabBar(), 12);

    // Category panels: big, middle, small, products.
    auto *cat = new QWidget(m_tabs);
    auto *cv = new QVBoxLayout(cat);
    cv->setContentsMargins(2, 2, 2, 2);
    // Four scroll areas for the category levels and the products. The first is two key rows tall,
    // the others one, and the products area takes most of the height at stretch 4.
    const char *names[] = {"ssGBT", "ssSBT", "ssThirdBT", "ssForthBT"};
    for (int i = 0; i < 4; ++i) {
        auto *area = new QScrollArea(cat);
        area->setObjectName(QString::fromLatin1(names[i]));
        area->setWidgetResizable(true);
        area->setFocusPolicy(Qt::NoFocus);
        // Keys share the width: no column hides behind a scroll bar.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *inner = new QWidget(area);
        m_levels[i] = new QGridLayout(inner);
        m_levels[i]->setContentsMargins(0, 0, 0, 0);
        m_levels[i]->setSpacing(3);
        m_levels[i]->setAlignment(Qt::AlignTop);
        area->setWidget(inner);
        // The minimum heights fit two rows of keys in the first area and one row in the others,
        // with room for spacing.
        area->setMinimumHeight(i == 0 ? 2 * UiStyle::TouchHeight + 14 : UiStyle::TouchHeight + 10);
        m_areas[i] = area;
        cv->addWidget(area, i == 3 ? 4 : (i == 0 ? 2 : 1));
    }
    // Adds the group's product when it has just one, through selectAllGroup.
    cv->addWidget(button(u"cmd전체선택"_s, u"전체선택"_s, cat, [this] { selectAllGroup(); }));
    m_tabs->addTab(cat, u"분류"_s);

    // Shortcut products.
    auto *fav = new QWidget(m_tabs);
    auto *fv = new QVBoxLayout(fav);
    auto *area = new QScrollArea(fav);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(area);
    m_shortcutGrid = new QGridLayout(inner);
    m_shortcutGrid->setAlignment(Qt::AlignTop);
    area->setWidget(inner);
    fv->addWidget(area, 1);
    auto *frow = new QHBoxLayout;
    frow->addWidget(button(u"cmdFavorite"_s, u"새로고침"_s, fav, [this] { loadShortcuts(); }));
    // The editors return true when something changed; only then are the shortcut keys, or the
    // category keys from the top, loaded again.
    frow->addWidget(button(u"cmd바로가기편집"_s, u"바로가기 편집"_s, fav, [this] {
        if (TouchDialogs::editShortcuts(this))
            loadShortcuts();
    }));
    frow->addWidget(button(u"cmd바로가기분류"_s, u"분류 바로가기"_s, fav, [this] {
        if (TouchDialogs::editShortcutCategories(this))
            loadLevel(0, QString());
    }));
    fv->addLayout(frow);
    m_tabs->addTab(fav, u"바로가기"_s);

    // Name search.
    auto *search = new QWidget(m_tabs);
    auto *sv = new QVBoxLayout(search);
    auto *srow = new QHBoxLayout;
    m_search = new QLineEdit(search);
    m_search->setObjectName(u"txt상품검색"_s);
    m_search->setMinimumHeight(40);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { searchNames(); });
    srow->addWidget(m_search, 1);
    // Checked means names starting with the text, unchecked names containing it; the caption
    // follows the state, and the flag goes to both enterCode and the name search.
    m_startsWith = new QCheckBox(u"시작열"_s, search);
    m_startsWith->setObjectName(u"chkTSP"_s);
    m_startsWith->setChecked(true);
    m_startsWith->setFocusPolicy(Qt::NoFocus);
    connect(m_startsWith, &QCheckBox::toggled, this, [this](bool on) { m_startsWith->setText(on ? u"시작열"_s : u"포함열"_s); });
    srow->addWidget(m_startsWith);
    srow->addWidget(button(u"cmd검색"_s, u"검색"_s, search, [this] { searchNames(); }));
    sv->addLayout(srow);
    // Consonant keys exist only when 터치자음검색 is non-zero: 14 keys in rows of 7. Otherwise
    // m_consonantLabel stays null, which searchNames and consonant check for.
    if (settings().ini.num(u"터치자음검색"_s) != 0) {
        auto *cons = new QGridLayout;
        const QString all = u"ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎ"_s;
        for (int i = 0; i < all.size(); ++i) {
            const QString c = all.mid(i, 1);
            auto *b = button(u"cmd자음"_s + c, c, search, [this, c] { consonant(c); });
            b->setMinimumHeight(36);
            cons->addWidget(b, i / 7, i % 7);
        }
        sv->addLayout(cons);
        auto *crow = new QHBoxLayout;
        m_consonantLabel = new QLabel(search);
        m_consonantLabel->setObjectName(u"lab자음"_s);
        crow->addWidget(m_consonantLabel, 1);
        crow->addWidget(button(u"cmd자음지움"_s, u"지움"_s, search, [this] { consonant(QString()); }));
        sv->addLayout(crow);
    }
    // Column 0's item carries the product code in its default user data role, which the click
    // handler reads back to look the product up.
    m_names = new QStandardItemModel(0, 3, this);
    m_names->setHorizontalHeaderLabels({u"상품명"_s, u"규격"_s, u"판매가"_s});
    m_nameList = new QTableView(search);
    m_nameList->setObjectName(u"fxList"_s);
    m_nameList->setModel(m_names);
    m_nameList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_nameList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_nameList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_nameList->verticalHeader()->setDefaultSectionSize(36);
    connect(m_nameList, &QTableView::clicked, this, [this](const QModelIndex &i) {
        const QString code = m_names->item(i.row(), 0)->data().toString();
        ProductRow p;
        if (m_dbLookup.byCode(code, p))
            addProduct(p);
    });
    sv->addWidget(m_nameList, 1);
    m_nameCount = new QLabel(search);
    m_nameCount->setObjectName(u"lab검색건수"_s);
    sv->addWidget(m_nameCount);
    m_tabs->addTab(search, u"상품검색"_s);

    // Notice board.
    auto *note = new QWidget(m_tabs);
    auto *nv = new QVBoxLayout(note);
    m_notice = new QPlainTextEdit(note);
    m_notice->setObjectName(u"txt공지"_s);
    // The notice is read from the program's Data folder as UTF-8; a missing file leaves the notice
    // empty.
    QFile f(Paths::inProgram(u"Data/터치공지.txt"_s));
    if (f.open(QIODevice::ReadOnly))
        m_notice->setPlainText(QString::fromUtf8(f.readAll()));
    nv->addWidget(m_notice, 1);
    nv->addWidget(button(u"cmd공지저장"_s, u"공지 저장"_s, note, [this] { saveNotice(); }));
    m_tabs->addTab(note, u"공지"_s);
    // Tab index 3 is the notice tab added just above.
    if (settings().ini.num(u"터치공지사용"_s) == 0)
        m_tabs->setTabVisible(3, false);

    // Filled last because both calls need the panel grids built above.
    loadLevel(0, QString());
    loadShortcuts();
    return m_tabs;
}

// Nine captioned cells across the top two rows, the memo, points and English receipt key in the
// third, and the button bar in the fourth.
QWidget *TouchSaleForm::buildTender()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(4);
    auto field = [&](const QString &name, bool readOnly) {
        auto *e = new QLineEdit(w);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(readOnly);
        e->setMinimumHeight(40);
        e->setMinimumWidth(60);
        e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        UiStyle::enlarge(e, 15);
        return e;
    };
    m_due = field(u"gtn받을금액"_s, true);
    m_cash = field(u"gtn현금"_s, false);
    m_card = field(u"gtn카드"_s, false);
    m_discount = field(u"gtn할인"_s, false);
    // textEdited comes only from the cashier's typing, so refresh can set these fields without
    // calling tenderEdited again.
    for (QLineEdit *e : {m_due, m_cash, m_card, m_discount})
        connect(e, &QLineEdit::textEdited, this, [this] { tenderEdited(); });
    // Enter in a tender field hands the keyboard back to the code box.
    for (QLineEdit *e : {m_due, m_cash, m_card, m_discount})
        connect(e, &QLineEdit::returnPressed, this, [this] { m_code->setFocus(); });
    m_received = valueLabel(u"lab받은돈"_s, w);
    m_change = valueLabel(u"lab거스름돈"_s, w, true);
    m_balance = valueLabel(u"lab잔액"_s, w);
    m_open = valueLabel(u"lab전미결잔금"_s, w);
    m_used = valueLabel(u"lab사용점수"_s, w);
    m_points = valueLabel(u"lab현재포인트"_s, w);
    // Captions go in row 0 and values in row 1; the four amount fields stretch at 3 and the value
    // boxes at 2.
    const QList<QPair<QString, QWidget *>> cells{{u"받을금액"_s, m_due},  {u"현금"_s, m_cash},     {u"카드"_s, m_card},
                                                 {u"할인"_s, m_discount}, {u"받은돈"_s, m_received}, {u"거스름돈"_s, m_change},
                                                 {u"잔액"_s, m_balance},  {u"전미결"_s, m_open},     {u"사용점수"_s, m_used}};
    for (int i = 0; i < cells.size(); ++i) {
        auto *cap = new QLabel(cells.at(i).first, w);
        cap->setAlignment(Qt::AlignCenter);
        g->addWidget(cap, 0, i);
        g->addWidget(cells.at(i).second, 1, i);
        cells.at(i).second->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        g->setColumnStretch(i, i < 4 ? 3 : 2);
    }
    m_memo = new QLineEdit(w);
    m_memo->setObjectName(u"txt특이사항"_s);
    m_memo->setPlaceholderText(u"특이사항"_s);
    // The memo goes to the cart as typed; DataLoad and offerRecovery write it back after loading a
    // slip.
    connect(m_memo, &QLineEdit::textEdited, this, [this](const QString &t) { m_cart.setMemo(t); });
    g->addWidget(m_memo, 2, 0, 1, 3);
    g->addWidget(m_points, 2, 3);
    // The English receipt, chosen for this sale (the next sale is Korean again).
    m_englishButton = button(u"chk영문영수증"_s, u"영문영수증"_s, w, [this] {
        (m_options.devices ? *m_options.devices : m_defaultDevices).receiptFlags = m_englishButton->isChecked() ? cls출력::English : 0;
        // Only this sale's receipt is affected: Proc화면정리 unchecks the key and sets the flags back
        // to 0.
        focusCode();
    });
    m_englishButton->setCheckable(true);
    g->addWidget(m_englishButton, 2, 4, 1, 2);

    auto *bar = new QHBoxLayout;
    // Checked while the save about to run is a hold; hold and Datasave keep it in step with
    // m_hold.
    m_holdButton = button(u"sscmd_임시전표"_s, u"보류"_s, w, [this] { hold(); });
    m_holdButton->setCheckable(true);
    const QList<QPushButton *> buttons{
        button(u"cmd받은금액"_s, u"받은금액"_s, w, [this] { changeCalculator(); }),
        button(u"cmd할인"_s, u"할인"_s, w, [this] { discount(); }),
        button(u"cmd절사"_s, u"절사"_s, w, [this] { roundOff(); }),
        button(u"cmd마일리지"_s, u"마일리지"_s, w, [this] { redeem(); }),
        button(u"cmd카드"_s, u"카드"_s, w, [this] { approveCard(); }),
        button(u"cmd현금승인"_s, u"현금영수증"_s, w, [this] { approveCashReceipt(); }),
        m_holdButton,
        button(u"sscmd임시전표조회"_s, u"보류목록"_s, w, [this] { heldList(); }),
        button(u"sscmd전표선택"_s, u"전표선택"_s, w, [this] { pickSlip(); }),
        button(u"sscmd전표리스트"_s, u"전표목록"_s, w, [this] { slipList(); }),
        button(u"cmd미저장승인"_s, u"미저장승인"_s, w, [this] { showOpenApprovals(false); }),
        button(u"cmd전액현금"_s, u"전액현금\nF12"_s, w, [this] { allCash(); }),
        button(u"cmd저장"_s, u"저장\nF8"_s, w, [this] { Datasave(); }),
        button(u"cmd종료"_s, u"종료\nEsc"_s, w, [this] { exitOrCancel(); }),
    };
    for (QPushButton *b : buttons) {
        b->setMinimumHeight(56);
        b->setMinimumWidth(60);
        bar->addWidget(b);
    }
    // Index 12 of the list is the save button, made larger.
    UiStyle::enlarge(buttons.at(12), 14);
    g->addLayout(bar, 3, 0, 1, cells.size());
    return w;
}

// ---- state ---------------------------------------------------------------------

void TouchSaleForm::Proc화면정리()
{
    // m_resetStage names each step for the error message if a step throws. m_updating stops
    // refresh during the reset and is cleared on both paths. The widget checks let this run even
    // when a widget is not yet built.
    try {
        m_resetStage = u"전표/컨트롤 초기화"_s;
        m_updating = true;
        m_cart.reset();
        m_resetStage = u"거래처초기화"_s;
        m_cart.clearPartner();
        m_resetStage = u"금액초기화"_s;
        m_tender.reset();
        m_save.cashReceiptHandOff.clear();
        m_save.cardApprovals.clear();
        m_resetStage = u"환경설정 셋팅"_s;
        // Settings are read again at every reset, so a changed setting applies from the next sale.
        m_settings = PosSettings::current();
        m_cart.setSettings(m_settings);
        m_tender.setSettings(m_settings);
        // The box promises what the lookup really searches.
        if (m_code)
            m_code->setPlaceholderText(m_settings.숫자약어검색 >= 2   ? u"바코드 / 코드 / 약어 / 상품명"_s
                                       : m_settings.숫자약어검색 >= 1 ? u"바코드 / 코드 / 약어"_s
                                                                      : u"바코드 / 코드"_s);
        m_resetStage = u"전표종류셋팅"_s;
        // The cart returns to its default kind and that kind's button is checked.
        m_cart.setKind(m_cart.defaultKind);
        if (m_kinds)
            m_kinds->button(m_cart.kind())->setChecked(true);
        m_resetStage = u"담당자 셋팅"_s;
        // Each sale starts with the logged-in user as salesperson.
        m_cart.setSalesperson(app().UserCode, app().UserName);
        m_resetStage = u"TabView셋팅"_s;
        m_resetStage = u"검색대상 셋팅"_s;
        m_resetStage = u"조사모드 셋팅"_s;
        m_resetStage = u"마지막액션"_s;
        // Hold, English receipt, memo and code box are cleared, and the code box gets the focus
        // for the next scan.
        m_hold = false;
        if (m_holdButton)
            m_holdButton->setChecked(false);
        if (m_englishButton)
            m_englishButton->setChecked(false);
        (m_options.devices ? *m_options.devices : m_defaultDevices).receiptFlags = 0;
        if (m_memo)
            m_memo->clear();
        if (m_code) {
            m_code->clear();
            m_code->setFocus();
        }
        m_updating = false;
        // The single redraw after the reset, skipped while the model is not yet built.
        if (m_model)
            refresh();
    } catch (const std::exception &e) {
        m_updating = false;
        inform(u"메세지"_s, kForm + u" Proc화면정리 "_s + m_resetStage + u"\n"_s + QString::fromUtf8(e.what()), MsgIcon::Critical);
    }
}

void TouchSaleForm::refresh()
{
    if (m_updating)
        return;
    // For goods slips the amount due follows the cart total; payment slips keep the amount typed
    // in the due field.
    if (!PosKind::isPayment(m_cart.kind()))
        m_tender.setDue(m_cart.total());
    showPartner();
    // A field with the focus is not overwritten, so a refresh caused by typing elsewhere does not
    // replace what the cashier is entering.
    auto set = [](QLineEdit *e, const Money &m) {
        if (!e->hasFocus())
            e->setText(moneyText(m));
    };
    set(m_due, m_tender.due());
    set(m_cash, m_tender.cash());
    set(m_card, m_tender.card());
    set(m_discount, m_tender.discount());
    // The due field is editable only on payment slips.
    m_due->setReadOnly(!PosKind::isPayment(m_cart.kind()));
    m_received->setText(moneyText(m_tender.received()));
    // Change once money was handed over.
    m_change->setText(moneyText(m_tender.received().isZero() ? Money() : m_tender.change()));
    m_balance->setText(moneyText(m_tender.balance()));
    m_used->setText(QString::number(m_tender.redeemedPoints()));
    m_sales->setText(m_cart.salespersonName().isEmpty() ? m_cart.salespersonCode() : m_cart.salespersonName());
    // A loaded slip shows 보류 or 수정, then its date, a dash and its number; a new sale shows
    // nothing.
    m_slipKey->setText(m_cart.isEditing() ? (m_cart.loadedHeld() ? u"보류 "_s : u"수정 "_s) + m_cart.loadedDate() + u"-"_s
                                                + m_cart.loadedNumber()
                                          : QString());
    // Keeps the kind buttons in step when the kind changed without a click, e.g. by a load.
    if (m_kinds->checkedId() != m_cart.kind())
        m_kinds->button(m_cart.kind())->setChecked(true);
    // Nothing is lost: the slip in progress goes to disk with every change
    // (once a slip kept from before was offered back).
    if (m_keepOn && !m_recovery.store(m_cart, m_tender, m_save.cardApprovals))
        logError(kForm, u"판매 임시보관 실패 "_s + m_recovery.path());
}

void TouchSaleForm::showPartner()
{
    // Customer wording applies only when TARGET is set and the slip is not on the supplier side.
    const bool customer = !PosKind::isSupplierSide(m_cart.kind());
    m_partnerButton->setText(customerFacing() && customer ? u"고객"_s : u"거래처"_s);
    const PosPartner &p = m_cart.partner();
    // With no partner every partner field is cleared, the open balance shows zero, and the points
    // highlight goes away.
    if (!m_cart.hasPartner()) {
        m_partnerCode->clear();
        m_partnerName->setText(customerFacing() && customer ? u"선택고객 없음"_s : u"선택거래처 없음"_s);
        m_phone->clear();
        m_visit->clear();
        m_open->setText(moneyText(Money()));
        m_points->clear();
        m_points->setStyleSheet(QString());
        return;
    }
    m_partnerCode->setText(p.거래처코드);
    m_partnerName->setText(p.거래처명);
    m_phone->setText(p.전화번호);
    m_visit->setText(WorkDate::show(p.최근방문일.trimmed()));
    m_open->setText(moneyText(p.미금액));
    m_points->setText(u"포인트 "_s + QString::number(p.현재포인트));
    // A gift target is highlighted.
    m_points->setStyleSheet(PosTender::isGiftTarget(m_settings, p.현재포인트) ? u"background:#ffd54f;font-weight:bold"_s : QString());
}

// Reads all tender fields back into m_tender; the due only on payment slips, where it is typed.
void TouchSaleForm::tenderEdited()
{
    if (PosKind::isPayment(m_cart.kind()))
        m_tender.setDue(moneyOf(m_due->text()));
    m_tender.setCash(moneyOf(m_cash->text()));
    m_tender.setCard(moneyOf(m_card->text()));
    m_tender.setDiscount(moneyOf(m_discount->text()));
    refresh();
}

void TouchSaleForm::Pub_Action전표종류(int pos)
{
    const int before = m_cart.lineCount();
    // setKind may refuse the new kind; the group has already checked the button pressed, so the
    // cart's kind is checked again.
    if (!m_cart.setKind(pos))
        m_kinds->button(m_cart.kind())->setChecked(true);
    // Goods cleared for a payment slip take their tender with them: it must
    // not pay part of the next sale.
    if (before > 0 && m_cart.lineCount() == 0)
        m_tender.reset();
    // A payment slip starts with nothing due until the cashier types an amount.
    if (PosKind::isPayment(m_cart.kind()))
        m_tender.setDue(Money());
    // A payment slip cannot be held, so the hold is cleared.
    if (m_hold && PosKind::isPayment(m_cart.kind())) {
        m_hold = false;
        m_holdButton->setChecked(false);
    }
    refresh();
    focusCode();
}

// ---- entry ---------------------------------------------------------------------

void TouchSaleForm::onCode()
{
    // The check box decides whether a name search matches at the start or anywhere in the name.
    const QString text = m_code->text();
    const PosCart::ScanResult r = m_cart.enterCode(text, m_startsWith->isChecked());
    afterScan(r);
}

// Follows up every scan result: special codes save or start voice, an added line is shown and
// selected, several matches open a picker, an unknown code can be registered at once, and a code
// not found is signalled.
void TouchSaleForm::afterScan(const PosCart::ScanResult &r)
{
    switch (r.outcome) {
    // A code that stands for save or voice is cleared before the action.
    case PosCart::ScanResult::Save:
        m_code->clear();
        Datasave();
        return;
    case PosCart::ScanResult::Voice:
        m_code->clear();
        voice();
        return;
    case PosCart::ScanResult::Added:
        m_grid->scrollToBottom();
        m_grid->selectRow(r.row);
        break;
    // The picker lists the candidates' name, 규격 and price; a click or activation on a row closes
    // it with that row's product code.
    case PosCart::ScanResult::Choose: {
        // The product picker: one of the names found.
        QDialog d(this);
        d.setObjectName(u"frm상품선택"_s);
        d.setWindowTitle(u"상품선택"_s);
        auto *v = new QVBoxLayout(&d);
        auto *model = new QStandardItemModel(0, 3, &d);
        model->setHorizontalHeaderLabels({u"상품명"_s, u"규격"_s, u"판매가"_s});
        for (const ProductRow &p : r.candidates) {
            auto *name = new QStandardItem(p.제품명);
            name->setData(p.제품코드);
            model->appendRow({name, new QStandardItem(p.규격), new QStandardItem(moneyText(p.소매단가))});
        }
        auto *view = new QTableView(&d);
        view->setObjectName(u"lst상품선택"_s);
        view->setModel(model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        view->verticalHeader()->setDefaultSectionSize(38);
        view->selectRow(0);
        v->addWidget(view);
        QString chosen;
        connect(view, &QTableView::activated, &d, [&](const QModelIndex &i) {
            chosen = model->item(i.row(), 0)->data().toString();
            d.accept();
        });
        connect(view, &QTableView::clicked, &d, [&](const QModelIndex &i) {
            chosen = model->item(i.row(), 0)->data().toString();
            d.accept();
        });
        d.resize(560, 420);
        // choose runs only when a row was picked; closing the picker adds nothing.
        if (d.exec() == QDialog::Accepted && !chosen.isEmpty())
            m_cart.choose(chosen);
        break;
    }
    case PosCart::ScanResult::Register: {
        // quickRegister returns an empty code when nothing was registered or picked.
        const QString code = TouchDialogs::quickRegister(this, r.code);
        if (!code.isEmpty())
            m_cart.choose(code);
        break;
    }
    case PosCart::ScanResult::NotFound:
        // Never cleared silently: the cashier hears it, sees it, and the
        // code stays selected for the next scan to replace.
        QApplication::beep();
        refresh();
        showStatus(u"상품검색 실패: "_s + r.code, StatusLook::Fault);
        focusCode();
        return;
    // Other outcomes, such as Refused, only redraw and hand the focus back.
    default:
        break;
    }
    // The status line is cleared only after an added line, so a failure message stays until the
    // next successful scan.
    if (r.outcome == PosCart::ScanResult::Added)
        showStatus(QString(), StatusLook::Plain);
    refresh();
    focusCode();
}

// Gives the code box the focus with its text selected, so the next scan replaces the last code;
// when the window lost activation with no dialog open, takeKeyboard asks for it back first.
void TouchSaleForm::focusCode()
{
    if (!m_code)
        return;
    if (isVisible() && QApplication::activeModalWidget() == nullptr && !isActiveWindow())
        takeKeyboard();
    m_code->setFocus(Qt::OtherFocusReason);
    m_code->selectAll();
}

// Does nothing while the counter is hidden or a modal window is open. Inside a document area the
// counter's subwindow becomes the active one, then the top window asks to be activated.
void TouchSaleForm::takeKeyboard()
{
    if (!isVisible() || QApplication::activeModalWidget() != nullptr)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() != sub)
            area->setActiveSubWindow(sub);
    // Without a window manager nobody hands the input focus back: ask for it.
    QWidget *win = window();
    if (!win->isActiveWindow())
        win->activateWindow();
    // A field of the counter that was being typed in keeps the focus.
    QWidget *fw = QApplication::focusWidget();
    // Another line, text or date field of this form that has the focus keeps it, so a tender
    // amount being typed is not cut off.
    const bool typing = fw && fw != m_code && isAncestorOf(fw)
                        && (qobject_cast<QLineEdit *>(fw) || qobject_cast<QPlainTextEdit *>(fw) || qobject_cast<QDateEdit *>(fw));
    if (!typing) {
        m_code->setFocus(Qt::OtherFocusReason);
        m_code->selectAll();
    }
}

// Busy is yellow, Done green, Fault red, and Plain the default look.
void TouchSaleForm::showStatus(const QString &text, StatusLook look)
{
    if (!m_status)
        return;
    m_status->setText(text);
    switch (look) {
    case StatusLook::Plain: m_status->setStyleSheet(QString()); break;
    case StatusLook::Busy: m_status->setStyleSheet(u"background:#fff3c4;color:#5d4200;font-weight:bold"_s); break;
    case StatusLook::Done: m_status->setStyleSheet(u"background:#d7f5d9;color:#0b5d1e;font-weight:bold"_s); break;
    case StatusLook::Fault: m_status->setStyleSheet(u"background:#ffd6d6;color:#a00000;font-weight:bold"_s); break;
    }
}

void TouchSaleForm::addProduct(const ProductRow &p)
{
    // Proc상품선택 returns the new line's row, or a negative number when the cart refused the product;
    // either result goes through afterScan like a scan.
    const int row = m_cart.Proc상품선택(p);
    PosCart::ScanResult r;
    r.outcome = row < 0 ? PosCart::ScanResult::Refused : PosCart::ScanResult::Added;
    r.row = row;
    afterScan(r);
}

// A click on the quantity, price or discount cell opens the amount entry with the product name as
// caption; other cells only redraw and hand the focus back.
void TouchSaleForm::editLine(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const PosLine &l = m_cart.line(row);
    if (index.column() == PosCartModel::ColQty) {
        QString v = PosCartModel::formatQty(l.수량);
        if (askAmount(this, u"수량"_s, l.product.제품명, v))
            m_cart.setQuantity(row, v.toDouble());
    } else if (index.column() == PosCartModel::ColPrice) {
        // Sale kinds are those up to 반입도매; their prices can be edited only when 판매단가수정허용 is set,
        // and otherwise the click does nothing at all.
        const bool sale = m_cart.kind() <= PosKind::반입도매;
        if (sale && m_settings.판매단가수정허용 == 0)
            return;
        // Price and discount open at their whole-won value.
        QString v = QString::number(l.단가.wholeWon());
        if (askAmount(this, u"단가"_s, l.product.제품명, v))
            m_cart.setUnitPrice(row, moneyOf(v));
    } else if (index.column() == PosCartModel::ColDiscount) {
        QString v = QString::number(l.할인.wholeWon());
        if (askAmount(this, u"할인"_s, l.product.제품명, v))
            m_cart.setLineDiscount(row, moneyOf(v));
    }
    refresh();
    focusCode();
}

void TouchSaleForm::changeQty(double delta)
{
    // The current row, or the last line when none is current; an empty cart changes nothing.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : m_cart.lineCount() - 1;
    if (row >= 0 && row < m_cart.lineCount()) {
        // The new quantity is the old one plus delta, so 2 with the minus key becomes 1;
        // setQuantity decides what happens at zero.
        const double q = m_cart.line(row).수량 + delta;
        m_cart.setQuantity(row, q);
        refresh();
    }
    focusCode();
}

// ---- tender --------------------------------------------------------------------

void TouchSaleForm::allCash()
{
    // m_tender decides how the whole amount is put in cash.
    m_tender.allCash();
    refresh();
    focusCode();
}

void TouchSaleForm::roundOff()
{
    // The rounding rule belongs to m_tender.
    m_tender.roundOff();
    refresh();
    focusCode();
}

void TouchSaleForm::discount()
{
    // Opens with the current discount; applyDiscount runs only when the entry is accepted.
    QString v = QString::number(m_tender.discount().wholeWon());
    if (askAmount(this, u"할인"_s, u"할인금액"_s, v))
        m_tender.applyDiscount(moneyOf(v));
    refresh();
    focusCode();
}

void TouchSaleForm::changeCalculator()
{
    bool applied = false;
    // The calculator uses the cash part as due when one is set, otherwise the whole amount due.
    const Money received = TouchChange::run(this, m_tender.cash().isZero() ? m_tender.due() : m_tender.cash(), &applied);
    if (applied) {
        // The cash fill below applies only with no cash part yet: due 13,000 with card 5,000 and a
        // received 10,000 sets cash to 8,000.
        m_tender.setReceived(received);
        // Money handed over with no cash part yet pays the rest in cash, so
        // the change is counted against what is left to pay.
        const Money rest = m_tender.due() - m_tender.card() - m_tender.discount();
        if (m_tender.cash().isZero() && received > Money() && rest > Money())
            m_tender.setCash(rest);
        // The customer display shows what is due and the change.
        m_display.payment(m_tender.due(), m_tender.change());
    }
    refresh();
    focusCode();
}

void TouchSaleForm::approveCard()
{
    // With the store's 신용카드 setting at zero no card approval is tried.
    if (settings().store.num(u"신용카드"_s) == 0) {
        inform(u"메세지"_s, u"신용카드 승인이 설정되어 있지 않습니다."_s, MsgIcon::Information);
        focusCode();
        return;
    }
    // The amount is the card field when set, else the balance; if that is not positive, due minus
    // discount minus cash. Nothing left to pay means no approval screen.
    Money amount = m_tender.card().isZero() ? m_tender.balance() : m_tender.card();
    if (amount <= Money())
        amount = m_tender.due() - m_tender.discount() - m_tender.cash();
    if (amount <= Money()) {
        focusCode();
        return;
    }
    // The approval is tied to PosSave::pendingReference, the same reference showOpenApprovals
    // checks later.
    const CardScreens::Result r = CardScreens::approveCard(this, amount, PosSave::pendingReference());
    if (r.approved) {
        // The approval's code is kept for the save, and exitOrCancel refuses to close the form
        // while any is kept.
        m_save.cardApprovals << r.paymentCode;
        // Only a card field that was empty is filled. With due 20,000, no discount, and a balance
        // of 15,000, card becomes 15,000 and cash 20,000 − 0 − 15,000 = 5,000.
        if (m_tender.card() != amount) {
            m_tender.setCard(m_tender.card().isZero() ? amount : m_tender.card());
            // Cash covers what the card did not.
            m_tender.setCash(m_tender.due() - m_tender.discount() - m_tender.card());
        }
    }
    refresh();
    focusCode();
}

void TouchSaleForm::approveCashReceipt()
{
    // A cash receipt needs a cash amount, so with no cash the whole sale goes to cash first.
    if (m_tender.cash() <= Money())
        m_tender.allCash();
    // 신용본인확인: the customer's card is the identity offered first.
    const int identity = m_settings.신용본인확인 != 0 ? int(CashReceiptLogic::Card) : -1;
    // -1 lets the screen offer its default identity first.
    const CardScreens::Result r = CardScreens::approveCashReceipt(this, m_tender.cash(), PosSave::pendingReference(), identity);
    // The hand-off stays with m_save for the save; Datasave offers a receipt again only while it
    // is empty.
    if (r.approved)
        m_save.cashReceiptHandOff = r.handOff;
    refresh();
    focusCode();
}

void TouchSaleForm::redeem()
{
    // Points belong to a selected partner on a customer-side slip.
    if (!m_cart.hasPartner() || PosKind::isSupplierSide(m_cart.kind())) {
        inform(u"마일리지"_s, u"고객을 먼저 선택해 주십시요."_s, MsgIcon::Information);
        focusCode();
        return;
    }
    if (!PosTender::pointSettingsUsable(m_settings)) {
        focusCode();
        return;
    }
    // The shared pending redemption is cleared before and after the dialog, so a redemption left
    // over is never applied to this sale.
    cls사은점수이력 &pending = cls사은점수이력::PendingRedemption();
    pending.Clear();
    if (TouchDialogs::redeemPoints(this, m_cart.partnerCode(), m_tender.due()) && pending.HasPending()) {
        // The dialog may record used points as negative; the tender takes them as positive.
        const qint64 points = pending.사용점수 < 0 ? -pending.사용점수 : pending.사용점수;
        QString remark = pending.비고;
        const QString eventTag = u"- 이벤트"_s;
        // A remark ending in the event tag marks event points, passed on with the tag removed; any
        // other remark spends points against the partner's current points.
        if (remark.endsWith(eventTag)) {
            remark.chop(eventTag.size());
            m_tender.redeemEvent(points, remark);
        } else {
            m_tender.redeemPoints(points, m_cart.partner().현재포인트, remark);
        }
    }
    pending.Clear();
    refresh();
    focusCode();
}

// ---- save and slips ------------------------------------------------------------

void TouchSaleForm::Datasave()
{
    // A walk-in sale is settled in cash first, with the hold flag passed on.
    PosCounter::payWalkInInCash(m_cart, m_tender, m_hold);
    // 현금영수증자동: a cash sale is offered its cash receipt before it is saved;
    // closing that screen saves without one.
    if (PosSaveCheck::offerCashReceipt(m_cart, m_tender, !m_save.cashReceiptHandOff.isEmpty(), m_hold))
        approveCashReceipt();
    // The kept slip notes that its save began: after a crash past the commit
    // the next start tells it was saved instead of offering it again.
    if (m_keepOn && !m_hold)
        m_recovery.store(m_cart, m_tender, m_save.cardApprovals, Clock::stamp());
    // A throwing step shows its name with the error, and the slip stays on screen as it was.
    try {
        m_lastSave = m_save.Datasave(m_hold);
    } catch (const std::exception &e) {
        showStatus(QString(), StatusLook::Plain);
        inform(u"메세지"_s, kForm + u" Datasave="_s + m_save.stepName() + u"\n"_s + QString::fromUtf8(e.what()), MsgIcon::Critical);
        focusCode();
        return;
    }
    // A refused hold leaves the counter out of hold mode.
    if (m_lastSave.outcome == PosSave::Outcome::Refused && m_hold) {
        m_hold = false;
        m_holdButton->setChecked(false);
    }
    // The status shows the saved or held slip's number; any other outcome clears it.
    if (m_lastSave.outcome == PosSave::Outcome::Saved)
        showStatus(u"저장 완료: "_s + m_lastSave.전표번호, StatusLook::Done);
    else if (m_lastSave.outcome == PosSave::Outcome::Held)
        showStatus(u"보류 완료: "_s + m_lastSave.전표번호, StatusLook::Done);
    else
        showStatus(QString(), StatusLook::Plain);
    refresh();
    focusCode();
}

// When 매장종류 is 1 the hold key opens the held slips instead. Otherwise one press saves the slip as
// held and leaves hold mode again; the hold flag is only ever true during that save.
void TouchSaleForm::hold()
{
    if (settings().store.num(u"매장종류"_s) == 1) {
        heldList();
        return;
    }
    if (!m_hold) {
        m_hold = true;
        m_holdButton->setChecked(true);
        Datasave();
        m_hold = false;
        m_holdButton->setChecked(false);
        return;
    }
    m_hold = false;
    m_holdButton->setChecked(false);
}

bool TouchSaleForm::DataLoad(const QString &date, const QString &number, bool held)
{
    // m_updating holds off refresh calls raised by the cart while the slip loads, and drops before
    // the single redraw.
    m_updating = true;
    const bool ok = PosLoad::DataLoad(m_cart, m_tender, date, number, held);
    m_updating = false;
    if (ok) {
        m_memo->setText(m_cart.memo());
        // Signals are blocked so setting the loaded date does not push it back into the cart and
        // redraw.
        m_date->blockSignals(true);
        m_date->setDate(QDate::fromString(m_cart.workDate(), u"yyyyMMdd"_s));
        m_date->blockSignals(false);
    }
    refresh();
    focusCode();
    return ok;
}

void TouchSaleForm::heldList()
{
    // Lines in the cart are discarded only when the cashier agrees.
    if (m_cart.lineCount() > 0 && !ask(u"보류목록"_s, u"입력중인 상품을 취소하고 보류전표를 불러옵니까?"_s)) {
        focusCode();
        return;
    }
    QDialog d(this);
    d.setObjectName(u"frm임시전표조회"_s);
    d.setWindowTitle(u"보류전표"_s);
    auto *v = new QVBoxLayout(&d);
    auto *model = new QueryListModel(&d);
    model->setColumns({{u"작업일자"_s, u"일자"_s, ListColumn::Date},
                       {u"전표번호"_s, u"번호"_s, ListColumn::Text},
                       {u"거래처명"_s, u"거래처"_s, ListColumn::Text},
                       {u"거래금액"_s, u"금액"_s, ListColumn::Money},
                       {u"거래시간"_s, u"시간"_s, ListColumn::Text}});
    // Lists the held slips of this store.
    model->setQuery(PosCounter::heldSlipsSql(), PosCounter::heldSlipsBinds(app().StoreCode));
    auto *view = new QTableView(&d);
    view->setObjectName(u"lst보류전표"_s);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(38);
    view->selectRow(0);
    v->addWidget(view);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    box->button(QDialogButtonBox::Ok)->setText(u"불러오기"_s);
    box->button(QDialogButtonBox::Cancel)->setText(u"닫기"_s);
    for (QAbstractButton *b : box->buttons())
        b->setMinimumHeight(UiStyle::TouchHeight);
    connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    connect(view, &QTableView::activated, &d, &QDialog::accept);
    v->addWidget(box);
    d.resize(640, 460);
    // Closing, or having no row, loads nothing.
    if (d.exec() != QDialog::Accepted || !view->currentIndex().isValid()) {
        focusCode();
        return;
    }
    const int row = view->currentIndex().row();
    // The row's date and number load the slip as held.
    DataLoad(model->value(row, u"작업일자"_s).toString(), model->value(row, u"전표번호"_s).toString(), true);
}

void TouchSaleForm::pickSlip()
{
    // The dialog returns nothing when closed; a reference loads that slip, held or not as it says.
    if (const auto ref = TouchDialogs::pickSlip(this, m_cart.workDate()))
        DataLoad(ref->작업일자, ref->전표번호, ref->임시전표);
    focusCode();
}

void TouchSaleForm::slipList()
{
    // The dialog is told whether lines are in the cart; a returned reference loads that slip.
    if (const auto ref = TouchDialogs::slipList(this, m_cart.lineCount() > 0))
        DataLoad(ref->작업일자, ref->전표번호, ref->임시전표);
    focusCode();
}

// ---- partner and salesperson ---------------------------------------------------

void TouchSaleForm::choosePartner()
{
    // The dialog's title follows the same customer wording as the partner button.
    const bool customer = !PosKind::isSupplierSide(m_cart.kind());
    const bool facing = customerFacing();
    QDialog d(this);
    d.setObjectName(u"frm거래처검색"_s);
    d.setWindowTitle(facing && customer ? u"고객검색"_s : u"거래처검색"_s);
    auto *v = new QVBoxLayout(&d);
    auto *find = new QLineEdit(&d);
    find->setObjectName(u"txt검색"_s);
    find->setPlaceholderText(u"이름 / 전화번호 / 코드"_s);
    find->setMinimumHeight(40);
    v->addWidget(find);
    auto *model = new QueryListModel(&d);
    model->setColumns({{u"거래처코드"_s, u"코드"_s, ListColumn::Text},
                       {u"거래처명"_s, u"이름"_s, ListColumn::Text},
                       {u"전화번호"_s, u"전화번호"_s, ListColumn::Text},
                       {u"미금액"_s, u"미결잔금"_s, ListColumn::Money},
                       {u"현재포인트"_s, u"포인트"_s, ListColumn::Integer}});
    auto *view = new QTableView(&d);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(38);
    v->addWidget(view, 1);
    auto run = [&] {
        // The text is matched anywhere in the name, phone or code, so an empty field lists every
        // partner the query allows.
        const QString t = u"%"_s + find->text().trimmed() + u"%"_s;
        model->setQuery(u"SELECT 거래처코드, 거래처명, 전화번호, 미금액, 현재포인트, 최근방문일 FROM 거래처마스터 WHERE Del_Chk = 0 "
                        "AND 거래처코드 NOT IN ('X00000', 'X00001') AND (거래처명 LIKE ? OR 전화번호 LIKE ? OR 거래처코드 LIKE ?) "
                        "ORDER BY 거래처명"_s,
                        {t, t, t});
        view->selectRow(0);
    };
    // Enter searches; when the last search found exactly one partner for a non-empty text, Enter
    // picks it instead.
    connect(find, &QLineEdit::returnPressed, &d, [&] {
        if (model->rowCount() == 1 && !find->text().isEmpty() && view->currentIndex().isValid())
            d.accept();
        else
            run();
    });
    connect(view, &QTableView::activated, &d, &QDialog::accept);
    connect(view, &QTableView::doubleClicked, &d, &QDialog::accept);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    box->button(QDialogButtonBox::Ok)->setText(u"선택"_s);
    box->button(QDialogButtonBox::Cancel)->setText(u"닫기"_s);
    // 선택해제 closes the dialog as accepted with cleared set, which removes the cart's partner.
    auto *clear = box->addButton(u"선택해제"_s, QDialogButtonBox::ResetRole);
    for (QAbstractButton *b : box->buttons())
        b->setMinimumHeight(UiStyle::TouchHeight);
    bool cleared = false;
    connect(clear, &QPushButton::clicked, &d, [&] {
        cleared = true;
        d.accept();
    });
    connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    v->addWidget(box);
    run();
    d.resize(700, 500);
    find->setFocus();
    if (d.exec() == QDialog::Accepted) {
        if (cleared) {
            m_cart.clearPartner();
        } else if (view->currentIndex().isValid()) {
            const int r = view->currentIndex().row();
            PosPartner p;
            // 최근방문일 is read from the query row by name, although it is not a shown column.
            p.거래처코드 = model->value(r, u"거래처코드"_s).toString().trimmed();
            p.거래처명 = model->value(r, u"거래처명"_s).toString();
            p.전화번호 = model->value(r, u"전화번호"_s).toString();
            p.최근방문일 = model->value(r, u"최근방문일"_s).toString();
            p.미금액 = Money::fromDb(model->value(r, u"미금액"_s));
            p.현재포인트 = model->value(r, u"현재포인트"_s).toLongLong();
            m_cart.setPartner(p);
        }
    }
    refresh();
    focusCode();
}

void TouchSaleForm::partnerInfo()
{
    if (!m_cart.hasPartner()) {
        focusCode();
        return;
    }
    const PosPartner &p = m_cart.partner();
    inform(customerFacing() ? u"고객정보조회"_s : u"거래처정보조회"_s,
           p.거래처코드 + u"  "_s + p.거래처명 + u"\n전화번호: "_s + p.전화번호 + u"\n최근방문일: "_s + WorkDate::show(p.최근방문일.trimmed()) + u"\n미결잔금: "_s
               + moneyText(p.미금액) + u"\n포인트: "_s + QString::number(p.현재포인트),
           MsgIcon::Information);
    focusCode();
}

void TouchSaleForm::chooseSalesperson()
{
    QString code = m_cart.salespersonCode();
    QString name = m_cart.salespersonName();
    if (TouchDialogs::pickSalesperson(this, code, name))
        m_cart.setSalesperson(code, name);
    refresh();
    focusCode();
}

void TouchSaleForm::exitOrCancel()
{
    // A partner or lines in the cart make Esc a cancel of the sale, reset only after confirmCancel
    // agrees.
    const bool busy = m_cart.hasPartner() || m_cart.lineCount() > 0;
    if (busy) {
        if (m_cart.confirmCancel())
            Proc화면정리();
        focusCode();
        return;
    }
    // Card approvals kept for a sale keep the form open.
    if (!m_save.cardApprovals.isEmpty()) {
        focusCode();
        return; // an approval waits for its sale
    }
    // An empty counter discards its kept slip before closing.
    m_recovery.discard();
    UiStyle::closeScreen(this);
}

// Adds the lines of the handheld terminal file and reports what was left out.
void TouchSaleForm::Pub_Action핸드()
{
    bool ok = false;
    const QList<HandTermFile::Line> read = HandTermFile::read(&ok);
    if (!ok || read.isEmpty()) {
        inform(u"핸디터미널"_s, u"핸드터미널에서 받은 자료가 없습니다.\n[핸드터미널등록] 화면에서 자료를 받은 뒤 다시 누르십시오."_s);
        focusCode();
        return;
    }
    // Only valid lines with a code go to the cart.
    QList<QPair<QString, double>> lines;
    for (const HandTermFile::Line &l : read)
        if (l.valid && !l.code.isEmpty())
            lines.append({l.code, l.quantity});
    int taken = 0;
    QStringList tooLarge;
    // addCounted returns the unknown codes and reports the lines taken and those too large.
    const QStringList unknown = m_cart.addCounted(lines, &taken, &tooLarge);
    refresh();
    // Lines that were neither unknown nor too large yet none taken means the slip kind refused
    // them: with 5 lines, 1 unknown and none taken, 1 < 5, so the file stays.
    if (taken == 0 && !lines.isEmpty() && unknown.size() + tooLarge.size() < lines.size()) {
        focusCode();
        return; // refused by the slip kind: the file stays for another try
    }
    // Otherwise the file is archived so the same data is not added twice, and any unreadable,
    // unknown or too-large lines are listed together.
    if (!HandTermFile::archive(HandTermFile::ImportKind::Sale))
        inform(u"핸디터미널"_s, u"받은 자료를 보관하지 못했습니다. 같은 자료를 다시 불러오지 않도록 주의하십시오."_s, MsgIcon::Warning);
    QStringList notes;
    const QString bad = HandTermFile::badLinesText(read);
    if (!bad.isEmpty())
        notes << bad;
    if (!unknown.isEmpty())
        notes << u"등록되지 않은 코드입니다: "_s + HandTermFile::sample(unknown);
    if (!tooLarge.isEmpty())
        notes << u"금액이 너무 커서 담지 않았습니다: "_s + HandTermFile::sample(tooLarge);
    if (!notes.isEmpty())
        inform(u"핸디터미널"_s, notes.join(u"\n\n"_s), MsgIcon::Warning);
    focusCode();
}

void TouchSaleForm::voice()
{
    // A loaded slip gets the editing message and a set 음성녹음 the device message; otherwise nothing
    // shows.
    if (m_cart.isEditing())
        inform(u"메세지"_s, u"전표수정시 녹음기능은 지원하지 않습니다"_s, MsgIcon::Information);
    else if (settings().ini.num(u"음성녹음"_s) != 0)
        inform(u"음성녹음"_s, u"이 PC에는 녹음장치가 설정되어 있지 않습니다."_s, MsgIcon::Information);
    focusCode();
}

// ---- panels --------------------------------------------------------------------

void TouchSaleForm::fillButtons(QGridLayout *grid, const QList<QPair<QString, QString>> &items,
                                const std::function<void(const QString &)> &fn)
{
    // Empties the grid first, deleting each old key and its layout item.
    while (QLayoutItem *it = grid->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    // Keys run left to right in four columns: item 5 lands in row 1, column 1.
    const int cols = 4;
    for (int i = 0; i < items.size(); ++i) {
        const QString key = items.at(i).first;
        // The key's text stays empty; a word-wrapped caption label inside shows it, and the object
        // name is "btn" followed by the key.
        auto *b = button(u"btn"_s + key, QString(), grid->parentWidget(), [fn, key] { fn(key); });
        // A product key holds a name of two lines and its price.
        const bool product = grid == m_levels[3] || grid == m_shortcutGrid;
        b->setMinimumHeight(product ? UiStyle::TouchHeight + 16 : UiStyle::TouchHeight);
        // Keys share the panel's width; a long name wraps on its key rather
        // than pushing a column out of sight.
        b->setMinimumWidth(0);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        b->setToolTip(items.at(i).second);
        b->setAccessibleName(items.at(i).second);
        // The caption lets mouse events through, so a touch on the text still presses the key.
        auto *caption = new QLabel(items.at(i).second, b);
        caption->setObjectName(u"lab키"_s);
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignCenter);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *inside = new QVBoxLayout(b);
        inside->setContentsMargins(3, 2, 3, 2);
        inside->addWidget(caption);
        // The four columns share the width equally below.
        grid->addWidget(b, i / cols, i % cols);
    }
    for (int c = 0; c < cols; ++c)
        grid->setColumnStretch(c, 1);
    // The middle and small panels show only when the chosen group has such keys.
    for (int i = 1; i < 3; ++i)
        if (grid == m_levels[i])
            m_areas[i]->setVisible(!items.isEmpty());
}

// Fills the category panels. Level 0 lists master keys; levels 1 to 3 put their keys in panel
// level - 1, each key loading the next level with its key added to the prefix, and the products
// panel shows the group's products.
void TouchSaleForm::loadLevel(int level, const QString &prefix)
{
    if (level == 0) {
        // The master key of a one-master shop is taken as chosen.
        const QList<TouchKey> masters = cls사용제품::TouchDataLoad(0, QString());
        // A shop with exactly one master key skips the master panel and goes straight to level 1.
        m_master = masters.size() == 1 ? masters.first().key : QString();
        for (int i = 1; i < 4; ++i)
            fillButtons(m_levels[i], {}, {});
        // With zero or several masters the master keys are shown; a press records the master and
        // loads level 1 into the same first panel.
        if (masters.size() != 1) {
            QList<QPair<QString, QString>> items;
            for (const TouchKey &k : masters)
                items << qMakePair(k.key, k.name.isEmpty() ? k.key : k.name);
            fillButtons(m_levels[0], items, [this](const QString &k) {
                m_master = k;
                loadLevel(1, k);
            });
            return;
        }
        loadLevel(1, m_master);
        return;
    }
    // The prefix is kept for 전체선택, and the panels from this level down are cleared. A level-4
    // call, made by a third-level key, records the prefix and stops.
    m_groupPrefix = prefix;
    for (int i = level; i < 4; ++i)
        fillButtons(m_levels[i], {}, {});
    if (level == 4 || (level < 4 && false)) {
        return;
    }
    // Levels 1..3 are category keys; the last panel holds the group's products.
    const QList<TouchKey> keys = level <= 3 ? cls사용제품::TouchDataLoad(level, prefix) : QList<TouchKey>();
    // Below the first level the group's products show at once, narrowed by each choice.
    if (keys.isEmpty() || level > 1) {
        // Products show at level 1 only when it has no category keys; below level 1 they always
        // show, narrowed by the prefix. With no keys nothing more is done.
        const QList<ProductRow> products = cls사용제품::TouchDataLoad2(prefix);
        QList<QPair<QString, QString>> items;
        for (const ProductRow &p : products)
            items << qMakePair(p.제품코드, p.제품명 + u"\n"_s + moneyText(p.소매단가));
        fillButtons(m_levels[3], items, [this](const QString &code) {
            ProductRow p;
            if (m_dbLookup.byCode(code, p))
                addProduct(p);
        });
        if (keys.isEmpty())
            return;
    }
    QList<QPair<QString, QString>> items;
    for (const TouchKey &k : keys)
        items << qMakePair(k.key, k.name.isEmpty() ? k.key : k.name);
    // Keys of level n go in panel n - 1; a press appends its key, so prefix P and key K load the
    // next level with PK.
    const int panel = level - 1;
    fillButtons(m_levels[panel], items, [this, level, prefix](const QString &k) {
        const QString next = prefix + k;
        if (level == 3)
            loadLevel(4, next);
        else
            loadLevel(level + 1, next);
    });
    if (level == 4)
        return;
}

void TouchSaleForm::selectAllGroup()
{
    const QList<ProductRow> products = cls사용제품::TouchDataLoad2(m_groupPrefix);
    // More than one product refuses with a message, one adds it, none does nothing.
    if (products.size() > 1) {
        inform(u"메세지"_s,
               u"전체선택하신 분류에 "_s + QString::number(products.size())
                   + u"의 상품이 존재합니다\n\n복수의 상품이 있는 분류는 전체선택을 사용할 수 없습니다"_s,
               MsgIcon::Information);
        return;
    }
    if (products.size() == 1)
        addProduct(products.first());
}

void TouchSaleForm::loadShortcuts()
{
    QList<QPair<QString, QString>> items;
    // Shortcuts whose product was not found get no key here.
    for (const ShortcutProduct &s : cls사용제품::TouchDataLOad_Key())
        if (s.found)
            items << qMakePair(s.상품코드, s.product.제품명 + u"\n"_s + moneyText(s.product.소매단가));
    fillButtons(m_shortcutGrid, items, [this](const QString &code) {
        ProductRow p;
        if (m_dbLookup.byCode(code, p))
            addProduct(p);
    });
}

void TouchSaleForm::searchNames()
{
    // repaint shows the busy text at once, while the search runs on this thread.
    m_nameCount->setText(u"  상품 검색중........."_s);
    m_nameCount->repaint();
    // The result also becomes the base for the consonant filter, which starts again empty.
    const QList<ProductRow> found = cls사용제품::TouchData사용상품Load(m_search->text().trimmed(), m_startsWith->isChecked());
    m_allNames = found;
    m_consonants.clear();
    if (m_consonantLabel)
        m_consonantLabel->clear();
    m_names->removeRows(0, m_names->rowCount());
    for (const ProductRow &p : found) {
        auto *name = new QStandardItem(p.제품명);
        name->setData(p.제품코드);
        m_names->appendRow({name, new QStandardItem(p.규격), new QStandardItem(moneyText(p.소매단가))});
    }
    m_nameCount->setText(found.isEmpty() ? u"  검색대상 상품 없음"_s
                                         : u"전체건수: "_s + QString::number(found.size()) + u" 건"_s + u"  총"_s
                                               + QString::number(found.size()) + u"건 검색"_s);
}

void TouchSaleForm::consonant(const QString &c)
{
    // An empty letter clears the filter; others append, so ㄱ then ㅈ gives ㄱㅈ, which matches 감자칩.
    if (c.isEmpty())
        m_consonants.clear();
    else
        m_consonants += c;
    // Without a previous search all products are loaded once as the base.
    if (m_allNames.isEmpty())
        m_allNames = cls사용제품::TouchData사용상품Load(QString(), true);
    if (m_consonantLabel)
        m_consonantLabel->setText(m_consonants.isEmpty() ? QString() : m_consonants + u" 한글자 선택(보류중)"_s);
    m_names->removeRows(0, m_names->rowCount());
    int n = 0;
    for (const ProductRow &p : std::as_const(m_allNames)) {
        if (!m_consonants.isEmpty() && !initials(p.제품명).startsWith(m_consonants))
            continue;
        auto *name = new QStandardItem(p.제품명);
        name->setData(p.제품코드);
        m_names->appendRow({name, new QStandardItem(p.규격), new QStandardItem(moneyText(p.소매단가))});
        ++n;
    }
    m_nameCount->setText(u"  총"_s + QString::number(n) + u"건 검색"_s);
}

void TouchSaleForm::saveNotice()
{
    const QString text = m_notice->toPlainText();
    // A text with 30 line breaks has 31 lines and is refused.
    if (text.count(u'\n') + 1 > 30) {
        inform(u"메세지"_s, u"30줄을 초과하여 메모를 작성할 수 없습니다"_s, MsgIcon::Warning);
        return;
    }
    // Overwrites the file in UTF-8; a file that cannot be opened is not written.
    QFile f(Paths::inProgram(u"Data/터치공지.txt"_s));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
}

// ---- never lose a sale ---------------------------------------------------------

void TouchSaleForm::showEvent(QShowEvent *e)
{
    // The code box gets the focus whenever the counter shows.
    QWidget::showEvent(e);
    m_code->setFocus();
    // Recovery is offered once, queued so it runs after the show has finished.
    if (!m_offered && m_options.offerRecovery) {
        m_offered = true;
        QMetaObject::invokeMethod(this, [this] { offerRecovery(); }, Qt::QueuedConnection);
    }
}

void TouchSaleForm::offerRecovery()
{
    // From here on refresh keeps the slip in progress on disk.
    m_keepOn = true;
    // A kept slip whose save had begun is checked against the slips this PC saved since then; one
    // found is reported by number and the kept slip discarded.
    const QString since = m_recovery.pending() ? m_recovery.savingSince() : QString();
    if (const QString done = PosCounter::savedSince(SlipSupport::pcName(), since); !done.isEmpty()) {
        inform(u"판매복구"_s, u"보관된 판매는 이미 저장되었습니다. 전표번호: "_s + done, MsgIcon::Information);
        m_recovery.discard();
    }
    // A kept slip still pending is restored only if the cashier agrees, otherwise discarded; the
    // restore runs with refresh held off.
    if (m_recovery.pending()) {
        if (ask(u"판매복구"_s, u"저장되지 않은 판매가 남아 있습니다.\n이어서 작업합니까?"_s)) {
            m_updating = true;
            m_recovery.restore(m_cart, m_tender, &m_save.cardApprovals);
            m_updating = false;
            m_memo->setText(m_cart.memo());
        } else {
            m_recovery.discard();
        }
        refresh();
    }
    // At start, unsaved card approvals are offered silently when there are none.
    showOpenApprovals(true);
    focusCode();
}

// One row per card approval tied to the pending reference: code, date, time, approval number and
// amount in database form.
QList<QVariantList> TouchSaleForm::openApprovals()
{
    QList<QVariantList> rows;
    for (const PosCounter::OpenApproval &a : PosCounter::openApprovals(PosSave::pendingReference()))
        rows << QVariantList{a.결제코드, a.결제일자, a.결제시간, a.승인번호, a.거래금액.toDb()};
    return rows;
}

void TouchSaleForm::showOpenApprovals(bool atStart)
{
    // The approvals of the restored cart are already on it.
    const QList<PosCounter::OpenApproval> rows = PosCounter::openApprovals(PosSave::pendingReference(), m_save.cardApprovals);
    // The check at start stays silent; the button reports that there is nothing to attach.
    if (rows.isEmpty()) {
        if (!atStart)
            inform(u"미저장승인"_s, u"판매에 연결되지 않은 카드승인이 없습니다."_s, MsgIcon::Information);
        return;
    }
    // Attaching is done only when the cashier agrees.
    if (!ask(u"미저장승인"_s, PosCounter::openApprovalsQuestion(rows)))
        return;
    // Each approval's code joins the sale, and their total is added to the card amount.
    for (const PosCounter::OpenApproval &a : rows)
        m_save.cardApprovals << a.결제코드;
    m_tender.setCard(m_tender.card() + PosCounter::total(rows));
    refresh();
}

// ---- the scanner ---------------------------------------------------------------

bool TouchSaleForm::eventFilter(QObject *o, QEvent *e)
{
    // Keys typed while a button, the grid or a panel has the focus belong to
    // the code box: a scanner works without a click. What the box held is a
    // finished code, so the new one replaces it.
    if (e->type() == QEvent::KeyPress && isVisible() && QApplication::activeModalWidget() == nullptr) {
        // Only widgets of this form other than the code box and typing fields are redirected.
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w != m_code && (w == this || isAncestorOf(w)) && !qobject_cast<QLineEdit *>(w)
            && !qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QDateEdit *>(w)) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Only printable text without Ctrl or Alt is redirected, so the form's shortcuts still
            // work.
            if (!k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (QApplication::focusWidget() != m_code) {
                    m_code->setFocus();
                    m_code->selectAll();
                }
                // A copy of the key goes to the code box and the original is swallowed.
                QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
                QApplication::sendEvent(m_code, &copy);
                return true;
            }
        }
    }
    // A dialog or message box went away: the counter takes the keyboard
    // back once nothing modal is left, so F8, Esc, F12 and the scanner work
    // without a touch on the screen.
    if (e->type() == QEvent::Hide && o->isWidgetType() && o != this) {
        auto *w = static_cast<QWidget *>(o);
        // Only dialogs or modal windows count, other than this form's own window, and only while
        // the counter shows.
        if (w->isWindow() && w != window() && (qobject_cast<QDialog *>(w) || w->isModal()) && isVisible()) {
            const QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            const bool ours = owner == window();
            // The check waits for the event loop, when the closed window has gone and any further
            // modal window is open.
            QTimer::singleShot(0, this, [this, ours] {
                if (!isVisible() || QApplication::activeModalWidget() != nullptr)
                    return;
                // A parentless box may belong to another window that is active now.
                QWidget *active = QApplication::activeWindow();
                if (!ours && active && active != window())
                    return;
                takeKeyboard();
            });
        }
    }
    return QWidget::eventFilter(o, e);
}
