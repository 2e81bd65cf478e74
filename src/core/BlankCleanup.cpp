/*
 * Removes ordinary and full-width blanks from the name column of two tables. For each table, clean
 * reads every row whose name holds either blank, then writes each stripped name back by its key
 * inside one transaction, reporting progress per row. PartnerNames and ProductNames only pick the
 * table, columns and progress text.
 */
#include "core/BlankCleanup.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include <QList>
#include <QPair>

using namespace Qt::Literals::StringLiterals;

namespace BlankCleanup {
QString stripBlanks(const QString &name)
{
    QString out = name;
    out.remove(QLatin1Char(' '));
    // 0x3000 is the full-width (ideographic) space, so "A B" and "A" + U+3000 + "B" both become
    // "AB".
    out.remove(QChar(0x3000));
    return out;
}

namespace {
// All matching rows are read before any UPDATE runs, so the updates never change rows the SELECT
// is still stepping through. The count returned is the rows matched, whether or not stripping
// changed them. On SqlError the progress display is closed, the table logged and -1 returned
// without reaching commit.
int clean(const QString &table, const QString &nameCol, const QString &keyCol, const QString &progressText)
{
    try {
        // Names with an ordinary or a full-width blank.
        QList<QPair<QString, QString>> rows;
        QSqlQuery q = Db::run(u"SELECT "_s + nameCol + u", "_s + keyCol + u" FROM "_s + table + u" WHERE "_s + nameCol
                                  + u" LIKE ? OR "_s + nameCol + u" LIKE ?"_s,
                              {u"% %"_s, QString(u"%"_s + QChar(0x3000) + u"%"_s)});
        while (q.next())
            rows << qMakePair(ValueUtility::text(q.value(0)), ValueUtility::text(q.value(1)));
        Transaction t;
        int n = 0;
        for (const auto &r : rows) {
            // n counts from 1, so the last step reports rows.size() of rows.size().
            sink().progress(progressText, ++n, int(rows.size()));
            Db::run(u"UPDATE "_s + table + u" SET "_s + nameCol + u" = ? WHERE "_s + keyCol + u" = ?"_s,
                    {stripBlanks(r.first), r.second});
        }
        t.commit();
        sink().progressDone();
        return int(rows.size());
    } catch (const SqlError &e) {
        sink().progressDone();
        logError(u"BlankCleanup "_s + table, e.text);
        return -1;
    }
}
}

int PartnerNames()
{
    return clean(u"거래처마스터"_s, u"거래처명"_s, u"거래처코드"_s, u"거래처/고객 자료의 공백을 삭제하는 중입니다"_s);
}

int ProductNames()
{
    return clean(u"사용상품"_s, u"제품명"_s, u"제품코드"_s, u"상품 자료의 공백을 삭제하는 중입니다"_s);
}
}
