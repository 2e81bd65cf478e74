#pragma once
#include <QString>

// The counter devices of this PC, read from the settings. Tests and the
// device screen fill it directly.
struct DeviceConfig
{
    // Receipt printer.
    int outputKind = 2;          // 출력물
    int receiptKind = 0;         // 영수증종류
    bool narrow = false;         // 영수증프린트종류 = 3
    int copies = 1;              // 영수증출력수
    bool shared = false;         // 영수증공유: a CUPS queue instead of a serial printer
    QString cupsQueue;           // 영수증프린트 (empty: the CUPS default)
    QString printerPort;         // 영수증PORT, resolved to a device path
    int baud = 9600;             // 프린터속도
    bool checkStatus = true;     // ask the printer for its state before printing
    int statusTimeoutMs = 800;   // how long to wait for that answer
    bool cardApproval = false;   // 신용카드

    // Cash drawer.
    bool drawer = false;         // 돈통
    int drawerKind = 0;          // 돈통장비
    QString drawerPort;          // 돈통포트, resolved
    QString lptDevice;           // device file of the printer port "Lpt1:" ([PORTS] LPT1)

    // Customer display.
    int displayType = 0;         // 액정모니터
    QString displayPort;         // 액정포트, resolved
    QString welcomeText;         // 액정문자, else the standard greeting

    static DeviceConfig fromSettings();
    // A port setting as a device path: a number n is COMn, which the INI
    // section [PORTS] may map (COM1=/dev/ttyUSB0), else /dev/ttyS<n-1>;
    // "COMn" likewise; a path is used as given; a bare name lives in /dev.
    static QString resolvePort(const QString &setting);
};
