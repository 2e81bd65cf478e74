/*
 * Reads and writes one product's discount rates in 상품별할인율, keyed by product code and start date.
 * DataLoad returns the rows in start-date order; on a SqlError it logs the error and returns the
 * rows read so far. UpDate and Delete wrap the throwing row helpers in ProductSql::write, passing
 * false as its first argument.
 */
#include "products/cls상품별할인율.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "products/ProductSql.h"

using namespace Qt::StringLiterals;

QList<ProductDiscountRow> cls상품별할인율::DataLoad(const QString &code)
{
    QList<ProductDiscountRow> out;
    try {
        QSqlQuery q = Db::run(u"SELECT 적용시작일, 할인율 FROM 상품별할인율 WHERE 제품코드 = ? ORDER BY 적용시작일"_s, {code});
        while (q.next())
            out << ProductDiscountRow{q.value(0).toString(), q.value(1).toDouble()};
    } catch (const SqlError &e) {
        logError(u"cls상품별할인율.DataLoad"_s, e.text);
    }
    return out;
}

bool cls상품별할인율::UpDate(const QString &code, const QString &startDate, double rate)
{
    // Deleting first and then inserting means a repeated start date replaces the old rate instead
    // of adding a second row for that day.
    return ProductSql::write(false, u"cls상품별할인율.UpDate"_s, [&] {
        deleteRow(code, startDate);
        insertRow(code, startDate, rate);
    });
}

bool cls상품별할인율::Delete(const QString &code, const QString &startDate)
{
    return ProductSql::write(false, u"cls상품별할인율.Delete"_s, [&] { deleteRow(code, startDate); });
}

void cls상품별할인율::insertRow(const QString &code, const QString &startDate, double rate)
{
    Db::run(u"INSERT INTO 상품별할인율 (제품코드, 적용시작일, 할인율) VALUES (?, ?, ?)"_s, {code, startDate, rate});
}

void cls상품별할인율::changeRow(const QString &code, const QString &oldStart, const QString &startDate, double rate)
{
    Db::run(u"UPDATE 상품별할인율 SET 적용시작일 = ?, 할인율 = ? WHERE 제품코드 = ? AND 적용시작일 = ?"_s, {startDate, rate, code, oldStart});
}

void cls상품별할인율::deleteRow(const QString &code, const QString &startDate)
{
    Db::run(u"DELETE FROM 상품별할인율 WHERE 제품코드 = ? AND 적용시작일 = ?"_s, {code, startDate});
}
