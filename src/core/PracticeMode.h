#pragma once
#include <QString>

// Slip practice mode (전표연습모드): slip screens save nothing.
namespace PracticeMode {
bool on();
// The refusal text of every save while practice mode is on.
QString text();
// For slip screens before they save: true (and the message shown) when
// practice mode is on and nothing may be saved.
bool refuse();
}
