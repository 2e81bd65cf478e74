#pragma once
#include <QString>
#include "core/Money.h"

// Amount in Korean words as printed on statements: 12,300 -> "일만이천삼백원정".
namespace KoreanAmount {
// From the amount text ("12,300", "-5000"); empty or zero gives an empty text.
QString 한글금액(const QString &amount);
// From a money value (whole won, rounded).
QString 한글금액(Money amount);
}
