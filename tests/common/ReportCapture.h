#pragma once
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include <QStringList>

// Keeps what the report engine would have shown.
class ReportCapture : public ReportPresenter
{
public:
    QList<ReportDocument> docs;
    ReportResult present(const ReportDocument &d) override
    {
        docs << d;
        return ReportResult::Shown;
    }
    // The text of every page of every document, one page after another.
    QString allText() const
    {
        QStringList out;
        for (const ReportDocument &d : docs)
            for (int i = 0; i < d.pages.size(); ++i)
                out << d.pageTexts(i);
        return out.join(u'\n');
    }
};
