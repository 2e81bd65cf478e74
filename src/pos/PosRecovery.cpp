/*
 * Persists the counter's slip in progress as a JSON file and puts it back on the cart after a
 * restart. The constructor claims one of up to 16 slot files by locking it; every later read,
 * write and removal goes through the claimed m_path and is skipped while no lock is held. store
 * serialises the partner, tender figures, card approvals and lines, restore rebuilds the cart and
 * tender from them, and savingSince and pending let start-up decide whether to offer the kept
 * slip.
 */
#include "pos/PosRecovery.h"
#include "core/Paths.h"
#include "pos/PosCart.h"
#include "pos/PosTender.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Money is stored as its raw integer in a string, so amounts survive JSON without floating-point
// rounding; a missing or non-numeric value reads back as zero.
QString raw(const Money &m) { return QString::number(m.raw()); }
Money money(const QJsonValue &v) { return Money::fromRaw(v.toString().toLongLong()); }
}

namespace {
// Copies of the program on one folder at once; more is a mistake, not a shop.
constexpr int kSlots = 16;
}

PosRecovery::PosRecovery(const QString &counter, const QString &path)
    : m_base(path.isEmpty() ? Paths::join(Paths::iniFolder(), u"pos_cart_"_s + counter + u".json"_s) : path),
      m_path(m_base)
{
    claim();
}

PosRecovery::~PosRecovery() = default;

// Slot 1 is the base file itself; for example, slot 3 of pos_cart_1.json is pos_cart_1-3.json in
// the same folder.
QString PosRecovery::slotPath(int slot) const
{
    if (slot <= 1)
        return m_base;
    const QFileInfo fi(m_base);
    const QString suffix = fi.suffix().isEmpty() ? QString() : u"."_s + fi.suffix();
    return fi.dir().filePath(fi.completeBaseName() + u"-"_s + QString::number(slot) + suffix);
}

bool PosRecovery::claim()
{
    if (m_lock)
        return true;
    // The lock files sit next to the cart files, so the folder has to exist first.
    QDir().mkpath(QFileInfo(m_base).absolutePath());
    for (int slot = 1; slot <= kSlots; ++slot) {
        const QString file = slotPath(slot);
        auto lock = std::make_unique<QLockFile>(file + u".lock"_s);
        // Only a dead owner makes a lock stale, never its age: a counter
        // may sit untouched for hours with a cart on it.
        lock->setStaleLockTime(0);
        // tryLock(0) does not wait: a lock held by a running copy fails at once with
        // LockFailedError, and the next slot is tried.
        if (lock->tryLock(0)) {
            m_path = file;
            m_lock = std::move(lock);
            return true;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return false; // the folder cannot hold a lock at all
    }
    // When every slot is taken, m_lock stays null; store calls claim again each time, so a slot
    // freed later can still be taken.
    return false;
}

bool PosRecovery::store(const PosCart &cart, const PosTender &tender, const QStringList &cardApprovals, const QString &savingSince)
{
    if (!claim())
        return false;
    // When there is nothing to keep (no lines, no approvals, nothing due), the file is removed
    // instead of an empty slip being written.
    if (cart.lineCount() == 0 && cardApprovals.isEmpty() && tender.due().isZero()) {
        discard();
        return true;
    }
    QJsonObject o;
    o[u"kind"_s] = cart.kind();
    o[u"date"_s] = cart.workDate();
    const PosPartner &p = cart.partner();
    o[u"partner"_s] = p.거래처코드;
    o[u"partnerName"_s] = p.거래처명;
    o[u"phone"_s] = p.전화번호;
    o[u"visit"_s] = p.최근방문일;
    o[u"open"_s] = raw(p.미금액);
    o[u"points"_s] = QString::number(p.현재포인트);
    o[u"sales"_s] = cart.salespersonCode();
    o[u"salesName"_s] = cart.salespersonName();
    o[u"memo"_s] = cart.memo();
    o[u"loadedDate"_s] = cart.loadedDate();
    o[u"loadedNumber"_s] = cart.loadedNumber();
    o[u"loadedHeld"_s] = cart.loadedHeld();
    o[u"due"_s] = raw(tender.due());
    o[u"cash"_s] = raw(tender.cash());
    o[u"card"_s] = raw(tender.card());
    o[u"discount"_s] = raw(tender.discount());
    o[u"received"_s] = raw(tender.received());
    o[u"approvals"_s] = QJsonArray::fromStringList(cardApprovals);
    if (!savingSince.isEmpty())
        o[u"saving"_s] = savingSince;
    QJsonArray lines;
    for (const PosLine &l : cart.lines()) {
        QJsonObject j;
        j[u"code"_s] = l.product.제품코드;
        j[u"name"_s] = l.product.제품명;
        j[u"scan"_s] = l.스캔코드;
        j[u"qty"_s] = l.수량;
        j[u"price"_s] = raw(l.단가);
        j[u"discount"_s] = raw(l.할인);
        j[u"box"_s] = l.박스판매;
        j[u"boxQty"_s] = l.BOX수량;
        j[u"basis"_s] = l.단가구분;
        j[u"ext"_s] = l.확장바코드;
        j[u"extPrice"_s] = raw(l.확장단가);
        lines.append(j);
    }
    o[u"lines"_s] = lines;
    // QSaveFile writes to a temporary file and only commit replaces m_path, so a crash mid-write
    // leaves the previous file whole.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    // flush hands Qt's buffer to the system, and fsync then forces it onto the disk, both before
    // the rename in commit.
    f.flush();
    ::fsync(f.handle()); // the point is surviving a power cut
    return f.commit();
}

QString PosRecovery::savingSince() const
{
    if (!owned())
        return QString();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QJsonDocument::fromJson(f.readAll()).object().value(u"saving"_s).toString();
}

bool PosRecovery::pending() const { return owned() && QFile::exists(m_path); }

void PosRecovery::discard()
{
    if (owned())
        QFile::remove(m_path);
}

bool PosRecovery::restore(PosCart &cart, PosTender &tender, QStringList *cardApprovals)
{
    if (!owned())
        return false;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    // An unreadable or non-object file returns before the reset, so the cart and tender stay as
    // they were.
    if (o.isEmpty())
        return false;
    cart.reset();
    tender.reset();
    cart.setKind(o.value(u"kind"_s).toInt());
    cart.setWorkDate(o.value(u"date"_s).toString());
    PosPartner p;
    p.거래처코드 = o.value(u"partner"_s).toString();
    p.거래처명 = o.value(u"partnerName"_s).toString();
    p.전화번호 = o.value(u"phone"_s).toString();
    p.최근방문일 = o.value(u"visit"_s).toString();
    p.미금액 = money(o.value(u"open"_s));
    p.현재포인트 = o.value(u"points"_s).toString().toLongLong();
    cart.setPartner(p);
    cart.setSalesperson(o.value(u"sales"_s).toString(), o.value(u"salesName"_s).toString());
    cart.setMemo(o.value(u"memo"_s).toString());
    // The link to a loaded slip is restored only when a slip number was kept.
    if (!o.value(u"loadedNumber"_s).toString().isEmpty())
        cart.setLoadedSlip(o.value(u"loadedDate"_s).toString(), o.value(u"loadedNumber"_s).toString(),
                           o.value(u"loadedHeld"_s).toBool());
    const QJsonArray lines = o.value(u"lines"_s).toArray();
    for (const QJsonValue &v : lines) {
        const QJsonObject j = v.toObject();
        PosLine l;
        if (!cart.lookup().byCode(j.value(u"code"_s).toString(), l.product)) {
            // Gone since: the line keeps what was kept, so the cashier sees it.
            l.product.제품코드 = j.value(u"code"_s).toString();
            l.product.제품명 = j.value(u"name"_s).toString();
        }
        l.스캔코드 = j.value(u"scan"_s).toString();
        l.수량 = j.value(u"qty"_s).toDouble();
        l.단가 = money(j.value(u"price"_s));
        l.할인 = money(j.value(u"discount"_s));
        l.박스판매 = j.value(u"box"_s).toBool();
        l.BOX수량 = j.value(u"boxQty"_s).toDouble();
        l.단가구분 = j.value(u"basis"_s).toInt();
        l.확장바코드 = j.value(u"ext"_s).toBool();
        l.확장단가 = money(j.value(u"extPrice"_s));
        // The amount is recomputed from the kept quantity, price and discount rather than read
        // from the file.
        l.금액 = PosCart::lineAmount(l.수량, l.단가, l.할인);
        cart.appendLine(l);
    }
    tender.setDue(money(o.value(u"due"_s)));
    tender.setCash(money(o.value(u"cash"_s)));
    tender.setCard(money(o.value(u"card"_s)));
    tender.setDiscount(money(o.value(u"discount"_s)));
    tender.setReceived(money(o.value(u"received"_s)));
    // Card approvals are optional for the caller; when a list is passed, its contents are
    // replaced.
    if (cardApprovals) {
        cardApprovals->clear();
        for (const QJsonValue &v : o.value(u"approvals"_s).toArray())
            *cardApprovals << v.toString();
    }
    return true;
}
