#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// What closing a day would do, read before asking the user.
struct ClosingOutlook
{
    QString date;       // the day asked for, "yyyymmdd"
    QString lastClosed; // last valid closing, "" when none
    QString firstOpen;  // earliest day of the open slips it takes in, "" when none
    int slips = 0;      // live open slips dated on or before the day
    bool openOrders = false;
    QString refusal;    // why the day cannot be closed; empty when it can
};

// What cancelling the closing of a day would do.
struct CancelOutlook
{
    QString date;
    QString number;  // the valid closing of the day, "" when none
    int slips = 0;   // slips it took in
    QString refusal; // empty when it may be cancelled
};

// The daily closing: takes every open slip dated on or before a day into
// one closing (마감이력), stamps them, writes the carry-over of stock and the
// SM aggregates the after-closing reports read. The screen and the admin tool
// both run it; it talks to the user through the message sink only.
//
// Protocol: an in-progress row (committed first, so every PC sees the lock
// at once), then one transaction for the stamping, the aggregates, the
// carry-over, the history row and the removal of the in-progress row.
namespace DayClosing {
ClosingOutlook outlook(const QString &date);
// Closes the day; refusals and failures are reported through the sink.
// staff: code written as the closer.
bool close(const QString &date, const QString &staff);

// Only the last closing may be cancelled: cancelling an earlier one would
// leave its days locked by the later closing.
CancelOutlook cancelOutlook(const QString &date);
bool cancel(const QString &date, const QString &staff);

// A closing is the owner's work (level 3 and up where logins are used);
// false, with the message, for anyone else.
bool mayClose();
// The question the screen asks before closing or cancelling.
QString confirmText(const ClosingOutlook &o);
QString cancelConfirmText(const CancelOutlook &o);

// The steps of a closing, in order (the progress shows them).
QStringList steps();
// Test hooks: the closing fails at the step of that name ("" for none);
// hook runs as each step begins, inside the closing's transaction.
void failAtStep(const QString &step);
void onStep(std::function<void(const QString &)> hook);
}
