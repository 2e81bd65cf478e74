#pragma once
#include <QObject>
#include <QString>

// Logging in and off, the service code and the status panel text.
namespace Login {
enum class Result {
    Failed,   // unknown id or wrong password (reported)
    Locked,   // too many failures in a row on a target: no check was made (reported)
    Ok,
    Service,  // the maker's service login (level 5)
};

// The OK of the login screen: looks the user up, sets the level, staff
// member and store code of the run, runs the chain-store check and reloads
// the shop's settings. Closing other screens is the screen's part.
Result signIn(const QString &uid, const QString &password);
// Log off: level 0, no staff member; reports it.
void logOff();

// The service code of the settings, compared without regard to case.
bool isServiceCode(const QString &typed);
// The service password prompt's check, with the same limit on failures.
Result checkServicePassword(const QString &typed);
// Stores a new service code (as a hash) in the INI file.
bool setServiceCode(const QString &code);

// Text of the user panel of the main window's status bar.
QString statusText();
void setStatusText(const QString &text);

// Failures in a row before a target is locked, and the lock times. The
// targets are the service code, each staff member and all unknown ids
// together; the counts are kept in the store database.
constexpr int MaxFailures = 5;
constexpr int FirstLockSeconds = 30;
constexpr int MaxLockSeconds = 300;
// Seconds a login with this id (a null id: the service prompt) stays
// locked; 0 when open.
int lockedSeconds(const QString &uid);
// Forgets every count.
void resetFailures();
}

// Tells screens that the user panel text changed.
class SessionEvents : public QObject
{
    Q_OBJECT
public:
    static SessionEvents &instance();
signals:
    void statusTextChanged(const QString &text);
};
