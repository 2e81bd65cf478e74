#include "core/ErrorLog.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include <QDateTime>
#include <QFile>
#include <QTextStream>

QString errorLogPath() { return Paths::inProgram(QStringLiteral("ErrorLog.txt")); }

void logError(const QString &routine, const QString &error)
{
    QFile f(errorLogPath());
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    const Settings &s = settings();
    QTextStream out(&f);
    out << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << '\t' << routine << '\t'
        << QString(error).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\t' << s.store.text(QStringLiteral("OfficeName"))
        << '\t' << s.store.text(QStringLiteral("telNo")) << '\t' << s.ini.text(QStringLiteral("담당자")) << '\n';
}
