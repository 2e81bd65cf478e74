// tarvix-van-sim: a card network for training and tests.
#include "cards/sim/VanSimulator.h"
#include "cards/van/VanClient.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"tarvix-van-sim"_s);
    QCommandLineParser cli;
    cli.setApplicationDescription(
        u"Card network simulator. Control lines on standard input: mode <name>, delay <ms>, status, quit."_s);
    cli.addHelpOption();
    cli.addOption({u"listen"_s, u"Address to listen on (host:port, port 0 = any free port)."_s,
                   u"address"_s, u"127.0.0.1:19190"_s});
    cli.addOption({u"mode"_s,
                   u"approve, refuse, issuer-late, unfinished, slow, drop, silent, offline, wrong-serial, stray, wrong-amount, "
                                  "oversize, huge or flood."_s,
                   u"mode"_s, u"approve"_s});
    cli.addOption({u"delay-ms"_s, u"Answer delay of the slow mode."_s, u"ms"_s,
                   u"5000"_s});
    cli.addOption({u"merchant-name"_s, u"Merchant name of the download."_s, u"name"_s});
    cli.process(app);

    QTextStream out(stdout);
    auto say = [&out](const QString &line) {
        out << line << Qt::endl; // flushed at once: tests read it
    };
    QString host = u"127.0.0.1"_s;
    quint16 port = 19190;
    const QString listen = cli.value(u"listen"_s);
    if (listen.endsWith(u":0"_s)) {
        host = listen.chopped(2);
        port = 0;
    } else if (!VanClient::parseAddress(listen, &host, &port)) {
        say(u"ERR bad address "_s + listen);
        return 2;
    }
    VanSimulator sim;
    VanSimulator::Mode mode;
    if (!VanSimulator::parseMode(cli.value(u"mode"_s), &mode)) {
        say(u"ERR unknown mode"_s);
        return 2;
    }
    sim.setDelayMs(cli.value(u"delay-ms"_s).toInt());
    if (cli.isSet(u"merchant-name"_s))
        sim.merchantName = cli.value(u"merchant-name"_s);
    QObject::connect(&sim, &VanSimulator::logLine, &app, say);
    if (!sim.start(host, port)) {
        say(u"ERR cannot listen on "_s + listen);
        return 1;
    }
    sim.setMode(mode);
    say(u"LISTENING %1"_s.arg(sim.port()));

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
            if (line == u"quit"_s) {
                app.quit();
                return;
            }
            if (!line.isEmpty())
                say(sim.control(line));
        }
    });
    return app.exec();
}
