#include "pos/PosSettings.h"
#include "core/Settings.h"

namespace {
// Point amounts are text columns ("1,000" and blanks included).
double textNumber(const QString &t)
{
    bool ok = false;
    const Money m = Money::parse(t.trimmed(), &ok);
    return ok ? m.toDouble() : 0;
}
}

PosSettings PosSettings::current()
{
    const Settings &all = settings();
    const StoreSettings &s = all.store;
    PosSettings p;
    p.price = PriceSettings::current();
    p.단가단계 = s.num(QStringLiteral("단가단계"));
    p.숫자약어검색 = all.ini.num(QStringLiteral("숫자약어검색"));
    p.상품조사모드 = s.num(QStringLiteral("상품조사모드"));
    p.절사할인액 = s.num(QStringLiteral("절사할인액"));
    p.전표연습모드 = all.ini.num(QStringLiteral("전표연습모드"));
    p.돈통 = all.ini.num(QStringLiteral("돈통"));
    p.판매단가수정허용 = s.num(QStringLiteral("판매단가수정허용"));
    p.신용카드 = s.num(QStringLiteral("신용카드"));
    p.현금영수증자동 = s.num(QStringLiteral("현금영수증자동"));
    p.신용본인확인 = s.num(QStringLiteral("신용본인확인"));
    p.sc포인트사용여부 = s.num(QStringLiteral("sc포인트사용여부"));
    p.sc체크사은점수 = qint64(textNumber(s.text(QStringLiteral("sc체크사은점수"))));
    p.sc적용포인트 = textNumber(s.text(QStringLiteral("sc적용포인트")));
    p.sc포인트적용금액 = textNumber(s.text(QStringLiteral("sc포인트적용금액")));
    p.sc1점환산금액 = Money::fromDouble(textNumber(s.text(QStringLiteral("sc1점환산금액"))));
    p.포인트_반올림 = s.num(QStringLiteral("포인트_반올림"));
    return p;
}
