#pragma once
#include <QString>
#include "core/Money.h"

class QDate;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QWidget;

// Small entry helpers of the cash screens.
namespace CashUi {
// A money field: digits and commas only, shown grouped once left.
QLineEdit *moneyEdit(const QString &objectName, QWidget *parent);
Money moneyOf(const QLineEdit *e);
void setMoney(QLineEdit *e, Money m);
QDateEdit *dateEdit(const QString &objectName, const QDate &date, QWidget *parent);
QDateTimeEdit *dateTimeEdit(const QString &objectName, QWidget *parent);
// Enter in a line edit moves on to the next field, as the counter expects.
void enterMovesOn(QLineEdit *e);
QString shopName();
}
