#pragma once
#include "core/Money.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One approval record of 신용결제마스터 (card, debit, cheque and cash-receipt
// requests and their answers), its numbering and the downloaded merchant data.
class cls신용결제데이터
{
public:
    QString 결제일자;
    QString 결제코드;
    QString 일련번호;
    // Masked as stored; the number itself only in 카드번호암호. Before the
    // request is saved it holds the number, which the save seals and masks.
    QString 카드번호;
    QString 유효기간; // secret: never stored
    QString 할부개월 = QStringLiteral("00");
    Money 거래금액;
    int 전문구분코드 = 0;
    QString 요청거래제어코드;
    int 전거래구분코드 = 0;
    int 승인결과 = 0;
    int Del_Chk = 0;
    QString Up_Date;
    QString Chk_Memo;
    QString 승인번호;
    QString Swpie; // secret: never stored
    int 응답거래제어코드 = 0;
    int 신용확인종류 = 0;
    QString 비밀번호;
    int 입금여부 = 0;
    QString 오류내용;
    QString 발급사;
    QString 매입사;
    QString 결제시간;
    int 인쇄횟수 = 0;
    QString 가맹점번호;
    QString 알림;
    QString 알림3;
    QString 전표정보;
    QString 전표일련번호;
    QString 결제아이디;
    Money 금액;
    QString 전결제정보;
    QString 카드번호암호; // sealed with the key of the program folder

    // Status after a write: 0 inserted, 1 updated, 3 failed.
    int Status = 3;

    // A request written before sending, answered, not yet answered.
    static constexpr int 결과_응답없음 = -1;
    static constexpr int 제어_미완료 = 1;

    bool RecordSelect(const QString &code);
    // The card or identity number itself; "" when this program folder has no
    // key for it (a database copied without its key).
    QString Fun카드번호() const;
    // 결제코드 of the cash receipts of that approval number issued for that
    // identity number.
    static QStringList Fun현금영수증결제코드(const QString &approvalNo, const QString &identity);
    // Names the slip an approval belongs to; joins the caller's transaction
    // (the sale's posting) and throws SqlError.
    static void linkSlip(const QString &code, const QString &slipReference);
    // Inserts the request (Chk_Memo "요청") under a new 결제코드.
    bool Action결제요청정보저장();
    // Writes the answer fields of this record (print count 1).
    bool Action결제결과정보저장();

    QString New결제아이디(const QString &date);
    QString FunNewcode();
    QString FunNew일련번호();
    // Response control code of the newest record (0 when there is none).
    int Fun마지막거래제어코드();
    // Answered live records, newest first; empty filters are ignored.
    QList<cls신용결제데이터> ActionAllDataLoad(const QString &code = {}, const QString &from = {}, const QString &to = {},
                                              const QString &approvalNo = {});

    bool Action가맹점정보UpDate(const QString &itemCode, const QString &value);
    QString Action단말기코드();
    // Items whose code begins with 2, by code.
    QList<QPair<QString, QString>> Action가맹점정보();
    // One merchant item ("" when missing).
    QString Fun가맹점항목(const QString &itemCode);

    bool Action출력횟수Up(const QString &code);
    int Fun재출력횟수(const QString &code);
    // Whether the slip of the record may be printed again; explains a refusal
    // and asks before the one allowed reprint.
    bool Fun재출력가능여부(const QString &code);
    // Clears expiry and swiped data of every record but code.
    bool Action지난정보삭제(const QString &code);
    // Clears them on the record code itself.
    bool Action카드정보삭제(const QString &code);
    // Marks the approval of that date and number cancelled (deposit flag off).
    bool Action승인취소표시(const QString &date, const QString &approvalNo);

    // Message type of the cancellation of an approval type (-1 when none).
    static int cancelTypeOf(int messageType);
    static bool isCancelType(int messageType);
    // Answered (control 2 or 3) with result 0.
    bool isApproved() const { return 승인결과 == 0 && (응답거래제어코드 == 2 || 응답거래제어코드 == 3); }
};

// 신용가맹점: the card-company accounts the shop keeps.
class cls신용가맹점
{
public:
    QString 가맹코드;
    QString 카드사명;
    QString 가맹점번호;
    double 수수료율 = 0;
    QString 통장명;
    Money 입금액;
    int Status = 3;

    bool RecordSelect(const QString &code);
    // The card or identity number itself; "" when this program folder has no
    // key for it (a database copied without its key).
    QString Fun카드번호() const;
    // 결제코드 of the cash receipts of that approval number issued for that
    // identity number.
    static QStringList Fun현금영수증결제코드(const QString &approvalNo, const QString &identity);
    // 0 insert (under a new code when 가맹코드 is empty), 1 update, 2 delete.
    bool UpDate(int workKind);
    QString New가맹코드();
};
