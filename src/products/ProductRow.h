#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <variant>
#include "core/Money.h"

// One row of 사용상품 or of the catalogue 제품 (both have the same columns).
// Lists return these rows; the data classes derive from it.
struct ProductRow
{
    QString 제품코드;
    QString 구분키;
    QString 제품명;
    QString 사용자코드;
    QString 제품분류;
    QString 가격분류;
    double 포장수량 = 0;
    QString 규격;
    Money 입고단가;
    Money 도매단가;
    Money 소매단가;
    double 적정재고 = 0;
    double 안전재고 = 0;
    double 재고수량 = 0;
    double 창고수량 = 0;
    QString 바코드;
    int 바코드구분 = 0;
    QString 약어;
    QString 제조사;
    QString 최근매입처;
    QString 상품위치;
    QString 창고위치;
    double 판매수량 = 0;
    Money 포장단가;
    QString Chk_Memo;
    int Del_Chk = 0;
    int UP_Count = 0;
    int 자음검색여부 = 0;
    int 조제약여부 = 0;
    QString 연합회코드;
    int 선택 = 0;
    Money 기본단가;
    Money 박스단가;
    int 적재자동계산 = 0;
    QString 디자인명;
    QString 매입거래처;
    int 향정 = 0;
    double 주문단위 = 0;
    int 할인판매 = 0;
    QString 바코드캡션;
    QString 출고단위;
    Money 평균단가;
    QString 최근매입일;
    double 최근매입수량 = 0;
    QString 최근조사일;
    QString Up_Date;
    QString 매장코드;

    // Filled by the list loads only: names of the product classification
    // (상품분류코드.분류명칭) and of the price class (상품구분코드.구분명칭).
    QString 분류명칭;
    QString 구분명칭;
};

// Search kinds of the product lists (DataLoad and friends).
// (Hidden from moc: it cannot read Korean enumerators.)
#ifndef Q_MOC_RUN
namespace ProductSearch {
enum Kind {
    코드 = 0,         // 제품코드 starts with the text; by code
    제품명 = 1,       // name starts with / contains the text (setting 상품명검색법 1 = contains); by name
    제조사 = 2,       // maker contains the text
    약어 = 3,         // abbreviation starts with the text; by abbreviation
    바코드 = 4,       // barcode, user code or an extended barcode starts with the text
    분류명 = 5,       // classification name contains the text
    가격분류명 = 6,   // price class name contains the text
    메모 = 7,         // Chk_Memo contains the text
    미분류 = 8,       // no classification
    입고단가없음 = 9, // purchase price 0
    매입거래처 = 10,  // usual purchase partner equals the text
    바코드없음 = 11,  // no barcode
    적재자동 = 12,    // target stock computed automatically (적재자동계산 1)
    할인판매 = 13,    // may be sold at a discount
    조제약 = 14,      // dispensed medicines
    재고부족 = 15,    // 재고수량 below 0
    창고부족 = 16,    // 창고수량 below 0
    매장부족 = 17,    // floor stock (재고수량 - 창고수량) below 0
    전체 = 18,        // every live product
};
}
#endif

// Extra narrowing of a product list (stock inquiry and product screens).
struct ProductFilter
{
    // Classification / price class code; "" = all, ComboItem's
    // unclassified id = products without one.
    QString 제품분류;
    QString 가격분류;
    // Only products of this usual purchase partner ("" = all).
    QString 매입거래처;
    // Leave out dispensed medicines (pharmacies).
    bool 비조제약 = false;
    // Only these products (a search done outside SQL, e.g. by initial
    // consonants); with noCodes set an empty list matches nothing.
    QStringList codes;
    bool noCodes = false;
};

// A button of the touch counter's category panels.
struct TouchKey
{
    QString key;  // the key part of 구분키 at that level
    QString name; // 분류명 of the level's table ("" when the key has no row)
    int order = 0;
};

// A touch shortcut button: the 바로가기상품 row and its product.
struct ShortcutProduct
{
    int 일련번호 = 0;
    QString 상품코드;
    int 출력순서 = 0;
    bool found = false; // false when the product row is missing or deleted
    ProductRow product;
};

// Column layout shared by both product tables.
namespace ProductColumns {
using Member = std::variant<QString ProductRow::*, int ProductRow::*, double ProductRow::*, Money ProductRow::*>;
struct Column
{
    QString name;
    Member member;
    bool perStore; // kept per store in 인트_사용상품 in network mode
};
// Every stored column, in insert order.
const QList<Column> &all();
const Column *find(const QString &name);
// The value of one column as a bound value of the column's own type
// (text never NULL, money as raw BIGINT).
QVariant bindValue(const ProductRow &row, const Column &c);
void setFromVariant(ProductRow &row, const Column &c, const QVariant &v);
// Fills every column found in the record (missing fields keep their value).
void read(ProductRow &row, const QSqlRecord &r);
}
