/*
 * Partner and customer editing logic behind the screens. clear and load fill the three record
 * members. listQuery builds a parameterised list SQL whose column order matches listFields. save
 * validates, then writes the master row, both detail rows and any opening carry-over inside one
 * transaction. save writes copies of the members, and on success it reloads the partner so the
 * members carry the stored code; remove deletes through UpDate(2) and starts a new partner of the
 * same kind.
 */
#include "partners/PartnerEditor.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "partners/PartnerCommon.h"
#include "partners/PartnerText.h"
#include "partners/cls거래처이월.h"

using namespace Qt::StringLiterals;

namespace {
// An empty card and the all-zero 13-digit card both mean no card, so neither is checked for
// duplicates.
bool isZeroCard(const QString &card)
{
    const QString c = card.trimmed();
    return c.isEmpty() || c == QLatin1String("0000000000000");
}

// Columns every list row carries; the classification name comes from the
// table of the screen's kind.
QString listColumns(const QString &classTable, bool withMobile)
{
    // Column order must match listFields; the classification subquery takes at most one row
    // through LIMIT 1, and the mobile number comes from 거래처정보2 for customers and 거래처정보1 otherwise.
    return u"SELECT m.거래처코드, m.거래처명, m.거래구분, "_s
        + u"CASE m.거래구분 WHEN 0 THEN '매입거래처' WHEN 1 THEN '매출거래처' WHEN 2 THEN '직영점' ELSE '고객' END AS 구분명, "_s
        + u"(SELECT c.분류명칭 FROM "_s + classTable
        + u" c WHERE c.분류코드 = m.거래처분류 AND c.Del_chk = 0 LIMIT 1) AS 분류명칭, "_s + Partners::phoneColumn(u"m"_s) + u" AS 전화번호, "_s
        + (withMobile ? u"(SELECT p.핸드폰 FROM 거래처정보2 p WHERE p.거래처코드 = m.거래처코드) AS 핸드폰, "_s
                      : u"(SELECT b.핸드폰 FROM 거래처정보1 b WHERE b.거래처코드 = m.거래처코드) AS 핸드폰, "_s)
        + Partners::figure(u"미금액"_s) + u" AS 미금액, "_s + Partners::figure(u"최근방문일"_s) + u" AS 최근방문일, "_s
        + u"m.최초등록일, m.카드번호, "_s + Partners::figure(u"현재포인트"_s) + u" AS 현재포인트, m.주소"_s;
}
}

// Running clear with its default kind means a fresh editor already holds a new partner.
PartnerEditor::PartnerEditor(bool customers) : m_customers(customers) { clear(); }

QStringList PartnerEditor::listFields()
{
    return {u"거래처코드"_s, u"거래처명"_s, u"거래구분"_s, u"구분명"_s, u"분류명칭"_s, u"전화번호"_s, u"핸드폰"_s,
            u"미금액"_s, u"최근방문일"_s, u"최초등록일"_s, u"카드번호"_s, u"현재포인트"_s, u"주소"_s};
}

void PartnerEditor::clear(int kind)
{
    master = cls거래처마스터();
    business = cls거래처정보1();
    personal = cls거래처정보2();
    openingBalance = Money();
    // Partner kinds are clamped to 0..2, so a kind 3 passed in on the partner screen becomes 2;
    // customers always get kind 고객.
    master.거래구분 = m_customers ? int(cls거래처마스터::고객) : qBound(0, kind, 2);
    master.최초등록일 = Clock::workDate();
    // Partners start with the zero card, which save treats as no card; customers start with none.
    master.카드번호 = m_customers ? QString() : u"0000000000000"_s;
}

bool PartnerEditor::load(const QString &code)
{
    cls거래처마스터 m;
    // A partner with Del_Chk set loads as missing.
    if (code.trimmed().isEmpty() || !m.RecordSelect(code) || m.Del_Chk != 0)
        return false;
    // Starts from empty records so nothing of the previous partner is left in the members before
    // the new values are read.
    clear(m.거래구분);
    master = m;
    business.RecordSelect(m.거래처코드);
    personal.RecordSelect(m.거래처코드);
    // Set after the reads so the details carry the code even when no detail row exists yet; save
    // then inserts them.
    business.거래처코드 = m.거래처코드;
    personal.거래처코드 = m.거래처코드;
    return true;
}

bool PartnerEditor::listQuery(int searchKey, const QString &text, int kindFilter, QString *sql, QVariantList *binds) const
{
    binds->clear();
    const QString t = text.trimmed();
    if (!m_customers) {
        cls거래처마스터 m;
        bool ok = false;
        // An empty text lists every partner of the screen.
        const int key = t.isEmpty() ? int(cls거래처마스터::검색_거래처명) : searchKey;
        // 검색조건 returns the FROM and WHERE part and appends its binds; ok false means the key was
        // refused and its message already shown.
        const QString from = m.검색조건(key, t, cls거래처마스터::필터_고객제외, *binds, &ok);
        if (!ok)
            return false;
        *sql = listColumns(u"거래처분류코드"_s, false) + from;
        // Only 0..2 narrows to one kind; -1 or other values keep whatever kinds 검색조건 allows.
        if (kindFilter >= 0 && kindFilter <= 2) {
            *sql += u" AND m.거래구분 = ?"_s;
            *binds << kindFilter;
        }
        *sql += u" ORDER BY m.거래처명, m.거래처코드"_s;
        return true;
    }
    QVariantList &b = *binds;
    // partnerFrom may add the store code bind, which must come before every bind added below.
    QString s = listColumns(u"고객분류코드"_s, true) + Partners::partnerFrom(b);
    const bool details = searchKey == cls거래처마스터::고객_기념일 || searchKey == cls거래처마스터::고객_전화
        || searchKey == cls거래처마스터::고객_주민번호;
    // The personal details join is added only for the keys whose conditions use alias e, and only
    // when there is text.
    if (details && !t.isEmpty())
        s += u" LEFT JOIN 거래처정보2 e ON e.거래처코드 = m.거래처코드"_s;
    s += u" WHERE m.Del_Chk = 0 AND m.거래구분 = 3 AND m.거래처코드 NOT IN ('X00000', 'X00001')"_s;
    // With empty text no condition is added except for the 선택 key, which needs none, so empty text
    // lists every customer.
    if (!t.isEmpty() || searchKey == cls거래처마스터::고객_선택) {
        switch (searchKey) {
        case cls거래처마스터::고객_이름: s += Partners::nameCondition(u"m.거래처명"_s, t, b); break;
        case cls거래처마스터::고객_기념일: {
            // Example: text stripped to four digits such as "0315" is compared with characters 5
            // to 8 of either anniversary; any other length compares the whole stored date.
            const QString d = WorkDate::strip(t);
            if (d.size() == 4)
                s += u" AND (substr(e.기념일1, 5, 4) = ? OR substr(e.기념일2, 5, 4) = ?)"_s;
            else
                s += u" AND (e.기념일1 = ? OR e.기념일2 = ?)"_s;
            // Bound twice, once for each anniversary placeholder.
            b << d << d;
            break;
        }
        case cls거래처마스터::고객_전화:
            s += u" AND (m.전화번호 LIKE ?"_s + Db::likeEscapeClause() + u" OR e.핸드폰 LIKE ?"_s + Db::likeEscapeClause() + u")"_s;
            b << Db::likeContains(t) << Db::likeContains(t);
            break;
        case cls거래처마스터::고객_주민번호:
            s += u" AND e.주민번호 LIKE ?"_s + Db::likeEscapeClause();
            b << Db::likeContains(t);
            break;
        case cls거래처마스터::고객_카드번호:
            s += u" AND m.카드번호 LIKE ?"_s + Db::likeEscapeClause();
            b << Db::likeContains(t);
            break;
        case cls거래처마스터::고객_분류:
            // Matches the classification code itself or any live customer classification whose
            // name contains the text, so t is bound for both.
            s += u" AND (m.거래처분류 = ? OR m.거래처분류 IN (SELECT 분류코드 FROM 고객분류코드 WHERE Del_chk = 0 AND 분류명칭 LIKE ?"_s
                + Db::likeEscapeClause() + u"))"_s;
            b << t << Db::likeContains(t);
            break;
        case cls거래처마스터::고객_선택: s += u" AND m.선택 = 1"_s; break;
        case cls거래처마스터::고객_코드:
            s += u" AND m.거래처코드 LIKE ?"_s + Db::likeEscapeClause();
            // Codes match as a prefix, unlike the other LIKE keys, which match anywhere.
            b << Db::likePrefix(t);
            break;
        // An unknown key with text reports and refuses; with empty text the switch is skipped, so
        // an unknown key then lists all customers.
        default:
            inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s, MsgIcon::Warning);
            return false;
        }
    }
    // Added last so its bind follows every condition bind.
    s += Partners::networkVisibility(b);
    s += u" ORDER BY m.거래처명, m.거래처코드"_s;
    *sql = s;
    return true;
}

bool PartnerEditor::drawCardNumber()
{
    if (!ask(u"카드번호"_s, u"고객에게 새 카드 번호를 부여 하시겠습니까?"_s))
        return false;
    // An empty result leaves the current card in place.
    const QString card = master.New카드번호();
    if (card.isEmpty())
        return false;
    master.카드번호 = card;
    return true;
}

bool PartnerEditor::save()
{
    master.거래처명 = master.거래처명.trimmed();
    if (master.거래처명.isEmpty()) {
        if (m_customers)
            inform(u"고객명 없음"_s, u"고객명을 입력해주세요"_s, MsgIcon::Warning);
        else
            inform(u"거래처 등록 오류"_s, u"거래처 명이 누락되었습니다.\n거래처명 등록후다시 시도해 주십시요"_s, MsgIcon::Warning);
        return false;
    }
    master.카드번호 = master.카드번호.trimmed();
    // A partner with no card is stored as the zero card; a customer may keep an empty card, which
    // passes the digit and length checks.
    if (!m_customers && master.카드번호.isEmpty())
        master.카드번호 = u"0000000000000"_s;
    for (const QChar c : master.카드번호)
        if (!c.isDigit()) {
            inform(u"카드번호 오류"_s, u"카드번호는 숫자로만 입력해 주십시요."_s, MsgIcon::Warning);
            return false;
        }
    if (master.카드번호.size() > 13) {
        inform(u"카드번호 오류"_s, u"고객카드의 숫자는 13자리를 넘지 못합니다"_s, MsgIcon::Warning);
        return false;
    }
    // The duplicate lookup runs only for a real card.
    if (!isZeroCard(master.카드번호) && master.카드번호Chk() > 0) {
        inform(u"카드번호 중복"_s, u"해당 카드번호는 존재합니다. 새로 등록해 주십시요"_s, MsgIcon::Warning);
        return false;
    }
    // Customers are forced to kind 고객 whatever the master holds.
    if (m_customers)
        master.거래구분 = cls거래처마스터::고객;
    const bool inserting = isNew();
    // Writes go through copies, so a failed transaction leaves master, business and personal as
    // the user edited them.
    cls거래처마스터 m = master;
    cls거래처정보1 b = business;
    cls거래처정보2 p = personal;
    // The opening balance only applies when inserting; updates ignore it.
    const Money opening = inserting ? openingBalance : Money();
    QString code;
    const bool ok = Partners::transact([&] {
        m.CallerHoldsTransaction = true;
        if (inserting) {
            // Amounts of a new partner come from its slips and its carry-over only.
            m.미금액 = Money();
            m.거래금액 = Money();
            m.현재포인트 = 0;
        } else {
            // Updates get a fresh stamp in Chk_Memo; inserts keep the value already held.
            m.Chk_Memo = Clock::stamp();
        }
        // Each failed write throws, so Partners::transact abandons the whole work and returns
        // false.
        if (!m.UpDate(inserting ? 0 : 1, true))
            throw SqlError(u"거래처 저장 실패"_s, QString(), QString());
        // Read back after the write because a new partner has an empty code until UpDate stores
        // it; the detail rows take this code.
        code = m.거래처코드;
        b.거래처코드 = code;
        b.CallerHoldsTransaction = true;
        // Each detail row is updated when it exists and inserted otherwise, so a partner saved
        // before its details existed gets its rows now.
        const bool hasBusiness = cls거래처정보1().RecordSelect(code);
        if (!b.UpDate(hasBusiness ? 1 : 0))
            throw SqlError(u"거래처정보1 저장 실패"_s, QString(), QString());
        p.거래처코드 = code;
        p.CallerHoldsTransaction = true;
        const bool hasPersonal = cls거래처정보2().RecordSelect(code);
        if (!p.UpDate(hasPersonal ? 1 : 0))
            throw SqlError(u"거래처정보2 저장 실패"_s, QString(), QString());
        if (inserting && !opening.isZero()) {
            cls거래처이월 c;
            // The carry-over is dated one day before the registration date so the partner's slips
            // count on top of it.
            if (!c.Proc개시잔액(code, m.거래처명, WorkDate::addDays(m.최초등록일, -1), opening))
                throw SqlError(u"개시잔액 저장 실패"_s, QString(), QString());
        }
    });
    if (!ok) {
        inform(u"자료저장"_s, u"거래처 정보를 저장하지 못했습니다.\n"_s + Db::lastError(), MsgIcon::Critical);
        return false;
    }
    // Reloading gives the members the stored code, so isNew turns false and the next save updates.
    load(code);
    return true;
}

bool PartnerEditor::askContinue() const
{
    return ask(u"거래처 등록"_s, u"신규 거래처 등록작업을 계속하시겠습니까?"_s);
}

bool PartnerEditor::remove()
{
    // A new partner has nothing stored to delete.
    if (isNew())
        return false;
    if (!askDefaultNo(u"거래처 삭제"_s, master.거래처명 + u" 거래처를 삭제합니까?"_s))
        return false;
    cls거래처마스터 m = master;
    // The deletion stamp is put on the copy that is written, not on master.
    m.Chk_Memo = Clock::stamp() + u" 삭제"_s;
    if (!m.UpDate(2)) {
        inform(u"자료저장"_s, u"거래처를 삭제하지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    // The next new entry keeps the deleted partner's kind, clamped to 0..2 on the partner screen.
    clear(master.거래구분);
    return true;
}
