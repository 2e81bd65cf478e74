#pragma once
#include <QList>
#include <QString>

// Receipts of saved slips that did not print, kept in 영수증미출력 (one
// row per slip of the store) until a reprint succeeds.
namespace PosReceiptMarks {
struct Mark
{
    QString 작업일자;
    QString 전표번호;
    QString 피씨명;
    QString 등록시간;
};
void mark(const QString &date, const QString &number);
void clear(const QString &date, const QString &number);
bool isMarked(const QString &date, const QString &number);
// Marks of the logged-in store, oldest first.
QList<Mark> list();
}
