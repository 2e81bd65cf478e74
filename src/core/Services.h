#pragma once
#include <QString>
#include <QStringList>

// What one module calls in another that it may not link: the domain classes
// call these interfaces, the program fills them once at start (Wiring).

// Prints the slip of a card approval (결제코드, reprint).
class CardSlipPrinter
{
public:
    virtual ~CardSlipPrinter() = default;
    virtual void printCardSlip(const QString &paymentCode, bool reprint) = 0;
};

// Prints the transaction statement of a slip (work date, slip number); true when printed.
class StatementPrinter
{
public:
    virtual ~StatementPrinter() = default;
    virtual bool printStatement(const QString &workDate, const QString &slipNo) = 0;
};

struct Services
{
    CardSlipPrinter *cardSlips = nullptr;  // required
    StatementPrinter *statements = nullptr; // required: 출력물 3 prints a statement instead of a receipt
    // The printer library "VornPrt_VozedO.dll" lies outside the program; without
    // one the report form prints the statement. Optional.
    StatementPrinter *printerLibrary = nullptr;

    // Names of the required services left unset.
    QStringList missing() const;
};

Services &services();

// The start-up check: false, with a message naming what is missing, when the
// program was put together without a required service.
bool servicesReady();
