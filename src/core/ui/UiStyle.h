#pragma once
#include <functional>
class QHBoxLayout;
class QWidget;
class QPushButton;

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
}
