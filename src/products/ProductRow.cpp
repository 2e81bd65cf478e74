/*
 * Describes each product column once: its name, the ProductRow member that holds it, and whether
 * each store keeps its own value. The same table drives conversion between members and database
 * values. std::visit picks the conversion from the member's type. read fills a row from any query
 * result, touching only the columns that result contains.
 */
#include "products/ProductRow.h"
#include "core/ValueUtility.h"

using namespace Qt::StringLiterals;

namespace ProductColumns {

const QList<Column> &all()
{
    using R = ProductRow;
    // The third field marks per-store columns, which network lists read from the store's row
    // (alias 인).
    static const QList<Column> cols = {
        {u"제품코드"_s, &R::제품코드, false},
        {u"구분키"_s, &R::구분키, false},
        {u"제품명"_s, &R::제품명, false},
        {u"사용자코드"_s, &R::사용자코드, false},
        {u"제품분류"_s, &R::제품분류, false},
        {u"가격분류"_s, &R::가격분류, false},
        {u"포장수량"_s, &R::포장수량, false},
        {u"규격"_s, &R::규격, false},
        // Purchase price is a store's own figure too (partner prices read it per store).
        {u"입고단가"_s, &R::입고단가, true},
        {u"도매단가"_s, &R::도매단가, true},
        {u"소매단가"_s, &R::소매단가, true},
        {u"적정재고"_s, &R::적정재고, true},
        {u"안전재고"_s, &R::안전재고, true},
        {u"재고수량"_s, &R::재고수량, true},
        {u"창고수량"_s, &R::창고수량, true},
        {u"바코드"_s, &R::바코드, false},
        {u"바코드구분"_s, &R::바코드구분, false},
        {u"약어"_s, &R::약어, false},
        {u"제조사"_s, &R::제조사, false},
        {u"최근매입처"_s, &R::최근매입처, true},
        {u"상품위치"_s, &R::상품위치, true},
        {u"창고위치"_s, &R::창고위치, true},
        {u"판매수량"_s, &R::판매수량, true},
        {u"포장단가"_s, &R::포장단가, true},
        {u"Chk_Memo"_s, &R::Chk_Memo, false},
        {u"Del_Chk"_s, &R::Del_Chk, false},
        {u"UP_Count"_s, &R::UP_Count, false},
        {u"자음검색여부"_s, &R::자음검색여부, true},
        {u"조제약여부"_s, &R::조제약여부, false},
        {u"연합회코드"_s, &R::연합회코드, false},
        {u"선택"_s, &R::선택, true},
        {u"기본단가"_s, &R::기본단가, true},
        {u"박스단가"_s, &R::박스단가, true},
        {u"적재자동계산"_s, &R::적재자동계산, true},
        {u"디자인명"_s, &R::디자인명, false},
        {u"매입거래처"_s, &R::매입거래처, true},
        {u"향정"_s, &R::향정, false},
        {u"주문단위"_s, &R::주문단위, false},
        {u"할인판매"_s, &R::할인판매, false},
        {u"바코드캡션"_s, &R::바코드캡션, false},
        {u"출고단위"_s, &R::출고단위, false},
        {u"평균단가"_s, &R::평균단가, true},
        {u"최근매입일"_s, &R::최근매입일, true},
        {u"최근매입수량"_s, &R::최근매입수량, true},
        {u"최근조사일"_s, &R::최근조사일, true},
        {u"Up_Date"_s, &R::Up_Date, false},
        {u"매장코드"_s, &R::매장코드, false},
    };
    return cols;
}

const Column *find(const QString &name)
{
    // The match ignores case, so "chk_memo" finds Chk_Memo; the pointer refers into the static
    // table and stays valid.
    for (const Column &c : all())
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    // Unknown names give nullptr, which listColumn treats as a column read from 제.
    return nullptr;
}

QVariant bindValue(const ProductRow &row, const Column &c)
{
    return std::visit(
        [&row](auto m) -> QVariant {
            using T = std::decay_t<decltype(row.*m)>;
            if constexpr (std::is_same_v<T, QString>) {
                const QString &s = row.*m;
                // A null QString would be stored as NULL.
                return s.isNull() ? QVariant(u""_s) : QVariant(s);
            } else if constexpr (std::is_same_v<T, Money>) {
                // Money is bound in its own database form, not as a QVariant of the object.
                return (row.*m).toDb();
            } else {
                return QVariant(row.*m);
            }
        },
        c.member);
}

void setFromVariant(ProductRow &row, const Column &c, const QVariant &v)
{
    std::visit(
        [&row, &v](auto m) {
            using T = std::decay_t<decltype(row.*m)>;
            // QString, Money and int have their own readers; every other member type is read as a
            // double.
            if constexpr (std::is_same_v<T, QString>)
                row.*m = ValueUtility::text(v);
            else if constexpr (std::is_same_v<T, Money>)
                row.*m = Money::fromDb(v);
            else if constexpr (std::is_same_v<T, int>)
                row.*m = ValueUtility::toInt(v);
            else
                row.*m = ValueUtility::toDouble(v);
        },
        c.member);
}

void read(ProductRow &row, const QSqlRecord &r)
{
    for (const Column &c : all()) {
        const int i = r.indexOf(c.name);
        // Columns absent from the record keep their current value, so a narrow SELECT fills only
        // part of the row.
        if (i >= 0)
            setFromVariant(row, c, r.value(i));
    }
    // 분류명칭 and 구분명칭 are not in the table: they are the joined class names that the product lists
    // select.
    int i = r.indexOf(u"분류명칭"_s);
    if (i >= 0)
        row.분류명칭 = ValueUtility::text(r.value(i));
    i = r.indexOf(u"구분명칭"_s);
    if (i >= 0)
        row.구분명칭 = ValueUtility::text(r.value(i));
}

} // namespace ProductColumns
