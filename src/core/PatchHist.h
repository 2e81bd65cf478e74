#pragma once
#include <QString>
#include <QList>

// PATCH_HIST: the record of schema and data updates of the store database.
class clsPatch_Hist
{
public:
    QString 날짜;
    int 번호 = 0;
    QString KV_Ver;
    QString KV_ETC;
    int KV_GUBUN = 0;
    QString KV_Date;
    int Status = 3; // 0 inserted, 1 updated, 2 deleted, 3 failed

    bool RecordSelect(const QString &date, int number);
    bool UpDate(int workKind);
    bool Delete(const QString &date, int number);
    int new번호(const QString &date);
    QList<clsPatch_Hist> DataLoad(const QString &date = QString());
    QString LastPatchDate();
};

// Start-up step: brings an older database up to date in-process.
void PatchCheck();
// One-time notice that every product's stock must be recalculated.
void WarehouseRecalcNotice();
// Records the recalculation the notice asks for (once); a full stock
// replay calls it so the notice stays quiet.
bool RecordWarehouseRecalc();
// Creates the default staff member and the two default partners when missing.
void EnsureDefaultRows();
