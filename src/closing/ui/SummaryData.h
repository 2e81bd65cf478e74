#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include "core/Money.h"
#include "reports/Report.h"

// Figures of the live slips of a period, before the days are closed. The
// money comes from the slip summaries; nothing here shows a widget.
struct OpenDayFigures
{
    Money 매출;
    Money 반품;
    Money 순매출;
    Money 현금;
    Money 카드;
    Money 할인;
    Money 외상;
    Money 수금;
    Money 지급;
    Money 매입;
    Money 반출;
    Money 이익금;
    int 건수 = 0;
};

// A query with its bound values, ready for a QueryListModel.
struct SummaryQuery
{
    QString sql;
    QVariantList binds;
};

namespace SummaryData {
OpenDayFigures openDayFigures(const QString &from, const QString &to);
// One row per salesperson: 담당코드, 담당자명, 매출금액, 매출할인, 미수, 판매이익.
QList<QSqlRecord> sellers(const QString &from, const QString &to);
// One row per day: 일자, 매출금액, 반입금액, 매입금액, 반출금액, 매출이익.
QList<QSqlRecord> days(const QString &from, const QString &to);
// The per-day print of the period on the daily sales form; no rows when nothing was sold.
ReportRequest openDayReport(const QString &from, const QString &to, const QString &shopName);

// The product a cashier typed: code, barcode or (part of a) name. Empty when
// nothing or more than one product fits a name; *many is set then.
QString findProduct(const QString &text, bool *many = nullptr);
// Live slip lines of a product by date: 작업일자, 전표번호, 전표종류, 거래처명,
// 입고 (in), 출고 (out), 단가, 현재고.
QList<QSqlRecord> productMoves(const QString &product, const QString &from, const QString &to);

// Purchases (kind 0) and returns to suppliers (kind 3) per supplier:
// 거래처코드, 거래처명, 매입금액, 반출금액, 순매입, 결제, 미대금, 건수.
// supplier: its code, or part of its name.
SummaryQuery receivingBySupplier(const QString &from, const QString &to, const QString &supplier = QString());
// The slips of one supplier in the period.
SummaryQuery receivingSlips(const QString &supplier, const QString &from, const QString &to);
}
