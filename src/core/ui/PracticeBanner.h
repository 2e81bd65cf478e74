#pragma once
#include <QLabel>

// The red strip a slip screen shows while practice mode is on. It follows
// the setting when the settings are applied.
class PracticeBanner : public QLabel
{
    Q_OBJECT
public:
    explicit PracticeBanner(QWidget *parent = nullptr);
    void refresh();
};
