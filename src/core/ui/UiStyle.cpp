/*
 * Helpers that give buttons touch-friendly sizes, enlarge fonts, close a screen whatever hosts it,
 * and build command buttons. A command button shows its key in its caption and gets a shortcut
 * scoped to its screen.
 */
#include <QDialog>
#include <QMdiSubWindow>
#include <QHBoxLayout>
#include "core/ui/UiStyle.h"
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace UiStyle {
// Sets a minimum of TouchHeight by 96 px. With autoDefault off, Enter inside a dialog does not
// press the button.
void touchButton(QPushButton *b)
{
    b->setMinimumHeight(TouchHeight);
    b->setMinimumWidth(96);
    b->setAutoDefault(false);
}

// Only the point size changes. Children that set no font of their own inherit it.
void enlarge(QWidget *w, int points)
{
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}
}

void UiStyle::closeScreen(QWidget *form)
{
    // A screen shown as a dialog's content closes the dialog: closing only
    // the screen would leave an empty box on top that swallows every touch.
    if (auto *dialog = qobject_cast<QDialog *>(form->parentWidget()); dialog && form != dialog) {
        dialog->reject();
        return;
    }
    // Inside the document area the frame is the QMdiSubWindow, which Shell::host marks for
    // deletion on close. Elsewhere the screen itself is closed. Either close may be refused by the
    // widget.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()) ? form->parentWidget() : form;
    frame->close();
}

QHBoxLayout *UiStyle::saveCloseBar(QWidget *form, QWidget *note, const std::function<void()> &onSave)
{
    auto *save = new QPushButton(u"저장 및 적용"_s, form);
    save->setObjectName(u"cmd저장"_s);
    auto *close = new QPushButton(u"닫기"_s, form);
    close->setObjectName(u"cmd닫기"_s);
    touchButton(save);
    touchButton(close);
    // Both connections use form as their context, so they end when the form is destroyed.
    QObject::connect(save, &QPushButton::clicked, form, [onSave] { onSave(); });
    QObject::connect(close, &QPushButton::clicked, form, [form] { closeScreen(form); });
    auto *bar = new QHBoxLayout;
    bar->addWidget(note, 1);
    bar->addWidget(save);
    bar->addWidget(close);
    return bar;
}

QPushButton *UiStyle::keyButton(QWidget *screen, const QString &objectName, const QString &text, const QKeySequence &key,
                                const std::function<void()> &onClick, KeyLook look)
{
    // Caption example for the text 저장 and the key F5: Form and Touch give "저장 (F5)", Slip gives
    // "저장(F5)". An empty key text leaves the text alone.
    const QString keyText = key.toString(QKeySequence::NativeText);
    const QString gap = look == KeyLook::Slip ? QString() : u" "_s;
    auto *b = new QPushButton(keyText.isEmpty() ? text : text + gap + u'(' + keyText + u')', screen);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    if (look == KeyLook::Touch) {
        touchButton(b);
    } else {
        b->setMinimumHeight(34);
        // With tab focus only, a mouse click leaves the focus in the widget that had it.
        if (look == KeyLook::Slip)
            b->setFocusPolicy(Qt::TabFocus);
    }
    if (onClick)
        QObject::connect(b, &QPushButton::clicked, screen, [onClick] { onClick(); });
    if (!key.isEmpty()) {
        auto *sc = new QShortcut(key, screen);
        sc->setContext(Qt::WidgetWithChildrenShortcut);
        // The key goes through click(), so onClick and any other clicked handlers run exactly as
        // they do for a mouse click. A disabled or hidden button ignores the key.
        QObject::connect(sc, &QShortcut::activated, b, [b] {
            if (b->isEnabled() && b->isVisible())
                b->click();
        });
    }
    return b;
}
