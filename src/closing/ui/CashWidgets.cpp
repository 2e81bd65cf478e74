#include "closing/ui/CashWidgets.h"
#include "core/Settings.h"
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

QDateEdit *CashUi::dateEdit(const QString &objectName, const QDate &date, QWidget *parent)
{
    auto *d = new QDateEdit(date, parent);
    d->setObjectName(objectName);
    d->setDisplayFormat(u"yyyy-MM-dd"_s);
    d->setCalendarPopup(true);
    return d;
}

QDateTimeEdit *CashUi::dateTimeEdit(const QString &objectName, QWidget *parent)
{
    auto *d = new QDateTimeEdit(parent);
    d->setObjectName(objectName);
    d->setDisplayFormat(u"yyyy-MM-dd HH:mm"_s);
    d->setCalendarPopup(true);
    return d;
}

// Moves focus on Enter, as Tab would, to the next widget in the focus chain that takes Tab focus
// and is visible and enabled.
void CashUi::enterMovesOn(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::returnPressed, e, [e] {
        // The walk stops when it comes back round to e, so Enter does nothing when no other widget
        // qualifies.
        for (QWidget *w = e->nextInFocusChain(); w && w != e; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}

QString CashUi::shopName()
{
    // The shop name is the OfficeName text of the settings store; the screens pass it on as a
    // report formula.
    return settings().store.text(u"OfficeName"_s);
}
