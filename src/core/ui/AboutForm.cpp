/*
 * Builds the about screen: the caption, the shop name, a home page line when one is set, and a
 * read-only text area. The text area shows Img/AboutTxt.Txt from the program folder when it can be
 * read. Below that it lists a "label : value" line for each non-blank fact about the shop,
 * database, store code and program location. The close button passes the widget to
 * UiStyle::closeScreen.
 */
#include "core/ui/AboutForm.h"
#include "core/AppState.h"
#include "core/Paths.h"
#include "core/Startup.h"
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
    text->setObjectName(u"txt정보"_s);
    // A missing or unreadable file leaves about empty, and then only the facts are shown.
    QFile f(Paths::inProgram(u"Img/AboutTxt.Txt"_s));
    QString about;
    if (f.open(QIODevice::ReadOnly))
        about = QString::fromUtf8(f.readAll()).trimmed();
    // What the shop needs when it calls for help, under its own text if any.
    QStringList facts;
    const Settings &st = settings();
    // Values are trimmed and blank ones dropped, so a shop without a phone number gets no 전화 line.
    const auto add = [&facts](const QString &label, const QString &value) {
        if (!value.trimmed().isEmpty())
            facts << label + u" : "_s + value.trimmed();
    };
    add(u"상호"_s, st.store.text(u"OfficeName"_s));
    add(u"대표자"_s, st.store.text(u"UserName"_s));
    add(u"전화"_s, st.store.text(u"telNo"_s));
    // Keeps only the part of the caption before its first double space.
    add(u"프로그램 버전"_s, MainWindow::caption().section(u"  "_s, 0, 0));
    add(u"데이타베이스"_s, Startup::databaseText());
    add(u"매장코드"_s, app().StoreCode);
    add(u"프로그램 폴더"_s, Paths::programFolder());
    add(u"설정 파일"_s, app().IniPath);
    add(u"Qt"_s, QString::fromLatin1(qVersion()));
    // A blank line separates the about text from the facts when both are present.
    text->setPlainText((about.isEmpty() ? QString() : about + u"\n\n"_s) + facts.join(u'\n'));
    auto *ok = new QPushButton(u"닫기"_s, this);
    ok->setObjectName(u"cmd닫기"_s);
    UiStyle::touchButton(ok);
    connect(ok, &QPushButton::clicked, this, [this] { UiStyle::closeScreen(this); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(shop);
    // The home page label is always created, but it goes into the layout only when a value is set.
    if (!home.isEmpty())
        layout->addWidget(web);
    layout->addWidget(text, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(520, 380);
}
