#include "core/ui/DateTyping.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
const char *kFresh = "tvxDateFresh";
}

DateTyping::DateTyping(QObject *parent) : QObject(parent) {}

void DateTyping::install()
{
    static DateTyping *filter = nullptr;
    if (!filter && qApp) {
        filter = new DateTyping(qApp);
        qApp->installEventFilter(filter);
    }
}

bool DateTyping::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::MouseButtonRelease && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // The click lands on the field's own line edit.
    auto *d = qobject_cast<QDateTimeEdit *>(watched);
    if (!d && watched->parent())
        d = qobject_cast<QDateTimeEdit *>(watched->parent());
    if (!d || d->isReadOnly())
        return QObject::eventFilter(watched, event);
    if (type != QEvent::KeyPress) {
        d->setProperty(kFresh, true);
        return QObject::eventFilter(watched, event);
    }
    if (watched != d)
        return QObject::eventFilter(watched, event);
    const bool fresh = d->property(kFresh).toBool();
    d->setProperty(kFresh, false);
    const auto *k = static_cast<QKeyEvent *>(event);
    const QString t = k->text();
    auto *line = d->findChild<QLineEdit *>();
    if (!line || t.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QObject::eventFilter(watched, event);
    if (fresh && t.at(0).isDigit() && !line->hasSelectedText()) {
        if (line->cursorPosition() >= line->text().size())
            d->setCurrentSectionIndex(0);
        d->setSelectedSection(d->currentSection());
    } else if ((t == u"-" || t == u"/" || t == u".") && line->hasSelectedText()
               && line->selectedText() == d->sectionText(d->currentSection())) {
        return true; // the section was reached by filling the one before
    }
    return QObject::eventFilter(watched, event);
}
