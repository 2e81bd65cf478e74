#pragma once
#include <QString>
#include "core/Money.h"
#include "partners/PriceLogic.h"

// The points manager (frm사은점수관리): a customer's history, manual grants
// and uses, and the recalculation of the history.
namespace PointsManager {
// Live rows of the customer, newest first: 작업일자, 작업번호, 사용구분,
// 구분 (적립/사용), 사용점수, 현재점수, 비고, 환산단가, 등록일자.
PriceQuery history(const QString &customer);
// The customer's current points (현재포인트, of the current store when kept per store).
qint64 currentPoints(const QString &customer);
// "임의등록" for an empty remark; line breaks removed.
QString cleanRemark(const QString &remark);
// A grant (usage 0) or use (usage 1) by hand: numbered by New임시전표번호 of
// the date, asked "자료를 저장할까요?"; 0 points are refused. number gets the
// number used.
bool addManual(const QString &customer, const QString &date, int usage, qint64 points, const Money &value,
               const QString &remark, QString *number = nullptr);
// Cancels a manual entry (numbers from 900001); slip rows go with their slips.
bool cancelManual(const QString &customer, const QString &date, const QString &number, int usage);
}

// Points targets (frm포인트대상조회).
struct PointsTargetFilter
{
    QString classification;  // customer classification code, "" for all
    bool selectedOnly = false; // customers marked 선택 = 1
    int sumField = 0;        // 0 none, 1 적립점수, 2 사용점수 (as a positive figure), 3 현재포인트
    bool atLeast = true;     // bound is a minimum, else a maximum
    qint64 bound = 0;
    QString name;
};
namespace PointsTargets {
// Fields: 거래처코드, 거래처명, 전화번호, 핸드폰, 현재포인트, 적립점수, 사용점수, by name.
PriceQuery list(const PointsTargetFilter &f);
}

// The event inquiry (frm사은행사조회): points rows of a period.
namespace PointsEvents {
// Fields: 작업일자, 작업번호, 거래처코드, 거래처명, 전화번호, 사용구분, 구분, 점수 (a use as a positive figure), 비고.
// eventsOnly: the event redemptions (remark ending in "- 이벤트").
PriceQuery list(const QString &from, const QString &to, const QString &name, bool eventsOnly);
// "점수합 = " and the total of the rows listed.
QString totalText(qint64 total);
}
