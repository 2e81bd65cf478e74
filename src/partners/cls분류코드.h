#pragma once
#include <QList>
#include <QString>
#include "partners/PartnerCommon.h"

// Common body of the partner and customer classification tables. Several
// rows may share one 분류코드: the live one (Del_chk 0) and its history
// (1 deleted, 2 renamed).
class cls분류코드
{
public:
    QString 분류코드;
    QString 분류명칭;
    QString 비고;
    int Del_chk = 0;
    QString 작업일자;
    QString 관리자_memo;
    QString 변경시간;

    int 작업구분 = 0;                    // 0 insert, 1 update (remark or rename), 2 delete
    bool CallerHoldsTransaction = false; // writes join the caller's transaction either way
    bool Found = false;
    int Status = 3;

    // The live row of the code.
    bool RecordSelect(const QString &code);
    bool UpDate(int workKind);
    bool UpDate() { return UpDate(작업구분); }
    // Physically removes every row of the code.
    bool Delete(const QString &code);
    QString New분류코드();
    // Live rows by name; deleted rows (Del_chk 1) for the history list.
    QList<cls분류코드> DataLoad();
    QList<cls분류코드> 삭제DataLoad();
    // Live classifications by name; the filter variant starts with "--- 전체 ---" (empty code).
    QList<CodeName> 거래처분류Combo(bool withAll = false);
    QList<CodeName> 거래처분류ComboNoIndex();

protected:
    explicit cls분류코드(const char *table) : m_table(QString::fromUtf8(table)) {}
    QString m_table;
};

class cls거래처분류코드 : public cls분류코드
{
public:
    cls거래처분류코드() : cls분류코드("거래처분류코드") {}
    // Classification list for grid cells ("code name" entries).
    QStringList spComboAdd();
    // Names of the live partners of a classification, by name.
    QList<CodeName> proc거래처명(const QString &code);
};

class cls고객분류코드 : public cls분류코드
{
public:
    cls고객분류코드() : cls분류코드("고객분류코드") {}
};
