/*
 * Text-file helpers: a whole-file UTF-8 write through QSaveFile, a line reader that falls back to
 * Cp949 decoding when the bytes are not valid UTF-8, and a copy that goes through a temporary
 * file.
 */
#include "core/FileUtility.h"
#include "core/Cp949.h"
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace FileUtility {
bool writeText(const QString &text, const QString &path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    // Nothing replaces the file until commit succeeds, so a failed write leaves the old content in
    // place.
    return f.commit();
}

QStringList readLines(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return {};
    }
    QByteArray data = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = Cp949::decode(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline would leave an empty last entry, and it is dropped; an empty file therefore
    // gives an empty list with ok true.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (ok) *ok = true;
    return lines;
}

bool copy(const QString &source, const QString &target)
{
    if (!QFile::exists(source))
        return false;
    const QString tmp = target + u".copying"_s;
    QFile::remove(tmp);
    if (!QFile::copy(source, tmp))
        return false;
    // The target is removed only once the copy exists, because QFile::rename does not overwrite an
    // existing file.
    QFile::remove(target);
    return QFile::rename(tmp, target);
}
}
