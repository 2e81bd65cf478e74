#pragma once
#include <QWidget>
#include "reports/ui/ListScreen.h"

class MoneyEdit;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QueryListModel;

// frm재고실사이력: the stocktaking history by date, its rows edited or deleted.
class StocktakeHistoryScreen : public ListScreen
{
    Q_OBJECT
public:
    explicit StocktakeHistoryScreen(QWidget *parent = nullptr);
    QueryListModel *listModel() const { return m_model; }
    void reload() override;
    bool saveRow();
    bool deleteRow();

private:
    void showRow(int row);
    QLineEdit *m_los = nullptr;
    MoneyEdit *m_losAmount = nullptr;
    QLineEdit *m_remark = nullptr;
    QString m_date;
    QString m_id;
};

// frm재고조사환경설정: the stocktaking options of the shop's settings.
class StocktakeOptionsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StocktakeOptionsScreen(QWidget *parent = nullptr);
    bool save();
};
