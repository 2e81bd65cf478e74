#pragma once
#include <QList>
#include <QString>

enum class MsgIcon { None, Information, Warning, Critical, Question };

struct SinkMessage
{
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::None;
    bool question = false;
    bool answer = false;
    bool defaultNo = false; // the question offered "no" as the default button
};

// The one channel through which data classes talk to the user. The
// application installs a sink that shows message boxes; tests install a
// RecordingSink.
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual void inform(const QString &title, const QString &text, MsgIcon icon) = 0;
    // Yes/no question; returns true for yes.
    virtual bool ask(const QString &title, const QString &text) = 0;
    // Yes/no question where Enter and Esc answer no: for steps that are
    // hard to undo. Sinks without such a box ask the plain question.
    virtual bool askDefaultNo(const QString &title, const QString &text) { return ask(title, text); }
    // Progress of long work: text, and position out of total (total 0 = unknown).
    virtual void progress(const QString &text, int current = 0, int total = 0) { Q_UNUSED(text) Q_UNUSED(current) Q_UNUSED(total) }
    virtual void progressDone() {}
    // Long work that can be stopped: the progress window offers a cancel
    // button until progressDone, and the work asks between steps whether
    // it was pressed.
    virtual void allowCancel() {}
    virtual bool cancelRequested() { return false; }
};

// Records every message; answers questions from a queue, else defaultAnswer.
class RecordingSink : public MessageSink
{
public:
    void inform(const QString &title, const QString &text, MsgIcon icon) override;
    bool ask(const QString &title, const QString &text) override;
    bool askDefaultNo(const QString &title, const QString &text) override;
    void progress(const QString &text, int current, int total) override;

    QList<SinkMessage> messages;
    QList<bool> answers;
    bool defaultAnswer = true;
    QStringList progressTexts;

    bool contains(const QString &textPart) const;
    void clear() { messages.clear(); progressTexts.clear(); }
};

// Writes to stderr; used before a GUI exists and by command-line tools.
// Progress without counts names the phase; progress with counts prints
// "<phase> 3,000/20,000" at most every two seconds, and the last step.
class ConsoleSink : public MessageSink
{
public:
    void inform(const QString &title, const QString &text, MsgIcon icon) override;
    bool ask(const QString &title, const QString &text) override;
    void progress(const QString &text, int current, int total) override;
    void progressDone() override;
    bool answer = false;

private:
    QString m_phase;
    QString m_lastLabel;
    int m_lastCurrent = -1;
    qint64 m_lastMs = -1;
};

MessageSink &sink();
// Installs a sink (not owned); nullptr restores the console sink.
void setSink(MessageSink *s);

inline void inform(const QString &title, const QString &text, MsgIcon icon = MsgIcon::Information)
{
    sink().inform(title, text, icon);
}
inline bool ask(const QString &title, const QString &text) { return sink().ask(title, text); }
inline bool askDefaultNo(const QString &title, const QString &text) { return sink().askDefaultNo(title, text); }

// The common refusal for a work code other than 0, 1, 2.
void reportMissingWorkKind();
