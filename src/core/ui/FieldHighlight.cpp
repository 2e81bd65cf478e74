/*
 * Works as an application-wide event filter that tints the Base colour of whichever line edit,
 * spin box or text editor has focus. The palette from before the focus is kept in two dynamic
 * properties and put back on focus out. install must run once after QApplication exists.
 */
#include "core/ui/FieldHighlight.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
const char *kSaved = "tvxSavedPalette";
const char *kOwnPalette = "tvxOwnPalette";

bool isEntryField(QObject *o)
{
    return qobject_cast<QLineEdit *>(o) || qobject_cast<QAbstractSpinBox *>(o) || qobject_cast<QPlainTextEdit *>(o)
        || qobject_cast<QTextEdit *>(o);
}
}

QColor FieldHighlight::colour() { return QColor(0xff, 0xf6, 0xc8); }

FieldHighlight::FieldHighlight(QObject *parent) : QObject(parent) {}

void FieldHighlight::install()
{
    static FieldHighlight *filter = nullptr;
    if (!filter && qApp) {
        filter = new FieldHighlight(qApp);
        qApp->installEventFilter(filter);
    }
}

bool FieldHighlight::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && isEntryField(watched)) {
        auto *w = static_cast<QWidget *>(watched);
        // The colour goes through the palette: a style sheet on the field
        // would cut it off from the font its screen sets.
        if (event->type() == QEvent::FocusIn) {
            // Saved only when no saved palette is present, so a second FocusIn without a FocusOut
            // does not save the tinted palette as the original.
            if (!w->property(kSaved).isValid()) {
                // WA_SetPalette tells whether the field had its own palette or was inheriting its
                // screen's.
                w->setProperty(kOwnPalette, w->testAttribute(Qt::WA_SetPalette));
                w->setProperty(kSaved, QVariant::fromValue(w->palette()));
            }
            QPalette p = w->palette();
            p.setColor(QPalette::Base, colour());
            w->setPalette(p);
        } else if (w->property(kSaved).isValid()) {
            // A field that followed its screen's palette follows it again.
            w->setPalette(w->property(kOwnPalette).toBool() ? w->property(kSaved).value<QPalette>() : QPalette());
            // Clearing both properties lets the next FocusIn save a fresh palette.
            w->setProperty(kSaved, QVariant());
            w->setProperty(kOwnPalette, QVariant());
        }
    }
    // The event is never consumed; the field still handles its own focus change.
    return QObject::eventFilter(watched, event);
}
