/*
 * Appends one tab-separated line per error to the error log file: the current time, the routine,
 * the error text, and three values read from the store and INI settings.
 */
#include "core/ErrorLog.h"
#include "core/Paths.h"
#include "core/SettingsValues.h"
#include <QDateTime>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

QString errorLogPath() { return Paths::inProgram(u"ErrorLog.txt"_s); }

void logError(const QString &routine, const QString &error)
{
    QFile f(errorLogPath());
    // A log file that cannot be opened is skipped silently, and the caller gets no sign of it.
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    const Settings &s = settings();
    QTextStream out(&f);
    // Newlines in the error become spaces, so each record stays on one line and its tab-separated
    // fields keep their places.
    out << QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s) << '\t' << routine << '\t'
        << QString(error).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\t' << s.store.text(u"OfficeName"_s)
        << '\t' << s.store.text(u"telNo"_s) << '\t' << s.ini.text(u"담당자"_s) << '\n';
}
