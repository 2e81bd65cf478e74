#include "core/ui/FieldHighlight.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
const char *kSaved = "tvxSavedStyle";

bool isEntryField(QObject *o)
{
    return qobject_cast<QLineEdit *>(o) || qobject_cast<QAbstractSpinBox *>(o) || qobject_cast<QPlainTextEdit *>(o)
        || qobject_cast<QTextEdit *>(o);
}
}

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
        if (event->type() == QEvent::FocusIn) {
            w->setProperty(kSaved, w->styleSheet());
            w->setStyleSheet(w->styleSheet() + QStringLiteral(";background-color:#fff6c8;"));
        } else if (w->property(kSaved).isValid()) {
            w->setStyleSheet(w->property(kSaved).toString());
        }
    }
    return QObject::eventFilter(watched, event);
}
