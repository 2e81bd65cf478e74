#pragma once
#include <QString>

class QWidget;

// INI files with the semantics of the Windows profile functions: sections
// and keys match without regard to case, the first match wins, values are
// trimmed and lose one pair of enclosing quotes. Files may be UTF-8 or CP949.
namespace SystemUtility {
QString readIni(const QString &section, const QString &key, const QString &def, int maxLength, const QString &path);
// Writes (creates file or section as needed); false when the file cannot be written.
bool writeIni(const QString &section, const QString &key, const QString &value, const QString &path);
// True when an existing INI file cannot be read or holds bytes that are not
// INI text (control characters, neither UTF-8 nor CP949).
bool iniDamaged(const QString &path);
// Keeps the bytes of a damaged INI as "<path>.broken-<time>": a copy, or the
// file itself moved when it cannot be read. Logged; returns the kept path or "".
QString keepBrokenCopy(const QString &path);
// Folder that holds the INI files.
QString systemFolder();
// The program formats its own dates; kept as the place a locale change would go.
bool setShortDateFormat(const QString &format);
// Focus highlight of entry fields (widgets only; no-op for null).
void fieldEntered(QWidget *field, bool entered);
}
