#pragma once
#include <QWidget>
#include "reports/ui/ListScreen.h"

class QLabel;
class QTableView;
class QueryListModel;
class ProductSearchBar;

// frm사용제품등록: takes products of the standard catalogue (제품) over into
// the store's master, or refreshes store products from it. Head store only
// (the menu refuses it on a chain store).
class CatalogueScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit CatalogueScreen(QWidget *parent = nullptr);
    void search();
    void reload() override { search(); }
    // Takes the selected catalogue products over after asking.
    bool takeOverSelected();
    // Refreshes the descriptive columns of the selected products that the store has.
    bool refreshSelected();
    QTableView *list() const { return view(); }
    ProductSearchBar *searchBar() const { return m_bar; }

private:
    QStringList selectedCodes() const;
    ProductSearchBar *m_bar;
};
