/*
 * Handles logging in to the program and the service code, and keeps failure counts that lock out
 * repeated guessing. signIn first checks every target of the typed id for a lock, then tries the
 * service code or the staff lookup. A failure is counted on all of those targets, and a success
 * clears one of them. On success it fills the run's AppState with the user, level and store, and
 * reloads the shop's settings. The status-bar text is kept in a file-level string, and each change
 * is announced through the SessionEvents singleton.
 */
#include "core/Login.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/PasswordHash.h"
#include "core/Settings.h"
#include "core/SystemUtility.h"
#include "core/TextGuard.h"
#include "core/ValueUtility.h"
#include "core/cls직원관리.h"
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

SessionEvents &SessionEvents::instance()
{
    // A function-local static, so every caller shares one object, created on first use.
    static SessionEvents e;
    return e;
}

namespace Login {
namespace {
QString g_status;

// Failures per target: the service code (whatever id was typed with it),
// each staff member, and all unknown ids together, so that a new id buys no
// fresh tries. After MaxFailures in a row a target is locked for
// FirstLockSeconds; every failure after a lock doubles the time up to
// MaxLockSeconds. A success clears its target. The counts live in the store
// database, so neither a restart nor another PC resets them.
struct Failures
{
    int count = 0;
    int lockSeconds = 0;
    QDateTime lockedUntil;
};
const QString kServiceTarget = u"service"_s;
const QString kUnknownTarget = u"unknown"_s;
const QString kStamp = u"yyyy-MM-dd HH:mm:ss"_s;

// Any id whose first five letters spell admin in any case is a service id, for example
// "Admin0012".
bool isServiceId(const QString &uid) { return uid.left(5).toLower() == u"admin"_s; }

// The targets an attempt with this id is checked against.
QStringList targetsOf(const QString &uid)
{
    QStringList t;
    if (isServiceId(uid))
        t << kServiceTarget;
    // An id may fall under several targets: an admin-prefixed id that also has a staff code counts
    // against both.
    const QString code = cls직원관리().CodeOfUid(uid);
    if (!code.isEmpty())
        t << u"staff:"_s + code;
    if (t.isEmpty())
        t << kUnknownTarget;
    return t;
}

Failures load(const QString &target)
{
    Failures f;
    // A failed read is logged and gives zero counts with no lock, so a broken table never locks
    // anyone out.
    try {
        QSqlQuery q = Db::run(u"SELECT 실패횟수, 잠금초, 잠금해제 FROM 로그인실패 WHERE 대상 = ?"_s, {target});
        if (q.next()) {
            f.count = q.value(0).toInt();
            f.lockSeconds = q.value(1).toInt();
            // Text that does not match kStamp gives an invalid time, which secondsLeft reads as no
            // lock.
            f.lockedUntil = QDateTime::fromString(ValueUtility::text(q.value(2)), kStamp);
        }
    } catch (const SqlError &e) {
        logError(u"Login"_s, e.text);
    }
    return f;
}

int secondsLeft(const QString &target)
{
    const Failures f = load(target);
    if (!f.lockedUntil.isValid())
        return 0;
    // Another PC's clock may run ahead: no lock outlasts the longest one.
    const qint64 left = std::min<qint64>(Clock::now().secsTo(f.lockedUntil), MaxLockSeconds);
    // A lock that has already passed gives a negative difference, which is returned as 0.
    return left > 0 ? int(left) : 0;
}

int secondsLeft(const QStringList &targets)
{
    // The longest lock among the targets decides, so any one locked target refuses the attempt.
    int most = 0;
    for (const QString &t : targets)
        most = std::max(most, secondsLeft(t));
    return most;
}

void recordFailure(const QString &target)
{
    const bool ok = Db::transact([&] {
        // Lock the row first so two PCs failing at once both count.
        if (Db::run(u"UPDATE 로그인실패 SET 대상 = 대상 WHERE 대상 = ?"_s, {target}).numRowsAffected() <= 0)
            Db::run(u"INSERT INTO 로그인실패 (대상, 실패횟수, 잠금초, 잠금해제, 최종실패) VALUES (?, 0, 0, '', '')"_s, {target});
        Failures f = load(target);
        ++f.count;
        if (f.count >= MaxFailures) {
            // Worked case: failures one to four only count up; the fifth locks for 30 seconds and
            // sets the count back to 4. Each later failure locks again, for 60, 120, 240 and then
            // 300 seconds at most. Attempts made during a lock are refused before this point, so
            // they are not counted.
            f.lockSeconds = f.lockSeconds == 0 ? FirstLockSeconds : std::min(f.lockSeconds * 2, MaxLockSeconds);
            f.lockedUntil = Clock::now().addSecs(f.lockSeconds);
            f.count = MaxFailures - 1; // the next failure locks again
        }
        Db::run(u"UPDATE 로그인실패 SET 실패횟수 = ?, 잠금초 = ?, 잠금해제 = ?, 최종실패 = ? WHERE 대상 = ?"_s,
                {f.count, f.lockSeconds, f.lockedUntil.isValid() ? f.lockedUntil.toString(kStamp) : QString(), Clock::stamp(), target});
    });
    // A failed transaction is only logged; the caller still reports the attempt as failed.
    if (!ok)
        logError(u"Login"_s, Db::lastError());
}

void clearFailures(const QString &target)
{
    Db::exec(u"DELETE FROM 로그인실패 WHERE 대상 = ?"_s, {target});
}

// The typed id as the error log shows it; the password is never logged.
QString shownId(const QString &uid)
{
    // The id is trimmed and cleaned, then cut to 32 characters plus an ellipsis; a 40-character id
    // shows its first 32.
    const QString id = TextGuard::clean(uid.trimmed());
    return u"\""_s + (id.size() > 32 ? id.left(32) + u"…"_s : id) + u"\""_s;
}

void logRefused(const QString &what, const QString &uid, const QStringList &targets)
{
    // A null uid (the service prompt) leaves out the id part, so only the reason and the targets
    // are logged.
    logError(u"Login"_s, what + (uid.isNull() ? QString() : u": 아이디 "_s + shownId(uid)) + u" (대상 "_s + targets.join(u", "_s) + u")"_s);
}

void reportLocked(const QString &title, int seconds)
{
    inform(title, u"로그인 실패가 여러 번 반복되어 잠시 로그인할 수 없습니다.\n%1초 후에 다시 시도하십시오."_s.arg(seconds),
           MsgIcon::Warning);
}

QString storeName(const QString &code)
{
    return ValueUtility::text(Db::scalar(u"SELECT OfficeName FROM 환경설정 WHERE 매장코드 = ? ORDER BY ID DESC LIMIT 1"_s,
                                         {code})).trimmed();
}

// The store registered on this PC against the store of the login.
void chainStoreCheck()
{
    AppState &st = app();
    // The check runs only for ConnectTarget 0 or 7, store setting 기초관리 equal to 3, and INI 기초코드등록
    // equal to 1 or 2.
    if (st.ConnectTarget != 0 && st.ConnectTarget != 7)
        return;
    if (settings().store.num(u"기초관리"_s) != 3)
        return;
    const int reg = settings().ini.num(u"기초코드등록"_s);
    if (reg != 1 && reg != 2)
        return;
    const QString registered =
        SystemUtility::readIni(u"마스터"_s, u"매장등록"_s, settings().ini.text(u"매장등록"_s), 6, st.IniPath).trimmed();
    // With nothing registered yet, this login's store code becomes the registration, and the user
    // is told so.
    if (registered.isEmpty()) {
        SaveIniSetting(u"매장등록"_s, st.StoreCode);
        inform(u"로그인"_s, u"["_s + st.StoreCode + u"] "_s + storeName(st.StoreCode) + u"(으)로 등록이 완료되었습니다"_s);
        return;
    }
    if (registered != st.StoreCode) {
        inform(u"로그인"_s,
               u"등록되어있는 체인점과, 로그인한 아이디가 갖고있는 체인점 정보가 달라서\n"
               "전표저장시 재고/미수금등에 영향을 미치지 않습니다.\n\n"
               "현 체인점 정보       : "_s + registered + u" - "_s + storeName(registered) + u"\n"
               "로그인 체인점 정보 : "_s + st.StoreCode + u" - "_s + storeName(st.StoreCode),
               MsgIcon::Critical);
        // signIn sets StoreMatches to true before calling this check, so only a mismatch found
        // here clears it for the run.
        st.StoreMatches = false;
    }
}
}

bool isServiceCode(const QString &typed)
{
    // Read from the file in full: a stored hash is longer than the settings
    // record keeps for this key.
    QString code = SystemUtility::readIni(u"마스터"_s, u"서비스코드"_s, QString(), 256, app().IniPath).trimmed();
    // Falls back to the settings record when the file holds no code.
    if (code.isEmpty())
        code = settings().ini.text(u"서비스코드"_s).trimmed();
    if (code.isEmpty() || typed.isEmpty())
        return false;
    // A hashed code is checked against the typed text in lower case, as setServiceCode hashes it;
    // a plain code is compared without regard to case.
    if (PasswordHash::isHash(code))
        return PasswordHash::verify(code, typed.toLower());
    return typed.compare(code, Qt::CaseInsensitive) == 0;
}

bool setServiceCode(const QString &code)
{
    if (code.trimmed().isEmpty())
        return false;
    // Trimmed and lowercased before hashing, so the lowercase check in isServiceCode can match it;
    // an empty hash counts as failure.
    const QString h = PasswordHash::hash(code.trimmed().toLower());
    return !h.isEmpty() && SaveIniSetting(u"서비스코드"_s, h);
}

int lockedSeconds(const QString &uid)
{
    // A null uid checks only the service target; any other id is trimmed, and then all of its
    // targets are checked.
    return uid.isNull() ? secondsLeft(kServiceTarget) : secondsLeft(targetsOf(uid.trimmed()));
}
void resetFailures() { Db::exec(u"DELETE FROM 로그인실패"_s); }

QString statusText() { return g_status; }
void setStatusText(const QString &text)
{
    g_status = text;
    // The signal lets open screens refresh the user panel without polling statusText.
    emit SessionEvents::instance().statusTextChanged(text);
}

Result signIn(const QString &uid, const QString &password)
{
    AppState &st = app();
    const QStringList targets = targetsOf(uid);
    // A locked target refuses the login before any password is compared, so guesses during a lock
    // reveal nothing.
    if (const int left = secondsLeft(targets)) {
        logRefused(u"로그인 거부(잠금 중)"_s, uid, targets);
        reportLocked(u"로그인"_s, left);
        return Result::Locked;
    }
    // The run's DbType is saved here and put back before each later return, so the steps in
    // between do not change it.
    const int dbType = st.DbType;
    st.UserLevel = 0;
    st.StoreMatches = true;

    // A service login needs both an admin-prefixed id and the right service code; a wrong code
    // falls through to the staff lookup.
    if (targets.contains(kServiceTarget) && isServiceCode(password)) {
        clearFailures(kServiceTarget);
        st.LoginOk = true;
        st.UserLevel = 5;
        st.UserCode = u"XXXXX"_s;
        st.UserName = u"ADMIN(관리자모드)"_s;
        st.UserId = uid;
        // The store comes from the id's last four characters when the id is longer than five:
        // "admin0012" gives "0012", while "admin" gives "0001".
        st.StoreCode = uid.size() > 5 ? uid.right(4) : u"0001"_s;
        LoadStoreSettings();
        if (st.ConnectTarget == 0 || st.ConnectTarget == 6)
            setStatusText(st.UserName + u"["_s + st.StoreCode + u"] "_s);
        st.DbType = dbType;
        return Result::Service;
    }

    cls직원관리 staff;
    if (!staff.RecordSelectLogin(uid, password)) {
        // The failure is counted on every target of the id, so an id that is both admin-prefixed
        // and a staff id counts twice.
        for (const QString &t : targets)
            recordFailure(t);
        logRefused(u"로그인 실패"_s, uid, targets);
        inform(u"로그인"_s, u"암호 또는 비밀번호 가 잘못되었습니다. 다시 시도하십시오"_s, MsgIcon::Warning);
        st.DbType = dbType;
        return Result::Failed;
    }
    // Only this staff member's target is cleared; the service and unknown counts stay as they are.
    clearFailures(u"staff:"_s + staff.담당코드);
    // The plain password is still at hand here, so a stored hash that needs upgrading is rewritten
    // now.
    if (staff.PasswordNeedsUpgrade)
        staff.UpgradePassword(password);
    st.UserCode = staff.담당코드;
    st.UserName = staff.담당자명;
    st.UserId = staff.Uid;
    st.LoginOk = true;
    // The level is one above the stored 로그인권한, so a staff member at 0 gets level 1, and 0 is left
    // for no login.
    st.UserLevel = staff.로그인권한 + 1;
    st.StoreCode = staff.매장코드.trimmed().isEmpty() ? u"0001"_s : staff.매장코드.trimmed();

    // Runs after StoreCode is set, because the check compares it with the registered store.
    chainStoreCheck();
    if (st.ConnectTarget == 0 || st.ConnectTarget == 6)
        setStatusText(st.UserName + u"["_s + st.StoreCode + u"] "_s + u"("_s + cls직원관리::levelName(st.UserLevel) + u")"_s);
    LoadStoreSettings();
    st.DbType = dbType;
    return Result::Ok;
}

Result checkServicePassword(const QString &typed)
{
    const QStringList targets{kServiceTarget};
    // The service prompt checks and counts only the service target.
    if (const int left = secondsLeft(kServiceTarget)) {
        logRefused(u"서비스 암호 거부(잠금 중)"_s, QString(), targets);
        reportLocked(u"인증"_s, left);
        return Result::Locked;
    }
    if (isServiceCode(typed)) {
        clearFailures(kServiceTarget);
        return Result::Service;
    }
    recordFailure(kServiceTarget);
    logRefused(u"서비스 암호 실패"_s, QString(), targets);
    inform(u"인증"_s, u"인증 실패 하였습니다"_s, MsgIcon::Warning);
    return Result::Failed;
}

void logOff()
{
    AppState &st = app();
    st.UserCode.clear();
    st.UserName = u"Log OFF"_s;
    st.UserId.clear();
    st.UserLevel = 0;
    inform(u"로그아웃!"_s, u"로그아웃 되었습니다"_s);
    setStatusText(u"LOG OFF !!"_s);
}
}
