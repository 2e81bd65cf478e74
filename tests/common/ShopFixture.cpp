/*
 * Writes shop records for tests. Products and partners go through their data classes' UpDate(0);
 * slip headers are inserted straight into 전표마스터 with SQL. Both rely on an open database and on the
 * store code in app(), which TestDb::clearAll sets to 0001.
 */
#include "ShopFixture.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Money.h"
#include "partners/cls거래처마스터.h"
#include "products/cls사용제품.h"
#include <QTest>

using namespace Qt::StringLiterals;

namespace ShopFixture {
void addCounterProduct(const CounterProduct &p)
{
    cls사용제품 r;
    r.제품코드 = p.code;
    r.제품명 = p.name;
    r.바코드 = p.barcode;
    r.제조사 = u"한빛식품"_s;
    r.규격 = p.spec;
    r.구분키 = p.key;
    r.소매단가 = Money::won(p.retail);
    // QVERIFY returns only from this function, so a failed save fails the test while the caller
    // keeps running.
    QVERIFY(r.UpDate(0));
}

void addCounterSlip(const CounterSlip &s)
{
    // One converted amount fills both 거래금액 and 현금, so the slip reads as paid wholly in cash.
    const QVariant money = Money::won(s.amount).toDb();
    // Without voiceColumn the insert does not name 음성경로 at all, so that column takes its table
    // default.
    if (!s.voiceColumn) {
        QVERIFY(Db::exec(u"INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 전표종류, 매장코드, Del_Chk, 거래금액, 현금, Chk_Memo, 거래시간) "
                         "VALUES (?, ?, 'X00001', ?, ?, 0, ?, ?, ?, ?)"_s,
                         {s.date, s.number, s.kind, app().StoreCode, money, money, s.memo, s.time}));
        return;
    }
    QVERIFY(Db::exec(u"INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 전표종류, 매장코드, Del_Chk, 거래금액, 현금, Chk_Memo, 음성경로, 거래시간) "
                     "VALUES (?, ?, 'X00001', ?, ?, 0, ?, ?, ?, ?, ?)"_s,
                     {s.date, s.number, s.kind, app().StoreCode, money, money, s.memo, s.voice, s.time}));
}

QString addPartner(const QString &name, int kind, double rate, const QString &cls)
{
    cls거래처마스터 p;
    p.거래처명 = name;
    p.거래구분 = kind;
    p.할인율 = rate;
    p.거래처분류 = cls;
    // An empty code tells the caller that the save failed.
    return p.UpDate(0) ? p.거래처코드 : QString();
}
}
