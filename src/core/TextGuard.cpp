/*
 * Removes C0 control characters other than tab, CR and LF from the string values bound to an SQL
 * statement, and tells the user about it. binds copies the value list only once a text actually
 * changes. For a statement that does not start with SELECT, it hands each cleaned text to report.
 * report keeps a set of texts already shown, and starts the set over once more than kRepeatMs have
 * passed, so the statements of one save produce one message per text.
 */
#include "core/TextGuard.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace TextGuard {
namespace {
// Texts reported lately; the statements of one save come within this time.
constexpr qint64 kRepeatMs = 3000;
QSet<QString> g_reported;
QElapsedTimer g_since;

bool writes(const QString &sql)
{
    // Only the first six characters after trimming are compared, case-insensitively, so every
    // statement that does not begin with SELECT counts as a write.
    const QString head = sql.trimmed().left(6);
    return head.compare(u"SELECT"_s, Qt::CaseInsensitive) != 0;
}

void report(const QString &cleaned, bool later)
{
    // An invalid timer (the first call, or after resetReported) or an expired window starts a
    // fresh window with an empty set.
    if (!g_since.isValid() || g_since.elapsed() > kRepeatMs) {
        g_reported.clear();
        g_since.start();
    }
    if (g_reported.contains(cleaned))
        return;
    g_reported.insert(cleaned);
    const QString shown = cleaned.size() > 40 ? cleaned.left(40) + u"…"_s : cleaned;
    const QString text = u"\"%1\"에서 저장할 수 없는 제어 문자를 지웠습니다."_s.arg(shown);
    // Inside a transaction the message is queued to the application's event loop; without an
    // application object it is shown at once.
    if (later && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [text] { inform(u"입력 확인"_s, text, MsgIcon::Information); },
                                  Qt::QueuedConnection);
    else
        inform(u"입력 확인"_s, text, MsgIcon::Information);
}
}

bool isRemoved(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r';
}

QString clean(const QString &text, bool *changed)
{
    qsizetype first = 0;
    while (first < text.size() && !isRemoved(text.at(first)))
        ++first;
    if (changed)
        *changed = first < text.size();
    if (first == text.size())
        return text;
    QString out = text.left(first);
    out.reserve(text.size());
    // Begins after first, the first removed character, because left(first) has already copied
    // everything before it.
    for (qsizetype i = first + 1; i < text.size(); ++i)
        if (!isRemoved(text.at(i)))
            out += text.at(i);
    return out;
}

QVariantList binds(const QVariantList &values, const QString &sql, const QSqlDatabase &db)
{
    QVariantList out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        if (v.metaType().id() != QMetaType::QString)
            continue;
        bool changed = false;
        const QString cleaned = clean(v.toString(), &changed);
        if (!changed)
            continue;
        if (out.isEmpty())
            out = values;
        out[i] = cleaned;
        if (writes(sql))
            report(cleaned, Db::inTransaction(db));
    }
    // out is still empty when no text changed, so the caller gets the original list back.
    return out.isEmpty() ? values : out;
}

void resetReported()
{
    g_reported.clear();
    g_since.invalidate();
}
}
