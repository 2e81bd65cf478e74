#pragma once
#include <QWidget>

// frmAbout: program name, version, the shop and the about text.
class AboutForm : public QWidget
{
    Q_OBJECT
public:
    explicit AboutForm(QWidget *parent = nullptr);
};
