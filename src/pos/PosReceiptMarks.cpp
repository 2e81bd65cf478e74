/*
 * Keeps marks for unprinted receipts in table 영수증미출력, keyed by work date, slip number and the
 * logged-in store code. mark replaces any earlier row for the slip, clear removes it, isMarked
 * tests for it, and list returns the store's marks.
 */
#include "pos/PosReceiptMarks.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ValueUtility.h"
#include "slips/SlipSupport.h"

using namespace Qt::StringLiterals;

namespace PosReceiptMarks {

void mark(const QString &date, const QString &number)
{
    // Deleting and then inserting in one transaction keeps a single row per slip and refreshes its
    // PC name and time on a repeated mark.
    Db::transact([&] {
        Db::run(u"DELETE FROM 영수증미출력 WHERE 작업일자 = ? AND 전표번호 = ? AND 매장코드 = ?"_s, {date, number, app().StoreCode});
        Db::run(u"INSERT INTO 영수증미출력 (작업일자, 전표번호, 매장코드, 피씨명, 등록시간) VALUES (?, ?, ?, ?, ?)"_s,
                {date, number, app().StoreCode, SlipSupport::pcName(), Clock::stamp()});
    });
}

void clear(const QString &date, const QString &number)
{
    // Clearing a slip that has no mark deletes nothing.
    Db::exec(u"DELETE FROM 영수증미출력 WHERE 작업일자 = ? AND 전표번호 = ? AND 매장코드 = ?"_s, {date, number, app().StoreCode});
}

bool isMarked(const QString &date, const QString &number)
{
    return !Db::select(u"SELECT 1 FROM 영수증미출력 WHERE 작업일자 = ? AND 전표번호 = ? AND 매장코드 = ?"_s,
                       {date, number, app().StoreCode})
                .isEmpty();
}

QList<Mark> list()
{
    QList<Mark> out;
    const Db::Rows rows = Db::select(u"SELECT 작업일자, 전표번호, 피씨명, 등록시간 FROM 영수증미출력 WHERE 매장코드 = ? "
                                                    "ORDER BY 작업일자, 전표번호"_s,
                                     {app().StoreCode});
    for (const QVariantList &r : rows)
        out << Mark{ValueUtility::text(r.at(0)), ValueUtility::text(r.at(1)), ValueUtility::text(r.at(2)), ValueUtility::text(r.at(3))};
    return out;
}
}
