#pragma once
#include <QLineEdit>
#include "core/Money.h"

// Money field with the shop's mask: digits typed, "###,###,##0" shown.
class MoneyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MoneyEdit(const QString &name, QWidget *parent = nullptr);
    Money value() const;
    void setValue(Money m);

signals:
    void valueEdited();
};
