/*
 * Works as an application-wide event filter on date fields. A focus or click marks the field
 * fresh. Key presses then add typed digits to a run kept on the widget, so eight consecutive
 * digits become a whole date, and a fresh keystroke selects a section for Qt to overwrite. All
 * state lives in two dynamic properties on each QDateTimeEdit. install must run after QApplication
 * exists.
 */
#include "core/ui/DateTyping.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// Names of the per-widget properties: whether the field was just focused, and the digits typed in
// the current run.
const char *kFresh = "tvxDateFresh";
const char *kDigits = "tvxDateDigits";
}

DateTyping::DateTyping(QObject *parent) : QObject(parent) {}

void DateTyping::install()
{
    // The static pointer makes repeated install calls harmless; parenting the filter to qApp
    // deletes it with the application.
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
    // Focus and mouse release may arrive on the inner line edit; both mark the owning date edit
    // fresh.
    if (type != QEvent::KeyPress) {
        d->setProperty(kFresh, true);
        return QObject::eventFilter(watched, event);
    }
    // Keys are handled only when the date edit itself receives them, so each keystroke is counted
    // once.
    if (watched != d)
        return QObject::eventFilter(watched, event);
    const bool fresh = d->property(kFresh).toBool();
    d->setProperty(kFresh, false);
    const auto *k = static_cast<QKeyEvent *>(event);
    const QString t = k->text();
    auto *line = d->findChild<QLineEdit *>();
    const bool separator = t == u"-" || t == u"/" || t == u".";
    // Any key that is not a single digit or separator, or that comes with Ctrl or Alt, clears the
    // run, so only consecutive digits add up to eight.
    if (!line || t.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !(t.at(0).isDigit() || separator)) {
        d->setProperty(kDigits, QString());
        return QObject::eventFilter(watched, event);
    }
    // The first key after focusing starts a new run instead of continuing the old one.
    QString digits = fresh ? QString() : d->property(kDigits).toString();
    if (separator) {
        d->setProperty(kDigits, digits);
        // The section was reached by filling the one before: nothing to skip.
        if (line->hasSelectedText() && line->selectedText() == d->sectionText(d->currentSection()))
            return true;
        return QObject::eventFilter(watched, event);
    }
    digits += t;
    d->setProperty(kDigits, digits);
    // Eight digits typed in a row are a whole date, wherever the cursor was.
    if (digits.size() == 8 && d->displayedSections().testFlag(QDateTimeEdit::YearSection)) {
        // If the parse fails, for example because the month is 13, the run is still cleared and
        // the key goes on to Qt as a normal digit.
        const QDate date = QDate::fromString(digits, u"yyyyMMdd"_s);
        d->setProperty(kDigits, QString());
        if (date.isValid()) {
            d->setDate(date);
            // Moving to the last section leaves the cursor behind the completed date.
            d->setCurrentSectionIndex(d->sectionCount() - 1);
            return true;
        }
    }
    // On a fresh field with no selection, a cursor at the end jumps to the first section.
    // Selecting that section lets the typed digit replace it instead of being dropped.
    if (fresh && !line->hasSelectedText()) {
        if (line->cursorPosition() >= line->text().size())
            d->setCurrentSectionIndex(0);
        d->setSelectedSection(d->currentSection());
    }
    return QObject::eventFilter(watched, event);
}
