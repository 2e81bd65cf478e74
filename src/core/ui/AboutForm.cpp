#include "core/ui/AboutForm.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/ui/MainWindow.h"
#include "core/ui/UiStyle.h"
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

AboutForm::AboutForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"프로그램 정보"_s);
    auto *title = new QLabel(MainWindow::caption(), this);
    UiStyle::enlarge(title, 16);
    auto *shop = new QLabel(settings().store.text(u"OfficeName"_s), this);
    const QString home = settings().ini.text(u"메인어바웃홈피"_s);
    auto *web = new QLabel(home, this);
    web->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *text = new QPlainTextEdit(this);
    text->setReadOnly(true);
    QFile f(Paths::inProgram(u"Img/AboutTxt.Txt"_s));
    if (f.open(QIODevice::ReadOnly))
        text->setPlainText(QString::fromUtf8(f.readAll()));
    auto *ok = new QPushButton(u"닫기"_s, this);
    ok->setObjectName(u"cmd닫기"_s);
    UiStyle::touchButton(ok);
    connect(ok, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(shop);
    if (!home.isEmpty())
        layout->addWidget(web);
    layout->addWidget(text, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(520, 380);
}
