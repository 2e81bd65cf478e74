#pragma once
#include <QWidget>

// A screen whose work comes later: a plain window carrying the form name.
class PlaceholderForm : public QWidget
{
    Q_OBJECT
public:
    PlaceholderForm(const QString &formName, const QString &title, QWidget *parent = nullptr);
};
