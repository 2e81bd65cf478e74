#pragma once
#include <QString>
#include <optional>
#include "core/Money.h"

class QWidget;

// The small modal screens the touch counter opens. Each returns its choice;
// nothing here touches the counter's cart.
namespace TouchDialogs {

struct SlipRef
{
    QString 작업일자; // "yyyymmdd"
    QString 전표번호;
    bool 임시전표 = false; // a held slip (임시전표마스터)
};

// frmTouch담당자: false when cancelled.
bool pickSalesperson(QWidget *parent, QString &담당코드, QString &담당자명);

// frmTouch전표선택: one saved slip of the given day to load.
std::optional<SlipRef> pickSlip(QWidget *parent, const QString &workDate);

// frmTouch전표리스트: lists, reprints, deletes voice memos; returns a slip to
// change when the user chose one (after its own questions and refusals).
// cartHasLines asks first whether the slip being entered may be dropped.
std::optional<SlipRef> slipList(QWidget *parent, bool cartHasLines);

// frmTouch간이상품등록 opened with a code no product has: the new product
// code, empty when cancelled.
QString quickRegister(QWidget *parent, const QString &code);

// frm상품바로가기 / frm상품바로가기2단계: true when something changed, so the
// counter reloads its panels.
bool editShortcuts(QWidget *parent);
bool editShortcutCategories(QWidget *parent);

// frm점수환전 for a customer: on confirm the pending redemption
// (cls사은점수이력::PendingRedemption()) is filled; false when cancelled.
bool redeemPoints(QWidget *parent, const QString &거래처코드, const Money &saleAmount);

// Registers the dialogs that are also menu commands (the shortcut editors).
void registerScreens();
}
