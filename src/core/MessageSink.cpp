/*
 * Routes every user message to the installed sink, or to a console sink on stderr when none is
 * installed. RecordingSink keeps messages and answers queued questions for tests. ConsoleSink
 * prints progress at a limited rate.
 */
#include "core/MessageSink.h"
#include <QDateTime>
#include <QLocale>
#include <QTextStream>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
ConsoleSink g_console;
MessageSink *g_sink = nullptr;
}

// The installed pointer is not owned; a null pointer falls back to the file-level console sink.
MessageSink &sink() { return g_sink ? *g_sink : g_console; }
void setSink(MessageSink *s) { g_sink = s; }

void reportMissingWorkKind()
{
    inform(u"프로그램버그"_s, u"작업구분이 누락되었습니다."_s, MsgIcon::Critical);
}

void RecordingSink::inform(const QString &title, const QString &text, MsgIcon icon)
{
    messages.append({title, text, icon, false, false});
}

bool RecordingSink::ask(const QString &title, const QString &text)
{
    // Queued answers are used first, in order; once the queue is empty, each question gets
    // defaultAnswer.
    bool a = answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    messages.append({title, text, MsgIcon::Question, true, a});
    return a;
}

bool RecordingSink::askDefaultNo(const QString &title, const QString &text)
{
    const bool a = ask(title, text);
    // ask has just appended the record, so last() is this question's record.
    messages.last().defaultNo = true;
    return a;
}

void RecordingSink::progress(const QString &text, int, int)
{
    // Counts are ignored, and a text repeated in a row is kept only once.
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

void ConsoleSink::progress(const QString &text, int current, int total)
{
    // A total of zero or less only names the phase and prints nothing.
    if (total <= 0) {
        m_phase = text;
        return;
    }
    const QString label = m_phase.isEmpty() ? text : m_phase;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A line prints when the label changes, or when the position moves and it is the last step or
    // two seconds have passed. For example, 3,000/20,000 prints, 3,500 a second later is skipped,
    // and 20,000/20,000 prints at once.
    if (label == m_lastLabel && (current == m_lastCurrent || (current < total && now - m_lastMs < 2000)))
        return;
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    QTextStream(stderr) << label << ' ' << grouped.toString(current) << '/' << grouped.toString(total) << Qt::endl;
    m_lastLabel = label;
    m_lastCurrent = current;
    m_lastMs = now;
}

void ConsoleSink::progressDone()
{
    // The reset makes the next phase print its first line whatever came before.
    m_phase.clear();
    m_lastLabel.clear();
    m_lastCurrent = -1;
    m_lastMs = -1;
}
