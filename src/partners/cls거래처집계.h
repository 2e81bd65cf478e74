#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

// One line of a totals list: per partner (and per day for DataLoad).
struct 거래처집계Row
{
    QString 작업일자; // empty in per-partner lists
    QString 거래처코드;
    QString 거래처명;
    int 거래구분 = 0;
    QString 전화번호;
    Money 거래금액;
    Money 현금;
    Money 카드;
    Money 할인;
    Money 결제;
    Money 미수금액;
};

// A carried-over balance (거래처이월).
struct 거래처이월Row
{
    QString 이월일자;
    Money 이월미수;
};

// Daily partner totals (거래처집계): one row per day, partner and store with
// the day's amounts and the running balance S미수금액.
//
// Booking from a slip save (inside the slip's transaction):
//     cls거래처집계 a;
//     a.CallerHoldsTransaction = true;
//     a.작업일자 = slipDate; a.거래처코드 = partner;   // empty: X00000 / X00001 by kind
//     a.거래금액 = slip.거래금액; a.미수금액 = slip.미대금;  // the slip's unpaid amount, as stored
//     a.할인 = slip.할인; a.결제 = slip.결제; a.카드 = slip.카드; a.현금 = slip.현금;
//     if (!a.UpDate(0 /*save; 2 = slip removed*/, slipKind)) -> roll the slip back
// UpDate turns 미수금액 into the balance change of the slip kind, books the
// day's row and shifts S미수금액 of every later day of the partner. It joins
// the caller's transaction; on failure it returns false (Status 3) and dooms
// the outer transaction so nothing is half booked.
class cls거래처집계
{
public:
    QString 작업일자;
    QString 거래처코드;
    Money 거래금액;
    Money 미수금액;
    Money 할인;
    Money 결제;
    Money 카드;
    Money 현금;
    Money S미수금액;
    QString 매장코드;

    int 작업구분 = 0;                    // 0 book a saved slip, 1 add to the day's row, 2 remove a slip
    int 전표종류 = 1;
    bool CallerHoldsTransaction = false; // the caller began the transaction
    int Status = 3;                      // 0 inserted, 1 updated, 2 removed, 3 failed

    // Change of the day's balance for a slip: its unpaid amount, negated for
    // returns (2, 3); minus the paid amount for payments (6, 7).
    static Money 미수변동(int slipKind, const Money &unpaid, const Money &paid);
    // What UpDate(0 or 2, slipKind) books, for a slip save that already holds
    // the transaction and the partner's lock: one upsert of the day and, when
    // the open amount moves, one shift of the later days. Throws SqlError.
    static void bookSlip(const QString &date, const QString &partner, int slipKind, bool cancel, const Money &total,
                         const Money &unpaid, const Money &discount, const Money &paid, const Money &card, const Money &cash);

    // Drops the partner's rows of a store before its totals are rebuilt from
    // the slips; joins the caller's transaction. Throws SqlError.
    static void clearPartner(const QString &partner, const QString &store);

    bool RecordSelect(const QString &date, const QString &partner);
    bool UpDate(int workKind, int slipKind);
    bool UpDate() { return UpDate(작업구분, 전표종류); }

    // Running balances of the current store's rows. Each store keeps its own
    // running balance, so every query reads the current store's rows.
    // S미수금액 of the last row on or before the date (0 when none).
    Money Proc직전미수금검색(const QString &partner, const QString &date);
    Money Proc최종일미수잔액(const QString &partner, const QString &date);
    Money Proc미수금검색_작업일자포함(const QString &partner, const QString &date);
    // S미수금액 of the last row strictly before the date; found tells whether there is one.
    Money Proc직전전일미수금검색(const QString &partner, const QString &date, bool *found = nullptr);
    Money Proc최종미수금(const QString &partner, const QString &date);
    // Sum of 결제, over a period when one is given.
    Money Proc결제금액(const QString &partner, const QString &from = QString(), const QString &to = QString());
    // Per partner and day (DataLoad) or per partner (거래처별집계DataLoad) sums
    // over a period, for the partners a cls거래처마스터::DataLoad search finds.
    QList<거래처집계Row> DataLoad(const QString &from, const QString &to, int searchKey, const QString &text, int kindFilter);
    QList<거래처집계Row> 거래처별집계DataLoad(const QString &from, const QString &to, int searchKey, const QString &text,
                                         int kindFilter);
    // The partner's carry-overs by date.
    QList<거래처이월Row> proc이월미수금(const QString &partner);
    // Balance before a period (기간전미수): the carry-over plus S미수금액 of the
    // last daily total before the first day; on the closing server without
    // the carry-over.
    Money Proc기간전미수(const QString &partner, const QString &firstDay);

private:
    QList<거래처집계Row> totals(const QString &from, const QString &to, int searchKey, const QString &text, int kindFilter,
                               bool perDay);
};
