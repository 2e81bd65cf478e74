/*
 * Declares the PC list screen. closeRequested fires when the user closes it, before the screen
 * decides whether to close itself; add, rename and removeSelected report success.
 */
#pragma once
#include <QWidget>

class QLineEdit;
class QTableView;
class QueryListModel;

// frm현금시제피씨: the counter PCs that slips are stamped with.
class CashPcScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CashPcScreen(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QueryListModel *model() const { return m_model; }
    void reload();
    bool add();
    bool rename();
    bool removeSelected();

signals:
    void closeRequested();

private:
    QString selectedCode() const;
    QTableView *m_view;
    QueryListModel *m_model;
    QLineEdit *m_name;
};
