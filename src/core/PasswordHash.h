#pragma once
#include <QString>

// Salted password hashes (argon2id through libsodium).
namespace PasswordHash {
QString hash(const QString &plain);
bool isHash(const QString &stored);
// Compares with a stored hash; a stored value that is not a hash is an
// old plain-text password and is compared as text.
bool verify(const QString &stored, const QString &plain);
}
