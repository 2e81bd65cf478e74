#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include "slips/SlipSupport.h"

// Count sheets (재고조사전표): one row per sheet of a count period, with its
// edit lock (수정모드) and the aggregation of its entries into 재고조사_집계.
class Cls재고조사_전표
{
public:
    QString 조사코드;
    QString 차수; // "yyyymm"
    QString 장소;
    int 구분 = 0; // count kind: 0 shop floor, 1 warehouse
    QString Up_Date;
    int Up_Count = 0;
    QString 집계일자;
    int Del_Chk = 0;
    int 수정모드 = 0;
    int 처리 = 0;

    // 0 insert (code New조사코드 when empty), 1 update period, place, kind,
    // 2 delete (Del_Chk 1).
    int 작업구분 = 0;
    // 0 inserted, 1 updated, 2 deleted, 3 failed.
    int Status = 3;

    bool RecordSelect(const QString &code);
    bool UpDate();
    bool Delete(const QString &code);
    // Highest code + 1 as ten digits; "0000000001" for the first.
    static QString New조사코드();

    // Live sheets of the periods from..to ("yyyymm"), newest period first;
    // with a product name only sheets holding such a product.
    struct ListQuery
    {
        QString sql;
        QVariantList binds;
    };
    static ListQuery listQuery(const QString &fromPeriod, const QString &toPeriod, const QString &productName = QString());
    RecordList DataLoad(const QString &fromPeriod, const QString &toPeriod, const QString &productName = QString());

    // ---- edit lock
    // Takes the lock; a sheet another user holds is refused with
    // "다른 사용자가 편집중이므로 편집할 수 없습니다".
    static bool Action편집시작(const QString &code, bool quiet = false);
    static void Action편집종료(const QString &code);
    // True when the logged-in user may release stuck locks.
    static bool canReleaseLocks();
    // Releases a stuck lock after asking; refused without the permission.
    static bool Action잠금해제(const QString &code, bool confirm = true);

    // ---- aggregation
    // The aggregation of the selected sheets with its checks and questions
    // (same period, sheets being edited skipped, sheets aggregated before);
    // returns the number of sheets aggregated, -1 when refused or declined.
    static int Action집계(const QStringList &codes);
    // Aggregates one sheet in its own transaction under its lock: its entries
    // not aggregated yet go into 재고조사_집계 of the sheet's kind.
    static bool Action집계데이타로전송(const QString &code);
};

// Form name of the lock-release permission (로그인퍼미션).
inline constexpr const char *StocktakeUnlockForm = "frm재고실사잠금해제";
