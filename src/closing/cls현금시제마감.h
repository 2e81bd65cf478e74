#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include "core/Money.h"

// A bound query: SQL text and its values.
struct CashQuery
{
    QString sql;
    QVariantList binds;
};

// Who a span's takings are summed for: one salesperson, one counter PC, or
// the whole shop (both empty).
struct CashScope
{
    QString staffCode;
    QString pcName;
};

// Cash drawer closings (현금시제마감): a row is written once and only ever
// marked deleted; a correction is a delete and a new closing.
class cls현금시제마감
{
public:
    QString 시제코드;
    QString 마감자코드;
    QString 시작일시; // "yyyy-MM-dd HH:mm:ss", as slips stamp 거래시간
    QString 종료일시;
    Money 전잔;
    Money 매출합계;
    Money 입금;
    Money 잔고;
    int Del_Chk = 0;

    // 마감자코드 of a closing of the whole shop (and of one PC).
    static QString wholeShopCode()
    {
        using namespace Qt::StringLiterals;
        return u"XXXXXXXXXX"_s;
    }
    static QString wholeShopName()
    {
        using namespace Qt::StringLiterals;
        return u"합계마감"_s;
    }

    static Money balance(Money carried, Money takings, Money paidIn) { return carried + takings - paidIn; }
    // Highest 시제코드 + 1, "000001" for none.
    static QString nextCode();
    bool RecordSelect(const QString &code);
    // Inserts this closing under the next code (잔고 recomputed). Refuses a
    // closing already saved and a second valid closing of the same person
    // and span.
    bool save();
    // Marks a closing deleted; false when there is no valid closing of the code.
    static bool remove(const QString &code);

    // Closings whose span lies within from..to ("yyyy-MM-dd HH:mm"); staffCode
    // empty for all, wholeShopCode() for whole-shop closings only. Fields:
    // 시작일, 종료일, every column, 담당자.
    static CashQuery listQuery(const QString &from, const QString &to, const QString &staffCode = QString());
    // Sales cash and card less customer-return cash and card of valid slips
    // stamped within the span; 0 for an empty span.
    static Money takings(const QString &from, const QString &to, const CashScope &scope = {});
    // The balance left by the last valid closing of the same code, the
    // proposed 전잔 of the next one.
    static Money lastBalance(const QString &closerCode);
    // 종료일시 of the last valid closing of the code ("" for none).
    static QString lastEnd(const QString &closerCode);
    // Rows of the closing report (상품분류, 매출총액, 현금, 카드, 할인, 외상):
    // sales less customer returns per product class, then one row with the
    // payments of the slip headers.
    static QList<QVariantList> reportRows(const QString &from, const QString &to, const CashScope &scope = {});
    static QString reportColumns();
    // Staff members (담당코드, 담당자명) a closing may be made for, by name.
    static QList<QPair<QString, QString>> staffList();
    static QString paymentRowLabel()
    {
        using namespace Qt::StringLiterals;
        return u"결제수단 합계"_s;
    }
};

// Counter PCs that slips are stamped with (피씨명).
namespace CashPcs {
CashQuery listQuery();
QString nextCode();
// The code given, or empty when refused (empty or duplicate name).
QString add(const QString &name);
bool rename(const QString &code, const QString &name);
bool remove(const QString &code);
QStringList names();
}

// The cash book (현금간이출납): money put into or taken out of the drawer.
struct CashBookEntry
{
    QString 현금출납번호;
    QString 작업일자; // "yyyymmdd"
    QString 출납사유;
    Money 입금액;
    Money 출금액;
};

namespace CashBook {
QString nextNumber();
bool exists(const QString &number);
// Inserts an entry of a new number, updates an existing one; the number
// is given when empty. False (with a message) on bad input.
bool save(CashBookEntry &entry);
// Refuses a number never saved with "삭제할 현금출납 자료가 존재하지 않습니다".
bool remove(const QString &number);
// Entries of the period (dates "yyyymmdd") whose reason contains text,
// oldest first, with the running balance 잔액 over the listed rows.
CashQuery listQuery(const QString &from, const QString &to, const QString &text = QString());
struct Totals
{
    Money in;
    Money out;
    Money balance() const { return in - out; }
};
Totals totals(const QString &from, const QString &to, const QString &text = QString());
QString totalLabel();
}
