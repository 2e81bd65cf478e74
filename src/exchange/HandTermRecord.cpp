#include "exchange/HandTermRecord.h"
#include "core/Cp949.h"
#include "core/Settings.h"
#include "core/ValueUtility.h"

using namespace Qt::StringLiterals;

namespace HandTermRecord {
namespace {
// A control character inside a name would end the record early on the wire.
QString printable(QString t)
{
    for (QChar &c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return t;
}

// Exactly width bytes: a syllable split at the end becomes a blank (no NUL on the wire).
QString fixedBytes(const QString &text, int width)
{
    QString t = ValueUtility::cutBytes(printable(text), 1, width);
    const int len = Cp949::byteLength(t);
    return len < width ? t + QString(width - len, u' ') : t;
}
}

QString codeField(const QString &code)
{
    const QString c = printable(code).trimmed();
    return c.right(16).rightJustified(16, u' ') + u' ';
}

QString priceField(const Money &price) { return price.toPlain().leftJustified(6, u' ', true); }

QString body(const QString &code, const QString &name, const QString &spec, const Money &price)
{
    return codeField(code) + fixedBytes(name, 14) + fixedBytes(spec, 8) + priceField(price);
}

QByteArray record(const QString &code, const QString &name, const QString &spec, const Money &price)
{
    QByteArray r(1, STX);
    r += Cp949::encode(body(code, name, spec, price));
    r += CR;
    return r;
}

QByteArray endOfList() { return QByteArrayLiteral("\x04\r"); }

QString priceColumn(const StoreSettings &s)
{
    if (s.num(u"단가단계"_s) != 0)
        return u"기본단가"_s;
    if (s.num(u"단가종류1"_s) != 0)
        return u"도매단가"_s;
    return u"소매단가"_s;
}

QString priceColumn() { return priceColumn(settings().store); }
}
