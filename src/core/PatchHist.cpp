/*
 * Reads and writes PATCH_HIST rows, which record the schema and data updates of the store
 * database, and runs the start-up steps that consult them. The start-up steps bring the schema up
 * to date, show the one-time stock-recalculation notice and create the default staff member and
 * partners. Each step checks for its own marker or row first, so calling it again adds nothing.
 * The clsPatch_Hist methods work on the main connection through Db. Read errors thrown as SqlError
 * are swallowed and give false or an empty list.
 */
#include "core/PatchHist.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PasswordHash.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include <QDateTime>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {
QString now() { return QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s); }
}

bool clsPatch_Hist::RecordSelect(const QString &date, int number)
{
    try {
        // The pair (날짜, 번호) identifies a row. If no row matches, the object's fields are left as
        // they were.
        QSqlQuery q = Db::run(u"SELECT * FROM PATCH_HIST WHERE 날짜 = ? AND 번호 = ?"_s, {date, number});
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        날짜 = ValueUtility::text(r, u"날짜"_s);
        번호 = ValueUtility::toInt(r, u"번호"_s);
        KV_Ver = ValueUtility::text(r, u"KV_Ver"_s);
        KV_ETC = ValueUtility::text(r, u"KV_ETC"_s);
        KV_GUBUN = ValueUtility::toInt(r, u"KV_GUBUN"_s);
        KV_Date = ValueUtility::text(r, u"KV_Date"_s);
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

// workKind 0 inserts, 1 updates and 2 deletes the row keyed by 날짜 and 번호. On success Status
// becomes workKind; on failure, or for any other kind, it becomes 3.
bool clsPatch_Hist::UpDate(int workKind)
{
    bool ok = false;
    switch (workKind) {
    case 0:
        // Only an insert writes the filled-in time back into KV_Date. An update sends the current
        // time in its place but leaves the field empty.
        if (KV_Date.isEmpty())
            KV_Date = now();
        ok = Db::exec(u"INSERT INTO PATCH_HIST (날짜, 번호, KV_Ver, KV_ETC, KV_GUBUN, KV_Date) VALUES (?, ?, ?, ?, ?, ?)"_s,
                      {날짜, 번호, KV_Ver, KV_ETC, KV_GUBUN, KV_Date});
        break;
    case 1:
        ok = Db::exec(u"UPDATE PATCH_HIST SET KV_Ver = ?, KV_ETC = ?, KV_GUBUN = ?, KV_Date = ? WHERE 날짜 = ? AND 번호 = ?"_s,
                      {KV_Ver, KV_ETC, KV_GUBUN, KV_Date.isEmpty() ? now() : KV_Date, 날짜, 번호});
        break;
    case 2:
        ok = Delete(날짜, 번호);
        break;
    default:
        reportMissingWorkKind();
        Status = 3;
        return false;
    }
    Status = ok ? workKind : 3;
    return ok;
}

bool clsPatch_Hist::Delete(const QString &date, int number)
{
    return Db::exec(u"DELETE FROM PATCH_HIST WHERE 날짜 = ? AND 번호 = ?"_s, {date, number});
}

int clsPatch_Hist::new번호(const QString &date)
{
    // MAX is NULL for a date with no rows, so the default 0 makes the first number 1. Rows
    // numbered 1 and 4 give 5.
    return Db::scalar(u"SELECT MAX(번호) FROM PATCH_HIST WHERE 날짜 = ?"_s, {date}, 0).toInt() + 1;
}

QList<clsPatch_Hist> clsPatch_Hist::DataLoad(const QString &date)
{
    QList<clsPatch_Hist> out;
    try {
        // An empty date lists every row, ordered by date and then number. An error during reading
        // returns the rows read so far.
        QSqlQuery q = date.isEmpty() ? Db::run(u"SELECT * FROM PATCH_HIST ORDER BY 날짜, 번호"_s)
                                     : Db::run(u"SELECT * FROM PATCH_HIST WHERE 날짜 = ? ORDER BY 번호"_s, {date});
        while (q.next()) {
            const QSqlRecord r = q.record();
            clsPatch_Hist h;
            h.날짜 = ValueUtility::text(r, u"날짜"_s);
            h.번호 = ValueUtility::toInt(r, u"번호"_s);
            h.KV_Ver = ValueUtility::text(r, u"KV_Ver"_s);
            h.KV_ETC = ValueUtility::text(r, u"KV_ETC"_s);
            h.KV_GUBUN = ValueUtility::toInt(r, u"KV_GUBUN"_s);
            h.KV_Date = ValueUtility::text(r, u"KV_Date"_s);
            out << h;
        }
    } catch (const SqlError &) {
    }
    return out;
}

QString clsPatch_Hist::LastPatchDate()
{
    // Gives an empty string when no row has KV_Ver 'UpDate'.
    return Db::scalar(u"SELECT MAX(날짜) FROM PATCH_HIST WHERE KV_Ver = 'UpDate'"_s, {}, QString()).toString();
}

void PatchCheck()
{
    // Only a ConnectTarget of 0 is patched; any other target skips the whole check.
    if (app().ConnectTarget != 0)
        return;
    clsPatch_Hist h;
    const QString last = h.LastPatchDate();
    // The two strings are compared as text, so an empty last date always sorts below the
    // threshold. Migration is skipped only when the last update date passes the threshold and the
    // recorded schema version is at least the latest.
    if (last >= QLatin1String("20051024") && Schema::recordedVersion(Db::main()) >= Schema::latestVersion())
        return;
    QString err;
    if (!Schema::migrate(Db::main(), &err))
        inform(u"패치확인"_s, u"데이타 베이스 업데이트 중 오류가 발생하였습니다.\n\n"_s + err, MsgIcon::Critical);
}

void WarehouseRecalcNotice()
{
    // The 창고재계산 row is the marker that the notice was dealt with; once it exists, nothing is
    // shown.
    if (Db::exists(u"SELECT 날짜 FROM PATCH_HIST WHERE KV_ETC = '창고재계산'"_s))
        return;
    // A database without slip lines has no stock to recalculate: just record it.
    if (Db::exists(u"SELECT 제품코드 FROM 입출상품 LIMIT 1"_s))
        inform(u"Tarvix"_s,
           u"업데이트로 인하여 전체상품의 재계산을 한번 실행하셔야 합니다\n\n"
                          "창고입출을 하지 않는 곳은 재계산 하지 않으셔도 무방합니다\n\n"
                          "메뉴는 [재고관리]-[현재재고조회]-(아무것도 조회하지 않은상태에서)[재고재계산(버튼)]클릭 하시면 됩니다."_s,
           MsgIcon::Critical);
    // The marker is written whether or not the notice was shown, so the check runs only until the
    // first time it succeeds.
    RecordWarehouseRecalc();
}

bool RecordWarehouseRecalc()
{
    if (Db::exists(u"SELECT 날짜 FROM PATCH_HIST WHERE KV_ETC = '창고재계산'"_s))
        return true;
    // The marker goes under a fixed date, numbered one past that date's highest number, which the
    // subquery computes in the same statement.
    return Db::exec(u"INSERT INTO PATCH_HIST (날짜, 번호, KV_VER, KV_ETC, KV_GUBUN, KV_DATE) VALUES ('20050706', "
                                   "(SELECT COALESCE(MAX(번호), 0) + 1 FROM PATCH_HIST WHERE 날짜 = '20050706'), '', '창고재계산', 0, ?)"_s,
                    {now()});
}

void EnsureDefaultRows()
{
    // The first staff member is created only when the table has no staff at all. Its password is
    // the INI's 기본직원암호, or "1" when that is empty, and is stored hashed.
    if (!Db::exists(u"SELECT 담당코드 FROM 직원관리 LIMIT 1"_s)) {
        const QString pw = settings().ini.text(u"기본직원암호"_s);
        Db::exec(u"INSERT INTO 직원관리 (담당코드, 담당자명, Uid, UPsw, 로그인권한, 매장코드, Up_date) "
                                "VALUES ('0000000001', '관리자', '관리자', ?, 2, '0001', '2005-07-15 17:19:00')"_s,
                 {PasswordHash::hash(pw.isEmpty() ? u"1"_s : pw)});
    }
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const struct { const char *code; const char *name; int kind; } partners[] = {
        {"X00000", "매입미등록거래처", 0}, {"X00001", "매출미등록거래처", 1}};
    // Each of the two partner codes is checked and inserted on its own, so a table holding only
    // one of them gets just the other.
    for (const auto &p : partners)
        if (!Db::exists(u"SELECT 거래처코드 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {QString::fromLatin1(p.code)}))
            Db::exec(u"INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK, UP_DATE) VALUES (?, ?, ?, 0, ?)"_s,
                     {QString::fromLatin1(p.code), QString::fromUtf8(p.name), p.kind, today});
}
