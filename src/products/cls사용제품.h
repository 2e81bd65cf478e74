#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"
#include "products/PriceRules.h"
#include "products/ProductRow.h"

// The shop's product master 사용상품: one product in the properties of
// ProductRow, plus the operations every screen and the slip lines use.
//
// Network mode (기초관리 4, or connected to the closing server): the
// per-store columns (prices, stock, locations, last purchase ...) are read
// from and written to the logged-in store's row of 인트_사용상품, joined by
// its key in each query; a store without a row reads zeros and gets its row
// the first time it writes.
//
// Write operations run in a transaction of their own unless
// CallerHoldsTransaction is set (then they run inside the caller's and a
// failure makes the caller's commit fail).
class cls사용제품 : public ProductRow
{
public:
    // RecordSelect search kinds (검색구분).
    enum LookupKind {
        키_제품코드 = 0,
        키_바코드 = 2,
        키_약어 = 3,
        키_사용자코드 = 4,
        키_확장바코드 = 5, // the product owning a live extended barcode
        키_구분키 = 6,     // first product whose 구분키 begins with the key
    };

    int 작업구분 = 0;  // 0 insert, 1 update, 2 delete
    int 검색구분 = 키_제품코드;
    int Status = 3;    // after UpDate: 0 inserted, 1 updated, 2 deleted, 3 failed
    bool CallerHoldsTransaction = false;
    // Set by a kind-5 lookup: units and unit price of the scanned pack barcode.
    double 확장바코드수량 = 0;
    Money 확장바코드단가;

    // ---- lookups -------------------------------------------------------
    // Loads one live product by 검색구분 (or the given kind); false when not
    // found. Barcode, abbreviation and user code never match an empty key.
    // Every kind but 6 is an index lookup (used at the counter).
    bool RecordSelect(const QString &key);
    bool RecordSelect(const QString &key, int kind);
    // The same lookups (code, barcode, abbreviation, user code) on the
    // catalogue 제품; fills these properties from the catalogue row.
    bool RecordSelect2(const QString &key, int kind = 키_제품코드);
    // The SQL text of a RecordSelect kind (bound values: the store code in
    // network mode, then the key). For query-plan checks.
    static QString RecordSelectSql(int kind);

    // Code of the live product with this classification key ("" if none).
    static QString 제품코드검색(const QString &구분키);
    static int 전체상품건수();

    // Live products by search kind (ProductSearch::Kind), with their class
    // names; ordered by name, or by code / abbreviation for those kinds.
    static QList<ProductRow> DataLoad(int kind, const QString &text, const ProductFilter &filter = {});
    // The lists of the product and slip screens (same rows, same order).
    static QList<ProductRow> 사용DataLoad(int kind, const QString &text, const ProductFilter &filter = {});
    static QList<ProductRow> 입출DataLoad(int kind, const QString &text, const ProductFilter &filter = {});

    // Touch counter lists.
    // Category buttons of one level (0 master, 1 large, 2 middle, 3 small)
    // among live products whose 구분키 begins with prefix.
    static QList<TouchKey> TouchDataLoad(int level, const QString &prefix);
    // Products of a chosen group (구분키 prefix), by name.
    static QList<ProductRow> TouchDataLoad2(const QString &prefix);
    // Shortcut buttons (바로가기상품) in 출력순서 order.
    static QList<ShortcutProduct> TouchDataLOad_Key();
    // Name search of the touch counter.
    static QList<ProductRow> TouchData사용상품Load(const QString &text, bool startsWith);

    // ---- saving ---------------------------------------------------------
    // Writes by 작업구분: 0 insert (an empty 제품코드 takes New제품코드
    // inside the saving transaction), 1 update every column (UP_Count + 1,
    // Up_Date now) except the figures only the slip lines write (재고수량,
    // 창고수량, 평균단가, 최근매입처/일/수량: use the Proc...갱신 operations),
    // 2 mark deleted (Del_Chk 1, Chk_Memo, Up_Date) and remove
    // the product's touch shortcuts. Sets Status.
    bool UpDate();
    bool UpDate(int workKind);
    // Refreshes the descriptive columns from the catalogue product of the
    // same code (Chk_Memo "표준상품업데이트"); prices and stock stay.
    bool Update상품내려받기(const QString &code);
    // Takes catalogue product `code` over by 작업구분: 0 insert ("표준 상품",
    // 바코드구분 1, catalogue prices), 1 reset to the catalogue values with
    // stock, costs, targets and locations cleared and 자음검색여부 1,
    // 2 mark deleted. Sets Status and leaves the row in the properties.
    bool ToUpdate(const QString &code);
    // Removes the row for good (and its per-store rows).
    bool Delete(const QString &code);
    bool 입고단가수정(const QString &code, const Money &price);

    // ---- stock figures, written by the slip lines -------------------------
    // Stock on hand and moving-average cost (the last line of a replay).
    bool Proc재고정보갱신(const QString &code, double 재고, const Money &평균);
    // The same with the last purchase met (date "" is stored as one blank).
    bool Proc재고정보갱신(const QString &code, double 재고, const Money &평균, const QString &최근매입처_, const QString &최근매입일_,
                         double 최근매입수량_);
    // A purchase line saved: last purchase partner, date, quantity and the
    // purchase price; with setPartner also 매입거래처.
    bool Proc최근매입갱신(const QString &code, const QString &partner, const QString &workDate, double qty, const Money &price,
                         bool setPartner);
    // Selling-price memory: 단가구분 1 도매단가, 2 소매단가, 20 기본단가;
    // other values write nothing and return true.
    bool Proc판매단가기억(const QString &code, int 단가구분, const Money &price);

    // ---- codes ----------------------------------------------------------
    // "U" + nine digits, one above the highest ever used (deleted rows too).
    static QString New제품코드();
    // Next shop-made EAN-13 user code / barcode (prefix by the settings, see
    // Prefix...). Never a code that any product row, deleted or not, or an
    // extended barcode already has.
    static QString New사용자바코드();
    static QString New바코드();
    // Twelve digits + EAN-13 check digit; "" unless the first twelve
    // characters are digits.
    static QString Fun바코드체크(const QString &twelve);
    // The prefix of shop-made codes: 바코드국가코드 + 바코드사업자코드 when
    // 바코드형식 is on and they are digits (under 12), else "99" / "98".
    static QString Prefix사용자코드();
    static QString Prefix바코드();

    // Other live products with this abbreviation (0 for an empty one).
    static int Fun약어Check(const QString &abbreviation, const QString &code);
    // Another live product whose barcode, user code or extended barcode is
    // the barcode as typed or (twelve digits) with its check digit. The
    // first form tells the user which product has it. found gets its code.
    static bool Action바코드중복검색(const QString &barcode, const QString &code, QString *found = nullptr);
    static bool Action바코드중복검색_NoMsg(const QString &barcode, const QString &code, QString *found = nullptr);

    // ---- prices ---------------------------------------------------------
    // The price operations are wrappers of PriceRules (pure, products/PriceRules.h),
    // which grids and the counter call with rows they already hold.
    // VAT split of a price for this product (its 조제약여부):
    //  INI 부가세계산: 0 VAT charged, 1 VAT switched off, 2 charged on
    //  VAT-exempt products too; INI 부가세포함여부 1 prices include VAT.
    void Get단가_부가세(Money &price, Money &vat) const;
    // The same, taking the price as VAT-inclusive whatever the setting.
    void Get단가_부가세공급댓가액환산(Money &price, Money &vat) const;
    static void Get단가_부가세(bool exempt, Money &price, Money &vat);
    static void Get단가_부가세공급댓가액환산(bool exempt, Money &price, Money &vat);

    // The selling price column the price settings choose: 기본단가 when
    // 단가단계 is not 0, else 도매단가 when 단가종류1 is not 0, else 소매단가.
    static QString 판매단가컬럼();
    // Automatic selling price for a new purchase price, for this product
    // (its 입고단가). price holds the current price of the target column
    // (판매단가컬럼) as the caller has it and receives the new one.
    // Settings: 판매단가자동등록 on, 판매단가_적용률 margin %, 판매단가_적용금액
    // rounding unit (won), 판매단가_반올림 1 cut 2 up 3 half up (other: whole
    // won only). Returns the resulting price and sets changed.
    Money Fun판매금액자동계산(const Money &new입고단가, bool &changed, Money &price) const;
    // Price less the product's discount rate (상품별할인율, the latest row
    // starting on or before workDate, today by default), rounded at
    // 할인_적용금액 by 할인_반올림 (whole won when not set).
    static Money Fun상품별할인율적용단가(const QString &code, const Money &price, const QString &workDate = QString());
    // The product's discount rows (상품별할인율) for the pure price rules.
    static QList<ProductDiscountRow> 할인율목록(const QString &code);
    static int Fun할인판매적용(const QString &code);
    static int Fun면세여부(const QString &code);
    static QString Fun매입거래처명(const QString &partner);
    // Selling price in the column chosen by the price settings (see above).
    static Money Fun단가(const QString &code);
    // Maximum stock: the product's 안전재고.
    static double Fun최대재고(const QString &code);

    // Rounds to a multiple of unit won: mode 1 cut, 2 up, 3 half up; other
    // modes leave the value as it is. unit 0 or 1 means whole won.
    static Money roundAt(const Money &value, qint64 unit, int mode);

    // Copy of the row part only.
    ProductRow row() const { return *this; }
};
