/*
 * Shows a launcher of nine large buttons in a three-by-three grid, each running a fixed command of
 * the command table, with a title button that closes the screen. The digit keys 1 to 9 trigger the
 * same labels as clicks. activate is the single path both take, and it returns whatever screen
 * Commands::run opens.
 */
#include "core/ui/MenuForm.h"
#include "core/ui/Commands.h"
#include "core/ui/UiStyle.h"
#include <QGridLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
struct Item
{
    const char *text;
    const char *group;
    int index;
};
// Label i shows i + 1 above its text and sits at row i / 3, column i % 3, so index 4 is the middle
// cell.
const Item kItems[9] = {
    {"터치판매", "상품입출관리", 0}, {"제품정보", "상품목록", 0},   {"거래처관리", "거래처관리", 0},
    {"입고전표", "간단메뉴", 3},     {"거래처원장", "거래처관리", 1}, {"거래처결제", "상품입출관리", 5},
    {"보고서", "간단메뉴", 6},       {"현재재고", "재고관리", 0},   {"매출집계", "간단메뉴", 8},
};
}

MenuForm::MenuForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmMenu"_s);
    setWindowTitle(u"Tarvix 메뉴"_s);

    auto *title = new QPushButton(u"Tarvix 메뉴  (누르면 닫힙니다)"_s, this);
    title->setObjectName(u"lblTitle"_s);
    title->setFlat(true);
    title->setMinimumHeight(56);
    UiStyle::enlarge(title, 18);
    title->setStyleSheet(u"QPushButton{background:#2b4c7e;color:white;border:none;}"_s);
    connect(title, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });

    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    for (int i = 0; i < 9; ++i) {
        auto *b = new QPushButton(u"%1\n%2"_s.arg(i + 1).arg(QString::fromUtf8(kItems[i].text)), this);
        b->setObjectName(u"lblMenu%1"_s.arg(i));
        b->setMinimumSize(180, 110);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        UiStyle::enlarge(b, 18);
        connect(b, &QPushButton::clicked, this, [this, i] { activate(i); });
        // The digit keys 1..9 choose a label.
        auto *sc = new QShortcut(QKeySequence(QString::number(i + 1)), this);
        // The shortcut fires only while focus is inside this form, so digits typed in other
        // screens are not taken.
        sc->setContext(Qt::WidgetWithChildrenShortcut);
        connect(sc, &QShortcut::activated, this, [this, i] { activate(i); });
        grid->addWidget(b, i / 3, i % 3);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid, 1);
    resize(640, 480);
}

QPushButton *MenuForm::label(int i) const { return findChild<QPushButton *>(u"lblMenu%1"_s.arg(i)); }

QWidget *MenuForm::activate(int label)
{
    // Indexes outside 0 to 8 return null without running anything.
    if (label < 0 || label > 8)
        return nullptr;
    return Commands::run(QString::fromUtf8(kItems[label].group), kItems[label].index, this);
}
