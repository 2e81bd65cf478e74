#pragma once
#include <QObject>

// Lets every date field of the program take typed digits ("20240510"):
// a field focused by a click at its end, or by a screen after a dialog,
// has its cursor behind the last full section, where Qt drops digits.
// The first digit after focusing goes to the section under the cursor, or
// to the year when the cursor stands at the end; eight digits typed in a
// row are the whole date (yyyyMMdd); a "-" typed after a section filled
// itself is taken as already done. Install once on the application.
class DateTyping : public QObject
{
    Q_OBJECT
public:
    explicit DateTyping(QObject *parent = nullptr);
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
