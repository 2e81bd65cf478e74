#pragma once
#include <QString>
#include <QVariant>

// Rows of the touch counter's shortcut list (바로가기상품). Each joins the
// caller's transaction and throws SqlError.
namespace ShortcutProducts {
void add(const QString &code, int order);
void setOrder(const QVariant &id, int order);
void remove(const QVariant &id);
}
