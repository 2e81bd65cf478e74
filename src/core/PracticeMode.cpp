/*
 * Reads the INI flag 전표연습모드; while it is nonzero, refuse() shows the fixed notice and reports
 * true.
 */
#include "core/PracticeMode.h"
#include "core/MessageSink.h"
#include "core/Settings.h"

using namespace Qt::Literals::StringLiterals;

namespace PracticeMode {
bool on() { return settings().ini.num(u"전표연습모드"_s) != 0; }
QString text() { return u"연습모드로 설정되어 실제 저장되지는 않습니다."_s; }

bool refuse()
{
    if (!on())
        return false;
    inform(u"연습모드"_s, text(), MsgIcon::Information);
    return true;
}
}
