/*
 * Shows a two-tab screen for backing up and restoring the database through DbBackup. refresh reads
 * the backup folder and fills both lists with the same entries; the restore list keeps each file
 * name under Qt::UserRole. start takes the mode from the current tab and runs DbBackup with the
 * buttons disabled and a wait cursor. It reports any std::exception and refreshes the lists
 * afterwards.
 */
#include "core/ui/BackupScreen.h"
#include "core/Backup.h"
#include "core/ErrorLog.h"
#include "core/MessageSink.h"
#include "core/Startup.h"
#include "core/ui/UiStyle.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

using namespace Qt::Literals::StringLiterals;

BackupScreen::BackupScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmBackup"_s);
    setWindowTitle(u"자료백업"_s);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"tabBackup"_s);

    auto *backupTab = new QWidget(m_tabs);
    m_info = new QLabel(backupTab);
    m_info->setObjectName(u"lblInfo"_s);
    m_info->setWordWrap(true);
    m_info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_backups = new QListWidget(backupTab);
    m_backups->setObjectName(u"lstBackups"_s);
    // The backup list only displays files; choosing a file happens on the restore tab.
    m_backups->setSelectionMode(QAbstractItemView::NoSelection);
    auto *bl = new QVBoxLayout(backupTab);
    bl->addWidget(m_info);
    bl->addWidget(new QLabel(u"시작을 누르면 백업파일을 만들고, 열어서 검사한 후에 완료합니다. 다른 PC는 계속 작업할 수 있습니다."_s, backupTab));
    bl->addWidget(new QLabel(u"백업폴더의 백업파일 (최근 순)"_s, backupTab));
    bl->addWidget(m_backups, 1);
    m_tabs->addTab(backupTab, u"자료백업"_s);

    auto *restoreTab = new QWidget(m_tabs);
    m_files = new QListWidget(restoreTab);
    m_files->setObjectName(u"lstFiles"_s);
    auto *rl = new QVBoxLayout(restoreTab);
    rl->addWidget(new QLabel(u"복원할 백업파일을 선택하십시오. 현재 자료는 안전 복사본으로 보관됩니다."_s, restoreTab));
    rl->addWidget(m_files, 1);
    m_tabs->addTab(restoreTab, u"자료복원"_s);

    // F5 starts and Escape closes, the same as clicking the buttons.
    m_start = UiStyle::keyButton(this, u"cmdStart"_s, u"시작"_s, QKeySequence(Qt::Key_F5), [this] { start(); });
    m_close = UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), [this] { UiStyle::closeScreen(this); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    // Fills both lists once while the screen is built.
    refresh();
    resize(640, 460);
}

void BackupScreen::refresh()
{
    const QString dir = DbBackup::folder();
    // A missing folder is noted in the info text and gives empty lists instead of calling
    // listBackups.
    const bool exists = QFileInfo(dir).isDir();
    m_info->setText(u"데이타베이스: "_s + Startup::databaseText() + u"\n백업폴더: "_s + QDir::toNativeSeparators(dir)
                    + (exists ? QString() : u"  (폴더가 없습니다)"_s));
    const QStringList names = exists ? DbBackup::listBackups(dir) : QStringList();
    const QLocale ko(QLocale::Korean);
    m_backups->clear();
    m_files->clear();
    for (const QString &n : names) {
        const QFileInfo fi(QDir(dir).filePath(n));
        const QString text = n + u"    "_s + DbBackup::takenAt(n) + u"    "_s
                             + ko.toString(fi.size() / 1024 + 1) + u" KB"_s;
        m_backups->addItem(text);
        auto *item = new QListWidgetItem(text, m_files);
        // The shown text also carries the date and size, so the bare file name is stored under
        // UserRole for start to read.
        item->setData(Qt::UserRole, n);
    }
    // The first row is selected by default, so the restore tab starts with a file chosen.
    if (m_files->count() > 0)
        m_files->setCurrentRow(0);
}

void BackupScreen::start()
{
    // Tab index 1 is the restore tab; any other tab means a backup.
    const bool restore = m_tabs->currentIndex() == 1;
    QString file;
    // With no current item, file stays empty and is passed to DbBackup as it is.
    if (restore && m_files->currentItem())
        file = m_files->currentItem()->data(Qt::UserRole).toString();
    m_start->setEnabled(false);
    m_close->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Catching std::exception here means the cursor and buttons below are still restored after
    // such a failure.
    try {
        DbBackup b;
        b.start(restore ? DbBackup::Mode::Restore : DbBackup::Mode::Backup, file);
    } catch (const std::exception &e) {
        logError(u"frmBackup:cmdStart_Click"_s, QString::fromUtf8(e.what()));
        inform(u"ERROR"_s, QString::fromUtf8(e.what()), MsgIcon::Critical);
    }
    QApplication::restoreOverrideCursor();
    m_start->setEnabled(true);
    m_close->setEnabled(true);
    // Refreshed after either outcome, so a backup just made shows up in both lists.
    refresh();
}
