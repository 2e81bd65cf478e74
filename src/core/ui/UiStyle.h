#pragma once
#include <QKeySequence>
#include <QPushButton>
#include <functional>
class QHBoxLayout;
class QWidget;

// Sizes that keep screens usable with a finger as well as a keyboard.
namespace UiStyle {
constexpr int TouchHeight = 48;
void touchButton(QPushButton *b);
// A larger font for a widget and its children.
void enlarge(QWidget *w, int points);
// Closes a screen: its frame inside the main window, or the screen itself.
void closeScreen(QWidget *form);
// The bottom row of a settings screen: a note on the left, then "저장 및 적용"
// (cmd저장, runs onSave) and "닫기" (cmd닫기).
QHBoxLayout *saveCloseBar(QWidget *form, QWidget *note, const std::function<void()> &onSave);

// How a command button looks.
enum class KeyLook {
    Form,  // "저장 (F5)", 34 px high: the back-office screens
    Slip,  // "저장(F5)", 34 px high; a mouse click leaves the focus where it was (in the grid)
    Touch, // "저장 (F5)", finger-sized: the counter
};
// A command button whose caption shows its key (no key: the text alone). The key
// belongs to `screen`, working while the focus is inside it, and clicks the button
// while that is enabled and shown. onClick, when given, runs on every click.
QPushButton *keyButton(QWidget *screen, const QString &objectName, const QString &text, const QKeySequence &key = {},
                       const std::function<void()> &onClick = {}, KeyLook look = KeyLook::Form);
}
