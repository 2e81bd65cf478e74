#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Control characters in texts headed for the database. PostgreSQL refuses a
// NUL in text and SQLite keeps it, so both get the same cleaned text: NUL and
// the other C0 controls are removed, tab, CR and LF (memos) are kept.
namespace TextGuard {
bool isRemoved(QChar c);
// The text without the removed characters; changed tells whether any were.
QString clean(const QString &text, bool *changed = nullptr);
// The bound values of one statement on db with every text cleaned. When the
// statement writes and something was removed, the user is told once (the
// same text is not reported again by the other statements of one save);
// inside a transaction the message waits for the event loop, so no
// message box holds the database while it is open.
QVariantList binds(const QVariantList &values, const QString &sql, const QSqlDatabase &db);
// Forgets what was reported (tests).
void resetReported();
}
