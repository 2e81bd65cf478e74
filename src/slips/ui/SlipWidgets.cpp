/*
 * Keyboard helpers shared by the slip screens. PickDialog runs a caller-supplied query into a
 * QueryListModel for the typed text, and lets Enter search and then pick; accept records the
 * picked row so value() can read its fields after exec returns. TickProxy lays a check state over
 * column 0 of a QueryListModel, keyed by date and slip number rather than by row position, so a
 * tick stays on a slip with the same key after the list is re-sorted or reloaded. EnterGridView
 * turns the delegate's Enter-commit hint into a subclass's moveOn step.
 */
#include "slips/ui/SlipWidgets.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

PickDialog::PickDialog(const QString &title, const QList<ListColumn> &columns,
                       std::function<void(QueryListModel *, const QString &)> query, QWidget *parent)
    : QDialog(parent), m_query(std::move(query))
{
    setWindowTitle(title);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"txt검색"_s);
    m_text->setMinimumHeight(30);
    m_model = new QueryListModel(this);
    m_model->setColumns(columns);
    m_view = new QTableView(this);
    m_view->setObjectName(u"grd검색"_s);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setDefaultSectionSize(26);
    auto *hint = new QLabel(u"찾을 내용을 입력하고 Enter, ↓ 로 목록에서 고른 뒤 Enter (Esc 취소)"_s, this);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_text);
    lay->addWidget(m_view, 1);
    lay->addWidget(hint);
    // The text box and the grid both send their key presses through eventFilter, where Enter means
    // something different for each.
    m_text->installEventFilter(this);
    m_view->installEventFilter(this);
    connect(m_view, &QTableView::doubleClicked, this, &PickDialog::accept);
    resize(640, 440);
}

bool PickDialog::pick(const QString &text)
{
    m_text->setText(text);
    search();
    m_text->setFocus();
    // m_row is set only in accept, so value() returns data only after this returns true.
    return exec() == QDialog::Accepted;
}

void PickDialog::search()
{
    m_query(m_model, m_text->text().trimmed());
    // Selecting row 0 lets Enter in the grid, or a second Enter in the text box, take the first
    // hit without arrow keys.
    if (m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(0, 0));
    m_view->resizeColumnsToContents();
}

QVariant PickDialog::value(const QString &field) const { return m_row < 0 ? QVariant() : m_model->value(m_row, field); }

void PickDialog::accept()
{
    const QModelIndex i = m_view->currentIndex();
    // With no current row, for example on an empty result, the dialog stays open.
    if (!i.isValid())
        return;
    m_row = i.row();
    QDialog::accept();
}

bool PickDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == m_text) {
            if (enter) {
                // A second Enter on an unchanged text takes the first row.
                if (m_text->property("tvxSearched").toString() == m_text->text() && m_model->rowCount() > 0) {
                    accept();
                } else {
                    search();
                    m_text->setProperty("tvxSearched", m_text->text());
                }
                // Enter is consumed here so QDialog's own Enter handling does not also run.
                return true;
            }
            if (k->key() == Qt::Key_Down) {
                m_view->setFocus();
                return true;
            }
        } else if (watched == m_view && enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TickProxy::keyOf(int row) const
{
    auto *m = qobject_cast<QueryListModel *>(sourceModel());
    if (!m)
        return QString();
    // The key is "date|number", with the date read from m_dateField; ticked() splits it back on
    // '|'.
    return m->value(row, m_dateField).toString() + u'|' + m->value(row, u"전표번호"_s).toString();
}

QList<QPair<QString, QString>> TickProxy::ticked() const
{
    QList<QPair<QString, QString>> out;
    for (const QString &k : m_ticked) {
        const QStringList p = k.split(u'|');
        // A key that does not split into exactly two parts, for example one whose number contains
        // '|', is left out.
        if (p.size() == 2)
            out << qMakePair(p[0], p[1]);
    }
    // Pairs sort by date text first, then by number text.
    std::sort(out.begin(), out.end());
    return out;
}

void TickProxy::clearTicks()
{
    m_ticked.clear();
    // Every row's column 0 is signalled, so views repaint all ticks as unchecked.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

Qt::ItemFlags TickProxy::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TickProxy::data(const QModelIndex &index, int role) const
{
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_ticked.contains(keyOf(index.row())) ? Qt::Checked : Qt::Unchecked;
    return QIdentityProxyModel::data(index, role);
}

bool TickProxy::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const QString k = keyOf(index.row());
        if (value.toInt() == Qt::Checked)
            m_ticked.insert(k);
        else
            m_ticked.remove(k);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    return QIdentityProxyModel::setData(index, value, role);
}

// ---------------------------------------------------------------- grid typing

void EnterGridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The editor is first closed with NoHint, so the base view makes no move of its own. An Enter
    // commit (SubmitModelCache) then goes to moveOn, and Tab or Backtab hints are passed on for
    // the usual walk.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveOn();
    else if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        QTableView::closeEditor(editor, hint);
}

void EnterGridView::commitOpenEditor()
{
    // Only an open cell editor has anything to commit.
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = QApplication::focusWidget();
    // The focus widget counts as the editor only when it sits inside the viewport; focus on a
    // button or another field leaves nothing to commit.
    if (editor && viewport()->isAncestorOf(editor)) {
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}
