#pragma once
#include <QList>
#include <QString>
#include <optional>
#include "core/Money.h"
#include "slips/SlipPosting.h"
#include "slips/SlipSupport.h"

class cls입출상품;

// Receivable figures of one slip (Proc해당전표미수금).
struct SlipReceivable
{
    Money 수미대금; // customer side: kinds 1, 2, 6
    Money 수결제;
    Money 지미대금; // supplier side: kinds 0, 3, 7
    Money 지결제;
};

// Slip header (전표마스터). Saving or cancelling a slip also books the
// partner's daily totals, the customer's points and the partner's balance
// in the same transaction.
//
// Saving and cancelling run through SlipPosting. A whole slip, header and
// lines, is saved in one transaction with Action전표저장; a screen that runs
// its own transaction calls UpDate on the header and each line inside it.
class cls전표마스터 : public SlipHeaderFields
{
public:
    int 단가구분 = 0;
    int 조정전표사유 = 0;
    QString 창고작업일자;
    QString 창고전표번호;
    QString 피씨명;
    Money 받은돈;
    Money 거스름돈;
    QString 음성경로;
    QString 영업사원코드;
    int 재고단가여부 = 0;
    QString 송신일자;

    // 0 insert, 2 cancel the slip named by 작업일자 and 전표번호.
    int 작업구분 = 0;
    // 0 saved, 2 cancelled, 3 failed.
    int Status = 3;
    bool CallerHoldsTransaction = false;
    QString LastError;
    QString LastSqlState;
    // Transactions the save needed (more than 1 when another till took the
    // number or the connection was opened again); kept on failure with LastError.
    int SaveAttempts = 0;

    // Points of a sale or customer return: the figure the sale screen worked
    // out (earned, or redeemed when 포인트사용구분 is 1) and its remark.
    // Unset: the points earned on 현금 + 카드.
    std::optional<qint64> 포인트점수;
    int 포인트사용구분 = 0;
    QString 포인트비고;

    // Online-shop order carried by the slip (empty: none).
    QString 쇼핑몰주문일자;
    QString 쇼핑몰전표번호;

    bool RecordSelect(const QString &date, const QString &number);
    bool UpDate();
    bool Delete(const QString &date, const QString &number);
    QString New전표번호(const QString &date);
    static QString Fun한글전표종류(int kind);
    QString Get전표입력화면구분(const QString &date, const QString &number);
    QString New쇼핑몰코드(const QString &orderDate);

    // Saves this header and its lines in one transaction, retried with the
    // next slip number when another till took it. With replaceDate and
    // replaceNumber the old slip is cancelled in the same transaction (edit).
    bool Action전표저장(QList<cls입출상품> &lines, const QString &replaceDate = QString(), const QString &replaceNumber = QString());

    // Lists: live headers of the store with 거래처명, newest first.
    // Keys: 0 all, 1 partner name, 2 product name, 3 kind, 4 held slips,
    // 5 partner code, 6 product code containing the text.
    RecordList DataLoad(int key, const QString &from, const QString &to, const QString &text, bool 매입제외 = false,
                        bool 입출전표만 = false);
    // Goods slips (kinds below 4); keys as DataLoad plus 7 remark, 8 one slip
    // (text = number, from = its date), 9 product name exact, 10 prefix, 11 contains.
    RecordList newDataLoad(int key, const QString &from, const QString &to, const QString &text);
    // Kinds 4 and 5 with the staff name. Keys: 0 all, 1 line remark, 2 product name, 3 slip remark.
    RecordList DataLoad조정전표(int key, const QString &from, const QString &to, const QString &text);
    // Kinds 6 and 7; selector "수금", "결제" or "전체".
    RecordList DataLoad결제전표(const QString &selector, const QString &from, const QString &to, const QString &partnerName = QString());
    // Kinds 8 and above; partnerKind 0, 1 or 3 (anything else: all).
    RecordList DataLoad조정금액전표(const QString &from, const QString &to, const QString &partnerName, int partnerKind = -1);

    // Partner money.
    SlipReceivable Proc해당전표미수금(const QString &date, const QString &number);
    // Per partner (all partners when empty): 수미대금, 수결제 (kinds 1, 3) and
    // 지미대금, 지결제 (kinds 0, 2) of live slips before the date.
    RecordList Proc거래처미수금(const QString &partner, const QString &date);
    RecordList Proc거래처원장(const QString &partner, const QString &from, const QString &to);
    RecordList proc이월금액(const QString &partner);
    bool Proc거래처금액재계산(const QString &partner);
    // Every partner of a kind (-1: all kinds), with progress.
    bool Proc거래처금액재계산_전체(int partnerKind);

    // Summaries for reports; one row per period unit (day "yyyymmdd" or month "yyyymm").
    RecordList Procr금액집계(const QString &from, const QString &to, const QString &staff = QString());
    RecordList Procr월별집계(const QString &from, const QString &to, const QString &staff = QString());
    RecordList proc현금집계_마감후(const QString &from, const QString &to);
    RecordList 집계통계월별(const QString &from, const QString &to);
    RecordList proc현금집계_마감전(const QString &from, const QString &to);
    RecordList 집계통계월별_마감전(const QString &from, const QString &to);
    RecordList Proc매출및참고집계_마감전(const QString &from, const QString &to, bool byMonth = false, const QString &staff = QString());
    RecordList Proc판매자집계_마감전(const QString &from, const QString &to);
    Money Proc이익금계산(const QString &from, const QString &to, const QString &staff = QString());
    RecordList Proc현금입출세부내역_마감전(const QString &from, const QString &to, bool byMonth = false);
    RecordList proc매입매출현황_마감전(const QString &from, const QString &to, bool byMonth = false);

    // The SQL of the money sums by direction over a table or view with the
    // slip columns, grouped by groupExpr (empty: one row). Shared with held slips.
    static QString moneySumsSql(const QString &source, const QString &groupExpr, const QString &where);
    // Forgets the voice recording of a slip; joins the caller's transaction and throws SqlError.
    static void clearVoice(const QString &date, const QString &number);

private:
    void takeOutcome(const SlipPosting::Outcome &o, int savedStatus);
};
