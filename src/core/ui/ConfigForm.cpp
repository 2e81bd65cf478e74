/*
 * Edits this PC's INI settings, a few shop keys written both to the INI file and to the settings
 * row, and the text of the about screen. The INI editors come from SettingFields::iniFields(), and
 * the shop editors are built from kShopKeys on the 매장 tab. save() writes the INI file and the
 * about file, reloads the INI, and reconnects through m_reconnect. Only after a successful
 * reconnect does it write the shop columns to the row and apply the settings. ReconnectStore() is
 * shared with the maker settings form as that form's default reconnect.
 */
#include "core/ui/ConfigForm.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/SystemUtility.h"
#include "core/ui/Shell.h"
#include "core/ui/UiStyle.h"
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using SettingFields::Field;
using SettingFields::Kind;

namespace {
// The about file sits under the program folder, and this screen both reads and writes it.
QString aboutPath() { return Paths::inProgram(u"Img/AboutTxt.Txt"_s); }

// Settings this screen writes to the INI file although the program reads
// them from the 환경설정 row; the row is updated along with them.
struct ShopKey
{
    const char *section;
    const char *iniKey;
    const char *column;
    const char *label;
    Kind kind;
};
// Each entry becomes a shop editor keyed by its iniKey. load() fills these editors from the row
// column, so the screen shows the row's value, not the INI value.
const ShopKey kShopKeys[] = {
    {"USER_DEFINE", "관리자로그인", "관리자로그인", "로그인 사용", Kind::Flag},
    {"PROG_DEFINE", "상품단가수정", "상품단가수정", "상품 단가 수정 허용", Kind::Flag},
    {"RECEIPT", "EngOfficeName", "영문상호", "영문 상호", Kind::Text},
    {"RECEIPT", "Eng_Address", "영문주소", "영문 주소", Kind::Text},
};
}

// Connects first; a recorded schema version of 0 is treated as an empty database. A failed
// migration shows its error and returns false, and the default rows are created only after a
// successful migration.
bool ReconnectStore()
{
    if (!Startup::ConnectMain())
        return false;
    if (Schema::recordedVersion(Db::main()) == 0) {
        QString err;
        if (!Schema::migrate(Db::main(), &err)) {
            inform(u"ERROR"_s, u"데이타 베이스 연결 오류 입니다.\n\n"_s + err, MsgIcon::Critical);
            return false;
        }
        EnsureDefaultRows();
    }
    return true;
}

ConfigForm::ConfigForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmConfig"_s);
    setWindowTitle(u"환경설정"_s);
    // The default reconnect; setReconnect() replaces it.
    m_reconnect = ReconnectStore;

    auto *hint = new QLabel(u"이 PC의 설정입니다. 항목에 마우스를 올리면 설정 파일의 이름이 보입니다."_s, this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"tabConfig"_s);
    m_editors.build(SettingFields::iniFields(), m_tabs);

    QList<Field> shopFields;
    for (const ShopKey &k : kShopKeys) {
        Field f;
        f.key = QString::fromUtf8(k.iniKey);
        f.section = QString::fromUtf8(k.section);
        f.label = QString::fromUtf8(k.label);
        f.kind = k.kind;
        // The width also serves as the type mark: load() reads a field with a nonzero width as
        // text and a field with zero width as a number.
        f.width = k.kind == Kind::Text ? 100 : 0;
        f.tab = u"매장"_s;
        // The tooltip names the INI section and key, and the row column the value also goes to.
        f.tip = u"["_s + f.section + u"] "_s + f.key + u"\n환경설정."_s + QString::fromUtf8(k.column) + u" 에도 저장"_s;
        shopFields << f;
    }
    m_shop.build(shopFields, m_tabs);

    auto *aboutPage = new QWidget(m_tabs);
    auto *aboutLayout = new QVBoxLayout(aboutPage);
    aboutLayout->addWidget(new QLabel(u"프로그램 정보 화면에 보일 글 (Img/AboutTxt.Txt)"_s, aboutPage));
    m_about = new QPlainTextEdit(aboutPage);
    m_about->setObjectName(u"txtAbout"_s);
    aboutLayout->addWidget(m_about);
    m_tabs->addTab(aboutPage, u"프로그램 정보"_s);

    auto *buttons = UiStyle::saveCloseBar(this, hint, [this] { save(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(900, 640);
    load();
}

void ConfigForm::load()
{
    const IniSettings &ini = settings().ini;
    for (const QString &key : m_editors.keys()) {
        const Field *f = m_editors.field(key);
        // For example, a field of width 100 is filled from ini.text(key), and one of width 0 from
        // ini.num(key).
        m_editors.setValue(key, f->width ? QVariant(ini.text(key)) : QVariant(ini.num(key)));
    }
    const StoreSettings &store = settings().store;
    for (const ShopKey &k : kShopKeys) {
        const QString col = QString::fromUtf8(k.column);
        m_shop.setValue(QString::fromUtf8(k.iniKey), k.kind == Kind::Flag ? QVariant(store.num(col)) : QVariant(store.text(col)));
    }
    QFile about(aboutPath());
    // A missing or unreadable file leaves the editor empty. Its bytes are read as UTF-8.
    if (about.open(QIODevice::ReadOnly))
        m_about->setPlainText(QString::fromUtf8(about.readAll()));
}

bool ConfigForm::save()
{
    if (!ask(u"환경설정"_s, u"변경된 환경설정 내역을 적용하시겠습니까?"_s))
        return false;
    Shell &shell = Shell::instance();
    if (shell.hasScreens(this)
        && !ask(u"환경설정"_s, u"환경설정을 적용한뒤에는 열려있는 모든 폼을 종료합니다. 적용하시겠습니까?"_s))
        return false;

    AppState &st = app();
    const QString path = st.IniPath;
    IniSettings &ini = settings().ini;
    // The editors' keys; every other key of the PC sections is written as read.
    QHash<QString, QString> values;
    for (const QString &key : m_editors.keys())
        values.insert(key, m_editors.value(key).toString());
    // When no editor owns 매장디비모드, it is written with the DBTYPE editor's value. st.DbType is later
    // set from that key, so it follows the chosen connection.
    if (!values.contains(u"매장디비모드"_s))
        values.insert(u"매장디비모드"_s, m_editors.value(u"DBTYPE"_s).toString()); // the run's database kind follows the connection
    QList<IniEntry> shopEntries;
    for (const ShopKey &k : kShopKeys)
        shopEntries.append({QString::fromUtf8(k.section), QString::fromUtf8(k.iniKey), m_shop.value(QString::fromUtf8(k.iniKey)).toString()});
    // Any failed key reports the INI path and returns before the about file is written or the
    // database is reconnected.
    const QStringList failed = SavePcIniSettings(values, shopEntries);
    if (!failed.isEmpty()) {
        inform(u"ERROR"_s, u"설정 파일에 저장할 수 없습니다.\n\n"_s + path, MsgIcon::Critical);
        return false;
    }
    // QSaveFile replaces the file only on commit, so a failed write leaves the old text in place.
    // If the file cannot be opened, the about text is skipped without a message.
    QSaveFile about(aboutPath());
    if (about.open(QIODevice::WriteOnly)) {
        about.write(m_about->toPlainText().toUtf8());
        about.commit();
    }

    LoadIniSettings();
    // The reconnect runs after LoadIniSettings() so that it uses the new connection values. On
    // failure the event loop exits with code 1.
    if (!m_reconnect()) {
        // The connection message was shown; without a database the program ends.
        QCoreApplication::exit(1);
        return false;
    }
    // DbType is taken from the reloaded INI only after the reconnect has succeeded.
    st.DbType = ini.num(u"매장디비모드"_s);
    // The shop-side values this screen also edits live in the settings row.
    StoreRowValues shopValues;
    for (const ShopKey &k : kShopKeys) {
        const QVariant v = m_shop.value(QString::fromUtf8(k.iniKey));
        shopValues.append({QString::fromUtf8(k.column), k.kind == Kind::Flag ? QVariant(v.toInt()) : QVariant(v.toString())});
    }
    // The row is written after the reconnect, so it goes to the database that is now open.
    SaveStoreSettingsRow(shopValues, false);
    LoadStoreSettings();
    shell.applySettings();
    return true;
}
