/*
 * Opens each of the counter's small screens as a modal dialog on the stack and returns what the
 * user chose, or nothing on cancel. The shortcut editors appear in two ways. They can be wrapped
 * in a QDialog that their closeRequested signal accepts, or opened as registry screens that close
 * themselves on the same signal.
 */
#include "pos/ui/TouchDialogs.h"
#include "core/Clock.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/UiStyle.h"
#include "core/MessageSink.h"
#include "pos/PosSettings.h"
#include "pos/PosTender.h"
#include "slips/SlipKind.h"
#include "pos/ui/TouchDialogWidgets.h"
#include "pos/ui/TouchProductDialogs.h"
#include "pos/ui/TouchRedeemDialog.h"
#include "pos/ui/TouchSlipDialogs.h"
#include <QDialog>

using namespace Qt::Literals::StringLiterals;

namespace TouchDialogs {

bool pickSalesperson(QWidget *parent, QString &담당코드, QString &담당자명)
{
    SalespersonDialog d(parent);
    if (d.exec() != QDialog::Accepted)
        return false;
    담당코드 = d.code();
    담당자명 = d.name();
    return true;
}

std::optional<SlipRef> pickSlip(QWidget *parent, const QString &workDate)
{
    // The day picker never asks about the cart, so it passes false.
    SlipListDialog d(SlipListDialog::DayPicker, workDate, false, parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.chosen();
}

std::optional<SlipRef> slipList(QWidget *parent, bool cartHasLines)
{
    // The period list starts from the current work date.
    SlipListDialog d(SlipListDialog::PeriodList, Clock::workDate(), cartHasLines, parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.chosen();
}

QString quickRegister(QWidget *parent, const QString &code)
{
    QuickProductDialog d(code, parent);
    if (d.exec() != QDialog::Accepted)
        return QString();
    return d.productCode();
}

bool editShortcuts(QWidget *parent)
{
    QDialog d(parent);
    // The dialog owns the editor, so the editor is still alive after exec when changed() is read.
    auto *editor = new ShortcutEditor(&d);
    QObject::connect(editor, &ShortcutEditor::closeRequested, &d, &QDialog::accept);
    TouchUi::wrap(&d, editor, u"frm상품바로가기"_s, u"상품바로가기"_s, QSize(1000, 660));
    d.exec();
    // changed() is read no matter how the dialog was closed.
    return editor->changed();
}

bool editShortcutCategories(QWidget *parent)
{
    QDialog d(parent);
    auto *editor = new ShortcutCategoryEditor(&d);
    QObject::connect(editor, &ShortcutCategoryEditor::closeRequested, &d, &QDialog::accept);
    TouchUi::wrap(&d, editor, u"frm상품바로가기2단계"_s, u"상품바로가기(2단계)"_s, QSize(1000, 660));
    d.exec();
    return editor->changed();
}

bool redeemPoints(QWidget *parent, const QString &거래처코드, const Money &saleAmount)
{
    const PosSettings settings = PosSettings::current();
    // Blank or reserved partner codes are refused before the dialog is built.
    if (거래처코드.trimmed().isEmpty() || SlipKind::isReservedPartner(거래처코드.trimmed())) {
        inform(u"점수환전"_s, u"사은점수는 등록된 고객만 사용할 수 있습니다. 고객을 먼저 선택하시기 바랍니다."_s, MsgIcon::Information);
        return false;
    }
    if (settings.sc포인트사용여부 == 0) {
        inform(u"점수환전"_s, u"환경설정에서 포인트를 사용하지 않도록 설정되어 있습니다."_s, MsgIcon::Information);
        return false;
    }
    RedeemDialog d(settings, 거래처코드, saleAmount, parent);
    // Told once when a point earns nothing; the dialog still opens.
    PosTender::pointSettingsUsable(settings);
    return d.exec() == QDialog::Accepted;
}

void registerScreens()
{
    ScreenRegistry::add(u"frm상품바로가기"_s, u"상품바로가기"_s, [](QWidget *p) {
        auto *w = new ShortcutEditor(p);
        QObject::connect(w, &ShortcutEditor::closeRequested, w, [w] { UiStyle::closeScreen(w); });
        // The cast makes the factory lambda return a QWidget pointer.
        return static_cast<QWidget *>(w);
    });
    ScreenRegistry::add(u"frm상품바로가기2단계"_s, u"상품바로가기(2단계)"_s, [](QWidget *p) {
        auto *w = new ShortcutCategoryEditor(p);
        QObject::connect(w, &ShortcutCategoryEditor::closeRequested, w, [w] { UiStyle::closeScreen(w); });
        return static_cast<QWidget *>(w);
    });
}
}
