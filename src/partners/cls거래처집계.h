#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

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

    bool RecordSelect(const QString &date, const QString &partner);
    bool UpDate(int workKind, int slipKind);
    bool UpDate() { return UpDate(작업구분, 전표종류); }
};
