/*
 * Holds the single Settings instance and keyed access to its two records. Both records lower-case
 * every key on set and get, so lookups ignore letter case, and a missing key reads as empty text,
 * 0 or 0.0 through the value converters.
 */
#include "core/SettingsValues.h"
#include "core/ValueUtility.h"

namespace {
QString lc(const QString &s) { return s.toLower(); }
}

Settings &settings()
{
    static Settings s;
    return s;
}

// Ints are returned directly; any other stored value, such as text saved for a key outside the
// table, is reduced to its leading number.
int IniSettings::num(const QString &key) const
{
    const QVariant v = m_values.value(lc(key));
    return v.typeId() == QMetaType::Int ? v.toInt() : ValueUtility::leadingNumber(v.toString());
}

QString IniSettings::text(const QString &key) const { return m_values.value(lc(key)).toString(); }
void IniSettings::set(const QString &key, const QVariant &value) { m_values.insert(lc(key), value); }

int StoreSettings::num(const QString &col) const { return ValueUtility::toInt(m_values.value(lc(col))); }
double StoreSettings::real(const QString &col) const { return ValueUtility::toDouble(m_values.value(lc(col))); }
QString StoreSettings::text(const QString &col) const { return ValueUtility::text(m_values.value(lc(col))); }
void StoreSettings::set(const QString &col, const QVariant &value) { m_values.insert(lc(col), value); }
