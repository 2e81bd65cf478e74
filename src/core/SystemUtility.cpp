/*
 * Reads and writes INI files line by line, matching sections and keys without regard to case.
 * readLines decodes a whole file, trying UTF-8 first and CP949 after, and flags stray control
 * characters. iniDamaged and keepBrokenCopy use that check to keep a broken file aside before
 * writeIni rewrites it. Every write rewrites the whole file as UTF-8 through QSaveFile.
 */
#include "core/SystemUtility.h"
#include "core/Cp949.h"
#include "core/ErrorLog.h"
#include "core/Paths.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A control character other than tab and line ends: not INI text.
bool isStrayControl(QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'); }

// ok is false for a folder, an unopened file or a read error. damaged is set when CP949 also fails
// or a stray control character remains. Lines are split on LF after each CRLF becomes LF.
QStringList readLines(const QString &path, bool *ok, bool *damaged = nullptr)
{
    if (damaged)
        *damaged = false;
    QFile f(path);
    *ok = !QFileInfo(path).isDir() && f.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *ok = false;
        return {};
    }
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError()) {
        bool cp949 = true;
        text = Cp949::decode(data, &cp949);
        if (damaged && !cp949)
            *damaged = true;
    }
    if (damaged && std::any_of(text.cbegin(), text.cend(), isStrayControl))
        *damaged = true;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(QLatin1Char('\n'));
}

QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    // The name lies between '[' and the first ']', trimmed: "[ DATA ] ;x" gives "DATA".
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']')))
        return t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
    return QString();
}

bool isSection(const QString &line) { return line.trimmed().startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']')); }

// Key of a "key=value" line, or empty.
QString keyOf(const QString &line)
{
    const QString t = line.trimmed();
    // Lines starting with ';' are comments; the key ends at the first '='.
    if (t.startsWith(QLatin1Char(';')) || !t.contains(QLatin1Char('=')))
        return QString();
    return t.left(t.indexOf(QLatin1Char('='))).trimmed();
}

QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                          || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    return v;
}
}

namespace SystemUtility {
QString readIni(const QString &section, const QString &key, const QString &def, int maxLength, const QString &path)
{
    bool ok = false;
    const QStringList lines = readLines(path, &ok);
    // A negative maxLength means no limit, because QString::left returns the whole string for it.
    if (!ok)
        return def.left(maxLength);
    bool inSection = false;
    for (const QString &line : lines) {
        if (isSection(line)) {
            // Every header resets inSection, so a key missing from the first [DATA] is still found
            // in a later [DATA].
            inSection = sectionName(line).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        // The empty-key check keeps a line such as "=x" from matching an empty key.
        if (inSection && keyOf(line).compare(key, Qt::CaseInsensitive) == 0 && !keyOf(line).isEmpty()) {
            QString v = unquote(line.mid(line.indexOf(QLatin1Char('=')) + 1));
            return maxLength >= 0 ? v.left(maxLength) : v;
        }
    }
    return maxLength >= 0 ? def.left(maxLength) : def;
}

bool iniDamaged(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    bool ok = false, damaged = false;
    readLines(path, &ok, &damaged);
    return !ok || damaged;
}

QString keepBrokenCopy(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString copy = path + u".broken-"_s + stamp;
    // Copies made within the same second get -2, -3 and so on.
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = path + u".broken-"_s + stamp + QLatin1Char('-') + QString::number(n);
    bool ok = false;
    readLines(path, &ok);
    // A file that cannot be read cannot be copied either; moving it keeps its bytes.
    const bool kept = ok ? QFile::copy(path, copy) : QFile::rename(path, copy);
    if (!kept) {
        logError(u"SystemUtility::writeIni"_s, u"손상된 설정 파일의 사본을 만들 수 없어 그대로 둡니다: "_s + path);
        return QString();
    }
    logError(u"SystemUtility::writeIni"_s,
             (ok ? u"손상된 설정 파일의 사본을 남겼습니다: "_s : u"읽을 수 없는 설정 파일을 옮겨 두었습니다: "_s) + path
                 + u" -> "_s + copy);
    // The original is rewritten as UTF-8 without stray control characters, so a CP949 file becomes
    // UTF-8. The copy path is returned even if this rewrite fails.
    if (ok) {
        // What can be read stays, as text.
        QStringList lines = readLines(path, &ok);
        for (QString &line : lines)
            line.removeIf(isStrayControl);
        QSaveFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(lines.join(QLatin1Char('\n')).toUtf8());
            f.commit();
        }
    }
    return copy;
}

bool writeIni(const QString &section, const QString &key, const QString &value, const QString &path)
{
    // The bytes of a file that cannot be read as INI text are kept before it is rewritten.
    if (iniDamaged(path) && keepBrokenCopy(path).isEmpty())
        return false;
    bool ok = false;
    QStringList lines = readLines(path, &ok);
    // An unreadable file counts as empty, so a new file is started.
    if (!ok)
        lines.clear();
    // Dropped so that repeated writes do not pile up blank lines.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    const QString entry = key + QLatin1Char('=') + value;
    int secStart = -1, secEnd = int(lines.size());
    // secStart is the first matching header; secEnd is the next header after it, or the end.
    for (int i = 0; i < lines.size(); ++i) {
        if (!isSection(lines[i]))
            continue;
        if (secStart >= 0) {
            secEnd = i;
            break;
        }
        if (sectionName(lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            secStart = i;
    }
    if (secStart < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else {
        int found = -1;
        for (int i = secStart + 1; i < secEnd; ++i)
            if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0 && !keyOf(lines[i]).isEmpty()) {
                found = i;
                break;
            }
        // A found key's whole line is replaced. A new key goes after the section's last non-blank
        // line, so the blank lines before the next section stay.
        if (found >= 0) {
            lines[found] = entry;
        } else {
            int at = secEnd;
            while (at > secStart + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    // QSaveFile replaces the INI only on commit, so a failed write leaves the old file whole.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return f.commit();
}

QString systemFolder() { return Paths::iniFolder(); }

bool setShortDateFormat(const QString &) { return true; }

void fieldEntered(QWidget *, bool) {}
}
