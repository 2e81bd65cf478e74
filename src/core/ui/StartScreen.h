#pragma once
class QWidget;

// Opens the start screen named by 프로그램시작 and returns it.
namespace StartScreen {
QWidget *open(int startSetting);
// The login asked for at start-up; false ends the program.
bool login();
}
