/*
 * Keeps one receipt's text in a single file under the program's Data folder. reset deletes it,
 * append adds lines encoded as CP949 with CRLF endings, and read decodes them back into a list.
 */
#include "printing/ReceiptFile.h"
#include "core/Cp949.h"
#include "core/Paths.h"
#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace ReceiptFile {
QString path() { return Paths::inProgram(u"Data/prt.prt"_s); }

QString copyBreak() { return QString(QChar(0x0C)); }

bool reset()
{
    QFile f(path());
    // A file that is already absent counts as reset.
    return !f.exists() || f.remove();
}

bool append(const QStringList &lines)
{
    QDir().mkpath(Paths::inProgram(u"Data"_s));
    QFile f(path());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray b;
    for (const QString &l : lines)
        b += Cp949::encode(l) + "\r\n";
    const bool ok = f.write(b) == b.size();
    f.close();
    return ok;
}

QStringList read(bool *ok)
{
    QFile f(path());
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    QString text = Cp949::decode(f.readAll());
    text.replace(u"\r\n"_s, u"\n"_s);
    // Dropping one trailing newline keeps the final terminator from adding an empty entry, so an
    // empty file gives an empty list.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}
}
