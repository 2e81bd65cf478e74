#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"
#include "partners/PartnerCommon.h"

class QSqlRecord;

// One line of the balance list (잔액DataLoad).
struct 거래처잔액Row
{
    QString 거래처코드;
    QString 거래처명;
    QString 전화번호;
    Money 거래금액;
    Money 결제현금;
    Money 결제카드;
    Money 결제할인;
    Money 결제금액;  // cash + card + discount
    Money 기간내미수; // 거래금액 - 결제금액
};

// One trading partner (거래처마스터) and the operations on partners.
//
// Balance bookings from a slip save:
//     cls거래처마스터 p;
//     p.거래처코드 = code;
//     p.CallerHoldsTransaction = true;   // the slip save holds the transaction
//     if (!p.Proc미결대금갱신(change) || !p.Proc거래금액갱신(total, slipDate)) -> roll the slip back
// Both work inside the caller's transaction (a Transaction guard joins the
// outer one). On failure they return false and doom the outer transaction,
// so the caller's commit fails too; nothing is ever half booked. Without the
// flag and without an outer transaction each runs in its own transaction.
// Each call books one amount: callers call once per slip, never with lists.
class cls거래처마스터
{
public:
    // Partner kinds (거래구분).
    enum Kind { 매입거래처 = 0, 매출거래처 = 1, 직영점 = 2, 고객 = 3 };
    // Search keys of DataLoad.
    enum SearchKey {
        검색_코드 = 0,      // code starts with the text
        검색_카드번호,      // card number contains it
        검색_거래처명,      // name starts with / contains it (상품명검색법)
        검색_전화번호,      // phone contains it
        검색_대표자명,      // 거래처정보1 columns contain it
        검색_담당자명,
        검색_업태,
        검색_업종,
        검색_비고,
        검색_분류명칭,      // live classification name contains it
        검색_출고단가등급,  // equal
        검색_미금액,        // operator and amount, e.g. ">= 10000"
        검색_최근방문일,    // operator and date, e.g. "< 2024-01-01"
        검색_전체,          // every non-customer partner
    };
    // Kind filters of DataLoad.
    enum KindFilter { 필터_매출직영 = 0, 필터_직영점, 필터_고객, 필터_고객제외, 필터_전체 };
    // Search keys of 고객DataLoad.
    enum CustomerKey { 고객_이름 = 0, 고객_기념일, 고객_전화, 고객_주민번호, 고객_카드번호, 고객_분류, 고객_선택, 고객_코드 };
    // 미수고객검색 modes.
    enum ReceivableMode { 미수_이름시작 = 0, 미수_이름포함, 미수_최소금액 };
    // Action거래처Combo selections.
    enum ComboKind { 콤보_매출직영 = 0, 콤보_매입매출직영, 콤보_직영점 };

    QString 거래처코드;
    QString 거래처명;
    QString 우편번호;
    QString 지역번호;
    QString 전화번호;
    QString 팩스번호;
    QString 주소;
    int 거래구분 = 0;
    QString 거래처분류;
    Money 미금액;
    Money 거래금액;
    QString 최초등록일;
    QString 최근방문일;
    QString 카드번호;
    QString Chk_Memo;
    int Del_Chk = 0;
    qint64 현재포인트 = 0;
    QString 특이사항;
    int 우편숫자 = 0;
    double 할인율 = 0;
    QString 매장코드;
    int 재고단가여부 = 0;
    QString Up_Date;
    int UP_Count = 0;
    QString 거래등급;
    QString 출고단가등급;
    int 선택 = 0;
    QString 지역코드;

    int 작업구분 = 0;                    // UpDate: 0 insert, 1 update, 2 delete
    bool 카드선택모드 = false;            // RecordSelect reads by card number
    bool CallerHoldsTransaction = false; // the caller began the transaction
    bool Found = false;                  // last RecordSelect found a row
    int Status = 3;                      // after a write: 0 inserted, 1 updated, 2 deleted, 3 failed

    // Reads one partner by code (or by card number in card select mode),
    // with the current store's figures in network mode.
    bool RecordSelect(const QString &codeOrCard);

    // As RecordSelect, restricted to branch stores, the given kind and (when
    // withCustomers) customers.
    bool RecordSelectGubun(const QString &codeOrCard, int kind, bool withCustomers);

    // Insert (0), update (1) or soft delete (2). keepAmounts leaves 미금액,
    // 거래금액 and 현재포인트 alone on an update; otherwise the 미금액 property
    // is added to the balance and the other two are overwritten.
    bool UpDate(int workKind, bool keepAmounts = false);
    bool UpDate() { return UpDate(작업구분); }
    // As UpDate, also writing 매장코드, 재고단가여부 and Up_Date, and keeping
    // a given code on insert (rows that arrive from another store).
    bool ToUpdate(int workKind);
    // Physically removes the partner row.
    bool Delete(const QString &code);

    // Next partner code for a new partner of the kind (-1: the 거래구분 property).
    QString New거래처코드(int kind = -1);
    QString New거래처코드_표준();
    QString New카드번호();
    // Partners other than this one (거래처코드) holding 카드번호.
    int 카드번호Chk();

    QList<cls거래처마스터> DataLoad(int searchKey, const QString &text, int kindFilter);
    // " FROM 거래처마스터 m ... WHERE ..." of a DataLoad search (no ORDER BY),
    // for lists that join further tables; ok false after a refused search.
    QString 검색조건(int searchKey, const QString &text, int kindFilter, QVariantList &binds, bool *ok);
    // Name search over the standard partners (거래처표준).
    QList<cls거래처마스터> DataLoad_표준(const QString &name, int kindFilter);
    QList<거래처잔액Row> 잔액DataLoad(const QString &from, const QString &to, const QString &name, int partnerKind);
    QList<cls거래처마스터> 고객DataLoad(int searchKey, const QString &text);
    // Touch counter search: card number equal, phone or name containing the
    // text (TouchDataSubLoad: name starting with it), of one partner kind.
    QList<cls거래처마스터> TouchDataLoad(const QString &text, int kind);
    QList<cls거래처마스터> TouchDataSubLoad(const QString &text, int kind);
    QList<cls거래처마스터> 미수고객검색(int mode, const QString &text);

    int 전체거래처건수();
    int FindCount();
    int 전체고객건수();

    bool 기존거래처중복체크(const QString &code);
    bool 기존거래처중복체크_삭제포함(const QString &code);
    QString 거래처찾기FromLoad(const QString &code);
    // Live branch stores by name, first entry "전체" (empty code).
    QList<CodeName> 직영점Combo();
    QList<CodeName> Action거래처Combo(int comboKind);
    // Latest purchase price of the product from the partner before the slip
    // (date + number); the product's 입고단가 when there is none.
    Money Fun거래처별최근매입단가(const QString &partner, const QString &product, const QString &slipDate,
                               const QString &slipNo);
    // Writes the remark at once (receivables list).
    bool Proc특이사항갱신(const QString &code, const QString &remark);

    // Adds amount to 미금액 of 거래처코드 (in network mode: of the current
    // store's 인트_거래처마스터 row, created when missing).
    bool Proc미결대금갱신(const Money &amount);
    // Adds amount to 거래금액; sets 최근방문일 when a date is given.
    bool Proc거래금액갱신(const Money &amount, const QString &date = QString());

    // What a slip save books on its partner, in one statement: open amount,
    // turnover (with the last visit when a date is given) and points. The
    // caller holds the transaction. Throws SqlError, also when the partner
    // does not exist.
    static void bookSlip(const QString &code, const Money &openChange, const Money &turnoverChange, const QString &date,
                         bool touchTurnover);

    // Fills the properties from a row read with the partner select list.
    void fromRecord(const QSqlRecord &r);

private:
    bool write(int workKind, bool keepAmounts, bool transfer);
};
