#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// The settings in memory, without how they are loaded or saved: the error log
// reads them and must not depend on the database code that loads them.

// One INI key of VORNSHOP_S_SYS.INI. width 0 = numeric ("leading digits, else 0").
struct IniKeyDef
{
    const char *section;
    const char *key;
    int width;
};

// The PC's settings read from the INI file.
class IniSettings
{
public:
    static const QList<IniKeyDef> &keys();
    // By key alone (keys are unique across sections) or by section and key.
    int num(const QString &key) const;
    QString text(const QString &key) const;
    void set(const QString &key, const QVariant &value);
    const IniKeyDef *find(const QString &key) const;
    void reset() { m_values.clear(); }

private:
    QHash<QString, QVariant> m_values;
};

// One column of the 환경설정 row (position 1..107 in the insert template).
struct StoreColumnDef
{
    const char *name;
    bool isText;
    int width; // fixed width in the settings record; 0 = as stored
};

// The shop's settings row.
class StoreSettings
{
public:
    static const QList<StoreColumnDef> &columns();
    int num(const QString &col) const;
    double real(const QString &col) const;
    QString text(const QString &col) const;
    void set(const QString &col, const QVariant &value);
    void reset()
    {
        m_values.clear();
        loaded = false;
    }
    bool loaded = false;

private:
    QHash<QString, QVariant> m_values;
};

struct Settings
{
    IniSettings ini;
    StoreSettings store;
};

Settings &settings();
