#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"
#include "products/ProductRow.h"

// The standard catalogue 제품: products a shop can take over into its own
// master (cls사용제품::ToUpdate). Same columns as 사용상품; a row counts as
// live when Del_Chk is 0 or NULL. Catalogue codes are ten digits, catalogue
// user codes fifteen.
class cls제품 : public ProductRow
{
public:
    enum LookupKind { 키_제품코드 = 0, 키_바코드 = 2, 키_약어 = 3, 키_사용자코드 = 4 };

    int 작업구분 = 0;
    int 검색구분 = 키_제품코드;
    int Status = 3; // 0 inserted, 1 updated, 2 deleted, 3 failed
    bool CallerHoldsTransaction = false;

    bool RecordSelect(const QString &key);
    bool RecordSelect(const QString &key, int kind);
    // 0 insert (empty 제품코드 takes New제품코드), 1 update every column
    // (UP_Count + 1, Up_Date now), 2 mark deleted (Del_Chk 1, Chk_Memo, Up_Date).
    bool UpDate();
    bool UpDate(int workKind);
    bool Delete(const QString &code);
    bool 입고단가수정(const QString &code, const Money &price);

    // "0000000001" upward: one above the highest ten-digit code ever used.
    static QString New제품코드();
    // "000000000000001" upward: one above the highest fifteen-digit user code.
    static QString New사용자바코드();
    static int Fun약어Check(const QString &abbreviation, const QString &code);
    static QString 제품코드검색(const QString &구분키);
    static int 전체상품건수();

    static QList<ProductRow> DataLoad(int kind, const QString &text, const ProductFilter &filter = {});
    static QList<ProductRow> 사용DataLoad(int kind, const QString &text, const ProductFilter &filter = {});
    static QList<TouchKey> TouchDataLoad(int level, const QString &prefix);
    static QList<ProductRow> TouchDataLoad2(const QString &prefix);
    static QList<ProductRow> TouchData사용상품Load(const QString &text, bool startsWith);

    ProductRow row() const { return *this; }
};
