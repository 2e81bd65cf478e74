// Partner records: codes, card numbers, saving, lists and searches.
#include "TestDb.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Settings.h"
#include "partners/PartnerCommon.h"
#include "partners/cls거래처마스터.h"
#include "partners/cls거래처정보1.h"
#include "partners/cls분류코드.h"
#include <QTest>

namespace {
// Saves a new partner through UpDate(0) and returns the code it was given. On any refusal it
// returns an empty string, so tests can assert rejections with isEmpty().
QString addPartner(const QString &name, int kind, const QString &card = QString(), const QString &phone = QString())
{
    cls거래처마스터 p;
    p.거래처명 = name;
    p.거래구분 = kind;
    p.카드번호 = card;
    p.전화번호 = phone;
    if (!p.UpDate(0))
        return QString();
    return p.거래처코드;
}

// Keeps the order DataLoad and the other list calls return, so list comparisons below check both
// membership and sort order.
QStringList names(const QList<cls거래처마스터> &list)
{
    QStringList out;
    for (const cls거래처마스터 &p : list)
        out << p.거래처명;
    return out;
}

void addSlip(const QString &date, const QString &no, const QString &partner, int kind, qint64 total, qint64 cash, qint64 card = 0,
             qint64 discount = 0, int del = 0)
{
    // The outstanding amount column is derived as total minus cash, card and discount. For
    // example, 10000 total with 3000 cash, 2000 card and 1000 discount stores 4000. The payment
    // flag is always 0, and del sets Del_Chk so a slip can be inserted already cancelled.
    Db::run("INSERT INTO 전표마스터 (작업일자, 전표번호, 거래처코드, 거래금액, 전표종류, 현금, 카드, 할인, 미대금, 결제, 매장코드, Del_Chk) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
            {date, no, partner, Money::won(total).toDb(), kind, Money::won(cash).toDb(), Money::won(card).toDb(),
             Money::won(discount).toDb(), Money::won(total - cash - card - discount).toDb(), app().StoreCode, del});
}

void addLine(const QString &date, const QString &no, const QString &product, qint64 price)
{
    // Each slip gets a single line with serial 1 and kind 0. That is enough for the purchase-price
    // lookup, which needs only the product code and unit price per slip.
    Db::run("INSERT INTO 입출상품 (작업일자, 전표번호, 일련번호, 제품코드, 거래단가, 전표종류, 매장코드, Del_Chk) VALUES (?, ?, 1, ?, ?, 0, ?, 0)",
            {date, no, product, Money::won(price).toDb(), app().StoreCode});
}
}

class TestPartnerMaster : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TVX_OPEN_DB(); }
    void cleanupTestCase() { TestDb::close(); }
    // Each test starts from empty tables, a fixed clock and search method 0. Stamped dates and
    // prefix-versus-anywhere matching therefore do not depend on the real time or on the previous
    // test.
    void init()
    {
        TestDb::clearAll();
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 30, 0)));
        settings().ini.set("상품명검색법", 0);
    }

    // ---- codes ----

    void storePrefixes_data()
    {
        QTest::addColumn<int>("store");
        QTest::addColumn<QString>("prefix");
        // Stores map to two letters in base 26 starting at A. Store 27 gives (27-1)/26 = 1 → B and
        // (27-1)%26 = 0 → A, so BA. Store 676 gives 25,25 → ZZ.
        QTest::newRow("1") << 1 << "AA";
        QTest::newRow("2") << 2 << "AB";
        QTest::newRow("26") << 26 << "AZ";
        QTest::newRow("27") << 27 << "BA";
        QTest::newRow("676") << 676 << "ZZ";
        // 677 is one past 26×26. The expected prefix is empty, and the expected message is checked
        // in storePrefixes.
        QTest::newRow("677") << 677 << "";
    }
    void storePrefixes()
    {
        QFETCH(int, store);
        QFETCH(QString, prefix);
        QCOMPARE(Partners::storePrefix(store), prefix);
        // The over-limit message must appear exactly when the prefix is empty.
        QCOMPARE(TestDb::sink().contains("676개를 넘을 수 없습니다"), prefix.isEmpty());
    }

    void codesByStoreAndKind()
    {
        // Before the store code is changed, kind 0 and kind 3 share one U series, numbered in save
        // order.
        QCOMPARE(addPartner("공급처", 0), QString("U00001"));
        QCOMPARE(addPartner("본점 고객", 3), QString("U00002"));
        app().StoreCode = "0002";
        // Under store 0002, kinds 1 and 3 take that store's AB prefix with their own count. Kind 0
        // stays in the shared U series, which continues at U00003 below.
        QCOMPARE(addPartner("매출처", 1), QString("AB0001"));
        QCOMPARE(addPartner("고객", 3), QString("AB0002"));
        QCOMPARE(addPartner("공급처2", 0), QString("U00003"));
        app().StoreCode = "0677";
        // Store 677 has no prefix, so saving a kind-1 partner fails and returns an empty code.
        QCOMPARE(addPartner("너무 많은 매장", 1), QString());
        QVERIFY(TestDb::sink().contains("676개를 넘을 수 없습니다"));
    }

    void codesCountAsNumbersAndNeverRepeat()
    {
        Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, Del_Chk) VALUES ('U09999', '지운 거래처', 0, 1)");
        // A store prefix beginning with U is not part of the U series.
        Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, Del_Chk) VALUES ('UA0003', '매장 UA', 1, 0)");
        // The deleted U09999 still counts, so the next number is 9999+1 and the code widens to
        // U10000 rather than reusing a gap. UA0003 is ignored because its suffix is not all
        // digits.
        QCOMPARE(addPartner("다음", 0), QString("U10000"));
        cls거래처마스터 p;
        // With the standard table empty, numbering starts at 1, padded to six digits. After 000009
        // is inserted, the next is 000010.
        QCOMPARE(p.New거래처코드_표준(), QString("000001"));
        Db::run("INSERT INTO 거래처표준 (거래처코드, 거래처명) VALUES ('000009', '표준')");
        QCOMPARE(p.New거래처코드_표준(), QString("000010"));
    }

    // ---- saving ----

    void insertFillsDefaults()
    {
        cls거래처마스터 p;
        // The quote checks that names are bound as data and read back unchanged.
        p.거래처명 = "김'철수";
        p.거래구분 = 3;
        p.미금액 = Money::won(5000);
        p.현재포인트 = 30;
        p.최근방문일 = "2024-05-01";
        QVERIFY(p.UpDate(0));
        QCOMPARE(p.Status, 0);
        cls거래처마스터 r;
        QVERIFY(r.RecordSelect(p.거래처코드));
        QCOMPARE(r.거래처명, QString("김'철수"));
        // The first-registration date comes from the fixed clock. The given last-visit date is
        // stored with its dashes removed.
        QCOMPARE(r.최초등록일, QString("20240510"));
        QCOMPARE(r.최근방문일, QString("20240501"));
        // The memo column is stamped with the clock's full date and time on insert.
        QCOMPARE(r.Chk_Memo, QString("2024-05-10 09:30:00"));
        QCOMPARE(r.미금액, Money::won(5000));
        QCOMPARE(r.현재포인트, qint64(30));
        QCOMPARE(r.Del_Chk, 0);
    }

    void missingNameSavesNothing()
    {
        cls거래처마스터 p;
        // A name of only spaces counts as missing. Status 3 marks the failure and no row is
        // written.
        p.거래처명 = "  ";
        QVERIFY(!p.UpDate(0));
        QCOMPARE(p.Status, 3);
        QVERIFY(TestDb::sink().contains("거래처 명이 누락되었습니다."));
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처마스터").toInt(), 0);
    }

    void wrongWorkKind()
    {
        cls거래처마스터 p;
        p.거래처명 = "x";
        // Work kinds 0, 1 and 2 are the ones used in this file. 5 is rejected with Status 3 before
        // anything is saved.
        QVERIFY(!p.UpDate(5));
        QCOMPARE(p.Status, 3);
        QVERIFY(TestDb::sink().contains("작업구분이 누락되었습니다."));
    }

    void failureInsideCallersTransaction()
    {
        // Forces the partner INSERT to fail, so the failure path runs inside a transaction the
        // test owns.
        Db::setFailureInjection("INSERT INTO 거래처마스터");
        bool threw = false;
        {
            Transaction outer;
            cls거래처마스터 p;
            p.거래처명 = "실패";
            // Tells UpDate that the caller owns the transaction. The failure is expected as a
            // false return, and the SqlError then comes from outer.commit.
            p.CallerHoldsTransaction = true;
            try {
                QVERIFY(!p.UpDate(0));
                QCOMPARE(p.Status, 3);
                outer.commit();
            } catch (const SqlError &) {
                threw = true; // the outer commit refuses after a failed step
            }
        }
        // Clears the injection so later statements and tests run normally.
        Db::setFailureInjection(QString());
        QVERIFY(threw);
        // No row survives, so the outer transaction was rolled back as a whole.
        QCOMPARE(Db::scalar("SELECT COUNT(*) FROM 거래처마스터").toInt(), 0);
    }

    void selectByKinds()
    {
        const QString c = addPartner("고객", 3, "0000000000077");
        const QString s = addPartner("공급", 0);
        cls거래처마스터 p;
        // A kind-3 partner is found under kind 1 only when the third argument is true. With false
        // the same code is not found, while the kind-0 partner is found under kind 0.
        QVERIFY(p.RecordSelectGubun(c, 1, true));
        QVERIFY(!p.RecordSelectGubun(c, 1, false));
        QVERIFY(p.RecordSelectGubun(s, 0, false));
        p.카드선택모드 = true;
        // In card mode the first argument is matched against card numbers, and the partner's code
        // is filled in.
        QVERIFY(p.RecordSelectGubun("0000000000077", 1, true));
        QCOMPARE(p.거래처코드, c);
    }

    void cardNumbers()
    {
        cls거래처마스터 p;
        // On an empty table the first card number is 1, padded to 13 digits.
        QCOMPARE(p.New카드번호(), QString("0000000000001"));
        const QString a = addPartner("가", 3, "0000000000009");
        QVERIFY(!a.isEmpty());
        // A deleted customer's card is never handed out again.
        const QString b = addPartner("나", 3, "0000000000015");
        cls거래처마스터 del;
        QVERIFY(del.RecordSelect(b));
        QVERIFY(del.UpDate(2));
        // The highest card is taken over all rows including the deleted one, so the next is 15+1 =
        // 16, not 10.
        QCOMPARE(p.New카드번호(), QString("0000000000016"));
        // Duplicate card refused; the owner re-saving the same card passes.
        QVERIFY(addPartner("다", 3, "0000000000009").isEmpty());
        QVERIFY(TestDb::sink().contains("해당 카드번호는 존재합니다. 새로 등록해 주십시요"));
        cls거래처마스터 own;
        QVERIFY(own.RecordSelect(a));
        // Re-saving its own existing card must not trip the duplicate check, which would otherwise
        // match the partner against itself.
        QVERIFY(own.UpDate(1));
        // "no card" is shared by many.
        QVERIFY(!addPartner("라", 3, "0000000000000").isEmpty());
        QVERIFY(!addPartner("마", 3, "0000000000000").isEmpty());
        // Fourteen digits is one over the 13-digit limit, so the save is refused.
        QVERIFY(addPartner("바", 3, "12345678901234").isEmpty());
        QVERIFY(TestDb::sink().contains("고객카드의 숫자는 13자리를 넘지 못합니다"));
    }

    void cardSelectMode()
    {
        const QString a = addPartner("카드고객", 3, "0000000000042");
        cls거래처마스터 p;
        p.카드선택모드 = true;
        QVERIFY(p.RecordSelect("0000000000042"));
        QCOMPARE(p.거래처코드, a);
        // An unknown card number returns false and clears Found.
        QVERIFY(!p.RecordSelect("0000000000043"));
        QVERIFY(!p.Found);
        // EXPLAIN QUERY PLAN is SQLite syntax, so the plan check is skipped on PostgreSQL.
        if (!TestDb::usePg()) {
            // The card lookup is served by the 카드번호 index.
            QSqlQuery q = Db::run("EXPLAIN QUERY PLAN SELECT 거래처코드 FROM 거래처마스터 m WHERE m.카드번호 = ? AND m.Del_Chk = 0",
                                  {QString("1")});
            QString plan;
            while (q.next())
                plan += q.value(3).toString();
            QVERIFY2(plan.contains("INDEX"), qPrintable(plan));
        }
    }

    void updateAmounts()
    {
        cls거래처마스터 p;
        p.거래처명 = "거래처";
        p.거래구분 = 1;
        p.미금액 = Money::won(1000);
        p.거래금액 = Money::won(7000);
        QVERIFY(p.UpDate(0));
        const QString code = p.거래처코드;

        cls거래처마스터 u;
        QVERIFY(u.RecordSelect(code));
        // In update mode the balance field carries an amount added to the stored balance, as the
        // later steps show.
        u.미금액 = Money::won(250); // the change, not the new balance
        u.거래금액 = Money::won(9000);
        u.전화번호 = "010-1";
        // With keepAmounts true, both balance and trade amount stay at their saved values. Other
        // fields such as the phone still change, and UP_Count records one update.
        QVERIFY(u.UpDate(1, true)); // keep amounts
        QVERIFY(u.RecordSelect(code));
        QCOMPARE(u.미금액, Money::won(1000));
        QCOMPARE(u.거래금액, Money::won(7000));
        QCOMPARE(u.전화번호, QString("010-1"));
        QCOMPARE(u.UP_Count, 1);

        u.미금액 = Money::won(250);
        u.거래금액 = Money::won(9000);
        QVERIFY(u.UpDate(1));
        QCOMPARE(u.Status, 1);
        QVERIFY(u.RecordSelect(code));
        // Without the flag, the balance becomes 1000+250 = 1250, while the trade amount is
        // replaced outright with 9000.
        QCOMPARE(u.미금액, Money::won(1250));
        QCOMPARE(u.거래금액, Money::won(9000));

        // An empty Money adds nothing, so the balance stays 1250.
        u.미금액 = Money();
        QVERIFY(u.UpDate(1));
        QVERIFY(u.RecordSelect(code));
        QCOMPARE(u.미금액, Money::won(1250));
    }

    void softDeleteKeepsTheName()
    {
        const QString code = addPartner("지울 거래처", 1);
        cls거래처마스터 p;
        QVERIFY(p.RecordSelect(code));
        p.Chk_Memo = "폐업";
        // Work kind 2 is a soft delete: Del_Chk becomes 1, the row and name remain, and the memo
        // passed in is stored.
        QVERIFY(p.UpDate(2));
        QCOMPARE(p.Status, 2);
        QVERIFY(p.RecordSelect(code));
        QCOMPARE(p.Del_Chk, 1);
        QCOMPARE(p.Chk_Memo, QString("폐업"));
        QCOMPARE(p.거래처찾기FromLoad(code), QString("지울 거래처"));
        // The plain duplicate check skips deleted rows, while the _삭제포함 variant still sees them
        // until Delete removes the row.
        QVERIFY(!p.기존거래처중복체크(code));
        QVERIFY(p.기존거래처중복체크_삭제포함(code));
        QVERIFY(p.DataLoad(cls거래처마스터::검색_전체, QString(), cls거래처마스터::필터_전체).isEmpty());
        QVERIFY(p.Delete(code));
        QVERIFY(!p.기존거래처중복체크_삭제포함(code));
    }

    // ---- lists ----

    void searchKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("searchMethod");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("code prefix") << int(cls거래처마스터::검색_코드) << "U0000" << 0
                                     << QStringList{"50%할인상회", "A_B상사", "O'Neil 상회", "가나다"};
        QTest::newRow("name prefix") << int(cls거래처마스터::검색_거래처명) << "가나" << 0 << QStringList{"가나다"};
        QTest::newRow("name prefix not inside") << int(cls거래처마스터::검색_거래처명) << "상회" << 0 << QStringList{};
        // Search method 1 matches anywhere in the name; method 0 matches only a prefix.
        QTest::newRow("name anywhere") << int(cls거래처마스터::검색_거래처명) << "상회" << 1 << QStringList{"50%할인상회", "O'Neil 상회"};
        QTest::newRow("percent is literal") << int(cls거래처마스터::검색_거래처명) << "50%" << 0 << QStringList{"50%할인상회"};
        // % and _ in the search text are literal characters, not wildcards. Only the name that
        // really contains % matches, even in anywhere mode.
        QTest::newRow("percent alone") << int(cls거래처마스터::검색_거래처명) << "%" << 1 << QStringList{"50%할인상회"};
        QTest::newRow("underscore is literal") << int(cls거래처마스터::검색_거래처명) << "A_" << 0 << QStringList{"A_B상사"};
        QTest::newRow("quote") << int(cls거래처마스터::검색_거래처명) << "O'Ne" << 0 << QStringList{"O'Neil 상회"};
        QTest::newRow("phone") << int(cls거래처마스터::검색_전화번호) << "555" << 0 << QStringList{"가나다"};
        QTest::newRow("card") << int(cls거래처마스터::검색_카드번호) << "777" << 0 << QStringList{"A_B상사"};
        QTest::newRow("representative") << int(cls거래처마스터::검색_대표자명) << "홍길" << 0 << QStringList{"O'Neil 상회"};
        // The classification is matched by its name, and the % in "도매%" is literal.
        QTest::newRow("classification") << int(cls거래처마스터::검색_분류명칭) << "도매%" << 0 << QStringList{"가나다"};
        QTest::newRow("price grade") << int(cls거래처마스터::검색_출고단가등급) << "B" << 0 << QStringList{"A_B상사"};
        // Amount criteria take a comparison operator and accept comma separators. 5000 passes ">=
        // 1,000", and 999 does not.
        QTest::newRow("balance") << int(cls거래처마스터::검색_미금액) << ">= 1,000" << 0 << QStringList{"50%할인상회"};
        // The date criterion is compared against the stored dash-free visit dates, so only the
        // January visit is earlier.
        QTest::newRow("last visit") << int(cls거래처마스터::검색_최근방문일) << "< 2024-02-01" << 0 << QStringList{"가나다"};
        QTest::newRow("all") << int(cls거래처마스터::검색_전체) << "" << 0
                             << QStringList{"50%할인상회", "A_B상사", "O'Neil 상회", "가나다"};
    }
    void searchKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, searchMethod);
        QFETCH(QStringList, expected);
        cls거래처분류코드 c;
        c.분류명칭 = "도매%거래처";
        QVERIFY(c.UpDate(0));
        cls거래처분류코드 c2;
        c2.분류명칭 = "도매 예전";
        QVERIFY(c2.UpDate(0));
        // The second classification is saved and then soft-deleted before it is assigned to A_B상사.
        QVERIFY(c2.UpDate(2)); // deleted classification

        struct P
        {
            const char *name;
            const char *phone;
            const char *card;
            const char *grade;
            const char *visit;
            qint64 balance;
            QString cls;
        };
        const QList<P> rows = {{"가나다", "02-555-1234", "", "A", "20240115", 0, c.분류코드},
                               {"50%할인상회", "031-1", "", "", "20240301", 5000, QString()},
                               {"A_B상사", "031-2", "0000000777000", "B", "20240301", 0, c2.분류코드},
                               {"O'Neil 상회", "031-3", "", "", "20240301", 999, QString()}};
        for (const P &r : rows) {
            cls거래처마스터 p;
            p.거래처명 = QString::fromUtf8(r.name);
            p.거래구분 = 1;
            p.전화번호 = QString::fromUtf8(r.phone);
            p.카드번호 = QString::fromUtf8(r.card);
            p.출고단가등급 = QString::fromUtf8(r.grade);
            p.최근방문일 = QString::fromUtf8(r.visit);
            p.미금액 = Money::won(r.balance);
            p.거래처분류 = r.cls;
            QVERIFY(p.UpDate(0));
            if (p.거래처명.startsWith("O'")) {
                cls거래처정보1 e;
                e.거래처코드 = p.거래처코드;
                e.대표자명 = "홍길동";
                QVERIFY(e.UpDate(0));
            }
        }
        // The rows from here on are extras that must never appear. They are a deleted partner, an
        // X-coded row, this store's own partner, and a customer excluded by 필터_고객제외. Two of them
        // begin with 가나, so the name-prefix row would catch any leak.
        addPartner("지운 거래처", 1);
        Db::run("UPDATE 거래처마스터 SET Del_Chk = 1 WHERE 거래처명 = '지운 거래처'");
        Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, Del_Chk) VALUES ('X00001', '매출미등록거래처', 1, 0)");
        // The partner standing for this store is not listed.
        cls거래처마스터 own;
        own.거래처명 = "가나다 본점";
        own.거래구분 = 2;
        own.매장코드 = "0001";
        // ToUpdate(0) saves with the store code given, which DataLoad leaves out because it
        // matches the current store.
        QVERIFY(own.ToUpdate(0));
        addPartner("가나다 고객", 3);

        // The search method is set only after the data is saved, so it affects only the lookup.
        settings().ini.set("상품명검색법", searchMethod);
        cls거래처마스터 p;
        QCOMPARE(names(p.DataLoad(key, text, cls거래처마스터::필터_고객제외)), expected);
    }

    void kindFiltersAndBadKey()
    {
        addPartner("공급", 0);
        addPartner("매출", 1);
        addPartner("직영", 2);
        addPartner("고객", 3);
        cls거래처마스터 p;
        const int all = cls거래처마스터::검색_코드;
        // The U prefix spans all four kinds here. Each filter narrows the list by kind, and 필터_전체
        // returns all four in name order.
        QCOMPARE(names(p.DataLoad(all, "U", cls거래처마스터::필터_매출직영)), (QStringList{"매출", "직영"}));
        QCOMPARE(names(p.DataLoad(all, "U", cls거래처마스터::필터_직영점)), (QStringList{"직영"}));
        QCOMPARE(names(p.DataLoad(all, "U", cls거래처마스터::필터_고객)), (QStringList{"고객"}));
        QCOMPARE(names(p.DataLoad(all, "U", cls거래처마스터::필터_전체)), (QStringList{"고객", "공급", "매출", "직영"}));
        // An unknown search key returns an empty list and reports the message instead of running a
        // query.
        QCOMPARE(p.DataLoad(99, "U", cls거래처마스터::필터_전체).size(), 0);
        QVERIFY(TestDb::sink().contains("검색키가 설정되지 않았습니다."));
        // Amount keys reject text that does not parse as an amount.
        QCOMPARE(p.DataLoad(cls거래처마스터::검색_미금액, "많이", cls거래처마스터::필터_전체).size(), 0);
        QVERIFY(TestDb::sink().contains("검색어에 금액이 아닌 문자가 포함되어 있습니다."));
        // The partner count of 3 covers the non-customer kinds, and the customer count covers kind
        // 3 alone.
        QCOMPARE(p.전체거래처건수(), 3);
        QCOMPARE(p.FindCount(), 1);
        QCOMPARE(p.전체고객건수(), 1);
        // The combo holds the leading "전체" entry plus the one kind-2 partner.
        QCOMPARE(p.직영점Combo().size(), 2);
        QCOMPARE(p.직영점Combo().first().name, QString("전체"));
        // Three entries, matching the three non-customer partners saved above.
        QCOMPARE(p.Action거래처Combo(cls거래처마스터::콤보_매입매출직영).size(), 3);
    }

    void chainStoreListsOtherStoresOnly()
    {
        // With these store settings and store 0002, the full filter shows only the partner tied to
        // another store's code. 필터_매출직영 adds this store's own kind-1 partner.
        settings().store.set("기초관리", 3);
        settings().store.set("체인점자체매입허용", 0);
        app().StoreCode = "0002";
        addPartner("거래처", 1);
        cls거래처마스터 s;
        s.거래처명 = "본점";
        s.거래구분 = 2;
        s.매장코드 = "0001";
        QVERIFY(s.ToUpdate(0));
        cls거래처마스터 p;
        QCOMPARE(names(p.DataLoad(cls거래처마스터::검색_코드, "", cls거래처마스터::필터_전체)), (QStringList{"본점"}));
        QCOMPARE(names(p.DataLoad(cls거래처마스터::검색_코드, "", cls거래처마스터::필터_매출직영)), (QStringList{"거래처", "본점"}));
    }

    void touchSearch()
    {
        addPartner("홍길동", 3, "0000000000100", "010-1111-2222");
        addPartner("김길순", 3, "0000000000200", "010-3333-4444");
        addPartner("길거리상사", 1, "", "02-1111");
        cls거래처마스터 p;
        // Kind 3 restricts the match to customers, so 길거리상사 is left out although its name contains
        // 길.
        QCOMPARE(names(p.TouchDataLoad("길", 3)), (QStringList{"김길순", "홍길동"}));
        QCOMPARE(names(p.TouchDataSubLoad("길", 3)), QStringList{});
        // The text is also matched against phone numbers. 길거리상사's phone contains 1111 too, but it
        // is not kind 3.
        QCOMPARE(names(p.TouchDataLoad("1111", 3)), (QStringList{"홍길동"}));
        // A full card number finds its customer.
        QCOMPARE(names(p.TouchDataLoad("0000000000200", 3)), (QStringList{"김길순"}));
        QCOMPARE(names(p.TouchDataLoad("길", 1)), (QStringList{"길거리상사"}));
    }

    void customerList()
    {
        addPartner("나중", 3);
        const QString a = addPartner("먼저", 3);
        addPartner("거래처", 1);
        Db::run("UPDATE 거래처마스터 SET 선택 = 1 WHERE 거래처코드 = ?", {a});
        cls거래처마스터 p;
        // Only kind-3 partners are listed, in name order, and the kind-1 partner is left out.
        QCOMPARE(names(p.고객DataLoad(cls거래처마스터::고객_이름, "")), (QStringList{"나중", "먼저"}));
        // The selected list is limited to rows whose 선택 column is 1.
        QCOMPARE(names(p.고객DataLoad(cls거래처마스터::고객_선택, "")), (QStringList{"먼저"}));
    }

    void receivableCustomers()
    {
        const QString a = addPartner("외상손님", 3);
        const QString b = addPartner("적은외상", 3);
        addPartner("외상없음", 3);
        Db::run("UPDATE 거래처마스터 SET 미금액 = ? WHERE 거래처코드 = ?", {Money::won(50000).toDb(), a});
        Db::run("UPDATE 거래처마스터 SET 미금액 = ? WHERE 거래처코드 = ?", {Money::won(3000).toDb(), b});
        cls거래처마스터 p;
        // Only customers with a positive balance are listed; 외상없음 has none.
        QCOMPARE(names(p.미수고객검색(cls거래처마스터::미수_이름시작, "")), (QStringList{"외상손님", "적은외상"}));
        QCOMPARE(names(p.미수고객검색(cls거래처마스터::미수_이름포함, "외상")), (QStringList{"외상손님", "적은외상"}));
        // The minimum amount parses the comma, so 50000 passes and 3000 does not.
        QCOMPARE(names(p.미수고객검색(cls거래처마스터::미수_최소금액, "10,000")), (QStringList{"외상손님"}));
        QVERIFY(p.미수고객검색(cls거래처마스터::미수_최소금액, "만원").isEmpty());
        QVERIFY(TestDb::sink().contains("검색어에 금액이 아닌 문자가 포함되어 있습니다."));
        QVERIFY(p.Proc특이사항갱신(a, "월말 정산"));
        QVERIFY(p.RecordSelect(a));
        QCOMPARE(p.특이사항, QString("월말 정산"));
    }

    void balanceList()
    {
        const QString a = addPartner("매출처", 1);
        const QString gone = addPartner("분류 지운 곳", 1);
        cls거래처분류코드 c;
        c.분류명칭 = "폐지";
        QVERIFY(c.UpDate(0));
        Db::run("UPDATE 거래처마스터 SET 거래처분류 = ? WHERE 거래처코드 = ?", {c.분류코드, gone});
        QVERIFY(c.UpDate(2));
        addSlip("20240301", "000001", a, 1, 10000, 3000, 2000, 1000);
        addSlip("20240302", "000001", a, 2, 1000, 1000);
        addSlip("20240303", "000001", a, 6, 4000, 4000);
        addSlip("20240304", "000001", a, 1, 99999, 0, 0, 0, 1); // cancelled
        addSlip("20240401", "000001", a, 1, 5000, 0);           // after the period
        addSlip("20240301", "000002", gone, 1, 7000, 0);
        cls거래처마스터 p;
        // The period is given with dashes while slip dates are stored without them. The cancelled
        // slip and the slip after the period are excluded. The partner whose classification was
        // deleted is absent as well.
        const QList<거래처잔액Row> rows = p.잔액DataLoad("2024-03-01", "2024-03-31", QString(), 1);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].거래처코드, a);
        QCOMPARE(rows[0].거래금액, Money::won(13000)); // 10000 - 1000 + 4000
        QCOMPARE(rows[0].결제현금, Money::won(6000));   // 3000 - 1000 + 4000
        // Paid total is cash 6000 + card 2000 + discount 1000 = 9000. The 4000 in-period
        // receivable is 13000 - 9000.
        QCOMPARE(rows[0].결제금액, Money::won(9000));
        QCOMPARE(rows[0].기간내미수, Money::won(4000));
    }

    void latestPurchasePrice()
    {
        const QString s = addPartner("공급처", 0);
        Db::run("INSERT INTO 사용상품 (제품코드, 제품명, 입고단가, 기본단가) VALUES ('P1', '상품', ?, 0)", {Money::won(800).toDb()});
        addSlip("20240301", "000001", s, 0, 1000, 1000);
        addLine("20240301", "000001", "P1", 900);
        addSlip("20240305", "000002", s, 0, 1000, 1000);
        addLine("20240305", "000002", "P1", 950);
        // The cancelled slip has the latest date and the highest price, so it would win if
        // cancellation were ignored.
        addSlip("20240306", "000001", s, 0, 1000, 1000, 0, 0, 1); // cancelled
        addLine("20240306", "000001", "P1", 999);
        cls거래처마스터 p;
        // With no slip given, the latest non-cancelled purchase price is used, which is 950.
        QCOMPARE(p.Fun거래처별최근매입단가(s, "P1", "", ""), Money::won(950));
        // Passing a slip limits the search to purchases before it, giving 900. The date is
        // accepted with or without dashes.
        QCOMPARE(p.Fun거래처별최근매입단가(s, "P1", "2024-03-05", "000002"), Money::won(900));
        // With nothing earlier, and for an unknown or empty partner, the result falls back to the
        // product's stored purchase price of 800.
        QCOMPARE(p.Fun거래처별최근매입단가(s, "P1", "20240301", "000001"), Money::won(800));
        QCOMPARE(p.Fun거래처별최근매입단가("X00000", "P1", "", ""), Money::won(800));
        QCOMPARE(p.Fun거래처별최근매입단가("", "P1", "", ""), Money::won(800));
    }

    void networkModeFigures()
    {
        // In this mode the note is kept per store in the 인트_ table, keyed by store code and
        // partner code.
        settings().store.set("기초관리", 4);
        app().StoreCode = "0002";
        cls거래처마스터 p;
        p.거래처명 = "공유 거래처";
        p.거래구분 = 1;
        p.특이사항 = "2호점 메모";
        p.할인율 = 5;
        QVERIFY(p.UpDate(0));
        QCOMPARE(Db::scalar("SELECT 특이사항 FROM 인트_거래처마스터 WHERE 매장코드 = '0002' AND 거래처코드 = ?", {p.거래처코드}).toString(),
                 QString("2호점 메모"));
        // Codes of other stores' series are not seen without a row of this store.
        Db::run("INSERT INTO 거래처마스터 (거래처코드, 거래처명, 거래구분, Del_Chk) VALUES ('AC0001', '3호점 거래처', 1, 0)");
        cls거래처마스터 l;
        QCOMPARE(names(l.DataLoad(cls거래처마스터::검색_전체, "", cls거래처마스터::필터_전체)), (QStringList{"공유 거래처"}));
        // AC is store 3's prefix, since (3-1)%26 = 2 → C. Switching the store to 0003 shows that
        // row and hides store 0002's partner.
        app().StoreCode = "0003";
        QCOMPARE(names(l.DataLoad(cls거래처마스터::검색_전체, "", cls거래처마스터::필터_전체)), (QStringList{"3호점 거래처"}));
    }
};

QTEST_GUILESS_MAIN(TestPartnerMaster)
#include "tst_partner_master.moc"
