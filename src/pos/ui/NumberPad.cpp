#include "pos/ui/NumberPad.h"
#include "core/ui/UiStyle.h"
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

NumberPad::NumberPad(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Use숫자패드"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(4);
    const QStringList keys{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("←"),
                           QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("C"),
                           QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-"),
                           QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("."),
                           QStringLiteral("입력")};
    for (int i = 0; i < keys.size(); ++i) {
        auto *b = new QPushButton(keys.at(i), this);
        b->setObjectName(QStringLiteral("pad_") + keys.at(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(52, UiStyle::TouchHeight);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const QString k = keys.at(i);
        connect(b, &QPushButton::clicked, this, [this, k] { press(k); });
        if (k == QStringLiteral("입력"))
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
    if (key == QStringLiteral("C")) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        return;
    }
    if (key == QStringLiteral("입력")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
        emit enterPressed();
        return;
    }
    if (key == QStringLiteral("←")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        return;
    }
    for (const QChar c : key) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}
