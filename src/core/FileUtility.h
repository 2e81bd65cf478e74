#pragma once
#include <QString>
#include <QStringList>

namespace FileUtility {
// Replaces the file's content (atomically); false on failure.
bool writeText(const QString &text, const QString &path);
// Lines of the file; ok false for a missing or unreadable file.
QStringList readLines(const QString &path, bool *ok);
bool copy(const QString &source, const QString &target);
}
