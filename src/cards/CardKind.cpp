/*
 * Gives the bracketed slip title for each card message type; cheque inquiry (21) and unknown types
 * get an empty string.
 */
#include "cards/CardKind.h"

using namespace Qt::Literals::StringLiterals;

namespace CardKind {
QString slipTitle(int messageType)
{
    switch (messageType) {
    case 0: return u"(신용승인)"_s;
    case 1: return u"(신용승인취소)"_s;
    case 11: return u"(직불승인)"_s;
    case 12: return u"(직불승인취소)"_s;
    case 27: return u"(현금영수증승인)"_s;
    case 28: return u"(현금영수증취소)"_s;
    default: return {};
    }
}
}
