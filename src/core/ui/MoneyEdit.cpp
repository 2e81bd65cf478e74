/*
 * Money input that accepts an optional minus sign followed by up to 19 digits or commas; when an
 * edit finishes, it reformats the text through Money and emits valueEdited.
 */
#include "core/ui/MoneyEdit.h"
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

MoneyEdit::MoneyEdit(const QString &name, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9,]{0,19}"_s), this));
    setText(u"0"_s);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        setValue(value());
        emit valueEdited();
    });
}

Money MoneyEdit::value() const
{
    bool ok = false;
    // Blank text counts as zero; text that Money::parse rejects gives a default Money.
    const Money m = Money::parse(text().trimmed().isEmpty() ? u"0"_s : text(), &ok);
    return ok ? m : Money();
}

void MoneyEdit::setValue(Money m)
{
    const QString t = m.format();
    // Leaves the text alone when it is already formatted.
    if (t != text())
        setText(t);
}
