#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include "core/Money.h"

// Period sums of slip lines by kind.
struct PeriodSales
{
    Money 매입금액;  // kind 0
    Money 매출금액;  // kind 1
    Money 반입금액;  // kind 2
    Money 반출금액;  // kind 3
};

// Closing history (마감이력) and the closing lock.
class cls마감
{
public:
    QString 마감번호;
    QString 마감일자;
    QString 마감메모;
    int 마감구분 = 0;
    QString 담당자;
    int Del_Chk = 0;
    QString 시행기준일자;
    int Status = 3;

    bool RecordSelect(const QString &number, const QString &date);
    bool UpDate(int workKind);
    bool 전표마감일자삭제(const QString &closingDate);
    bool 마감이력HistoryUpdate();
    QString New마감번호(const QString &date);
    QString Proc최종마감일자();
    bool Proc마감CHK(const QString &date);
    int ProChk전표건수체크(const QString &date);
    bool ProChk주문서체크(const QString &date);
    // Per-day sums the closing server builds on.
    QList<QVariantMap> Pro전표Load(const QString &date);
    QList<QVariantMap> Pro현금Load(const QString &date);
    QList<QVariantMap> Pro입출상품Load(const QString &date);
    QList<cls마감> DataLoad(const QString &from, const QString &to, bool validOnly = true);
    QString Fun마감전일자(const QString &date);
    Money Fun기간매출이익(const QString &from, const QString &to, const QString &productCode = QString());
    PeriodSales Fun기간매출액(const QString &from, const QString &to);

    // Minutes an in-progress closing row blocks its date.
    static constexpr int InProgressMinutes = 20;
    static constexpr const char *InProgressDate = "12341231";
};

// True when slips of the date may be added, changed or deleted; refuses
// with the closed-date message otherwise.
bool CheckSlipDateOpen(const QString &date);
// The same without a message.
bool SlipDateOpen(const QString &date);
// True when an in-progress row with this start memo still holds its date.
bool ClosingRowFresh(const QString &memo, const QString &closingDate);
// Date for a new slip: a date on or before the last closing moves to the day after it.
QString NewSlipDate(const QString &date);
// Before a new slip is saved on the day NewSlipDate moved it to: tells the
// user and asks whether to save it there (title "마감된 날짜"). True when the
// date was not moved or the user agreed; a "no" reports the cancel.
bool ConfirmMovedSlipDate(const QString &given, const QString &moved);
