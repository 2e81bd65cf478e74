/*
 * Computes the opening size and place of screens, and keeps per-screen sizes and the main window
 * geometry in an INI file in the INI folder. Each call opens the file anew through QSettings, so
 * forget takes effect on the next read.
 */
#include "core/ui/WindowPlacement.h"
#include "core/Paths.h"
#include <QFile>
#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace WindowPlacement {
QSize openingSize(QSize wanted, QSize remembered, QSize minimum, QSize area)
{
    // A remembered size wins over the wanted one. The result is then capped by the area, and the
    // minimum is applied last, so the minimum can exceed the area. Example: with wanted 1200x900,
    // area 1000x700 and minimum 1100x500, the result is 1100x700.
    QSize s = remembered.isValid() && !remembered.isEmpty() ? remembered : wanted;
    if (area.isValid() && !area.isEmpty())
        s = s.boundedTo(area);
    return s.expandedTo(minimum);
}

QPoint openingPos(QSize size, QSize area, int n)
{
    const int step = 24;
    // Screens cascade in steps of 24 px and restart after 8. For example, n = 10 gives 48,48,
    // clamped so the window stays inside the area. A window larger than the area goes to 0.
    int x = (n % 8) * step;
    int y = (n % 8) * step;
    x = qMax(0, qMin(x, area.width() - size.width()));
    y = qMax(0, qMin(y, area.height() - size.height()));
    return {x, y};
}

QString storePath() { return Paths::join(Paths::iniFolder(), u"tarvix-window.ini"_s); }

namespace {
QString screenKey(const QString &formName) { return u"screens/"_s + formName; }
}

QSize rememberedSize(const QString &formName)
{
    QSettings s(storePath(), QSettings::IniFormat);
    return s.value(screenKey(formName)).toSize();
}

void rememberSize(const QString &formName, QSize size)
{
    // Sizes without a form name, and invalid sizes, are not stored.
    if (formName.isEmpty() || !size.isValid())
        return;
    QSettings s(storePath(), QSettings::IniFormat);
    s.setValue(screenKey(formName), size);
}

QByteArray mainGeometry()
{
    QSettings s(storePath(), QSettings::IniFormat);
    return s.value(u"main/geometry"_s).toByteArray();
}

void rememberMain(const QByteArray &geometry)
{
    QSettings s(storePath(), QSettings::IniFormat);
    s.setValue(u"main/geometry"_s, geometry);
}

// Removing the file drops every remembered size and the main geometry. rememberedSize then gives
// an invalid size, so openingSize falls back to the wanted one.
void forget() { QFile::remove(storePath()); }
}
