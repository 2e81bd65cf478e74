#include "slips/ui/AdjustmentSlipScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "reports/ListPrints.h"
#include "reports/cls전표출력.h"
#include "slips/cls전표마스터.h"
#include "slips/SizeGrid.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QComboBox>
#include <QGroupBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- lines

AdjustmentLineModel::AdjustmentLineModel(AdjustmentSlip *slip, QObject *parent) : StockLineModel(parent), m_slip(slip) {}

int AdjustmentLineModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_slip->lines().size()) + 1; }
int AdjustmentLineModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant AdjustmentLineModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return section < m_slip->lines().size() ? QVariant(section + 1) : QVariant(u"*"_s);
    static const QStringList titles = {u"제품코드"_s, u"제품명"_s, u"규격"_s, u"사이즈"_s, u"현재고"_s,
                                       u"수량"_s,     u"단가"_s,   u"금액"_s, u"비고"_s};
    return titles.value(section);
}

QVariant AdjustmentLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const bool numeric = index.column() == Stock || index.column() == Qty || index.column() == Price || index.column() == Amount
        || index.column() == Size;
    if (role == Qt::TextAlignmentRole)
        return numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (row >= m_slip->lines().size())
        return {};
    const AdjustmentLine &l = m_slip->lines().at(row);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Code: return l.제품코드;
        case Name: return l.제품명;
        case Spec: return l.규격;
        case Size: return l.사이즈번호;
        case Stock: return StockUi::qty(l.현재고);
        case Qty: return StockUi::qty(l.수량);
        case Price: return l.단가.format();
        case Amount: return l.금액().format();
        case Remark: return l.비고;
        default: return {};
        }
    }
    if (role == Qt::EditRole) {
        switch (index.column()) {
        case Code: return l.제품코드;
        case Size: return l.사이즈번호;
        case Qty: return l.수량;
        case Price: return l.단가.toPlain();
        case Remark: return l.비고;
        default: return {};
        }
    }
    return {};
}

Qt::ItemFlags AdjustmentLineModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool last = index.row() >= m_slip->lines().size();
    switch (index.column()) {
    case Code:
        return last ? f | Qt::ItemIsEditable : f;
    case Size:
        return !last && m_slip->bySize() ? f | Qt::ItemIsEditable : f;
    case Qty:
    case Price:
    case Remark:
        return last ? f : f | Qt::ItemIsEditable;
    default:
        return f;
    }
}

bool AdjustmentLineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    if (index.column() == Code) {
        const QString key = value.toString().trimmed();
        if (key.isEmpty())
            return false;
        beginResetModel();
        const int added = m_slip->addProduct(key);
        endResetModel();
        emit linesChanged();
        return added >= 0;
    }
    switch (index.column()) {
    case Size:
        if (!m_slip->setSize(row, value.toInt()))
            return false;
        break;
    case Qty: {
        bool ok = false;
        const double q = QString(value.toString()).remove(u',').toDouble(&ok);
        if (!ok) {
            inform(u"메세지"_s, u"수량을 숫자로 입력하십시오."_s, MsgIcon::Warning);
            return false;
        }
        m_slip->setQuantity(row, q);
        break;
    }
    case Price: {
        bool ok = false;
        const Money m = Money::parse(value.toString(), &ok);
        if (!ok) {
            inform(u"메세지"_s, u"단가를 숫자로 입력하십시오."_s, MsgIcon::Warning);
            return false;
        }
        m_slip->setPrice(row, m);
        break;
    }
    case Remark:
        m_slip->setRemark(row, value.toString());
        break;
    default:
        return false;
    }
    emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
    emit linesChanged();
    return true;
}

// ---------------------------------------------------------------- screen

AdjustmentSlipScreen::AdjustmentSlipScreen(bool bySize, QWidget *parent) : StockSlipScreenBase(bySize, parent), m_slip(bySize)
{
    setObjectName(bySize ? u"frm조정전표관리_사이즈"_s : u"frm조정전표관리"_s);
    setWindowTitle(bySize ? u"조정전표관리(사이즈)"_s : u"조정전표관리"_s);

    const Header h = makeHeader(u"조정전표"_s, m_slip.작업일자, u"조정입고"_s, u"opt조정입고"_s, u"조정출고"_s, u"opt조정출고"_s);
    m_date = h.date;
    m_in = h.in;
    m_out = h.out;
    m_staff = h.staff;
    h.first->addWidget(new QLabel(u"사유"_s, h.box));
    m_reason = new QComboBox(h.box);
    m_reason->setObjectName(u"cbo조정사유"_s);
    for (const auto &r : AdjustmentSlip::reasons())
        m_reason->addItem(r.second, r.first);
    h.first->addWidget(m_reason);
    h.first->addWidget(new QLabel(u"비고"_s, h.box));
    m_memo = new QLineEdit(h.box);
    m_memo->setObjectName(u"txt비고"_s);
    m_memo->setMaxLength(100);
    h.first->addWidget(m_memo, 1);
    m_number = new QLabel(h.box);
    m_number->setObjectName(u"lbl전표번호"_s);
    m_number->setMinimumWidth(110);
    h.first->addWidget(m_number);

    m_model = new AdjustmentLineModel(&m_slip, this);
    StockSlipBody body;
    body.slipWord = u"조정전표"_s;
    body.lines = m_model;
    body.codeColumn = AdjustmentLineModel::Code;
    body.nameColumn = AdjustmentLineModel::Name;
    body.qtyColumn = AdjustmentLineModel::Qty;
    body.remarkColumn = AdjustmentLineModel::Remark;
    body.remarkWidth = 140;
    body.walk = bySize ? QList<int>{AdjustmentLineModel::Code, AdjustmentLineModel::Size, AdjustmentLineModel::Qty, AdjustmentLineModel::Price,
                                    AdjustmentLineModel::Remark}
                       : QList<int>{AdjustmentLineModel::Code, AdjustmentLineModel::Qty, AdjustmentLineModel::Price, AdjustmentLineModel::Remark};
    body.listTitle = u"조정전표 목록"_s;
    body.searchKeys = {u"전체"_s, u"상품비고"_s, u"상품명"_s, u"전표비고"_s};
    body.listColumns = {{u"작업일자"_s, u"작업일자"_s, ListColumn::Date},
                        {u"전표번호"_s, u"전표번호"_s},
                        {u"구분"_s, u"구분"_s},
                        {u"사유명"_s, u"사유"_s},
                        {u"총수량"_s, u"수량"_s, ListColumn::Number},
                        {u"거래금액"_s, u"금액"_s, ListColumn::Money},
                        {u"담당자명"_s, u"담당자"_s},
                        {u"비고"_s, u"비고"_s}};
    body.excel = bySize;
    build(h.box, body);
    m_grid->setColumnHidden(AdjustmentLineModel::Size, !bySize);
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        m_slip.setWorkDate(StockUi::dateOf(m_date));
        m_lines->refresh();
    });
    setTabOrder(m_date, m_in);
}

void AdjustmentSlipScreen::showHeader()
{
    const QSignalBlocker b(m_date);
    StockUi::setDate(m_date, m_slip.작업일자);
    (m_slip.전표종류 == 4 ? m_in : m_out)->setChecked(true);
    StockUi::selectData(m_staff, m_slip.담당코드);
    StockUi::selectData(m_reason, m_slip.조정전표사유);
    m_memo->setText(m_slip.비고);
    m_number->setText(m_slip.isNew() ? u"새 전표"_s : u"No. "_s + m_slip.전표번호);
}

void AdjustmentSlipScreen::takeHeader()
{
    m_slip.작업일자 = StockUi::dateOf(m_date);
    m_slip.전표종류 = m_in->isChecked() ? 4 : 5;
    m_slip.담당코드 = m_staff->currentData().toString();
    m_slip.조정전표사유 = m_reason->currentData().toInt();
    m_slip.비고 = m_memo->text();
}

void AdjustmentSlipScreen::updateTotals()
{
    m_totals->setText(u"품목 "_s + QString::number(m_slip.lines().size()) + u"   수량 "_s + StockUi::qty(m_slip.totalQuantity())
                      + u"   금액 "_s + m_slip.totalAmount().format());
}

int AdjustmentSlipScreen::addSizesToSlip(SizeGrid &grid) { return grid.addTo(m_slip); }

bool AdjustmentSlipScreen::saveSlip()
{
    if (!m_slip.save())
        return false;
    inform(u"메세지"_s, u"조정전표가 저장되었습니다. (No. "_s + m_slip.전표번호 + u")"_s);
    return true;
}

void AdjustmentSlipScreen::print()
{
    if (m_slip.isNew()) {
        inform(u"메세지"_s, u"저장된 전표를 선택한 후 인쇄하십시오."_s);
        return;
    }
    cls전표출력::proc조정전표출력(m_slip.전표일자, m_slip.전표번호);
}

void AdjustmentSlipScreen::exportList()
{
    cls전표마스터 h;
    const RecordList rows = h.DataLoad조정전표(searchKey(), listDateFrom(), listDateTo(), searchText());
    SlipExports::Proc조정전표엑셀(rows, WorkDate::show(listDateFrom()) + u" ~ "_s + WorkDate::show(listDateTo()));
}

void AdjustmentSlipScreen::reloadList()
{
    QString sql;
    QVariantList b;
    if (!AdjustmentSlip::listQuery(searchKey(), listDateFrom(), listDateTo(), searchText(), &sql, &b))
        return;
    // Reason names come from the code list, not from the database.
    QString cases = u"CASE h.조정전표사유"_s;
    for (const auto &r : AdjustmentSlip::reasons())
        cases += u" WHEN "_s + QString::number(r.first) + u" THEN '"_s + r.second + u"'"_s;
    cases += u" ELSE '' END AS 사유명, "_s;
    sql.replace(u"h.조정전표사유, "_s, u"h.조정전표사유, "_s + cases);
    m_list->setQuery(sql, b);
}
