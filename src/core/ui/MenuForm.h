#pragma once
#include <QWidget>

class QPushButton;

// frmMenu: the simple launcher of nine large labels.
class MenuForm : public QWidget
{
    Q_OBJECT
public:
    explicit MenuForm(QWidget *parent = nullptr);
    // Runs the command of label 0..8; returns the screen it opened.
    QWidget *activate(int label);
    QPushButton *label(int i) const;
};
