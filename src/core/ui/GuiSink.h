/*
 * Declares the MessageSink that turns messages and questions into modal boxes and progress reports
 * into one lazily created progress dialog.
 */
#pragma once
#include "core/MessageSink.h"
#include <QPointer>

class QProgressDialog;
class QWidget;

// Shows the data classes' messages as message boxes and progress as a dialog.
class GuiSink : public MessageSink
{
public:
    void inform(const QString &title, const QString &text, MsgIcon icon) override;
    bool ask(const QString &title, const QString &text) override;
    bool askDefaultNo(const QString &title, const QString &text) override;
    void progress(const QString &text, int current, int total) override;
    void progressDone() override;
    void allowCancel() override;
    bool cancelRequested() override;

private:
    void hideProgress();
    bool question(const QString &title, const QString &text, bool defaultNo);
    // QPointer becomes null if the dialog is deleted elsewhere, for example together with its
    // parent window, so progress then builds a new one.
    QPointer<QProgressDialog> m_progress;
    // Set while the dialog is hidden for a message box, so the next progress call shows it again.
    bool m_hidden = false;
    // Whether the dialog gets a cancel button; progressDone turns it off again for the next job.
    bool m_cancellable = false;
};
