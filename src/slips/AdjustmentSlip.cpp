/*
 * Holds one adjustment slip while it is edited: header fields and a list of lines, each carrying
 * its product's stock and stock cost as of the work date. load, setWorkDate and save all end in
 * refreshStock, so the stock figures follow whatever date the slip has. Lines enter through
 * findProduct and findLine, which keep one line per product, or per product and size when m_bySize
 * is set. save checks the lines, builds a header and line records and hands them to
 * SlipPosting::save; deleteSlip and listQuery are static and work on stored slips only.
 */
#include "slips/AdjustmentSlip.h"
#include "closing/cls마감.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/SlipKindSql.h"
#include "core/MessageSink.h"
#include "core/PracticeMode.h"
#include "core/ValueUtility.h"
#include "products/cls사용제품.h"
#include "slips/SlipPosting.h"
#include "slips/SlipSupport.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include <QSqlRecord>
#include <cmath>

using namespace Qt::StringLiterals;

// Codes 7 and 8 are not used; reasonName falls back to the last entry, so that entry (code 9) must
// stay last.
QList<QPair<int, QString>> AdjustmentSlip::reasons()
{
    return {{0, u"일반조정"_s}, {1, u"재고실사"_s},  {2, u"파손"_s},     {3, u"분실"_s},
            {4, u"유효기간경과"_s}, {5, u"증정/견본"_s}, {6, u"자가사용"_s}, {9, u"기타"_s}};
}

QString AdjustmentSlip::reasonName(int code)
{
    for (const auto &r : reasons())
        if (r.first == code)
            return r.second;
    // An unknown code such as 7 matches nothing and gets the name of code 9.
    return reasons().last().second;
}

AdjustmentSlip::AdjustmentSlip(bool bySize) : m_bySize(bySize) { clear(); }

void AdjustmentSlip::clear()
{
    // The date goes through the same NewSlipDate rule that save applies to a new slip, so the
    // screen starts on a date that save would keep.
    작업일자 = NewSlipDate(Clock::workDate());
    전표종류 = 5;
    담당코드 = app().UserCode;
    조정전표사유 = 0;
    비고.clear();
    전표일자.clear();
    전표번호.clear();
    m_lines.clear();
}

bool AdjustmentSlip::load(const QString &date, const QString &number)
{
    cls전표마스터 h;
    // Only kinds 4 and 5 load; any other kind reads as absent, and because this returns before any
    // assignment the object keeps its previous contents.
    if (!h.RecordSelect(WorkDate::strip(date), number) || (h.전표종류 != 4 && h.전표종류 != 5))
        return false;
    작업일자 = h.작업일자;
    전표종류 = h.전표종류;
    담당코드 = h.담당코드;
    조정전표사유 = h.조정전표사유;
    비고 = h.비고;
    // 전표일자 and 전표번호 now name the stored slip, which makes isNew false and makes a later save
    // replace this slip.
    전표일자 = h.작업일자;
    전표번호 = h.전표번호;
    m_lines.clear();
    // Deleted lines (Del_Chk nonzero) are skipped and 일련번호 keeps the entry order; 현재고 and 재고단가 are
    // not read here but filled by refreshStock below.
    const RecordList rows = SlipSupport::rowsOrReport(u"AdjustmentSlip:load"_s,
                                                      u"SELECT 제품코드, 제품명, 규격, 사이즈번호, 수량, 단가, 비고 FROM 입출상품 "
                                                      "WHERE 작업일자 = ? AND 전표번호 = ? AND Del_Chk = 0 ORDER BY 일련번호"_s,
                                                      {h.작업일자, h.전표번호});
    for (const QSqlRecord &r : rows) {
        AdjustmentLine l;
        l.제품코드 = ValueUtility::text(r, u"제품코드"_s);
        l.제품명 = ValueUtility::text(r, u"제품명"_s);
        // Trimmed like addProduct does, so loaded and newly added lines compare alike.
        l.규격 = ValueUtility::text(r, u"규격"_s).trimmed();
        l.사이즈번호 = ValueUtility::toInt(r, u"사이즈번호"_s);
        l.수량 = ValueUtility::toDouble(r, u"수량"_s);
        l.단가 = ValueUtility::money(r, u"단가"_s);
        l.비고 = ValueUtility::text(r, u"비고"_s);
        m_lines << l;
    }
    refreshStock();
    return true;
}

void AdjustmentSlip::setWorkDate(const QString &date)
{
    // Stock is re-read because every line's figures are as of this date.
    작업일자 = WorkDate::strip(date);
    refreshStock();
}

void AdjustmentSlip::readStock(AdjustmentLine &l) const
{
    cls입출상품 x;
    const CurrentStock c = x.Fun현자료(l.제품코드, 작업일자);
    l.현재고 = c.현재고;
    // A stock cost of zero or less falls back to the incoming price, e.g. 재고단가 0 and 입고단가 1,200
    // gives 1,200, so a product never costed still gets a price.
    l.재고단가 = c.재고단가 > Money() ? c.재고단가 : c.입고단가;
}

void AdjustmentSlip::refreshStock()
{
    for (AdjustmentLine &l : m_lines)
        readStock(l);
}

bool AdjustmentSlip::findProduct(const QString &key, ProductRow *out)
{
    const QString k = key.trimmed();
    // A blank key finds nothing and leaves out untouched.
    if (k.isEmpty())
        return false;
    cls사용제품 p;
    // Key kinds are tried in this order and the first hit wins, so a key that is one product's
    // code and another's barcode finds the product by code.
    for (int kind : {int(cls사용제품::키_제품코드), int(cls사용제품::키_바코드), int(cls사용제품::키_사용자코드), int(cls사용제품::키_확장바코드),
                     int(cls사용제품::키_약어)}) {
        if (p.RecordSelect(k, kind)) {
            *out = p;
            return true;
        }
    }
    return false;
}

int AdjustmentSlip::findLine(const QString &code, int size) const
{
    // Without m_bySize the size is ignored and the first line of the product matches.
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).제품코드 == code && (!m_bySize || m_lines.at(i).사이즈번호 == size))
            return i;
    return -1;
}

int AdjustmentSlip::addProduct(const QString &key, int size)
{
    ProductRow p;
    if (!findProduct(key, &p)) {
        inform(u"상품추가오류"_s, u"등록되지 않은 상품입니다. ("_s + key.trimmed() + u")"_s, MsgIcon::Warning);
        return -1;
    }
    return addProduct(p, size);
}

int AdjustmentSlip::addProduct(const ProductRow &p, int size)
{
    // Refused before anything is built, so a duplicate leaves the lines unchanged.
    if (findLine(p.제품코드, size) >= 0) {
        inform(u"상품추가오류"_s, u"상품이 중복되었습니다."_s, MsgIcon::Warning);
        return -1;
    }
    AdjustmentLine l;
    l.제품코드 = p.제품코드;
    l.제품명 = p.제품명;
    l.규격 = p.규격.trimmed();
    // Off the size screen the size is always stored as 0.
    l.사이즈번호 = m_bySize ? size : 0;
    // A new line starts at quantity 1 priced at the stock cost just read, so its amount is the
    // stock value of one unit.
    l.수량 = 1;
    readStock(l);
    l.단가 = l.재고단가;
    m_lines << l;
    // The new line is always the last row.
    return int(m_lines.size()) - 1;
}

bool AdjustmentSlip::removeLine(int row, bool confirm)
{
    // An out-of-range row returns false without asking.
    if (row < 0 || row >= m_lines.size())
        return false;
    if (confirm && !ask(u"상품삭제"_s, m_lines.at(row).제품명 + u" 제품을 삭제합니까?"_s))
        return false;
    m_lines.removeAt(row);
    return true;
}

void AdjustmentSlip::setQuantity(int row, double qty)
{
    // The setters silently ignore a row outside the list.
    if (row >= 0 && row < m_lines.size())
        m_lines[row].수량 = qty;
}

void AdjustmentSlip::setPrice(int row, Money price)
{
    if (row >= 0 && row < m_lines.size())
        m_lines[row].단가 = price;
}

void AdjustmentSlip::setRemark(int row, const QString &remark)
{
    if (row >= 0 && row < m_lines.size())
        m_lines[row].비고 = remark;
}

bool AdjustmentSlip::setSize(int row, int size)
{
    if (row < 0 || row >= m_lines.size())
        return false;
    // Off the size screen findLine matches by code alone and so normally finds this row itself,
    // which passes the check below.
    const int other = findLine(m_lines.at(row).제품코드, size);
    // The row's own line is excluded, so setting a row to the size it already has succeeds.
    if (other >= 0 && other != row) {
        inform(u"상품추가오류"_s, u"상품이 중복되었습니다."_s, MsgIcon::Warning);
        return false;
    }
    m_lines[row].사이즈번호 = size;
    return true;
}

double AdjustmentSlip::totalQuantity() const
{
    double t = 0;
    for (const AdjustmentLine &l : m_lines)
        t += l.수량;
    return t;
}

Money AdjustmentSlip::totalAmount() const
{
    Money t;
    for (const AdjustmentLine &l : m_lines)
        t += l.금액();
    return t;
}

bool AdjustmentSlip::save()
{
    // Practice mode is checked before the line checks, so nothing is validated or written there.
    if (PracticeMode::refuse())
        return false;
    if (m_lines.isEmpty()) {
        inform(u"메세지"_s, u"등록된 상품이 없습니다. 확인하신 후 다시 저장하시기 바랍니다"_s, MsgIcon::Warning);
        return false;
    }
    for (const AdjustmentLine &l : m_lines) {
        // Only a quantity within QtyEpsilon of zero is refused; a negative quantity passes.
        if (std::fabs(l.수량) < SlipSupport::QtyEpsilon) {
            inform(u"메세지"_s, l.제품명 + u" 상품의 수량이 입력되지 않았습니다."_s, MsgIcon::Warning);
            return false;
        }
    }
    cls전표마스터 h;
    // A new slip dated on a closed day moves to the day after the closing.
    h.작업일자 = isNew() ? NewSlipDate(작업일자) : WorkDate::strip(작업일자);
    // A loaded slip keeps its date; for a new one the user sees both the typed and the moved date
    // and can stop the save.
    if (isNew() && !ConfirmMovedSlipDate(작업일자, h.작업일자))
        return false;
    // Any kind other than 4 is saved as 5.
    h.전표종류 = 전표종류 == 4 ? 4 : 5;
    // A slip without staff is saved under the signed-in user.
    h.담당코드 = 담당코드.isEmpty() ? app().UserCode : 담당코드;
    h.비고 = 비고;
    h.조정전표사유 = 조정전표사유;
    h.Chk_Memo = u"조정전표 New"_s;
    // The header total is the sum of 단가 × 수량 over the lines, the same 금액 each line record carries.
    h.거래금액 = totalAmount();
    QList<cls입출상품> ls;
    for (const AdjustmentLine &l : m_lines) {
        cls입출상품 x;
        x.제품코드 = l.제품코드;
        x.제품명 = l.제품명;
        x.규격 = l.규격;
        x.수량 = l.수량;
        x.단가 = l.단가;
        x.거래단가 = l.단가;
        x.거래금액 = l.금액();
        x.비고 = l.비고;
        x.사이즈번호 = l.사이즈번호;
        // Each line takes the header's kind and memo, not its own.
        x.전표종류 = h.전표종류;
        x.Chk_Memo = h.Chk_Memo;
        ls << x;
    }
    // For a loaded slip, 전표일자 and 전표번호 name the slip to replace; for a new one they are empty.
    const SlipPosting::Outcome o = SlipPosting::save(h, ls, 전표일자, 전표번호);
    if (!o.ok) {
        // A refused outcome shows no box here; only other failures get the critical message.
        if (!o.refused)
            inform(u"저장 오류"_s, u"저장 오류\n"_s + o.error, MsgIcon::Critical);
        return false;
    }
    if (o.otherStore)
        SlipSupport::reportOtherStore();
    // Adopts the date actually saved, possibly moved, and the new number, so a second save
    // replaces this slip; stock is then re-read as of that date.
    작업일자 = h.작업일자;
    전표일자 = h.작업일자;
    전표번호 = h.전표번호;
    refreshStock();
    return true;
}

bool AdjustmentSlip::deleteSlip(const QString &date, const QString &number, bool confirm)
{
    // Missing date or number returns false with no message.
    if (date.isEmpty() || number.isEmpty())
        return false;
    if (PracticeMode::refuse())
        return false;
    // Refused before the progress box opens, so nothing hides the refusal.
    if (!CheckSlipDateOpen(date))
        return false;
    // The default button is No, so an accidental Enter keeps the slip.
    if (confirm && !askDefaultNo(u"삭제"_s, u"선택된 조정전표를 삭제합니까?"_s))
        return false;
    MessageSink &s = sink();
    s.progress(u"전표를 삭제하고 있습니다.. 잠시만 기다려주십시오..."_s);
    cls전표마스터 h;
    h.작업일자 = WorkDate::strip(date);
    h.전표번호 = number;
    const SlipPosting::Outcome o = SlipPosting::cancel(h);
    // The progress box closes before any error message is shown.
    s.progressDone();
    if (!o.ok && !o.refused)
        inform(u"삭제 오류"_s, o.error, MsgIcon::Critical);
    return o.ok;
}

bool AdjustmentSlip::listQuery(int key, const QString &from, const QString &to, const QString &text, QString *sql, QVariantList *binds)
{
    // The two adjustment kinds come from SlipKind; a row is labelled 조입 for the stock-in kind and
    // 조출 otherwise.
    const QString in = SlipKind::sql(SlipKind::StockIn), out = SlipKind::sql(SlipKind::StockOut);
    QString s = u"SELECT h.작업일자, h.전표번호, h.전표종류, CASE WHEN h.전표종류 = "_s + in + u" THEN '조입' ELSE '조출' END AS 구분, h.조정전표사유, "
                "h.거래금액, h.비고, h.담당코드, s.담당자명, h.거래시간, "
                "(SELECT COALESCE(SUM(i.수량), 0) FROM 입출상품 i WHERE i.작업일자 = h.작업일자 AND i.전표번호 = h.전표번호 AND i.Del_Chk = 0) AS 총수량 "
                "FROM 전표마스터 h LEFT JOIN 직원관리 s ON s.담당코드 = h.담당코드 "
                "WHERE h.Del_Chk = 0 AND h.매장코드 = ? AND h.작업일자 >= ? AND h.작업일자 <= ? AND (h.전표종류 = "_s + in
                + u" OR h.전표종류 = "_s + out + u")"_s;
    // Binds follow the placeholders: the store, then the date range, inclusive at both ends.
    QVariantList b{SlipSupport::store(), WorkDate::strip(from), WorkDate::strip(to)};
    // Every LIKE carries the escape clause, so wildcard characters in the search text match
    // literally as far as the Db helpers escape them.
    const QString esc = Db::likeEscapeClause();
    // Keys 1 and 2 test the lines through EXISTS, so a slip is listed once however many of its
    // lines match, and deleted lines never match.
    const QString lineExists = u" AND EXISTS (SELECT 1 FROM 입출상품 i WHERE i.작업일자 = h.작업일자 AND i.전표번호 = h.전표번호 AND i.Del_Chk = 0 AND "_s;
    switch (key) {
    case 0:
        break;
    case 1:
        s += lineExists + u"i.비고 LIKE ?"_s + esc + u")"_s;
        b << Db::likeContains(text.trimmed());
        break;
    case 2:
        s += lineExists + u"i.제품명 LIKE ?"_s + esc + u")"_s;
        // Product names use namePattern rather than a plain contains pattern.
        b << SlipSupport::namePattern(text);
        break;
    case 3:
        s += u" AND h.비고 LIKE ?"_s + esc;
        b << Db::likeContains(text.trimmed());
        break;
    // An unknown key shows a message and leaves sql and binds untouched.
    default:
        inform(u"메세지"_s, u"검색키가 설정되지 않았습니다."_s);
        return false;
    }
    *sql = s + u" ORDER BY h.작업일자 DESC, h.거래시간 DESC"_s;
    *binds = b;
    // Rows come newest first, by date and then by transaction time.
    return true;
}
