#pragma once
#include <QString>

class QWidget;

// The one way to open a saved slip (전표마스터) in its own entry screen, for
// the slip lists of every module.
namespace SlipOpener {
// Reads the slip's header, picks the screen that entered it (its origin tag
// and kind, SlipInquiry::entryForm), opens that screen through the shell
// and loads the slip there. Returns the screen, or nullptr (with a message)
// when the slip does not exist or no screen opens. opened, when given, says
// whether the screen took the slip.
QWidget *open(const QString &date, const QString &number, bool *opened = nullptr);
}
