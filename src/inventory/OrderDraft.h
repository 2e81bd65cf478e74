#pragma once
#include <QString>
#include "core/Db.h"
#include "core/Money.h"

// Lines of the order list being drafted (발주상품 rows with 임시번호 1 and no
// order number) that other screens add. Inline on core alone because the
// sales analysis that adds them sits below the inventory. Each joins the
// caller's transaction and throws SqlError.
namespace OrderDraft {
struct Line
{
    QString code;
    QString name;
    QString unit;
    double qty = 0;
    Money price;
    QString partner;
    double target = 0;
    double stock = 0;
};

// Drops the product's drafted line of the store.
inline void remove(const QString &code, const QString &store)
{
    using namespace Qt::StringLiterals;
    Db::run(u"DELETE FROM 발주상품 WHERE 임시번호 = 1 AND 제품코드 = ? AND COALESCE(매장코드, '') = ?"_s, {code, store});
}

// Adds a drafted line of the day under line number seq.
inline void add(const QString &date, int seq, const Line &l, const QString &store)
{
    using namespace Qt::StringLiterals;
    Db::run(u"INSERT INTO 발주상품 (발주일자, 발주번호, 일련번호, 제품코드, 제품명, 취급단위, 주문수량, 입고단가, 금액, 비고, "
            "주문CHK, 입고수량, 임시번호, 거래처코드, 적정재고, 현재고, 매입여부, 매장코드) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0, 0, 1, ?, ?, ?, 0, ?)"_s,
            {date, u""_s, seq, l.code, l.name, l.unit, l.qty, l.price.toDb(), (l.price * l.qty).toDb(), l.partner, l.target,
             l.stock, store});
}
}
