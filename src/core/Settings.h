#pragma once
#include "core/SettingsValues.h"
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The program folder's own database and backup folder, as the INI stores them:
// relative, so the INI follows the program folder chosen at start.
inline constexpr const char *DefaultDatabase = "Data/KvMain.db";
inline constexpr const char *DefaultBackup = "backup/";
// A path of the INI made absolute: a relative one lies in the program folder.
QString programPath(const QString &value);
// True for the program folder's own database file.
bool isDefaultDatabase(const QString &path);
// The absolute pair that the first start of a program folder used to write
// (<folder>/Data/KvMain.db with <folder>/backup/): a default, not a choice.
bool isFirstStartDefault(const QString &database, const QString &backup);
// The text written to the INI for a key: the program folder's defaults
// are written relative.
QString iniFileValue(const QString &key, const QString &value);

// Reads every INI key into the settings record and applies the database
// fallbacks; sets DbType, MainDbPath and BackupDbPath of the process state.
void LoadIniSettings();
// Selects, claims if needed, and loads the 환경설정 row of the store.
void LoadStoreSettings();
// Writes one INI key to this PC's INI file and into the record.
bool SaveIniSetting(const QString &key, const QVariant &value);
// One INI entry written by a settings screen.
struct IniEntry
{
    QString section;
    QString key;
    QString value;
};
// The settings screen's save: every key of this PC's own sections, the
// edited ones from values (by key), the others as read; then the extra
// entries. Program-folder defaults are written relative. The record is
// read again by the caller (LoadIniSettings). Returns the keys not written.
QStringList SavePcIniSettings(const QHash<QString, QString> &values, const QList<IniEntry> &extra = {});
// On exit: DBTYPE takes the run's store database mode (an INI without that
// key keeps its own, so a server PC does not fall back to a file), and
// xPublicProjex is written back.
void SaveIniOnExit();

// "Insert into 환경설정(...) Values('@001', ..., @012, ...)".
QString BuildSettingsInsert();
// A settings insert with the placeholders turned into bound values.
struct BoundSql
{
    QString sql;
    QVariantList binds;
};
// Binds the values of row id into the template. ok false when the row is missing.
BoundSql FillSettingsInsert(int id, bool *ok = nullptr);
// Turns any "@NNN" template into bound SQL with values (1-based positions).
BoundSql bindTemplate(const QString &tmpl, const QVariantList &values);

// ---- Writing the 환경설정 row ------------------------------------------------

// Column values of the 환경설정 row as the settings screens hand them in.
using StoreRowValues = QList<QPair<QString, QVariant>>;
// The raw row in use (app().SettingsId): column -> value; empty when missing.
QVariantMap LoadStoreSettingsRow();
// Writes the columns into the row in use in one transaction. A table without
// the row gets it inserted for this store when insertMissing, else nothing is
// written. Unknown columns are refused. A failure is reported and logged and
// leaves the old row as it was.
bool SaveStoreSettingsRow(const StoreRowValues &values, bool insertMissing = true);
// Copies row id to a new row of store; the new ID, or -1 (reported).
int CopyStoreSettingsRow(int id, const QString &store);
// Every 환경설정 row, for choosing one to copy.
struct StoreRowInfo
{
    int id = 0;
    QString storeCode;
    QString officeName;
};
QList<StoreRowInfo> StoreSettingsRows();
