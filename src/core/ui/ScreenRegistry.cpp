/*
 * Keeps one process-wide table that maps each form name to its title and factory. The table is
 * seeded with a fixed list of known screens, which sets the order formNames reports. add attaches
 * or replaces a factory. create builds the widget from the factory, or opens a PlaceholderForm
 * when there is no factory or it returns null. table() builds the table on first use and then runs
 * registerCoreScreens once, so every public function sees the core screens without a separate
 * setup call.
 */
#include "core/ui/ScreenRegistry.h"
#include "core/ui/PlaceholderForm.h"
#include <QHash>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

void registerCoreScreens(); // CoreScreens.cpp

namespace ScreenRegistry {
namespace {
// A form's title and factory. An empty factory means the screen has no real implementation yet:
// isBuilt reports false and create falls back to the placeholder.
struct Entry
{
    QString title;
    Factory factory;
};

// The hash gives lookup by form name. order keeps names in the order they were first put, because
// QHash iteration order is arbitrary.
struct Table
{
    QHash<QString, Entry> entries;
    QStringList order;
    // A name is appended to order only the first time it is put, so re-registering a form keeps
    // its position and adds no duplicate. The title is always overwritten and the factory is left
    // as it was.
    void put(const QString &form, const QString &title)
    {
        if (!entries.contains(form))
            order << form;
        entries[form].title = title;
    }
};

// The table lives behind a static pointer that is never deleted. Its lambda runs once, on the
// first call, and fills in every known form with a title and no factory.
Table &table()
{
    static Table *t = [] {
        auto *t = new Table;
        // Every screen the main window and the simple menu open.
        const struct { const char *form; const char *title; } known[] = {
            {"frmTouch판매_조합", "터치판매"},
            {"frm매출전표관리", "매출전표관리"},
            {"frm매출전표관리_부가세", "매출전표관리(부가세)"},
            {"frm매출전표관리_사이즈", "매출전표관리(사이즈)"},
            {"frm입고전표관리", "입고전표관리"},
            {"frm입고전표관리_부가세", "입고전표관리(부가세)"},
            {"frm입고전표관리_사이즈", "입고전표관리(사이즈)"},
            {"frm입출전표조회", "입출전표조회"},
            {"frm거래처결제", "거래처결제"},
            {"frm창고전표관리", "창고전표관리"},
            {"frm창고전표관리_사이즈", "창고전표관리(사이즈)"},
            {"frm매출전표_위탁점", "위탁점 매출전표"},
            {"frm매출전표관리_고객", "고객 매출전표"},
            {"frm거래처마스터", "거래처관리"},
            {"frm거래처원장", "거래처원장"},
            {"frm거래처잔액조회", "거래처잔액조회"},
            {"frm결제조정전표", "결제조정전표"},
            {"frm거래처분류코드", "거래처분류코드"},
            {"frm고객마스터", "고객관리"},
            {"frm고객분류코드", "고객분류코드"},
            {"frm기념일검색", "기념일검색"},
            {"frm기념일코드", "기념일코드"},
            {"frm사은점수관리", "사은점수관리"},
            {"frm포인트대상조회", "포인트대상조회"},
            {"frm사은행사조회", "사은행사조회"},
            {"frm단가조회", "단가조회"},
            {"frm거래처별상품", "거래처별상품"},
            {"frm거래처별할인율관리", "거래처별할인율관리"},
            {"frm거래처별상품종류별단가관리", "거래처별 상품종류별 단가관리"},
            {"frm상품단가할인율관리", "상품단가할인율관리"},
            {"frm거래처분류별할인율관리", "거래처분류별할인율관리"},
            {"frm제품마스터", "제품마스터"},
            {"frm제품마스터_List", "제품목록"},
            {"frm코드별제품", "코드별제품"},
            {"frm사용제품등록", "사용상품등록"},
            {"frm상품디자인별관리", "상품디자인별관리"},
            {"frm미사용상품정리", "미사용상품정리"},
            {"frm제조회사명정리", "제조회사명정리"},
            {"frm제품분류코드", "제품분류코드"},
            {"frm제품구분코드", "제품구분코드"},
            {"frm상품바로가기2단계", "상품바로가기(2단계)"},
            {"frm상품바로가기", "상품바로가기"},
            {"frm제품생성조회", "제품생성조회"},
            {"frm제품생성", "제품생성"},
            {"frm제품코드기초", "제품코드기초"},
            {"frm현재재고조회", "현재재고조회"},
            {"frm조정전표관리", "조정전표관리"},
            {"frm조정전표관리_사이즈", "조정전표관리(사이즈)"},
            {"frm유효기간관리", "유효기간관리"},
            {"frm직영점별재고조회", "직영점별재고조회"},
            {"frm재고실사등록", "재고실사등록"},
            {"frm재고실사_영업중", "재고실사(영업중)"},
            {"frm적정재고자동계산", "적정재고자동계산"},
            {"frm회전율분석", "회전율분석"},
            {"frm발주서작성", "발주서작성"},
            {"frm발주서조회", "발주서조회"},
            {"frm판매집계_마감전", "판매집계(마감전)"},
            {"frm상품별입출조회", "상품별입출조회"},
            {"frm입고현황", "입고현황"},
            {"frm상품매출현황", "상품매출현황"},
            {"frm현금출납기록", "현금출납기록"},
            {"frm현금시제마감", "현금시제마감"},
            {"frm장비연동", "장비연동"},
            {"frm직원관리", "직원관리"},
            {"frmConfig", "환경설정"},
            {"frmConfig_Admin", "매장환경설정"},
            {"frmConfig_Vorn", "업체환경설정"},
            {"frmAbout", "프로그램 정보"},
            {"frmBackup", "자료백업"},
            {"frm세금계산서", "세금계산서"},
            {"frm세금계산서조회", "세금계산서조회"},
            {"frm신용가맹점정보다운", "신용가맹점정보다운"},
            {"frm신용승인내역관리", "신용승인내역관리"},
            {"frm신용결제관리", "신용결제관리"},
            {"frm신용카드승인", "신용카드승인"},
            {"frm신용수표조회", "신용수표조회"},
            {"frmAS현황", "AS현황"},
            {"frm마스터자료_기초코드", "마스터자료(기초코드)"},
            {"frm마스터자료_전표", "마스터자료(전표)"},
            {"frm계산기", "계산기"},
            {"frmMenu", "메뉴"},
            {"frmTouch보고서", "터치보고서"},
            {"frm판매집계_매출집계_마감후", "매출집계(마감후)"},
        };
        // Array order becomes the formNames order. Forms added later through add only for unseeded
        // names go after these.
        for (const auto &k : known)
            t->put(QString::fromUtf8(k.form), QString::fromUtf8(k.title));
        return t;
    }();
    // The flag is set before registerCoreScreens runs. Any call back into table() from there, such
    // as through add, then returns the table at once instead of starting registration again.
    static bool coreRegistered = false;
    if (!coreRegistered) {
        coreRegistered = true;
        registerCoreScreens();
    }
    return *t;
}
}

// An empty title reuses the title already stored. For a name that was never seeded, value() yields
// a default Entry with an empty title, so the title stays empty and title() falls back to the form
// name. put runs first so the entry exists before its factory is moved in.
void add(const QString &formName, const QString &title, Factory factory)
{
    Table &t = table();
    t.put(formName, title.isEmpty() ? t.entries.value(formName).title : title);
    t.entries[formName].factory = std::move(factory);
}

// True for every seeded or added name, built or not.
bool has(const QString &formName) { return table().entries.contains(formName); }
// Passing an empty Factory to add makes a screen report as not built again.
bool isBuilt(const QString &formName) { return bool(table().entries.value(formName).factory); }

// For example, add("frmX", "", f) on an unseeded name gives "frmX" here.
QString title(const QString &formName)
{
    const QString t = table().entries.value(formName).title;
    return t.isEmpty() ? formName : t;
}

QStringList formNames() { return table().order; }

// The entry is copied out of the hash. objectName is always forced to the form name, even if the
// factory set its own. The window title is filled in only when the widget left it empty, so a
// factory's own title wins.
QWidget *create(const QString &formName, QWidget *parent)
{
    const Entry e = table().entries.value(formName);
    QWidget *w = e.factory ? e.factory(parent) : nullptr;
    if (!w)
        w = new PlaceholderForm(formName, title(formName), parent);
    w->setObjectName(formName);
    if (w->windowTitle().isEmpty())
        w->setWindowTitle(title(formName));
    return w;
}
}
