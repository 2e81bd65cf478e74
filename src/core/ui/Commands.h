#pragma once
#include <QList>
#include <QString>

class QWidget;

// The command table of the main window and the simple menu: a command is a
// menu group and an index, and opens a screen by the rules below.
namespace Commands {
enum Flag : unsigned {
    Perm = 1 << 0,          // permission check (permForm, else the form)
    NoClosingServer = 1 << 1,
    Variant = 1 << 2,       // size / plain / VAT variant by the settings
    SizeVariant = 1 << 3,   // size variant by 사이즈별관리 only
    HeadStoreOnly = 1 << 4, // refused in a chain store (store other than "0001")
    LoginFirst = 1 << 5,    // the login screen is shown first
    DataExchange = 1 << 6,  // refused when the login belongs to another chain store
    Hidden = 1 << 7,        // not in the menu bar (reached from elsewhere)
};

enum class Kind {
    Screen,
    NotReady,      // "준비중인 메뉴입니다"
    BlankCleanup,  // removes blanks from names
    Tool,          // a separate program in Bin/
    StockCount,    // stocktaking: the sheet or the in-business count
    ServiceScreen, // maker-side settings behind the service password
};

struct Def
{
    QString group;
    int index = 0;
    QString title;
    QString form;      // base form name (the VAT/size suffix is added by the variant rule)
    QString permForm;  // form name for the permission check when not the form itself
    unsigned flags = 0;
    Kind kind = Kind::Screen;
    QString tool;      // Bin/ program of a Tool command
};

const QList<Def> &table();
const Def *find(const QString &group, int index);
// Menu groups in menu order.
QStringList groups();

// The form name a command opens under the current settings.
QString formFor(const Def &d);
// The variant rule for slip screens: "_사이즈", plain or "_부가세".
QString variant(const QString &base);
QString sizeVariant(const QString &base);

// Runs a command: closing-server block, permission check, chain-store and
// data-exchange refusals, then opens or raises the screen. Returns the
// screen, or nullptr when nothing opened (refused, or not a screen).
QWidget *run(const QString &group, int index, QWidget *dialogParent = nullptr);
// Opens a screen by form name with the permission check of that name.
QWidget *openChecked(const QString &formName, const QString &permForm = QString());

// Starts a program of the Bin/ folder; reports a missing one.
bool startTool(const QString &name);
// The blank clean-up of partner/customer and product names.
void blankCleanup();
// Shows the login screen; true when a user logged in.
bool changeLogin(QWidget *parent);
}

#include "core/Permission.h"
namespace Commands {
// Suggested permission rows for every screen that is checked.
QList<Permission::Default> permissionDefaults();
}
