#pragma once
#include "core/ui/SettingFields.h"
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableView;
class StoreRowsModel;

// frmConfig_Vorn: the maker-side settings, reached with the service password.
class ConfigVornForm : public QWidget
{
    Q_OBJECT
public:
    explicit ConfigVornForm(QWidget *parent = nullptr);
    FieldEditors &rowEditors() { return m_row; }
    FieldEditors &iniEditors() { return m_ini; }
    void setReconnect(std::function<bool()> fn) { m_reconnect = std::move(fn); }

    void load();
    bool save();
    // Copies the settings row id to a new row for the store; the new ID or -1.
    int copySettings(int id, const QString &store);
    // Switches the work environment (0 store data, 6 closing server).
    bool switchEnvironment(int target);
    // Runs initialization kind (0..13); every screen closes after it ran.
    bool initialize(int kind);

private:
    void loadRows();
    QTabWidget *m_tabs;
    FieldEditors m_row;
    FieldEditors m_ini;
    QLineEdit *m_newCode;
    QLineEdit *m_newCode2;
    QComboBox *m_env;
    StoreRowsModel *m_rowsModel;
    QTableView *m_rows;
    QLineEdit *m_target;
    QCheckBox *m_keepBalances;
    std::function<bool()> m_reconnect;
};
