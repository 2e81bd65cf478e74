#pragma once
#include "slips/WarehouseLink.h"
#include <QList>
#include <QString>

// A warehouse slip entered by hand on the consignment screen: read back,
// saved in place of the loaded one and removed, each in one transaction.
// Problems are said through the message sink.
namespace ConsignmentSlip {

struct Loaded
{
    int 이동구분 = 0;
    QString 거래처코드;
    QString 작업사유;
    QList<WarehouseLink::Line> lines; // 제품코드, 이동수량, 비고
};

// The slip and its live lines; false when there is no such slip.
bool load(const QString &date, const QString &number, Loaded *out);
// True, with the message, when a sales or receiving slip issued it: those
// change only through their own slip.
bool issuedBySales(const QString &date, const QString &number);
// Writes r in place of the slip (oldDate, oldNumber); empty for a new one.
bool save(const WarehouseLink::Request &r, const QString &oldDate, const QString &oldNumber, WarehouseLink::Issued *out);
bool remove(const QString &date, const QString &number, const QString &title);
}
