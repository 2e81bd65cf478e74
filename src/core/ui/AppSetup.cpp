/*
 * Prepares a run before its first window: Qt's Korean translation, a program icon painted at run
 * time, the focus highlight and date typing helpers, and the answer to a request to end. install
 * calls these in that order once at start. It also registers the run through ProcessUtility when
 * the program's Data folder already exists. endOnRequest puts off the exit while a save is under
 * way.
 */
#include "core/ui/AppSetup.h"
#include "core/Paths.h"
#include "core/ProcessUtility.h"
#include "core/ui/DateTyping.h"
#include "core/ui/FieldHighlight.h"
#include <QDir>
#include <QTimer>
#include <QApplication>
#include <QLibraryInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace AppSetup {
bool installTranslations()
{
    // The static remembers a loaded translator, so later calls return true without loading again;
    // a failed load leaves it null, so a later call tries again.
    static QTranslator *qt = nullptr;
    if (qt)
        return true;
    // Parented to qApp so it lives as long as the application; on a failed load it is deleted at
    // once.
    auto *t = new QTranslator(qApp);
    // Korean whatever the locale of the PC says: the program's own texts are.
    if (!t->load(u"qtbase_ko"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qt = t;
    return true;
}

namespace {
// A blue tile with a white receipt and a "T" on it.
QPixmap drawIcon(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure below is a fraction of size, so one drawing serves every size from 16 to 256
    // pixels.
    const qreal s = size;
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(0x2f, 0x6f, 0xc4));
    g.setColorAt(1, QColor(0x12, 0x32, 0x66));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);

    // The receipt: a white strip with a torn lower edge.
    const QRectF r(s * 0.24, s * 0.14, s * 0.52, s * 0.72);
    QPainterPath paper;
    paper.moveTo(r.topLeft());
    paper.lineTo(r.topRight());
    paper.lineTo(r.right(), r.bottom());
    // The lower edge runs from right to left in four steps; each step rises by s*0.06 at its
    // middle and drops back, giving a zigzag.
    const int teeth = 4;
    const qreal step = r.width() / teeth;
    for (int i = 0; i < teeth; ++i) {
        paper.lineTo(r.right() - step * (i + 0.5), r.bottom() - s * 0.06);
        paper.lineTo(r.right() - step * (i + 1), r.bottom());
    }
    paper.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(paper);

    // The "T" on the receipt.
    p.setBrush(QColor(0x1d, 0x4f, 0x96));
    // The bar and then the stem of the T, both placed relative to the receipt rectangle.
    p.drawRect(QRectF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.14, r.width() * 0.64, r.height() * 0.13));
    p.drawRect(QRectF(r.center().x() - r.width() * 0.09, r.top() + r.height() * 0.14, r.width() * 0.18, r.height() * 0.56));
    return pm;
}
}

QIcon programIcon()
{
    static QIcon icon;
    // Drawn only on the first call, when the icon is still null; later calls return the cached
    // icon.
    if (icon.isNull())
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            icon.addPixmap(drawIcon(size));
    return icon;
}

void endOnRequest()
{
    // While a save runs, the check repeats every 200 ms, and the exit waits until the save is
    // done.
    if (ProcessUtility::isSaving()) {
        QTimer::singleShot(200, qApp, &endOnRequest);
        return;
    }
    // The window is marked as not shown before the event loop is told to exit with code 0.
    ProcessUtility::setWindowShown(false);
    QCoreApplication::exit(0);
}

void install(QApplication &app)
{
    installTranslations();
    app.setWindowIcon(programIcon());
    FieldHighlight::install();
    DateTyping::install();
    ProcessUtility::onTerminateRequest(&endOnRequest);
    // A first start makes the program folder later; its start screen registers then.
    if (QDir(Paths::inProgram(u"Data"_s)).exists())
        ProcessUtility::registerRun(Paths::programFolder(), true);
    // Closing the last window also marks the window as not shown.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] { ProcessUtility::setWindowShown(false); });
}
}
