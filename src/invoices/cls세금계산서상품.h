#pragma once
#include <QList>
#include <QString>
#include "core/Money.h"
#include "slips/SlipSupport.h"

// One goods line of a tax invoice (세금계산서상품).
class cls세금계산서상품
{
public:
    QString 작성일자;
    QString 전표번호;
    int 일련번호 = 0;
    QString 상품코드;
    double 수량 = 0;
    Money 단가;     // supply unit price (before VAT)
    Money 공급가액; // supply value of the line
    QString 상품명;
    QString 취급단위;
    Money 세액;     // VAT of the line
    QString 규격;
    QString 제조사;
    QString 비고;

    // 0 insert (일련번호 0 takes the next one), 1 update, 2 delete.
    int 작업구분 = 0;
    // Set when the caller holds the transaction: writes join it.
    bool CallerHoldsTransaction = false;
    // 0 inserted, 1 updated, 2 deleted, 3 failed.
    int Status = 3;
    QString LastError;

    bool RecordSelect(const QString &date, const QString &number, int serial);
    bool RecordSelect() { return RecordSelect(작성일자, 전표번호, 일련번호); }
    bool UpDate();
    bool UpDate(int workKind)
    {
        작업구분 = workKind;
        return UpDate();
    }
    // Deletes the keyed line.
    bool Delete();
    // The invoice's last line number + 1; 1 for an invoice without lines.
    static int New일련번호(const QString &date, const QString &number);
    // Every line of an invoice by product name.
    static RecordList DataLoad(const QString &date, const QString &number);
    // Every line of an invoice in line order.
    static QList<cls세금계산서상품> lines(const QString &date, const QString &number);

    // Runs the write of the work code inside the current transaction; throws.
    void write();
    void fill(const QSqlRecord &r);
};
