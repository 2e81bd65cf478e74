#pragma once
#include <QString>
#include "reports/Report.h"
#include "slips/SlipSupport.h"

// Entries of a count sheet (재고조사_담당자). A sheet holds at most one live
// (not aggregated) entry per product, so an entry is named by its sheet and
// product; aggregated entries (Del_Chk 2) are never changed.
class cls재고조사_담당자
{
public:
    QString 조사일자; // "yyyymmdd"
    QString 조사시간; // "HH:mm:ss"
    int 조사종류 = 0;
    QString 제품코드;
    QString 제품명;
    QString 규격;
    QString 담당자;
    double 조사수량 = 0;
    QString 비고;
    int Del_Chk = 0;
    QString 조사코드;

    // 0 insert, 1 update the live entry of the sheet and product, 2 delete it (Del_Chk 1).
    int 작업구분 = 0;
    int Status = 3;
    bool CallerHoldsTransaction = false;

    bool UpDate();
    // Marks the live entries of a staff member and kind (Del_Chk 1).
    static bool up초기화(const QString &staff, int kind);
    // Entries of a sheet that are not deleted, by date and time.
    static RecordList DataLoad(const QString &sheet, const QString &productName = QString());
    // Print of a sheet's entries (report 재고실사자료).
    static ReportResult Proc실사자료출력(const QString &sheet, const QString &title);

    // The work of UpDate inside the caller's transaction; throws SqlError.
    void write();
};
