#include "products/ProductRow.h"
#include "core/ValueUtility.h"

namespace ProductColumns {

const QList<Column> &all()
{
    using R = ProductRow;
    static const QList<Column> cols = {
        {QStringLiteral("제품코드"), &R::제품코드, false},
        {QStringLiteral("구분키"), &R::구분키, false},
        {QStringLiteral("제품명"), &R::제품명, false},
        {QStringLiteral("사용자코드"), &R::사용자코드, false},
        {QStringLiteral("제품분류"), &R::제품분류, false},
        {QStringLiteral("가격분류"), &R::가격분류, false},
        {QStringLiteral("포장수량"), &R::포장수량, false},
        {QStringLiteral("규격"), &R::규격, false},
        // Purchase price is a store's own figure too (partner prices read it per store).
        {QStringLiteral("입고단가"), &R::입고단가, true},
        {QStringLiteral("도매단가"), &R::도매단가, true},
        {QStringLiteral("소매단가"), &R::소매단가, true},
        {QStringLiteral("적정재고"), &R::적정재고, true},
        {QStringLiteral("안전재고"), &R::안전재고, true},
        {QStringLiteral("재고수량"), &R::재고수량, true},
        {QStringLiteral("창고수량"), &R::창고수량, true},
        {QStringLiteral("바코드"), &R::바코드, false},
        {QStringLiteral("바코드구분"), &R::바코드구분, false},
        {QStringLiteral("약어"), &R::약어, false},
        {QStringLiteral("제조사"), &R::제조사, false},
        {QStringLiteral("최근매입처"), &R::최근매입처, true},
        {QStringLiteral("상품위치"), &R::상품위치, true},
        {QStringLiteral("창고위치"), &R::창고위치, true},
        {QStringLiteral("판매수량"), &R::판매수량, true},
        {QStringLiteral("포장단가"), &R::포장단가, true},
        {QStringLiteral("Chk_Memo"), &R::Chk_Memo, false},
        {QStringLiteral("Del_Chk"), &R::Del_Chk, false},
        {QStringLiteral("UP_Count"), &R::UP_Count, false},
        {QStringLiteral("자음검색여부"), &R::자음검색여부, true},
        {QStringLiteral("조제약여부"), &R::조제약여부, false},
        {QStringLiteral("연합회코드"), &R::연합회코드, false},
        {QStringLiteral("선택"), &R::선택, true},
        {QStringLiteral("기본단가"), &R::기본단가, true},
        {QStringLiteral("박스단가"), &R::박스단가, true},
        {QStringLiteral("적재자동계산"), &R::적재자동계산, true},
        {QStringLiteral("디자인명"), &R::디자인명, false},
        {QStringLiteral("매입거래처"), &R::매입거래처, true},
        {QStringLiteral("향정"), &R::향정, false},
        {QStringLiteral("주문단위"), &R::주문단위, false},
        {QStringLiteral("할인판매"), &R::할인판매, false},
        {QStringLiteral("바코드캡션"), &R::바코드캡션, false},
        {QStringLiteral("출고단위"), &R::출고단위, false},
        {QStringLiteral("평균단가"), &R::평균단가, true},
        {QStringLiteral("최근매입일"), &R::최근매입일, true},
        {QStringLiteral("최근매입수량"), &R::최근매입수량, true},
        {QStringLiteral("최근조사일"), &R::최근조사일, true},
        {QStringLiteral("Up_Date"), &R::Up_Date, false},
        {QStringLiteral("매장코드"), &R::매장코드, false},
    };
    return cols;
}

const Column *find(const QString &name)
{
    for (const Column &c : all())
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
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
                return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
            } else if constexpr (std::is_same_v<T, Money>) {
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
        if (i >= 0)
            setFromVariant(row, c, r.value(i));
    }
    int i = r.indexOf(QStringLiteral("분류명칭"));
    if (i >= 0)
        row.분류명칭 = ValueUtility::text(r.value(i));
    i = r.indexOf(QStringLiteral("구분명칭"));
    if (i >= 0)
        row.구분명칭 = ValueUtility::text(r.value(i));
}

} // namespace ProductColumns
