#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include "slips/SlipSupport.h"
#include "slips/cls창고입출상품.h"

// Warehouse slip header (창고입출전표). Warehouse slips move goods between
// the shop and its warehouse and change only 사용상품.창고수량 (through
// cls창고재고이력), never the shop's stock.
class cls창고입출전표
{
public:
    QString 작업일자;
    QString 전표번호;
    QString 담당자코드;
    int 이동구분 = 0; // 0 out of the warehouse, 1 into it
    QString 작업사유;
    QString 작성일자;
    QString 전표참조키; // 작업일자 + 전표번호 of the issuing sales or receiving slip
    QString 거래처코드;
    QString 매장코드;
    int Del_Chk = 0;

    // 0 insert, 1 update staff, movement kind, reason and reference key,
    // 2 mark deleted with its lines (their movements taken back).
    int 작업구분 = 0;
    // 0 inserted, 1 updated, 2 deleted, 3 failed.
    int Status = 3;
    QString LastError;

    // Search kinds of DataLoad.
    enum SearchKind {
        검색_전체 = 0,
        검색_이동구분 = 1,   // text "0" or "1"
        검색_매출발행 = 2,   // 이동구분 0 with a reference key
        검색_입고발행 = 3,   // 이동구분 1 with a reference key
        검색_직접입력 = 4,   // empty reference key
        검색_작업사유 = 5,   // reason containing the text
        검색_제품코드 = 6,
        검색_상품비고 = 7,   // line remark containing the text
        검색_거래처명 = 8,
    };

    bool RecordSelect(const QString &date, const QString &number);
    bool UpDate();
    // The highest number of the date plus one, "000"; "001" for a new date.
    QString New전표번호(const QString &date);

    // The list query of a search (live slips of the store in the period,
    // newest first, with partner and staff names, line count and quantity).
    // False for an unknown search kind.
    struct ListQuery
    {
        QString sql;
        QVariantList binds;
    };
    static bool listQuery(int key, const QString &from, const QString &to, const QString &text, ListQuery *out);
    // Searches that read every line of the period.
    static bool isLongSearch(int key);
    // Asks before a long search; false when the user declined.
    static bool confirmLongSearch(int key);
    // The list; an unknown kind says "검색키가 설정되지 않았습니다.".
    RecordList DataLoad(int key, const QString &from, const QString &to, const QString &text);

    // Saves a whole slip in one transaction: a new slip (전표번호 empty) gets
    // the next number of its date; a saved one keeps its number, its old
    // lines are taken back and the given lines booked. Closing lock applies.
    bool Action전표저장(QList<cls창고입출상품> &lines);
    // Marks the slip and its lines deleted (closing lock applies).
    bool Action전표삭제(const QString &date, const QString &number);

    // True when the slip may be changed on the warehouse screens; a slip
    // issued by a sales or receiving slip is refused with a message.
    static bool Fun수정가능(const QString &date, const QString &number);

    // ---- link of sales and receiving slips (joins the caller's transaction)
    // Writes the warehouse slip of a saved sales or receiving slip: same
    // products and quantities, moving out (0) for slips that take stock away
    // and in (1) for those that add it, 전표참조키 = the slip's date and
    // number; stores the warehouse date and number in the slip's header
    // (창고작업일자, 창고전표번호). Throws SqlError; returns the number.
    static QString 연동전표발행(const QString &slipDate, const QString &slipNumber);
    // Deletes the live warehouse slips issued by that slip (none: nothing). Throws.
    static int 연동전표삭제(const QString &slipDate, const QString &slipNumber);
    // The same reporting failure through the sink (own transaction or the caller's).
    static bool Action연동전표발행(const QString &slipDate, const QString &slipNumber);
    static bool Action연동전표삭제(const QString &slipDate, const QString &slipNumber);

    // Plugs these classes into WarehouseLink, so sales and receiving slips
    // issue and delete their warehouse slips.
    static void installLink();

    // The work of UpDate inside the caller's transaction; throws.
    void write();
};
