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
inline void product(const QString &code, const QString &name, qint64 purchase = 1000, qint64 retail = 1500,
                    const QString &barcode = QString())
{
    Db::run("INSERT INTO 사용상품 (제품코드, 제품명, 제품분류, 가격분류, 입고단가, 도매단가, 소매단가, 기본단가, 재고수량, 평균단가, 바코드, "
            "Del_Chk, 최근매입처, 최근매입일, 최근매입수량) VALUES (?, ?, '01', '02', ?, ?, ?, ?, 0, 0, ?, 0, '', '', 0)",
            {code, name, Money::won(purchase).toDb(), Money::won(retail).toDb(), Money::won(retail).toDb(), Money::won(retail).toDb(),
             barcode.isNull() ? QString("") : barcode});
}

// A product with its classification key (four levels, 3+3+3+2 characters).
inline void keyed(const QString &code, const QString &name, const QString &key, qint64 purchase, qint64 retail,
                  const QString &barcode = QString(), int deleted = 0)
{
    product(code, name, purchase, retail, barcode);
    Db::run("UPDATE 사용상품 SET 구분키 = ?, Del_Chk = ? WHERE 제품코드 = ?", {key, deleted, code});
}

inline void classRow(const char *table, const QString &key, const QString &name, int order)
{
    Db::run(QString("INSERT INTO ") + QString::fromUtf8(table) +
                " (분류키, 분류명, 사용구분, 비고, 순서, Del_Chk, 바코드, 수용코드, UP_DATE) VALUES (?, ?, 1, '', ?, 0, '', '', '')",
            {key, name, order});
}

// A small clothing shop: style 001001101 "라운드티" in sizes 90, 95, 100 and
// 105 (products T90 ... T105, the largest dearer), a deleted product of
// size 100 with a lower code, style 001001102 "셔츠" without products, and
// a product P9 that has no style.
inline void clothing()
{
    classRow("코드마스터", "001", "의류", 1);
    classRow("코드대분류", "001", "상의", 1);
    classRow("코드중분류", "101", "라운드티", 1);
    classRow("코드중분류", "102", "셔츠", 2);
    const QStringList names{"90", "95", "100", "105"};
    for (int i = 0; i < names.size(); ++i)
        classRow("코드소분류", QString("0%1").arg(i + 1), names[i], i + 1);
    keyed("T90", "라운드티 90", "00100110101", 10000, 20000, "8809000000901");
    keyed("T95", "라운드티 95", "00100110102", 10000, 20000, "8809000000952");
    keyed("T100", "라운드티 100", "00100110103", 10000, 20000);
    keyed("T105", "라운드티 105", "00100110104", 12000, 22000);
    keyed("T000", "라운드티 100 (구)", "00100110103", 9000, 18000, QString(), 1);
    keyed("P9", "양말", "00100100001", 1000, 2000);
}

inline void carry(const QString &code, double qty, qint64 cost)
{
    Db::run("INSERT INTO 제품정보 (제품코드, 이월수량, 재고단가, 이월일자) VALUES (?, ?, ?, '20240101')", {code, qty, Money::won(cost).toDb()});
}

inline void partner(const QString &code, int kind, const QString &name = QString())
{
    Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, 미금액, 거래금액, 최근방문일, Del_Chk, 현재포인트) "
            "VALUES (?, ?, ?, 0, 0, '', 0, 0)",
            {code, name.isEmpty() ? QString("거래처 ") + code : name, kind});
}

// The reserved partners and points on (1 point per 1,000 won, cut).
inline void shop()
{
    partner("X00000", 0, "매입미등록거래처");
    partner("X00001", 1, "매출미등록거래처");
    StoreSettings &s = settings().store;
    s.set("sc포인트사용여부", 1);
    s.set("sc포인트적용금액", "1000");
    s.set("sc적용포인트", "1");
    s.set("sc1점환산금액", "1");
    s.set("포인트_반올림", 0);
    Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 0, 0)));
}

struct Line
{
    QString code;
    double qty;
    qint64 price;
};

inline cls입출상품 line(const Line &l)
{
    cls입출상품 x;
    x.제품코드 = l.code;
    x.제품명 = QString("상품 ") + l.code;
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
    cls전표마스터 h;
    h.작업일자 = date;
    h.거래처코드 = partner;
    h.전표종류 = kind;
    h.Chk_Memo = "출고전표 New";
    QList<cls입출상품> ls;
    Money total;
    for (const Line &l : lines) {
        ls << line(l);
        total += Money::won(l.price) * l.qty;
    }
    if (kind >= 6) {
        total = Money::won(paidAmount);
        h.결제 = kind == 6 || kind == 7 ? total : Money();
        h.미대금 = kind >= 8 ? total : Money();
    }
    h.거래금액 = total;
    if (kind < 6) {
        h.현금 = cash < 0 ? total - Money::won(card) : Money::won(cash);
        h.카드 = Money::won(card);
        h.미대금 = total - h.현금 - h.카드;
    } else if (kind <= 7) {
        h.현금 = total;
    }
    const bool done = h.Action전표저장(ls);
    if (ok)
        *ok = done;
    return h;
}

inline double stock(const QString &code) { return Db::scalar("SELECT 재고수량 FROM 사용상품 WHERE 제품코드 = ?", {code}).toDouble(); }
inline Money cost(const QString &code) { return Money::fromDb(Db::scalar("SELECT 평균단가 FROM 사용상품 WHERE 제품코드 = ?", {code})); }
inline Money balance(const QString &code) { return Money::fromDb(Db::scalar("SELECT 미금액 FROM 거래처마스터 WHERE 거래처코드 = ?", {code})); }
inline Money turnover(const QString &code) { return Money::fromDb(Db::scalar("SELECT 거래금액 FROM 거래처마스터 WHERE 거래처코드 = ?", {code})); }
inline qint64 points(const QString &code) { return Db::scalar("SELECT 현재포인트 FROM 거래처마스터 WHERE 거래처코드 = ?", {code}).toLongLong(); }
inline int count(const QString &sql, const QVariantList &b = {}) { return Db::scalar(sql, b, 0).toInt(); }

// Every row of the tables a slip save writes, as sorted text.
inline QString snapshot()
{
    QStringList out;
    for (const char *t : {"전표마스터", "입출상품", "사용상품", "거래처마스터", "거래처집계", "사은점수이력", "쇼핑몰전표", "인트_거래처마스터"}) {
        QSqlQuery q = Db::run(QString("SELECT * FROM ") + QString::fromUtf8(t));
        QStringList rows;
        while (q.next()) {
            QStringList f;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                f << r.value(i).toString();
            rows << f.join('|');
        }
        rows.sort();
        out << QString::fromUtf8(t) + ":\n" + rows.join('\n');
    }
    return out.join("\n");
}
}
