/*
 * Size-by-size quantity entry for one style at a time. Typing a style or one of its product codes
 * asks SizeGrid for its sizes. A one-row table model then shows a column per size, with quantities
 * stored in that grid, which the panel owns and the model points to. Enter steps through the size
 * cells, and passing the last one calls add. add hands the grid to the commit callback and returns
 * focus to the style field. After each change made outside the model, the panel resets the model
 * so the view re-reads columns.
 */
#include "slips/ui/SizeEntryPanel.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "slips/ui/SlipWidgets.h"
#include "slips/ui/StockSlipWidgets.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- model

SizeQuantityModel::SizeQuantityModel(SizeGrid *grid, QObject *parent) : QAbstractTableModel(parent), m_grid(grid) {}

// The model has one row when the grid has sizes and none otherwise, so an empty grid shows only
// headers.
int SizeQuantityModel::rowCount(const QModelIndex &parent) const { return parent.isValid() || m_grid->isEmpty() ? 0 : 1; }
int SizeQuantityModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_grid->sizeCount(); }

QVariant SizeQuantityModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Every vertical header reads 수량, since there is only ever one row.
    if (o == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(u"수량"_s) : QVariant();
    if (section < 0 || section >= m_grid->sizeCount())
        return {};
    const StyleSize &s = m_grid->sizes().at(section);
    if (role == Qt::DisplayRole)
        return s.name;
    if (role == Qt::ToolTipRole)
        return QString(s.product.제품코드 + u"  "_s + s.product.제품명);
    return {};
}

QVariant SizeQuantityModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_grid->sizeCount())
        return {};
    const double q = m_grid->quantity(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A zero quantity shows blank in both display and edit, so the editor opens empty instead
        // of showing 0.
        return q == 0 ? QString() : StockUi::qty(q);
    case Qt::EditRole:
        return q == 0 ? QString() : QString::number(q);
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        return m_grid->sizes().at(index.column()).product.제품명;
    default:
        return {};
    }
}

Qt::ItemFlags SizeQuantityModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool SizeQuantityModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // Text is trimmed and commas removed, so " 1,200 " becomes 1200. Empty text sets 0, and
    // non-numeric text warns and changes nothing.
    QString t = value.toString().trimmed();
    t.remove(u',');
    bool ok = true;
    const double q = t.isEmpty() ? 0 : t.toDouble(&ok);
    if (!ok) {
        inform(u"사이즈입력"_s, u"수량을 숫자로 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    // When the grid rejects the quantity, no dataChanged is sent.
    if (!m_grid->setQuantity(index.column(), q))
        return false;
    emit dataChanged(index, index);
    return true;
}

// Resetting makes views re-read the row and column counts after the grid was changed directly, for
// example by a new style or a commit.
void SizeQuantityModel::refresh()
{
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------- view

void SizeRowView::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc are handled here only outside editing. While a cell is open, they go to the
    // base view so the editor closes.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (state() != QAbstractItemView::EditingState) {
        if (enter) {
            moveOn();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            emit escaped();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}



void SizeRowView::moveOn()
{
    const QModelIndex i = currentIndex();
    if (!model() || model()->columnCount() == 0)
        return;
    // For example, with 5 sizes and the current cell in column 4, next is 5, which is not less
    // than 5, so lastPassed fires and the panel adds the quantities. With no current cell, entry
    // starts at column 0.
    const int next = i.isValid() ? i.column() + 1 : 0;
    if (next >= model()->columnCount()) {
        emit lastPassed();
        return;
    }
    const QModelIndex n = model()->index(0, next);
    setCurrentIndex(n);
    scrollTo(n);
    edit(n);
}

// ---------------------------------------------------------------- panel

SizeEntryPanel::SizeEntryPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"pnl사이즈입력"_s);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(4);
    auto *label = new QLabel(u"스타일"_s, this);
    m_style = new QLineEdit(this);
    m_style->setObjectName(u"txt스타일"_s);
    m_style->setPlaceholderText(u"스타일/상품코드"_s);
    m_style->setToolTip(u"스타일(구분키 앞 9자리) 또는 그 스타일 상품의 코드/바코드를 입력하고 Enter, F3: 스타일 목록, Esc: 지우기"_s);
    m_style->setFixedWidth(116);
    label->setBuddy(m_style);
    m_pick = new QPushButton(u"…"_s, this);
    m_pick->setObjectName(u"cmd스타일검색"_s);
    m_pick->setToolTip(u"스타일 목록(F3)"_s);
    m_pick->setFocusPolicy(Qt::NoFocus);
    m_pick->setFixedWidth(28);
    m_name = new QLabel(this);
    m_name->setObjectName(u"lbl스타일명"_s);
    m_name->setFixedWidth(96);
    m_name->setFrameShape(QFrame::StyledPanel);
    m_model = new SizeQuantityModel(&m_grid, this);
    m_view = new SizeRowView(this);
    m_view->setObjectName(u"grd사이즈"_s);
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing any key on a cell starts editing it.
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_view->verticalHeader()->setDefaultSectionSize(24);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setDefaultSectionSize(52);
    m_view->horizontalHeader()->setMinimumSectionSize(40);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_view->setToolTip(u"사이즈별 수량을 입력하고 Enter, 마지막 사이즈에서 Enter 하면 전표에 추가됩니다"_s);
    m_add = new QPushButton(u"추가"_s, this);
    m_add->setObjectName(u"cmd사이즈추가"_s);
    m_add->setFocusPolicy(Qt::TabFocus);
    lay->addWidget(label);
    lay->addWidget(m_style);
    lay->addWidget(m_pick);
    lay->addWidget(m_name);
    lay->addWidget(m_view, 1);
    lay->addWidget(m_add);
    // The height is fixed once the view's headers and frame exist.
    fitHeight();

    // The filter catches Enter, F3 and Esc in the style field.
    m_style->installEventFilter(this);
    connect(m_pick, &QPushButton::clicked, this, [this] { pickStyle(); });
    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    // Enter past the last size adds, the same as the 추가 button.
    connect(m_view, &SizeRowView::lastPassed, this, [this] { add(); });
    connect(m_view, &SizeRowView::escaped, this, &SizeEntryPanel::clearEntry);
    setTabOrder(m_style, m_view);
    setTabOrder(m_view, m_add);
}

void SizeEntryPanel::fitHeight()
{
    // The header, one row and room for a scroll bar when the sizes overflow.
    const int h = m_view->horizontalHeader()->sizeHint().height() + m_view->verticalHeader()->defaultSectionSize()
        + m_view->horizontalScrollBar()->sizeHint().height() + 2 * m_view->frameWidth();
    m_view->setFixedHeight(h);
}

bool SizeEntryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_style) {
        // Accepting the shortcut override makes F3 and Esc arrive as key presses to the field
        // instead of firing a window shortcut bound to the same key.
        if (event->type() == QEvent::ShortcutOverride) {
            // F3 and Esc belong to the style field here, not to the screen.
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_F3 || k->key() == Qt::Key_Escape) {
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Enter on an empty field opens the style list; otherwise the typed text is looked up.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (m_style->text().trimmed().isEmpty())
                    pickStyle();
                else
                    lookUp(m_style->text());
                return true;
            }
            if (k->key() == Qt::Key_F3) {
                pickStyle();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                clearEntry();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool SizeEntryPanel::lookUp(const QString &text)
{
    // On failure, the text is selected for retyping. On success, the field is rewritten with the
    // grid's style, so a typed product code is replaced by its style.
    if (!m_grid.setStyle(text)) {
        m_style->setFocus();
        m_style->selectAll();
        return false;
    }
    m_style->setText(m_grid.style());
    m_name->setText(m_grid.name());
    m_name->setToolTip(m_grid.name());
    m_model->refresh();
    m_view->resizeColumnsToContents();
    // Columns are sized to their contents but kept at least 52 pixels wide. The first size cell
    // then opens for entry.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_view->setColumnWidth(c, qMax(m_view->columnWidth(c), 52));
    openCell(0);
    return true;
}

void SizeEntryPanel::openCell(int column)
{
    // Past the last column this does nothing, so a style with no sizes opens no cell.
    if (column >= m_model->columnCount())
        return;
    const QModelIndex i = m_model->index(0, column);
    m_view->setFocus();
    m_view->setCurrentIndex(i);
    m_view->scrollTo(i);
    m_view->edit(i);
}

bool SizeEntryPanel::pickStyle()
{
    PickDialog d(u"스타일검색"_s,
                 {{u"스타일"_s, u"스타일"_s, ListColumn::Text},
                  {u"스타일명"_s, u"스타일명"_s, ListColumn::Text},
                  {u"상품수"_s, u"사이즈수"_s, ListColumn::Integer},
                  {u"대표상품"_s, u"상품명"_s, ListColumn::Text}},
                 [](QueryListModel *m, const QString &text) {
                     QString sql;
                     QVariantList binds;
                     SizeGrid::styleListQuery(text, &sql, &binds);
                     m->setQuery(sql, binds);
                 },
                 this);
    d.setObjectName(u"frm스타일검색"_s);
    d.resize(560, 420);
    // When the field still shows the loaded style, the list opens unfiltered; otherwise the typed
    // text filters it. A cancelled pick returns false.
    const QString typed = m_style->text().trimmed();
    if (!d.pick(typed == m_grid.style() ? QString() : typed))
        return false;
    return lookUp(d.value(u"스타일"_s).toString());
}

int SizeEntryPanel::add()
{
    // Any open editor is committed first, so its value reaches the grid before commit reads it.
    // With no commit callback set, nothing is added and 0 is returned.
    m_view->commitOpenEditor();
    if (!commit)
        return 0;
    const int n = commit(m_grid);
    // The model is reset after commit because commit receives the grid and may change it. Only a
    // positive count emits added and moves focus back to the style field.
    m_model->refresh();
    if (n > 0) {
        emit added(n);
        focusStyle();
    }
    return n;
}

void SizeEntryPanel::clearEntry()
{
    // The grid, the size columns, the style text and the name all return to empty, and focus goes
    // back to the style field.
    m_grid.clear();
    m_model->refresh();
    m_style->clear();
    m_name->clear();
    m_name->setToolTip(QString());
    focusStyle();
}

void SizeEntryPanel::focusStyle()
{
    m_style->setFocus();
    m_style->selectAll();
}
