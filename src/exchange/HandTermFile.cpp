/*
 * Reads and writes the file the terminal's lines are received into, and applies the import rules
 * to it. writeReceived replaces the file in one step through QSaveFile. read turns it into
 * numbered Line values through parseLine, keeping bad lines so they can be named. badLinesText and
 * sample turn bad lines into a message of bounded size, and knownCodes checks many codes against
 * the product tables in a few statements. archive copies the file to a time-stamped name and
 * removes the original only after the copy has succeeded.
 */
#include "exchange/HandTermFile.h"
#include "core/Cp949.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/ValueUtility.h"
#include "core/FileUtility.h"
#include "core/Paths.h"
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace HandTermFile {
QString folder() { return Paths::inProgram(u"HandTerm"_s); }

QString receivedPath() { return Paths::join(folder(), u"GE_RECV.QXV"_s); }

bool writeReceived(const QString &text)
{
    // mkpath also succeeds when the folder already exists, so false here means the file cannot be
    // written at all.
    if (!QDir().mkpath(folder()))
        return false;
    QSaveFile f(receivedPath());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Cp949::encode(text));
    // commit replaces the old file only when every write succeeded, so a failed write leaves an
    // earlier, not yet imported file as it was.
    return f.commit();
}

Line parseLine(const QString &raw)
{
    QString s = raw;
    s.remove(u'\r');
    // Short lines are padded with blanks: the first 17 characters are the code and the rest,
    // trimmed, is the quantity text, so a 10-character line gives a code and an empty quantity.
    if (s.size() < 22)
        s = s.leftJustified(22, u' ');
    Line l;
    l.code = s.left(17).trimmed();
    l.text = s.mid(17).trimmed();
    if (l.text.isEmpty())
        return l; // a code alone: the reader's default quantity
    // Digits only (a trailing ".0" from terminals that write decimals is
    // fine): toDouble would take "inf", "nan" and "1e300".
    static const QRegularExpression whole(u"^([0-9]{1,9})(\\.0*)?$"_s);
    const QRegularExpressionMatch m = whole.match(l.text);
    // At most nine digits, so toLongLong cannot overflow. "12.00" matches with group 1 "12" and
    // gives 12, "-3" or "1.5" does not match and gives -1, and "123456" matches but is over
    // MaxQuantity; the last three make the line not valid.
    const qint64 n = m.hasMatch() ? m.captured(1).toLongLong() : -1;
    if (n < 0 || n > MaxQuantity) {
        l.valid = false;
        return l;
    }
    l.quantity = double(n);
    return l;
}

QList<Line> read(bool *ok)
{
    bool readOk = false;
    // A missing file is reported only through readOk; raw is then processed as it came back.
    const QStringList raw = FileUtility::readLines(receivedPath(), &readOk);
    if (ok)
        *ok = readOk;
    QList<Line> lines;
    for (int i = 0; i < raw.size(); ++i) {
        Line l = parseLine(raw.at(i));
        l.number = i + 1;
        // A blank line (empty code, valid) is dropped, but the numbering still counts it, so each
        // number is the file's own line. A line with no code but a bad quantity is kept so the
        // message can name it.
        if (!l.code.isEmpty() || !l.valid)
            lines.append(l);
    }
    return lines;
}

QString sample(const QStringList &items, int shown)
{
    const qsizetype n = items.size();
    if (n <= shown)
        return items.join(u", "_s);
    // With 12 items and shown 10, the first ten are joined and " 외 2건" follows; the Korean locale
    // groups digits, so a large remainder reads like 99,990.
    return items.mid(0, shown).join(u", "_s) + u" 외 "_s + QLocale(QLocale::Korean).toString(qlonglong(n - shown)) + u"건"_s;
}

QString badLinesText(const QList<Line> &lines)
{
    QStringList bad;
    for (const Line &l : lines)
        if (!l.valid)
            bad << QString::number(l.number) + u"번째 줄 "_s + l.code + u" ["_s + l.text.left(20) + u"]"_s;
    if (bad.isEmpty())
        return {};
    return u"수량이 올바르지 않은 줄은 건너뜁니다 (0부터 "_s + QLocale(QLocale::Korean).toString(MaxQuantity)
        + u"까지의 정수만 받습니다).\n"_s + sample(bad, 5);
}

QSet<QString> knownCodes(const QStringList &codes, bool allKeys)
{
    // Fixed-size batches (the last padded with its own first code) keep the
    // statement text, and so its prepared form, the same for every batch.
    constexpr int Batch = 200;
    // Codes are trimmed, and blanks and repeats are dropped, keeping the order in which each first
    // appeared.
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &c : codes) {
        const QString t = c.trimmed();
        if (!t.isEmpty() && !seen.contains(t)) {
            seen.insert(t);
            distinct << t;
        }
    }
    QSet<QString> found;
    if (distinct.isEmpty())
        return found;
    QStringList marks;
    for (int i = 0; i < Batch; ++i)
        marks << u"?"_s;
    // One list of 200 placeholders, used by every SELECT of the union.
    const QString in = u"("_s + marks.join(u',') + u")"_s;
    QStringList columns{u"바코드"_s, u"사용자코드"_s};
    if (allKeys)
        columns << u"제품코드"_s << u"약어"_s;
    QStringList parts;
    for (const QString &c : columns)
        parts << u"SELECT "_s + c + u" FROM 사용상품 WHERE Del_Chk = 0 AND "_s + c + u" IN "_s + in;
    // An extended barcode counts only when both it and its product are not deleted.
    parts << u"SELECT x.바코드 FROM 확장바코드 AS x JOIN 사용상품 AS p ON p.제품코드 = x.제품코드 "
             "WHERE x.Del_Chk = 0 AND p.Del_Chk = 0 AND x.바코드 IN "_s + in;
    const QString sql = parts.join(u" UNION "_s);
    try {
        for (qsizetype from = 0; from < distinct.size(); from += Batch) {
            QVariantList chunk;
            // Each batch holds exactly Batch values. With 450 distinct codes the third batch
            // starts at 400, holds 50 real codes, and fills its remaining 150 places with
            // distinct[400] again.
            for (qsizetype i = from; i < from + Batch; ++i)
                chunk << distinct.at(i < distinct.size() ? i : from);
            QVariantList binds;
            for (qsizetype k = 0; k < parts.size(); ++k)
                binds += chunk;
            QSqlQuery q = Db::run(sql, binds);
            while (q.next())
                found.insert(ValueUtility::text(q.value(0)).trimmed());
        }
    } catch (const SqlError &e) {
        Db::setLastError(e);
        logError(u"HandTermFile.knownCodes"_s, e.text);
        // Returning every distinct code makes each look known, so the readers go on to look up
        // each line themselves.
        return seen; // fall back to finding each
    }
    return found;
}

QString archiveName(ImportKind kind, const QDateTime &at)
{
    static const char *const suffix[] = {"_JE.QXV", "_PA.QXV", "_SP.QXV"};
    QString stamp = at.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    stamp.remove(u'-').remove(u':').remove(u' ');
    // The kind is an index into suffix; the stamp is 14 digits, so a purchase import gives GE_RECV
    // + 14 digits + "_PA.QXV".
    return u"GE_RECV"_s + stamp + QLatin1String(suffix[int(kind)]);
}

bool archive(ImportKind kind, const QDateTime &at)
{
    const QString target = Paths::join(folder(), archiveName(kind, at));
    // The original is removed only after the copy has succeeded.
    if (!FileUtility::copy(receivedPath(), target))
        return false;
    // When the removal fails, false is returned while the archive copy remains.
    return QFile::remove(receivedPath());
}
}
