/*
 * Turns passwords into libsodium's self-describing argon2 strings and checks them against stored
 * values. libsodium is set up once, on first use. When setup fails, hashing returns an empty
 * string and any hash check fails.
 */
#include "core/PasswordHash.h"
#include <sodium.h>

namespace {
bool ready()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}
}

namespace PasswordHash {
QString hash(const QString &plain)
{
    if (!ready())
        return {};
    const QByteArray p = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Uses the interactive time limit but only a quarter of the interactive memory limit.
    if (crypto_pwhash_str(out, p.constData(), quint64(p.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE / 4) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool verify(const QString &stored, const QString &plain)
{
    if (!isHash(stored))
        return !stored.isEmpty() && stored == plain;
    if (!ready())
        return false;
    const QByteArray s = stored.toLatin1();
    const QByteArray p = plain.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), p.constData(), quint64(p.size())) == 0;
}
}
