#pragma once
#include <QString>
#include <functional>

// Small shared pieces of the stocktaking classes.
namespace StocktakeSupport {
// Runs a write in its own transaction, or in the caller's (then a failure
// throws on to the caller). Reports a failure of its own transaction.
bool write(bool callerHolds, const std::function<void()> &work, const QString &routine);
// Text for a bound text column: never NULL.
inline QString t(const QString &s)
{
    using namespace Qt::StringLiterals;
    return s.isNull() ? u""_s : s;
}
// "HH:mm:ss" of now.
QString nowTime();
}
