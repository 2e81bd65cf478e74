#pragma once
#include <QKeySequence>
#include <QWidget>
#include <functional>
#include "core/Money.h"
#include "reports/ui/ListScreen.h"

class QDialog;
class QLineEdit;
class QPushButton;
class QTableView;

// Pieces shared by the counter's small screens: sizes for a finger, a
// dialog that fits a 1024x768 screen, and the number pad.
namespace TouchUi {
// Names the dialog, sets its title and font, and gives it a size that fits
// the screen (never more than the available area less a margin).
void setupDialog(QWidget *dialog, const QString &formName, const QString &title, QSize wanted);
// How the counter's lists look: finger-high rows, one whole row chosen, Tab leaves.
ListLook listLook();
// Gives one column the room left over; the others fit their contents.
void stretchColumn(QTableView *view, int column);
// A line edit for whole numbers or money, right-aligned, digits only.
QLineEdit *numberEdit(QWidget *parent, const QString &objectName);
// The number or amount in a number edit (0 when empty or not a number).
qint64 numberOf(const QLineEdit *e);
Money moneyOf(const QLineEdit *e);
// Puts a screen widget into a dialog (for opening it modally from the counter).
void wrap(QDialog *dialog, QWidget *content, const QString &formName, const QString &title, QSize wanted);
}

// Use숫자패드: digit keys including "00" and "000", backspace and clear,
// typing into the focused field of the window the pad is on. The keys never
// take the focus, so the cashier's field stays where it was; its 확인 key
// is Enter in that field.
class TouchNumberPad : public QWidget
{
    Q_OBJECT
public:
    explicit TouchNumberPad(QWidget *parent = nullptr);

private:
    void type(const QString &text);
    void sendKey(int key);
};
