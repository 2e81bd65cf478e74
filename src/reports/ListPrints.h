#pragma once
#include <QString>
#include <QStringList>
#include "reports/Report.h"
#include "reports/XlsxExport.h"
#include "slips/SlipSupport.h"

// Product list prints and exports (store products, 사용상품). A screen passes
// the records it lists; an empty list prints every live product by name.
namespace ProductPrints {
// Stock ledger "재고대장" (report 현재재고_상품); byProduct: the layout
// without maximum and target stock, titled "재고 대장(상품별)".
ReportResult Proc현재고출력(const RecordList &products = {}, bool byProduct = false);
// Product list (report 제품목록).
ReportResult Proc제품목록출력(const RecordList &products = {});
// Count sheet for stocktaking (report 상품조사목록): book stock and an empty count column.
ReportResult Proc조사목록출력(const RecordList &products = {});
// XLS/현재재고조회, titled "현재재고 조회".
XlsxExport::Result Proc현재고엑셀(const RecordList &products = {});
// Aggregated counts of a kind (재고조사_집계): print "재고실사자료", export "상품재고조사목록".
ReportResult Proc실사자료출력(int countKind, const QString &title);
XlsxExport::Result Proc실사자료엑셀(int countKind);
}

// Partner list prints and exports.
namespace PartnerPrints {
// Report 거래처, title "전체 거래처 목록"; empty list: every live partner.
ReportResult Prt거래처마스터(const RecordList &partners = {});
XlsxExport::Result PrtExcel(const RecordList &partners = {});
// Points targets as the points screen lists them (거래처명, 전화번호, 핸드폰,
// 현재포인트, 적립점수, 사용점수): print "포인트 대상 고객", export name and mobile.
ReportResult Prt포인트대상고객(const RecordList &customers);
XlsxExport::Result 포인트대상엑셀(const RecordList &customers);
}

// Ledger and balance prints of the printing class (cls출력).
namespace LedgerPrints {
// A partner's slips of a period with the running balance (report 거래처원장).
ReportResult Proc거래처원장(const QString &partner, const QString &from, const QString &to);
// The same ledger laid out by the newer form (report 거래처원장, running balance).
ReportResult Proc거래처원장_New(const QString &partner, const QString &from, const QString &to);
// One line per slip line with monthly subtotals (report 거래원장세부).
ReportResult Proc거래처상세원장(const QString &partner, const QString &from, const QString &to);
XlsxExport::Result Proc거래처상세원장엑셀(const QString &partner, const QString &from, const QString &to);
// Balance list of a period: partnerKind 0 suppliers, else sales partners and branch stores (report 거래처잔액).
ReportResult Proc거래처잔액출력(const QString &from, const QString &to, int partnerKind);
// Customers with an open balance (report 미수고객); minAmount 0: every non-zero balance.
ReportResult Prt미수고객출력(const QString &name = QString(), qint64 minAmount = 0);
}

// Slip lines of a period as a spreadsheet (XLS/거래내역): the slip lists' Excel list.
namespace SlipExports {
// kinds empty: every goods kind (0 to 5).
XlsxExport::Result Proc거래내역엑셀(const QString &from, const QString &to, const QList<int> &kinds = {}, bool confirm = true);
// The adjustment slips the size adjustment screen lists (cls전표마스터::DataLoad조정전표)
// as "사이즈별 조정전표 리스트"; info: the search period shown under the title.
XlsxExport::Result Proc조정전표엑셀(const RecordList &slips, const QString &info = QString(), bool confirm = true);
}
