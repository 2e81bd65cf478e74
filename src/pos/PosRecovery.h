#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

class PosCart;
class PosTender;

// Keeps the counter's slip in progress on disk after every change, so a
// crash or power cut loses nothing: the next start offers it back. One file
// per counter in the PC's folder, replaced atomically and flushed to disk.
//
// The file belongs to the running copy that holds its lock: a second copy on
// the same folder takes the next free file ("<name>-2.json", ...) and never
// sees, offers or removes a cart a living copy holds. A copy that died
// leaves its lock stale, so its cart is offered to the next copy that starts.
class PosRecovery
{
public:
    // path: the file; empty = "pos_cart_<counter>.json" in the INI folder.
    explicit PosRecovery(const QString &counter = QStringLiteral("1"), const QString &path = QString());
    ~PosRecovery();
    PosRecovery(const PosRecovery &) = delete;
    PosRecovery &operator=(const PosRecovery &) = delete;

    // The file this copy keeps its cart in (after claiming one).
    QString path() const { return m_path; }
    // This copy holds the lock of a kept-cart file; without it nothing is
    // read, written or removed.
    bool owned() const { return m_lock != nullptr; }
    // Writes cart, tender and pending card approvals; an empty cart (and no
    // approvals) removes the file.
    // savingSince: the time a save of this slip began (empty: not saving), so
    // a crash right after the save committed does not offer the sale twice.
    bool store(const PosCart &cart, const PosTender &tender, const QStringList &cardApprovals, const QString &savingSince = QString());
    QString savingSince() const;
    bool pending() const;
    // Puts the kept slip back on the cart (products re-read by code, figures as
    // kept); false when there is none or it cannot be read.
    bool restore(PosCart &cart, PosTender &tender, QStringList *cardApprovals);
    void discard();

private:
    bool claim();
    QString slotPath(int slot) const;

    QString m_base;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
