#pragma once
#include <QList>
#include <QString>

// 관리자: administrators. 관리자암호 is kept as a password hash.
class cls관리자
{
public:
    QString 관리자코드;
    QString 관리자명;
    QString 관리자암호;
    int 관리자권한 = 0;

    bool NoData = true;
    int Status = 3;
    bool CallerHoldsTransaction = false;

    bool RecordSelect(const QString &code);
    bool UpDate(int workKind);
    bool Delete(const QString &code);
    QString New관리자코드();
    QList<cls관리자> DataLoad();
    // True when plain is the password of the loaded administrator.
    bool CheckPassword(const QString &plain) const;
};
