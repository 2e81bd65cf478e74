#pragma once
// A small shop for the stock lists: products with stock figures set
// directly, and warehouse transfer slips to branch stores.
#include "slips/SlipFixture.h"

namespace StockFx {
struct Product
{
    QString code;
    QString name;
    QString spec;
    double stock = 0;
    double warehouse = 0;
    double target = 0;
    double safety = 0;
    qint64 average = 0;
    qint64 purchase = 0;
    QString barcode;
    QString cls = QStringLiteral("01");
    QString supplier;
    int dispensing = 0;
    QString memo;
    int deleted = 0;
};

inline void add(const Product &p)
{
    using namespace Qt::StringLiterals;
    Fx::product(p.code, p.name, p.purchase, 1500, p.barcode);
    Db::run(u"UPDATE 사용상품 SET 규격 = ?, 재고수량 = ?, 창고수량 = ?, 적정재고 = ?, 안전재고 = ?, 평균단가 = ?, 제품분류 = ?, "
            "매입거래처 = ?, 조제약여부 = ?, Chk_Memo = ?, Del_Chk = ? WHERE 제품코드 = ?"_s,
            {p.spec, p.stock, p.warehouse, p.target, p.safety, Money::won(p.average).toDb(), p.cls, p.supplier, p.dispensing, p.memo,
             p.deleted, p.code});
}

// A warehouse transfer slip written as the warehouse screens leave it:
// movement 0 out to the branch store, 1 back from it, as the consignment
// screen writes them.
inline void transfer(const QString &date, const QString &number, const QString &branch, int movement,
                     const QList<QPair<QString, double>> &lines, int deleted = 0)
{
    using namespace Qt::StringLiterals;
    Db::run(u"INSERT INTO 창고입출전표 (작업일자, 전표번호, 담당자코드, 이동구분, 작업사유, 작성일자, 전표참조키, 거래처코드, 매장코드, Del_Chk, "
            "Up_Date, UP_Count, Chk_Memo) VALUES (?, ?, '', ?, '', ?, '', ?, '0001', ?, '', 0, '')"_s,
            {date, number, movement, date, branch, deleted});
    int n = 0;
    for (const auto &l : lines)
        Db::run(u"INSERT INTO 창고입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 이동수량, 비고, 제품명, 매장코드, Del_Chk, Up_Date, UP_Count, "
                "Chk_Memo) VALUES (?, ?, ?, ?, ?, '', '', '0001', ?, '', 0, '')"_s,
                {date, number, ++n, l.first, l.second, deleted});
}

// The shop of the tests:
//  A1 사과 [1kg]: 10 in stock, 12 booked to the warehouse, no average cost,
//     purchase price 1,200, memo in quotes, supplier S1, safety 8.
//  B1 배: stock -3 at cost 1,000.
//  C1 감: stock equal to its safety stock (20), a dispensed medicine.
//  D1 귤 / D2 귤: one name twice, class 02; D2 without purchase price.
//  X1 사과 (구): deleted.
inline void shop()
{
    using namespace Qt::StringLiterals;
    Fx::shop();
    Fx::partner(u"S1"_s, 0, u"한빛상사"_s);
    Fx::partner(u"B01"_s, 2, u"강남점"_s);
    Fx::partner(u"B02"_s, 2, u"역삼점"_s);
    add({u"A1"_s, u"사과"_s, u"1kg"_s, 10, 12, 5, 8, 0, 1200, u"8800000000011"_s, u"01"_s, u"S1"_s, 0, u"'특가'"_s});
    add({u"B1"_s, u"배"_s, u""_s, -3, 0, 2, 0, 1000, 900, u"8800000000028"_s});
    add({u"C1"_s, u"감"_s, u""_s, 20, 0, 0, 20, 500, 400, u"8800000000035"_s, u"01"_s, u""_s, 1});
    add({u"D1"_s, u"귤"_s, u""_s, 30, 5, 0, 10, 100, 90, u""_s, u"02"_s});
    add({u"D2"_s, u"귤"_s, u""_s, 5, 0, 0, 1, 0, 0, u"8800000000042"_s, u"02"_s});
    add({u"X1"_s, u"사과 (구)"_s, u""_s, 99, 0, 0, 0, 10, 10, u"8800000000059"_s, u"01"_s, u"S1"_s, 0, u""_s, 1});
}
}
