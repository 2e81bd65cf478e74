/*
 * Holds the two warehouse-slip hooks given to setHooks. issue and cancel forward to them and do
 * nothing when a hook is unset, and available tells whether both are set.
 */
#include "slips/WarehouseLink.h"

namespace WarehouseLink {
namespace {
IssueHook g_issue;
CancelHook g_cancel;
}

void setHooks(IssueHook issue, CancelHook cancel)
{
    g_issue = std::move(issue);
    g_cancel = std::move(cancel);
}

bool available() { return bool(g_issue) && bool(g_cancel); }

Issued issue(const Request &r)
{
    if (!g_issue)
        return {};
    return g_issue(r);
}

void cancel(const QString &date, const QString &number)
{
    // A blank date or number is skipped, not passed to the hook.
    if (g_cancel && !date.trimmed().isEmpty() && !number.trimmed().isEmpty())
        g_cancel(date, number);
}
}
