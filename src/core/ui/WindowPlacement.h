#pragma once
#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

// Where windows open and what this PC remembers of them: the main window's
// geometry and the size of each screen, in <INI folder>/tarvix-window.ini.
namespace WindowPlacement {
// The size a screen opens at inside an area of the given size: the size it
// had when last closed on this PC, else the size it asks for; never smaller
// than its minimum (the area scrolls then) and else never larger than the area.
QSize openingSize(QSize wanted, QSize remembered, QSize minimum, QSize area);
// The top-left corner of the n-th screen opened: cascaded, but always so
// that a screen that fits the area is wholly inside it.
QPoint openingPos(QSize size, QSize area, int n);

QString storePath();
QSize rememberedSize(const QString &formName);
void rememberSize(const QString &formName, QSize size);
QByteArray mainGeometry();
void rememberMain(const QByteArray &geometry);
// Forgets everything remembered (tests).
void forget();
}
