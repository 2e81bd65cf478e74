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

namespace {
QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
}

bool clsPatch_Hist::RecordSelect(const QString &date, int number)
{
    try {
        QSqlQuery q = Db::run(QStringLiteral("SELECT * FROM PATCH_HIST WHERE 날짜 = ? AND 번호 = ?"), {date, number});
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        날짜 = ValueUtility::text(r, QStringLiteral("날짜"));
        번호 = ValueUtility::toInt(r, QStringLiteral("번호"));
        KV_Ver = ValueUtility::text(r, QStringLiteral("KV_Ver"));
        KV_ETC = ValueUtility::text(r, QStringLiteral("KV_ETC"));
        KV_GUBUN = ValueUtility::toInt(r, QStringLiteral("KV_GUBUN"));
        KV_Date = ValueUtility::text(r, QStringLiteral("KV_Date"));
        return true;
    } catch (const SqlError &) {
        return false;
    }
}

bool clsPatch_Hist::UpDate(int workKind)
{
    bool ok = false;
    switch (workKind) {
    case 0:
        if (KV_Date.isEmpty())
            KV_Date = now();
        ok = Db::exec(QStringLiteral("INSERT INTO PATCH_HIST (날짜, 번호, KV_Ver, KV_ETC, KV_GUBUN, KV_Date) VALUES (?, ?, ?, ?, ?, ?)"),
                      {날짜, 번호, KV_Ver, KV_ETC, KV_GUBUN, KV_Date});
        break;
    case 1:
        ok = Db::exec(QStringLiteral("UPDATE PATCH_HIST SET KV_Ver = ?, KV_ETC = ?, KV_GUBUN = ?, KV_Date = ? WHERE 날짜 = ? AND 번호 = ?"),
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
    return Db::exec(QStringLiteral("DELETE FROM PATCH_HIST WHERE 날짜 = ? AND 번호 = ?"), {date, number});
}

int clsPatch_Hist::new번호(const QString &date)
{
    return Db::scalar(QStringLiteral("SELECT MAX(번호) FROM PATCH_HIST WHERE 날짜 = ?"), {date}, 0).toInt() + 1;
}

QList<clsPatch_Hist> clsPatch_Hist::DataLoad(const QString &date)
{
    QList<clsPatch_Hist> out;
    try {
        QSqlQuery q = date.isEmpty() ? Db::run(QStringLiteral("SELECT * FROM PATCH_HIST ORDER BY 날짜, 번호"))
                                     : Db::run(QStringLiteral("SELECT * FROM PATCH_HIST WHERE 날짜 = ? ORDER BY 번호"), {date});
        while (q.next()) {
            const QSqlRecord r = q.record();
            clsPatch_Hist h;
            h.날짜 = ValueUtility::text(r, QStringLiteral("날짜"));
            h.번호 = ValueUtility::toInt(r, QStringLiteral("번호"));
            h.KV_Ver = ValueUtility::text(r, QStringLiteral("KV_Ver"));
            h.KV_ETC = ValueUtility::text(r, QStringLiteral("KV_ETC"));
            h.KV_GUBUN = ValueUtility::toInt(r, QStringLiteral("KV_GUBUN"));
            h.KV_Date = ValueUtility::text(r, QStringLiteral("KV_Date"));
            out << h;
        }
    } catch (const SqlError &) {
    }
    return out;
}

QString clsPatch_Hist::LastPatchDate()
{
    return Db::scalar(QStringLiteral("SELECT MAX(날짜) FROM PATCH_HIST WHERE KV_Ver = 'UpDate'"), {}, QString()).toString();
}

void PatchCheck()
{
    if (app().ConnectTarget != 0)
        return;
    clsPatch_Hist h;
    const QString last = h.LastPatchDate();
    if (last >= QLatin1String("20051024") && Schema::recordedVersion(Db::main()) >= Schema::latestVersion())
        return;
    QString err;
    if (!Schema::migrate(Db::main(), &err))
        inform(QStringLiteral("패치확인"), QStringLiteral("데이타 베이스 업데이트 중 오류가 발생하였습니다.\n\n") + err, MsgIcon::Critical);
}

void WarehouseRecalcNotice()
{
    if (Db::exists(QStringLiteral("SELECT 날짜 FROM PATCH_HIST WHERE KV_ETC = '창고재계산'")))
        return;
    // A database without slip lines has no stock to recalculate: just record it.
    if (Db::exists(QStringLiteral("SELECT 제품코드 FROM 입출상품 LIMIT 1")))
        inform(QStringLiteral("Tarvix"),
           QStringLiteral("업데이트로 인하여 전체상품의 재계산을 한번 실행하셔야 합니다\n\n"
                          "창고입출을 하지 않는 곳은 재계산 하지 않으셔도 무방합니다\n\n"
                          "메뉴는 [재고관리]-[현재재고조회]-(아무것도 조회하지 않은상태에서)[재고재계산(버튼)]클릭 하시면 됩니다."),
           MsgIcon::Critical);
    RecordWarehouseRecalc();
}

bool RecordWarehouseRecalc()
{
    if (Db::exists(QStringLiteral("SELECT 날짜 FROM PATCH_HIST WHERE KV_ETC = '창고재계산'")))
        return true;
    return Db::exec(QStringLiteral("INSERT INTO PATCH_HIST (날짜, 번호, KV_VER, KV_ETC, KV_GUBUN, KV_DATE) VALUES ('20050706', "
                                   "(SELECT COALESCE(MAX(번호), 0) + 1 FROM PATCH_HIST WHERE 날짜 = '20050706'), '', '창고재계산', 0, ?)"),
                    {now()});
}

void EnsureDefaultRows()
{
    if (!Db::exists(QStringLiteral("SELECT 담당코드 FROM 직원관리 LIMIT 1"))) {
        const QString pw = settings().ini.text(QStringLiteral("기본직원암호"));
        Db::exec(QStringLiteral("INSERT INTO 직원관리 (담당코드, 담당자명, Uid, UPsw, 로그인권한, 매장코드, Up_date) "
                                "VALUES ('0000000001', '관리자', '관리자', ?, 2, '0001', '2005-07-15 17:19:00')"),
                 {PasswordHash::hash(pw.isEmpty() ? QStringLiteral("1") : pw)});
    }
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const struct { const char *code; const char *name; int kind; } partners[] = {
        {"X00000", "매입미등록거래처", 0}, {"X00001", "매출미등록거래처", 1}};
    for (const auto &p : partners)
        if (!Db::exists(QStringLiteral("SELECT 거래처코드 FROM 거래처마스터 WHERE 거래처코드 = ?"), {QString::fromLatin1(p.code)}))
            Db::exec(QStringLiteral("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK, UP_DATE) VALUES (?, ?, ?, 0, ?)"),
                     {QString::fromLatin1(p.code), QString::fromUtf8(p.name), p.kind, today});
}
