/*
 * Holds the table of menu commands and turns a menu click into an opened screen. Each command is a
 * group and an index mapped to a form, a Kind and flag bits. table() builds the list once, filling
 * empty titles from ScreenRegistry, and find() scans it. run() looks up the Def and applies the
 * closing-server, data-exchange and login-first gates. It then dispatches on Kind; for plain
 * screens it resolves the form through formFor(), checks permission and the head-store rule, and
 * asks Shell to show it. formFor() reads the store settings on every call, so one command can open
 * a different form after the settings change.
 */
#include "core/ui/Commands.h"
#include "core/AppState.h"
#include "core/BlankCleanup.h"
#include "core/MessageSink.h"
#include "core/Paths.h"
#include "core/Permission.h"
#include "core/Settings.h"
#include "core/ui/LoginAdminForm.h"
#include "core/ui/LoginForm.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace Commands {
namespace {
// Builds a plain screen command: kind keeps its default Kind::Screen and title stays empty until
// build() fills it. An empty permForm means run() checks the form's own name.
Def S(const char *group, int index, const char *form, unsigned flags = 0, const char *permForm = "")
{
    Def d;
    d.group = QString::fromUtf8(group);
    d.index = index;
    d.form = QString::fromUtf8(form);
    d.permForm = QString::fromUtf8(permForm);
    d.flags = flags;
    return d;
}

// Builds a non-screen command on top of S() with an empty form, so formFor() returns an empty name
// for it except for StockCount, which picks its form from the settings. tool is read only for
// Kind::Tool.
Def K(const char *group, int index, Kind kind, const char *title, unsigned flags = 0, const char *permForm = "",
      const char *tool = "")
{
    Def d = S(group, index, "", flags, permForm);
    d.kind = kind;
    d.title = QString::fromUtf8(title);
    d.tool = QString::fromUtf8(tool);
    return d;
}

QList<Def> build()
{
    // Short aliases that keep the table rows on one line each.
    const unsigned P = Perm, NC = NoClosingServer;
    // A group and index pair must be unique, because find() returns the first match. Indexes
    // follow menu positions and may skip numbers. groups() takes its order from the first
    // appearance of each group in this list.
    QList<Def> t = {
        S("상품입출관리", 0, "frmTouch판매_조합", P | NC),
        S("상품입출관리", 1, "frm매출전표관리", P | Variant, "frm매출전표관리_부가세"),
        S("상품입출관리", 2, "frm입고전표관리", P | Variant, "frm입고전표관리_부가세"),
        S("상품입출관리", 4, "frm입출전표조회", P),
        S("상품입출관리", 5, "frm거래처결제", P),
        S("상품입출관리", 7, "frm창고전표관리", P | SizeVariant),
        S("상품입출관리", 11, "frm매출전표_위탁점", P),
        S("상품입출관리", 12, "frm매출전표관리_고객", P, "frm매출전표관리_부가세"),

        S("거래처관리", 0, "frm거래처마스터", P),
        S("거래처관리", 1, "frm거래처원장", P),
        S("거래처관리", 2, "frm거래처잔액조회", P),
        S("거래처관리", 3, "frm결제조정전표", P),
        S("거래처관리", 5, "frm거래처분류코드", P),

        S("고객관리", 0, "frm고객마스터"),
        S("고객관리", 1, "frm고객분류코드"),
        S("기념일", 0, "frm기념일검색"),
        S("기념일", 1, "frm기념일코드"),
        S("사은점수", 0, "frm사은점수관리"),
        S("사은점수", 1, "frm포인트대상조회"),
        S("사은점수", 2, "frm사은행사조회"),

        S("상품단가", 0, "frm단가조회", P),
        S("상품단가", 1, "frm거래처별상품"),
        S("상품단가", 2, "frm거래처별할인율관리", P),
        S("상품단가", 3, "frm거래처별상품종류별단가관리", P),
        S("상품단가", 4, "frm상품단가할인율관리", P, "frm단가조회"),
        S("상품단가", 5, "frm거래처분류별할인율관리", P, "frm거래처별할인율관리"),

        S("상품목록", 0, "frm제품마스터", P | NC),
        S("상품목록", 1, "frm제품마스터_List", P | NC),
        S("상품목록", 2, "frm코드별제품", P | NC),
        S("상품목록", 3, "frm사용제품등록", P | NC | HeadStoreOnly),
        S("상품목록", 4, "frm상품디자인별관리", P | NC),
        S("상품목록", 6, "frm미사용상품정리", P | NC),
        S("상품목록", 7, "frm제조회사명정리", P | NC),

        S("상품분류", 0, "frm제품분류코드"),
        S("상품분류", 1, "frm제품구분코드"),
        S("상품관리", 0, "frm상품바로가기2단계", P | NC),
        S("상품관리", 1, "frm상품바로가기", P | NC),
        S("코드관리", 0, "frm제품생성조회"),
        S("코드관리", 1, "frm제품생성", NC),
        S("코드관리", 2, "frm제품코드기초", P),

        S("재고관리", 0, "frm현재재고조회", P),
        S("재고관리", 1, "frm조정전표관리", SizeVariant),
        S("재고관리", 6, "frm유효기간관리"),
        S("재고관리", 7, "frm직영점별재고조회"),
        K("재고실사", 0, Kind::StockCount, "재고실사", NC),
        S("발주관리", 0, "frm적정재고자동계산", P | NC),
        S("발주관리", 1, "frm회전율분석", P),
        S("발주관리", 2, "frm발주서작성", P),
        S("발주관리", 3, "frm발주서조회", P),

        S("집계및마감", 0, "frm판매집계_마감전", P | LoginFirst),
        S("집계및마감", 1, "frm판매집계_마감전", P | LoginFirst),
        K("집계및마감", 2, Kind::NotReady, "매출분석"),
        S("집계및마감", 3, "frm상품별입출조회", P),
        S("집계및마감", 4, "frm입고현황", P),
        S("집계및마감", 5, "frm상품매출현황", P),
        // The day's closing: the screen itself asks for the owner's level.
        [] {
            // This entry carries no Perm flag, so run() opens it without a permission check. Its
            // title is set here, so the fill-in loop below leaves it alone.
            Def d = S("집계및마감", 6, "frm일마감");
            d.title = u"일마감"_s;
            return d;
        }(),

        S("기이타", 0, "frm현금출납기록", P),
        S("기이타", 1, "frm현금시제마감"),
        S("기이타", 4, "frm장비연동", NC),
        S("기이타", 6, "frm핸드터미널등록", NC),
        K("기이타", 5, Kind::BlankCleanup, "거래처/상품명 공백정리", P, "frm제품코드기초"),

        // The staff screen is checked as well: it grants login authority.
        S("기초관리", 0, "frm직원관리", P),
        S("기초관리", 1, "frmConfig", P | NC),
        S("기초관리", 2, "frmConfig_Admin", P | NC),
        // Reachable on the closing server too: it is where one switches back.
        K("기초관리", 3, Kind::ServiceScreen, "업체환경설정"),

        S("기타", 0, "frmAbout"),
        S("기타", 1, "frmBackup", P),

        S("세금계산", 0, "frm세금계산서"),
        S("세금계산", 1, "frm세금계산서조회"),

        S("신용", 0, "frm신용가맹점정보다운"),
        S("신용", 1, "frm신용승인내역관리", P, "frm신용결제관리"),
        S("신용", 2, "frm신용카드승인"),
        S("신용", 3, "frm신용결제관리", P),
        S("신용", 4, "frm신용수표조회", NC),
        S("신용2", 0, "frm신용카드승인", Hidden),

        K("지원", 0, Kind::Tool, "도움말", 0, "", "tarvix-help"),
        K("지원", 1, Kind::Tool, "원격지원", 0, "", "tarvix-remote"),
        S("지원", 4, "frmAS현황"),

        S("자료송수신", 0, "frm마스터자료_기초코드", DataExchange),
        S("자료송수신", 1, "frm마스터자료_전표", DataExchange),

        K("부속", 0, Kind::Tool, "입력자료점검", 0, "", "tarvix-datacheck"),
        K("부속", 1, Kind::Tool, "마감집계전송", 0, "", "tarvix-closingsend"),
        K("부속", 2, Kind::Tool, "조제연동", 0, "", "tarvix-dispense"),
        K("부속", 3, Kind::Tool, "재고목록", 0, "", "tarvix-stocklist"),
        K("부속", 4, Kind::Tool, "바코드출력", 0, "", "tarvix-barcode"),
        K("부속", 5, Kind::Tool, "출고전표검수", 0, "", "tarvix-slipcheck"),
        K("부속", 6, Kind::Tool, "쇼핑몰등록", 0, "", "tarvix-mall"),

        // Screens of the simple menu and the toolbar that no menu group holds.
        S("간단메뉴", 3, "frm입고전표관리", P | Hidden, "frm입고전표관리_부가세"),
        S("간단메뉴", 6, "frmTouch보고서", Hidden),
        S("간단메뉴", 8, "frm판매집계_매출집계_마감후", Hidden),
        S("도구모음", 0, "frm계산기", Hidden),
        S("도구모음", 1, "frmMenu", Hidden),
    };
    // Only entries without a title take the registry title, and it comes from the base form, not
    // from the variant that formFor() picks later. K() entries keep the title they were given.
    for (Def &d : t)
        if (d.title.isEmpty())
            d.title = ScreenRegistry::title(d.form);
    return t;
}

// Returns the live settings object, so variant() and formFor() see new values as soon as the
// settings are reloaded.
const Settings &cfg() { return settings(); }

// Shows a refusal as a warning, titled Kavendo unless the caller names another title.
void refuse(const QString &text, const QString &title = u"Kavendo"_s)
{
    inform(title, text, MsgIcon::Warning);
}
}

// Function-local static: built on the first call and never rebuilt. Titles read from
// ScreenRegistry stay as they were at that moment. Pointers that find() returns into it stay valid
// for the rest of the run.
const QList<Def> &table()
{
    static const QList<Def> t = build();
    return t;
}

// Linear scan in table order; nullptr for a pair that no entry holds.
const Def *find(const QString &group, int index)
{
    for (const Def &d : table())
        if (d.group == group && d.index == index)
            return &d;
    return nullptr;
}

// Keeps each group once, in order of first appearance. For example, 상품입출관리 comes first because the
// first row of the table belongs to it.
QStringList groups()
{
    QStringList out;
    for (const Def &d : table())
        if (!out.contains(d.group))
            out << d.group;
    return out;
}

// Size management wins over the price mode. With 사이즈별관리=1, frm매출전표관리 becomes frm매출전표관리_사이즈
// whatever 사용단가 holds. With 사이즈별관리=0 and 사용단가=1 the name stays plain. Any other pair of values
// gives frm매출전표관리_부가세, since only the value 1 counts as on.
QString variant(const QString &base)
{
    if (cfg().store.num(u"사이즈별관리"_s) == 1)
        return base + u"_사이즈"_s;
    if (cfg().store.num(u"사용단가"_s) == 1)
        return base;
    return base + u"_부가세"_s;
}

// Only 사이즈별관리 matters here: with 1 the name gets _사이즈, with any other value it stays as it is.
QString sizeVariant(const QString &base)
{
    return cfg().store.num(u"사이즈별관리"_s) == 1 ? base + u"_사이즈"_s : base;
}

// The 간단메뉴 3 case is tested first. It opens the same base form as 상품입출관리 2, but only as the plain
// or _부가세 form and never as _사이즈. StockCount ignores d.form, which is empty, and chooses between
// its two forms by 상품조사모드.
QString formFor(const Def &d)
{
    if (d.group == u"간단메뉴"_s && d.index == 3)
        return cfg().store.num(u"사용단가"_s) == 1 ? d.form : d.form + u"_부가세"_s;
    if (d.flags & Variant)
        return variant(d.form);
    if (d.flags & SizeVariant)
        return sizeVariant(d.form);
    if (d.kind == Kind::StockCount)
        return cfg().store.num(u"상품조사모드"_s) == 1 ? u"frm재고실사_영업중"_s : u"frm재고실사등록"_s;
    return d.form;
}

// The program must exist as an executable file in the Bin folder under the program path. It is
// started detached, with Bin as its working directory. Each failure shows the path in a warning
// and returns false.
bool startTool(const QString &name)
{
    const QString path = Paths::inProgram(u"Bin/"_s + name);
    const QFileInfo fi(path);
    if (!fi.isFile() || !fi.isExecutable()) {
        inform(u"메세지"_s, u"프로그램을 찾을 수 없습니다.\n\n"_s + path, MsgIcon::Warning);
        return false;
    }
    if (!QProcess::startDetached(path, {}, Paths::inProgram(u"Bin"_s))) {
        inform(u"메세지"_s, u"프로그램을 시작할 수 없습니다.\n\n"_s + path, MsgIcon::Warning);
        return false;
    }
    return true;
}

// The two questions are independent: declining the first still asks the second. Only a negative
// count from BlankCleanup counts as a failure; zero or more shows nothing.
void blankCleanup()
{
    if (ask(u"자동삭제"_s, u"공백이 있는 거래처,고객명의 공백을 자동 삭제 하시겠습니까?"_s)) {
        if (BlankCleanup::PartnerNames() < 0)
            inform(u"ERROR"_s, u"거래처/고객 자료의 공백을 삭제하지 못했습니다."_s, MsgIcon::Critical);
    }
    if (ask(u"자동삭제"_s, u"공백이 있는 상품명의 공백을 자동 삭제 하시겠습니까?"_s)) {
        if (BlankCleanup::ProductNames() < 0)
            inform(u"ERROR"_s, u"상품 자료의 공백을 삭제하지 못했습니다."_s, MsgIcon::Critical);
    }
}

// Runs the login dialog modally. The result comes from loggedIn(), not from the dialog's return
// code.
bool changeLogin(QWidget *parent)
{
    LoginForm f(LoginForm::Mode::ChangeUser, parent);
    f.exec();
    return f.loggedIn();
}

// The permission name falls back to the form name when permForm is empty. A refused check opens
// nothing and returns nullptr.
QWidget *openChecked(const QString &formName, const QString &permForm)
{
    if (!Permission::퍼미션지정(permForm.isEmpty() ? formName : permForm))
        return nullptr;
    return Shell::instance().showScreen(formName);
}

// The gates run in a fixed order: closing server, data exchange, login, then the kind. The
// permission and head-store checks run last and only for Kind::Screen.
QWidget *run(const QString &group, int index, QWidget *dialogParent)
{
    const Def *d = find(group, index);
    if (!d)
        return nullptr;
    const AppState &st = app();
    // ConnectTarget 6 is the value the work-environment choice stores for the closing server. The
    // refusal comes before any login or permission prompt.
    if (st.ConnectTarget == 6 && (d->flags & NoClosingServer)) {
        refuse(u"마감서버환경에서 볼 수 없는 메뉴 입니다"_s);
        return nullptr;
    }
    // The refusal needs both conditions: the store setting 기초관리 equals 3, and the login's store
    // does not match.
    if ((d->flags & DataExchange) && cfg().store.num(u"기초관리"_s) == 3 && !st.StoreMatches) {
        refuse(u"타매장 아이디로 로그인했으므로 자료송수신이 불가능합니다"_s, u"메세지"_s);
        return nullptr;
    }
    // A user whose level already opens the screen is not asked again; a
    // login that was cancelled or refused opens nothing.
    if ((d->flags & LoginFirst) && !(st.UserLevel > 0 && Permission::허용(d->permForm.isEmpty() ? d->form : d->permForm))
        && !changeLogin(dialogParent))
        return nullptr;

    // Every non-screen kind returns nullptr, even when it did something. StockCount and
    // ServiceScreen also skip the Perm and HeadStoreOnly checks below.
    switch (d->kind) {
    case Kind::NotReady:
        inform(u"메세지"_s, u"준비중인 메뉴입니다"_s);
        return nullptr;
    case Kind::Tool:
        // The result of startTool() is not used, because a tool never yields a screen.
        startTool(d->tool);
        return nullptr;
    case Kind::BlankCleanup:
        // This kind checks its own permForm here, because the Perm check below is never reached
        // for non-screen kinds.
        if (Permission::퍼미션지정(d->permForm))
            blankCleanup();
        return nullptr;
    case Kind::ServiceScreen:
        // The service login has proved the code already.
        if (st.UserLevel < 5 && !LoginAdminForm::verify(dialogParent))
            return nullptr;
        // Opens a fixed form name; this command has no d->form of its own.
        return Shell::instance().showScreen(u"frmConfig_Vorn"_s);
    case Kind::StockCount:
        // The progress message brackets the call and is closed whether or not a widget came back.
        sink().progress(u"재고조사 자료를 불러오는 중입니다..."_s);
        {
            QWidget *w = Shell::instance().showScreen(formFor(*d));
            sink().progressDone();
            return w;
        }
    case Kind::Screen:
        break;
    }

    // The form is resolved before the permission check, but the check uses the base form or
    // permForm, not the variant. For example, 상품입출관리 1 with 사이즈별관리=1 opens frm매출전표관리_사이즈 yet
    // checks frm매출전표관리_부가세.
    const QString form = formFor(*d);
    if ((d->flags & Perm) && !Permission::퍼미션지정(d->permForm.isEmpty() ? d->form : d->permForm))
        return nullptr;
    // This check comes after the permission check, so it applies only to users who passed that
    // check.
    if ((d->flags & HeadStoreOnly) && st.StoreCode != u"0001"_s) {
        refuse(u"체인점에서 볼 수 없는 메뉴 입니다"_s);
        return nullptr;
    }
    return Shell::instance().showScreen(form);
}

// Emits one row per distinct checked name, in table order, and skips entries without Perm. The
// seen set drops repeats, since several commands share a name: frm매출전표관리_부가세 is used by three
// entries and frm단가조회 by two. 퍼미션1 is 1 only for the seller set, 퍼미션2 is 0 only for the owner-only
// set, and 퍼미션3 is always 1.
QList<Permission::Default> permissionDefaults()
{
    // Sellers get the counter and the inquiries; managers all but the
    // settings, backup, staff and the bulk clean-ups; owners everything.
    static const QSet<QString> seller = {u"frmTouch판매_조합"_s, u"frm매출전표관리_부가세"_s, u"frm입출전표조회"_s,
                                         u"frm단가조회"_s, u"frm현재재고조회"_s, u"frm현금출납기록"_s};
    static const QSet<QString> ownerOnly = {u"frmConfig"_s, u"frmConfig_Admin"_s, u"frmBackup"_s, u"frm직원관리"_s,
                                            u"frm미사용상품정리"_s, u"frm제조회사명정리"_s, u"frm제품코드기초"_s};
    QList<Permission::Default> out;
    QSet<QString> seen;
    for (const Def &d : table()) {
        if (!(d.flags & Perm))
            continue;
        const QString form = d.permForm.isEmpty() ? d.form : d.permForm;
        // Skips a command with no name to check, and any name already emitted for an earlier
        // command.
        if (form.isEmpty() || seen.contains(form))
            continue;
        seen.insert(form);
        Permission::Default p;
        p.폼명 = form;
        p.사용자폼명 = ScreenRegistry::title(form);
        p.퍼미션1 = seller.contains(form) ? 1 : 0;
        p.퍼미션2 = ownerOnly.contains(form) ? 0 : 1;
        p.퍼미션3 = 1;
        out << p;
    }
    return out;
}
}
