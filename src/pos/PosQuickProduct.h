#pragma once
#include <QString>
#include "core/Money.h"

// Quick product registration of the counter (frmTouch간이상품등록): a code
// that no product has becomes a store product. The standard catalogue is
// searched first (by barcode), then the store products (by product code).
class PosQuickProduct
{
public:
    enum class Source { None, Catalogue, Store };

    // The form's fields.
    QString 제품코드; // empty: a new "U" code is given on saving
    QString 제품명;
    QString 제조사;
    QString 규격;
    QString 바코드;     // unit barcode
    QString 박스바코드; // pack barcode, kept as an extended barcode
    QString 사용자코드;
    Money 입고단가;
    Money 소매단가;
    Money 박스단가;
    double 포장수량 = 0;

    Source source = Source::None;
    // What the search found, for the form's status line.
    QString statusText;

    // Fills the form for the code: from the catalogue ("표준상품에서 등록"),
    // else from the store product of that code, else the code as the new
    // product's barcode ("사용상품에서 검색 실패"). "검색할 대상이 존재하지
    // 않습니다" for an empty code. False when nothing was found.
    bool search(const QString &code);

    // Refusals of the save, with their messages; true when it may be saved.
    bool validate() const;
    // Asks "입력하신 사항을 저장하시겠습니까?", checks and stores the product
    // (and its pack barcode); the new product code, "" when not saved.
    QString save();
    // Stores without the question (after validate).
    QString store();

private:
    QString m_searched;
};
