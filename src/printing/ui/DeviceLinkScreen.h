#pragma once
#include <QWidget>
#include "printing/DeviceCheck.h"

class QStandardItemModel;
class QTableView;

// The device screen frm장비연동: the counter devices as the settings name
// them, and a test of each (F2 test receipt, F3 printer state, F4 drawer,
// F5 welcome text, F6 amount on the display, Esc closes).
class DeviceLinkScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceLinkScreen(QWidget *parent = nullptr);
    DeviceLinkScreen(const DeviceConfig &config, QWidget *parent = nullptr);
    DeviceCheck &check() { return m_check; }
    void refresh();

private:
    DeviceCheck m_check;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_view = nullptr;
};

namespace PrintingScreens {
// Plugs the printing screens into the screen registry.
void registerScreens();
}
