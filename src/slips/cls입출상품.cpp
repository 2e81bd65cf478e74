#include "slips/cls입출상품.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"
#include "slips/SlipKind.h"
#include "slips/StockReplay.h"
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

using namespace SlipSupport;

namespace {
const char *LineColumns =
    "작업일자, 전표번호, 일련번호, 제품코드, 제품명, 수량, BOX수량, 단가, 세액, 제품분류, 가격분류, 단가구분, 거래단가, 비고, "
    "Del_Chk, UP_Date, UP_Count, Chk_Memo, 거래금액, 규격, 유효기간, 유효기간비고, 전표종류, 전재고, 현재고, 재고단가, 이익금, "
    "매장코드, 재고단가여부, 사이즈번호";

QString blankIfEmpty(const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

// Writes the replayed figures of the lines that changed, many lines to a
// statement (a back-dated slip rewrites every later line of the product).
void writeLines(const QList<StockReplay::Line> &lines, const QList<bool> &changed)
{
    QList<int> todo;
    for (int i = 0; i < lines.size(); ++i)
        if (changed.at(i))
            todo << i;
    const QString st = store();
    constexpr int PerStatement = 80;
    for (int from = 0; from < todo.size(); from += PerStatement) {
        const int n = std::min<int>(PerStatement, int(todo.size()) - from);
        QVariantList b;
        if (n == 1) {
            const StockReplay::Line &l = lines.at(todo.at(from));
            Db::run(QStringLiteral("UPDATE 입출상품 SET 전재고 = ?, 현재고 = ?, 재고단가 = ?, 이익금 = ? "
                                   "WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ? AND 매장코드 = ?"),
                    {l.전재고, l.현재고, l.재고단가.toDb(), l.이익금.toDb(), l.작업일자, l.전표번호, l.일련번호, st});
            continue;
        }
        static const QString row = QStringLiteral("(CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION), CAST(? AS BIGINT), "
                                                  "CAST(? AS BIGINT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS INTEGER))");
        QStringList rows;
        for (int k = 0; k < n; ++k) {
            const StockReplay::Line &l = lines.at(todo.at(from + k));
            b << l.전재고 << l.현재고 << l.재고단가.toDb() << l.이익금.toDb() << l.작업일자 << l.전표번호 << l.일련번호;
            rows << row;
        }
        b << st;
        Db::run(QStringLiteral("UPDATE 입출상품 SET 전재고 = v.column1, 현재고 = v.column2, 재고단가 = v.column3, 이익금 = v.column4 "
                               "FROM (VALUES ")
                    + rows.join(QStringLiteral(", "))
                    + QStringLiteral(") AS v WHERE 입출상품.작업일자 = v.column5 AND 입출상품.전표번호 = v.column6 "
                                     "AND 입출상품.일련번호 = v.column7 AND 입출상품.매장코드 = ?"),
                b);
    }
}

struct ProductRow
{
    QString code;
    QString name;
    QString 제품분류;
    QString 가격분류;
    Money 입고단가;
    double 재고수량 = 0;
    Money 평균단가;
    QString 최근매입처;
    QString 최근매입일;
    double 최근매입수량 = 0;
};

ProductRow productFrom(const QSqlQuery &q)
{
    ProductRow p;
    p.code = q.value(0).toString();
    p.name = ValueUtility::text(q.value(1));
    p.입고단가 = Money::fromDb(q.value(2));
    p.재고수량 = ValueUtility::toDouble(q.value(3));
    p.평균단가 = Money::fromDb(q.value(4));
    p.최근매입처 = ValueUtility::text(q.value(5));
    p.최근매입일 = ValueUtility::text(q.value(6));
    p.최근매입수량 = ValueUtility::toDouble(q.value(7));
    p.제품분류 = ValueUtility::text(q.value(8));
    p.가격분류 = ValueUtility::text(q.value(9));
    return p;
}

const char *ProductSelect = "SELECT 제품코드, 제품명, 입고단가, 재고수량, 평균단가, 최근매입처, 최근매입일, 최근매입수량, 제품분류, 가격분류 FROM 사용상품";

// Reads one product; exists is false when there is no row.
ProductRow readProduct(const QString &code, bool *exists)
{
    ProductRow p;
    QSqlQuery q = Db::run(QString::fromUtf8(ProductSelect) + QStringLiteral(" WHERE 제품코드 = ? LIMIT 1"), {code});
    *exists = q.next();
    if (*exists)
        p = productFrom(q);
    p.code = code;
    return p;
}

double replayOne(const ProductRow &p, bool exists, const QString &fromKey);

// Replays one product's lines and writes lines and product. Returns the stock.
// Writes the result of a replay to the product: stock, cost and last purchase.
double writeProduct(const ProductRow &p, bool exists, const StockReplay::State &st, const QString &fromKey)
{
    if (!exists)
        return st.stock;
    QString partner = p.최근매입처, date = p.최근매입일;
    double qty = p.최근매입수량;
    if (st.purchaseMet) {
        partner = st.lastPartner;
        date = blankIfEmpty(st.lastDate);
        qty = st.lastQty;
    } else if (fromKey.isEmpty() || p.최근매입일.trimmed() >= fromKey.left(8)) {
        // The remembered purchase may be one that was just cancelled: take
        // the last live purchase before the replayed lines instead.
        partner.clear();
        date = QStringLiteral(" ");
        qty = 0;
        if (!fromKey.isEmpty()) {
            const QString d = fromKey.left(8), n = fromKey.mid(8);
            QSqlQuery q = Db::run(QStringLiteral("SELECT i.작업일자, i.수량, h.거래처코드 FROM 입출상품 i LEFT JOIN 전표마스터 h "
                                                 "ON h.작업일자 = i.작업일자 AND h.전표번호 = i.전표번호 WHERE i.제품코드 = ? AND i.매장코드 = ? "
                                                 "AND i.Del_Chk = 0 AND i.전표종류 = 0 AND (i.작업일자 < ? OR (i.작업일자 = ? AND i.전표번호 < ?)) "
                                                 "ORDER BY i.작업일자 DESC, i.전표번호 DESC, i.일련번호 DESC LIMIT 1"),
                                  {p.code, store(), d, d, n});
            if (q.next()) {
                date = q.value(0).toString();
                qty = ValueUtility::toDouble(q.value(1));
                partner = ValueUtility::text(q.value(2));
            }
        }
    }
    const bool same = std::fabs(p.재고수량 - st.stock) <= QtyEpsilon && p.평균단가 == st.cost && p.최근매입처 == partner
                      && p.최근매입일 == date && std::fabs(p.최근매입수량 - qty) <= QtyEpsilon;
    if (!same)
        Db::run(QStringLiteral("UPDATE 사용상품 SET 재고수량 = ?, 평균단가 = ?, 최근매입처 = ?, 최근매입일 = ?, 최근매입수량 = ? "
                               "WHERE 제품코드 = ?"),
                {st.stock, st.cost.toDb(), nn(partner), nn(date), qty, p.code});
    return st.stock;
}

double replayProduct(const ProductRow &p, bool exists, const StockReplay::Start &start, QList<StockReplay::Line> &lines,
                     const QString &fromKey)
{
    StockReplay::State st;
    st.stock = start.stock;
    st.cost = start.cost;
    st.purchasePrice = p.입고단가;
    QList<bool> changed;
    changed.reserve(lines.size());
    for (StockReplay::Line &l : lines)
        changed << StockReplay::apply(st, l);
    writeLines(lines, changed);
    return writeProduct(p, exists, st, fromKey);
}
}

namespace {
// Replays one product from fromKey (or from the closing) with the product row already read.
double replayOne(const ProductRow &p, bool exists, const QString &fromKey)
{
    const QString closing = replayClosingDate();
    const StockReplay::Start start = fromKey.isEmpty() ? StockReplay::carryOver(p.code) : StockReplay::before(p.code, fromKey, closing);
    QList<StockReplay::Line> lines = StockReplay::load(p.code, p.code, fromKey, closing);
    return replayProduct(p, exists, start, lines, fromKey);
}
}

bool cls입출상품::RecordSelect(const QString &date, const QString &number, int line)
{
    try {
        QSqlQuery q = Db::run(QStringLiteral("SELECT * FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ? "
                                             "AND 매장코드 = ? AND Del_Chk = 0"),
                              {WorkDate::strip(date), number, line, store()});
        if (!q.next())
            return false;
        const QSqlRecord r = q.record();
        using namespace ValueUtility;
        작업일자 = text(r, QStringLiteral("작업일자"));
        전표번호 = text(r, QStringLiteral("전표번호"));
        일련번호 = toInt(r, QStringLiteral("일련번호"));
        제품코드 = text(r, QStringLiteral("제품코드"));
        제품명 = text(r, QStringLiteral("제품명"));
        수량 = toDouble(r, QStringLiteral("수량"));
        BOX수량 = toDouble(r, QStringLiteral("BOX수량"));
        단가 = money(r, QStringLiteral("단가"));
        세액 = money(r, QStringLiteral("세액"));
        제품분류 = text(r, QStringLiteral("제품분류"));
        가격분류 = text(r, QStringLiteral("가격분류"));
        단가구분 = toInt(r, QStringLiteral("단가구분"));
        거래단가 = money(r, QStringLiteral("거래단가"));
        비고 = text(r, QStringLiteral("비고"));
        Del_Chk = toInt(r, QStringLiteral("Del_Chk"));
        UP_Date = text(r, QStringLiteral("UP_Date"));
        UP_Count = toInt(r, QStringLiteral("UP_Count"));
        Chk_Memo = text(r, QStringLiteral("Chk_Memo"));
        거래금액 = money(r, QStringLiteral("거래금액"));
        규격 = text(r, QStringLiteral("규격"));
        유효기간 = text(r, QStringLiteral("유효기간"));
        유효기간비고 = text(r, QStringLiteral("유효기간비고"));
        전표종류 = toInt(r, QStringLiteral("전표종류"));
        전재고 = toDouble(r, QStringLiteral("전재고"));
        현재고 = toDouble(r, QStringLiteral("현재고"));
        재고단가 = money(r, QStringLiteral("재고단가"));
        이익금 = money(r, QStringLiteral("이익금"));
        매장코드 = text(r, QStringLiteral("매장코드"));
        재고단가여부 = toInt(r, QStringLiteral("재고단가여부"));
        사이즈번호 = toInt(r, QStringLiteral("사이즈번호"));
        단가_부가세포함 = money(r, QStringLiteral("단가_부가세포함"));
        return true;
    } catch (const SqlError &e) {
        LastError = e.text;
        return false;
    }
}

namespace {
int nextLineNumber(const QString &date, const QString &number)
{
    QSqlQuery q = Db::run(QStringLiteral("SELECT MAX(일련번호) FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ?"), {WorkDate::strip(date), number});
    return (q.next() ? ValueUtility::toInt(q.value(0)) : 0) + 1;
}
}

int cls입출상품::New일련번호(const QString &date, const QString &number)
{
    try {
        return nextLineNumber(date, number);
    } catch (const SqlError &e) {
        LastError = e.text;
        return 1;
    }
}

bool cls입출상품::Delete(const QString &date, const QString &number, int line)
{
    return Db::exec(QStringLiteral("DELETE FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND 일련번호 = ?"),
                    {WorkDate::strip(date), number, line});
}

bool cls입출상품::UpDate()
{
    Status = 3;
    LastError.clear();
    LastSqlState.clear();
    if (작업구분 != 0 && 작업구분 != 2) {
        if (Db::inTransaction()) {
            try {
                Transaction doom; // an uncommitted inner guard rolls the caller's work back
            } catch (const SqlError &) {
            }
        }
        reportMissingWorkKind();
        return false;
    }
    작업일자 = WorkDate::strip(작업일자);
    if (작업일자.isEmpty() || 전표번호.trimmed().isEmpty()) {
        inform(QStringLiteral("디버깅메세지"), QStringLiteral("작업일자, 전표번호 누락 체크(수정사항)"));
        return false;
    }
    const cls입출상품 original = *this;
    ClosingDateScope sameClosing;
    auto work = [&] {
        *this = original; // a retried transaction starts again from the caller's values
        if (작업구분 == 0)
            insertLine();
        else
            cancelLines();
    };
    if (CallerHoldsTransaction || Db::inTransaction()) {
        try {
            Transaction t;
            work();
            t.commit();
        } catch (const SqlError &e) {
            LastError = e.text;
            LastSqlState = e.sqlState;
            logError(QStringLiteral("cls입출상품:UpDate"), e.text + QStringLiteral(" | ") + e.sql);
            return false;
        }
    } else if (!Db::transact(work)) {
        LastError = Db::lastError();
        inform(QStringLiteral("자료저장"), QStringLiteral("입출상품 저장 오류\n\n") + LastError, MsgIcon::Critical);
        return false;
    }
    Status = 작업구분 == 0 ? 0 : 2;
    return true;
}

void cls입출상품::insertLine()
{
    if (!m_hint.productLocked)
        lockProduct(제품코드);
    // The slip's kind, partner and revaluation mark come from its header.
    QString partner;
    if (m_hint.known) {
        partner = m_hint.partner;
        전표종류 = m_hint.kind;
        재고단가여부 = m_hint.revaluation;
        일련번호 = m_hint.line > 0 ? m_hint.line : nextLineNumber(작업일자, 전표번호);
    } else {
        QSqlQuery h = Db::run(QStringLiteral("SELECT 거래처코드, 전표종류, 재고단가여부 FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"),
                              {작업일자, 전표번호});
        if (h.next()) {
            partner = ValueUtility::text(h.value(0));
            전표종류 = ValueUtility::toInt(h.value(1));
            재고단가여부 = ValueUtility::toInt(h.value(2));
        }
        일련번호 = nextLineNumber(작업일자, 전표번호);
    }
    bool exists = false;
    ProductRow product = readProduct(제품코드, &exists);
    if (exists) {
        제품분류 = product.제품분류;
        가격분류 = product.가격분류;
    }
    UP_Date = Clock::stamp();
    UP_Count = 0;
    Del_Chk = 0;
    매장코드 = store();
    유효기간 = blankIfEmpty(유효기간);
    유효기간비고 = blankIfEmpty(유효기간비고);
    전재고 = 0;
    현재고 = 0;
    재고단가 = Money();
    이익금 = Money();

    const bool vatIncluded = settings().ini.num(QStringLiteral("부가세포함여부")) == 1;
    const Money price = vatIncluded ? 거래단가 : 단가;
    // Sales made while a product had no cost were costed at its purchase
    // price: a new purchase price changes them, wherever they lie.
    const bool fullReplay = 전표종류 == 0 && exists && product.입고단가 != price;
    const bool replay = !otherStoreLogin();
    const QString key = 작업일자 + 전표번호;
    // A line after every other line of its product (the usual sale) gets its
    // figures at once; anything else is replayed after the insert.
    bool appended = false;
    StockReplay::State appendedState;
    if (replay && !fullReplay) {
        const QString closing = replayClosingDate();
        if (작업일자 > closing && !StockReplay::anyFrom(제품코드, key, closing)) {
            const StockReplay::Start start = StockReplay::before(제품코드, key, closing);
            appendedState.stock = start.stock;
            appendedState.cost = start.cost;
            appendedState.purchasePrice = product.입고단가;
            StockReplay::Line self;
            self.제품코드 = 제품코드;
            self.작업일자 = 작업일자;
            self.전표번호 = 전표번호;
            self.일련번호 = 일련번호;
            self.전표종류 = 전표종류;
            self.수량 = 수량;
            self.거래단가 = 거래단가;
            self.거래처코드 = partner;
            StockReplay::apply(appendedState, self);
            전재고 = self.전재고;
            현재고 = self.현재고;
            재고단가 = self.재고단가;
            이익금 = self.이익금;
            appended = true;
        }
    }
    Db::run(QStringLiteral("INSERT INTO 입출상품 (") + QString::fromUtf8(LineColumns)
                + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {작업일자, 전표번호, 일련번호, nn(제품코드), nn(제품명), 수량, BOX수량, 단가.toDb(), 세액.toDb(), nn(제품분류), nn(가격분류),
             단가구분, 거래단가.toDb(), nn(비고), Del_Chk, UP_Date, UP_Count, nn(Chk_Memo), 거래금액.toDb(), nn(규격), 유효기간,
             유효기간비고, 전표종류, 전재고, 현재고, 재고단가.toDb(), 이익금.toDb(), 매장코드, 재고단가여부, 사이즈번호});

    if (전표종류 == 1 && settings().store.num(QStringLiteral("상품단가수정")) == 1) {
        const bool barcodeMatches = 바코드.trimmed().isEmpty()
            || Db::run(QStringLiteral("SELECT 1 FROM 사용상품 WHERE 제품코드 = ? AND 바코드 = ?"), {제품코드, 바코드.trimmed()}).next();
        QString column;
        if (단가구분 == 1)
            column = QStringLiteral("도매단가");
        else if (단가구분 == 2)
            column = QStringLiteral("소매단가");
        else if (단가구분 == 20)
            column = QStringLiteral("기본단가");
        if (barcodeMatches && !column.isEmpty())
            Db::run(QStringLiteral("UPDATE 사용상품 SET ") + column + QStringLiteral(" = ? WHERE 제품코드 = ?"), {price.toDb(), 제품코드});
    }
    if (전표종류 == 0) {
        QString sql = QStringLiteral("UPDATE 사용상품 SET 최근매입처 = ?, 최근매입일 = ?, 최근매입수량 = ?, 입고단가 = ?");
        QVariantList binds{nn(partner), 작업일자, 수량, price.toDb()};
        if (settings().store.num(QStringLiteral("매입거래처관리")) == 2) {
            sql += QStringLiteral(", 매입거래처 = ?");
            binds << nn(partner);
        }
        sql += QStringLiteral(" WHERE 제품코드 = ?");
        binds << 제품코드;
        Db::run(sql, binds);
        product.최근매입처 = nn(partner);
        product.최근매입일 = 작업일자;
        product.최근매입수량 = 수량;
        product.입고단가 = price;
    }
    if (수량 < 0)
        Db::run(QStringLiteral("UPDATE 전표마스터 SET ETC_CHK = ? WHERE 작업일자 = ? AND 전표번호 = ?"),
                {SlipKind::opposite(전표종류), 작업일자, 전표번호});
    if (!replay)
        return;
    if (appended)
        writeProduct(product, exists, appendedState, key);
    else
        replayOne(product, exists, fullReplay ? QString() : key);
}

void cls입출상품::cancelLines()
{
    struct Row
    {
        int seq;
        QString product;
    };
    QList<Row> lines;
    {
        QSqlQuery q = Db::run(QStringLiteral("SELECT 일련번호, 제품코드 FROM 입출상품 WHERE 작업일자 = ? AND 전표번호 = ? AND 매장코드 = ? "
                                             "AND Del_Chk = 0 ORDER BY 일련번호"),
                              {작업일자, 전표번호, store()});
        while (q.next())
            lines << Row{q.value(0).toInt(), q.value(1).toString()};
    }
    QStringList products;
    for (const Row &r : lines)
        if (!products.contains(r.product))
            products << r.product;
    QStringList locking = products;
    std::sort(locking.begin(), locking.end());
    lockProducts(locking);
    const QString memo = 삭제메모 + Clock::stamp();
    const QString now = Clock::stamp();
    for (int i = 0; i < lines.size(); ++i) {
        if (진행표시)
            sink().progress(QStringLiteral("총 ") + QString::number(lines.size()) + QStringLiteral(" 건중 ") + QString::number(i + 1)
                                + QStringLiteral("건을 삭제중입니다"),
                            i + 1, int(lines.size()));
        Db::run(QStringLiteral("UPDATE 입출상품 SET Del_Chk = 1, Chk_Memo = ?, UP_Date = ? WHERE 작업일자 = ? AND 전표번호 = ? "
                               "AND 일련번호 = ? AND 매장코드 = ?"),
                {memo, now, 작업일자, 전표번호, lines.at(i).seq, store()});
    }
    if (!otherStoreLogin())
        for (const QString &p : products)
            Action재고재계산(p, 작업일자 + 전표번호);
    if (진행표시)
        sink().progressDone();
}

double cls입출상품::Action재고재계산(const QString &product, const QString &fromKeyIn, bool progress)
{
    const QString fromKey = fromKeyIn.trimmed().remove(QLatin1Char('-'));
    ClosingDateScope sameClosing;
    Transaction t;
    const QString closing = replayClosingDate();
    double total = 0;
    if (!product.isEmpty()) {
        lockProduct(product);
        bool exists = false;
        const ProductRow p = readProduct(product, &exists);
        if (progress)
            sink().progress(p.name + QStringLiteral(" 1 / 1"), 1, 1);
        total = replayOne(p, exists, fromKey.size() >= 14 ? fromKey : QString());
        t.commit();
        return total;
    }

    // Every live product: tills wait until the replay is done.
    if (Db::isPg())
        Db::run(QStringLiteral("LOCK TABLE 입출상품 IN SHARE ROW EXCLUSIVE MODE"));
    QList<ProductRow> products;
    {
        QSqlQuery q = Db::run(QString::fromUtf8(ProductSelect) + QStringLiteral(" WHERE Del_Chk = 0 ORDER BY 제품코드"));
        while (q.next())
            products << productFrom(q);
    }
    QHash<QString, StockReplay::Start> carried;
    {
        QSqlQuery q = Db::run(QStringLiteral("SELECT 제품코드, 이월수량, 재고단가 FROM 제품정보 ORDER BY 제품코드, 이월일자"));
        while (q.next())
            carried.insert(q.value(0).toString(), {ValueUtility::toDouble(q.value(1)), Money::fromDb(q.value(2))});
    }
    constexpr int Chunk = 400;
    const int n = int(products.size());
    for (int from = 0; from < n; from += Chunk) {
        const int to = std::min(n, from + Chunk) - 1;
        QList<StockReplay::Line> all = StockReplay::load(products.at(from).code, products.at(to).code, QString(), closing);
        QHash<QString, QList<StockReplay::Line>> byProduct;
        for (StockReplay::Line &l : all)
            byProduct[l.제품코드] << l;
        for (int i = from; i <= to; ++i) {
            const ProductRow &p = products.at(i);
            QList<StockReplay::Line> lines = byProduct.take(p.code);
            if (progress)
                sink().progress(p.name + QStringLiteral(" ") + QString::number(i + 1) + QStringLiteral(" / ") + QString::number(n), i + 1, n);
            total += replayProduct(p, true, carried.value(p.code), lines, QString());
        }
    }
    if (progress) {
        sink().progress(QStringLiteral("   총재고수량: ") + QString::number(total, 'f', 0), n, n);
        sink().progressDone();
    }
    t.commit();
    return total;
}

bool cls입출상품::Action재고재계산Safe(const QString &product, const QString &fromKey, bool progress)
{
    const bool ok = Db::transact([&] { Action재고재계산(product, fromKey, progress); });
    if (!ok)
        inform(QStringLiteral("재고재계산"), QStringLiteral("재고 재계산 오류\n\n") + Db::lastError(), MsgIcon::Critical);
    return ok;
}

Money cls입출상품::roundCost(Money cost, double stockBefore, Money price, double qty)
{
    return StockReplay::movingAverage(cost, stockBefore, price, qty);
}
