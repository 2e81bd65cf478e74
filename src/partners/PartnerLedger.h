#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "core/Money.h"

// A list query: SQL text and its bound values, for a list model or a print.
struct LedgerQuery
{
    QString sql;
    QVariantList binds;
};

// One row of a partner ledger.
struct LedgerRow
{
    QString 작업일자;
    int 전표종류 = -1; // -1: the opening row "기간전미수"
    QString 구분;
    QString 전표번호;
    Money 거래액; // returns negative
    Money 결제액; // cash + card + discount, negative for returns
    Money 현금;
    Money 카드;
    Money 할인;
    Money 미결;
    Money 잔액; // running balance after the row
    QString 비고;
};

// Totals under a ledger.
struct LedgerTotals
{
    int 건수 = 0; // slips, the opening row not counted
    Money 거래액;
    Money 결제액;
    Money 현금;
    Money 카드;
    Money 할인;
    Money 기간전미수;
    Money 잔액; // balance at the end of the period
};

// The partner ledger and its companion lists, as queries over the slips and
// the daily totals of the current store. Balances follow the daily totals:
// the opening balance is the carry-over plus the running balance before
// the period, and each slip moves it by its change of the balance (unpaid
// amount; negated for returns; minus the paid amount for payments).
namespace PartnerLedger {
// Label of a slip kind in ledgers; kinds above 7 read "원장조정".
QString kindLabel(int kind);
// Column captions by partner kind: {거래금액, 결제금액, 미결액} as the kind labels them.
QStringList captions(int partnerKind);

// frm거래처원장: the opening row, then every live slip of the period with its
// running balance. Fields: 작업일자, 전표종류, 구분, 전표번호, 거래액, 결제액,
// 현금, 카드, 할인, 미결, 잔액, 비고, 순서.
LedgerQuery ledger(const QString &partner, const QString &from, const QString &to);
// The first row of a ledger: "기간전미지급" for a supplier, "기간전미수" otherwise.
QString openingLabel(int partnerKind);
QList<LedgerRow> ledgerRows(const QString &partner, const QString &from, const QString &to);
LedgerTotals totals(const QList<LedgerRow> &rows);

// frm거래처원장세부내역: one line per slip line (and per slip without lines),
// with the opening line, a monthly subtotal at each change of month and the
// running balance. Fields: 작업일자, 품명, 수량, 단가, 금액, 결제, 할인, 미결,
// 결제액, 잔액, 행구분 (0 opening, 1 line, 2 monthly subtotal).
struct DetailRow
{
    int 행구분 = 1;
    QString 작업일자;
    QString 전표번호;
    QString 품명;
    double 수량 = 0;
    Money 단가;
    Money 금액;
    Money 결제; // cash + card + discount of the slip (on its first line)
    Money 할인;
    Money 미결;
    Money 결제액; // 결제 of a collection minus 결제 of a payment
    Money 잔액;
};
QList<DetailRow> detailRows(const QString &partner, const QString &from, const QString &to, int *slipCount = nullptr);

// frm거래처거래이력: live slips of the period, newest first, by kind within a day.
LedgerQuery history(const QString &partner, const QString &from, const QString &to);
// frm전표거래이력: goods slips (kinds below 4) with date, total and unpaid amount.
LedgerQuery shortHistory(const QString &partner, const QString &from, const QString &to);
// frm거래처원장메모내역: remarks of the goods slips, "(메모없음)" for none.
LedgerQuery memos(const QString &partner, const QString &from, const QString &to);

// frm거래처잔액조회: per partner over the period's live slips, for suppliers
// (partnerKind 0) or for sales partners and branch stores (any other kind).
// Fields: 거래처코드, 거래처명, 전화번호, 거래금액, 결제현금, 결제카드, 결제할인,
// 결제금액, 기간내미수, 미금액.
LedgerQuery balances(const QString &from, const QString &to, const QString &name, int partnerKind);

// frm미수고객: live customers with a balance; mode as cls거래처마스터::ReceivableMode.
// A non-numeric minimum amount is refused (message shown, ok false).
// Fields: 거래처코드, 거래처명, 미금액, 최근방문일, 전화번호, 주소, 최초등록일, 특이사항.
bool receivables(int mode, const QString &text, LedgerQuery *q);
}
