#include "cards/ui/CardScreens.h"
#include "cards/CardScreenLogic.h"
#include "cards/ui/CardHistoryScreens.h"
#include "core/Clock.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/UiStyle.h"
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLen = 40)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLen);
    e->setMinimumHeight(34);
    return e;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMinimumHeight(UiStyle::TouchHeight);
    return b;
}

Money amountOf(const QLineEdit *e)
{
    bool ok = false;
    const Money m = Money::parse(e->text(), &ok);
    return ok ? m : Money();
}

// Reader data arrives as typed text ending with Enter; the field never shows it.
void readerField(QLineEdit *e)
{
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(120);
    e->setPlaceholderText(u"카드를 카드리더기에 읽혀 주십시오"_s);
}

QLabel *resultLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumHeight(40);
    UiStyle::enlarge(l, 14);
    l->setWordWrap(true);
    return l;
}
}

// ---- frm신용카드승인 -----------------------------------------------------

CardApprovalForm::CardApprovalForm(QWidget *parent) : QWidget(parent), m_logic(new CardApprovalLogic)
{
    setObjectName(u"frm신용카드승인"_s);
    setWindowTitle(u"신용카드승인"_s);
    m_operation = new QComboBox(this);
    m_operation->setObjectName(u"cbo결제종류"_s);
    m_operation->addItems({u"승인"_s, u"승인취소"_s});
    m_mode = new QLabel(CardApprovalLogic::modeLabel(), this);
    m_mode->setObjectName(u"lbl모드"_s);
    m_operationLabel = new QLabel(this);
    m_operationLabel->setObjectName(u"lbl작업"_s);
    m_card = lineEdit(this, u"txt카드번호"_s);
    readerField(m_card);
    m_cardShown = new QLabel(this);
    m_cardShown->setObjectName(u"lbl카드번호"_s);
    m_months = new QComboBox(this);
    m_months->setObjectName(u"cbo할부개월"_s);
    for (const QString &m : CardApprovalLogic::monthChoices())
        m_months->addItem(m == u"00"_s ? u"00 (일시불)"_s : m + u" 개월"_s, m);
    m_amount = lineEdit(this, u"txt결제금액"_s, 15);
    m_amount->setAlignment(Qt::AlignRight);
    m_approvalNo = lineEdit(this, u"txt승인번호"_s, 12);
    m_approvalDate = lineEdit(this, u"txt승인일자"_s, 10);
    m_approvalDate->setInputMask(u"9999-99-99"_s);
    m_approvalDate->setText(WorkDate::show(Clock::workDate()));
    m_result = resultLabel(this, u"lbl결과"_s);
    m_submit = button(this, u"cmd승인"_s, u"승인요청 (F5)"_s);
    auto *reprint = button(this, u"cmd재발행"_s, u"전표재발행"_s);
    auto *close = button(this, u"cmd닫기"_s, u"닫기 (Esc)"_s);

    auto *mode = new QHBoxLayout;
    mode->addWidget(m_operationLabel);
    mode->addStretch();
    mode->addWidget(m_mode);
    auto *form = new QFormLayout;
    form->addRow(u"결제종류"_s, m_operation);
    form->addRow(u"카드번호"_s, m_card);
    form->addRow(QString(), m_cardShown);
    form->addRow(u"할부개월"_s, m_months);
    form->addRow(u"결제금액"_s, m_amount);
    form->addRow(u"승인번호"_s, m_approvalNo);
    form->addRow(u"승인일자"_s, m_approvalDate);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_submit);
    buttons->addWidget(reprint);
    buttons->addWidget(close);
    auto *v = new QVBoxLayout(this);
    v->addLayout(mode);
    v->addLayout(form);
    v->addWidget(m_result);
    v->addStretch();
    v->addLayout(buttons);

    connect(m_operation, &QComboBox::currentIndexChanged, this, &CardApprovalForm::onOperation);
    connect(m_card, &QLineEdit::returnPressed, this, &CardApprovalForm::onCardEntered);
    connect(m_amount, &QLineEdit::returnPressed, this, &CardApprovalForm::onSubmit);
    connect(m_submit, &QPushButton::clicked, this, &CardApprovalForm::onSubmit);
    connect(reprint, &QPushButton::clicked, this, &CardApprovalForm::onReprint);
    connect(close, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &CardApprovalForm::onSubmit);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { UiStyle::closeScreen(this); });
    onOperation();
    resize(520, 520);
    m_card->setFocus();
}

CardApprovalForm::~CardApprovalForm() { delete m_logic; }

void CardApprovalForm::setAmount(Money amount) { m_amount->setText(amount.format()); }

void CardApprovalForm::onOperation()
{
    m_logic->operation = m_operation->currentIndex() == 1 ? CardApprovalLogic::Operation::Cancel : CardApprovalLogic::Operation::Approve;
    const bool cancel = m_logic->operation == CardApprovalLogic::Operation::Cancel;
    m_operationLabel->setText(m_logic->operationLabel());
    m_approvalNo->setEnabled(cancel);
    m_approvalDate->setEnabled(cancel);
    m_submit->setText(cancel ? u"승인취소요청 (F5)"_s : u"승인요청 (F5)"_s);
}

void CardApprovalForm::onCardEntered()
{
    m_logic->setReaderData(m_card->text());
    m_card->setText(QString(m_card->text().size(), u' ')); // overwrite before the field forgets it
    m_card->clear();
    m_cardShown->setText(m_logic->cardShown());
    m_months->setFocus();
}

void CardApprovalForm::onSubmit()
{
    if (!m_card->text().isEmpty())
        onCardEntered();
    m_logic->amount = amountOf(m_amount);
    m_logic->months = m_months->currentData().toString();
    m_logic->approvalNo = m_approvalNo->text().trimmed();
    m_logic->approvalDate = m_approvalDate->text();
    setEnabled(false);
    const bool ok = m_logic->submit();
    setEnabled(true);
    m_cardShown->clear();
    m_result->setText(ok ? m_logic->resultText() : m_logic->outcome().shown);
    if (ok)
        emit approved(m_logic->approvalNumber(), m_logic->paymentCode());
    m_card->setFocus();
}

void CardApprovalForm::onReprint()
{
    m_logic->approvalNo = m_approvalNo->text().trimmed();
    m_logic->approvalDate = m_approvalDate->text();
    m_logic->reprint();
}

// ---- frm신용현금승인 -----------------------------------------------------

CashReceiptForm::CashReceiptForm(QWidget *parent) : QWidget(parent), m_logic(new CashReceiptLogic)
{
    setObjectName(u"frm신용현금승인"_s);
    setWindowTitle(u"현금영수증승인"_s);
    m_operation = new QComboBox(this);
    m_operation->setObjectName(u"cbo결제종류"_s);
    m_operation->addItems({u"승인"_s, u"승인취소"_s});
    auto *mode = new QLabel(CardApprovalLogic::modeLabel(), this);
    mode->setObjectName(u"lbl모드"_s);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(u"cbo확인종류"_s);
    m_kind->addItems(CashReceiptLogic::kindNames());
    m_purpose = new QComboBox(this);
    m_purpose->setObjectName(u"cbo거래구분"_s);
    m_purpose->addItem(u"01 개인(소득공제)"_s);
    m_purpose->addItem(u"02 사업자(지출증빙)"_s);
    m_identity = lineEdit(this, u"txt확인번호"_s, 120);
    m_identity->setEchoMode(QLineEdit::Password);
    m_identityShown = new QLabel(this);
    m_identityShown->setObjectName(u"lbl확인번호"_s);
    m_amount = lineEdit(this, u"txt결제금액"_s, 15);
    m_amount->setAlignment(Qt::AlignRight);
    m_result = resultLabel(this, u"lbl결과"_s);
    auto *submit = button(this, u"cmd승인"_s, u"승인요청 (F5)"_s);
    auto *close = button(this, u"cmd닫기"_s, u"닫기 (Esc)"_s);

    auto *form = new QFormLayout;
    form->addRow(u"결제종류"_s, m_operation);
    form->addRow(u"본인확인"_s, m_kind);
    form->addRow(u"거래자구분"_s, m_purpose);
    form->addRow(u"확인번호"_s, m_identity);
    form->addRow(QString(), m_identityShown);
    form->addRow(u"결제금액"_s, m_amount);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(submit);
    buttons->addWidget(close);
    auto *v = new QVBoxLayout(this);
    v->addWidget(mode, 0, Qt::AlignRight);
    v->addLayout(form);
    v->addWidget(m_result);
    v->addStretch();
    v->addLayout(buttons);

    connect(m_identity, &QLineEdit::returnPressed, this, &CashReceiptForm::onIdentityEntered);
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int k) {
        m_logic->kind = k;
        m_purpose->setCurrentIndex(k == CashReceiptLogic::Business ? 1 : 0);
        m_identityShown->setText(m_logic->identityShown());
    });
    connect(m_amount, &QLineEdit::returnPressed, this, &CashReceiptForm::onSubmit);
    connect(submit, &QPushButton::clicked, this, &CashReceiptForm::onSubmit);
    connect(close, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &CashReceiptForm::onSubmit);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { UiStyle::closeScreen(this); });
    resize(520, 460);
    m_identity->setFocus();
}

CashReceiptForm::~CashReceiptForm() { delete m_logic; }

void CashReceiptForm::setAmount(Money amount) { m_amount->setText(amount.format()); }

void CashReceiptForm::onIdentityEntered()
{
    m_logic->kind = m_kind->currentIndex();
    m_logic->setIdentity(m_identity->text());
    m_identity->clear();
    m_identityShown->setText(m_logic->identityShown());
    m_amount->setFocus();
}

void CashReceiptForm::onSubmit()
{
    if (!m_identity->text().isEmpty())
        onIdentityEntered();
    m_logic->kind = m_kind->currentIndex();
    m_logic->purpose = m_purpose->currentIndex();
    m_logic->cancel = m_operation->currentIndex() == 1;
    m_logic->amount = amountOf(m_amount);
    setEnabled(false);
    const bool ok = m_logic->submit();
    setEnabled(true);
    m_result->setText(ok ? u"승인번호 : "_s + m_logic->approvalNumber() : m_logic->outcome().shown);
    if (ok)
        emit approved(m_logic->handOff());
}

// ---- frm신용수표조회 -----------------------------------------------------

ChequeInquiryForm::ChequeInquiryForm(QWidget *parent)
    : QWidget(parent), m_logic(new ChequeInquiryLogic), m_model(new ChequeInquiryModel(this))
{
    setObjectName(u"frm신용수표조회"_s);
    setWindowTitle(u"수표조회"_s);
    auto *mode = new QLabel(CardApprovalLogic::modeLabel(), this);
    mode->setObjectName(u"lbl모드"_s);
    m_number = lineEdit(this, u"txt수표번호"_s, 20);
    m_amount = lineEdit(this, u"txt수표금액"_s, 15);
    m_amount->setAlignment(Qt::AlignRight);
    m_result = resultLabel(this, u"lbl결과"_s);
    auto *submit = button(this, u"cmd조회"_s, u"조회 (F5)"_s);
    auto *close = button(this, u"cmd닫기"_s, u"닫기 (Esc)"_s);
    m_list = new QTableView(this);
    m_list->setObjectName(u"grd조회내역"_s);
    m_list->setModel(m_model);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *form = new QFormLayout;
    form->addRow(u"수표번호"_s, m_number);
    form->addRow(u"수표금액"_s, m_amount);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(submit);
    buttons->addWidget(close);
    auto *v = new QVBoxLayout(this);
    v->addWidget(mode, 0, Qt::AlignRight);
    v->addLayout(form);
    v->addLayout(buttons);
    v->addWidget(m_result);
    v->addWidget(new QLabel(u"오늘 조회한 수표"_s, this));
    v->addWidget(m_list, 1);

    connect(m_number, &QLineEdit::returnPressed, m_amount, qOverload<>(&QWidget::setFocus));
    connect(m_amount, &QLineEdit::returnPressed, this, &ChequeInquiryForm::onSubmit);
    connect(submit, &QPushButton::clicked, this, &ChequeInquiryForm::onSubmit);
    connect(close, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &ChequeInquiryForm::onSubmit);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { UiStyle::closeScreen(this); });
    m_model->load(Clock::workDate());
    resize(640, 560);
    m_number->setFocus();
}

ChequeInquiryForm::~ChequeInquiryForm() { delete m_logic; }

void ChequeInquiryForm::onSubmit()
{
    m_logic->chequeNumber = m_number->text().trimmed();
    m_logic->amount = amountOf(m_amount);
    setEnabled(false);
    m_logic->submit();
    setEnabled(true);
    m_result->setText(m_logic->resultText());
    m_model->load(Clock::workDate());
    m_number->setFocus();
    m_number->selectAll();
}

// ---- frm신용가맹점정보다운 -------------------------------------------------

MerchantDownloadForm::MerchantDownloadForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm신용가맹점정보다운"_s);
    setWindowTitle(u"신용가맹점정보다운"_s);
    auto *mode = new QLabel(CardApprovalLogic::modeLabel(), this);
    mode->setObjectName(u"lbl모드"_s);
    m_terminal = lineEdit(this, u"txt단말기번호"_s, 20);
    m_bizNo = lineEdit(this, u"txt사업자번호"_s, 12);
    m_info = new QLabel(this);
    m_info->setObjectName(u"lbl가맹점정보"_s);
    m_info->setTextFormat(Qt::PlainText);
    m_info->setMinimumHeight(160);
    m_info->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *download = button(this, u"cmd다운로드"_s, u"다운로드 (F5)"_s);
    auto *close = button(this, u"cmd닫기"_s, u"닫기 (Esc)"_s);
    auto *form = new QFormLayout;
    form->addRow(u"단말기번호"_s, m_terminal);
    form->addRow(u"사업자번호"_s, m_bizNo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(download);
    buttons->addWidget(close);
    auto *v = new QVBoxLayout(this);
    v->addWidget(mode, 0, Qt::AlignRight);
    v->addLayout(form);
    v->addLayout(buttons);
    v->addWidget(m_info, 1);
    auto run = [this] {
        MerchantDownloadLogic l;
        l.terminal = m_terminal->text();
        l.bizNo = m_bizNo->text();
        setEnabled(false);
        const bool ok = l.download();
        setEnabled(true);
        if (ok)
            showStored(false);
    };
    connect(m_terminal, &QLineEdit::returnPressed, m_bizNo, qOverload<>(&QWidget::setFocus));
    connect(m_bizNo, &QLineEdit::returnPressed, this, run);
    connect(download, &QPushButton::clicked, this, run);
    connect(close, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, run);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { UiStyle::closeScreen(this); });
    showStored(true);
    resize(520, 420);
    m_terminal->setFocus();
}

void MerchantDownloadForm::showStored(bool quiet)
{
    MerchantDownloadLogic l;
    MerchantDownloadLogic::Shown s;
    if (!l.load(&s, quiet)) {
        m_info->setText(u"가맹점 정보가 존재하지 않습니다. 다운후 다시 조회바랍니다"_s);
        return;
    }
    m_terminal->setText(s.terminal);
    m_info->setText(u"단말기번호 : "_s + s.terminal + u"\n가맹점명 : "_s + s.name + u"\n사업자번호 : "_s + s.bizNo
                    + u"\n대표자 : "_s + s.owner + u"\n주소 : "_s + s.address);
}

// ---- registration and the counter's entry points -----------------------

namespace CardScreens {
void install()
{
    ScreenRegistry::add(u"frm신용카드승인"_s, QString(), [](QWidget *p) { return new CardApprovalForm(p); });
    ScreenRegistry::add(u"frm신용현금승인"_s, u"현금영수증승인"_s, [](QWidget *p) { return new CashReceiptForm(p); });
    ScreenRegistry::add(u"frm신용수표조회"_s, QString(), [](QWidget *p) { return new ChequeInquiryForm(p); });
    ScreenRegistry::add(u"frm신용가맹점정보다운"_s, QString(), [](QWidget *p) { return new MerchantDownloadForm(p); });
    CardHistoryScreens::install();
}

namespace {
template <typename Form, typename Connect>
Result runModal(QWidget *parent, Money amount, const QString &slipRef, Connect hook)
{
    QDialog dlg(parent);
    auto *form = new Form(&dlg);
    dlg.setObjectName(form->objectName() + u"_dlg"_s);
    dlg.setWindowTitle(form->windowTitle());
    form->setAmount(amount);
    form->logic().slipRef = slipRef;
    auto *l = new QVBoxLayout(&dlg);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(form);
    Result r;
    hook(form, &dlg, &r);
    dlg.resize(form->size());
    dlg.exec();
    return r;
}
}

Result approveCard(QWidget *parent, Money amount, const QString &slipRef)
{
    return runModal<CardApprovalForm>(parent, amount, slipRef, [](CardApprovalForm *f, QDialog *d, Result *r) {
        QObject::connect(f, &CardApprovalForm::approved, d, [d, r](const QString &no, const QString &code) {
            r->approved = true;
            r->approvalNumber = no;
            r->paymentCode = code;
            d->accept();
        });
    });
}

Result approveCashReceipt(QWidget *parent, Money amount, const QString &slipRef, int identityKind)
{
    return runModal<CashReceiptForm>(parent, amount, slipRef, [identityKind](CashReceiptForm *f, QDialog *d, Result *r) {
        if (auto *kind = f->findChild<QComboBox *>(u"cbo확인종류"_s); kind && identityKind >= 0 && identityKind < kind->count())
            kind->setCurrentIndex(identityKind);
        QObject::connect(f, &CashReceiptForm::approved, d, [d, r, f](const QString &handOff) {
            r->approved = true;
            r->approvalNumber = f->logic().approvalNumber();
            r->handOff = handOff;
            d->accept();
        });
    });
}
}
