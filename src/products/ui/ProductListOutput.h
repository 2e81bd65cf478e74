#pragma once
#include <QString>
#include "reports/Report.h"
#include "reports/XlsxExport.h"

class QueryListModel;

// A product list as it is shown (ProductFinder columns), printed with the
// product list form (제품목록) or written as a spreadsheet under XLS/.
namespace ProductListOutput {
ReportResult print(QueryListModel *model, const QString &title);
XlsxExport::Result exportXlsx(QueryListModel *model, const QString &fileBase, const QString &title);
}
