#pragma once
#include <QList>
#include <QString>

// One entry of a list that a screen puts into a combo box: the code the
// program works with and the text the user sees.
struct ComboItem
{
    QString id;
    QString text;
    bool operator==(const ComboItem &o) const { return id == o.id && text == o.text; }
};

namespace ComboIds {
// The "all" entry ("전체", "---전체---"): no narrowing.
inline QString all() { return QString(); }
// The "unclassified" entry: products without a class code. Real codes are
// digits, so this never meets one.
inline QString unclassified()
{
    using namespace Qt::StringLiterals;
    return u"*미분류*"_s;
}
}
