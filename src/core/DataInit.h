#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include "core/Money.h"

// Initialization of parts of the store database (업체환경설정). Each kind
// runs in one transaction, all or nothing, after a verified backup whose
// file the messages name. Only the service login (level 4 and above) may
// run it. Reports through the message sink.
class DataInit
{
public:
    enum Kind {
        Products = 0, Partners, Staff, Customers, Slips, Codes, Warehouse, AverageCost,
        Transactions, CarryOver, Cards, PatchHistory, Everything, StoreRegistration,
        KindCount
    };

    // The slip subsystem's part of keeping balances: the partner
    // recalculation and the posting of one balance slip (kind 8 or 9,
    // dated today, joining the caller's transaction). Both throw on failure.
    struct BalanceHooks
    {
        std::function<void(const QString &partner)> recalculate;
        std::function<void(const QString &partner, int partnerKind, Money balance, const QString &date,
                           const QString &remark)> postBalanceSlip;
    };
    static BalanceHooks &hooks();

    static QString caption(int kind);
    // Tables no initialization touches.
    static const QStringList &systemTables();
    static constexpr const char *BalanceRemark = "@@@ 초기화 조정전표 발행 @@@";

    // The screen's command: level check, the questions, the backup, the
    // work and the closing message. False when refused, cancelled or failed.
    bool start(int kind, bool keepBalances = false);
    // The work alone, after the backup; false (reported) when it failed and
    // the database was left as it was.
    bool run(int kind, bool keepBalances = false);

    QString backupFile() const { return m_backup; }
    QString lastError() const { return m_error; }

private:
    void work(int kind, bool keepBalances);
    void slips(bool keepBalances);
    void deletePartnerSlips(bool customers);
    static void insertDefaultStaff(bool full);
    static void insertDefaultPartners();
    QString m_backup;
    QString m_error;
};
