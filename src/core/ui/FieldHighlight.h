#pragma once
#include <QColor>
#include <QObject>

class QWidget;

// Colours the entry field that has the focus, so the cashier sees where the
// next key goes. Install once on the application.
class FieldHighlight : public QObject
{
    Q_OBJECT
public:
    explicit FieldHighlight(QObject *parent = nullptr);
    static void install();
    // The background of the field that has the focus.
    static QColor colour();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
