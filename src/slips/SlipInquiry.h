#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include "core/Money.h"
#include <QVariantList>

// Search conditions of the slip inquiry across kinds (frm입출전표조회) and
// of the expiry list (frm유효기간관리), as bound queries for the list models.
namespace SlipInquiry {
struct Filter
{
    QString from; // work dates, either form
    QString to;
    int kind = -1;      // -1 every kind; 8 stands for 8 and above
    QString partner;    // code, or part of the name
    QString product;    // code, barcode or part of the name on any line
};
struct Query
{
    QString sql;
    QVariantList binds;
};
// Live slips of the store, newest first, with partner and staff names.
Query slips(const Filter &f);
// Live lines of one slip in line order.
Query lines(const QString &date, const QString &number);
// The screen that enters slips with this origin tag (Chk_Memo) and kind;
// "" when none opens it.
QString entryForm(const QString &chkMemo, int kind);

// The totals line of a list of (kind, 거래금액): sales, returns, purchases and
// the rest never add up to one figure, so each kind present is summed on its
// own, in kind order ("12 건   매출 100,000   반입 5,000   매입 30,000").
QString totalsText(const QList<QPair<int, Money>> &rows);

struct ExpiryFilter
{
    QString from; // expiry dates, either form; empty: open-ended
    QString to;
    QString product;      // code, barcode or part of the name
    bool expired = true;  // include expiry dates before today
    QString today;        // "yyyymmdd"
};
// Receiving lines (kind 0, live) with an expiry date, soonest first, with
// the product's stock on hand and the supplier.
Query expiries(const ExpiryFilter &f);
// Days from today to an expiry date (either form); INT_MIN when unreadable.
int daysLeft(const QString &expiry, const QString &today);
}
