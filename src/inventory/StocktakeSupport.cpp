/*
 * Implements the shared stocktaking write helper, which runs the work inside the caller's
 * transaction or in its own, logging and reporting a failure, and the clock-time text.
 */
#include "inventory/StocktakeSupport.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"

using namespace Qt::StringLiterals;

namespace StocktakeSupport {
bool write(bool callerHolds, const std::function<void()> &work, const QString &routine)
{
    if (callerHolds) {
        work();
        return true;
    }
    bool ok = false;
    try {
        ok = Db::transact(work, 8);
    } catch (const SqlError &e) {
        Db::setLastError(e);
    }
    if (!ok) {
        logError(routine, Db::lastError());
        inform(u"ERROR"_s, u"재고조사 자료를 저장하지 못했습니다.\n\n"_s + Db::lastError(), MsgIcon::Critical);
    }
    return ok;
}

QString nowTime() { return Clock::now().toString(u"HH:mm:ss"_s); }
}
