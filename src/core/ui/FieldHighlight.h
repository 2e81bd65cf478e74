#pragma once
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
