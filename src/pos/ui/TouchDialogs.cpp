#include "pos/ui/TouchDialogs.h"
#include "core/ui/ScreenRegistry.h"

namespace TouchDialogs {

bool pickSalesperson(QWidget *, QString &, QString &)
{
    return false;
}

std::optional<SlipRef> pickSlip(QWidget *, const QString &)
{
    return std::nullopt;
}

std::optional<SlipRef> slipList(QWidget *, bool)
{
    return std::nullopt;
}

QString quickRegister(QWidget *, const QString &)
{
    return QString();
}

bool editShortcuts(QWidget *)
{
    return false;
}

bool editShortcutCategories(QWidget *)
{
    return false;
}

bool redeemPoints(QWidget *, const QString &, const Money &)
{
    return false;
}

void registerScreens()
{
}
}
