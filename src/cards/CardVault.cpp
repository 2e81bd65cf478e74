/*
 * Keeps card and identity numbers sealed at rest under one libsodium secretbox key per program
 * folder. key() loads that key file, creating it when it is missing, and caches it in g_key per
 * path. seal and open use the key, while plain, masked and shown choose which stored form to read
 * or display. sealClearNumbers converts rows that still hold a number in clear, and atStart runs
 * it once a key exists.
 */
#include "cards/CardVault.h"
#include "cards/CardMask.h"
#include "core/Db.h"
#include "core/ErrorLog.h"
#include "core/Paths.h"
#include <QFile>
#include <QSqlQuery>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kPrefix = u"sb1:"_s;
constexpr int kKeyBytes = crypto_secretbox_KEYBYTES;

struct Key
{
    QString path;
    unsigned char bytes[kKeyBytes];
    bool loaded = false;
};
Key g_key;

void fail(const QString &what)
{
    logError(u"CardVault"_s, what + u" ("_s + CardVault::keyPath() + u")"_s);
}

bool readAll(int fd, unsigned char *out, int n)
{
    int got = 0;
    while (got < n) {
        // read may return fewer bytes than asked, so this loops; a 0 or an error before n bytes is
        // a failure. The last read must then hit end of file, so a longer file is rejected.
        const ssize_t r = ::read(fd, out + got, size_t(n - got));
        if (r <= 0)
            return false;
        got += int(r);
    }
    unsigned char extra;
    return ::read(fd, &extra, 1) == 0; // exactly the key, nothing after it
}

// Opens the key file; tightens its permissions when someone widened them.
bool loadFile(const QByteArray &path, unsigned char *out, bool *missing)
{
    *missing = false;
    // O_NOFOLLOW refuses a symbolic link at the key path. Only ENOENT counts as missing, so other
    // open errors never lead to a new key being made.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *missing = errno == ENOENT;
        return false;
    }
    struct stat st;
    // Requires a regular file of exactly the key size. Any group or other permission bits (mode &
    // 077) are removed before the key is read.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == kKeyBytes;
    if (ok && (st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)
        ok = false;
    ok = ok && readAll(fd, out, kKeyBytes);
    ::close(fd);
    return ok;
}

// Writes a fresh key beside the final name and links it into place, so two
// programs starting at once end up with the same key.
bool createFile(const QByteArray &path, unsigned char *out)
{
    // The process id in the temporary name keeps two starting programs apart; O_EXCL refuses a
    // leftover file of that name.
    const QByteArray tmp = path + ".new" + QByteArray::number(qint64(::getpid()));
    ::unlink(tmp.constData());
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    unsigned char fresh[kKeyBytes];
    randombytes_buf(fresh, sizeof fresh);
    const bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, fresh, sizeof fresh) == ssize_t(sizeof fresh)
        && ::fsync(fd) == 0;
    ::close(fd);
    sodium_memzero(fresh, sizeof fresh);
    if (!written) {
        ::unlink(tmp.constData());
        return false;
    }
    // link fails with EEXIST when another program placed its key first. The key is then read back
    // from the final path, so both programs use the key that won.
    const bool linked = ::link(tmp.constData(), path.constData()) == 0;
    const int linkErr = errno;
    ::unlink(tmp.constData());
    if (!linked && linkErr != EEXIST)
        return false;
    bool missing = false;
    return loadFile(path, out, &missing);
}

const unsigned char *key()
{
    const QString path = CardVault::keyPath();
    if (g_key.loaded && g_key.path == path)
        return g_key.bytes;
    // A different program folder, or no key loaded yet, drops the old bytes before the new path is
    // loaded.
    CardVault::forgetKey();
    if (sodium_init() < 0)
        return nullptr;
    const QByteArray p = QFile::encodeName(path);
    bool missing = false;
    bool ok = loadFile(p, g_key.bytes, &missing);
    // Only a missing file leads to creating one; an existing file that cannot be read or has the
    // wrong size is logged and kept.
    if (!ok && missing) {
        Paths::ensureFolders();
        ok = createFile(p, g_key.bytes);
        if (!ok)
            fail(u"카드번호 암호키를 만들 수 없습니다: "_s + QString::fromLocal8Bit(std::strerror(errno)));
    } else if (!ok) {
        fail(u"카드번호 암호키를 읽을 수 없습니다"_s);
    }
    if (!ok) {
        sodium_memzero(g_key.bytes, sizeof g_key.bytes);
        return nullptr;
    }
    g_key.path = path;
    g_key.loaded = true;
    return g_key.bytes;
}
}

namespace CardVault {
QString keyPath() { return Paths::inProgram(u"tarvix-card.key"_s); }

bool ensureKey() { return key() != nullptr; }

void forgetKey()
{
    sodium_memzero(g_key.bytes, sizeof g_key.bytes);
    g_key.loaded = false;
    g_key.path.clear();
}

QString seal(const QString &plainText)
{
    const unsigned char *k = key();
    if (!k || plainText.isEmpty())
        return {};
    QByteArray msg = plainText.toUtf8();
    // The layout is the nonce followed by the MAC and the ciphertext. A 16-digit number gives 24 +
    // 16 + 16 = 56 bytes, which is 76 base64 characters, or 80 with the prefix.
    QByteArray out(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + msg.size(), '\0');
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    randombytes_buf(o, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(o + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(msg.constData()),
                          quint64(msg.size()), o, k);
    sodium_memzero(msg.data(), size_t(msg.size()));
    return kPrefix + QString::fromLatin1(out.toBase64());
}

QString open(const QString &sealed)
{
    if (!sealed.startsWith(kPrefix))
        return {};
    const QByteArray box = QByteArray::fromBase64(sealed.mid(kPrefix.size()).toLatin1());
    const int minSize = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    const unsigned char *k = key();
    if (!k || box.size() <= minSize)
        return {};
    QByteArray msg(box.size() - minSize, '\0');
    const auto *b = reinterpret_cast<const unsigned char *>(box.constData());
    // Decryption fails, and "" is returned, when the key differs or any byte of the box was
    // changed.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(msg.data()), b + crypto_secretbox_NONCEBYTES,
                                   quint64(box.size()) - crypto_secretbox_NONCEBYTES, b, k)
        != 0)
        return {};
    const QString out = QString::fromUtf8(msg);
    sodium_memzero(msg.data(), size_t(msg.size()));
    return out;
}

QString plain(const QString &column, const QString &sealed)
{
    // A sealed column wins. Without one, a column containing '*' is already masked and yields "",
    // while a column without '*' is a number stored before sealing and is returned as it is.
    if (!sealed.trimmed().isEmpty())
        return open(sealed.trimmed());
    return column.contains(u'*') ? QString() : column.trimmed();
}

QString masked(int messageType, int identityKind, const QString &number)
{
    const QString n = number.trimmed();
    if (n.isEmpty())
        return {};
    if (messageType == 21)
        return n; // a cheque number is printed on the cheque itself
    if (messageType == 27 || messageType == 28)
        return CardMask::identity(identityKind, n);
    return CardMask::card(n);
}

QString shown(const QString &column, int messageType, int identityKind)
{
    // A masked column (one containing '*') is shown as stored; an unsealed number is masked here.
    return column.contains(u'*') ? column.trimmed() : masked(messageType, identityKind, column);
}

int sealClearNumbers()
{
    if (!ensureKey())
        return 0;
    int sealed = 0;
    try {
        // Records written before sealing hold the number itself and no mask.
        const Db::Rows rows = Db::select(u"SELECT 결제코드, 카드번호, 전문구분코드, 신용확인종류 FROM 신용결제마스터 "
                                         "WHERE COALESCE(카드번호암호, '') = '' AND COALESCE(카드번호, '') <> '' "
                                         "AND 카드번호 NOT LIKE '%*%'"_s);
        // A failed transaction, a failed clearing update or any SqlError makes the function return
        // -1.
        if (!rows.isEmpty()
            && !Db::transact([&] {
                   // The count is reset at the start of the transaction body, so it covers only
                   // the rows that body writes.
                   sealed = 0;
                   for (const auto &r : rows) {
                       QString number = r.value(1).toString().trimmed();
                       // Each row gets its mask in 카드번호 and the sealed number in 카드번호암호; the local
                       // copy is then overwritten.
                       Db::run(u"UPDATE 신용결제마스터 SET 카드번호 = ?, 카드번호암호 = ? WHERE 결제코드 = ?"_s,
                               {masked(r.value(2).toInt(), r.value(3).toInt(), number), seal(number), r.value(0)});
                       number.fill(u' ');
                       ++sealed;
                   }
               }))
            return -1;
        if (!Db::exec(u"UPDATE 신용결제마스터 SET 유효기간 = '', Swpie = '' WHERE COALESCE(유효기간, '') <> '' "
                      "OR COALESCE(Swpie, '') <> ''"_s))
            return -1;
    } catch (const SqlError &) {
        return -1;
    }
    return sealed;
}

void atStart()
{
    if (!ensureKey())
        return;
    // Sealing is tried only when a key exists, and a -1 result is logged with the database's last
    // error.
    if (sealClearNumbers() < 0)
        fail(u"카드번호 암호화 실패: "_s + Db::lastError());
}
}
