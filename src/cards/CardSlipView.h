#pragma once
#include "core/Money.h"
#include <QString>

// Everything a card or cash-receipt slip shows about one approval record,
// already masked; the record's secrets are not part of it.
struct CardSlipView
{
    QString 결제코드;
    QString 결제일자;       // "yyyymmdd"
    QString 결제시간;       // "HHmmss" of the answer
    int 전문구분코드 = 0;
    QString 제목;           // "(신용승인)" ... by message type, "" for a cheque inquiry
    QString 카드번호;       // masked ("1234-56**-****-3456"; a cash receipt's identity by its kind)
    int 신용확인종류 = 0;
    QString 할부개월;       // "00" lump sum
    Money 거래금액;
    QString 승인번호;
    QString 원승인번호;     // on a cancellation: the approval it cancels
    QString 발급사;
    QString 매입사;
    QString 가맹점번호;
    QString 알림;
    QString 알림3;
    QString 결제아이디;
    QString 전표정보;
    QString 전표일련번호;
    int 인쇄횟수 = 0;
    bool 승인됨 = false;
    bool 취소됨 = false;    // approval cancelled later
    // Merchant data of the download.
    QString 단말기번호;
    QString 가맹점명;
    QString 가맹점주소;
    QString 가맹점대표;
    QString 가맹점사업자번호; // "000-00-00000" when missing
};

namespace CardSlip {
// Card-slip title of a message type ("(신용승인)"; "" when it has none).
QString title(int messageType);
// Reads the record; false when there is none.
bool load(const QString &결제코드, CardSlipView *out);
}
