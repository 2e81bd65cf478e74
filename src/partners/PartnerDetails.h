#pragma once
#include <QString>
#include "core/ColumnTable.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "partners/PartnerCommon.h"

// Reads and writes of the one-row-per-partner detail tables (거래처정보1,
// 거래처정보2) over their column tables.
namespace PartnerDetails {
// The partner's row into r; false when there is none or the read failed (logged).
template <class R>
bool select(R &r, const ColumnTable<R> &table, const QString &code)
{
    try {
        R row = r;
        if (!table.select(row, {Partners::txt(code.trimmed())}))
            return false;
        r = row;
        return true;
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(QStringLiteral("Partners::records"), e.text + QStringLiteral(" | ") + e.sql);
        return false;
    }
}

// Writes the row in one transaction: 0 insert, 1 update (a partner saved
// before its details existed gets its row now), 2 delete. The code is
// trimmed into the row; false on a bad call or a failed write (logged under routine).
template <class R>
bool save(R &row, int workKind, const ColumnTable<R> &table, const QString &routine)
{
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    row.거래처코드 = row.거래처코드.trimmed();
    if (row.거래처코드.isEmpty()) {
        inform(QStringLiteral("거래처코드 누락"), QStringLiteral("프로그램 오류: 거래처코드 없이 거래처정보를 저장할 수 없습니다."),
               MsgIcon::Critical);
        return false;
    }
    try {
        Transaction t;
        if (workKind == 0 || (workKind == 1 && table.update(row) < 1))
            table.insert(row);
        else if (workKind == 2)
            table.remove(row);
        t.commit();
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(routine, e.text + QStringLiteral(" | ") + e.sql);
        return false;
    }
    return true;
}

// Removes the partner's row.
template <class R>
bool remove(const ColumnTable<R> &table, const QString &code)
{
    return Db::exec(table.deleteSql(), {Partners::txt(code.trimmed())});
}
}
