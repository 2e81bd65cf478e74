#pragma once
#include <QWidget>

class QDateEdit;
class QLabel;
class QProgressBar;
class QTableView;
class QueryListModel;

// frm일마감: closes a day (or cancels the last closing) through DayClosing,
// showing what it will take in, its steps as it runs, and the closings so far.
class DayClosingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DayClosingScreen(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {900, 600}; }

    void reload();
    bool closeDay();
    bool cancelDay();
    QueryListModel *history() const { return m_history; }
    // Shown by the progress while a closing runs.
    void showStep(const QString &text, int current, int total);

private:
    void refreshOutlook();
    QDateEdit *m_date;
    QLabel *m_last;
    QLabel *m_outlook;
    QLabel *m_step;
    QProgressBar *m_bar;
    QTableView *m_view;
    QueryListModel *m_history;
};
