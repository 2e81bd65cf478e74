#pragma once
#include <QList>
#include <QSize>
#include <QString>

class QWidget;

// Screenshots for looking at screens by eye: written only when
// TARVIX_SHOT_DIR names a folder, else nothing happens.
namespace ScreenShot {
// The document area of the main window on a 1024x768 and a 1366x768 display.
QList<QSize> documentSizes();
// Whole 1024x768 and 1366x768 displays.
QList<QSize> screenSizes();
// Resizes w to each size and saves <name>-<width>.png; with one size and
// withWidth false, <name>.png.
void shot(QWidget *w, const QString &name, const QList<QSize> &sizes, bool withWidth = true);
// w as it stands, saved as <name>-<screen width>x<screen height>.png.
void shotAsShown(QWidget *w, const QString &name);
}
