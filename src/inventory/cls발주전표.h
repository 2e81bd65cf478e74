#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include "core/Money.h"
#include "inventory/cls발주상품.h"
#include "slips/SlipSupport.h"

// Purchase order header (발주전표). The same tables hold customer orders
// received (수주여부 1), which turn into sales slips instead of receiving slips.
class cls발주전표
{
public:
    QString 발주일자;
    QString 발주번호;
    QString 거래처코드;
    QString 거래처명;
    int 매입여부 = 0;
    Money 발주금액;
    QString 작업일자;
    QString 전표번호;
    QString 비고;
    int 임시번호 = 0;
    QString Up_Date;
    int 수주여부 = 0;
    QString 매장코드;
    QString 수신매장;
    QString 참조매장;
    QString 참조수신일자;
    QString 전송일자;

    // 0 insert (empty 발주번호 takes the next one), 1 update all fields,
    // 2 delete the header and its lines.
    int 작업구분 = 0;
    // 0 inserted, 1 updated, 2 deleted, 3 failed.
    int Status = 3;
    QString LastError;

    enum SearchKind {
        검색_전체 = 0,
        검색_거래처명 = 1,
        검색_상품명 = 2,   // a line's product name containing the text
        검색_매입여부 = 3, // text "0" open orders, "1" turned into slips
        검색_거래처코드 = 4,
    };

    // By date and number, logged-in store.
    bool RecordSelect(const QString &date, const QString &number);
    bool UpDate();
    // Saves the header and exactly these lines in one transaction: a new
    // order (작업구분 0) gets the next number, an edited one (1) has its
    // lines replaced. 발주금액 becomes the sum of the lines' 금액.
    bool Action발주저장(QList<cls발주상품> &lines);
    // Deletes the pending lines (and pending headers) of the automatic order.
    static bool 임시상품Delete();
    bool Delete(const QString &date, const QString &number);
    static QString New발주번호(const QString &date);

    struct ListQuery
    {
        QString sql;
        QVariantList binds;
    };
    // Orders of the store in the period with their line count, the ordered
    // mark and the slip made from them; false for an unknown search kind.
    static bool listQuery(int key, const QString &from, const QString &to, const QString &text, ListQuery *out);
    RecordList DataLoad(int key, const QString &from, const QString &to, const QString &text);
    // Lines of an order by 일련번호.
    static QList<cls발주상품> lines(const QString &date, const QString &number);
    // The order number of a supplier on a date, if any (empty: none).
    static QString DATA_ADD_EDIT_Check(const QString &partner, const QString &date);
    // Records the slip made from an order (flag 1) or takes it off (0).
    static bool 발주전표매입확인(const QString &date, const QString &number, const QString &slipDate, const QString &slipNumber,
                                int flag = 1);
    // Moves a line to another supplier and adds its amount to this order's 발주금액.
    bool 전표상품수정(int serial, const QString &partner);
    // Network orders between the stores of a chain (never converted or marked by hand).
    bool isInternal() const;
    // Marks (or unmarks) an order as placed with the supplier.
    static bool Action발주표시(const QString &date, const QString &number, bool placed);

    // Turns orders into receiving slips (sales slips for customer orders)
    // dated workDate through the slip posting, each with its order mark in
    // the same transaction. Returns the number of slips made.
    static int Action전표발행(const QList<QPair<QString, QString>> &orders, const QString &workDate);

    void write();
};
