#pragma once
#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolButton;

// frmMain: the multiple-document frame of the back office.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Refreshes menus and toolbar from the settings (re-reads the INI).
    void Action메뉴리플레시();
    // Closes every child screen; false when one refused.
    bool ChildFormAllClose();
    // Permission check by form name.
    bool 퍼미션지정(const QString &formName);

    // Runs a command of the command table.
    QWidget *runCommand(const QString &group, int index);
    // Runs a toolbar key ("터치판매", "로그인", "Exit", ...).
    void runToolbarKey(const QString &key);
    // The action of a command ("mnu<group>_<index>"), for tests and the toolbar.
    QAction *commandAction(const QString &group, int index) const;
    QAction *toolbarAction(const QString &key) const;
    QToolButton *toolbarButton(const QString &key) const;
    QWidget *toolbar() const { return m_toolbar; }
    QMdiArea *mdiArea() const { return m_mdi; }

    // Set for the window that ends the run: closing it releases the
    // connections and ends leftover copies of the program.
    void setEndsProgram(bool on) { m_endsProgram = on; }

    // Shows the window where it was on this PC, else maximized.
    void showFitted();

    // The caption "Tarvix <version>  <banner>".
    static QString caption();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void applyLook();
    void updateClock();
    void writeBackIni();
    void endProgram();
    void endLeftoverCopies();
    void setTouchLayout(bool on);

    QMdiArea *m_mdi = nullptr;
    QWidget *m_toolbar = nullptr; // toolbar buttons in rows that wrap
    QLabel *m_date = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_user = nullptr;
    QLabel *m_practice = nullptr;
    QTimer *m_clock = nullptr;
    QAction *m_login = nullptr;
    QHash<QString, QAction *> m_commands;   // "group#index"
    QHash<QString, QAction *> m_toolbarKeys; // key
    QHash<QString, QToolButton *> m_toolbarButtons;
    QHash<QString, QString> m_toolbarCommand; // key -> "group#index"
    QList<QMenu *> m_groupMenus;
    bool m_endsProgram = false;
    bool m_closingAccepted = false;
};
