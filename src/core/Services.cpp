/*
 * Holds one program-wide Services instance; servicesReady reports any unset print function by name
 * in a critical message and returns false while any is missing.
 */
#include "core/Services.h"
#include "core/MessageSink.h"

using namespace Qt::StringLiterals;

QStringList Services::missing() const
{
    QStringList out;
    if (!cardSlips)
        out << u"카드전표 출력"_s;
    if (!statements)
        out << u"거래명세서 출력"_s;
    return out;
}

Services &services()
{
    static Services s;
    return s;
}

bool servicesReady()
{
    const QStringList m = services().missing();
    if (m.isEmpty())
        return true;
    inform(u"프로그램 오류"_s, u"프로그램 구성에 빠진 기능이 있어 시작할 수 없습니다: "_s + m.join(u", "_s), MsgIcon::Critical);
    return false;
}
