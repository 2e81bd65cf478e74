#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include "core/Money.h"
#include "partners/PartnerPriceRules.h"
#include "products/PriceRules.h"
#include "products/ProductRow.h"

// One screen of the back-office slip families (sales and receiving): what it
// saves and how it prices.
struct SlipFamily
{
    QString formName;   // frm매출전표관리_부가세 ...
    QString title;      // window title
    QString tag;        // Chk_Memo tag of new slips ("출고전표 New")
    QString basis;      // entry basis of Get전표입력화면구분 ("공급가액")
    bool purchase = false;       // receiving family: kinds 0 and 3
    bool sizes = false;          // lines carry a size (사이즈번호)
    bool customersOnly = false;  // partners of class 3 only
    // Prices typed are net of VAT ("공급가액") or include it ("공급댓가액").
    bool vatInclusive() const
    {
        using namespace Qt::StringLiterals;
        return basis != u"공급가액"_s;
    }
    int mainKind() const { return purchase ? 0 : 1; }   // 매출 / 매입
    int returnKind() const { return purchase ? 3 : 2; } // 반입 / 반출

    static const QList<SlipFamily> &all();
    static const SlipFamily *byForm(const QString &formName);
    // Screen (form name) of the family side that edits slips of an entry basis.
    static QString formForBasis(const QString &basis, bool purchase);
};

// One line of the grid.
struct SlipEntryLine
{
    ProductRow product; // as found (prices, VAT exemption, 구분키)
    QString 제품코드;
    QString 제품명;
    QString 규격;
    double BOX수량 = 0;
    double 수량 = 0;
    Money 단가;   // net unit price
    Money 세액;   // VAT of the line (수량 x unit VAT)
    Money 단가세액; // unit VAT
    Money 거래단가;
    QString 비고;
    QString 유효기간;     // "yyyymmdd" or empty
    QString 유효기간비고;
    QString 바코드;
    int 단가구분 = 0;
    int 사이즈번호 = 0;
    int 일련번호 = 0; // of a loaded slip

    Money amount() const { return 단가 * 수량; }
    bool exempt() const { return product.조제약여부 != 0; }
};

// Totals of the slip, recomputed after every change.
struct SlipTotals
{
    Money 거래금액;
    Money 부가세;
    Money 총금액;
    Money paid;      // cash + card + discount
    Money open;      // 총금액 - paid: becomes 미대금
    Money 미수금;    // partner balance before this slip
    Money 총미수금;  // after it
};

// The rows the price of a line depends on, read once per product found.
struct SlipPriceData
{
    QList<ProductDiscountRow> discounts;
    QList<PartnerPriceRow> partnerRows;
    double 거래처할인율 = 0;
};

// Where the grid finds products. The database one is the default; tests may
// give their own. Asked once per code entered, never per keystroke.
class SlipProductSource
{
public:
    virtual ~SlipProductSource() = default;
    // Code, barcode, user code or abbreviation, tried in this order.
    virtual bool find(const QString &text, ProductRow &out, QString *barcode) = 0;
    // Live products whose name begins with the text, by name.
    virtual QList<ProductRow> byNamePrefix(const QString &text) = 0;
    virtual SlipPriceData priceData(const ProductRow &product, const QString &partner, int priceMode) = 0;
};

class SlipDbProductSource : public SlipProductSource
{
public:
    bool find(const QString &text, ProductRow &out, QString *barcode) override;
    QList<ProductRow> byNamePrefix(const QString &text) override;
    SlipPriceData priceData(const ProductRow &product, const QString &partner, int priceMode) override;
};

// Partner shown in the header.
struct SlipPartner
{
    QString 거래처코드;
    QString 거래처명;
    int 거래구분 = 0;
    QString 전화번호;
    QString 팩스번호;
    QString 주소;
    QString 특이사항;
    QString 사업자번호;
    QString 대표자명;
    QString 업태;
    QString 업종;
    QString 핸드폰;
    QString 출고단가등급;
    Money 미금액;
    bool found = false;
    // Loads a live partner by code; false when there is none.
    static SlipPartner load(const QString &code);
};

// Pure price rules of a slip line.
namespace SlipPricing {
// Unit price of a new line: purchase side the purchase price; sales side by
// the shop's price mode (4 base price less the product discount; other
// non-zero the partner price, else the base price; 0 the price basis chosen:
// 1 wholesale, 2 retail, 20 base).
Money unitPrice(bool purchase, int priceMode, int basis, const ProductRow &p, bool partnerChosen, const QString &date,
                const SlipPriceData &d, const PriceSettings &s);
// Splits a chosen unit price into net price and unit VAT by the screen's basis.
void split(const PriceSettings &s, bool vatInclusive, bool exempt, Money &price, Money &unitVat);
// Net price of a VAT-inclusive one: divided by 1.1, whole won.
Money toSupplyValue(const Money &inclusive);
// Money totals of lines and payments; receivable moves by the slip kind.
SlipTotals totals(const QList<SlipEntryLine> &lines, int kind, Money cash, Money card, Money discount, Money before);
}

// The grid and money of one back-office slip, shared by the sales and
// receiving screens. Holds no widgets; talks to the user through the
// message sink. Every change calls changed().
class SlipEntry
{
public:
    explicit SlipEntry(const SlipFamily &family, SlipProductSource *source = nullptr);
    ~SlipEntry();
    SlipEntry(const SlipEntry &) = delete;
    SlipEntry &operator=(const SlipEntry &) = delete;

    const SlipFamily &family() const { return m_family; }

    // Settings read once (screen start; tests set them).
    int priceMode = 0; // 단가단계
    PriceSettings priceSettings;
    void reloadSettings();

    // ---- header ----
    QString 작업일자; // "yyyymmdd"
    QString 전표번호; // of the loaded slip; empty for a new one
    int 전표종류 = 1;
    QString 담당코드;
    QString 비고;
    int 단가구분 = 2;
    bool 창고입고 = false;
    bool 상품일괄입력 = false;
    Money 현금;
    Money 카드;
    Money 할인;
    SlipPartner partner;
    Money 미수금; // partner balance before this slip

    // Price basis choices (code, name) of the shop's price mode.
    QList<QPair<int, QString>> basisChoices() const;
    // New slip dated date (closed dates move to the day after the last closing).
    void newSlip(const QString &date);
    // Chooses a partner by code; false (and a message) when unknown or of
    // the wrong class for this screen.
    bool choosePartner(const QString &code);
    void setKind(int kind);
    void setPayment(Money cash, Money card, Money discount);
    bool isReturn() const { return 전표종류 == m_family.returnKind(); }

    // ---- lines ----
    const QList<SlipEntryLine> &lines() const { return m_lines; }
    int lineCount() const { return int(m_lines.size()); }
    // Code, barcode, user code or abbreviation typed into the code column of
    // row (row == lineCount() adds a line). False with a message when not found.
    bool enterCode(int row, const QString &text);
    // A product chosen from the search, into row (or a new line).
    void putProduct(int row, const ProductRow &p, const QString &barcode = QString());
    // A name typed into the name column of row: with bulk entry on, adds
    // every product whose name begins with it (after its questions). Returns
    // false when the caller should open the product search instead.
    bool enterName(int row, const QString &text);
    void setQuantity(int row, double qty);
    void setBoxQuantity(int row, double qty);
    // A unit price typed: split by the basis; purchase prices above the
    // retail price are reported.
    void setPrice(int row, Money price);
    void setVat(int row, Money vat);
    void setRemark(int row, const QString &text);
    void setSize(int row, int size);
    void setExpiry(int row, const QString &date, const QString &remark);
    // Asks first; an empty line is refused with a message.
    bool deleteLine(int row);
    // Unit prices of the rows taken as VAT-inclusive: divided by 1.1.
    bool convertToSupplyValue(const QList<int> &rows);

    SlipTotals totals() const;

    // ---- slips ----
    // Loads a saved slip of this side (kinds of this family); false when missing.
    bool load(const QString &date, const QString &number);
    // True when this screen may edit the slip; refuses naming the screen otherwise.
    bool mayEdit(const QString &date, const QString &number);
    bool isLoaded() const { return !전표번호.isEmpty(); }
    // Saves the slip (an edit cancels the loaded one and saves a new number).
    // After saving, 작업일자 and 전표번호 name the new slip.
    bool save();
    // Cancels the slips (date, number); with none given the loaded one.
    // Asks first. Returns the number cancelled.
    int deleteSlips(QList<QPair<QString, QString>> keys);
    // Receiving: later live adjustment-in slips of the products of the saved
    // slip ("yyyymmdd", number).
    QList<QPair<QString, QString>> laterAdjustments() const;

    std::function<void()> changed;
    std::function<void(int first, int last)> linesInserted;
    std::function<void(int row)> lineRemoved;

private:
    void recalc(int row);
    void notify();
    bool pricedInto(int row, const ProductRow &p, const QString &barcode);
    QString kindWord() const;

    SlipFamily m_family;
    SlipProductSource *m_source;
    bool m_ownSource = false;
    QList<SlipEntryLine> m_lines;
    QString m_loadedWarehouseDate;
    QString m_loadedWarehouseNumber;
    QString m_loadedPartner;
    Money m_loadedEffect; // balance change the loaded slip made
    // The loaded slip's saved figures, and the grid's sums at loading (a
    // change of them ends showing the saved ones).
    struct Saved
    {
        int kind = 0;
        SlipTotals totals;
    };
    Saved m_saved;
    SlipTotals m_loadedComputed;
    bool m_hasSaved = false;
};
