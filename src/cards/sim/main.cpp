// tarvix-van-sim: a card network for training and tests.
#include "cards/sim/VanSimulator.h"
#include "cards/van/VanClient.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvix-van-sim"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Card network simulator. Control lines on standard input: mode <name>, delay <ms>, status, quit."));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("listen"), QStringLiteral("Address to listen on (host:port, port 0 = any free port)."),
                   QStringLiteral("address"), QStringLiteral("127.0.0.1:19190")});
    cli.addOption({QStringLiteral("mode"),
                   QStringLiteral("approve, refuse, issuer-late, unfinished, slow, drop, silent, offline, wrong-serial, stray, wrong-amount, "
                                  "oversize, huge or flood."),
                   QStringLiteral("mode"), QStringLiteral("approve")});
    cli.addOption({QStringLiteral("delay-ms"), QStringLiteral("Answer delay of the slow mode."), QStringLiteral("ms"),
                   QStringLiteral("5000")});
    cli.addOption({QStringLiteral("merchant-name"), QStringLiteral("Merchant name of the download."), QStringLiteral("name")});
    cli.process(app);

    QTextStream out(stdout);
    auto say = [&out](const QString &line) {
        out << line << Qt::endl; // flushed at once: tests read it
    };
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 19190;
    const QString listen = cli.value(QStringLiteral("listen"));
    if (listen.endsWith(QStringLiteral(":0"))) {
        host = listen.chopped(2);
        port = 0;
    } else if (!VanClient::parseAddress(listen, &host, &port)) {
        say(QStringLiteral("ERR bad address ") + listen);
        return 2;
    }
    VanSimulator sim;
    VanSimulator::Mode mode;
    if (!VanSimulator::parseMode(cli.value(QStringLiteral("mode")), &mode)) {
        say(QStringLiteral("ERR unknown mode"));
        return 2;
    }
    sim.setDelayMs(cli.value(QStringLiteral("delay-ms")).toInt());
    if (cli.isSet(QStringLiteral("merchant-name")))
        sim.merchantName = cli.value(QStringLiteral("merchant-name"));
    QObject::connect(&sim, &VanSimulator::logLine, &app, say);
    if (!sim.start(host, port)) {
        say(QStringLiteral("ERR cannot listen on ") + listen);
        return 1;
    }
    sim.setMode(mode);
    say(QStringLiteral("LISTENING %1").arg(sim.port()));

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char chunk[512];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            input.setEnabled(false); // stdin closed: keep serving
            return;
        }
        pending.append(chunk, int(n));
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(nl)).trimmed();
            pending.remove(0, nl + 1);
            if (line == QStringLiteral("quit")) {
                app.quit();
                return;
            }
            if (!line.isEmpty())
                say(sim.control(line));
        }
    });
    return app.exec();
}
