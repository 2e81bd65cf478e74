/*
 * Holds helpers that size and style the counter's dialogs and read its number fields, plus a touch
 * number pad. wrap reparents a screen widget into a dialog layout and then calls setupDialog to
 * size it. The pad types into the focused widget of its own window by sending key events.
 */
#include "pos/ui/TouchDialogWidgets.h"
#include "core/ui/UiStyle.h"
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace TouchUi {

void setupDialog(QWidget *dialog, const QString &formName, const QString &title, QSize wanted)
{
    dialog->setObjectName(formName);
    dialog->setWindowTitle(title);
    UiStyle::enlarge(dialog, 12);
    // 1024x768 is used only when no screen can be found.
    QSize area(1024, 768);
    if (const QScreen *s = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry().size();
    // Room for the window frame and a taskbar.
    const QSize most(area.width() - 24, area.height() - 56);
    // Each side is bounded on its own: a wanted size of 1000x660 on an 800x600 area becomes
    // 776x544.
    dialog->resize(wanted.boundedTo(most));
}

ListLook listLook()
{
    ListLook look;
    look.selection = QAbstractItemView::SingleSelection;
    look.sorting = false;
    look.tabLeaves = true;
    look.rowHeight = 40;
    look.columnWidth = 0;
    look.minColumnWidth = 48;
    return look;
}

void stretchColumn(QTableView *view, int column)
{
    QHeaderView *h = view->horizontalHeader();
    h->setStretchLastSection(false);
    // All other columns become user-resizable, only the chosen column stretches, and the last
    // section no longer stretches by itself.
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setSectionResizeMode(column, QHeaderView::Stretch);
}

QLineEdit *numberEdit(QWidget *parent, const QString &objectName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Allows an optional leading minus and up to 15 digits or commas; any other text cannot be
    // typed in.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9,]{0,15}"_s), e));
    e->setMinimumHeight(UiStyle::TouchHeight - 8);
    return e;
}

qint64 numberOf(const QLineEdit *e)
{
    QString t = e->text();
    // Commas are removed before parsing, so "1,200" reads as 1200; text that still fails to parse
    // gives 0.
    t.remove(QLatin1Char(','));
    return t.trimmed().toLongLong();
}

Money moneyOf(const QLineEdit *e)
{
    bool ok = false;
    const Money m = Money::parse(e->text(), &ok);
    // Text that cannot be parsed gives a zero amount.
    return ok ? m : Money();
}

void wrap(QDialog *dialog, QWidget *content, const QString &formName, const QString &title, QSize wanted)
{
    auto *l = new QVBoxLayout(dialog);
    l->setContentsMargins(4, 4, 4, 4);
    content->setParent(dialog);
    l->addWidget(content);
    setupDialog(dialog, formName, title, wanted);
}
}

TouchNumberPad::TouchNumberPad(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"Use숫자패드"_s);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    // Twelve digit keys fill rows 0 to 3 in three columns; row 4 holds backspace, clear and 확인.
    const QStringList keys = {u"7"_s, u"8"_s, u"9"_s, u"4"_s, u"5"_s, u"6"_s, u"1"_s, u"2"_s, u"3"_s, u"0"_s, u"00"_s, u"000"_s};
    for (int i = 0; i < keys.size(); ++i) {
        auto *b = new QPushButton(keys.at(i), this);
        b->setObjectName(u"cmd숫자"_s + keys.at(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(56, UiStyle::TouchHeight);
        const QString k = keys.at(i);
        connect(b, &QPushButton::clicked, this, [this, k] { type(k); });
        grid->addWidget(b, i / 3, i % 3);
    }
    auto *back = new QPushButton(u"←"_s, this);
    back->setObjectName(u"cmd숫자지움"_s);
    auto *clear = new QPushButton(u"C"_s, this);
    clear->setObjectName(u"cmd숫자초기화"_s);
    auto *enter = new QPushButton(u"확인"_s, this);
    enter->setObjectName(u"cmd숫자확인"_s);
    for (QPushButton *b : {back, clear, enter}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(56, UiStyle::TouchHeight);
    }
    connect(back, &QPushButton::clicked, this, [this] { sendKey(Qt::Key_Backspace); });
    connect(clear, &QPushButton::clicked, this, [] {
        // Only an editable line edit that has the focus is cleared.
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()); e && !e->isReadOnly())
            e->clear();
    });
    connect(enter, &QPushButton::clicked, this, [this] { sendKey(Qt::Key_Return); });
    grid->addWidget(back, 4, 0);
    grid->addWidget(clear, 4, 1);
    grid->addWidget(enter, 4, 2);
}

void TouchNumberPad::type(const QString &text)
{
    QWidget *w = QApplication::focusWidget();
    // A pad in one window never types into a focused widget in another window.
    if (!w || w->window() != window())
        return;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

void TouchNumberPad::sendKey(int key)
{
    QWidget *w = QApplication::focusWidget();
    if (!w || w->window() != window())
        return;
    // Only a key press is sent, with no release.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}
