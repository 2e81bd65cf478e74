// tarvix-admin: integrity check and demo data for a store database.
//
//   tarvix-admin [--home DIR | --pg host:port/db/user | --sqlite FILE] [--store CODE] check
//   tarvix-admin [...] demo [--scale X] [--seed N] [--year YYYY]
//   tarvix-admin [...] replay | recalc
//
// --home opens the database the program in DIR uses (its INI settings);
// --pg and --sqlite open one directly. The PostgreSQL password comes from
// PGPASSWORD (never from the command line).
#include "core/AppState.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/PatchHist.h"
#include "core/Paths.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "slips/DemoShop.h"
#include "slips/SlipCheck.h"
#include "slips/cls사은점수전표.h"
#include "slips/cls입출상품.h"
#include "slips/cls전표마스터.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}
QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

int usage()
{
    err() << "사용법: tarvix-admin [--home DIR | --pg host:port/db/user | --sqlite FILE] [--store CODE] "
             "check | demo [--scale X] [--seed N] [--year YYYY] | replay | recalc"
          << Qt::endl;
    return 2;
}

bool openDirect(const QString &pg, const QString &sqlite)
{
    QString error;
    bool ok;
    if (!pg.isEmpty()) {
        // host:port/db/user
        const QStringList parts = pg.split(QLatin1Char('/'));
        if (parts.size() != 3) {
            err() << "--pg 형식: host:port/db/user" << Qt::endl;
            return false;
        }
        ok = ConnectionUtility::openServer(QLatin1String(ConnName::Main), parts[0], parts[1], parts[2],
                                           qEnvironmentVariable("PGPASSWORD"), &error);
        app().DbType = 1;
    } else {
        ok = ConnectionUtility::openFile(QLatin1String(ConnName::Main), sqlite, QString(), &error);
        app().DbType = 0;
    }
    if (!ok) {
        err() << "데이타 베이스 연결 오류 입니다. " << error << Qt::endl;
        return false;
    }
    if (!Schema::migrate(Db::main(), &error)) {
        err() << "데이타베이스 갱신 오류: " << error << Qt::endl;
        return false;
    }
    LoadIniSettings();
    app().DbType = pg.isEmpty() ? 0 : 1;
    LoadStoreSettings();
    EnsureDefaultRows();
    return true;
}
}

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    QStringList args = qapp.arguments().mid(1);
    QString home, pg, sqlite, store, command;
    DemoOptions demo;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        auto value = [&]() { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == QLatin1String("--home"))
            home = value();
        else if (a == QLatin1String("--pg"))
            pg = value();
        else if (a == QLatin1String("--sqlite"))
            sqlite = value();
        else if (a == QLatin1String("--store"))
            store = value();
        else if (a == QLatin1String("--scale"))
            demo.scale = value().toDouble();
        else if (a == QLatin1String("--seed"))
            demo.seed = value().toUInt();
        else if (a == QLatin1String("--year"))
            demo.year = value().toInt();
        else if (!a.startsWith(QLatin1String("--")) && command.isEmpty())
            command = a;
        else
            return usage();
    }
    if (command.isEmpty() || demo.scale <= 0 || demo.year < 2000)
        return usage();

    static ConsoleSink console;
    console.answer = false;
    setSink(&console);
    if (!pg.isEmpty() || !sqlite.isEmpty()) {
        if (!home.isEmpty())
            Paths::setProgramFolder(home);
        if (!openDirect(pg, sqlite))
            return 2;
    } else {
        if (!home.isEmpty())
            Paths::setProgramFolder(home);
        if (!Startup::prepare())
            return 2;
    }
    // Maintenance work runs with the store's own identity.
    app().StoreMatches = true;
    if (!store.isEmpty()) {
        app().StoreCode = store;
        LoadStoreSettings();
    }

    QElapsedTimer timer;
    timer.start();
    if (command == QLatin1String("check")) {
        try {
            const QList<CheckDifference> diffs = SlipCheck::all();
            for (const CheckDifference &d : diffs)
                out() << SlipCheck::format(d) << Qt::endl;
            out() << (diffs.isEmpty() ? QStringLiteral("차이 없음") : QStringLiteral("차이 %1건").arg(diffs.size())) << Qt::endl;
            return diffs.isEmpty() ? 0 : 1;
        } catch (const SqlError &e) {
            err() << "검사 오류: " << e.text << Qt::endl;
            return 2;
        }
    }
    if (command == QLatin1String("demo")) {
        QString error;
        if (!DemoShop::fill(demo, &error)) {
            err() << "데모 자료 오류: " << error << Qt::endl;
            return 2;
        }
        out() << QStringLiteral("데모 매장을 만들었습니다 (%1초)").arg(timer.elapsed() / 1000.0, 0, 'f', 1) << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("replay"))
        return cls입출상품::Action재고재계산Safe(QString()) ? 0 : 2;
    if (command == QLatin1String("recalc")) {
        cls전표마스터 m;
        cls사은점수전표 p;
        return m.Proc거래처금액재계산_전체(-1) && p.Action재계산(QStringLiteral("19000101")) ? 0 : 2;
    }
    return usage();
}
