#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"
#include "pos/PosCartObserver.h"
#include "pos/PosKind.h"
#include "pos/PosLookup.h"
#include "pos/PosSettings.h"
#include "pos/PosSlip.h"
#include "products/ProductRow.h"

class PosTender;

// One line of the counter's cart.
struct PosLine
{
    ProductRow product;  // the product's fields as found (codes, names, prices, box data)
    QString 스캔코드;    // the code the line was entered with
    double 수량 = 1;      // units (a box line: boxes x 포장수량)
    Money 단가;
    Money 할인;           // discount on this line
    Money 금액;           // 수량 x 단가 - 할인, in whole won
    bool 박스판매 = false;
    double BOX수량 = 0;
    int 단가구분 = 0;
    bool 확장바코드 = false; // entered by an extended (pack) barcode
    Money 확장단가;          // the extended barcode's own sale price (0: none)
};

// The partner shown on the counter.
struct PosPartner
{
    QString 거래처코드;
    QString 거래처명;
    QString 전화번호;
    QString 최근방문일;
    Money 미금액;         // unsettled balance before this slip
    qint64 현재포인트 = 0;
};

// The slip being built at the counter: kind, partner, salesperson and lines,
// priced by the counter's rules. Messages go to the message sink; products
// come from the lookup (one lookup per scan).
class PosCart
{
public:
    PosCart(const PosSettings &settings, PosLookup &lookup);

    const PosSettings &settings() const { return m_settings; }
    void setSettings(const PosSettings &s) { m_settings = s; }
    // Observers are told every change of the lines, in the order added.
    void addObserver(PosCartObserver *o) { m_observers.append(o); }
    void removeObserver(PosCartObserver *o) { m_observers.removeAll(o); }
    PosLookup &lookup() { return m_lookup; }

    // ---- header ----------------------------------------------------------
    int kind() const { return m_kind; }
    // Pub_Action전표종류: to a payment kind with lines asks to clear them
    // ("결제작업"); no keeps the lines and the kind. The anonymous partner
    // follows the kind's side; lines already on the cart take the new kind's
    // price. False when the kind was not changed.
    bool setKind(int pos);
    // Prices every line again by the kind, partner and settings (a purchase
    // line costs the purchase price, not the retail price it was scanned at).
    void reprice();
    int defaultKind = PosKind::매출소매;

    QString workDate() const { return m_workDate; } // "yyyymmdd"
    void setWorkDate(const QString &date);          // "yyyy-mm-dd" or "yyyymmdd"

    const PosPartner &partner() const { return m_partner; }
    QString partnerCode() const { return m_partner.거래처코드; }
    // A real partner is chosen (not one of the anonymous codes).
    bool hasPartner() const { return !PosKind::isAnonymous(m_partner.거래처코드); }
    void setPartner(const PosPartner &p);
    void clearPartner(); // back to the kind's anonymous partner

    QString salespersonCode() const { return m_salesCode; }
    QString salespersonName() const { return m_salesName; }
    void setSalesperson(const QString &code, const QString &name);

    QString memo() const { return m_memo; }
    void setMemo(const QString &m) { m_memo = m; }

    // A saved or held slip loaded for change: the save replaces it.
    void setLoadedSlip(const QString &date, const QString &number, bool held);
    bool isEditing() const { return !m_loadedNumber.isEmpty(); }
    QString loadedDate() const { return m_loadedDate; }
    QString loadedNumber() const { return m_loadedNumber; }
    bool loadedHeld() const { return m_loadedHeld; }

    // ---- code entry -----------------------------------------------------
    struct ScanResult
    {
        enum Outcome {
            Empty,       // nothing typed
            Save,        // "*****": save the slip
            Voice,       // "#####": start voice recording
            Added,       // a line was put on the cart (row)
            Choose,      // several names matched: offer candidates, then choose()
            Register,    // not found and survey mode on: quick registration with code
            NotFound,    // not found: clear the box
            Refused,     // found but refused (payment kind)
        };
        Outcome outcome = Empty;
        QString code;
        int row = -1;
        QList<ProductRow> candidates;
    };
    // Enter in the code box: commands, then barcode, user code, extended
    // barcode, abbreviation (숫자약어검색 >= 1), name (>= 2; startsWith is
    // the starts-with option of the screen).
    ScanResult enterCode(const QString &text, bool startsWith = true);
    // The picker's choice: the product is read again by its code.
    bool choose(const QString &productCode);

    // Pub_Action핸드: lines counted on a hand-held terminal (code, quantity;
    // 0 counts as 1), found by barcode, user code or extended barcode.
    // Returns the codes no product has; refused lines stay off the cart and
    // out of taken. Lines whose amount would not fit the slip go to tooLarge
    // (one message for them all is the caller's). Codes are checked against
    // the products in batches first, so unknown codes cost no query each.
    QStringList addCounted(const QList<QPair<QString, double>> &lines, int *taken = nullptr, QStringList *tooLarge = nullptr);
    // Proc상품선택: puts a product on the cart, priced by kind and settings;
    // qty (and a fixed unit price, for an extended barcode) when given.
    // Refused on a payment kind, and when the line's amount or the cart's
    // total would leave what a slip can carry. Returns the new row, -1 when refused.
    int Proc상품선택(const ProductRow &product, double qty = 1, const Money *fixedPrice = nullptr, const QString &scanned = QString());

    // ---- lines ----------------------------------------------------------
    int lineCount() const { return int(m_lines.size()); }
    const PosLine &line(int row) const { return m_lines.at(row); }
    const QList<PosLine> &lines() const { return m_lines; }
    bool setQuantity(int row, double qty);
    bool setUnitPrice(int row, const Money &price);
    bool setLineDiscount(int row, const Money &discount);
    // cmd박스판매: prices the line by the box (one box); tells how when the
    // box data is incomplete.
    bool boxSale(int row);
    // Sscmd삭제: asks "선택상품삭제" first when confirm.
    bool removeLine(int row, bool confirm = true);
    void clearLines();
    // Lines put in by a loaded slip (priced as stored).
    void appendLine(const PosLine &line);

    // Sum of the line amounts.
    Money total() const;
    // Esc: with a partner or lines asks "작업취소"; yes resets. True when the
    // screen may go on closing / was reset.
    bool confirmCancel();
    // Proc화면정리: default kind, anonymous partner, no lines, not editing.
    void reset();

    // The slip for the save step, with the tender's amounts.
    PosSlip toSlip(const PosTender &tender, bool held = false) const;

    // The amount of a line from its figures.
    static Money lineAmount(double qty, const Money &price, const Money &discount);

private:
    Money ruledPrice(const ProductRow &product) const;
    void recompute(int row);
    void warnPurchasePrice(const PosLine &l) const;
    bool amountFits(const PosLine &l);
    bool addFound(const ProductRow &p, double packQty, const Money &packPrice, bool extended, const QString &code, ScanResult &r);

    PosSettings m_settings;
    PosLookup &m_lookup;
    QList<PosCartObserver *> m_observers;
    int m_kind = PosKind::매출소매;
    QString m_workDate;
    PosPartner m_partner;
    QString m_salesCode;
    QString m_salesName;
    QString m_memo;
    QString m_loadedDate;
    QString m_loadedNumber;
    bool m_loadedHeld = false;
    QList<PosLine> m_lines;
    // While addCounted runs: the cart total so far, and where refusals go
    // instead of a message each.
    Money *m_bulkTotal = nullptr;
    QStringList *m_bulkTooLarge = nullptr;
};
