/*
 * Loads and saves the program's two settings stores: the PC's INI file, whose sections, keys and
 * read widths come from one table, and the store's row in the 환경설정 table. LoadIniSettings reads
 * every key into settings().ini, makes the database paths absolute, fills fallbacks, and then
 * copies the database type and paths into app(). The INI writers pass values through iniFileValue,
 * so the program folder's own database paths go to the file in relative form. LoadStoreSettings
 * picks the row for the store code, claiming one if none matches, and loads its columns into
 * settings().store. The remaining functions read, update, insert and copy that row in
 * transactions, building inserts from a numbered "@NNN" template that is then bound into "?"
 * parameters.
 */
#include "core/Settings.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include "core/SystemUtility.h"
#include "core/ValueUtility.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

// ---- INI keys ----------------------------------------------------------

const QList<IniKeyDef> &IniSettings::keys()
{
    // Width 0 marks a numeric key, which is read as its leading number; a nonzero width is the
    // read length and the key is kept as trimmed text. Keys are matched by name alone, without
    // their section, so a name must not appear under two sections.
    static const QList<IniKeyDef> k = {
        {"SYSTEM", "DEF_DATE_RANGE", 3},
        {"USER_DEFINE", "전표연습모드", 0}, {"USER_DEFINE", "세액출력", 0}, {"USER_DEFINE", "영수증출력수", 0},
        {"USER_DEFINE", "영수증주소", 100}, {"USER_DEFINE", "터치자음조건", 0},
        {"PROG_DEFINE", "BOX사용여부", 0}, {"PROG_DEFINE", "포스이동", 0}, {"PROG_DEFINE", "상품명검색법", 0},
        {"PROG_DEFINE", "이익제품원가", 0}, {"PROG_DEFINE", "숫자약어검색", 0}, {"PROG_DEFINE", "터치자음검색", 0},
        {"PROG_DEFINE", "터치재고수량표시", 0}, {"PROG_DEFINE", "발주서금액", 0}, {"PROG_DEFINE", "자음검색대상상품", 0},
        {"PROG_DEFINE", "포스판매", 0}, {"PROG_DEFINE", "프로그램시작", 0}, {"PROG_DEFINE", "TARGET", 0},
        {"PROG_DEFINE", "거래처거래대상", 0}, {"PROG_DEFINE", "UPDATEORDER", 50}, {"PROG_DEFINE", "부가세계산", 0},
        {"PROG_DEFINE", "도매단가사용허용", 0}, {"PROG_DEFINE", "터치전용모드", 0}, {"PROG_DEFINE", "용기무게", 100},
        {"PROG_DEFINE", "조제약검색허용", 0}, {"PROG_DEFINE", "피씨코드", 100}, {"PROG_DEFINE", "돈통장비", 0},
        {"PROG_DEFINE", "프린터속도", 0}, {"PROG_DEFINE", "자음검색대상", 0}, {"PROG_DEFINE", "부가세포함여부", 0},
        {"PROG_DEFINE", "원격접속", 0}, {"PROG_DEFINE", "공지사항확인", 0}, {"PROG_DEFINE", "터치공지사용", 0},
        {"PROG_DEFINE", "터치공지이미지", 255}, {"PROG_DEFINE", "기초코드동기화", 0}, {"PROG_DEFINE", "단계별검색반복", 0},
        {"PROG_DEFINE", "체인점재고단가표시", 0},
        {"FUNERAL", "액정모니터", 0}, {"FUNERAL", "액정포트", 0}, {"FUNERAL", "액정폰트", 0}, {"FUNERAL", "전자저울", 0},
        {"FUNERAL", "전자포트", 0}, {"FUNERAL", "돈통", 0}, {"FUNERAL", "액정문자", 256}, {"FUNERAL", "돈통포트", 0},
        {"FUNERAL", "음성녹음", 0}, {"FUNERAL", "프린트라이브러리", 256}, {"FUNERAL", "스케너사용", 0},
        {"FUNERAL", "스케너포트", 0},
        // Card network: the real address and the simulator of practice mode (host:port), answer wait in seconds.
        {"FUNERAL", "VAN주소", 100}, {"FUNERAL", "VAN연습주소", 100}, {"FUNERAL", "VAN응답대기", 0},
        {"RECEIPT", "출력물", 0}, {"RECEIPT", "영수증종류", 0}, {"RECEIPT", "영수증PORT", 20},
        {"RECEIPT", "영수증프린트종류", 20}, {"RECEIPT", "영수증공유", 20}, {"RECEIPT", "MSG", 100},
        {"RECEIPT", "거래명세메시지1", 100}, {"RECEIPT", "거래명세메시지2", 100}, {"RECEIPT", "상단여백", 5},
        {"RECEIPT", "좌측여백", 5}, {"RECEIPT", "계좌번호1", 200}, {"RECEIPT", "계좌번호2", 200},
        {"RECEIPT", "계좌번호3", 200}, {"RECEIPT", "useinfo", 0}, {"RECEIPT", "폰트사이즈", 0},
        {"RECEIPT", "바코드출력형식", 0},
        // 1: send receipts without asking the printer for its state first.
        {"RECEIPT", "프린터상태무시", 0},
        {"SUB", "메인화면변경사용", 0}, {"SUB", "메인바탕화면", 255}, {"SUB", "메인마감바탕화면", 255},
        {"SUB", "메인캡션", 255}, {"SUB", "메인캡션제목", 255}, {"SUB", "메인타이틀", 255},
        {"SUB", "메인어바웃홈피", 255}, {"SUB", "메인상태표시", 0},
        {"DATA", "MAIN_DATABASE", 200}, {"DATA", "BACKUP_DATABASE", 200}, {"DATA", "DBTYPE", 0},
        {"DATA", "SqlID", 100}, {"DATA", "SqlName", 100}, {"DATA", "SqlPass", 100}, {"DATA", "SqlServerName", 100},
        {"DATA", "SqlConMode", 20}, {"DATA", "MDBMode", 20}, {"DATA", "MDBID", 20}, {"DATA", "MDBPass", 20},
        {"DATA", "DBTYPE_H", 0}, {"DATA", "MainDataPath_H", 200}, {"DATA", "SqlId_H", 100},
        {"DATA", "SqlName_H", 100}, {"DATA", "SqlPass_H", 100}, {"DATA", "SqlServerName_H", 100},
        {"DATA", "MDBMode_H", 20}, {"DATA", "MDBID_H", 20}, {"DATA", "MDBPass_H", 20}, {"DATA", "SqlConMode_H", 20},
        {"DATA", "표준Path", 100}, {"DATA", "xPublicProjex", 0}, {"DATA", "매장디비모드", 0},
        // The database file password (SQLite does not use it; kept for copies and peers).
        {"DATA", "MDB_DBPASS", 50},
        {"PRINTER", "영수증프린트", 50}, {"PRINTER", "기본프린트", 50},
        {"TmpPrivate", "담당자", 14}, {"TmpPrivate", "담당자코드", 14}, {"TmpPrivate", "TOUCH_SCREEN_SET", 20},
        {"TmpPrivate", "TOUCH_BARCODE_SET", 5},
        {"마스터", "매장등록", 6}, {"마스터", "기초코드등록", 6},
        // Initial password of the default staff member and the service code.
        {"마스터", "기본직원암호", 50}, {"마스터", "서비스코드", 256},
    };
    return k;
}

namespace {
// Defaults other than "0" / "".
QString iniDefault(const QString &key)
{
    // Only these keys have a default other than empty; every other key gets an empty string here,
    // which LoadIniSettings turns into "0" for numeric keys.
    static const QHash<QString, QString> d = {
        {u"MDB_DBPASS"_s, u"qzmx6283"_s},
        {u"기본직원암호"_s, u"1"_s},
        {u"서비스코드"_s, u"qplmzrtXvb"_s},
    };
    return d.value(key);
}
}

// A linear, case-insensitive scan that returns the first match, or nullptr for a key outside the
// table. The pointer stays valid because keys() returns a function-static list.
const IniKeyDef *IniSettings::find(const QString &key) const
{
    for (const IniKeyDef &d : keys())
        if (QString::fromUtf8(d.key).compare(key, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// Empty and absolute values come back trimmed but otherwise unchanged; a relative one such as
// "Data/KvMain.db" is placed in the program folder by Paths::inProgram.
QString programPath(const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty() || !QDir::isRelativePath(v))
        return v;
    return Paths::inProgram(v);
}

namespace {
// Trimmed and normalized, so that redundant separators, "." segments or a trailing slash don't
// make equal paths compare unequal.
QString clean(const QString &path) { return QDir::cleanPath(path.trimmed()); }
}

// Recognizes an absolute database path whose file is KvMain.db inside a folder named Data, paired
// with the default backup folder one level above that Data folder. For example, a database
// "C:/Shop/Data/KvMain.db" matches only a backup that cleans to "C:/Shop/backup".
bool isFirstStartDefault(const QString &database, const QString &backup)
{
    // A relative pair is already resolved against this program folder by programPath, so only an
    // absolute database path can be a pair written for some other folder.
    if (database.isEmpty() || QDir::isRelativePath(database))
        return false;
    const QFileInfo db(clean(database));
    if (db.fileName() != QLatin1String("KvMain.db") || db.dir().dirName() != QLatin1String("Data"))
        return false;
    QDir folder = db.dir();
    // Moves up from Data to the folder that holds it; the default backup is expected there.
    folder.cdUp();
    return clean(backup) == clean(Paths::join(folder.path(), QString::fromLatin1(DefaultBackup)));
}

// Compared after cleaning, so spellings like ".../Data/./KvMain.db" still count as the default; an
// empty path never does.
bool isDefaultDatabase(const QString &path)
{
    return !path.isEmpty() && clean(path) == clean(Paths::inProgram(QString::fromLatin1(DefaultDatabase)));
}

// Only MAIN_DATABASE and BACKUP_DATABASE, in any letter case, are rewritten: a value equal to this
// program folder's default becomes the relative default again, so the file keeps following the
// program folder. All other keys and values pass through unchanged.
QString iniFileValue(const QString &key, const QString &value)
{
    const QString k = key.toUpper();
    if (k == QLatin1String("MAIN_DATABASE") && isDefaultDatabase(value))
        return QString::fromLatin1(DefaultDatabase);
    if (k == QLatin1String("BACKUP_DATABASE") && !value.trimmed().isEmpty()
        && clean(value) == clean(Paths::inProgram(QString::fromLatin1(DefaultBackup))))
        return QString::fromLatin1(DefaultBackup);
    return value;
}

// Must run before anything reads settings().ini or app().MainDbPath; it clears the record first,
// so every value set earlier is dropped.
void LoadIniSettings()
{
    AppState &st = app();
    st.IniPath = Paths::join(SystemUtility::systemFolder(), u"VORNSHOP_S_SYS.INI"_s);
    st.PharmacyIniPath = Paths::join(SystemUtility::systemFolder(), u"WJ6SYS.INI"_s);
    IniSettings &ini = settings().ini;
    ini.reset();
    // Text keys default to their table default; numeric keys default to "0" unless the table gives
    // one, are read up to 64 characters and stored as ints, so "12abc" is kept as 12 and "abc" as
    // 0.
    for (const IniKeyDef &d : IniSettings::keys()) {
        const QString key = QString::fromUtf8(d.key);
        const QString def = iniDefault(key);
        const QString raw = SystemUtility::readIni(QString::fromUtf8(d.section), key, d.width ? def : (def.isEmpty() ? u"0"_s : def),
                                                   d.width ? d.width : 64, st.IniPath);
        if (d.width)
            ini.set(key, raw.trimmed());
        else
            ini.set(key, ValueUtility::leadingNumber(raw));
    }
    const QString prog = Paths::programFolder();
    // Paths are kept absolute in memory; relative ones lie in the program folder.
    ini.set(u"MAIN_DATABASE"_s, programPath(ini.text(u"MAIN_DATABASE"_s)));
    ini.set(u"BACKUP_DATABASE"_s, programPath(ini.text(u"BACKUP_DATABASE"_s)));
    // Runs after the paths are made absolute, so a first-start pair that names another program
    // folder is recognized and replaced with this folder's pair.
    if (isFirstStartDefault(ini.text(u"MAIN_DATABASE"_s), ini.text(u"BACKUP_DATABASE"_s))) {
        // Written by the first start of another program folder: follows this one.
        ini.set(u"MAIN_DATABASE"_s, Paths::join(prog, QString::fromLatin1(DefaultDatabase)));
        ini.set(u"BACKUP_DATABASE"_s, Paths::join(prog, QString::fromLatin1(DefaultBackup)));
    }
    // An empty database path means nothing is configured: the file database type 0 in the program
    // folder is chosen, and the server connection fields get fixed values.
    if (ini.text(u"MAIN_DATABASE"_s).isEmpty()) {
        ini.set(u"DBTYPE"_s, 0);
        ini.set(u"MAIN_DATABASE"_s, Paths::join(prog, QString::fromLatin1(DefaultDatabase)));
        ini.set(u"SqlServerName"_s, u"."_s);
        ini.set(u"SqlName"_s, u"VORNSHOP"_s);
        ini.set(u"SqlID"_s, u"sa"_s);
        ini.set(u"SqlPass"_s, u"wuzq"_s);
    }
    // The backup folder falls back on its own, so a configured database keeps its path while an
    // empty backup still gets the program folder's default.
    if (ini.text(u"BACKUP_DATABASE"_s).isEmpty())
        ini.set(u"BACKUP_DATABASE"_s, Paths::join(prog, QString::fromLatin1(DefaultBackup)));
    // Each empty picture entry becomes the named file under the program folder; entries already
    // set are kept as written.
    const struct { const char *key; const char *def; } subDefaults[] = {
        {"메인바탕화면", "Img/vorn01.jpg"}, {"메인마감바탕화면", "Img/vorn02.jpg"}, {"메인타이틀", "Img/vorntitle01.gif"}};
    for (const auto &sd : subDefaults)
        if (ini.text(QString::fromUtf8(sd.key)).isEmpty())
            ini.set(QString::fromUtf8(sd.key), Paths::join(prog, QString::fromUtf8(sd.def)));
    if (ini.text(u"메인캡션제목"_s).isEmpty())
        ini.set(u"메인캡션제목"_s, u"Tarvix"_s);
    if (ini.text(u"메인캡션"_s).isEmpty())
        ini.set(u"메인캡션"_s, u"Tarvix 매장관리"_s);
    // Copied into the process state last, after every fallback, so app() sees the final values.
    st.DbType = ini.num(u"DBTYPE"_s);
    st.MainDbPath = ini.text(u"MAIN_DATABASE"_s);
    st.BackupDbPath = ini.text(u"BACKUP_DATABASE"_s);
}

// The file is written first, and the record changes only when that write succeeds; a failed write
// leaves the record as it was. Keys outside the table go to USER_DEFINE and are stored as given,
// while numeric table keys are stored as their leading number. The file receives iniFileValue's
// form, so the default database paths are written relative while memory keeps the absolute ones.
bool SaveIniSetting(const QString &key, const QVariant &value)
{
    IniSettings &ini = settings().ini;
    const IniKeyDef *d = ini.find(key);
    const QString section = d ? QString::fromUtf8(d->section) : u"USER_DEFINE"_s;
    const bool ok = SystemUtility::writeIni(section, key, iniFileValue(key, value.toString()), app().IniPath);
    if (ok)
        ini.set(key, d && d->width == 0 ? QVariant(ValueUtility::leadingNumber(value.toString())) : value);
    return ok;
}

// Failures are collected by key instead of stopping, so one unwritable key does not keep the
// others from being written. The record itself is not updated here.
QStringList SavePcIniSettings(const QHash<QString, QString> &values, const QList<IniEntry> &extra)
{
    const QString path = app().IniPath;
    const IniSettings &ini = settings().ini;
    QStringList failed;
    auto put = [&](const QString &section, const QString &key, const QString &value) {
        if (!SystemUtility::writeIni(section, key, iniFileValue(key, value), path))
            failed << key;
    };
    // Every section of the key table except 마스터, so the store registration and master keys keep
    // whatever the file already holds.
    static const QStringList pcSections = {u"SYSTEM"_s, u"USER_DEFINE"_s, u"PROG_DEFINE"_s,
                                           u"RECEIPT"_s, u"FUNERAL"_s, u"SUB"_s,
                                           u"DATA"_s, u"PRINTER"_s, u"TmpPrivate"_s};
    for (const IniKeyDef &d : IniSettings::keys()) {
        const QString section = QString::fromUtf8(d.section);
        if (!pcSections.contains(section))
            continue;
        const QString key = QString::fromUtf8(d.key);
        const auto it = values.constFind(key);
        // The caller's value wins when present; the lookup is by exact key text, unlike find's
        // case-insensitive match. Otherwise the record's current value is written, as text or as a
        // number according to the key's width.
        put(section, key, it != values.constEnd() ? *it : d.width ? ini.text(key) : QString::number(ini.num(key)));
    }
    for (const IniEntry &e : extra)
        put(e.section, e.key, e.value);
    return failed;
}

// The presence test reads the file, not the record: LoadIniSettings stores a missing numeric key
// as 0, so the record cannot tell a missing 매장디비모드 from one set to 0. With the key present, DBTYPE
// takes the record's 매장디비모드; without it, DBTYPE is rewritten with the value already in the file,
// or with the record's DBTYPE when the file has none.
void SaveIniOnExit()
{
    const QString path = app().IniPath;
    const IniSettings &ini = settings().ini;
    const QString data = u"DATA"_s;
    const bool hasMode = !SystemUtility::readIni(data, u"매장디비모드"_s, QString(), 20, path).isEmpty();
    const int dbType = hasMode ? ini.num(u"매장디비모드"_s)
                               : SystemUtility::readIni(data, u"DBTYPE"_s, QString::number(ini.num(u"DBTYPE"_s)), 20, path)
                                     .toInt();
    SystemUtility::writeIni(data, u"DBTYPE"_s, QString::number(dbType), path);
    SystemUtility::writeIni(data, u"xPublicProjex"_s, QString::number(ini.num(u"xPublicProjex"_s)), path);
}

// ---- 환경설정 -------------------------------------------------------------

const QList<StoreColumnDef> &StoreSettings::columns()
{
    // The list order is the 1-based position in the insert template; isText selects quoting and
    // trimming, and width cuts text on load. Because BuildSettingsInsert numbers placeholders in
    // this order, inserting or moving an entry shifts every later "@NNN".
    static const QList<StoreColumnDef> c = {
        {"OfficeName", true, 100}, {"postNo", true, 7}, {"areaNo", true, 4}, {"Address", true, 100},
        {"telNo", true, 0}, {"telNo2", true, 0}, {"FaxNo", true, 13}, {"회사업종", true, 30}, {"회사업태", true, 30},
        {"사업자번호", true, 30}, {"UserName", true, 12},
        {"영업일적용", false, 0}, {"scStart_Time", true, 3}, {"scEnd_Time", true, 3}, {"관리자로그인", false, 0},
        {"sc체크사은점수", true, 0}, {"sc적용포인트", true, 0}, {"sc포인트사용여부", false, 0},
        {"sc포인트적용금액", true, 20}, {"sc1점환산금액", true, 20},
        {"단가단계", false, 0}, {"단가종류1", false, 0}, {"단가종류2", false, 0}, {"사용단가", false, 0},
        {"GEGO", false, 0}, {"상품표준정보", false, 0},
        {"USER_CODE", true, 0}, {"운영자코드", true, 0},
        {"매장종류", false, 0}, {"터치매입보안", false, 0}, {"거래처표준", false, 0}, {"상품표준", false, 0},
        {"아이피정보", true, 0}, {"기초관리", false, 0}, {"기초표준", false, 0}, {"일자", true, 0},
        {"상품단가수정", false, 0}, {"고객전표삭제", false, 0}, {"판매단가수정허용", false, 0},
        {"디자인별관리", false, 0}, {"절사할인", false, 0}, {"절사할인액", false, 0}, {"타임아웃", false, 0},
        {"타임아웃시간", false, 0}, {"검색분류", false, 0}, {"약품분류코드", false, 0}, {"매입거래처관리", false, 0},
        {"규격변동", false, 0}, {"위탁판매점운영여부", false, 0}, {"절사", false, 0}, {"절사액", false, 0},
        {"사이즈출력", false, 0}, {"매입단가없는상품재고조사허용", false, 0},
        {"OfficeName2", true, 100}, {"postNo2", true, 7}, {"areaNo2", true, 4}, {"Address2", true, 100},
        {"telNo22", true, 0}, {"telNo222", true, 0}, {"FaxNo2", true, 13}, {"회사업종2", true, 30},
        {"회사업태2", true, 30}, {"사업자번호2", true, 30}, {"UserName2", true, 12},
        {"반입전표수정", false, 0}, {"상품일괄입력", false, 0}, {"코드별바코드분할", true, 0},
        {"상품조사모드", false, 0}, {"신용카드", false, 0}, {"신용카드연습모드", false, 0}, {"카드출력", false, 0},
        {"현금영수증자동", false, 0}, {"신용본인확인", false, 0}, {"조사상품등록", false, 0},
        {"조사데이터검색", false, 0}, {"조사비고저장", false, 0}, {"조사주문단위", false, 0}, {"조사비고", true, 0},
        {"분류구조", false, 0}, {"신상품바코드생성", false, 0}, {"판매단가자동등록", false, 0},
        {"판매단가_적용률", false, 0}, {"판매단가_적용금액", false, 0}, {"판매단가_반올림", false, 0},
        {"판매단가_적용경우", false, 0}, {"할인자동등록", false, 0}, {"할인_적용률", false, 0},
        {"할인_적용금액", false, 0}, {"할인_반올림", false, 0},
        {"할인_시작일", true, 0}, {"할인_종료일", true, 0}, {"영문상호", true, 100}, {"영문주소", true, 100},
        {"포인트_반올림", false, 0}, {"터치보안", false, 0}, {"검색분류재고", false, 0}, {"검색일자관리자", false, 0},
        {"체인점교환포함", false, 0}, {"체인점단가", false, 0}, {"매장코드", true, 0},
        {"체인점포인트관리", false, 0}, {"체인점자체매입허용", false, 0}, {"사이즈별관리", false, 0},
        {"바코드형식", false, 0}, {"바코드국가코드", true, 0}, {"바코드사업자코드", true, 0}, {"고객거래명세", false, 0},
    };
    return c;
}

namespace {
// Columns of the row added after the insert template was fixed: loaded, shown
// and saved like the others, but not part of the template (a copy gets the default).
const QList<StoreColumnDef> &laterColumns()
{
    static const QList<StoreColumnDef> c = {{"마감후자동백업", false, 0}};
    return c;
}

// The full column set used for loading, saving and validating names; the insert template uses only
// columns().
QList<StoreColumnDef> rowColumns() { return StoreSettings::columns() + laterColumns(); }
}

namespace {
// Company fields and the column of the second set they load from.
const QList<QPair<QString, QString>> &secondSet()
{
    // telNo and telNo2 load from telNo22 and telNo222: the columns that the
    // table and the copy template carry for the second set.
    static const QList<QPair<QString, QString>> m = {
        {u"OfficeName"_s, u"OfficeName2"_s}, {u"postNo"_s, u"postNo2"_s},
        {u"areaNo"_s, u"areaNo2"_s}, {u"Address"_s, u"Address2"_s},
        {u"telNo"_s, u"telNo22"_s}, {u"telNo2"_s, u"telNo222"_s},
        {u"FaxNo"_s, u"FaxNo2"_s}, {u"회사업종"_s, u"회사업종2"_s},
        {u"회사업태"_s, u"회사업태2"_s}, {u"사업자번호"_s, u"사업자번호2"_s},
        {u"UserName"_s, u"UserName2"_s}};
    return m;
}

// Returns the ID of the last row the query yields, which is the highest one when the SQL orders by
// ID. The result is -1 when there are no rows or the query throws, and callers treat both cases as
// no row.
int lastId(const QString &sql, const QVariantList &binds)
{
    int id = -1;
    try {
        QSqlQuery q = Db::run(sql, binds);
        while (q.next())
            id = ValueUtility::toInt(q.value(0));
    } catch (const SqlError &) {
    }
    return id;
}
}

void LoadStoreSettings()
{
    AppState &st = app();
    StoreSettings &store = settings().store;
    // The store code is taken from the INI's registration only while none is set; the file is read
    // directly, not through the record.
    if (st.StoreCode.trimmed().isEmpty()) {
        const QString reg = SystemUtility::readIni(u"마스터"_s, u"매장등록"_s, QString(), 6, st.IniPath).trimmed();
        if (!reg.isEmpty())
            st.StoreCode = reg;
    }
    // Connection targets 2 and 3 look up the row under the fixed code "xxxx" instead of the store
    // code.
    const QString key = (st.ConnectTarget == 2 || st.ConnectTarget == 3) ? u"xxxx"_s : st.StoreCode;
    int id = lastId(u"SELECT ID FROM 환경설정 WHERE 매장코드 = ? ORDER BY ID"_s, {key});
    // With no row for the code, the highest-ID row is claimed by rewriting its 매장코드 to the code
    // being looked up.
    if (id < 0) {
        id = lastId(u"SELECT ID FROM 환경설정 ORDER BY ID"_s, {});
        if (id >= 0)
            Db::exec(u"UPDATE 환경설정 SET 매장코드 = ? WHERE ID = ?"_s, {key, id});
    }
    // When neither query found a row, ID 1 is assumed; the select below then finds nothing and
    // returns early.
    st.SettingsId = id < 0 ? 1 : id;
    try {
        // Both the ID and the code must match, so only a row that now carries the code is loaded.
        QSqlQuery q = Db::run(u"SELECT * FROM 환경설정 WHERE ID = ? AND 매장코드 = ?"_s, {st.SettingsId, key});
        if (!q.next())
            return;
        const QSqlRecord r = q.record();
        // Reset only once a row is found, so a missing row leaves the previous values and loaded
        // flag untouched.
        store.reset();
        for (const StoreColumnDef &c : rowColumns()) {
            const QString name = QString::fromUtf8(c.name);
            QVariant v = ValueUtility::field(r, name);
            // Text is trimmed and then cut to the column width; for example postNo keeps at most 7
            // characters, and width 0 keeps the whole text. A NULL in a numeric column is stored
            // as 0.
            if (c.isText) {
                QString t = ValueUtility::text(v).trimmed();
                store.set(name, c.width ? t.left(c.width) : t);
            } else {
                store.set(name, v.isNull() ? QVariant(0) : v);
            }
        }
        // With useinfo nonzero, the company fields are overwritten from the second-set columns;
        // this runs after the main loop so those values win.
        if (settings().ini.num(u"useinfo"_s) != 0)
            for (const auto &p : secondSet())
                store.set(p.first, ValueUtility::text(r, p.second).trimmed());
        store.loaded = true;
    } catch (const SqlError &) {
        // An unreadable row leaves the defaults.
    }
}

// Numbers the columns() entries in order as "@001", "@002", ..., padded to three digits, and
// quotes the marks of text columns. For example, OfficeName is first and text, so it becomes
// '@001', while 영업일적용 is twelfth and numeric, so it becomes @012.
QString BuildSettingsInsert()
{
    QStringList names, marks;
    int pos = 0;
    for (const StoreColumnDef &c : StoreSettings::columns()) {
        ++pos;
        names << QString::fromUtf8(c.name);
        const QString mark = u"@%1"_s.arg(pos, 3, 10, QLatin1Char('0'));
        marks << (c.isText ? QLatin1Char('\'') + mark + QLatin1Char('\'') : mark);
    }
    return u"Insert into 환경설정("_s + names.join(QLatin1Char(',')) + u") Values("_s
        + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Rebuilds the template from left to right, copying the text between matches and putting one "?"
// for each placeholder. The bound value is values[NNN-1], or a null QVariant when NNN is 000 or
// lies past the list; for example, "'@002'" with values {a, b} binds b. The quoted and "#" forms
// are listed in the pattern so their delimiters are consumed together with the mark.
BoundSql bindTemplate(const QString &tmpl, const QVariantList &values)
{
    // Each placeholder, with its quotes or "#" delimiters, becomes one "?".
    static const QRegularExpression re(u"'@(\\d{3})'|#@(\\d{3})#|@(\\d{3})"_s);
    BoundSql out;
    int last = 0;
    auto it = re.globalMatch(tmpl);
    while (it.hasNext()) {
        const auto m = it.next();
        out.sql += tmpl.mid(last, m.capturedStart() - last) + QLatin1Char('?');
        last = int(m.capturedEnd());
        QString digits = m.captured(1);
        if (digits.isEmpty()) digits = m.captured(2);
        if (digits.isEmpty()) digits = m.captured(3);
        const int idx = digits.toInt() - 1;
        out.binds << (idx >= 0 && idx < values.size() ? values[idx] : QVariant());
    }
    out.sql += tmpl.mid(last);
    return out;
}

// Values are collected in columns() order so they line up with the template positions; text
// columns are bound as text and numeric NULLs as 0. A missing row returns the template with null
// binds and ok false; a query error also leaves ok false.
BoundSql FillSettingsInsert(int id, bool *ok)
{
    if (ok) *ok = false;
    QVariantList values;
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 환경설정 WHERE ID = ?"_s, {id});
        if (!q.next())
            return bindTemplate(BuildSettingsInsert(), {});
        const QSqlRecord r = q.record();
        for (const StoreColumnDef &c : StoreSettings::columns()) {
            const QVariant v = ValueUtility::field(r, QString::fromUtf8(c.name));
            values << (c.isText ? QVariant(ValueUtility::text(v)) : (v.isNull() ? QVariant(0) : v));
        }
        if (ok) *ok = true;
    } catch (const SqlError &) {
    }
    return bindTemplate(BuildSettingsInsert(), values);
}

// ---- Writing the 환경설정 row ----------------------------------------------

namespace {
// The ID just inserted; throws like the insert so the transaction rolls back.
int newestSettingsId()
{
    // MAX(ID) is read right after the insert, inside the same transaction; an empty table or an ID
    // of 0 throws, so callers roll back instead of using a bad ID.
    QSqlQuery q = Db::run(u"SELECT MAX(ID) FROM 환경설정"_s);
    const int id = q.next() ? ValueUtility::toInt(q.value(0)) : 0;
    if (id <= 0)
        throw SqlError(u"환경설정 ID를 읽지 못했습니다."_s, QString(), QString());
    return id;
}

// Matches case-insensitively against every row column, including the later ones, because these
// names are pasted into SQL text.
bool isStoreColumn(const QString &name)
{
    for (const StoreColumnDef &c : rowColumns())
        if (name.compare(QString::fromUtf8(c.name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}

// Returns raw values without trimming or width cuts, keyed by the table's column names; a missing
// row or a query error gives an empty map, and errors are logged.
QVariantMap LoadStoreSettingsRow()
{
    QVariantMap out;
    try {
        QSqlQuery q = Db::run(u"SELECT * FROM 환경설정 WHERE ID = ?"_s, {app().SettingsId});
        if (q.next()) {
            const QSqlRecord r = q.record();
            for (const StoreColumnDef &c : rowColumns()) {
                const QString name = QString::fromUtf8(c.name);
                out.insert(name, ValueUtility::field(r, name));
            }
        }
    } catch (const SqlError &e) {
        logError(u"LoadStoreSettingsRow"_s, e.text);
    }
    return out;
}

// All names are checked before any database work, so a single unknown column causes nothing to be
// written. An empty list returns true without opening a transaction.
bool SaveStoreSettingsRow(const StoreRowValues &values, bool insertMissing)
{
    AppState &st = app();
    QStringList cols;
    QVariantList binds;
    for (const auto &v : values) {
        // Column names go into the statement text: only the table's own.
        if (!isStoreColumn(v.first)) {
            logError(u"SaveStoreSettingsRow"_s, u"unknown column "_s + v.first);
            inform(u"ERROR"_s, u"환경설정을 저장하지 못했습니다.\n\n"_s + v.first, MsgIcon::Critical);
            return false;
        }
        cols << v.first;
        binds << v.second;
    }
    if (cols.isEmpty())
        return true;
    try {
        Transaction t;
        // Read with run, not exists: an unreadable table must not look empty.
        if (Db::run(u"SELECT ID FROM 환경설정 WHERE ID = ?"_s, {st.SettingsId}).next()) {
            QStringList sets;
            for (const QString &c : cols)
                sets << c + u" = ?"_s;
            binds << st.SettingsId;
            Db::run(u"UPDATE 환경설정 SET "_s + sets.join(u", "_s) + u" WHERE ID = ?"_s, binds);
        } else if (insertMissing) {
            // The row is tagged with the current store code unless the caller already supplied
            // 매장코드, so the new row belongs to this store.
            if (!cols.contains(u"매장코드"_s, Qt::CaseInsensitive)) {
                cols << u"매장코드"_s;
                binds << st.StoreCode;
            }
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << u"?"_s;
            Db::run(u"INSERT INTO 환경설정 ("_s + cols.join(u", "_s) + u") VALUES ("_s
                        + marks.join(u", "_s) + QLatin1Char(')'),
                    binds);
            // SettingsId changes only after the commit, so a failed insert keeps the old ID in
            // use.
            const int id = newestSettingsId();
            t.commit();
            st.SettingsId = id;
            return true;
        }
        t.commit();
        return true;
    } catch (const SqlError &e) {
        logError(u"SaveStoreSettingsRow"_s, e.text);
        inform(u"ERROR"_s, u"환경설정을 저장하지 못했습니다.\n\n"_s + e.text, MsgIcon::Critical);
        return false;
    }
}

// A missing or unreadable source row gives a warning and -1 before any write. The insert and the
// 매장코드 update share one transaction; columns from laterColumns are not in the template, so the
// copy gets their table defaults.
int CopyStoreSettingsRow(int id, const QString &store)
{
    bool ok = false;
    const BoundSql ins = FillSettingsInsert(id, &ok);
    if (!ok) {
        inform(u"메세지"_s, u"복사할 환경설정을 찾을 수 없습니다."_s, MsgIcon::Warning);
        return -1;
    }
    try {
        Transaction t;
        Db::run(ins.sql, ins.binds);
        const int newId = newestSettingsId();
        Db::run(u"UPDATE 환경설정 SET 매장코드 = ? WHERE ID = ?"_s, {store, newId});
        t.commit();
        return newId;
    } catch (const SqlError &e) {
        logError(u"CopyStoreSettingsRow"_s, e.text);
        inform(u"ERROR"_s, u"환경설정을 복사하지 못했습니다.\n\n"_s + e.text, MsgIcon::Critical);
        return -1;
    }
}

// Rows come back ordered by ID with trimmed texts; an error is logged and returns whatever rows
// were already read, possibly none.
QList<StoreRowInfo> StoreSettingsRows()
{
    QList<StoreRowInfo> out;
    try {
        QSqlQuery q = Db::run(u"SELECT ID, 매장코드, OfficeName FROM 환경설정 ORDER BY ID"_s);
        while (q.next())
            out.append({ValueUtility::toInt(q.value(0)), ValueUtility::text(q.value(1)).trimmed(), ValueUtility::text(q.value(2)).trimmed()});
    } catch (const SqlError &e) {
        logError(u"StoreSettingsRows"_s, e.text);
    }
    return out;
}
