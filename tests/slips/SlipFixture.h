/*
 * Builds test data for the slip tests directly with SQL: products, classification rows, carry-over
 * stock and partners, plus the reserved partners, point settings and fixed clock that shop() sets
 * up. slip() turns plain numbers into a header and lines and saves them through Action전표저장, so
 * stock, cost and balance changes come from the code under test. The read helpers query single
 * values back, and snapshot() dumps every table a save writes so that two states can be compared
 * as text. Tests call shop() before saving slips, so the reserved partners already exist.
 */
#pragma once
// Small fixtures for the slip tests: products, partners, slips and a
// snapshot of every table a save touches.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include "slips/SlipKind.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace Fx {
// Inserts an active product with zero stock and zero average cost. The purchase price goes to
// 입고단가, and the retail price fills the wholesale, retail and base prices alike. A null barcode is
// stored as an empty string rather than NULL.
inline void product(const QString &code, const QString &name, qint64 purchase = 1000, qint64 retail = 1500,
                    const QString &barcode = QString())
{
    using namespace Qt::StringLiterals;
    Db::run(u"INSERT INTO 사용상품 (제품코드, 제품명, 제품분류, 가격분류, 입고단가, 도매단가, 소매단가, 기본단가, 재고수량, 평균단가, 바코드, "
            "Del_Chk, 최근매입처, 최근매입일, 최근매입수량) VALUES (?, ?, '01', '02', ?, ?, ?, ?, 0, 0, ?, 0, '', '', 0)"_s,
            {code, name, Money::won(purchase).toDb(), Money::won(retail).toDb(), Money::won(retail).toDb(), Money::won(retail).toDb(),
             barcode.isNull() ? u""_s : barcode});
}

// A product with its classification key (four levels, 3+3+3+2 characters).
inline void keyed(const QString &code, const QString &name, const QString &key, qint64 purchase, qint64 retail,
                  const QString &barcode = QString(), int deleted = 0)
{
    using namespace Qt::StringLiterals;
    product(code, name, purchase, retail, barcode);
    // The key and deleted flag are set by a second statement after product(), so both helpers
    // share one insert. Passing deleted = 1 stores the row with Del_Chk set.
    Db::run(u"UPDATE 사용상품 SET 구분키 = ?, Del_Chk = ? WHERE 제품코드 = ?"_s, {key, deleted, code});
}

inline void classRow(const QString &table, const QString &key, const QString &name, int order)
{
    using namespace Qt::StringLiterals;
    // The table name is concatenated into the SQL because identifiers cannot be bound; only the
    // callers' fixed names reach it.
    Db::run(u"INSERT INTO "_s + table +
                u" (분류키, 분류명, 사용구분, 비고, 순서, Del_Chk, 바코드, 수용코드, UP_DATE) VALUES (?, ?, 1, '', ?, 0, '', '', '')"_s,
            {key, name, order});
}

// A small clothing shop: style 001001101 "라운드티" in sizes 90, 95, 100 and
// 105 (products T90 ... T105, the largest dearer), a deleted product of
// size 100 with a lower code, style 001001102 "셔츠" without products, and
// a product P9 that has no style.
inline void clothing()
{
    using namespace Qt::StringLiterals;
    classRow(u"코드마스터"_s, u"001"_s, u"의류"_s, 1);
    classRow(u"코드대분류"_s, u"001"_s, u"상의"_s, 1);
    classRow(u"코드중분류"_s, u"101"_s, u"라운드티"_s, 1);
    classRow(u"코드중분류"_s, u"102"_s, u"셔츠"_s, 2);
    // Size rows get the keys 01 to 04 from "0%1", so T90's key is 001 001 101 01 and T105's ends
    // in 04.
    const QStringList names{u"90"_s, u"95"_s, u"100"_s, u"105"_s};
    for (int i = 0; i < names.size(); ++i)
        classRow(u"코드소분류"_s, u"0%1"_s.arg(i + 1), names[i], i + 1);
    keyed(u"T90"_s, u"라운드티 90"_s, u"00100110101"_s, 10000, 20000, u"8809000000901"_s);
    keyed(u"T95"_s, u"라운드티 95"_s, u"00100110102"_s, 10000, 20000, u"8809000000952"_s);
    keyed(u"T100"_s, u"라운드티 100"_s, u"00100110103"_s, 10000, 20000);
    keyed(u"T105"_s, u"라운드티 105"_s, u"00100110104"_s, 12000, 22000);
    // T000 has the same key as T100 but is flagged deleted, so there are two candidates for size
    // 100, one of them deleted.
    keyed(u"T000"_s, u"라운드티 100 (구)"_s, u"00100110103"_s, 9000, 18000, QString(), 1);
    // P9's third level is 000, and no 코드중분류 row exists for it.
    keyed(u"P9"_s, u"양말"_s, u"00100100001"_s, 1000, 2000);
}

inline void carry(const QString &code, double qty, qint64 cost)
{
    using namespace Qt::StringLiterals;
    // Carry-over rows are dated 20240101, before any slip date the tests use.
    Db::run(u"INSERT INTO 제품정보 (제품코드, 이월수량, 재고단가, 이월일자) VALUES (?, ?, ?, '20240101')"_s, {code, qty, Money::won(cost).toDb()});
}

inline void partner(const QString &code, int kind, const QString &name = QString())
{
    using namespace Qt::StringLiterals;
    Db::run(u"INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, 미금액, 거래금액, 최근방문일, Del_Chk, 현재포인트) "
            "VALUES (?, ?, ?, 0, 0, '', 0, 0)"_s,
            {code, name.isEmpty() ? u"거래처 "_s + code : name, kind});
}

// The reserved partners and points on (1 point per 1,000 won, cut).
inline void shop()
{
    using namespace Qt::StringLiterals;
    partner(u"X00000"_s, 0, u"매입미등록거래처"_s);
    partner(u"X00001"_s, 1, u"매출미등록거래처"_s);
    StoreSettings &s = settings().store;
    s.set(u"sc포인트사용여부"_s, 1);
    s.set(u"sc포인트적용금액"_s, u"1000"_s);
    s.set(u"sc적용포인트"_s, u"1"_s);
    s.set(u"sc1점환산금액"_s, u"1"_s);
    s.set(u"포인트_반올림"_s, 0);
    // Fixes the clock at 2025-03-10 10:00, so anything that reads the current date gets the same
    // result on each run.
    Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 0, 0)));
}

// One slip line in plain numbers: product code, quantity and unit price in won.
struct Line
{
    QString code;
    double qty;
    qint64 price;
};

// 단가 and 거래단가 both take the given price, and the amount is price times quantity, e.g. 3 at 1,000
// gives 3,000. The product name is made up from the code.
inline cls입출상품 line(const Line &l)
{
    using namespace Qt::StringLiterals;
    cls입출상품 x;
    x.제품코드 = l.code;
    x.제품명 = u"상품 "_s + l.code;
    x.수량 = l.qty;
    x.단가 = Money::won(l.price);
    x.거래단가 = Money::won(l.price);
    x.거래금액 = Money::won(l.price) * l.qty;
    x.단가구분 = 2;
    return x;
}

// Saves a slip through Action전표저장. Goods slips total their lines; the
// amount not paid in cash or by card stays unpaid.
inline cls전표마스터 slip(int kind, const QString &date, const QString &partner, const QList<Line> &lines, qint64 cash = -1,
                       qint64 card = 0, bool *ok = nullptr, qint64 paidAmount = 0)
{
    using namespace Qt::StringLiterals;
    cls전표마스터 h;
    h.작업일자 = date;
    h.거래처코드 = partner;
    h.전표종류 = kind;
    h.Chk_Memo = u"출고전표 New"_s;
    QList<cls입출상품> ls;
    Money total;
    for (const Line &l : lines) {
        ls << line(l);
        total += Money::won(l.price) * l.qty;
    }
    // Kinds 6 and above carry no goods total. The amount is paidAmount, booked as 결제 for kinds 6
    // and 7 and as 미대금 for kinds 8 and above.
    if (kind >= 6) {
        total = Money::won(paidAmount);
        h.결제 = kind == 6 || kind == 7 ? total : Money();
        h.미대금 = kind >= 8 ? total : Money();
    }
    h.거래금액 = total;
    if (kind < 6) {
        // A negative cash means everything not paid by card is paid in cash. For example, a total
        // of 10,000 with card 3,000 gives cash 7,000 and nothing unpaid, while cash 2,000 with
        // card 3,000 leaves 5,000 unpaid.
        h.현금 = cash < 0 ? total - Money::won(card) : Money::won(cash);
        h.카드 = Money::won(card);
        h.미대금 = total - h.현금 - h.카드;
    } else if (kind <= 7) {
        h.현금 = total;
    }
    // The header is returned even when the save fails; pass ok to learn the result.
    const bool done = h.Action전표저장(ls);
    if (ok)
        *ok = done;
    return h;
}

inline double stock(const QString &code)
{
    using namespace Qt::StringLiterals;
    return Db::scalar(u"SELECT 재고수량 FROM 사용상품 WHERE 제품코드 = ?"_s, {code}).toDouble();
}
inline Money cost(const QString &code)
{
    using namespace Qt::StringLiterals;
    return Money::fromDb(Db::scalar(u"SELECT 평균단가 FROM 사용상품 WHERE 제품코드 = ?"_s, {code}));
}
inline Money balance(const QString &code)
{
    using namespace Qt::StringLiterals;
    return Money::fromDb(Db::scalar(u"SELECT 미금액 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {code}));
}
inline Money turnover(const QString &code)
{
    using namespace Qt::StringLiterals;
    return Money::fromDb(Db::scalar(u"SELECT 거래금액 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {code}));
}
inline qint64 points(const QString &code)
{
    using namespace Qt::StringLiterals;
    return Db::scalar(u"SELECT 현재포인트 FROM 거래처마스터 WHERE 거래처코드 = ?"_s, {code}).toLongLong();
}
// Returns the first column of the query as an int, so it can also read a single flag such as
// Del_Chk.
inline int count(const QString &sql, const QVariantList &b = {}) { return Db::scalar(sql, b, 0).toInt(); }

// Every row of the tables a slip save writes, as sorted text.
inline QString snapshot()
{
    using namespace Qt::StringLiterals;
    QStringList out;
    for (const QString &t : {u"전표마스터"_s, u"입출상품"_s, u"사용상품"_s, u"거래처마스터"_s, u"거래처집계"_s, u"사은점수이력"_s, u"쇼핑몰전표"_s, u"인트_거래처마스터"_s}) {
        QSqlQuery q = Db::run(u"SELECT * FROM "_s + t);
        QStringList rows;
        while (q.next()) {
            QStringList f;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                f << r.value(i).toString();
            rows << f.join(u'|');
        }
        // Rows are sorted as text, so the result does not depend on the order in which the
        // database returns them.
        rows.sort();
        // Each table appears as its name followed by one line per row, with the fields joined by
        // '|'.
        out << t + u":\n"_s + rows.join(u'\n');
    }
    return out.join(u"\n"_s);
}
}
