#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include "reports/Report.h"

// Page-printer prints of one slip: the transaction statement, the purchase
// side's transaction list and the adjustment slip. Each fills the
// temporary table 공통질의 in Data/tempDB and runs its report form.
class cls전표출력
{
public:
    // Statement of a sales-side slip ("(매 출)", "(반 입)").
    static ReportResult ProcPrt거래명세서(const QString &date, const QString &number);
    // Statement of a purchase-side slip ("(매 입)", "(반 출)").
    static ReportResult ProcPrt거래명세서_입고(const QString &date, const QString &number);
    // Transaction list of a purchase-side slip, with selling price and stock.
    static ReportResult ProcPrt거래리스트_입고(const QString &date, const QString &number);
    // Adjustment slip (kinds 4 and 5), report "조정전표명세".
    static ReportResult proc조정전표출력(const QString &date, const QString &number);

    // The statement by the output route of the setting 프린트라이브러리:
    // an external program in Bin/, the printer library hook, else the report.
    enum class Route { ExternalProgram, PrinterLibrary, Report };
    static Route routeFor(const QString &printerLibrary);
    static bool Action거래명세서출력(const QString &date, const QString &number);

    // The request of a statement, built but not run (tests look at it).
    static bool statementRequest(const QString &date, const QString &number, bool purchaseSide, ReportRequest *out);

    static QString 타이틀(int kind);
    // The supplier (shop) and recipient (partner) fields of the statement
    // form, with the statement messages; every statement shows the same.
    static Formulas partyFormulas(const QString &partner);
};
