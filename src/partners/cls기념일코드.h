#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include "partners/PartnerCommon.h"

// One customer of the anniversary list.
struct 기념일Row
{
    QString 거래처코드;
    QString 거래처명;
    QString 우편번호;
    QString 주소;
    QString 전화번호;
    QString 핸드폰;
    qint64 현재포인트 = 0;
    QString 기념일1;
    QString 기념일2;
    int 기념일1구분 = 0;
    int 기념일2구분 = 0;
    qint64 취득점수 = 0; // earned points of live rows
    qint64 사용점수 = 0; // used points of live rows (negative or zero)
};

// Anniversary kinds (기념일코드) and the anniversary search.
class cls기념일코드
{
public:
    int 코드 = 0;
    QString 명칭;
    QString 비고;
    QString UP_Date;

    int 작업구분 = 0;
    bool CallerHoldsTransaction = false;
    bool Found = false;
    int Status = 3;

    bool RecordSelect(int code);
    bool UpDate(int workKind);
    bool UpDate() { return UpDate(작업구분); }
    bool Delete(int code);
    int New코드();
    // Every kind, by code.
    QList<cls기념일코드> DataLoad();
    // Kinds by name.
    QList<CodeName> 기념일Combo();
    // Live customers whose 기념일1 or 기념일2 falls between two "mmdd" bounds
    // (a range may run over the year end), optionally of one kind (-1 all).
    QList<기념일Row> 기념일DataLoad(const QString &fromMmdd, const QString &toMmdd, int kind = -1);
    // The query of that search (for list models); fields as the partner
    // select plus 핸드폰2, 기념일1, 기념일2, 기념일1구분, 기념일2구분, 취득점수, 사용합.
    QString 기념일SQL(const QString &fromMmdd, const QString &toMmdd, int kind, QVariantList &binds);
};
