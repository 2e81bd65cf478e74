#include "app/Wiring.h"
#include "core/Services.h"
#include "printing/cls출력.h"
#include "reports/cls전표출력.h"

namespace {
// Whether an approval prints a slip at all is the card module's reading of 카드출력.
class ReceiptCardSlips final : public CardSlipPrinter
{
public:
    void printCardSlip(const QString &paymentCode, bool reprint) override
    {
        cls출력 p;
        p.PRT영수증출력카드(paymentCode, reprint);
    }
};

// A receipt printer set to print statements hands the slip to the report engine.
class ReportStatements final : public StatementPrinter
{
public:
    bool printStatement(const QString &workDate, const QString &slipNo) override
    {
        return cls전표출력::Action거래명세서출력(workDate, slipNo);
    }
};
}

namespace Wiring {
void install()
{
    static ReceiptCardSlips cardSlips;
    static ReportStatements statements;
    Services &s = services();
    s.cardSlips = &cardSlips;
    s.statements = &statements;
}
}
