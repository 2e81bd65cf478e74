#pragma once
#include <QList>
#include <QString>
#include <functional>
#include "core/Money.h"
#include "reports/Report.h"

// Count kinds (재고조사전표.구분, 재고조사_집계.조사종류).
namespace StocktakeKind {
inline constexpr int Shop = 0;      // shop floor: compared with 재고수량, adjustment slips
inline constexpr int Warehouse = 1; // warehouse: compared with 창고수량, warehouse slips
}

namespace Stocktake {
// The date of a count must lie after the last closing; refused with
// "이미 마감된 일자로는 재고조사가 불가능합니다" otherwise.
bool checkOpenDate(const QString &date);

// Book stock and stock unit cost of a product at the end of a date (the
// stock-as-of-date query Fun현자료; a product whose first line after the
// closing comes later still has its carried-over stock).
struct Book
{
    double 수량 = 0;
    Money 재고단가; // average cost as of the date, else the purchase price
};
Book bookAt(const QString &product, const QString &date);
// Book stock at a moment of a day: the stock before the day and the day's
// movements of the slips saved up to that time ("HH:mm:ss").
double bookAtTime(const QString &product, const QString &date, const QString &time);

// Stock value of every live product now (stock × average cost, else purchase price).
Money currentStockValue();

// One product of a comparison or of an adjustment issue.
struct Line
{
    QString 제품코드;
    QString 제품명;
    QString 규격;
    QString 조사일자;
    double 장부수량 = 0;
    double 조사수량 = 0;
    bool counted = false;
    Money 재고단가;
    double 오차수량() const { return 조사수량 - 장부수량; }
    // From the unit cost as the list shows it (whole won): a moving-average
    // cost of 2,889.5 shown as 2,890 makes 2 x 2,890 = 5,780, not 5,779.
    Money 오차금액() const { return 재고단가.rounded(0) * 오차수량(); }
};

// Totals of a set of lines for the history row.
struct Totals
{
    int count = 0;
    double 초과수량 = 0;
    double 부족수량 = 0;
    Money 오차금액;
};
Totals totals(const QList<Line> &lines);

// What an issue books: the differences, or the counted quantities (initial issue).
enum class IssueMode { Differences, Initial };

struct IssueRequest
{
    QString date;        // work date of the slips
    QString salesperson; // 담당코드
    int kind = StocktakeKind::Shop;
    QString remarkSuffix; // "(전체조사)", "(부분조사)", "(순차조사)"
    IssueMode mode = IssueMode::Differences;
    Money totalStockValue; // for the history row
    // Work that belongs in the same transaction (archiving the counts).
    std::function<void()> alsoInTransaction;
};
struct IssueResult
{
    bool ok = false;
    QString slip4; // numbers of the slips written ("" when none)
    QString slip5;
    QString warehouseIn;
    QString warehouseOut;
    int lines = 0;
};
// Writes the adjustment (or warehouse) slips of the lines, stamps
// 최근조사일, writes the history row and the count data, all in one
// transaction: a failure leaves nothing behind. No questions asked.
IssueResult issue(const QList<Line> &lines, const IssueRequest &rq);

// The reconciliation print "재고 대조표" (report 재고대조표, or 재고대조표_분할).
ReportResult printReconciliation(const QList<Line> &lines, const QString &date, bool split);
}

// The comparison of the counted quantities of a kind with the book stock
// as of the count date (frm재고실사조사 without its widgets).
class StocktakeComparison
{
public:
    QString 조사일자; // "yyyymmdd"
    int 조사종류 = StocktakeKind::Shop;
    bool full = true;

    // Loads the book data and the counts; refuses a closed date.
    bool load();
    void clear();
    const QList<Stocktake::Line> &lines() const { return m_lines; }
    // Stock value of every live product as of the count date.
    Money totalStockValue() const { return m_totalValue; }
    Stocktake::Totals totals() const { return Stocktake::totals(m_lines); }
    QString scopeText() const;   // "(전체조사)" / "(부분조사)"
    QString compareNote() const; // the line under the title

    // The adjustment issue with its questions and messages; true when slips were written.
    bool issue(const QString &salesperson, bool initial = false, bool confirm = true);
    ReportResult print() const;

private:
    QList<Stocktake::Line> m_lines;
    Money m_totalValue;
    bool m_loaded = false;
};
