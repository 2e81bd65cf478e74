#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include "core/Money.h"
#include "inventory/StocktakeComparison.h"

// One product of a count during business hours (재고조사_집계_순차).
struct SequentialRow
{
    QString 제품코드;
    QString 제품명;
    QString 제조회사;
    QString 최근조사일;
    QString 규격;
    double 조사수량 = 0;
    QString 조사일;   // "yyyymmdd"
    QString 조사시간; // "HH:mm:ss"
    double 장부수량 = 0;
    double 오차수량 = 0;
    Money 재고가격;
    Money 매입가격;
    int 등록 = 0; // 1 once counted
};

// Counting during business hours (frm재고실사_영업중 without its widgets):
// a staff member's list of products, each counted at its own date and time
// and compared with the book stock of that moment.
class StocktakeSequential
{
public:
    explicit StocktakeSequential(const QString &staff = QString());
    QString 담당코드;

    // Selection of products.
    struct Selection
    {
        int count = 0;      // first N
        int priceColumn = 0; // 0 no price condition, 1 도매단가, 2 소매단가, 3 기본단가
        QString op;          // ">", "<", "<=", ">="
        Money price;
        int dateMode = 0; // 0 any, 1 never counted, 2 counted before `before`
        QString before;   // "yyyymmdd"
    };
    static QStringList operators();
    // The selection statement; false (with a message) for a bad request.
    static bool selectionQuery(const Selection &s, QString *sql, QVariantList *binds);
    // Replaces the list by the selection; false when refused.
    bool select(const Selection &s);
    // Adds one product by code or barcode; the row, or -1.
    int addProduct(const QString &key);

    // Loads the staff member's open rows (Del_Chk 0).
    void loadOpen();
    const QList<SequentialRow> &rows() const { return m_rows; }
    // The count of a row at a moment (now when date is empty).
    void setCount(int row, double qty, const QString &date = QString(), const QString &time = QString());
    void removeRow(int row);
    void clearList() { m_rows.clear(); }

    // Writes every row (their open predecessors marked 5) with the book stock of its moment.
    bool save();
    // Book stock of each counted row as of its date and time; false without counted rows.
    bool compare();
    // Compared lines of the counted rows.
    QList<Stocktake::Line> lines() const;
    // Adjustment slips of the differences, then the rows are archived (Del_Chk 2).
    bool issue(bool confirm = true);
    // The staff member's open rows cleared (Del_Chk 1) after asking.
    bool reset(bool confirm = true);
    ReportResult print() const;

    // Past counts: archived and cleared rows of a period, by date, time, name.
    static void pastQuery(const QString &from, const QString &to, const QString &productName, QString *sql, QVariantList *binds);

private:
    QList<SequentialRow> m_rows;
    void fillBook(SequentialRow &r) const;
};
