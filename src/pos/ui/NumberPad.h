#pragma once
#include <QWidget>

// Use숫자패드: digits, "00", "000", point, backspace, clear and Enter typed into the
// host's current field (the focused line edit), so a finger can do what the
// keyboard does. Its buttons never take the focus.
class NumberPad : public QWidget
{
    Q_OBJECT
public:
    explicit NumberPad(QWidget *parent = nullptr);
    // A fixed target instead of the focused widget (the pad of a small dialog).
    void setTarget(QWidget *w) { m_target = w; }

signals:
    void enterPressed();

private:
    void press(const QString &key);
    QWidget *m_target = nullptr;
};
