// tarvix-admin: integrity check, repair, backup and demo data for a store database.
// The usage text below (--help) explains every command and option.
//
// --home opens the database the program in DIR uses (its INI settings);
// --pg and --sqlite open one directly. The PostgreSQL password comes from
// PGPASSWORD (never from the command line).
#include "closing/DayClosing.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Backup.h"
#include "core/ConnectionUtility.h"
#include "core/Db.h"
#include "core/MessageSink.h"
#include "core/MoveToPg.h"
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
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Created on first use and shared by every write to stdout, so output keeps one stream and its
// buffering.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}
// Used for prompts, progress and errors, which keeps stdout free for results that scripts may
// parse.
QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// Printed unchanged for --help. The exit codes it lists (0, 1, 2) match the values main returns.
const char *const UsageText =
    "사용법: tarvix-admin [데이타베이스] [옵션] 명령\n"
    "\n"
    "명령:\n"
    "  check    저장된 재고, 평균단가, 거래처 잔액, 일별 집계, 사은점수를 전표로부터 다시 계산한 값과\n"
    "           비교합니다. 아무것도 고치지 않습니다. 차이가 없으면 \"차이 없음\"(종료 상태 0),\n"
    "           차이가 있으면 한 줄에 하나씩 출력합니다(종료 상태 1).\n"
    "  demo     전표가 없는 데이타베이스에 1년치 데모 매장(상품, 거래처, 전표)을 만들고 재계산합니다.\n"
    "           새 프로그램 폴더라면 폴더와 데이타베이스를 새로 만듭니다.\n"
    "  replay   모든 상품의 재고와 평균단가를 전표 순서대로 다시 계산하여 저장합니다.\n"
    "  recalc   모든 거래처의 잔액, 거래금액, 일별 집계와 사은점수를 다시 계산하여 저장합니다.\n"
    "  close    --date의 날짜까지 마감되지 않은 전표를 그 날짜로 마감합니다 (일마감: 전표 마감 표시,\n"
    "           재고 이월, 마감 집계, 마감이력). 마감된 날짜의 전표는 추가, 수정, 삭제할 수 없습니다.\n"
    "           --cancel과 함께 주면 마지막으로 마감한 날짜의 마감을 취소합니다.\n"
    "           매장 설정 '일마감 후 자동 백업'(마감후자동백업)이 켜져 있으면 마감 뒤에 backup과 같이\n"
    "           백업하고 확인합니다. 백업에 실패해도 마감은 그대로 유지됩니다.\n"
    "  backup   백업폴더(설정의 BACKUP_DATABASE)에 백업하고 확인합니다. SQLite는 B+년월일시분초.db,\n"
    "           PostgreSQL은 pg_dump로 B+년월일.dump(하루 한 파일). 확인에 실패한 백업은 지웁니다.\n"
    "  restore FILE\n"
    "           백업파일을 확인한 후 현재 데이타베이스를 그것으로 바꿉니다. 바뀌는 자료는 그날의\n"
    "           안전 복사본(BACKUP/R+년월일)으로 남습니다. 다른 Tarvix이 작업중이면 하지 않습니다.\n"
    "  verify FILE\n"
    "           백업파일을 검사합니다 (SQLite: 무결성 검사, PostgreSQL: pg_restore --list).\n"
    "  move-to-pg --host HOST --port PORT --db NAME --user USER\n"
    "           프로그램 폴더의 SQLite 데이타베이스를 빈 PostgreSQL 데이타베이스로 옮깁니다: 표를 만들고\n"
    "           모든 자료를 복사한 후 표마다 건수를 비교하고 check와 같은 검사를 합니다. 모두 맞을 때만\n"
    "           설정 파일이 서버를 가리키게 하여 다음 시작부터 PostgreSQL을 씁니다. 자료가 있는\n"
    "           데이타베이스로는 옮기지 않으며, SQLite 파일은 그대로 둡니다. 암호는 PGPASSWORD 환경변수,\n"
    "           없으면 화면에 보이지 않게 물어봅니다 (명령줄로는 받지 않습니다).\n"
    "\n"
    "데이타베이스 (하나만, 없으면 프로그램 폴더의 설정):\n"
    "  --home DIR          프로그램 폴더 DIR의 프로그램이 쓰는 데이타베이스 (TARVIX_HOME, 기본\n"
    "                      ~/.local/share/tarvix; 설정 파일은 TARVIX_INI_DIR, 기본 ~/.config/tarvix)\n"
    "  --sqlite FILE       SQLite 파일을 직접 엽니다 (demo만 없는 파일을 새로 만듭니다)\n"
    "  --pg HOST:PORT/DB/USER\n"
    "                      PostgreSQL 데이타베이스를 직접 엽니다 (암호는 PGPASSWORD 환경변수)\n"
    "\n"
    "옵션:\n"
    "  --store CODE        작업할 매장코드 (기본: 설정의 매장, 0001)\n"
    "  --wait SECONDS      다른 PC가 데이타를 오래 저장하고 있을 때 기다릴 최대 시간 (SQLite, 기본 300초)\n"
    "  --scale X           demo: 크기 배율, 0보다 큰 수 (기본 1 = 상품 20,000개, 거래처 2,000곳)\n"
    "  --seed N            demo: 난수 시작값, 0 이상의 정수 (기본 20240101)\n"
    "  --year YYYY         demo: 전표의 연도, 2000-2099 (기본 2024)\n"
    "  --date YYYYMMDD     close: 마감할 날짜 (YYYY-MM-DD도 됩니다)\n"
    "  --cancel            close: 그 날짜의 마감을 취소합니다 (마지막 마감만)\n"
    "  --keep N            backup: 확인된 백업 중 최근 N개만 남기고 지웁니다\n"
    "  --host, --port, --db, --user\n"
    "                      move-to-pg: 옮겨갈 PostgreSQL 서버, 포트(기본 5432), 데이타베이스, 사용자\n"
    "  -h, --help          이 설명을 출력합니다\n"
    "\n"
    "시작할 때 작업할 데이타베이스를 출력하고, 긴 작업은 진행 상황(예: \"상품 3,000/20,000\")을\n"
    "표준 오류로 출력합니다. 종료 상태: 0 성공, 1 check에서 차이 발견 또는 close가 거절됨, 2 오류.\n"
    "(verify와 restore는 백업파일이 손상되었으면 2로 끝나고 현재 자료는 그대로 둡니다.)\n";

// The password without echo where stdin is a terminal; a pipe gives its first line.
QString readPassword()
{
    // Echo is turned off only for a terminal. Piped input is read as it comes, with no prompt.
    const bool tty = isatty(STDIN_FILENO);
    termios saved{};
    if (tty) {
        err() << "PostgreSQL 암호: " << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only ECHO is cleared on a copy. The saved settings are put back after the line is read.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter key was not echoed, so a newline is written to end the prompt line.
        err() << Qt::endl;
    }
    return line;
}

// The check command's differences as text ("" = none).
QString checkText()
{
    // Runs the same three checks as the check command but prints no progress. It is passed to
    // MoveToPg::run as its final verification.
    QList<CheckDifference> diffs = SlipCheck::stock();
    diffs += SlipCheck::partners();
    diffs += SlipCheck::points();
    QStringList lines;
    for (const CheckDifference &d : diffs)
        lines << SlipCheck::format(d);
    return lines.join(QLatin1Char('\n'));
}

// Always returns 2, so callers can return its result straight from main.
int usageError(const QString &why)
{
    err() << why << Qt::endl << "도움말: tarvix-admin --help" << Qt::endl;
    return 2;
}

bool openDirect(const QString &pg, const QString &sqlite, bool mayCreate)
{
    QString error;
    bool ok;
    // A --pg value has been checked in main to have three non-empty parts separated by slashes.
    if (!pg.isEmpty()) {
        // host:port/db/user
        const QStringList parts = pg.split(QLatin1Char('/'));
        // The password comes only from PGPASSWORD. An unset variable gives an empty string.
        ok = ConnectionUtility::openServer(QLatin1String(ConnName::Main), parts[0], parts[1], parts[2],
                                           qEnvironmentVariable("PGPASSWORD"), &error);
        app().DbType = 1;
    } else {
        ok = Startup::openDatabaseFile(QFileInfo(sqlite).absoluteFilePath(), mayCreate, &error);
        app().DbType = 0;
    }
    if (!ok) {
        err() << "데이타 베이스 연결 오류 입니다. " << error << Qt::endl;
        return false;
    }
    // The schema is migrated before any settings are read, so the settings and store code work on
    // current tables.
    if (!Schema::migrate(Db::main(), &error)) {
        err() << "데이타베이스 갱신 오류: " << error << Qt::endl;
        return false;
    }
    LoadIniSettings();
    // Set again after LoadIniSettings, so LoadStoreSettings sees the type of the connection that
    // was opened here.
    app().DbType = pg.isEmpty() ? 0 : 1;
    LoadStoreSettings();
    EnsureDefaultRows();
    return true;
}
}

int main(int argc, char **argv)
{
    // Arguments are parsed by hand below. The first entry, the program path, is skipped.
    QCoreApplication qapp(argc, argv);
    QStringList args = qapp.arguments().mid(1);
    QString home, pg, sqlite, store, command, closeDate, file;
    bool cancelClosing = false;
    int waitSeconds = 300;
    int keep = 0;
    DemoOptions demo;
    MoveToPg::Target target;
    // Any word that does not start with a dash must be one of these, unless it is the file of
    // restore or verify.
    static const QStringList commands{u"check"_s, u"demo"_s, u"replay"_s, u"recalc"_s,
                                      u"close"_s, u"backup"_s, u"restore"_s, u"verify"_s,
                                      u"move-to-pg"_s};
    // Everything is checked before anything is opened or created.
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // Help wins wherever it appears and exits with 0 before anything is opened.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out() << UsageText << Qt::flush;
            return 0;
        }
        const bool takesValue = a == QLatin1String("--home") || a == QLatin1String("--pg") || a == QLatin1String("--sqlite")
                                || a == QLatin1String("--store") || a == QLatin1String("--scale") || a == QLatin1String("--seed")
                                || a == QLatin1String("--year") || a == QLatin1String("--wait") || a == QLatin1String("--date")
                                || a == QLatin1String("--keep") || a == QLatin1String("--host") || a == QLatin1String("--port")
                                || a == QLatin1String("--db") || a == QLatin1String("--user");
        // --cancel is the only option without a value. Whether it fits the command is checked
        // after the loop.
        if (a == QLatin1String("--cancel")) {
            cancelClosing = true;
            continue;
        }
        if (!takesValue) {
            if (a.startsWith(QLatin1Char('-')))
                return usageError(u"알 수 없는 옵션입니다: "_s + a);
            // A file is taken only after restore or verify has been seen. "restore a.db" works,
            // but in "a.db restore" the file name is rejected as an unknown command.
            if ((command == QLatin1String("restore") || command == QLatin1String("verify")) && file.isEmpty()) {
                file = a;
                continue;
            }
            if (!commands.contains(a))
                return usageError(u"알 수 없는 명령입니다: "_s + a + u" (check, demo, replay, recalc, close, backup, restore, verify, move-to-pg 중 하나)"_s);
            if (!command.isEmpty())
                return usageError(u"명령은 하나만 줄 수 있습니다: "_s + command + QLatin1Char(' ') + a);
            command = a;
            continue;
        }
        // A missing or empty value is refused.
        if (i + 1 >= args.size() || args[i + 1].isEmpty())
            return usageError(a + u" 다음에 값이 없습니다."_s);
        const QString v = args[++i];
        // Builds the error for a value that is present but invalid and returns 2, like usageError.
        auto bad = [&](const QString &expected) {
            return usageError(a + u" 값이 올바르지 않습니다: \""_s + v + u"\" ("_s + expected + QLatin1Char(')'));
        };
        bool ok = true;
        if (a == QLatin1String("--home")) {
            home = v;
        } else if (a == QLatin1String("--pg")) {
            const QStringList parts = v.split(QLatin1Char('/'));
            // The port stays inside the first part. Three parts are required, so "h:5432/db" is
            // refused.
            if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty() || parts[2].isEmpty())
                return bad(u"HOST:PORT/DB/USER"_s);
            pg = v;
        } else if (a == QLatin1String("--sqlite")) {
            sqlite = v;
        } else if (a == QLatin1String("--store")) {
            store = v;
        } else if (a == QLatin1String("--scale")) {
            demo.scale = v.toDouble(&ok);
            // The comparison is written as !(scale > 0) so that NaN, for which every comparison is
            // false, is also refused. The limit is 100.
            if (!ok || !(demo.scale > 0) || demo.scale > 100)
                return bad(u"0보다 크고 100 이하인 수"_s);
        } else if (a == QLatin1String("--seed")) {
            // toUInt fails on negative numbers, so "-1" is reported as invalid.
            demo.seed = v.toUInt(&ok);
            if (!ok)
                return bad(u"0 이상의 정수"_s);
        } else if (a == QLatin1String("--year")) {
            demo.year = v.toInt(&ok);
            if (!ok || demo.year < 2000 || demo.year > 2099)
                return bad(u"2000부터 2099까지의 연도"_s);
        } else if (a == QLatin1String("--date")) {
            // After strip the value must be eight characters that form a real date, so 20240230 is
            // refused.
            const QString d = WorkDate::strip(v.trimmed());
            if (d.size() != 8 || !WorkDate::toDate(d).isValid())
                return bad(u"YYYYMMDD 형식의 날짜"_s);
            closeDate = d;
        } else if (a == QLatin1String("--keep")) {
            keep = v.toInt(&ok);
            if (!ok || keep < 1)
                return bad(u"1 이상의 정수"_s);
        } else if (a == QLatin1String("--host")) {
            target.host = v;
        } else if (a == QLatin1String("--port")) {
            target.port = v.toInt(&ok);
            // Ports outside the TCP range 1..65535 are refused.
            if (!ok || target.port < 1 || target.port > 65535)
                return bad(u"1부터 65535까지의 포트 번호"_s);
        } else if (a == QLatin1String("--db")) {
            target.database = v;
        } else if (a == QLatin1String("--user")) {
            target.user = v;
        } else if (a == QLatin1String("--wait")) {
            waitSeconds = v.toInt(&ok);
            if (!ok || waitSeconds < 1)
                return bad(u"1 이상의 초"_s);
        }
    }
    // These checks pair options with commands, and they run before any database is opened or
    // created.
    if (command.isEmpty())
        return usageError(u"명령이 없습니다 (check, demo, replay, recalc, close, backup, restore, verify, move-to-pg 중 하나)."_s);
    if (command == QLatin1String("close") && closeDate.isEmpty())
        return usageError(u"close에는 --date YYYYMMDD가 필요합니다."_s);
    if (command != QLatin1String("close") && (!closeDate.isEmpty() || cancelClosing))
        return usageError(u"--date와 --cancel은 close에만 쓸 수 있습니다."_s);
    const bool moving = command == QLatin1String("move-to-pg");
    if (moving && (target.host.isEmpty() || target.database.isEmpty() || target.user.isEmpty()))
        return usageError(u"move-to-pg에는 --host, --db, --user가 필요합니다."_s);
    if (!moving && (!target.host.isEmpty() || !target.database.isEmpty() || !target.user.isEmpty()))
        return usageError(u"--host, --port, --db, --user는 move-to-pg에만 쓸 수 있습니다."_s);
    if (moving && (!pg.isEmpty() || !sqlite.isEmpty()))
        return usageError(u"move-to-pg는 프로그램 폴더의 데이타베이스를 옮깁니다 (--home만 쓸 수 있습니다)."_s);
    if ((command == QLatin1String("restore") || command == QLatin1String("verify")) && file.isEmpty())
        return usageError(command + u" 다음에 백업파일이 없습니다."_s);
    if (keep > 0 && command != QLatin1String("backup"))
        return usageError(u"--keep은 backup에만 쓸 수 있습니다."_s);
    if (!pg.isEmpty() && !sqlite.isEmpty())
        return usageError(u"--pg와 --sqlite는 함께 쓸 수 없습니다."_s);

    // Static, so the registered sink stays alive past every return in main.
    static ConsoleSink console;
    console.answer = false;
    setSink(&console);
    // Only a demo may start a new shop; the other commands work on an existing one.
    const bool mayCreate = command == QLatin1String("demo");
    // Set before Startup::prepare or openDirect, so only demo can create a folder or a database.
    Startup::setMayCreate(mayCreate);
    Startup::setBusyWaitLimit(waitSeconds);
    // The folder is set before prepare, which reads that folder's settings.
    if (!home.isEmpty())
        Paths::setProgramFolder(home);
    if (!pg.isEmpty() || !sqlite.isEmpty()) {
        if (!openDirect(pg, sqlite, mayCreate))
            return 2;
    } else {
        if (!Startup::prepare())
            return 2;
    }
    // The database is printed before any command runs, so a wrong target shows up at once.
    err() << "데이타베이스: " << Startup::databaseText();
    if (pg.isEmpty() && sqlite.isEmpty())
        err() << " (프로그램 폴더 " << QFileInfo(Paths::programFolder()).absoluteFilePath() << ')';
    err() << Qt::endl;
    // Maintenance work runs with the store's own identity.
    app().StoreMatches = true;
    if (!store.isEmpty()) {
        app().StoreCode = store;
        // Reloaded because the store settings loaded earlier belonged to the default store.
        LoadStoreSettings();
    }

    QElapsedTimer timer;
    timer.start();
    if (command == QLatin1String("check")) {
        try {
            // Progress names go to stderr and differences go to stdout. The exit code is 0 with no
            // differences, 1 with differences, and 2 when a query fails.
            QList<CheckDifference> diffs = SlipCheck::stock();
            err() << "거래처 검사" << Qt::endl;
            diffs += SlipCheck::partners();
            err() << "사은점수 검사" << Qt::endl;
            diffs += SlipCheck::points();
            for (const CheckDifference &d : diffs)
                out() << SlipCheck::format(d) << Qt::endl;
            out() << (diffs.isEmpty() ? u"차이 없음"_s : u"차이 %1건"_s.arg(diffs.size())) << Qt::endl;
            return diffs.isEmpty() ? 0 : 1;
        } catch (const SqlError &e) {
            err() << "검사 오류: " << e.text << Qt::endl;
            return 2;
        }
    }
    if (command == QLatin1String("backup")) {
        DbBackup b;
        const QString path = b.backup();
        // An empty path is how backup reports failure. Nothing is pruned in that case.
        if (path.isEmpty())
            return 2;
        out() << u"백업 확인 완료: "_s << path << Qt::endl;
        for (const QString &removed : b.prune(keep))
            out() << u"오래된 백업 삭제: "_s << removed << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("verify")) {
        DbBackup b;
        // Relative paths are made absolute against the current directory before DbBackup sees
        // them.
        if (!b.verify(QFileInfo(file).absoluteFilePath())) {
            err() << u"백업파일 확인 실패: "_s << b.lastError() << Qt::endl;
            return 2;
        }
        out() << u"백업파일 이상 없음: "_s << file << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("restore")) {
        DbBackup b;
        if (!b.restore(QFileInfo(file).absoluteFilePath()))
            return 2;
        out() << u"데이타복원을 성공적으로 완료하였습니다."_s << Qt::endl;
        return 0;
    }
    if (moving) {
        // Only an SQLite database can be moved, whichever way the type is detected.
        if (app().DbType != 0 || Db::isPg()) {
            err() << "이미 PostgreSQL 데이타베이스를 쓰고 있습니다." << Qt::endl;
            return 2;
        }
        // PGPASSWORD is used even when it is set to an empty value. Only an unset variable leads
        // to the prompt.
        target.password = qEnvironmentVariableIsSet("PGPASSWORD") ? qEnvironmentVariable("PGPASSWORD") : readPassword();
        err() << "옮겨갈 곳: " << target.serverName() << '/' << target.database << " (" << target.user << ')' << Qt::endl;
        MoveToPg move;
        const bool moved = move.run(target, [] {
            err() << "무결성 검사" << Qt::endl;
            return checkText();
        });
        if (!moved) {
            err() << "데이타 베이스 이전 실패: " << move.lastError() << Qt::endl
                  << "설정은 바꾸지 않았습니다. 프로그램은 계속 SQLite 파일을 씁니다." << Qt::endl;
            return 2;
        }
        // The settings file is written only after the move and its checks succeed. A failed move
        // leaves the program on SQLite.
        if (!MoveToPg::writeIni(target, app().IniPath)) {
            err() << "자료는 옮겼으나 설정 파일을 쓸 수 없습니다: " << app().IniPath << Qt::endl;
            return 2;
        }
        // Groups thousands with commas, for example 20000 rows print as "20,000".
        const QLocale grouped(QLocale::English, QLocale::UnitedStates);
        // Elapsed time is shown in seconds with one decimal, so 12345 ms prints as "12.3".
        out() << u"데이타 베이스를 옮겼습니다: 표 %1개, 자료 %2건 (%3초). 다음 시작부터 PostgreSQL을 씁니다."_s
                     .arg(move.counts().size())
                     .arg(grouped.toString(move.totalRows()))
                     .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
              << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("demo")) {
        QString error;
        if (!DemoShop::fill(demo, &error)) {
            err() << "데모 자료 오류: " << error << Qt::endl;
            return 2;
        }
        out() << u"데모 매장을 만들었습니다 (%1초)"_s.arg(timer.elapsed() / 1000.0, 0, 'f', 1) << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("close")) {
        const QString who = u"tarvix-admin"_s;
        if (cancelClosing) {
            // A refusal exits with 1, which marks a close that was refused rather than an error.
            // The count of slips is printed before the cancel runs.
            const CancelOutlook o = DayClosing::cancelOutlook(closeDate);
            if (!o.refusal.isEmpty()) {
                err() << "마감취소: " << o.refusal << Qt::endl;
                return 1;
            }
            err() << WorkDate::show(closeDate) << " 마감 취소 (마감번호 " << o.number << ", 전표 " << o.slips << "건)" << Qt::endl;
            return DayClosing::cancel(closeDate, who) ? 0 : 2;
        }
        // The outlook is read first, so a refused close changes nothing and the user sees how many
        // slips will close.
        const ClosingOutlook o = DayClosing::outlook(closeDate);
        if (!o.refusal.isEmpty()) {
            err() << "일마감: " << o.refusal << Qt::endl;
            return 1;
        }
        err() << WorkDate::show(closeDate) << " 마감: 마감할 전표 " << o.slips << "건";
        // firstOpen is shown when unclosed slips start before the closing date, since all of them
        // are closed together.
        if (!o.firstOpen.isEmpty())
            err() << " (" << WorkDate::show(o.firstOpen) << "부터)";
        err() << Qt::endl;
        if (o.openOrders)
            err() << "알림: 이 날짜에 처리되지 않은 주문서가 있습니다." << Qt::endl;
        return DayClosing::close(closeDate, who) ? 0 : 2;
    }
    if (command == QLatin1String("replay")) {
        err() << "재고 재계산" << Qt::endl;
        sink().progress(u"재고 재계산"_s);
        // Empty strings and true are passed for every product, with progress.
        if (!cls입출상품::Action재고재계산Safe(QString(), QString(), true))
            return 2;
        // The recalculation the start-up notice asks for has been done.
        RecordWarehouseRecalc();
        return 0;
    }
    // recalc
    err() << "거래처 금액 재계산" << Qt::endl;
    sink().progress(u"거래처 금액 재계산"_s);
    cls전표마스터 m;
    if (!m.Proc거래처금액재계산_전체(-1))
        return 2;
    err() << "사은점수 재계산" << Qt::endl;
    cls사은점수전표 p;
    // Points are recalculated starting from the date 19000101. The exit code is 2 if either step
    // fails.
    return p.Action재계산(u"19000101"_s) ? 0 : 2;
}
