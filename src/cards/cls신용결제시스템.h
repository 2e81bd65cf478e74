#pragma once
#include "cards/cls신용결제데이터.h"
#include "core/Money.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// One request to the card network. Expiry, swiped data and PIN are secrets:
// Action승인 overwrites them once the request is done.
struct CardRequest
{
    QString cardNumber;  // card number, cheque number or cash-receipt identity
    QString expiry;      // "YYMM" from the reader
    QString swiped;      // raw data of the card reader
    Money amount;
    QString months = QStringLiteral("00");
    int messageType = 0; // 전문구분코드
    int entry = 0;       // position in the entry-code list
    int sub = 0;         // position in the sub-code list
    QString ref1;        // cancellation: approval number being cancelled
    QString ref2;        // cancellation: its approval date
    QString pin;         // debit only
    bool keyed = false;  // card-data mark "@" (keyed) instead of "A"
    int identityKind = 0;  // 신용확인종류
    int previousKind = 0;  // 전거래구분코드
    QString slipRef;       // 전표정보
    void wipe();
};

// What came back for the last request.
struct CardOutcome
{
    int status = 0;         // transport status of the library (0 = answered)
    int result = 0;         // 승인결과
    int control = 0;        // 응답거래제어코드
    bool approved = false;
    bool autoCancelled = false;
    QString approvalNo;
    QString paymentCode;    // 결제코드 of the record
    QString text;           // message of the host (refusal reason, cheque result)
    QString shown;          // the message the cashier saw
};

// What the approval screens show when they open.
struct CardScreenDefaults
{
    QString modeLabel;      // "실제사용모드" or "연습모드"
    QString months;         // "00" lump sum
    QString approvalDate;   // today, "yyyymmdd"
    bool cardInUse = false; // setting 신용카드
};

// Card, debit, cheque and cash-receipt approval through the card library.
class cls신용결제시스템
{
public:
    static const QStringList &요청코드표();
    static const QStringList &입력구분표();
    static const QStringList &세부구분표();
    static QString 요청코드(int messageType);

    // Points the card library at the network of the settings: the practice
    // address (the simulator) while 신용카드연습모드 is on.
    static void ConfigureNetwork();
    static bool practiceMode();

    // The request record of the Part layout (CP949 text). Pure.
    struct RequestParts
    {
        QString terminal;
        QString serial;
        bool repeat = false;
        QString previous;
        QByteArray pinBlock;
    };
    static QByteArray BuildRequest(const CardRequest &req, const RequestParts &parts);

    // Returns the approval number ("" on failure or refusal). A cheque
    // inquiry returns "" too; its result is in last().
    QString Action승인(CardRequest &req);
    QString Action승인(const QString &cardNumber, const QString &expiry, const QString &swiped, Money amount,
                     const QString &months, int messageType, int entry, int sub, const QString &ref1,
                     const QString &ref2, const QString &pin = {});
    // Cancels the approval record code; "" when it could not.
    QString Action승인취소(const QString &code, const QString &pin = {});
    // Downloads and stores the merchant data; false with a message on failure.
    bool Action다운로드(const QString &terminal, const QString &bizNo = {});

    QString Fun단말기번호(int messageType = 0);
    QString Fun가맹점명();
    QString Fun가맹점사업자등록번호();
    QString Fun가맹점대표();
    QString Fun가맹점주소();

    bool Fun취소여부확인(const QString &approvalNo, const QString &approvalDate);
    bool FUN정상카드건(const QString &code);
    // 결제코드 of the approval matching all four, "" when none.
    QString Fun일치체크(const QString &approvalNo, const QString &cardNumber, Money amount, const QString &date);
    bool Fun직접승인취소가능여부(const QString &code);
    static CardScreenDefaults ActionDefalutLoad();

    const CardOutcome &last() const { return m_last; }
    // Print the card slip after an approval (setting 카드출력); on by default.
    bool printSlips = true;

private:
    void report(const QString &text, bool problem);
    CardOutcome m_last;
};
