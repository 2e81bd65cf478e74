// Amounts in Korean words as statements print them.
#include "reports/KoreanAmount.h"
#include <QTest>

class TestKoreanAmount : public QObject
{
    Q_OBJECT

private slots:
    // Digits group by four with the units 만, 억, 조 and 경. A group that is all zeros prints no unit,
    // so "100,010,000" gives 일억일만원정. A leading one is spelled out (일십, 일백). Empty input and zero
    // both give an empty string rather than a zero word. A minus sign becomes "마이너스 " and decimals
    // are cut, not rounded, so .75 changes nothing.
    void words_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("example") << "12,300" << "일만이천삼백원정";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("zero with separators") << "0,000" << "";
        QTest::newRow("one") << "1" << "일원정";
        QTest::newRow("ten") << "10" << "일십원정";
        QTest::newRow("group below is zero") << "10,000" << "일만원정";
        QTest::newRow("hundred million") << "100,000,000" << "일억원정";
        QTest::newRow("zero group between") << "100,010,000" << "일억일만원정";
        QTest::newRow("zeros inside a group") << "1,020,304" << "일백이만삼백사원정";
        QTest::newRow("ten thousand groups") << "120,000,000" << "일억이천만원정";
        QTest::newRow("trillion") << "1,000,000,000,000" << "일조원정";
        QTest::newRow("fifteen digits") << "999,999,999,999,999" << "구백구십구조구천구백구십구억구천구백구십구만구천구백구십구원정";
        QTest::newRow("sixteen digits") << "1234567890123456" << "일천이백삼십사조오천육백칠십팔억구천일십이만삼천사백오십육원정";
        QTest::newRow("seventeen digits") << "10000000000000000" << "일경원정";
        QTest::newRow("twenty digits") << "12345678901234567890" << "일천이백삼십사경오천육백칠십팔조구천일십이억삼천사백오십육만칠천팔백구십원정";
        QTest::newRow("negative") << "-5,000" << "마이너스 오천원정";
        QTest::newRow("decimals cut") << "12,300.75" << "일만이천삼백원정";
    }
    void words()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(KoreanAmount::한글금액(amount), words);
    }

    // The Money overload must give the same words as the formatted string "12,300".
    void fromMoney() { QCOMPARE(KoreanAmount::한글금액(Money::won(12300)), QString("일만이천삼백원정")); }
};

QTEST_MAIN(TestKoreanAmount)
#include "tst_korean_amount.moc"
