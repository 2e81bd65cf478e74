#pragma once
class QWidget;
class QPushButton;

// Sizes that keep screens usable with a finger as well as a keyboard.
namespace UiStyle {
constexpr int TouchHeight = 48;
void touchButton(QPushButton *b);
// A larger font for a widget and its children.
void enlarge(QWidget *w, int points);
}
