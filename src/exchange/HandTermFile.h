#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// The file the hand-held terminal's cradle screen writes (HandTerm/GE_RECV.QXV
// under the program folder, CP949, CR LF lines) and its readers' import rules.
namespace HandTermFile {
struct Line {
    QString code;    // characters 1..17, trimmed
    double quantity; // characters 18.., 0 when not a number
};

// Which screen imported the file; picks the archive suffix.
enum class ImportKind { Stock = 0, Purchase = 1, Sale = 2 };

QString folder();
QString receivedPath();
// Writes the received lines (each followed by CR LF) as CP949, replacing the file.
bool writeReceived(const QString &text);
// One line of the file; empty code means the line carries nothing.
Line parseLine(const QString &raw);
// Lines of the received file, blank lines left out; ok false when the file is missing.
QList<Line> read(bool *ok = nullptr);
// "GE_RECV" + date-time without "-", ":" and blanks + "_JE.QXV" / "_PA.QXV" / "_SP.QXV".
QString archiveName(ImportKind kind, const QDateTime &at);
// Copies the imported file to its archive name and deletes it; false when it failed,
// in which case the file is left where it is so nothing is lost.
bool archive(ImportKind kind, const QDateTime &at = QDateTime::currentDateTime());
}
