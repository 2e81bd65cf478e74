#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

// Points history (사은점수이력): one row per grant or use of a customer's
// reward points, with the running balance 현재점수.
//
// From a slip save, inside the slip's transaction:
//     cls사은점수이력 h;
//     h.CallerHoldsTransaction = true;
//     ok = h.Action전표포인트저장(date, slipNo, customer, slipKind, cash, card, points, usageKind, remark);
//     ok = h.Action전표포인트취소(date, slipNo);      // when the slip is removed
// or row by row through UpDate (작업구분 0 insert, 2 cancel). Every write
// joins the caller's transaction; a failure returns false (Status 3) and
// dooms the outer transaction, so the caller's commit fails as well.
//
// Order of a customer's rows: 작업일자, 작업번호, and within one slip the
// use row before the earned row. Inserting or cancelling a row shifts
// 현재점수 of every later row, so back-dated rows keep the balances exact.
class cls사은점수이력
{
public:
    QString 작업번호;
    QString 작업일자;
    QString 등록일자;
    QString 거래처코드;
    int 사용구분 = 0;  // 0 earned, 1 used
    qint64 사용점수 = 0; // insert: the points as given; a use row is stored negated
    qint64 현재점수 = 0;
    QString 비고;
    Money 환산단가;
    int Del_Chk = 0;
    QString 매장코드;

    int 작업구분 = 0;                    // 0 insert, 1 update, 2 cancel
    bool CallerHoldsTransaction = false; // the caller began the transaction
    int Status = 3;                      // 0 inserted, 1 updated, 2 cancelled, 3 failed

    bool RecordSelect(const QString &number, const QString &date, int usage);
    bool UpDate();
    bool UpDate(int workKind) { 작업구분 = workKind; return UpDate(); }
    // Physically removes the rows of one slip in the current store.
    bool Delete(const QString &number, const QString &date);
    QString New전표번호(const QString &date);
    QString New임시전표번호(const QString &date);
    qint64 Fun총취득점수(const QString &customer);
    qint64 Fun총사용점수(const QString &customer);
    qint64 Fun현재점수(const QString &customer, const QString &date);

    // Points earned on an amount paid in cash and by card, by the settings
    // sc포인트적용금액, sc적용포인트 and 포인트_반올림.
    static qint64 Fun적립점수(const Money &cashAndCard);
    // The earning rule itself: raw points cut to one decimal, then made whole
    // by the rounding setting (0 drop, 1 up when any decimal, 2 half up, other nearest).
    static qint64 적립점수계산(const Money &amount, double stepAmount, double stepPoints, int rounding);

    // Points rows of a sale (kind 1) or customer return (kind 2): the slip's
    // points figure with its usage kind and, after a use, the points earned
    // on cash + card. Does nothing (and succeeds) when points are off, the
    // kind carries no points or the customer is not registered.
    bool Action전표포인트저장(const QString &date, const QString &slipNo, const QString &customer, int slipKind,
                           const Money &cash, const Money &card, qint64 points, int usage, const QString &remark);
    // Cancels every live row of a removed slip.
    bool Action전표포인트취소(const QString &date, const QString &slipNo);
    // The same two for a slip save that holds the transaction and the
    // customer's lock, with a few statements. Throw SqlError.
    static void bookSlip(const QString &date, const QString &slipNo, const QString &customer, int slipKind, const Money &cash,
                         const Money &card, qint64 points, int usage, const QString &remark);
    static void unbookSlip(const QString &date, const QString &slipNo);
    // Moves a slip's rows to its final number; joins the caller's transaction. Throws SqlError.
    static void renumberSlip(const QString &date, const QString &from, const QString &to);

    // Remark of the rows the recalculation generates; a repeated
    // recalculation removes them before it generates them again.
    static constexpr const char *재계산적립 = "재계산";
    static constexpr const char *재계산반입 = "재계산반입";
    // Rebuilds the history of one customer (or all when empty) from the date
    // on, from the live sales and returns, in one transaction; routine names
    // the caller in the error log.
    static bool Action재계산(const QString &fromDate, const QString &customer, const QString &routine);

    // The redemption waiting for the sale being entered (one per process).
    static cls사은점수이력 &PendingRedemption();
    bool HasPending() const { return 사용점수 != 0; }
    void Clear();

    // True when the history is kept per store (queries filter 매장코드).
    static bool storeRestricted();
    // " AND <alias>매장코드 = ?" (binding the store) when the history is kept per store.
    static QString storeCond(QVariantList &binds, const QString &alias = QString());
    // The customer's current points sit on the store's row rather than the partner's.
    static bool pointsInStoreRow();
};
