#pragma once
#include <QList>
#include <QString>
#include <functional>

class cls전표마스터;
class cls입출상품;

// Posts slips: saving, cancelling and replacing a slip run as one sequence
// of steps over one context (closing lock, resource locks, header, lines,
// stock replay, products, partner daily totals, points, partner balance),
// inside one transaction with one retry policy (another till took the
// number, a conflict, a busy file, a broken connection). Each step throws
// on failure and nothing of a failed posting stays behind.
//
// The slip classes' operations (cls전표마스터::UpDate and Action전표저장,
// cls입출상품::UpDate) are thin callers of it. When the caller already
// holds the transaction the posting joins it and does not retry.
namespace SlipPosting {

// How a posting ended; the slip classes copy it into LastError and the like.
struct Outcome
{
    bool ok = false;
    bool refused = false; // closed date, missing slip and the like: said through the sink
    QString error;
    QString sqlState;
    int attempts = 0;
    bool otherStore = false; // logged in with another store's identity: no stock, balances or points
};

// Saves header and lines as a new slip (number MAX+1 of its work date).
// With replaceDate and replaceNumber that slip is cancelled in the same
// transaction (an edit). Fills the header's number, date and time and the
// lines' figures. within, when given, is the caller's own writes that stand
// or fall with the slip (a sale's card approvals): it runs as the last step,
// once the number is final, and again on every retry.
Outcome save(cls전표마스터 &header, QList<cls입출상품> &lines, const QString &replaceDate = QString(),
             const QString &replaceNumber = QString(),
             const std::function<void(const cls전표마스터 &)> &within = {});
// Cancels the slip named by the header's 작업일자 and 전표번호, lines and bookings.
Outcome cancel(cls전표마스터 &header);
// Adds lines to a saved slip (their 작업일자 and 전표번호 name it).
Outcome addLines(QList<cls입출상품> &lines);
// Cancels every line of a slip (not its header) and replays their products.
Outcome cancelLines(const QString &date, const QString &number, const QString &memo, bool progress);

// Test hooks. failAtStep(n) makes the n-th step of every following posting
// attempt throw (0: off); onStep sees every step before it runs.
void failAtStep(int n);
void onStep(std::function<void(int step, const QString &name)> hook);
// Names of the steps the last attempt ran, in order.
QStringList lastSteps();
}
