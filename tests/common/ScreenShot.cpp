/*
 * Saves widget images into the folder named by TARVIX_SHOT_DIR, creating that folder when needed.
 * With the variable empty or unset, both functions return before touching the widget. shot resizes
 * the widget to each given size; shotAsShown keeps the current size and names the file after the
 * screen's available area.
 */
#include "ScreenShot.h"
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace ScreenShot {
namespace {
QString shotDir()
{
    const QString dir = qEnvironmentVariable("TARVIX_SHOT_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}
}

QList<QSize> documentSizes() { return {QSize(1000, 660), QSize(1340, 700)}; }
QList<QSize> screenSizes() { return {QSize(1024, 768), QSize(1366, 768)}; }

void shot(QWidget *w, const QString &name, const QList<QSize> &sizes, bool withWidth)
{
    const QString dir = shotDir();
    if (dir.isEmpty())
        return;
    for (const QSize s : sizes) {
        w->resize(s);
        // Lets the resize and layout happen before grab, so the image shows the new size.
        QApplication::processEvents();
        // For example, name "sale" at 1024x768 gives sale-1024.png. Without the width, every size
        // writes to sale.png and only the last one is kept.
        const QString suffix = withWidth ? u"-"_s + QString::number(s.width()) : QString();
        w->grab().save(dir + u"/"_s + name + suffix + u".png"_s);
    }
}

void shotAsShown(QWidget *w, const QString &name)
{
    const QString dir = shotDir();
    if (dir.isEmpty())
        return;
    const QSize s = w->screen()->availableGeometry().size();
    // Here a failed save fails the test, whereas shot ignores the result of save.
    QVERIFY(w->grab().save(dir + u"/"_s + name + u"-"_s + QString::number(s.width()) + u"x"_s + QString::number(s.height()) + u".png"_s));
}
}
