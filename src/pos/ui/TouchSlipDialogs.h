#pragma once
#include <QDialog>
#include <optional>
#include "pos/ui/TouchDialogs.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;

// frmTouch담당자: staff code and name, searched by part of them or a "%" pattern.
class SalespersonDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SalespersonDialog(QWidget *parent = nullptr);
    QString code() const { return m_code; }
    QString name() const { return m_name; }
    void search();

private:
    void choose();
    QLineEdit *m_text;
    QueryListModel *m_model;
    QTableView *m_view;
    QLabel *m_count;
    QString m_code;
    QString m_name;
};

// frmTouch전표선택 (one day) and frmTouch전표리스트 (a period, with reprint,
// voice memo delete and change).
class SlipListDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode { DayPicker, PeriodList };
    SlipListDialog(Mode mode, const QString &workDate, bool cartHasLines, QWidget *parent = nullptr);
    std::optional<TouchDialogs::SlipRef> chosen() const { return m_chosen; }
    void search();
    // The selected slip's date and number (empty when none).
    QString currentDate() const;
    QString currentNumber() const;

private:
    void showLines();
    void reprint();
    void deleteVoice();
    void change();
    Mode m_mode;
    bool m_cartHasLines;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLabel *m_count;
    QueryListModel *m_slips;
    QueryListModel *m_lines;
    QTableView *m_slipView;
    QTableView *m_lineView;
    QString m_day;
    std::optional<TouchDialogs::SlipRef> m_chosen;
};
