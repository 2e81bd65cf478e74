#include "core/ui/GuiSink.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
QMessageBox::Icon toIcon(MsgIcon i)
{
    switch (i) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}
}

void GuiSink::inform(const QString &title, const QString &text, MsgIcon icon)
{
    hideProgress();
    QMessageBox box(toIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool GuiSink::ask(const QString &title, const QString &text) { return question(title, text, false); }

bool GuiSink::askDefaultNo(const QString &title, const QString &text) { return question(title, text, true); }

bool GuiSink::question(const QString &title, const QString &text, bool defaultNo)
{
    hideProgress();
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    QAbstractButton *yes = box.addButton(u"예"_s, QMessageBox::YesRole);
    QPushButton *no = box.addButton(u"아니오"_s, QMessageBox::NoRole);
    if (defaultNo) {
        box.setDefaultButton(no);
        box.setEscapeButton(no);
    }
    box.exec();
    return box.clickedButton() == yes;
}

void GuiSink::progress(const QString &text, int current, int total)
{
    if (!m_progress) {
        m_progress = new QProgressDialog(QApplication::activeWindow());
        if (m_cancellable)
            m_progress->setCancelButtonText(u"취소"_s);
        else
            m_progress->setCancelButton(nullptr);
        m_progress->setMinimumDuration(300);
        m_progress->setWindowTitle(u"Tarvix"_s);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
    }
    if (m_hidden) {
        m_progress->show();
        m_hidden = false;
    }
    m_progress->setLabelText(text);
    m_progress->setMaximum(total > 0 ? total : 0);
    m_progress->setValue(total > 0 ? current : 0);
    QApplication::processEvents();
}

// A message box must not sit under the progress window; the next progress
// step shows it again. A window not shown yet has its show delay stopped:
// it would otherwise pop up over the message box when the delay runs out.
void GuiSink::hideProgress()
{
    if (!m_progress)
        return;
    if (m_progress->isVisible()) {
        m_progress->hide();
        m_hidden = true;
    } else {
        m_progress->reset();
    }
}

void GuiSink::allowCancel()
{
    m_cancellable = true;
    if (m_progress)
        m_progress->setCancelButtonText(u"취소"_s);
}

bool GuiSink::cancelRequested()
{
    QApplication::processEvents();
    return m_cancellable && m_progress && m_progress->wasCanceled();
}

void GuiSink::progressDone()
{
    m_hidden = false;
    m_cancellable = false;
    // Let go of the window at once: closing it counts as cancelled, and
    // inside a modal window (a print preview) it is only deleted later, so
    // the next work would read that as the user's cancel.
    if (QProgressDialog *done = m_progress) {
        m_progress = nullptr;
        done->hide();
        done->deleteLater();
    }
}
