/*
 * Builds a PosSettings snapshot in one pass. Most fields are integers read from the store
 * settings, a few from the ini settings, and the point amounts are stored as text and converted
 * through textNumber.
 */
#include "pos/PosSettings.h"
#include "core/Settings.h"

using namespace Qt::StringLiterals;

namespace {
// Point amounts are text columns ("1,000" and blanks included).
double textNumber(const QString &t)
{
    bool ok = false;
    const Money m = Money::parse(t.trimmed(), &ok);
    // Text that Money::parse rejects, including a blank value, becomes 0, so a bad setting turns
    // off its point rule instead of failing.
    return ok ? m.toDouble() : 0;
}
}

PosSettings PosSettings::current()
{
    const Settings &all = settings();
    const StoreSettings &s = all.store;
    PosSettings p;
    p.price = PriceSettings::current();
    p.단가단계 = s.num(u"단가단계"_s);
    p.숫자약어검색 = all.ini.num(u"숫자약어검색"_s);
    p.상품조사모드 = s.num(u"상품조사모드"_s);
    p.절사할인액 = s.num(u"절사할인액"_s);
    p.전표연습모드 = all.ini.num(u"전표연습모드"_s);
    p.돈통 = all.ini.num(u"돈통"_s);
    p.판매단가수정허용 = s.num(u"판매단가수정허용"_s);
    p.신용카드 = s.num(u"신용카드"_s);
    p.현금영수증자동 = s.num(u"현금영수증자동"_s);
    p.신용본인확인 = s.num(u"신용본인확인"_s);
    p.sc포인트사용여부 = s.num(u"sc포인트사용여부"_s);
    // The qint64 cast drops any fraction of the parsed value.
    p.sc체크사은점수 = qint64(textNumber(s.text(u"sc체크사은점수"_s)));
    p.sc적용포인트 = textNumber(s.text(u"sc적용포인트"_s));
    p.sc포인트적용금액 = textNumber(s.text(u"sc포인트적용금액"_s));
    p.sc1점환산금액 = Money::fromDouble(textNumber(s.text(u"sc1점환산금액"_s)));
    p.포인트_반올림 = s.num(u"포인트_반올림"_s);
    return p;
}
