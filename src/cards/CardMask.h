#pragma once
#include <QString>

// How card and identity numbers appear on screens and slips: never in full.
namespace CardMask {
// Digits 7 to 12 hidden, groups of four: "1234-56**-****-3456".
QString card(const QString &number);
// Identity number of a cash receipt by kind (신용확인종류):
// 0 phone "010-****-5678", 1 resident number "800101-*******", 2 card as
// above, 3 business number in full "123-45-67890" (it is public).
QString identity(int kind, const QString &number);
// Digits only.
QString digits(const QString &text);
}
