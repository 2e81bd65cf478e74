#pragma once
#include <QString>

// Removes ordinary and full-width blanks from partner/customer and product names.
namespace BlankCleanup {
QString stripBlanks(const QString &name);
// Each returns the number of names changed, -1 on a database error.
int PartnerNames();
int ProductNames();
}
