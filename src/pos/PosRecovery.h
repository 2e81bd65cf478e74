#pragma once
#include <QString>
#include <QStringList>

class PosCart;
class PosTender;

// Keeps the counter's slip in progress on disk after every change, so a
// crash or power cut loses nothing: the next start offers it back. One file
// per counter in the PC's folder, replaced atomically and flushed to disk.
class PosRecovery
{
public:
    // path: the file; empty = "pos_cart_<counter>.json" in the INI folder.
    explicit PosRecovery(const QString &counter = QStringLiteral("1"), const QString &path = QString());

    QString path() const { return m_path; }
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
    QString m_path;
};
