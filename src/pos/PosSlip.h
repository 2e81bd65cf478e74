#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"

// What the counter hands to the save step: plain values, no database. The
// save step (not here) writes it through the slip classes: the header into
// 전표마스터 (or 임시전표마스터 when held), one 입출상품 row per line in this
// order, and the redemption through the points history.
struct PosSlipLine
{
    QString 제품코드;
    QString 제품명;
    QString 규격;
    QString 바코드; // the code the line was entered with
    QString 제품분류;
    QString 가격분류;
    double 수량 = 0;
    double BOX수량 = 0;
    Money 단가;
    Money 거래단가; // unit price after the line discount
    Money 거래금액;
    int 단가구분 = 0;
    QString Chk_Memo = QStringLiteral("POS ADD New");
};

struct PosSlip
{
    int 카운터종류 = 0; // position 0..7 of the counter's kinds
    int 전표종류 = 1;   // slip kind code
    QString 작업일자;   // "yyyymmdd"
    QString 거래처코드; // anonymous kinds carry "X00001" / "X00000"
    QString 담당코드;
    QString 비고;
    Money 거래금액;
    Money 현금;
    Money 카드;
    Money 할인;
    Money 받은돈;
    Money 거스름돈;
    Money 미대금;
    int 단가구분 = 0;
    QString Chk_Memo = QStringLiteral("터치판매 New");
    bool 임시전표 = false; // written as a held slip
    // A loaded slip that the save replaces (empty when new).
    QString 원작업일자;
    QString 원전표번호;
    bool 원임시전표 = false;
    // Points: spent on this slip (a use row) and earned on its cash + card.
    qint64 사용점수 = 0;
    Money 사용점수금액;
    QString 점수비고;
    bool 이벤트점수 = false;
    qint64 적립점수 = 0;
    QList<PosSlipLine> lines;
};
