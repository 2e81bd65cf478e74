#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTabWidget;
class QWidget;

// Editors for settings, generated from the key tables of the INI file and
// of the 환경설정 row with a Korean label, a tab and a tooltip naming the key.
namespace SettingFields {
enum class Kind { Flag, Number, Real, Choice, Text, Password, Path, Folder };

struct Field
{
    QString key;
    QString section; // INI section; "" for a 환경설정 column
    QString label;
    QString tip;
    QString tab;
    Kind kind = Kind::Number;
    int width = 0; // text length limit
    QList<QPair<int, QString>> choices;
};

// The PC's INI keys by tab, without those the maker-side screen keeps.
QList<Field> iniFields();
// Maker-side INI keys (store registration, central database, service).
QList<Field> makerIniFields();
// Columns of the 환경설정 row: the shop's and the maker-side ones.
QList<Field> storeFields();
QList<Field> makerStoreFields();
// Column type: true for the real-number columns.
bool isRealColumn(const QString &column);
}

// A set of generated editors; objectName of each editor is its key.
class FieldEditors
{
public:
    // Adds the fields to tabs (created in order of first use) of tabs.
    void build(const QList<SettingFields::Field> &fields, QTabWidget *tabs);
    bool has(const QString &key) const { return m_editors.contains(key); }
    QWidget *editor(const QString &key) const { return m_editors.value(key); }
    void setValue(const QString &key, const QVariant &v);
    // The value to store: numbers as int (or double), texts trimmed. A flag
    // whose box was not touched keeps its original value.
    QVariant value(const QString &key) const;
    bool changed(const QString &key) const;
    QStringList keys() const { return m_order; }
    const SettingFields::Field *field(const QString &key) const;

private:
    QHash<QString, QWidget *> m_editors;
    QHash<QString, QVariant> m_original;
    QHash<QString, SettingFields::Field> m_fields;
    QStringList m_order;
};
