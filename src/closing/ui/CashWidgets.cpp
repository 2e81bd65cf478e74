#include "closing/ui/CashWidgets.h"
#include "core/Settings.h"
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

QLineEdit *CashUi::moneyEdit(const QString &objectName, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9,]{0,19}"_s), e));
    e->setText(u"0"_s);
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] { setMoney(e, moneyOf(e)); });
    enterMovesOn(e);
    return e;
}

Money CashUi::moneyOf(const QLineEdit *e)
{
    bool ok = false;
    const QString t = e->text().trimmed();
    const Money m = Money::parse(t.isEmpty() ? u"0"_s : t, &ok);
    return ok ? m : Money();
}

void CashUi::setMoney(QLineEdit *e, Money m)
{
    const QString t = m.format();
    if (t != e->text())
        e->setText(t);
}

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

void CashUi::enterMovesOn(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::returnPressed, e, [e] {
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
    return settings().store.text(u"OfficeName"_s);
}
