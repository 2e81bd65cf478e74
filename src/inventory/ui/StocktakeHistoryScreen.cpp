/*
 * Provides the stocktake history list and the stocktake options screen. The history screen is a
 * ListScreen set up by historySetup. reload queries cls재고실사이력 rows for the period, and each move
 * of the current row loads that record's LOS quantity, LOS amount and remark into the edit fields,
 * keeping its date and ID in m_date and m_id for saveRow and deleteRow. The options screen builds
 * one checkbox for each entry of optionFlags. The setting name is also the checkbox's object name,
 * so save can find each box again and write it back to the store settings.
 */
#include "inventory/ui/StocktakeHistoryScreen.h"
#include "core/Clock.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ui/MoneyEdit.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "inventory/cls재고실사이력.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QDateEdit>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Runs before the ListScreen base is built: the history list has neither a filter box nor
// printing.
ListScreenSetup historySetup()
{
    ListScreenSetup s;
    s.formName = u"frm재고실사이력"_s;
    s.title = u"재고실사이력"_s;
    s.periodCaption = u"조사일자"_s;
    s.filterBox = false;
    s.print = false;
    s.totalsName = u"lbl건수"_s;
    s.listName = u"grd이력"_s;
    s.look = StockUi::listLook();
    return s;
}
}

StocktakeHistoryScreen::StocktakeHistoryScreen(QWidget *parent) : ListScreen(historySetup(), parent)
{
    // The default period is the year up to the work date.
    setPeriod(WorkDate::addDays(Clock::workDate(), -365), Clock::workDate());
    m_model->setColumns({{u"조사일자"_s, u"조사일자"_s, ListColumn::Date},
                         {u"이력ID"_s, u"이력ID"_s},
                         {u"재고상품건수"_s, u"상품건수"_s, ListColumn::Integer},
                         {u"초과수량"_s, u"초과수량"_s, ListColumn::Number},
                         {u"부족수량"_s, u"부족수량"_s, ListColumn::Number},
                         {u"LOS수량"_s, u"LOS수량"_s, ListColumn::Number},
                         {u"LOS금액"_s, u"LOS금액"_s, ListColumn::Money},
                         {u"총재고금액"_s, u"총재고금액"_s, ListColumn::Money},
                         {u"비고"_s, u"비고"_s},
                         {u"UP_Date"_s, u"변경일시"_s}});
    StockUi::stretchColumn(view(), 8);
    // Moving the current row is what fills the edit fields below the list.
    connect(view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) { showRow(i.row()); });

    auto *edit = new QHBoxLayout;
    edit->addWidget(new QLabel(u"LOS수량"_s, this));
    m_los = new QLineEdit(this);
    m_los->setObjectName(u"txtLOS수량"_s);
    m_los->setMaximumWidth(90);
    edit->addWidget(m_los);
    edit->addWidget(new QLabel(u"LOS금액"_s, this));
    m_losAmount = new MoneyEdit(u"txtLOS금액"_s, this);
    m_losAmount->setMaximumWidth(130);
    edit->addWidget(m_losAmount);
    edit->addWidget(new QLabel(u"비고"_s, this));
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(u"txt비고"_s);
    edit->addWidget(m_remark, 1);
    // Places the edit row directly under the totals label inside the list's frame.
    frame()->insertLayout(frame()->indexOf(totals()) + 1, edit);
    addKey(u"cmd수정"_s, u"수정"_s, QKeySequence(Qt::Key_F5), [this] { saveRow(); });
    addKey(u"cmd삭제"_s, u"삭제"_s, QKeySequence(Qt::Key_F6), [this] { deleteRow(); });
    reload();
    resize(980, 600);
}

void StocktakeHistoryScreen::reload()
{
    QString sql;
    QVariantList b;
    cls재고실사이력::listQuery(from(), to(), &sql, &b);
    m_model->setQuery(sql, b);
    setFooter(u"전체건수: "_s + QString::number(m_model->totalRows()) + u" 건"_s);
    // Setting the first row fires currentRowChanged and so calls showRow; with no rows nothing
    // fires, so the fields are cleared explicitly.
    if (m_model->rowCount() > 0)
        view()->setCurrentIndex(m_model->index(0, 0));
    else
        showRow(-1);
}

void StocktakeHistoryScreen::showRow(int row)
{
    cls재고실사이력 h;
    // Reloads the record by date and ID; a row past the end or a record that is gone clears the
    // fields and m_id, so save and delete then refuse.
    if (row < 0 || row >= m_model->totalRows()
        || !h.RecordSelect(m_model->value(row, u"조사일자"_s).toString(), m_model->value(row, u"이력ID"_s).toString())) {
        m_date.clear();
        m_id.clear();
        m_los->clear();
        m_losAmount->setValue(Money());
        m_remark->clear();
        return;
    }
    m_date = h.조사일자;
    m_id = h.이력ID;
    m_los->setText(StockUi::qty(h.LOS수량));
    m_losAmount->setValue(h.LOS금액);
    m_remark->setText(h.비고);
}

bool StocktakeHistoryScreen::saveRow()
{
    cls재고실사이력 h;
    // Loads the stored record again, so fields this screen does not show keep their values when it
    // is updated.
    if (m_id.isEmpty() || !h.RecordSelect(m_date, m_id)) {
        inform(u"메세지"_s, u"수정할 자료가 없습니다."_s);
        return false;
    }
    bool ok = false;
    // Commas are dropped first, so "1,250" reads as 1250. Blank text fails to parse but is allowed
    // and stores 0.
    const double los = m_los->text().trimmed().remove(u',').toDouble(&ok);
    if (!ok && !m_los->text().trimmed().isEmpty()) {
        inform(u"메세지"_s, u"LOS수량을 숫자로 입력하여 주십시오."_s, MsgIcon::Warning);
        return false;
    }
    h.LOS수량 = los;
    h.LOS금액 = m_losAmount->value();
    h.비고 = m_remark->text().trimmed();
    h.작업구분 = 1;
    if (!h.UpDate())
        return false;
    // The row is noted before the reload, then the cursor goes back to it if it still exists.
    const int row = view()->currentIndex().row();
    // Reruns the current query only; the period and the footer stay as they were.
    m_model->reload();
    if (row >= 0 && row < m_model->rowCount())
        view()->setCurrentIndex(m_model->index(row, 0));
    return true;
}

bool StocktakeHistoryScreen::deleteRow()
{
    if (m_id.isEmpty()) {
        inform(u"메세지"_s, u"삭제할 자료가 없습니다."_s);
        return false;
    }
    // The default answer is No.
    if (!askDefaultNo(u"삭제"_s, u"선택하신 자료를 삭제 하시겠습니까?"_s))
        return false;
    cls재고실사이력 h;
    if (!h.Delete(m_date, m_id))
        return false;
    // A full reload, which puts the cursor on the first row again.
    reload();
    return true;
}

// ---------------------------------------------------------------- options

namespace {
const QList<QPair<QString, QString>> &optionFlags()
{
    // Each pair is a setting name, also used as the checkbox object name, and its label.
    static const QList<QPair<QString, QString>> flags{{u"조사상품등록"_s, u"조사 중 등록되지 않은 상품 등록"_s},
                                                       {u"조사데이터검색"_s, u"조사 자료 검색"_s},
                                                       {u"조사비고저장"_s, u"조사 비고를 상품마다 저장"_s},
                                                       {u"조사주문단위"_s, u"조사하면서 주문단위 입력"_s},
                                                       {u"매입단가없는상품재고조사허용"_s, u"매입단가 없는 상품도 조사 허용"_s}};
    return flags;
}
}

StocktakeOptionsScreen::StocktakeOptionsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frm재고조사환경설정"_s);
    setWindowTitle(u"재고조사환경설정"_s);
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    for (const auto &f : optionFlags()) {
        auto *c = new QCheckBox(f.second, this);
        c->setObjectName(f.first);
        // A box starts checked only when the stored value is exactly 1.
        c->setChecked(settings().store.num(f.first) == 1);
        form->addRow(c);
    }
    auto *remark = new QLineEdit(settings().store.text(u"조사비고"_s), this);
    remark->setObjectName(u"조사비고"_s);
    // The remark is limited to 50 characters.
    remark->setMaxLength(50);
    form->addRow(u"조사 비고"_s, remark);
    lay->addLayout(form);
    lay->addStretch(1);
    auto *note = new QLabel(u"재고조사 화면에서 쓰는 설정입니다."_s, this);
    lay->addLayout(UiStyle::saveCloseBar(this, note, [this] { save(); }));
    resize(460, 300);
}

bool StocktakeOptionsScreen::save()
{
    StoreRowValues values;
    for (const auto &f : optionFlags())
        values << qMakePair(f.first, QVariant(findChild<QCheckBox *>(f.first)->isChecked() ? 1 : 0));
    values << qMakePair(u"조사비고"_s, QVariant(findChild<QLineEdit *>(u"조사비고"_s)->text().trimmed()));
    // The settings row is saved first; the values in memory change only after it succeeds, so they
    // never run ahead of what is stored.
    if (!SaveStoreSettingsRow(values))
        return false;
    for (const auto &v : values)
        settings().store.set(v.first, v.second);
    inform(u"메세지"_s, u"저장하였습니다."_s);
    return true;
}
