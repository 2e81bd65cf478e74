/*
 * Opens a saved slip in the screen that entered it. It reads the slip's header row by date and
 * number, turns its origin tag and kind into a form name through SlipInquiry::entryForm, and has
 * the shell show that form. It then hands the slip to whichever of openSlip or loadSlip the
 * screen's meta-object declares. A missing slip returns nullptr after a warning, and a screen that
 * fails to show returns nullptr. A screen that shows but does not take the slip is still returned.
 */
#include "slips/ui/SlipOpener.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/ValueUtility.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Shell.h"
#include "slips/SlipInquiry.h"
#include <QMetaObject>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace SlipOpener {

QWidget *open(const QString &dateIn, const QString &number, bool *opened)
{
    // opened is cleared first, so every early return leaves it false.
    if (opened)
        *opened = false;
    const QString date = WorkDate::strip(dateIn);
    // Numbers are never given twice within a date, cancelled slips included.
    const Db::Rows head = Db::select(u"SELECT 전표종류, Chk_Memo FROM 전표마스터 WHERE 작업일자 = ? AND 전표번호 = ?"_s, {date, number});
    if (head.isEmpty()) {
        inform(u"메세지"_s, u"전표를 찾을 수 없습니다. ("_s + WorkDate::show(date) + u" "_s + number + u")"_s, MsgIcon::Warning);
        return nullptr;
    }
    // The SELECT lists 전표종류 first and Chk_Memo second, so column 1 is the origin tag and column 0
    // the kind.
    const QString form = SlipInquiry::entryForm(ValueUtility::text(head.first().at(1)), ValueUtility::toInt(head.first().at(0)));
    QWidget *w = Shell::instance().showScreen(form);
    if (!w)
        return nullptr;
    // Slip screens take a slip through openSlip(date, number); the partner
    // money screens through loadSlip(date, number).
    bool done = false;
    const QMetaObject *mo = w->metaObject();
    if (mo->indexOfMethod("openSlip(QString,QString)") >= 0) {
        // openSlip's own bool result lands in done through Q_RETURN_ARG.
        QMetaObject::invokeMethod(w, "openSlip", Qt::DirectConnection, Q_RETURN_ARG(bool, done), Q_ARG(QString, date), Q_ARG(QString, number));
    } else if (mo->indexOfMethod("loadSlip(QString,QString)") >= 0) {
        // loadSlip's return value is not read, so here done only says the call was made.
        done = QMetaObject::invokeMethod(w, "loadSlip", Qt::DirectConnection, Q_ARG(QString, date), Q_ARG(QString, number));
    }
    // The message is shown only for forms ScreenRegistry reports as built; either way the screen
    // is returned.
    if (!done && ScreenRegistry::isBuilt(form))
        inform(u"메세지"_s, ScreenRegistry::title(form) + u" 화면에서 "_s + WorkDate::show(date) + u" "_s + number + u" 전표를 열지 못했습니다."_s);
    if (opened)
        *opened = done;
    return w;
}

}
