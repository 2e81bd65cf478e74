#pragma once
#include <QString>

// Card and identity numbers at rest: sealed with the key of the program
// folder (libsodium secretbox), beside a masked form that lists and a
// database copied without the key show.
namespace CardVault {
// The key file: 32 random bytes, readable only by the program's user.
QString keyPath();
// Loads the key, creating it on the first start; false (and logged) when
// the file cannot be made or read.
bool ensureKey();
// Drops the key held in memory (the program folder changed).
void forgetKey();

// "sb1:" + base64(nonce + box); "" when there is no key or no number.
QString seal(const QString &plain);
// The number, or "" when the text was sealed under another key or is damaged.
QString open(const QString &sealed);
// The stored number of a record: opened when sealed, else the column itself
// when it holds no mask; "" when it cannot be read here.
QString plain(const QString &column, const QString &sealed);

// What lists show: a card masked, a cash-receipt identity by its kind, a
// cheque number as it is.
QString masked(int messageType, int identityKind, const QString &number);
// The masked form of a stored column (a record written before sealing still
// holds the number itself).
QString shown(const QString &column, int messageType, int identityKind);

// Seals numbers still stored in clear (records written before sealing) and
// clears expiry and swiped data left on any record. Returns the count sealed,
// -1 on a database error.
int sealClearNumbers();
// First-start work: the key and the old clear numbers.
void atStart();
}
