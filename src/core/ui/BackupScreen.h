#pragma once
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

// frmBackup: the backup and restore tabs over DbBackup; the restore tab
// lists the backup folder.
class BackupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BackupScreen(QWidget *parent = nullptr);
    void refresh();

private:
    void start();
    QTabWidget *m_tabs = nullptr;
    QLabel *m_info = nullptr;
    QListWidget *m_backups = nullptr;
    QListWidget *m_files = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_close = nullptr;
};
