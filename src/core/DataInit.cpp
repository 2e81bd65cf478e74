/*
 * Clears chosen groups of store tables on the service login's request. start checks the kind and
 * level, asks, takes a backup and calls run, which wraps work in one Transaction so any SqlError
 * or std::exception rolls everything back and is logged and shown. work dispatches on the kind to
 * table deletions and column resets. deletePartnerSlips and slips handle the slip tables, and
 * insertDefaultStaff and insertDefaultPartners put back rows the program expects. Keeping balances
 * needs both BalanceHooks callbacks set beforehand through hooks(), and the INI settings change
 * only after a successful commit.
 */
#include "core/DataInit.h"
#include "core/AppState.h"
#include "core/Backup.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/PasswordHash.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
// Deletes every row of the table, throwing SqlError through Db::run; the name is pasted into the
// SQL text, so callers pass only the fixed names of this file or of the schema list.
void del(const QString &table) { Db::run(u"DELETE FROM "_s + table); }
}

// One process-wide hook pair, empty until something fills it; slips(true) refuses to run while
// either member is unset.
DataInit::BalanceHooks &DataInit::hooks()
{
    static BalanceHooks h;
    return h;
}

QString DataInit::caption(int kind)
{
    // Indexed by Kind, so this order must follow the enum; a kind outside 0..KindCount-1 gives an
    // empty caption.
    static const char *const names[] = {
        "상품초기화", "거래처초기화", "직원초기화", "고객초기화", "전표초기화", "코드초기화", "창고초기화",
        "평균단가초기화", "거래내역초기화", "이월마감초기화", "카드자료초기화", "패치이력초기화", "전체초기화",
        "매장등록초기화"};
    return kind >= 0 && kind < KindCount ? QString::fromUtf8(names[kind]) : QString();
}

const QStringList &DataInit::systemTables()
{
    // Compared case-insensitively against Schema::tables() by the Everything kind, so these are
    // the only tables a full initialization leaves filled.
    static const QStringList t{u"로그인퍼미션"_s, u"시스템정보"_s, u"신용전문구분코드"_s, u"우편번호"_s,
                               u"제품"_s,        u"PATCH_HIST"_s, u"환경설정"_s,       u"CONFIG_SYS"_s};
    return t;
}

bool DataInit::start(int kind, bool keepBalances)
{
    // An out-of-range kind is reported and nothing else happens: no question and no backup.
    if (kind < 0 || kind >= KindCount) {
        reportMissingWorkKind();
        return false;
    }
    // Refused below level 4 before any question or backup.
    if (app().UserLevel < 4) {
        inform(u"초기화"_s, u"초기화는 서비스 로그인에서만 할 수 있습니다."_s, MsgIcon::Warning);
        return false;
    }
    QString question = u"정말 "_s + caption(kind) + u"을 하시겠습니까?"_s;
    // Both kinds also delete the matching slips (see deletePartnerSlips), so the question warns
    // about that first.
    if (kind == Partners || kind == Customers)
        question = u"거래처나 고객을 초기화 하면, 해당되는 전표도 함께 초기화 됩니다"_s + u"\n\n"_s + question;
    // The default answer is no; declining returns false before any backup is taken.
    if (!askDefaultNo(caption(kind), question))
        return false;
    DbBackup b;
    // An empty path means the backup failed; the work then never starts, so no initialization runs
    // without a backup file to name.
    m_backup = b.backup();
    if (m_backup.isEmpty()) {
        m_error = b.lastError();
        inform(u"초기화"_s, u"백업에 실패하여 초기화하지 않았습니다.\n"_s + m_error, MsgIcon::Critical);
        return false;
    }
    // run shows its own error message, so start only passes the failure on.
    if (!run(kind, keepBalances))
        return false;
    inform(u"초기화완료"_s, u"중요정보가 초기화 되었으므로, 모든폼을 종료합니다."_s + u"\n\n초기화 전 자료는 "_s +
                                QFileInfo(m_backup).fileName() + u" 에 백업되어 있습니다."_s);
    return true;
}

bool DataInit::run(int kind, bool keepBalances)
{
    // Cleared first because an empty m_error after the try block is what marks success.
    m_error.clear();
    try {
        // The guard rolls back in its destructor when work throws before commit; commit itself can
        // also throw and lands in the same handlers, so the database is left as it was either way.
        Transaction t;
        work(kind, keepBalances);
        t.commit();
    } catch (const SqlError &e) {
        m_error = e.text;
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
    }
    if (!m_error.isEmpty()) {
        logError(u"DataInit"_s, caption(kind) + u": "_s + m_error);
        QString text = caption(kind) + u" 중 오류가 발생하여 아무것도 바뀌지 않았습니다.\n"_s + m_error;
        // The backup is named only when m_backup holds a path, since run can be called without
        // start.
        if (!m_backup.isEmpty())
            text += u"\n백업: "_s + QFileInfo(m_backup).fileName();
        inform(u"초기화오류"_s, text, MsgIcon::Critical);
        return false;
    }
    // The INI is no part of the transaction: written after the commit.
    if (kind == Everything || kind == StoreRegistration) {
        // Resets the basic-code and store-registration settings, then reloads the INI and store
        // settings so the running program sees the cleared state.
        SaveIniSetting(u"기초코드등록"_s, u"0"_s);
        SaveIniSetting(u"매장등록"_s, QString());
        LoadIniSettings();
        LoadStoreSettings();
    }
    return true;
}

void DataInit::work(int kind, bool keepBalances)
{
    switch (kind) {
    case Products:
        del(u"사용상품"_s);
        del(u"바로가기상품"_s);
        break;
    case Partners:
        // Their slips first: once the partners are gone the slips cannot be found.
        deletePartnerSlips(false);
        // Keeps customers (거래구분 3) and the two default partners X00000 and X00001 that
        // insertDefaultPartners creates.
        Db::run(u"DELETE FROM 거래처마스터 WHERE 거래구분 <> 3 AND 거래처코드 <> 'X00000' AND 거래처코드 <> 'X00001'"_s);
        break;
    case Staff:
        del(u"직원관리"_s);
        // The administrator row is put back at once, without store code and date (full is false),
        // so a login stays possible.
        insertDefaultStaff(false);
        break;
    case Customers:
        deletePartnerSlips(true);
        // The reverse rule of Partners: only 거래구분 3 rows go, except the two defaults, together
        // with the points history.
        Db::run(u"DELETE FROM 거래처마스터 WHERE 거래구분 = 3 AND 거래처코드 <> 'X00000' AND 거래처코드 <> 'X00001'"_s);
        del(u"사은점수이력"_s);
        break;
    case Slips:
        slips(keepBalances);
        break;
    case Codes:
        for (const char *t : {"거래처분류코드", "고객분류코드", "기념일코드", "상품구분코드", "상품분류코드", "코드마스터",
                              "코드대분류", "코드중분류", "코드소분류"})
            del(QString::fromUtf8(t));
        break;
    case Warehouse:
        del(u"창고입출전표"_s);
        // Warehouse slips go and every product's warehouse quantity is zeroed, keeping the two
        // consistent.
        Db::run(u"UPDATE 사용상품 SET 창고수량 = 0"_s);
        break;
    case AverageCost:
        // Each product's average cost restarts from its purchase price.
        Db::run(u"UPDATE 사용상품 SET 평균단가 = 입고단가"_s);
        break;
    case Transactions:
        for (const char *t : {"거래처별상품", "거래처이월", "거래처집계", "거래처표준", "마감이력", "바로가기상품",
                              "발주상품", "발주전표", "사은점수이력", "세금계산서", "임시전표마스터", "재고조사이력",
                              "창고입출전표", "창고입출상품", "창고재고이력", "현금간이출납", "제품정보", "AS이력"})
            del(QString::fromUtf8(t));
        break;
    case CarryOver:
        del(u"거래처이월"_s);
        del(u"제품정보"_s);
        del(u"마감이력"_s);
        break;
    case Cards:
        del(u"신용결제마스터"_s);
        del(u"신용가맹점"_s);
        del(u"신용가맹점정보"_s);
        break;
    case PatchHistory:
        del(u"PATCH_HIST"_s);
        break;
    case Everything: {
        // Lower-cased on both sides so a schema name that differs from systemTables only in case
        // still counts as kept.
        QStringList keep;
        for (const QString &s : systemTables())
            keep << s.toLower();
        for (const SchemaTable &t : Schema::tables())
            if (!keep.contains(t.name.toLower()))
                del(t.name);
        // The staff and partner tables were emptied too, so the full administrator row and both
        // default partners are inserted again.
        insertDefaultStaff(true);
        insertDefaultPartners();
        break;
    }
    case StoreRegistration:
        break;
    default:
        // Unreachable after start's range check, but run called directly with a bad kind throws
        // here and the transaction rolls back.
        throw SqlError(u"작업구분이 누락되었습니다."_s, QString(), QString());
    }
}

// Deletes the slips of either customers (거래구분 3) or all other partners, never those of X00000 and
// X00001. The lines in 입출상품 go first, matched to their header by 작업일자 and 전표번호 through the partner
// join; with the headers gone first, nothing would be left to match the lines by.
void DataInit::deletePartnerSlips(bool customers)
{
    const QString who = customers ? u"p.거래구분 = 3"_s : u"p.거래구분 <> 3"_s;
    const QString of = u" FROM 전표마스터 h JOIN 거래처마스터 p ON h.거래처코드 = p.거래처코드 WHERE "_s + who +
                       u" AND p.거래처코드 <> 'X00000' AND p.거래처코드 <> 'X00001'"_s;
    // The lines go with their slips.
    Db::run(u"DELETE FROM 입출상품 WHERE EXISTS (SELECT 1"_s + of +
            u" AND h.작업일자 = 입출상품.작업일자 AND h.전표번호 = 입출상품.전표번호)"_s);
    // Headers are matched through their partner alone, with the same partner rule as the lines
    // above.
    Db::run(u"DELETE FROM 전표마스터 WHERE EXISTS (SELECT 1 FROM 거래처마스터 p WHERE p.거래처코드 = 전표마스터.거래처코드 AND "_s +
            who + u" AND p.거래처코드 <> 'X00000' AND p.거래처코드 <> 'X00001')"_s);
}

// With keep, every partner is recalculated, then each non-deleted partner with a nonzero 미금액 gets
// one balance slip through the hook, remarked with BalanceRemark. All slips whose remark does not
// start with '@@@' are then deleted with their lines, and 미금액 is rebuilt as the sum of 미대금 over
// the slips that stay. Without keep, balances and all slips are simply cleared.
void DataInit::slips(bool keep)
{
    if (keep) {
        BalanceHooks &h = hooks();
        // Both hooks must be set; throwing here rolls the transaction back before anything is
        // deleted.
        if (!h.recalculate || !h.postBalanceSlip)
            throw SqlError(u"잔액 유지 초기화를 할 수 없습니다 (전표 처리 모듈 없음)."_s, QString(), QString());
        const Db::Rows partners = Db::select(u"SELECT 거래처코드 FROM 거래처마스터 ORDER BY 거래처코드"_s);
        int done = 0;
        for (const QVariantList &p : partners) {
            try {
                // A failing recalculation is shown, then rethrown so run rolls back and reports it
                // as well.
                h.recalculate(p[0].toString());
            } catch (...) {
                inform(u"쟤계산오류"_s, u"거래처 금액 쟤계산시 오류가 발생하였습니다."_s, MsgIcon::Critical);
                throw;
            }
            sink().progress(u"거래처 금액 재계산"_s, ++done, int(partners.size()));
        }
        del(u"거래처집계"_s);
        const QString today = Clock::workDate();
        // Read after the recalculation; NULL balances are selected too, but only a nonzero raw
        // amount posts a slip.
        for (const QVariantList &r : Db::select(u"SELECT 미금액, 거래처코드, 거래구분 FROM 거래처마스터 WHERE DEL_Chk = 0 "
                                                u"AND (미금액 <> 0 OR 미금액 IS NULL)"_s)) {
            const Money balance = Money::fromDb(r[0]);
            if (balance.raw() != 0)
                h.postBalanceSlip(r[1].toString(), r[2].toInt(), balance, today, QString::fromUtf8(BalanceRemark));
        }
    } else {
        Db::run(u"UPDATE 거래처마스터 SET 미금액 = 0, 거래금액 = 0, 현재포인트 = 0"_s);
        del(u"거래처집계"_s);
    }
    del(u"사은점수이력"_s);
    Db::run(u"UPDATE 사용상품 SET 평균단가 = 0, 재고수량 = 0"_s);
    // Zeroed in both branches; with keep, the UPDATE below puts each balance back from the kept
    // balance slips.
    Db::run(u"UPDATE 거래처마스터 SET 미금액 = 0, 거래금액 = 0"_s);
    if (keep) {
        // Lines go first, while their headers still show whether they are balance slips; a NULL
        // remark counts as empty and so is not kept.
        Db::run(u"DELETE FROM 입출상품 WHERE NOT EXISTS (SELECT 1 FROM 전표마스터 h WHERE h.작업일자 = 입출상품.작업일자 "
                u"AND h.전표번호 = 입출상품.전표번호 AND SUBSTR(COALESCE(h.비고, ''), 1, 3) = '@@@')"_s);
        Db::run(u"DELETE FROM 전표마스터 WHERE SUBSTR(COALESCE(비고, ''), 1, 3) <> '@@@'"_s);
        // The balances again, from the balance slips that stay.
        Db::run(u"UPDATE 거래처마스터 SET 미금액 = (SELECT COALESCE(SUM(h.미대금), 0) FROM 전표마스터 h "
                u"WHERE h.Del_Chk = 0 AND h.거래처코드 = 거래처마스터.거래처코드)"_s);
    } else {
        // Without keep every slip line and header goes.
        del(u"입출상품"_s);
        del(u"전표마스터"_s);
    }
}

void DataInit::insertDefaultStaff(bool full)
{
    // Uses the 기본직원암호 INI setting, falling back to a built-in password when the setting is empty;
    // only the hash is stored.
    const QString pw = settings().ini.text(u"기본직원암호"_s);
    const QString hash = PasswordHash::hash(pw.isEmpty() ? u"1"_s : pw);
    // full also writes the store code and update date; both forms insert the same 담당코드 with login
    // level 2.
    if (full)
        Db::run(u"INSERT INTO 직원관리 (담당코드, 담당자명, Uid, UPsw, 로그인권한, 매장코드, Up_date) "
                u"VALUES ('0000000001', '관리자', '관리자', ?, 2, '0001', '2005-07-15 17:19:00')"_s,
                {hash});
    else
        Db::run(u"INSERT INTO 직원관리 (담당코드, 담당자명, Uid, UPsw, 로그인권한) VALUES ('0000000001', '관리자', '관리자', ?, 2)"_s,
                {hash});
}

void DataInit::insertDefaultPartners()
{
    // Both default partners get today as UP_DATE in yyyy-MM-dd form, with 거래구분 0 for X00000 and 1
    // for X00001.
    const QString today = Clock::today().toString(u"yyyy-MM-dd"_s);
    Db::run(u"INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK, UP_DATE) VALUES ('X00000', '매입미등록거래처', 0, 0, ?)"_s,
            {today});
    Db::run(u"INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, DEL_CHK, UP_DATE) VALUES ('X00001', '매출미등록거래처', 1, 0, ?)"_s,
            {today});
}
