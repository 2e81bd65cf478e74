#pragma once
#include <QString>
#include <QVariantList>
#include "printing/DeviceConfig.h"

// A list query for a screen: SQL with bound values. The screens show it in a
// QueryListModel; tests read it with Db::select.
struct PosListQuery
{
    QString sql;
    QVariantList binds;
};

// The counter's slip list (frmTouch전표리스트), slip picker (frmTouch전표선택)
// and salesperson picker (frmTouch담당자), without widgets.
namespace PosSlipList {

// Live slips of the store in a period ("yyyymmdd" or "yyyy-mm-dd"), newest
// first. Result fields: 작업일자, 전표번호, 거래처코드, 거래처명, 전표종류,
// 종류명, 거래구분 (고객/거래처), 거래금액, 현금, 카드, 할인, 미대금, 결제,
// 담당코드, 음성경로, 음성 ("있음" when a memo is attached), and 영수증
// ("출력실패" for a receipt that failed to print) when the slip table keeps
// that mark.
PosListQuery slips(const QString &from, const QString &to);
// Live slips of one day (the slip picker), newest first; same fields.
PosListQuery daySlips(const QString &workDate);
// "전체건수: n 건", or "검색자료가 존재하지 않습니다." for none.
QString countText(int n);
// Lines of one slip: 일련번호, 제품명, 규격, 수량, 단가, 거래금액.
PosListQuery lines(const QString &workDate, const QString &slipNo);

// The print settings lack what a receipt needs: printing is off (출력물 0)
// or a receipt printer is chosen with neither a port nor a shared printer.
bool receiptSettingsMissing(const DeviceConfig &config);
// Reprints the receipt of a slip; refused with the settings message when the
// settings are missing. True when printed.
bool reprint(const QString &workDate, const QString &slipNo, const DeviceConfig &config = DeviceConfig::fromSettings());

// Asks "저장된 음성을 삭제하시겠습니까?" and clears 음성경로 of the slip on
// yes. False when there is no memo, the user said no or the write failed.
bool deleteVoice(const QString &workDate, const QString &slipNo);

// The screen a slip must be changed on, from its entry basis and kind
// ("" when the touch counter may change it).
QString otherEntryScreen(const QString &basis, int slipKind);
enum class Change { Load, Cancelled, Refused };
// Whether the slip may be loaded into the counter for change: refused for a
// slip that is gone or was made on another entry screen ("수정불가!"); with
// lines on the counter the user is asked whether to drop them.
Change mayChange(const QString &workDate, const QString &slipNo, bool cartHasLines);

// Staff of the salesperson picker: code or name containing the text, or
// matching it as a LIKE pattern when it holds "%"; by name. Fields:
// 담당코드, 담당자명.
PosListQuery staff(const QString &text);
}
