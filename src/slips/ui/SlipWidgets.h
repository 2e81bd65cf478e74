#pragma once
#include <QDialog>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <functional>
#include "core/Money.h"
#include "core/ui/MoneyEdit.h"
#include "core/ui/QueryListModel.h"

// A grid typed into by keyboard: Enter on a finished cell moves on, Tab
// walks as usual; the subclass says where "on" is.
class EnterGridView : public QTableView
{
public:
    using QTableView::QTableView;
    // Commits the cell being typed in (a save or a button click leaves it open).
    void commitOpenEditor();

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    virtual void moveOn() = 0;
};

// A list of rows found by a typed text; Enter (or a double click) picks the row.
class PickDialog : public QDialog
{
    Q_OBJECT
public:
    // query fills the model for the text typed.
    PickDialog(const QString &title, const QList<ListColumn> &columns,
               std::function<void(QueryListModel *, const QString &)> query, QWidget *parent = nullptr);
    // Shows the dialog with the text; true when a row was picked.
    bool pick(const QString &text);
    QVariant value(const QString &field) const;
    QueryListModel *model() const { return m_model; }
    QLineEdit *searchEdit() const { return m_text; }
    QTableView *view() const { return m_view; }
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    QLineEdit *m_text;
    QTableView *m_view;
    QueryListModel *m_model;
    std::function<void(QueryListModel *, const QString &)> m_query;
    int m_row = -1;
};

// The slip list with a tick in its first column (space toggles it).
class TickProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    // dateField: the list's date column ("작업일자" for slips, "작성일자" for invoices).
    explicit TickProxy(QObject *parent = nullptr, const QString &dateField = QStringLiteral("작업일자"))
        : QIdentityProxyModel(parent), m_dateField(dateField)
    {
    }
    // The key of a row: its date and slip number.
    QString keyOf(int row) const;
    QList<QPair<QString, QString>> ticked() const;
    void clearTicks();
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QString m_dateField;
    QSet<QString> m_ticked;
};
