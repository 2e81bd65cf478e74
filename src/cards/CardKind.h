#pragma once
#include <QString>

namespace CardKind {
// Title of a card message type on slips and screens ("(신용승인)"; "" when it has none).
QString slipTitle(int messageType);
}
