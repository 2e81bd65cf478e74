/*
 * Holds the product edit screen's logic, built on a cls사용제품 object, plus the bulk take-over of
 * catalogue products. startNew or load fill product and isNew; check validates, save trims and
 * writes with UpDate 0 or 1, and remove writes with UpDate 2. Packs and discount rates hang off a
 * saved product's code, so adding a pack or setting a discount refuses an unsaved product.
 * CatalogueTakeOver copies catalogue rows into 사용상품 and reports progress through the sink.
 */
#include "products/ProductEditor.h"
#include <QDate>
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/Settings.h"
#include "products/cls상품별할인율.h"

using namespace Qt::StringLiterals;

namespace {
QString title() { return u"메세지"_s; }
}

// Resets only the ProductRow part of product and previews a product code, a user code and a
// barcode. m_shownCode remembers the previewed product code so save can tell whether the user kept
// it.
void ProductEditor::startNew()
{
    static_cast<ProductRow &>(product) = ProductRow();
    product.작업구분 = 0;
    product.제품코드 = cls사용제품::New제품코드();
    product.사용자코드 = cls사용제품::New사용자바코드();
    product.바코드 = cls사용제품::New바코드();
    product.포장수량 = 1;
    product.판매수량 = 1;
    product.자음검색여부 = 1;
    m_shownCode = product.제품코드;
    isNew = true;
}

// A loaded product has no preview, so m_shownCode is cleared.
bool ProductEditor::load(const QString &code)
{
    cls사용제품 p;
    if (!p.RecordSelect(code, cls사용제품::키_제품코드))
        return false;
    product = p;
    isNew = false;
    m_shownCode.clear();
    return true;
}

// On failure, the column to focus is written to focus when a pointer is given. For an existing
// product, its own code is excluded from the duplicate checks. The user code is checked only when
// it differs from the barcode, and a negative 판매수량 also points focus at 포장수량.
bool ProductEditor::check(QString *focus) const
{
    auto fail = [focus](const QString &column) {
        if (focus)
            *focus = column;
        return false;
    };
    if (product.제품명.trimmed().isEmpty()) {
        inform(title(), u"상품명을 입력하십시오."_s, MsgIcon::Warning);
        return fail(u"제품명"_s);
    }
    const QString own = isNew ? QString() : product.제품코드;
    if (!product.바코드.trimmed().isEmpty() && cls사용제품::Action바코드중복검색(product.바코드.trimmed(), own))
        return fail(u"바코드"_s);
    if (!product.사용자코드.trimmed().isEmpty() && product.사용자코드.trimmed() != product.바코드.trimmed()
        && cls사용제품::Action바코드중복검색(product.사용자코드.trimmed(), own))
        return fail(u"사용자코드"_s);
    if (!product.약어.trimmed().isEmpty() && cls사용제품::Fun약어Check(product.약어.trimmed(), own) > 0) {
        inform(u"약어중복"_s,
               u"입력하신 약어 ["_s + product.약어.trimmed()
                   + u"]는 다른 상품에 이미 등록되어 있습니다.\n\n약어를 확인하시기 바랍니다."_s,
               MsgIcon::Warning);
        return fail(u"약어"_s);
    }
    if (product.포장수량 < 0 || product.판매수량 < 0) {
        inform(title(), u"수량은 0보다 작을 수 없습니다."_s, MsgIcon::Warning);
        return fail(u"포장수량"_s);
    }
    return true;
}

// Trims before check so the checks see the values that will be stored.
bool ProductEditor::save(QString *focus)
{
    product.제품명 = product.제품명.trimmed();
    product.바코드 = product.바코드.trimmed();
    product.사용자코드 = product.사용자코드.trimmed();
    product.약어 = product.약어.trimmed();
    if (!check(focus))
        return false;
    if (isNew) {
        // The code shown is taken anew inside the saving transaction, so
        // two PCs registering at once both get a code.
        if (product.제품코드 == m_shownCode)
            product.제품코드.clear();
        // After a failed insert, an emptied code gets the preview back so the screen keeps showing
        // it; a code the user typed stays as typed.
        if (!product.UpDate(0)) {
            if (product.제품코드.isEmpty())
                product.제품코드 = m_shownCode;
            inform(title(), u"상품을 저장하지 못했습니다."_s, MsgIcon::Critical);
            return false;
        }
        isNew = false;
        m_shownCode.clear();
        return true;
    }
    if (!product.UpDate(1)) {
        inform(title(), u"상품을 저장하지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    return true;
}

bool ProductEditor::remove()
{
    if (isNew || product.제품코드.isEmpty()) {
        inform(title(), u"삭제할 상품을 선택하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (!askDefaultNo(u"삭제확인"_s,
                      u"["_s + product.제품코드 + u"] "_s + product.제품명 + u" 상품을 삭제하시겠습니까?"_s))
        return false;
    // The memo set here is written together with the delete.
    product.Chk_Memo = u"사용자삭제"_s;
    if (!product.UpDate(2)) {
        inform(title(), u"상품을 삭제하지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    return true;
}

QString ProductEditor::sellingColumn() { return cls사용제품::판매단가컬럼(); }

// Mirrors 판매단가컬럼: any name other than 기본단가 and 도매단가 means 소매단가, and setSellingPrice writes the
// same column.
Money ProductEditor::sellingPrice() const
{
    const QString c = sellingColumn();
    if (c == u"기본단가"_s)
        return product.기본단가;
    if (c == u"도매단가"_s)
        return product.도매단가;
    return product.소매단가;
}

void ProductEditor::setSellingPrice(const Money &price)
{
    const QString c = sellingColumn();
    if (c == u"기본단가"_s)
        product.기본단가 = price;
    else if (c == u"도매단가"_s)
        product.도매단가 = price;
    else
        product.소매단가 = price;
}

// Passes the current selling price in; the column is written only when changed comes back true.
bool ProductEditor::applyAutoPrice(const Money &new입고단가)
{
    bool changed = false;
    Money price = sellingPrice();
    product.Fun판매금액자동계산(new입고단가, changed, price);
    if (changed)
        setSellingPrice(price);
    return changed;
}

// An unsaved product has no packs, so removePack then finds nothing.
QList<ExtBarcodeRow> ProductEditor::packs() const
{
    if (isNew)
        return {};
    return cls확장바코드::DataLoad(product.제품코드);
}

// The checks run in order: saved product, non-empty barcode, quantity at least 1, not one of the
// product's own codes, then no clash with any product. The first failure returns false.
bool ProductEditor::addPack(const QString &barcodeIn, double qty, const Money &price)
{
    const QString barcode = barcodeIn.trimmed();
    if (isNew) {
        inform(title(), u"상품을 먼저 저장하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (barcode.isEmpty()) {
        inform(title(), u"바코드를 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (qty < 1) {
        inform(title(), u"포장수량은 1 이상이어야 합니다."_s, MsgIcon::Warning);
        return false;
    }
    // The pack barcode must not be any product's barcode, its own included.
    if (barcode == product.바코드 || barcode == product.사용자코드) {
        inform(u"바코드중복"_s, u"상품의 바코드와 같은 바코드는 포장바코드로 쓸 수 없습니다."_s, MsgIcon::Warning);
        return false;
    }
    if (cls사용제품::Action바코드중복검색(barcode, QString()))
        return false;
    cls확장바코드 x;
    x.제품코드 = product.제품코드;
    x.바코드 = barcode;
    x.바코드구분 = u"1"_s;
    x.포장수량 = qty;
    x.판매단가 = price;
    if (!x.UpDate(0)) {
        inform(title(), u"포장바코드를 저장하지 못했습니다."_s, MsgIcon::Critical);
        return false;
    }
    return true;
}

// Looks the pack up by 바코드코드 among the product's packs. Returns false when no pack matches or the
// user declines.
bool ProductEditor::removePack(const QString &code)
{
    const QList<ExtBarcodeRow> list = packs();
    for (const ExtBarcodeRow &r : list) {
        if (r.바코드코드 != code)
            continue;
        if (!askDefaultNo(u"삭제확인"_s, u"포장바코드 ["_s + r.바코드 + u"]를 삭제하시겠습니까?"_s))
            return false;
        cls확장바코드 x;
        static_cast<ExtBarcodeRow &>(x) = r;
        return x.UpDate(2);
    }
    return false;
}

// Dashes are removed first, so both yyyy-mm-dd and yyyymmdd are accepted. The date must then be a
// real calendar day, and the rate must lie within 0 to 100 inclusive.
bool ProductEditor::setDiscount(const QString &startDate, double rate)
{
    QString d = startDate;
    d.remove(QLatin1Char('-'));
    if (isNew) {
        inform(title(), u"상품을 먼저 저장하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (d.size() != 8 || !QDate::fromString(d, u"yyyyMMdd"_s).isValid()) {
        inform(title(), u"적용시작일을 바르게 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    if (rate < 0 || rate > 100) {
        inform(title(), u"할인율은 0에서 100 사이로 입력하십시오."_s, MsgIcon::Warning);
        return false;
    }
    return cls상품별할인율::UpDate(product.제품코드, d, rate);
}

bool ProductEditor::removeDiscount(const QString &startDate)
{
    QString d = startDate;
    d.remove(QLatin1Char('-'));
    if (!askDefaultNo(u"삭제확인"_s, u"선택한 할인율을 삭제하시겠습니까?"_s))
        return false;
    return cls상품별할인율::Delete(product.제품코드, d);
}

namespace CatalogueTakeOver {

// The Del_Chk read decides the path. A live row is skipped as already present, a marked row is
// revived with 작업구분 1, and a code with no row (an invalid value) is added with 작업구분 0. A catalogue
// row that cannot be read counts as failed, and one whose barcode or user code another product
// holds is listed as a duplicate.
Result takeOver(const QStringList &codes)
{
    Result r;
    int n = 0;
    for (const QString &code : codes) {
        sink().progress(u"표준상품을 등록하는 중입니다."_s, ++n, int(codes.size()));
        const QVariant del = Db::scalar(u"SELECT Del_Chk FROM 사용상품 WHERE 제품코드 = ?"_s, {code});
        if (del.isValid() && del.toInt() == 0) {
            r.already << code;
            continue;
        }
        cls사용제품 cat;
        if (!cat.RecordSelect2(code, cls사용제품::키_제품코드)) {
            ++r.failed;
            continue;
        }
        if ((!cat.바코드.isEmpty() && cls사용제품::Action바코드중복검색_NoMsg(cat.바코드, code))
            || (!cat.사용자코드.isEmpty() && cls사용제품::Action바코드중복검색_NoMsg(cat.사용자코드, code))) {
            r.duplicate << code;
            continue;
        }
        cls사용제품 p;
        p.작업구분 = del.isValid() ? 1 : 0;
        if (p.ToUpdate(code))
            del.isValid() ? ++r.revived : ++r.added;
        else
            ++r.failed;
    }
    sink().progressDone();
    return r;
}

// The first count adds new and revived products together; at most ten duplicate codes are listed.
QString summary(const Result &r)
{
    QString s = QString::number(r.added + r.revived) + u"건의 표준상품을 사용상품으로 등록했습니다."_s;
    if (!r.already.isEmpty())
        s += u"\n이미 등록된 상품 "_s + QString::number(r.already.size()) + u"건은 건너뛰었습니다."_s;
    if (!r.duplicate.isEmpty())
        s += u"\n바코드가 다른 상품과 같은 "_s + QString::number(r.duplicate.size()) + u"건은 등록하지 않았습니다: "_s
            + r.duplicate.mid(0, 10).join(u", "_s);
    if (r.failed > 0)
        s += u"\n"_s + QString::number(r.failed) + u"건은 등록하지 못했습니다."_s;
    return s;
}

// Counts the codes that both load as store products and pass Update상품내려받기. Codes that fail either
// step are skipped without a message.
int refresh(const QStringList &codes)
{
    int n = 0;
    for (const QString &code : codes) {
        cls사용제품 p;
        if (p.RecordSelect(code, cls사용제품::키_제품코드) && p.Update상품내려받기(code))
            ++n;
    }
    return n;
}
}
