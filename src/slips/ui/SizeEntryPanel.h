#pragma once
#include <QAbstractTableModel>
#include <QTableView>
#include "slips/ui/SlipWidgets.h"
#include <QWidget>
#include <functional>
#include "slips/SizeGrid.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The sizes of one style as a single row: a column per size (headed by the
// size name) that takes the quantity.
class SizeQuantityModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SizeQuantityModel(SizeGrid *grid, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // After the grid changed its style or quantities.
    void refresh();

private:
    SizeGrid *m_grid;
};

// The one-row grid: Enter moves across the sizes and, past the last one,
// asks for the lines to be added; Esc (outside a cell being typed) clears.
class SizeRowView : public EnterGridView
{
    Q_OBJECT
public:
    using EnterGridView::EnterGridView;

signals:
    void lastPassed();
    void escaped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveOn() override;
};

// Entry by style on the size screens: a style field (a style key prefix or
// any code of one of its products, Enter looks it up; F3 or the button
// lists the styles), the quantities per size and "추가". The screen gives
// `commit`, which turns the quantities into lines of its slip.
class SizeEntryPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SizeEntryPanel(QWidget *parent = nullptr);

    SizeGrid &grid() { return m_grid; }
    SizeQuantityModel *model() const { return m_model; }
    QLineEdit *styleEdit() const { return m_style; }
    SizeRowView *view() const { return m_view; }
    // Adds the grid's lines to the screen's slip; returns the sizes added.
    std::function<int(SizeGrid &)> commit;

    // Looks up the style typed; on success the first size cell is opened.
    bool lookUp(const QString &text);
    // The style pick list; true when a style was taken.
    bool pickStyle();
    // "추가": the quantities become lines; the style stays for another go.
    int add();
    // Esc: style and quantities gone, back to the style field.
    void clearEntry();
    void focusStyle();

signals:
    void added(int sizes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openCell(int column);
    void fitHeight();
    SizeGrid m_grid;
    SizeQuantityModel *m_model;
    QLineEdit *m_style;
    QLabel *m_name;
    SizeRowView *m_view;
    QPushButton *m_pick;
    QPushButton *m_add;
};
