#pragma once
#include <QList>
#include <QString>
#include "printing/DeviceConfig.h"

// What the device screen shows and does: the counter devices as the
// settings name them, and a test of each. Results go to the message sink.
class DeviceCheck
{
public:
    struct Row
    {
        QString device;  // 영수증 프린터, 돈통, 고객표시기
        QString setting; // kind, speed, paper
        QString port;    // device path or CUPS queue; empty when not in use
    };

    explicit DeviceCheck(const DeviceConfig &config = DeviceConfig::fromSettings()) : Config(config) {}
    QList<Row> rows() const;

    // A short test receipt with the shop name, the paper width and a Hangul line.
    bool printTest();
    // Asks the serial printer for its state and tells the result.
    bool checkPrinter();
    bool openDrawer();
    bool showWelcome();
    bool showAmount();

    DeviceConfig Config;
};
