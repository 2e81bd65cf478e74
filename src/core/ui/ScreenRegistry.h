#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every screen by form name: its title and how to create it. Screens that
// are not built yet open as a PlaceholderForm carrying the form name.
//
// A screen library plugs its screens in by form name before the start
// screen opens, e.g. from main():
//   ScreenRegistry::add("frm거래처마스터", "거래처관리", [](QWidget *p) { return new PartnerScreen(p); });
namespace ScreenRegistry {
using Factory = std::function<QWidget *(QWidget *parent)>;

// Registers (or replaces) a screen. An empty title keeps the known title.
void add(const QString &formName, const QString &title, Factory factory);
bool has(const QString &formName);
bool isBuilt(const QString &formName);
// The title shown to the user; the form name when unknown.
QString title(const QString &formName);
QStringList formNames();
// A new instance; objectName is the form name and the window title is set.
QWidget *create(const QString &formName, QWidget *parent = nullptr);
}
