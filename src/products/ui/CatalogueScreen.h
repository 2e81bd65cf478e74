#pragma once
#include <QWidget>

class QLabel;
class QTableView;
class QueryListModel;
class ProductSearchBar;

// frm사용제품등록: takes products of the standard catalogue (제품) over into
// the store's master, or refreshes store products from it. Head store only
// (the menu refuses it on a chain store).
class CatalogueScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CatalogueScreen(QWidget *parent = nullptr);
    void search();
    // Takes the selected catalogue products over after asking.
    bool takeOverSelected();
    // Refreshes the descriptive columns of the selected products that the store has.
    bool refreshSelected();
    QueryListModel *model() const { return m_model; }
    QTableView *list() const { return m_list; }
    ProductSearchBar *searchBar() const { return m_bar; }

private:
    QStringList selectedCodes() const;
    ProductSearchBar *m_bar;
    QueryListModel *m_model;
    QTableView *m_list;
    QLabel *m_count;
};
