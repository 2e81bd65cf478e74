#include "slips/ui/WarehouseSlipScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "core/ui/QueryListModel.h"
#include "reports/cls창고전표출력.h"
#include "slips/SizeGrid.h"
#include "slips/cls창고입출전표.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QComboBox>
#include <QGroupBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- print

ReportResult WarehousePrints::proc창고전표출력(const QString &date, const QString &number)
{
    return cls창고전표출력::proc창고전표출력(date, number);
}

// ---------------------------------------------------------------- lines

WarehouseLineModel::WarehouseLineModel(WarehouseSlipEntry *slip, bool bySize, QObject *parent)
    : StockLineModel(parent), m_slip(slip), m_bySize(bySize)
{
}

int WarehouseLineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_slip->lines().size()) + (m_slip->isIssued() ? 0 : 1);
}
int WarehouseLineModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant WarehouseLineModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return section < m_slip->lines().size() ? QVariant(section + 1) : QVariant(u"*"_s);
    const QStringList titles = {u"제품코드"_s, u"제품명"_s, m_bySize ? u"사이즈"_s : u"규격"_s, u"창고재고"_s, u"이동수량"_s, u"비고"_s};
    return titles.value(section);
}

QVariant WarehouseLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool numeric = index.column() == Stock || index.column() == Qty;
    if (role == Qt::TextAlignmentRole)
        return numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (index.row() >= m_slip->lines().size())
        return {};
    const WarehouseLine &l = m_slip->lines().at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Code: return l.제품코드;
        case Name: return l.제품명;
        case Spec: return l.규격;
        case Stock: return StockUi::qty(l.창고재고);
        case Qty: return StockUi::qty(l.이동수량);
        case Remark: return l.비고;
        default: return {};
        }
    }
    if (role == Qt::EditRole) {
        switch (index.column()) {
        case Qty: return l.이동수량;
        case Remark: return l.비고;
        default: return {};
        }
    }
    return {};
}

Qt::ItemFlags WarehouseLineModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_slip->isIssued())
        return f;
    const bool last = index.row() >= m_slip->lines().size();
    if (index.column() == Code)
        return last ? f | Qt::ItemIsEditable : f;
    if (index.column() == Qty || index.column() == Remark)
        return last ? f : f | Qt::ItemIsEditable;
    return f;
}

bool WarehouseLineModel::setData(const QModelIndex &index, const QVariant &value, int role)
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
    if (index.column() == Qty) {
        bool ok = false;
        const double q = QString(value.toString()).remove(u',').toDouble(&ok);
        if (!ok) {
            inform(u"메세지"_s, u"수량을 숫자로 입력하십시오."_s, MsgIcon::Warning);
            return false;
        }
        m_slip->setQuantity(row, q);
    } else if (index.column() == Remark) {
        m_slip->setRemark(row, value.toString());
    } else {
        return false;
    }
    emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
    emit linesChanged();
    return true;
}

// ---------------------------------------------------------------- screen

WarehouseSlipScreen::WarehouseSlipScreen(bool bySize, QWidget *parent) : StockSlipScreenBase(bySize, parent)
{
    setObjectName(bySize ? u"frm창고전표관리_사이즈"_s : u"frm창고전표관리"_s);
    setWindowTitle(bySize ? u"창고전표관리(사이즈)"_s : u"창고전표관리"_s);

    const Header h = makeHeader(u"창고입출전표"_s, m_slip.작업일자, u"창고입고"_s, u"opt창고입고"_s, u"창고출고"_s, u"opt창고출고"_s);
    m_date = h.date;
    m_in = h.in;
    m_out = h.out;
    m_staff = h.staff;
    h.first->addStretch(1);
    m_number = new QLabel(h.box);
    m_number->setObjectName(u"lbl전표번호"_s);
    h.first->addWidget(m_number);
    auto *h2 = new QHBoxLayout;
    h2->addWidget(new QLabel(u"거래처"_s, h.box));
    m_partner = new QLineEdit(h.box);
    m_partner->setObjectName(u"txt거래처코드"_s);
    m_partner->setMaximumWidth(110);
    h2->addWidget(m_partner);
    m_partnerName = new QLabel(h.box);
    m_partnerName->setMinimumWidth(160);
    h2->addWidget(m_partnerName);
    connect(m_partner, &QLineEdit::editingFinished, this, &WarehouseSlipScreen::showPartner);
    h2->addWidget(new QLabel(u"작업사유"_s, h.box));
    m_reason = new QLineEdit(h.box);
    m_reason->setObjectName(u"txt작업사유"_s);
    m_reason->setMaxLength(100);
    h2->addWidget(m_reason, 1);
    h.rows->addLayout(h2);

    m_model = new WarehouseLineModel(&m_slip, bySize, this);
    StockSlipBody body;
    body.slipWord = u"창고입출전표"_s;
    body.lines = m_model;
    body.codeColumn = WarehouseLineModel::Code;
    body.nameColumn = WarehouseLineModel::Name;
    body.qtyColumn = WarehouseLineModel::Qty;
    body.remarkColumn = WarehouseLineModel::Remark;
    body.remarkWidth = 160;
    body.walk = {WarehouseLineModel::Code, WarehouseLineModel::Qty, WarehouseLineModel::Remark};
    body.listTitle = u"창고입출전표 목록"_s;
    body.searchKeys = {u"전체"_s, u"이동구분(0 출고/1 입고)"_s, u"매출전표 발행분"_s, u"입고전표 발행분"_s, u"직접입력분"_s, u"작업사유"_s,
                       u"제품코드"_s, u"상품비고"_s, u"거래처명"_s};
    body.listColumns = {{u"작업일자"_s, u"작업일자"_s, ListColumn::Date},
                        {u"전표번호"_s, u"전표번호"_s},
                        {u"이동구분명"_s, u"구분"_s},
                        {u"거래처명"_s, u"거래처"_s},
                        {u"품목수"_s, u"품목"_s, ListColumn::Integer},
                        {u"총수량"_s, u"수량"_s, ListColumn::Number},
                        {u"담당자명"_s, u"담당자"_s},
                        {u"전표참조키"_s, u"발행전표"_s},
                        {u"작업사유"_s, u"작업사유"_s}};
    build(h.box, body);
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        m_slip.setWorkDate(StockUi::dateOf(m_date));
        m_lines->refresh();
    });
}

void WarehouseSlipScreen::showPartner()
{
    const QString code = m_partner->text().trimmed();
    m_partnerName->setText(code.isEmpty() ? QString()
                                          : ValueUtility::text(Db::scalar(u"SELECT 거래처명 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {code})));
}

void WarehouseSlipScreen::showHeader()
{
    const QSignalBlocker b(m_date);
    StockUi::setDate(m_date, m_slip.작업일자);
    (m_slip.이동구분 == 1 ? m_in : m_out)->setChecked(true);
    StockUi::selectData(m_staff, m_slip.담당자코드);
    m_partner->setText(m_slip.거래처코드);
    showPartner();
    m_reason->setText(m_slip.작업사유);
    QString n = m_slip.isNew() ? u"새 전표"_s : u"No. "_s + m_slip.전표번호;
    if (m_slip.isIssued())
        n += u"  (자동발행: "_s + m_slip.전표참조키 + u")"_s;
    m_number->setText(n);
    const bool editable = !m_slip.isIssued();
    for (QWidget *w : QList<QWidget *>{m_date, m_in, m_out, m_staff, m_partner, m_reason})
        w->setEnabled(editable);
    setLinesEnabled(editable);
}

void WarehouseSlipScreen::takeHeader()
{
    m_slip.작업일자 = StockUi::dateOf(m_date);
    m_slip.이동구분 = m_in->isChecked() ? 1 : 0;
    m_slip.담당자코드 = m_staff->currentData().toString();
    m_slip.거래처코드 = m_partner->text().trimmed();
    m_slip.작업사유 = m_reason->text();
}

void WarehouseSlipScreen::updateTotals()
{
    m_totals->setText(u"품목 "_s + QString::number(m_slip.lines().size()) + u"   이동수량 "_s + StockUi::qty(m_slip.totalQuantity()));
}

bool WarehouseSlipScreen::linesLocked()
{
    // A slip issued by a sales or receiving slip changes there only (the check says so).
    return m_slip.isIssued() && !cls창고입출전표::Fun수정가능(m_slip.전표일자, m_slip.전표번호);
}

int WarehouseSlipScreen::addSizesToSlip(SizeGrid &grid) { return grid.addTo(m_slip); }

void WarehouseSlipScreen::print()
{
    if (m_slip.isNew()) {
        inform(u"메세지"_s, u"저장된 전표를 선택한 후 인쇄하십시오."_s);
        return;
    }
    WarehousePrints::proc창고전표출력(m_slip.전표일자, m_slip.전표번호);
}

void WarehouseSlipScreen::reloadList()
{
    const int key = searchKey();
    if (!cls창고입출전표::confirmLongSearch(key))
        return;
    cls창고입출전표::ListQuery q;
    if (!cls창고입출전표::listQuery(key, listDateFrom(), listDateTo(), searchText(), &q)) {
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return;
    }
    m_list->setQuery(q.sql, q.binds);
}
