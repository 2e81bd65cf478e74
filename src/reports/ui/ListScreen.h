#pragma once
#include <QAbstractItemView>
#include <QKeySequence>
#include <QWidget>
#include <functional>
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "reports/XlsxExport.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

// The list frame lives beside the report engine rather than in core/ui: its
// print and export go through reports, which sits above core, and every
// screen library that shows lists already links this one.

// How a list view behaves; the defaults are those of the back-office lists.
struct ListLook
{
    QAbstractItemView::SelectionMode selection = QAbstractItemView::ExtendedSelection;
    bool sorting = true;        // a header click sorts; the query's order until then
    bool alternate = true;      // alternating row colours
    bool tabLeaves = false;     // Tab leaves the list for the next field
    int rowHeight = 26;         // 0: the style's own
    int columnWidth = 84;       // default column width, 0: the style's own
    int minColumnWidth = 0;     // 0: the style's own
    bool stretchLast = true;
};

// The one builder of a read-only row list.
QTableView *listView(QWidget *parent, const QString &objectName, QAbstractItemModel *model, const ListLook &look = {});

// One column of a printed or exported list: the print table's column, its
// type there, and the spreadsheet column.
struct ListOutputColumn
{
    QString field;
    QString printType;
    XlsxColumn xlsx;
};

// What a list screen is made of. Empty texts take the usual ones.
struct ListScreenSetup
{
    QString formName;
    QString title;              // window title
    bool period = true;         // the period in the filter bar
    QString periodCaption;      // "조회기간"
    QString fromName;           // "dtp시작일자"
    QString toName;             // "dtp종료일자"
    bool filterBox = true;      // filters inside a "조회조건" box
    bool search = true;         // cmd조회
    QKeySequence searchKey = QKeySequence(Qt::Key_F8);
    bool print = true;          // cmd인쇄 (F7)
    QString printCaption;       // "인쇄"
    bool exports = false;       // cmd엑셀 (F9)
    bool close = true;          // cmd닫기
    QKeySequence closeKey;
    bool totals = true;         // the totals row
    QString totalsName;         // "lbl합계"
    QString listName;           // "grd목록"
    ListLook look;
    UiStyle::KeyLook keys = UiStyle::KeyLook::Form;
    QSize size{1000, 660};      // size hint
};

// The frame of a list screen: period and filter bar, the list over a
// QueryListModel, a totals row, the command keys (F8 조회, F7 인쇄, F9 엑셀,
// then the screen's own, 닫기 at the right) and printing or exporting the
// rows read through the report engine.
class ListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ListScreen(const ListScreenSetup &setup, QWidget *parent = nullptr);
    QueryListModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }
    QString footerText() const;
    void setPeriod(const QString &from, const QString &to);
    QString from() const;
    QString to() const;
    // Runs the list again with the filters on the screen.
    virtual void reload() = 0;
    virtual void print() {}
    virtual void exportList() {}
    QSize sizeHint() const override { return m_size; }
    // A date field as the period's ("yyyy-MM-dd", calendar popup).
    static QDateEdit *dateEdit(QWidget *parent, const QString &name, const QDate &date);

protected:
    // The filter grid: row 0 holds the filter bar (the period first).
    QGridLayout *filters() const { return m_filters; }
    QHBoxLayout *bar() const { return m_bar; }
    // A caption (none when empty) and a field in the filter bar, after the
    // period and the fields before; right: at the bar's right end.
    void addFilter(const QString &caption, QWidget *field, bool right = false);
    // The whole frame, top to bottom: filters, list, totals, commands.
    QVBoxLayout *frame() const { return m_frame; }
    QHBoxLayout *commands() const { return m_commands; }
    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    QLabel *totals() const { return m_footer; }
    // Shows the rows of a model of the screen's own (one that edits a column,
    // say) in place of the frame's, which goes.
    void useModel(QueryListModel *model);
    // A command key of the screen's own, before the stretch (and 닫기).
    QPushButton *addKey(const QString &objectName, const QString &text, const QKeySequence &key,
                        const std::function<void()> &onClick);
    // Caption and edit at (row, col) of the filter grid; Enter runs the list.
    QLineEdit *addEdit(int row, int col, const QString &caption, const QString &name, int width = 110);
    // Caption and a choice of "---전체---" and the rows (code, name) of sql.
    QComboBox *addCombo(int row, int col, const QString &caption, const QString &name, const QString &sql,
                        const QVariantList &binds = {});
    static QString comboValue(const QComboBox *c);
    void setFooter(const QString &text);
    // Runs a query into the list; the message when it fails.
    void runList(const QString &sql, const QVariantList &binds);
    template<class Query> void runList(const Query &q) { runList(q.sql, q.binds); }
    // Prints the shown rows through a report form; "출력할 목록이 없습니다" when empty.
    void printRows(const QString &reportFile, const QString &windowTitle, const QList<ListOutputColumn> &cols,
                   const std::function<QVariantList(int)> &row, const QList<QPair<QString, QString>> &formulas,
                   const QString &progress = QString(), const QString &reportName = QString());
    void exportRows(const QString &fileBase, const QString &title, const QList<ListOutputColumn> &cols,
                    const std::function<QVariantList(int)> &row);
    QString periodText() const;
    static QString shopName();
    QVariant val(int row, const char *field) const;
    QVariant money(int row, const char *field) const;

    QueryListModel *m_model;

private:
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QGridLayout *m_filters;
    QHBoxLayout *m_bar;
    QVBoxLayout *m_frame;
    QHBoxLayout *m_commands;
    QTableView *m_view;
    QLabel *m_footer;
    UiStyle::KeyLook m_keys;
    QSize m_size;
};
