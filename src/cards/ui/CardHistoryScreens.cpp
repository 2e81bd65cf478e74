#include "cards/ui/CardHistoryScreens.h"
#include "cards/cls신용결제데이터.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/MoneyEdit.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/UiStyle.h"
#include "reports/ui/ListScreen.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
ListScreenSetup cardList(const QString &form, const QString &title, const QString &list)
{
    ListScreenSetup s;
    s.formName = form;
    s.title = title;
    s.periodCaption = u"기간"_s;
    s.fromName = u"dtp시작일"_s;
    s.toName = u"dtp종료일"_s;
    s.filterBox = false;
    s.searchKey = QKeySequence(Qt::Key_F2);
    s.print = false;
    s.closeKey = QKeySequence(Qt::Key_Escape);
    s.listName = list;
    s.look = ListLook::plain();
    s.look.sorting = true;
    return s;
}

ListLook merchantLook()
{
    ListLook l = ListLook::plain();
    l.sorting = true;
    return l;
}

// From the first of the work date's month to the work date.
void monthToDate(QDateEdit *from, QDateEdit *to)
{
    const QDate today = WorkDate::toDate(Clock::workDate());
    from->setDate(today.addDays(1 - today.day()));
    to->setDate(today);
}
}

// ---- frm신용승인내역관리 --------------------------------------------------

CardHistoryForm::CardHistoryForm(QWidget *parent)
    : ListScreen(cardList(u"frm신용승인내역관리"_s, u"신용승인내역관리"_s, u"grd승인내역"_s), parent)
{
    monthToDate(fromEdit(), toEdit());
    m_acquirer = new QComboBox(this);
    m_acquirer->setObjectName(u"cbo매입사"_s);
    m_acquirer->addItems(CardHistoryLogic::acquirers());
    m_acquirer->setMinimumWidth(140);
    addFilter(u"매입사"_s, m_acquirer);

    m_model->setColumns({{u"결제일자"_s, u"결제일자"_s, ListColumn::Date},
                         {u"결제시간"_s, u"시간"_s},
                         {u"요청내역"_s, u"요청내역"_s},
                         {u"발급사"_s, u"카드사"_s},
                         {u"매입사"_s, u"매입사"_s},
                         {u"할부개월"_s, u"할부"_s},
                         {u"거래금액"_s, u"금액"_s, ListColumn::Money},
                         {u"승인번호"_s, u"승인번호"_s},
                         {u"입금여부"_s, u"입금"_s, ListColumn::Integer},
                         {u"Chk_Memo"_s, u"상태"_s},
                         {u"오류내용"_s, u"오류내용"_s}});
    m_deposits = new QLabel(this);
    m_deposits->setObjectName(u"lbl입금예정"_s);
    m_deposits->setWordWrap(true);
    frame()->insertWidget(frame()->indexOf(totals()) + 1, m_deposits);

    addKey(u"cmd입금"_s, u"입금표시"_s, QKeySequence(Qt::Key_F5), [this] { toggleDeposit(); });
    addKey(u"cmd승인취소"_s, u"승인취소"_s, QKeySequence(Qt::Key_F7), [this] { cancelSelected(); });
    addKey(u"cmd조회용출력"_s, u"조회용출력"_s, QKeySequence(Qt::Key_F8), [this] { m_logic.print(0); });
    addKey(u"cmd제출용출력"_s, u"제출용출력"_s, QKeySequence(Qt::Key_F9), [this] { m_logic.print(1); });
    resize(980, 640);
    reload();
    fromEdit()->setFocus();
}

void CardHistoryForm::reload()
{
    const QString acquirer = m_acquirer->currentText();
    m_logic.load(from(), to(), acquirer);
    runList(CardHistoryLogic::listQuery(from(), to(), acquirer));
    view()->resizeColumnsToContents();
    showTotals();
}

void CardHistoryForm::showTotals()
{
    setFooter(u"전체 "_s + QString::number(m_logic.totals().count) + u" 건   "_s + m_logic.footer());
    QStringList parts;
    for (const auto &d : m_logic.deposits())
        parts << (d.company.isEmpty() ? u"(미확인)"_s : d.company) + u" : "_s + d.expected.format();
    m_deposits->setText(u"입금예정액  "_s + parts.join(u"   "_s));
}

QString CardHistoryForm::currentCode() const
{
    const QModelIndex i = view()->currentIndex();
    return i.isValid() ? m_model->value(i.row(), u"결제코드"_s).toString() : QString();
}

void CardHistoryForm::toggleDeposit()
{
    const QModelIndex i = view()->currentIndex();
    if (!i.isValid())
        return;
    const bool received = m_model->value(i.row(), u"입금여부"_s).toInt() == 1;
    const QString code = currentCode();
    if (CardHistoryLogic::setDeposit(code, !received)) {
        m_model->reload();
        const int row = m_model->find(u"결제코드"_s, code);
        if (row >= 0)
            view()->selectRow(row);
    }
}

void CardHistoryForm::cancelSelected()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    if (CardHistoryLogic::cancel(code))
        reload();
}

// ---- frm신용결제관리 ------------------------------------------------------

PaymentManageForm::PaymentManageForm(QWidget *parent)
    : ListScreen([] {
          ListScreenSetup s = cardList(u"frm신용결제관리"_s, u"신용결제관리"_s, u"grd결제내역"_s);
          s.totalsName = u"lbl건수"_s;
          return s;
      }(),
                 parent)
{
    monthToDate(fromEdit(), toEdit());
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"cbo구분"_s);
    m_kind->addItems(PaymentManageLogic::kindNames());
    addFilter(u"구분"_s, m_kind);
    m_pin = new QLineEdit(this);
    m_pin->setObjectName(u"txt비밀번호"_s);
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setMaxLength(12);
    m_pin->setPlaceholderText(u"직불카드 취소시"_s);
    m_pin->setMaximumWidth(140);
    addFilter(u"비밀번호"_s, m_pin, true);

    m_model->setColumns({{u"결제일자"_s, u"결제일자"_s, ListColumn::Date},
                         {u"결제시간"_s, u"시간"_s},
                         {u"요청내역"_s, u"요청내역"_s},
                         {u"카드번호"_s, u"카드/확인번호"_s},
                         {u"발급사"_s, u"카드사"_s},
                         {u"할부개월"_s, u"할부"_s},
                         {u"거래금액"_s, u"금액"_s, ListColumn::Money},
                         {u"승인번호"_s, u"승인번호"_s},
                         {u"전표정보"_s, u"전표"_s}});
    addKey(u"cmd승인취소"_s, u"승인취소"_s, QKeySequence(Qt::Key_F7), [this] { cancelSelected(); });
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    resize(900, 600);
    reload();
    view()->setFocus();
}

void PaymentManageForm::reload()
{
    runList(PaymentManageLogic::listQuery(from(), to(), m_kind->currentIndex()));
    view()->resizeColumnsToContents();
    setFooter(QString::number(m_model->rowCount()) + u" 건"_s);
    if (m_model->rowCount() > 0)
        view()->selectRow(0);
}

void PaymentManageForm::cancelSelected()
{
    const QModelIndex i = view()->currentIndex();
    if (!i.isValid()) {
        inform(u"메세지"_s, u"취소할 결제내역을 선택하십시오."_s);
        view()->setFocus();
        return;
    }
    const QString code = m_model->value(i.row(), u"결제코드"_s).toString();
    QString pin = m_pin->text();
    m_pin->clear();
    const bool done = PaymentManageLogic::cancel(code, pin);
    pin.fill(u' ');
    if (done)
        reload();
    view()->setFocus();
}

// ---- frm신용가맹점 --------------------------------------------------------

MerchantAccountForm::MerchantAccountForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm신용가맹점"_s);
    setWindowTitle(u"신용가맹점"_s);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"txt검색"_s);
    m_search->setPlaceholderText(u"카드사명 또는 통장명"_s);
    m_model = new QueryListModel(this);
    m_model->setColumns({{u"가맹코드"_s, u"코드"_s},
                         {u"카드사명"_s, u"카드사명"_s},
                         {u"가맹점번호"_s, u"가맹점번호"_s},
                         {u"수수료율"_s, u"수수료율"_s, ListColumn::Number},
                         {u"통장명"_s, u"통장명"_s},
                         {u"입금액"_s, u"입금액"_s, ListColumn::Money}});
    m_view = listView(this, u"grd가맹점"_s, m_model, merchantLook());
    auto edit = [this](const QString &name, int len) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(len);
        return e;
    };
    m_company = edit(u"txt카드사명"_s, 30);
    m_merchantNo = edit(u"txt가맹점번호"_s, 30);
    m_rate = edit(u"txt수수료율"_s, 8);
    m_rate->setValidator(new QDoubleValidator(0, 99.99, 2, m_rate));
    m_account = edit(u"txt통장명"_s, 40);
    m_deposited = new MoneyEdit(u"txt입금액"_s, this);
    m_approved = new QLabel(this);
    m_approved->setObjectName(u"lbl거래액"_s);
    auto *form = new QFormLayout;
    form->addRow(u"카드사명"_s, m_company);
    form->addRow(u"가맹점번호"_s, m_merchantNo);
    form->addRow(u"수수료율(%)"_s, m_rate);
    form->addRow(u"통장명"_s, m_account);
    form->addRow(u"입금액"_s, m_deposited);
    form->addRow(u"승인금액"_s, m_approved);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"검색"_s, this));
    top->addWidget(m_search, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_view, 3);
    middle->addLayout(form, 2);
    auto *keys = new QHBoxLayout;
    keys->addWidget(UiStyle::keyButton(this, u"cmd조회"_s, u"조회"_s, QKeySequence(Qt::Key_F2), [this] { search(); }));
    keys->addWidget(UiStyle::keyButton(this, u"cmd신규"_s, u"신규"_s, QKeySequence(Qt::Key_F3), [this] { clearFields(); }));
    keys->addWidget(UiStyle::keyButton(this, u"cmd저장"_s, u"저장"_s, QKeySequence(Qt::Key_F5), [this] { save(); }));
    keys->addWidget(UiStyle::keyButton(this, u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F7), [this] { remove(); }));
    keys->addWidget(UiStyle::keyButton(this, u"cmd출력"_s, u"출력"_s, QKeySequence(Qt::Key_F8),
                                       [this] { MerchantAccountLogic::print(m_search->text()); }));
    keys->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), [this] { UiStyle::closeScreen(this); }));
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(middle, 1);
    v->addLayout(keys);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showSelected(); });
    resize(900, 560);
    search();
    m_search->setFocus();
}

void MerchantAccountForm::search()
{
    const CardHistoryLogic::Query q = MerchantAccountLogic::listQuery(m_search->text());
    m_model->setQuery(q.sql, q.binds);
    m_view->resizeColumnsToContents();
}

void MerchantAccountForm::clearFields()
{
    m_code.clear();
    m_view->clearSelection();
    for (QLineEdit *e : {m_company, m_merchantNo, m_rate, m_account})
        e->clear();
    m_deposited->setValue(Money());
    m_approved->clear();
    m_company->setFocus();
}

void MerchantAccountForm::showSelected()
{
    const QModelIndex i = m_view->currentIndex();
    if (!i.isValid())
        return;
    cls신용가맹점 m;
    if (!m.RecordSelect(m_model->value(i.row(), u"가맹코드"_s).toString()))
        return;
    m_code = m.가맹코드;
    m_company->setText(m.카드사명);
    m_merchantNo->setText(m.가맹점번호);
    m_rate->setText(QString::number(m.수수료율));
    m_account->setText(m.통장명);
    m_deposited->setValue(m.입금액);
    m_approved->setText(MerchantAccountLogic::approvedAmount(m.카드사명).format());
}

void MerchantAccountForm::save()
{
    QString saved;
    const int kind = m_code.isEmpty() ? 0 : 1;
    if (!MerchantAccountLogic::save(kind, m_code, m_company->text(), m_merchantNo->text(), m_rate->text().toDouble(),
                                    m_account->text(), m_deposited->value(), &saved))
        return;
    search();
    const int row = m_model->find(u"가맹코드"_s, kind == 0 ? saved : m_code);
    if (row >= 0)
        m_view->selectRow(row);
}

void MerchantAccountForm::remove()
{
    if (MerchantAccountLogic::remove(m_code)) {
        clearFields();
        search();
    }
}

namespace CardHistoryScreens {
void install()
{
    ScreenRegistry::add(u"frm신용승인내역관리"_s, QString(), [](QWidget *p) { return new CardHistoryForm(p); });
    ScreenRegistry::add(u"frm신용결제관리"_s, QString(), [](QWidget *p) { return new PaymentManageForm(p); });
    ScreenRegistry::add(u"frm신용가맹점"_s, u"신용가맹점"_s, [](QWidget *p) { return new MerchantAccountForm(p); });
}
}
