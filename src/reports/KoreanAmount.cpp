#include "reports/KoreanAmount.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const char16_t *const Digits[] = {u"", u"일", u"이", u"삼", u"사", u"오", u"육", u"칠", u"팔", u"구"};
const char16_t *const Small[] = {u"", u"십", u"백", u"천"};
// Units of the four-digit groups; the later ones carry amounts of 17 and more digits.
const char16_t *const Groups[] = {u"", u"만", u"억", u"조", u"경", u"해", u"자", u"양", u"구", u"간", u"정", u"재", u"극"};
constexpr int GroupCount = int(sizeof(Groups) / sizeof(Groups[0]));
}

namespace KoreanAmount {

QString 한글금액(const QString &amount)
{
    QString digits;
    bool negative = false;
    for (const QChar c : amount.trimmed()) {
        if (c.isDigit())
            digits += c;
        else if (c == QLatin1Char('-') && digits.isEmpty())
            negative = true;
        else if (c == QLatin1Char('.'))
            break; // whole won only
    }
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return {};
    if (digits.size() > GroupCount * 4)
        return digits + u"원정"_s; // beyond every unit: the figures themselves

    QString out;
    const int n = int(digits.size());
    bool groupHasDigit = false;
    for (int i = 0; i < n; ++i) {
        const int pos = n - 1 - i; // position counted from the right
        const int d = digits.at(i).digitValue();
        if (d != 0) {
            out += QString::fromUtf16(Digits[d]);
            out += QString::fromUtf16(Small[pos % 4]);
            groupHasDigit = true;
        }
        if (pos % 4 == 0) {
            // The group's unit once, after its last non-zero digit.
            if (groupHasDigit)
                out += QString::fromUtf16(Groups[pos / 4]);
            groupHasDigit = false;
        }
    }
    return (negative ? u"마이너스 "_s : QString()) + out + u"원정"_s;
}

QString 한글금액(Money amount)
{
    return 한글금액(QString::number(amount.rounded().wholeWon()));
}

}
