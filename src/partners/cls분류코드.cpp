/*
 * Keeps classification codes for the table that m_table names, where one code can hold a live row
 * (Del_chk 0) and history rows. fill maps a row into an object. RecordSelect and the list methods
 * each pick the rows they need by Del_chk. UpDate inserts a new code, marks the live row deleted,
 * changes its remark, or retires it and inserts a renamed live row under the same code, all inside
 * one Partners::transact. The partner subclass adds a grid list and a lookup of partners by
 * classification.
 */
#include "partners/cls분류코드.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
void fill(cls분류코드 &c, const QSqlRecord &r)
{
    using namespace ValueUtility;
    c.분류코드 = text(r, u"분류코드"_s);
    c.분류명칭 = text(r, u"분류명칭"_s);
    c.비고 = text(r, u"비고"_s);
    c.Del_chk = toInt(r, u"Del_chk"_s);
    c.작업일자 = text(r, u"작업일자"_s);
    c.관리자_memo = text(r, u"관리자_memo"_s);
    c.변경시간 = text(r, u"변경시간"_s);
    c.Found = true;
}
}

bool cls분류코드::RecordSelect(const QString &code)
{
    Found = false;
    const QList<QSqlRecord> rows =
        Partners::recordsOrEmpty(u"SELECT * FROM "_s + m_table + u" WHERE 분류코드 = ? AND Del_chk = 0 LIMIT 1"_s, {txt(code.trimmed())});
    if (rows.isEmpty())
        return false;
    fill(*this, rows.first());
    return true;
}

QString cls분류코드::New분류코드()
{
    // Deleted and renamed rows count: a code is never given twice.
    const QString last = ValueUtility::text(Db::scalar(u"SELECT MAX(분류코드) FROM "_s + m_table));
    return Partners::nextNumber(last, 0, 2);
}

bool cls분류코드::UpDate(int workKind)
{
    작업구분 = workKind;
    Status = 3;
    if (workKind < 0 || workKind > 2) {
        reportMissingWorkKind();
        return false;
    }
    // Every work kind except removal needs a non-blank name; the warning is shown and Status stays
    // 3.
    if (workKind != 2 && 분류명칭.trimmed().isEmpty()) {
        inform(u"메세지"_s, u"분류명칭을 입력해 주십시요."_s, MsgIcon::Warning);
        return false;
    }
    const QString now = Clock::stamp();
    const QString today = Clock::workDate();
    const QString name = 분류명칭.trimmed();
    auto insertLive = [&](const QString &code) {
        Db::run(u"INSERT INTO "_s + m_table + u" (분류코드, 분류명칭, 비고, Del_chk, 작업일자, 관리자_memo, 변경시간) "
                                              u"VALUES (?, ?, ?, 0, ?, ?, ?)"_s,
                {code, name, txt(비고), today, txt(관리자_memo), now});
    };
    QString code = 분류코드.trimmed();
    bool missing = false;
    const bool ok = Partners::transact([&] {
        missing = false;
        if (workKind == 0) {
            // The next code is read inside the transaction, so the MAX read and the insert that
            // takes it are done together.
            code = New분류코드();
            insertLive(code);
            return;
        }
        const QList<QSqlRecord> live =
            Partners::records(u"SELECT 분류명칭 FROM "_s + m_table + u" WHERE 분류코드 = ? AND Del_chk = 0"_s, {code});
        // With no live row, the body returns without writing and UpDate reports false with no
        // message.
        if (live.isEmpty()) {
            missing = true;
            return;
        }
        if (workKind == 2) {
            // Removal keeps the row as history (Del_chk 1) and appends a note to the admin memo;
            // COALESCE makes an empty memo start from ''.
            Db::run(u"UPDATE "_s + m_table + u" SET Del_chk = 1, 관리자_memo = COALESCE(관리자_memo, '') || ' - 소멸삭제', "
                                            u"변경시간 = ? WHERE 분류코드 = ? AND Del_chk = 0"_s,
                    {now, code});
        } else if (ValueUtility::text(live.first(), u"분류명칭"_s) == name) {
            Db::run(u"UPDATE "_s + m_table + u" SET 비고 = ?, 변경시간 = ? WHERE 분류코드 = ? AND Del_chk = 0"_s, {txt(비고), now, code});
        } else {
            // A rename keeps the old name as history under the same code.
            Db::run(u"UPDATE "_s + m_table + u" SET Del_chk = 2, 관리자_memo = COALESCE(관리자_memo, '') || ' - 수정삭제', "
                                            u"변경시간 = ? WHERE 분류코드 = ? AND Del_chk = 0"_s,
                    {now, code});
            // The renamed row gets today's 작업일자, while the retired row (Del_chk 2) keeps the old
            // name.
            insertLive(code);
        }
    });
    if (!ok || missing)
        return false;
    // The object's code, time and Del_chk are set only after success, so a failed call leaves them
    // as they were.
    분류코드 = code;
    변경시간 = now;
    if (workKind == 2)
        Del_chk = 1;
    Status = workKind;
    return true;
}

bool cls분류코드::Delete(const QString &code)
{
    // Removes the live row and all history rows of the code outside any transaction, unlike the
    // Del_chk marking in UpDate.
    return Db::exec(u"DELETE FROM "_s + m_table + u" WHERE 분류코드 = ?"_s, {txt(code.trimmed())});
}

QList<cls분류코드> cls분류코드::DataLoad()
{
    QList<cls분류코드> out;
    for (const QSqlRecord &r : Partners::recordsOrEmpty(u"SELECT * FROM "_s + m_table + u" WHERE Del_chk = 0 ORDER BY 분류명칭, 분류코드"_s)) {
        // Each list entry is copied from this object, so it keeps m_table and the settings of the
        // calling object.
        cls분류코드 c(*this);
        fill(c, r);
        out << c;
    }
    return out;
}

QList<cls분류코드> cls분류코드::삭제DataLoad()
{
    QList<cls분류코드> out;
    for (const QSqlRecord &r :
         Partners::recordsOrEmpty(u"SELECT * FROM "_s + m_table + u" WHERE Del_chk = 1 ORDER BY 분류명칭, 분류코드"_s)) {
        cls분류코드 c(*this);
        fill(c, r);
        out << c;
    }
    return out;
}

QList<CodeName> cls분류코드::거래처분류Combo(bool withAll)
{
    QList<CodeName> out;
    // The filter entry has an empty code, which callers can read as "no filter".
    if (withAll)
        out << CodeName{QString(), u"--- 전체 ---"_s};
    for (const QSqlRecord &r : Partners::recordsOrEmpty(u"SELECT 분류코드, 분류명칭 FROM "_s + m_table
                                                        + u" WHERE Del_chk = 0 ORDER BY 분류명칭, 분류코드"_s))
        out << CodeName{ValueUtility::text(r.value(0)), ValueUtility::text(r.value(1))};
    return out;
}

QList<CodeName> cls분류코드::거래처분류ComboNoIndex() { return 거래처분류Combo(false); }

QStringList cls거래처분류코드::spComboAdd()
{
    QStringList out;
    for (const CodeName &c : 거래처분류Combo(false))
        out << c.code + u" "_s + c.name;
    return out;
}

QList<CodeName> cls거래처분류코드::proc거래처명(const QString &code)
{
    QList<CodeName> out;
    // The reserved X00000 and X00001 partners are left out, as are deleted partners.
    for (const QSqlRecord &r : Partners::recordsOrEmpty(
             u"SELECT 거래처코드, 거래처명 FROM 거래처마스터 WHERE 거래처분류 = ? AND Del_Chk = 0 "
             u"AND 거래처코드 NOT IN ('X00000', 'X00001') ORDER BY 거래처명, 거래처코드"_s,
             {txt(code.trimmed())}))
        out << CodeName{ValueUtility::text(r.value(0)), ValueUtility::text(r.value(1))};
    return out;
}
