#include "products/ClassCodeTable.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "products/ProductSql.h"
#include <QSqlRecord>

namespace ClassCodeTable {

namespace {
QString t(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

QList<ComboItem> items(const QString &sql)
{
    QList<ComboItem> out;
    try {
        QSqlQuery q = Db::run(sql);
        while (q.next())
            out << ComboItem{q.value(0).toString(), q.value(1).toString()};
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(QStringLiteral("ClassCodeTable"), e.text);
    }
    return out;
}

QString nextCodeInTx(const Layout &l)
{
    // Every row counts, so a deleted class's code is never handed out again.
    QSqlQuery q = Db::run(QStringLiteral("SELECT ") + l.code + QStringLiteral(" FROM ") + l.table);
    int top = 0;
    while (q.next()) {
        bool ok = false;
        const int n = q.value(0).toString().trimmed().toInt(&ok);
        if (ok && n > top)
            top = n;
    }
    return QString::number(top + 1).rightJustified(2, QLatin1Char('0'));
}
}

const Layout &productClass()
{
    static const Layout l{QStringLiteral("상품분류코드"), QStringLiteral("분류코드"), QStringLiteral("분류명칭")};
    return l;
}

const Layout &priceClass()
{
    static const Layout l{QStringLiteral("상품구분코드"), QStringLiteral("구분코드"), QStringLiteral("구분명칭")};
    return l;
}

bool recordSelect(const Layout &l, const QString &code, Row &out)
{
    try {
        QSqlQuery q = Db::run(QStringLiteral("SELECT ") + l.code + QStringLiteral(", ") + l.name
                                  + QStringLiteral(", 비고, Del_Chk, 작업일자, 관리자_memo, 변경시간 FROM ") + l.table + QStringLiteral(" WHERE ")
                                  + l.code + QStringLiteral(" = ? AND Del_Chk = 0 LIMIT 1"),
                              {code});
        if (!q.next())
            return false;
        out.code = ValueUtility::text(q.value(0));
        out.name = ValueUtility::text(q.value(1));
        out.remark = ValueUtility::text(q.value(2));
        out.delChk = ValueUtility::toInt(q.value(3));
        out.workDate = ValueUtility::text(q.value(4));
        out.memo = ValueUtility::text(q.value(5));
        out.changed = ValueUtility::text(q.value(6));
        return true;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(l.table + QStringLiteral(".RecordSelect"), e.text);
        return false;
    }
}

int upDate(const Layout &l, int workKind, Row &row, bool callerHoldsTransaction)
{
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return 3;
    }
    const QString now = Clock::stamp();
    // Rows are stamped with the day of the change.
    const QString workDate = Clock::workDate();
    const QString insertSql = QStringLiteral("INSERT INTO ") + l.table + QStringLiteral(" (") + l.code + QStringLiteral(", ") + l.name
        + QStringLiteral(", 비고, Del_Chk, 작업일자, 관리자_memo, 변경시간) VALUES (?, ?, ?, 0, ?, ?, ?)");
    bool refused = false;
    bool missing = false;
    QString code = row.code.trimmed();
    const bool ok = ProductSql::write(callerHoldsTransaction, l.table + QStringLiteral(".UpDate"), [&] {
        refused = missing = false;
        if (workKind == 0) {
            if (row.code.trimmed().isEmpty())
                code = nextCodeInTx(l);
            else if (Db::run(QStringLiteral("SELECT 1 FROM ") + l.table + QStringLiteral(" WHERE ") + l.code + QStringLiteral(" = ? AND Del_Chk = 0"), {code})
                         .next()) {
                refused = true;
                return;
            }
            Db::run(insertSql, {code, t(row.name), t(row.remark), workDate, t(row.memo), now});
            return;
        }
        if (workKind == 2) {
            QSqlQuery q = Db::run(QStringLiteral("UPDATE ") + l.table
                                      + QStringLiteral(" SET Del_Chk = 1, 관리자_memo = COALESCE(관리자_memo, '') || ' - 소멸삭제', 변경시간 = ? WHERE ")
                                      + l.code + QStringLiteral(" = ? AND Del_Chk = 0"),
                                  {now, code});
            missing = q.numRowsAffected() <= 0;
            return;
        }
        QSqlQuery cur = Db::run(QStringLiteral("SELECT ") + l.name + QStringLiteral(" FROM ") + l.table + QStringLiteral(" WHERE ") + l.code
                                    + QStringLiteral(" = ? AND Del_Chk = 0 LIMIT 1"),
                                {code});
        if (!cur.next()) {
            missing = true;
            return;
        }
        const QString oldName = ValueUtility::text(cur.value(0));
        cur.finish();
        if (oldName == row.name) {
            Db::run(QStringLiteral("UPDATE ") + l.table + QStringLiteral(" SET 비고 = ?, 관리자_memo = ?, 변경시간 = ? WHERE ") + l.code + QStringLiteral(" = ? AND ")
                        + l.name + QStringLiteral(" = ? AND Del_Chk = 0"),
                    {t(row.remark), t(row.memo), now, code, oldName});
        } else {
            Db::run(QStringLiteral("UPDATE ") + l.table
                        + QStringLiteral(" SET Del_Chk = 2, 관리자_memo = COALESCE(관리자_memo, '') || ' - 수정삭제', 변경시간 = ? WHERE ") + l.code
                        + QStringLiteral(" = ? AND Del_Chk = 0"),
                    {now, code});
            Db::run(insertSql, {code, t(row.name), t(row.remark), workDate, t(row.memo), now});
        }
    });
    if (refused) {
        inform(QStringLiteral("메세지"), QStringLiteral("[") + code + QStringLiteral("] 이미 사용중인 코드입니다."), MsgIcon::Warning);
        return 3;
    }
    if (!ok || missing)
        return 3;
    row.code = code;
    row.changed = now;
    row.workDate = workDate;
    row.delChk = workKind == 2 ? 1 : 0;
    return workKind;
}

bool remove(const Layout &l, const QString &code)
{
    try {
        QSqlQuery q = Db::run(QStringLiteral("UPDATE ") + l.table + QStringLiteral(" SET Del_Chk = 1, 변경시간 = ? WHERE ") + l.code
                                  + QStringLiteral(" = ? AND Del_Chk = 0"),
                              {Clock::stamp(), code});
        return q.numRowsAffected() > 0;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(l.table + QStringLiteral(".Delete"), e.text);
        return false;
    }
}

QString newCode(const Layout &l)
{
    try {
        return nextCodeInTx(l);
    } catch (const SqlError &e) {
        Db::setLastError(e);
        return QString();
    }
}

QList<ComboItem> combo(const Layout &l, bool withAll, bool withUnclassified)
{
    QList<ComboItem> out;
    if (withAll)
        out << ComboItem{ComboIds::all(), QStringLiteral("전체")};
    if (withUnclassified)
        out << ComboItem{ComboIds::unclassified(), QStringLiteral("미분류")};
    out << items(QStringLiteral("SELECT ") + l.code + QStringLiteral(", ") + l.name + QStringLiteral(" FROM ") + l.table
                 + QStringLiteral(" WHERE Del_Chk = 0 ORDER BY ") + l.name + QStringLiteral(", ") + l.code);
    return out;
}

QStringList names(const Layout &l)
{
    QStringList out;
    for (const ComboItem &i : combo(l, false, false))
        out << i.text;
    return out;
}

QList<ComboItem> byCode(const Layout &l)
{
    return items(QStringLiteral("SELECT ") + l.code + QStringLiteral(", ") + l.name + QStringLiteral(" FROM ") + l.table
                 + QStringLiteral(" WHERE Del_Chk = 0 ORDER BY ") + l.code);
}

} // namespace ClassCodeTable
