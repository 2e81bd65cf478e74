#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

class QSqlRecord;

// One trading partner (거래처마스터) and the operations on partners.
//
// Balance bookings from a slip save:
//     cls거래처마스터 p;
//     p.거래처코드 = code;
//     p.CallerHoldsTransaction = true;   // the slip save holds the transaction
//     if (!p.Proc미결대금갱신(change) || !p.Proc거래금액갱신(total, slipDate)) -> roll the slip back
// Both work inside the caller's transaction (a Transaction guard joins the
// outer one). On failure they return false and doom the outer transaction,
// so the caller's commit fails too; nothing is ever half booked. Without the
// flag and without an outer transaction each runs in its own transaction.
// Each call books one amount: callers call once per slip, never with lists.
class cls거래처마스터
{
public:
    // Partner kinds (거래구분).
    enum Kind { 매입거래처 = 0, 매출거래처 = 1, 직영점 = 2, 고객 = 3 };

    QString 거래처코드;
    QString 거래처명;
    QString 우편번호;
    QString 지역번호;
    QString 전화번호;
    QString 팩스번호;
    QString 주소;
    int 거래구분 = 0;
    QString 거래처분류;
    Money 미금액;
    Money 거래금액;
    QString 최초등록일;
    QString 최근방문일;
    QString 카드번호;
    QString Chk_Memo;
    int Del_Chk = 0;
    qint64 현재포인트 = 0;
    QString 특이사항;
    int 우편숫자 = 0;
    double 할인율 = 0;
    QString 매장코드;
    int 재고단가여부 = 0;
    QString Up_Date;
    int UP_Count = 0;
    QString 거래등급;
    QString 출고단가등급;
    int 선택 = 0;
    QString 지역코드;

    int 작업구분 = 0;                    // UpDate: 0 insert, 1 update, 2 delete
    bool 카드선택모드 = false;            // RecordSelect reads by card number
    bool CallerHoldsTransaction = false; // the caller began the transaction
    bool Found = false;                  // last RecordSelect found a row
    int Status = 3;                      // after a write: 0 inserted, 1 updated, 2 deleted, 3 failed

    // Reads one partner by code (or by card number in card select mode),
    // with the current store's figures in network mode.
    bool RecordSelect(const QString &codeOrCard);

    // Adds amount to 미금액 of 거래처코드 (in network mode: of the current
    // store's 인트_거래처마스터 row, created when missing).
    bool Proc미결대금갱신(const Money &amount);
    // Adds amount to 거래금액; sets 최근방문일 when a date is given.
    bool Proc거래금액갱신(const Money &amount, const QString &date = QString());

    // Fills the properties from a row read with the partner select list.
    void fromRecord(const QSqlRecord &r);
};
