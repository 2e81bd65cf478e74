/*
 * Builds a 4-column grid of touch keys and turns each press into key events. The events go to a
 * fixed target or, when none is set, to the focused widget. The buttons never take the focus, so
 * the field being typed into keeps it.
 */
#include "pos/ui/NumberPad.h"
#include "core/ui/UiStyle.h"
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

NumberPad::NumberPad(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"Use숫자패드"_s);
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(4);
    // Sixteen keys fill rows 0 to 3; 입력 is at index 16, so i / 4 puts it on row 4.
    const QStringList keys{u"7"_s, u"8"_s, u"9"_s, u"←"_s,
                           u"4"_s, u"5"_s, u"6"_s, u"C"_s,
                           u"1"_s, u"2"_s, u"3"_s, u"-"_s,
                           u"0"_s, u"00"_s, u"000"_s, u"."_s,
                           u"입력"_s};
    for (int i = 0; i < keys.size(); ++i) {
        auto *b = new QPushButton(keys.at(i), this);
        b->setObjectName(u"pad_"_s + keys.at(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(52, UiStyle::TouchHeight);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const QString k = keys.at(i);
        connect(b, &QPushButton::clicked, this, [this, k] { press(k); });
        if (k == u"입력"_s)
            g->addWidget(b, i / 4, 0, 1, 4); // Enter takes the whole last row
        else
            g->addWidget(b, i / 4, i % 4);
    }
}

void NumberPad::press(const QString &key)
{
    QWidget *w = m_target ? m_target : QApplication::focusWidget();
    if (!w)
        return;
    if (key == u"C"_s) {
        // C clears only line edits; any other widget ignores it.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        return;
    }
    if (key == u"입력"_s) {
        // Enter is sent as a press and then a release before enterPressed is emitted.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
        emit enterPressed();
        return;
    }
    if (key == u"←"_s) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        return;
    }
    // Every other key sends one press per character, with key code 0 and the text, so "000"
    // arrives as three presses.
    for (const QChar c : key) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}
