#include "core/MessageSink.h"
#include <QTextStream>
#include <cstdio>

namespace {
ConsoleSink g_console;
MessageSink *g_sink = nullptr;
}

MessageSink &sink() { return g_sink ? *g_sink : g_console; }
void setSink(MessageSink *s) { g_sink = s; }

void reportMissingWorkKind()
{
    inform(QStringLiteral("프로그램버그"), QStringLiteral("작업구분이 누락되었습니다."), MsgIcon::Critical);
}

void RecordingSink::inform(const QString &title, const QString &text, MsgIcon icon)
{
    messages.append({title, text, icon, false, false});
}

bool RecordingSink::ask(const QString &title, const QString &text)
{
    bool a = answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    messages.append({title, text, MsgIcon::Question, true, a});
    return a;
}

bool RecordingSink::askDefaultNo(const QString &title, const QString &text)
{
    const bool a = ask(title, text);
    messages.last().defaultNo = true;
    return a;
}

void RecordingSink::progress(const QString &text, int, int)
{
    if (progressTexts.isEmpty() || progressTexts.last() != text)
        progressTexts.append(text);
}

bool RecordingSink::contains(const QString &textPart) const
{
    for (const auto &m : messages)
        if (m.text.contains(textPart) || m.title.contains(textPart))
            return true;
    return false;
}

void ConsoleSink::inform(const QString &title, const QString &text, MsgIcon)
{
    QTextStream(stderr) << "[" << title << "] " << text << Qt::endl;
}

bool ConsoleSink::ask(const QString &title, const QString &text)
{
    QTextStream(stderr) << "[" << title << "] " << text << (answer ? " -> yes" : " -> no") << Qt::endl;
    return answer;
}
