#pragma once
#include <QString>
#include "core/Money.h"
#include "products/PriceRules.h"

// The settings the counter reads, taken once from the settings record (at
// screen start and after the settings screens saved), so that nothing is
// looked up per keystroke.
struct PosSettings
{
    PriceSettings price;
    int 단가단계 = 0;        // 4 base price less the product discount; other non-zero: partner prices
    int 숫자약어검색 = 0;    // 1: abbreviations searched; 2: names too
    int 상품조사모드 = 0;    // 1: an unknown code opens the quick registration
    int 절사할인액 = 0;      // round-off: the last n + 1 digits of the amount due
    int 전표연습모드 = 0;    // practice mode: nothing is saved
    int 돈통 = 0;            // open the cash drawer on save
    int 판매단가수정허용 = 1; // unit prices of sale lines may be edited
    // Card and cash-receipt approval.
    int 신용카드 = 0;        // card and cash-receipt approval in use
    int 현금영수증자동 = 0;  // saving a cash sale opens the cash-receipt screen first
    int 신용본인확인 = 0;    // a cash receipt takes the customer's card as identity
    // Points.
    int sc포인트사용여부 = 0;
    qint64 sc체크사은점수 = 0;
    double sc적용포인트 = 0;
    double sc포인트적용금액 = 0;
    Money sc1점환산금액;
    int 포인트_반올림 = 0;

    static PosSettings current();
};
