#include "products/cls상품별할인율.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "products/ProductSql.h"

QList<ProductDiscountRow> cls상품별할인율::DataLoad(const QString &code)
{
    QList<ProductDiscountRow> out;
    try {
        QSqlQuery q = Db::run(QStringLiteral("SELECT 적용시작일, 할인율 FROM 상품별할인율 WHERE 제품코드 = ? ORDER BY 적용시작일"), {code});
        while (q.next())
            out << ProductDiscountRow{q.value(0).toString(), q.value(1).toDouble()};
    } catch (const SqlError &e) {
        logError(QStringLiteral("cls상품별할인율.DataLoad"), e.text);
    }
    return out;
}

bool cls상품별할인율::UpDate(const QString &code, const QString &startDate, double rate)
{
    return ProductSql::write(false, QStringLiteral("cls상품별할인율.UpDate"), [&] {
        Db::run(QStringLiteral("DELETE FROM 상품별할인율 WHERE 제품코드 = ? AND 적용시작일 = ?"), {code, startDate});
        Db::run(QStringLiteral("INSERT INTO 상품별할인율 (제품코드, 적용시작일, 할인율) VALUES (?, ?, ?)"), {code, startDate, rate});
    });
}

bool cls상품별할인율::Delete(const QString &code, const QString &startDate)
{
    return ProductSql::write(false, QStringLiteral("cls상품별할인율.Delete"), [&] {
        Db::run(QStringLiteral("DELETE FROM 상품별할인율 WHERE 제품코드 = ? AND 적용시작일 = ?"), {code, startDate});
    });
}
