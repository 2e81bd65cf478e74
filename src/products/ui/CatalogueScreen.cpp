/*
 * Lists products of the standard catalogue and marks those the store already has in an added 등록
 * column. search adds that column by rewriting the start of the finder's SQL. F5 takes the
 * selected products over into the store master, and F6 reapplies catalogue data to them. Both
 * actions need the store code "0001", confirm with the user, report a summary and reload the list.
 */
#include "products/ui/CatalogueScreen.h"
#include "core/AppState.h"
#include "core/MessageSink.h"
#include "core/ui/QueryListModel.h"
#include "core/ui/UiStyle.h"
#include "products/ProductEditor.h"
#include "products/ui/ProductSearchBar.h"
#include "products/ui/ProductUi.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace ProductUi;

CatalogueScreen::CatalogueScreen(QWidget *parent) : ListScreen(listSetup(u"frm사용제품등록"_s, u"사용상품등록"_s, u"grd표준상품"_s), parent)
{
    m_bar = new ProductSearchBar(this, false);
    connect(m_bar, &ProductSearchBar::searchRequested, this, &CatalogueScreen::search);
    QList<ListColumn> cols = productColumns(true);
    // Column 1 shows the 등록 value that search's SQL computes; without that SQL change the column
    // would be empty.
    cols.insert(1, ListColumn{u"등록"_s, u"사용"_s});
    m_model->setColumns(cols);
    auto *hint = new QLabel(u"표준상품을 골라(Shift/Ctrl+방향키, Ctrl+A) 사용상품으로 등록합니다. \"사용\"은 이미 등록된 상품입니다."_s, this);
    hint->setWordWrap(true);
    addFilter(QString(), m_bar);
    bar()->setStretchFactor(m_bar, 1);
    filters()->addWidget(hint, 1, 0, 1, 4);
    addKey(u"cmd등록"_s, u"사용상품 등록"_s, QKeySequence(Qt::Key_F5), [this] { takeOverSelected(); });
    addKey(u"cmd갱신"_s, u"표준정보 갱신"_s, QKeySequence(Qt::Key_F6), [this] { refreshSelected(); });
    frame()->setContentsMargins(6, 6, 6, 6);
    resize(980, 620);
    // The first search runs with kind 전체 so the screen opens on the whole catalogue; the bar is
    // then set to 제품명 for the user's next search.
    m_bar->setKind(ProductSearch::전체);
    search();
    m_bar->setKind(ProductSearch::제품명);
    m_bar->textField()->setFocus();
}

void CatalogueScreen::search()
{
    ProductFinder f = m_bar->finder();
    f.catalogue = true;
    // The finder's SQL must begin with the 7 characters "SELECT ". The next step replaces them so
    // that the computed 등록 column comes ahead of the finder's own columns.
    ProductSql::ListSql l = f.statement();
    // Whether the store already has each catalogue product.
    l.sql.replace(0, 7,
                  u"SELECT CASE WHEN EXISTS (SELECT 1 FROM 사용상품 AS 사 WHERE 사.제품코드 = 제.제품코드 AND 사.Del_Chk = 0) THEN '사용' ELSE '' END AS 등록, "_s);
    m_model->setQuery(l.sql, l.binds);
    // The footer counts all rows of the query, e.g. "120 건".
    setFooter(QString::number(m_model->totalRows()) + u" 건"_s);
    fitColumns(view());
}

QStringList CatalogueScreen::selectedCodes() const
{
    QStringList out;
    // Every selected row gives its code. With no selection, the row under the cursor is used, so
    // one highlighted row still counts.
    for (const QModelIndex &i : view()->selectionModel()->selectedRows())
        out << m_model->value(i.row(), u"제품코드"_s).toString();
    if (out.isEmpty() && view()->currentIndex().isValid())
        out << m_model->value(view()->currentIndex().row(), u"제품코드"_s).toString();
    return out;
}

bool CatalogueScreen::takeOverSelected()
{
    // Only the head store registers products; chain stores receive them.
    if (app().StoreCode != u"0001"_s) {
        inform(u"Kavendo"_s, u"체인점에서 볼 수 없는 메뉴 입니다"_s, MsgIcon::Warning);
        return false;
    }
    const QStringList codes = selectedCodes();
    if (codes.isEmpty()) {
        inform(u"메세지"_s, u"등록할 표준상품을 선택하십시오."_s, MsgIcon::Warning);
        return false;
    }
    // The question names the number of chosen products, e.g. "선택한 3건…".
    if (!ask(u"사용상품등록"_s, u"선택한 "_s + QString::number(codes.size()) + u"건의 표준상품을 사용상품으로 등록하시겠습니까?"_s))
        return false;
    const CatalogueTakeOver::Result r = CatalogueTakeOver::takeOver(codes);
    inform(u"사용상품등록"_s, CatalogueTakeOver::summary(r));
    // The 등록 column changes after a take-over, so the list is queried again.
    m_model->reload();
    // Reports success only when at least one product was added or revived.
    return r.added + r.revived > 0;
}

bool CatalogueScreen::refreshSelected()
{
    if (app().StoreCode != u"0001"_s) {
        inform(u"Kavendo"_s, u"체인점에서 볼 수 없는 메뉴 입니다"_s, MsgIcon::Warning);
        return false;
    }
    const QStringList codes = selectedCodes();
    if (codes.isEmpty()) {
        inform(u"메세지"_s, u"갱신할 표준상품을 선택하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (!ask(u"표준정보 갱신"_s, u"선택한 상품의 상품명, 규격, 바코드 등 표준정보를 사용상품에 다시 적용하시겠습니까?\n(단가와 재고는 그대로 둡니다.)"_s))
        return false;
    // refresh returns how many store products were updated, and that count is shown to the user.
    const int n = CatalogueTakeOver::refresh(codes);
    inform(u"표준정보 갱신"_s, QString::number(n) + u"건의 사용상품을 갱신했습니다."_s);
    m_model->reload();
    return n > 0;
}
