#include "core/ui/UiStyle.h"
#include <QPushButton>

namespace UiStyle {
void touchButton(QPushButton *b)
{
    b->setMinimumHeight(TouchHeight);
    b->setMinimumWidth(96);
    b->setAutoDefault(false);
}

void enlarge(QWidget *w, int points)
{
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}
}
