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
QDateEdit *dateEdit(const QString &objectName, const QDate &date, QWidget *parent);
QDateTimeEdit *dateTimeEdit(const QString &objectName, QWidget *parent);
// Enter in a line edit moves on to the next field, as the counter expects.
void enterMovesOn(QLineEdit *e);
QString shopName();
}
