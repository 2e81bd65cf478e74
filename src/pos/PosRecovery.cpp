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

namespace {
QString raw(const Money &m) { return QString::number(m.raw()); }
Money money(const QJsonValue &v) { return Money::fromRaw(v.toString().toLongLong()); }
}

namespace {
// Copies of the program on one folder at once; more is a mistake, not a shop.
constexpr int kSlots = 16;
}

PosRecovery::PosRecovery(const QString &counter, const QString &path)
    : m_base(path.isEmpty() ? Paths::join(Paths::iniFolder(), QStringLiteral("pos_cart_") + counter + QStringLiteral(".json")) : path),
      m_path(m_base)
{
    claim();
}

PosRecovery::~PosRecovery() = default;

QString PosRecovery::slotPath(int slot) const
{
    if (slot <= 1)
        return m_base;
    const QFileInfo fi(m_base);
    const QString suffix = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral("-") + QString::number(slot) + suffix);
}

bool PosRecovery::claim()
{
    if (m_lock)
        return true;
    QDir().mkpath(QFileInfo(m_base).absolutePath());
    for (int slot = 1; slot <= kSlots; ++slot) {
        const QString file = slotPath(slot);
        auto lock = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
        // Only a dead owner makes a lock stale, never its age: a counter
        // may sit untouched for hours with a cart on it.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_path = file;
            m_lock = std::move(lock);
            return true;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return false; // the folder cannot hold a lock at all
    }
    return false;
}

bool PosRecovery::store(const PosCart &cart, const PosTender &tender, const QStringList &cardApprovals, const QString &savingSince)
{
    if (!claim())
        return false;
    if (cart.lineCount() == 0 && cardApprovals.isEmpty() && tender.due().isZero()) {
        discard();
        return true;
    }
    QJsonObject o;
    o[QStringLiteral("kind")] = cart.kind();
    o[QStringLiteral("date")] = cart.workDate();
    const PosPartner &p = cart.partner();
    o[QStringLiteral("partner")] = p.거래처코드;
    o[QStringLiteral("partnerName")] = p.거래처명;
    o[QStringLiteral("phone")] = p.전화번호;
    o[QStringLiteral("visit")] = p.최근방문일;
    o[QStringLiteral("open")] = raw(p.미금액);
    o[QStringLiteral("points")] = QString::number(p.현재포인트);
    o[QStringLiteral("sales")] = cart.salespersonCode();
    o[QStringLiteral("salesName")] = cart.salespersonName();
    o[QStringLiteral("memo")] = cart.memo();
    o[QStringLiteral("loadedDate")] = cart.loadedDate();
    o[QStringLiteral("loadedNumber")] = cart.loadedNumber();
    o[QStringLiteral("loadedHeld")] = cart.loadedHeld();
    o[QStringLiteral("due")] = raw(tender.due());
    o[QStringLiteral("cash")] = raw(tender.cash());
    o[QStringLiteral("card")] = raw(tender.card());
    o[QStringLiteral("discount")] = raw(tender.discount());
    o[QStringLiteral("received")] = raw(tender.received());
    o[QStringLiteral("approvals")] = QJsonArray::fromStringList(cardApprovals);
    if (!savingSince.isEmpty())
        o[QStringLiteral("saving")] = savingSince;
    QJsonArray lines;
    for (const PosLine &l : cart.lines()) {
        QJsonObject j;
        j[QStringLiteral("code")] = l.product.제품코드;
        j[QStringLiteral("name")] = l.product.제품명;
        j[QStringLiteral("scan")] = l.스캔코드;
        j[QStringLiteral("qty")] = l.수량;
        j[QStringLiteral("price")] = raw(l.단가);
        j[QStringLiteral("discount")] = raw(l.할인);
        j[QStringLiteral("box")] = l.박스판매;
        j[QStringLiteral("boxQty")] = l.BOX수량;
        j[QStringLiteral("basis")] = l.단가구분;
        j[QStringLiteral("ext")] = l.확장바코드;
        j[QStringLiteral("extPrice")] = raw(l.확장단가);
        lines.append(j);
    }
    o[QStringLiteral("lines")] = lines;
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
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
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("saving")).toString();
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
    if (o.isEmpty())
        return false;
    cart.reset();
    tender.reset();
    cart.setKind(o.value(QStringLiteral("kind")).toInt());
    cart.setWorkDate(o.value(QStringLiteral("date")).toString());
    PosPartner p;
    p.거래처코드 = o.value(QStringLiteral("partner")).toString();
    p.거래처명 = o.value(QStringLiteral("partnerName")).toString();
    p.전화번호 = o.value(QStringLiteral("phone")).toString();
    p.최근방문일 = o.value(QStringLiteral("visit")).toString();
    p.미금액 = money(o.value(QStringLiteral("open")));
    p.현재포인트 = o.value(QStringLiteral("points")).toString().toLongLong();
    cart.setPartner(p);
    cart.setSalesperson(o.value(QStringLiteral("sales")).toString(), o.value(QStringLiteral("salesName")).toString());
    cart.setMemo(o.value(QStringLiteral("memo")).toString());
    if (!o.value(QStringLiteral("loadedNumber")).toString().isEmpty())
        cart.setLoadedSlip(o.value(QStringLiteral("loadedDate")).toString(), o.value(QStringLiteral("loadedNumber")).toString(),
                           o.value(QStringLiteral("loadedHeld")).toBool());
    const QJsonArray lines = o.value(QStringLiteral("lines")).toArray();
    for (const QJsonValue &v : lines) {
        const QJsonObject j = v.toObject();
        PosLine l;
        if (!cart.lookup().byCode(j.value(QStringLiteral("code")).toString(), l.product)) {
            // Gone since: the line keeps what was kept, so the cashier sees it.
            l.product.제품코드 = j.value(QStringLiteral("code")).toString();
            l.product.제품명 = j.value(QStringLiteral("name")).toString();
        }
        l.스캔코드 = j.value(QStringLiteral("scan")).toString();
        l.수량 = j.value(QStringLiteral("qty")).toDouble();
        l.단가 = money(j.value(QStringLiteral("price")));
        l.할인 = money(j.value(QStringLiteral("discount")));
        l.박스판매 = j.value(QStringLiteral("box")).toBool();
        l.BOX수량 = j.value(QStringLiteral("boxQty")).toDouble();
        l.단가구분 = j.value(QStringLiteral("basis")).toInt();
        l.확장바코드 = j.value(QStringLiteral("ext")).toBool();
        l.확장단가 = money(j.value(QStringLiteral("extPrice")));
        l.금액 = PosCart::lineAmount(l.수량, l.단가, l.할인);
        cart.appendLine(l);
    }
    tender.setDue(money(o.value(QStringLiteral("due"))));
    tender.setCash(money(o.value(QStringLiteral("cash"))));
    tender.setCard(money(o.value(QStringLiteral("card"))));
    tender.setDiscount(money(o.value(QStringLiteral("discount"))));
    tender.setReceived(money(o.value(QStringLiteral("received"))));
    if (cardApprovals) {
        cardApprovals->clear();
        for (const QJsonValue &v : o.value(QStringLiteral("approvals")).toArray())
            *cardApprovals << v.toString();
    }
    return true;
}
