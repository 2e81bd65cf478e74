#pragma once
#include "core/ui/SettingFields.h"
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QTabWidget;

// Opens the store database again after its settings changed; a database
// that is still empty gets its tables and default rows first.
bool ReconnectStore();

// frmConfig: this PC's settings (the INI file), by tabs.
class ConfigForm : public QWidget
{
    Q_OBJECT
public:
    explicit ConfigForm(QWidget *parent = nullptr);
    FieldEditors &editors() { return m_editors; }
    // How the store database is opened again after saving (tests replace it).
    void setReconnect(std::function<bool()> fn) { m_reconnect = std::move(fn); }
    // Asks, writes the INI file and applies; false when cancelled or failed.
    bool save();
    void load();

private:
    QTabWidget *m_tabs;
    FieldEditors m_editors;
    FieldEditors m_shop;
    QPlainTextEdit *m_about;
    std::function<bool()> m_reconnect;
};
