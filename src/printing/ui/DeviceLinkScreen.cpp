/*
 * Lists the counter devices the settings name in a read-only table and offers keyed buttons that
 * run each device test through the DeviceCheck member. The table is filled from DeviceCheck rows
 * by refresh, once in the constructor; the tests themselves run in DeviceCheck. registerScreens
 * adds the screen to the registry under its form name.
 */
#include "printing/ui/DeviceLinkScreen.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/UiStyle.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The parentless-config constructor reads the device config from the settings and delegates.
DeviceLinkScreen::DeviceLinkScreen(QWidget *parent) : DeviceLinkScreen(DeviceConfig::fromSettings(), parent) {}

DeviceLinkScreen::DeviceLinkScreen(const DeviceConfig &config, QWidget *parent) : QWidget(parent), m_check(config)
{
    setObjectName(u"frm장비연동"_s);
    setWindowTitle(u"장비연동"_s);
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(u"포트와 속도, 용지 폭, 돈통과 고객표시기는 환경설정(장비, 영수증/명세서)에서 고릅니다."_s, this);
    note->setWordWrap(true);
    layout->addWidget(note);

    // Three columns: device, setting and port.
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({u"장비"_s, u"설정"_s, u"포트"_s});
    m_view = new QTableView(this);
    m_view->setObjectName(u"grd장비"_s);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->hide();
    layout->addWidget(m_view, 1);

    auto *buttons = new QHBoxLayout;
    // Each button calls one DeviceCheck test on the member built from the config at construction.
    buttons->addWidget(UiStyle::keyButton(this, u"cmd시험출력"_s, u"시험 출력"_s, QKeySequence(Qt::Key_F2), [this] { m_check.printTest(); }, UiStyle::KeyLook::Touch));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd상태확인"_s, u"프린터 상태"_s, QKeySequence(Qt::Key_F3), [this] { m_check.checkPrinter(); }, UiStyle::KeyLook::Touch));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd돈통열기"_s, u"돈통 열기"_s, QKeySequence(Qt::Key_F4), [this] { m_check.openDrawer(); }, UiStyle::KeyLook::Touch));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd환영문구"_s, u"환영 문구"_s, QKeySequence(Qt::Key_F5), [this] { m_check.showWelcome(); }, UiStyle::KeyLook::Touch));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd금액표시"_s, u"금액 표시"_s, QKeySequence(Qt::Key_F6), [this] { m_check.showAmount(); }, UiStyle::KeyLook::Touch));
    buttons->addWidget(UiStyle::keyButton(this, u"cmd닫기"_s, u"닫기"_s, QKeySequence(Qt::Key_Escape), [this] { UiStyle::closeScreen(this); }, UiStyle::KeyLook::Touch));
    layout->addLayout(buttons);
    refresh();
    resize(900, 420);
}

void DeviceLinkScreen::refresh()
{
    // All rows are cleared before rebuilding, so a repeated refresh never duplicates devices; an
    // empty port shows as a dash.
    m_model->removeRows(0, m_model->rowCount());
    for (const DeviceCheck::Row &r : m_check.rows())
        m_model->appendRow({new QStandardItem(r.device), new QStandardItem(r.setting),
                            new QStandardItem(r.port.isEmpty() ? u"-"_s : r.port)});
    m_view->resizeColumnsToContents();
}

namespace PrintingScreens {
void registerScreens()
{
    // The factory builds the screen with the config read from the settings at that moment.
    ScreenRegistry::add(u"frm장비연동"_s, u"장비연동"_s, [](QWidget *p) { return new DeviceLinkScreen(p); });
}
}
