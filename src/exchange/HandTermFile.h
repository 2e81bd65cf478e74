#pragma once
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>

// The file the hand-held terminal's cradle screen writes (HandTerm/GE_RECV.QXV
// under the program folder, CP949, CR LF lines) and its readers' import rules.
namespace HandTermFile {
// A counted quantity is a whole number of pieces up to this; anything else
// on a line (a fraction, "inf", "nan", "1e300", a sign) makes the line bad.
constexpr int MaxQuantity = 99999;

struct Line {
    QString code;        // characters 1..17, trimmed
    double quantity = 0; // characters 18..; 0 when empty or bad
    bool valid = true;   // false when the quantity text is not a sane count
    QString text;        // the quantity text as read
    int number = 0;      // line of the file, from 1
};

// Which screen imported the file; picks the archive suffix.
enum class ImportKind { Stock = 0, Purchase = 1, Sale = 2 };

QString folder();
QString receivedPath();
// Writes the received lines (each followed by CR LF) as CP949, replacing the file.
bool writeReceived(const QString &text);
// One line of the file; empty code means the line carries nothing.
Line parseLine(const QString &raw);
// Lines of the received file, blank lines left out (bad ones kept, marked
// not valid, so the reader can name them); ok false when the file is missing.
QList<Line> read(bool *ok = nullptr);
// The bad lines of a read, named for a message ("3번째 줄 8801234567890 [inf]");
// the first few named and the rest counted. Empty when every line is sound.
QString badLinesText(const QList<Line> &lines);
// Items for a message: the first `shown` joined by ", ", the rest counted
// ("... 외 99,990건"), so a huge file never makes a huge message.
QString sample(const QStringList &items, int shown = 10);
// Of the codes, those a live product has as barcode, user code or extended
// barcode (and, with allKeys, as product code or abbreviation): checked in
// batches before the readers find each line, so a file of unknown codes
// costs a few statements, not several per line.
QSet<QString> knownCodes(const QStringList &codes, bool allKeys);
// "GE_RECV" + date-time without "-", ":" and blanks + "_JE.QXV" / "_PA.QXV" / "_SP.QXV".
QString archiveName(ImportKind kind, const QDateTime &at);
// Copies the imported file to its archive name and deletes it; false when it failed,
// in which case the file is left where it is so nothing is lost.
bool archive(ImportKind kind, const QDateTime &at = QDateTime::currentDateTime());
}
