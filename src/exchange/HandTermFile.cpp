#include "exchange/HandTermFile.h"
#include "core/Cp949.h"
#include "core/FileUtility.h"
#include "core/Paths.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace HandTermFile {
QString folder() { return Paths::inProgram(u"HandTerm"_s); }

QString receivedPath() { return Paths::join(folder(), u"GE_RECV.QXV"_s); }

bool writeReceived(const QString &text)
{
    if (!QDir().mkpath(folder()))
        return false;
    QSaveFile f(receivedPath());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Cp949::encode(text));
    return f.commit();
}

Line parseLine(const QString &raw)
{
    QString s = raw;
    s.remove(u'\r');
    if (s.size() < 22)
        s = s.leftJustified(22, u' ');
    bool ok = false;
    const double qty = s.mid(17).trimmed().toDouble(&ok);
    return {s.left(17).trimmed(), ok ? qty : 0.0};
}

QList<Line> read(bool *ok)
{
    bool readOk = false;
    const QStringList raw = FileUtility::readLines(receivedPath(), &readOk);
    if (ok)
        *ok = readOk;
    QList<Line> lines;
    for (const QString &r : raw) {
        Line l = parseLine(r);
        if (!l.code.isEmpty())
            lines.append(l);
    }
    return lines;
}

QString archiveName(ImportKind kind, const QDateTime &at)
{
    static const char *const suffix[] = {"_JE.QXV", "_PA.QXV", "_SP.QXV"};
    QString stamp = at.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    stamp.remove(u'-').remove(u':').remove(u' ');
    return u"GE_RECV"_s + stamp + QLatin1String(suffix[int(kind)]);
}

bool archive(ImportKind kind, const QDateTime &at)
{
    const QString target = Paths::join(folder(), archiveName(kind, at));
    if (!FileUtility::copy(receivedPath(), target))
        return false;
    return QFile::remove(receivedPath());
}
}
