#pragma once
#include <QString>
#include "core/Db.h"

// The closing stamp (마감일자) a daily closing sets on slips and a cancelled
// closing takes back. Inline on core alone because the closing sits below the
// slips it stamps. Each joins the caller's transaction and throws SqlError.
namespace SlipClosingStamp {
// Stamps the not yet closed slips of the day and before it.
inline void stamp(const QString &closingDate)
{
    using namespace Qt::StringLiterals;
    Db::run(u"UPDATE 전표마스터 SET 마감일자 = ? WHERE 작업일자 <= ? AND COALESCE(마감일자, '') = ''"_s,
            {closingDate, closingDate});
}

// Takes the stamp of one closing off its slips.
inline void clear(const QString &closingDate)
{
    using namespace Qt::StringLiterals;
    Db::run(u"UPDATE 전표마스터 SET 마감일자 = '' WHERE 마감일자 = ?"_s, {closingDate});
}
}
