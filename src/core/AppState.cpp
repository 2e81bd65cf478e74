/*
 * Gives the process its single AppState and works out the program and INI folders. A folder set
 * through a setter wins. Otherwise TARVIX_HOME or TARVIX_INI_DIR is used, else the XDG data or
 * config folder (or its home-relative default) with "tarvix" appended. ensureFolders creates them.
 */
#include "core/AppState.h"
#include "core/Paths.h"
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

AppState &app()
{
    // The function-local static is built on the first call and shared by every caller.
    static AppState s;
    return s;
}

namespace {
QString g_program;
QString g_ini;

QString xdg(const char *var, const QString &fallbackRel)
{
    QString base = qEnvironmentVariable(var);
    if (base.isEmpty())
        base = QDir::homePath() + QLatin1Char('/') + fallbackRel;
    // For example, with XDG_DATA_HOME unset and home /home/u, the result is
    // /home/u/.local/share/tarvix.
    return base + u"/tarvix"_s;
}
}

namespace Paths {
QString programFolder()
{
    if (!g_program.isEmpty())
        return g_program;
    QString env = qEnvironmentVariable("TARVIX_HOME");
    return env.isEmpty() ? xdg("XDG_DATA_HOME", u".local/share"_s) : QDir(env).absolutePath();
}
// Absolute, so paths derived from it do not move with the working folder.
void setProgramFolder(const QString &dir) { g_program = dir.isEmpty() ? dir : QDir(dir).absolutePath(); }

QString iniFolder()
{
    if (!g_ini.isEmpty())
        return g_ini;
    QString env = qEnvironmentVariable("TARVIX_INI_DIR");
    return env.isEmpty() ? xdg("XDG_CONFIG_HOME", u".config"_s) : env;
}
void setIniFolder(const QString &dir) { g_ini = dir; }

// Trailing slashes or backslashes on the folder and leading ones on the name are stripped, so
// exactly one '/' joins them. For example, "a/" and "/b" give "a/b".
QString join(const QString &folder, const QString &name)
{
    QString f = folder.trimmed();
    QString n = name;
    while (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\')))
        f.chop(1);
    while (n.startsWith(QLatin1Char('/')) || n.startsWith(QLatin1Char('\\')))
        n.remove(0, 1);
    return f + QLatin1Char('/') + n;
}

bool ensureFolders()
{
    QDir d;
    bool ok = d.mkpath(iniFolder());
    for (const char *sub : {"Data", "Report", "Img", "XLS", "Bin", "backup"})
        ok = d.mkpath(join(programFolder(), QLatin1String(sub))) && ok;
    return ok;
}
}
