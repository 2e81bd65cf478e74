#include "partners/cls거래처마스터.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "partners/PartnerCommon.h"
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using Partners::txt;

namespace {
// Columns of the master; the six per-store figures come from 인트_거래처마스터 in network mode.
const QString kPlainColumns = u"m.거래처코드, m.거래처명, m.우편번호, m.지역번호, m.전화번호, m.팩스번호, m.주소, m.거래구분, "
                              u"m.거래처분류, m.최초등록일, m.카드번호, m.Chk_Memo, m.Del_Chk, m.우편숫자, m.매장코드, "
                              u"m.재고단가여부, m.Up_Date, m.UP_Count, m.거래등급, m.출고단가등급, m.선택, m.지역코드"_s;
}

// "SELECT <partner columns> FROM 거래처마스터 m [join]"; binds gets the store code in network mode.
QString partnerSelect(QVariantList &binds)
{
    if (Partners::isNetworkMode()) {
        binds << app().StoreCode;
        return u"SELECT "_s + kPlainColumns
            + u", COALESCE(i.미금액, 0) AS 미금액, COALESCE(i.거래금액, 0) AS 거래금액, COALESCE(i.최근방문일, '') AS 최근방문일, "
              u"COALESCE(i.현재포인트, 0) AS 현재포인트, COALESCE(i.특이사항, '') AS 특이사항, COALESCE(i.할인율, 0) AS 할인율 "
              u"FROM 거래처마스터 m LEFT JOIN 인트_거래처마스터 i ON i.거래처코드 = m.거래처코드 AND i.매장코드 = ?"_s;
    }
    return u"SELECT "_s + kPlainColumns + u", m.미금액, m.거래금액, m.최근방문일, m.현재포인트, m.특이사항, m.할인율 FROM 거래처마스터 m"_s;
}

void cls거래처마스터::fromRecord(const QSqlRecord &r)
{
    using namespace ValueUtility;
    거래처코드 = text(r, u"거래처코드"_s);
    거래처명 = text(r, u"거래처명"_s);
    우편번호 = text(r, u"우편번호"_s);
    지역번호 = text(r, u"지역번호"_s);
    전화번호 = text(r, u"전화번호"_s);
    팩스번호 = text(r, u"팩스번호"_s);
    주소 = text(r, u"주소"_s);
    거래구분 = toInt(r, u"거래구분"_s);
    거래처분류 = text(r, u"거래처분류"_s);
    미금액 = money(r, u"미금액"_s);
    거래금액 = money(r, u"거래금액"_s);
    최초등록일 = text(r, u"최초등록일"_s);
    최근방문일 = text(r, u"최근방문일"_s);
    카드번호 = text(r, u"카드번호"_s);
    Chk_Memo = text(r, u"Chk_Memo"_s);
    Del_Chk = toInt(r, u"Del_Chk"_s);
    현재포인트 = toLong(field(r, u"현재포인트"_s));
    특이사항 = text(r, u"특이사항"_s);
    우편숫자 = toInt(r, u"우편숫자"_s);
    할인율 = toDouble(r, u"할인율"_s);
    매장코드 = text(r, u"매장코드"_s);
    재고단가여부 = toInt(r, u"재고단가여부"_s);
    Up_Date = text(r, u"Up_Date"_s);
    UP_Count = toInt(r, u"UP_Count"_s);
    거래등급 = text(r, u"거래등급"_s);
    출고단가등급 = text(r, u"출고단가등급"_s);
    선택 = toInt(r, u"선택"_s);
    지역코드 = text(r, u"지역코드"_s);
}

bool cls거래처마스터::RecordSelect(const QString &codeOrCard)
{
    Found = false;
    QVariantList binds;
    QString sql = partnerSelect(binds);
    if (카드선택모드) {
        // Card lookups go through the 카드번호 index; a deleted customer's card is not accepted.
        sql += u" WHERE m.카드번호 = ? AND m.Del_Chk = 0 ORDER BY m.거래처코드 LIMIT 1"_s;
    } else {
        sql += u" WHERE m.거래처코드 = ?"_s;
    }
    binds << txt(codeOrCard.trimmed());
    const QList<QSqlRecord> rows = Partners::recordsOrEmpty(sql, binds);
    if (rows.isEmpty())
        return false;
    fromRecord(rows.first());
    Found = true;
    return true;
}

namespace {
bool book(const QString &code, const QString &routine, const std::function<void()> &work)
{
    try {
        Transaction t;
        Partners::requirePartner(code);
        work();
        t.commit();
        return true;
    } catch (const SqlError &e) {
        Db::setLastError(e.text);
        logError(routine, e.text + u" | "_s + e.sql);
        return false;
    }
}
}

bool cls거래처마스터::Proc미결대금갱신(const Money &amount)
{
    const QString code = 거래처코드.trimmed();
    return book(code, u"cls거래처마스터:Proc미결대금갱신"_s, [&] {
        if (Partners::isNetworkMode()) {
            Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                    u"VALUES (?, ?, ?, 0, '', 0, '', 0) ON CONFLICT (매장코드, 거래처코드) DO UPDATE "
                    u"SET 미금액 = COALESCE(인트_거래처마스터.미금액, 0) + excluded.미금액"_s,
                    {app().StoreCode, code, amount.toDb()});
        } else {
            Db::run(u"UPDATE 거래처마스터 SET 미금액 = COALESCE(미금액, 0) + ? WHERE 거래처코드 = ?"_s, {amount.toDb(), code});
        }
    });
}

bool cls거래처마스터::Proc거래금액갱신(const Money &amount, const QString &date)
{
    const QString code = 거래처코드.trimmed();
    const QString day = WorkDate::strip(date);
    // A back-dated slip never moves the last visit backwards.
    return book(code, u"cls거래처마스터:Proc거래금액갱신"_s, [&] {
        if (Partners::isNetworkMode()) {
            Db::run(u"INSERT INTO 인트_거래처마스터 (매장코드, 거래처코드, 미금액, 거래금액, 최근방문일, 현재포인트, 특이사항, 할인율) "
                    u"VALUES (?, ?, 0, ?, ?, 0, '', 0) ON CONFLICT (매장코드, 거래처코드) DO UPDATE "
                    u"SET 거래금액 = COALESCE(인트_거래처마스터.거래금액, 0) + excluded.거래금액, "
                    u"최근방문일 = CASE WHEN excluded.최근방문일 > COALESCE(인트_거래처마스터.최근방문일, '') "
                    u"THEN excluded.최근방문일 ELSE 인트_거래처마스터.최근방문일 END"_s,
                    {app().StoreCode, code, amount.toDb(), txt(day)});
        } else {
            Db::run(u"UPDATE 거래처마스터 SET 거래금액 = COALESCE(거래금액, 0) + ?, "
                    u"최근방문일 = CASE WHEN ? > COALESCE(최근방문일, '') THEN ? ELSE 최근방문일 END WHERE 거래처코드 = ?"_s,
                    {amount.toDb(), txt(day), txt(day), code});
        }
    });
}
