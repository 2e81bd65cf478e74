#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One entry of a staff list (code and name), as the staff lists of screens show them.
struct StaffItem
{
    QString code;
    QString name;
};

// 직원관리: staff members with their login id, password hash and login authority.
class cls직원관리
{
public:
    QString 담당코드;
    QString 담당자명;
    QString Uid;
    // A password hash once stored; a new plain password is hashed by UpDate.
    QString Upsw;
    int 로그인권한 = 0; // 0..3; the permission level is this + 1
    QString 연락처1;
    QString 연락처2;
    QString Up_Date;
    QString 매장코드;

    bool NoData = true;               // the last RecordSelect found nothing
    int Status = 3;                   // 0 inserted, 1 updated, 2 deleted, 3 failed
    bool CallerHoldsTransaction = false;
    // Set by a login lookup that matched an old plain-text password.
    bool PasswordNeedsUpgrade = false;

    // By staff code; thisStoreOnly limits the lookup to the current store.
    bool RecordSelect(const QString &code, bool thisStoreOnly = false);
    // Login mode: by user id, checked against the stored password.
    bool RecordSelectLogin(const QString &uid, const QString &password, bool thisStoreOnly = false);
    // Staff code of the member with this user id (as a login matches it), "" when none.
    QString CodeOfUid(const QString &uid);
    // Replaces the stored password of the loaded member by the hash of plain.
    bool UpgradePassword(const QString &plain);

    bool UpDate(int workKind);
    bool Delete(const QString &code);
    QString New담당코드();
    // Members whose code, name or id contains search (all when empty), by code.
    QList<cls직원관리> DataLoad(const QString &search = QString(), bool thisStoreOnly = false);
    // True when the user id is taken (by a member other than exceptCode).
    bool ID_Chk(const QString &uid, const QString &exceptCode = QString());

    // Staff list for choosing a salesperson, by name.
    QList<StaffItem> 직원Combo(bool thisStoreOnly = false);
    // Position of code in a list from 직원Combo, -1 when absent.
    static int Proc담당자Index(const QList<StaffItem> &items, const QString &code);
    // Name of a staff code, "" when unknown.
    QString Proc담당자명(const QString &code);
    // The list with the position of the current salesperson (or of code when given).
    QList<StaffItem> Action담당자Combo(int *currentIndex, const QString &code = QString(), bool thisStoreOnly = false);
    // Names as one tab-separated text for a grid's list cell.
    QString spComboAdd(bool thisStoreOnly = false);

    // Names of the permission levels 1..4 ("" for others).
    static QString levelName(int level);

private:
    void load(const class QSqlRecord &r);
};
