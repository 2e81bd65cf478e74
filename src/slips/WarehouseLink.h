#pragma once
#include <QList>
#include <QString>
#include <functional>

// The link of sales and receiving slips to warehouse slips. The warehouse
// slip classes plug themselves in here; without them the slip screens work
// and simply issue no warehouse slip.
namespace WarehouseLink {

struct Line
{
    QString 제품코드;
    QString 제품명;
    double 이동수량 = 0;
    QString 비고;
};

// A warehouse slip to write: 이동구분 0 out of the warehouse, 1 into it.
struct Request
{
    QString 작업일자;      // "yyyymmdd"
    QString 전표참조키;    // issuing slip: work date + slip number; empty when entered by hand
    QString 거래처코드;
    QString 담당자코드;
    int 이동구분 = 0;
    QString 작업사유;
    QList<Line> lines;
};

struct Issued
{
    QString 작업일자;
    QString 전표번호;
};

// Writes a warehouse slip inside the caller's transaction; throws SqlError on failure.
using IssueHook = std::function<Issued(const Request &)>;
// Deletes a warehouse slip (date, number) with its lines inside the caller's transaction.
using CancelHook = std::function<void(const QString &date, const QString &number)>;

void setHooks(IssueHook issue, CancelHook cancel);
bool available();
Issued issue(const Request &r);
void cancel(const QString &date, const QString &number);
}
