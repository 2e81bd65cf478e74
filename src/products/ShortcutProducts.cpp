/*
 * Adds, renumbers and removes touch-counter shortcut rows in 바로가기상품; insert takes the product
 * code, while reorder and removal pick the row by 일련번호.
 */
#include "products/ShortcutProducts.h"
#include "core/Db.h"

using namespace Qt::StringLiterals;

namespace ShortcutProducts {
void add(const QString &code, int order)
{
    Db::run(u"INSERT INTO 바로가기상품 (상품코드, 출력순서) VALUES (?, ?)"_s, {code, order});
}

void setOrder(const QVariant &id, int order)
{
    Db::run(u"UPDATE 바로가기상품 SET 출력순서 = ? WHERE 일련번호 = ?"_s, {order, id});
}

void remove(const QVariant &id)
{
    Db::run(u"DELETE FROM 바로가기상품 WHERE 일련번호 = ?"_s, {id});
}
}
