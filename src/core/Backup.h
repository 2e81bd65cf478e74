#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// Backup, verification and restore of the store database (MainConnection).
//
// SQLite: VACUUM INTO through the live connection gives a consistent copy
// while other PCs go on reading; their saves wait for the copy. PostgreSQL:
// pg_dump in its custom format, run without a shell; the password goes to the
// child's environment only. Every backup is verified before it counts.
// Everything is reported through the message sink.
class DbBackup
{
public:
    enum class Mode { Backup, Restore };

    // The backup folder: INI DATA/BACKUP_DATABASE, else program folder + backup/.
    static QString folder();
    // Where a restore keeps the replaced database: the live file's folder
    // + BACKUP/ (SQLite), the program folder's Data/BACKUP/ (PostgreSQL).
    static QString safetyFolder();
    // "B" + yyMMddHHmmss + ".db" (SQLite) or "B" + yyMMdd + ".dump" (PostgreSQL).
    static QString backupFileName();
    static QString safetyFileName();
    // Backup files of this database kind in the folder, newest first.
    static QStringList listBackups(const QString &dir = folder());
    // When a backup of that name was taken ("yyyy-MM-dd HH:mm:ss", a dump
    // only "yyyy-MM-dd"); "" for another name.
    static QString takenAt(const QString &fileName);

    // The screen's start: folder check, the question, then the work with
    // its success message. file: the chosen backup (restore). False when
    // stopped or failed (already reported).
    bool start(Mode mode, const QString &file = QString());

    // Takes and verifies a backup; returns its path, "" on failure (the
    // failed file is deleted, the reason reported and in lastError).
    QString backup();
    // Checks a backup file: SQLite opened read-only passes the integrity
    // check (and, when expected is given, the same row count per table);
    // a dump passes pg_restore --list.
    bool verify(const QString &file, const QHash<QString, qint64> &expected = {});
    // Replaces the live database from a verified backup.
    bool restore(const QString &file);
    // Deletes all but the newest keep backups; returns the deleted files.
    QStringList prune(int keep);

    // The reason the other copies of the program or a held lock stop a restore ("" = none).
    static QString busyReason();
    QString lastError() const { return m_error; }

    // The three-line refusal while another copy works on the database.
    static QString busyMessage();

private:
    bool fail(const QString &source, const QString &why);
    QString m_error;
};

// Finding the PostgreSQL client programs: beside the server's major version
// under /usr/lib/postgresql, else on PATH, else the newest installed.
namespace PgTools {
QString find(const QString &program, int serverMajor = 0);
}
