#include "core/ProcessUtility.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace ProcessUtility {
QStringList ownNames()
{
    QStringList names{u"tarvix"_s};
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!self.isEmpty() && !names.contains(self, Qt::CaseInsensitive))
        names << self;
    return names;
}

bool nameMatches(const QString &exeName, const QStringList &names)
{
    QString n = exeName.trimmed();
    if (n.endsWith(u" (deleted)"_s))
        n.chop(10);
    for (const QString &want : names)
        if (!want.isEmpty() && n.compare(want, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {
QString exeNameOf(const QString &pidDir)
{
    const QString target = QFile::symLinkTarget(pidDir + u"/exe"_s);
    if (!target.isEmpty())
        return QFileInfo(target).fileName();
    QFile comm(pidDir + u"/comm"_s);
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromUtf8(comm.readAll()).trimmed();
    return QString();
}
}

QList<qint64> findCopies(const QStringList &names)
{
    QList<qint64> out;
    const qint64 self = QCoreApplication::applicationPid();
    const uid_t me = getuid();
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        bool ok = false;
        const qint64 pid = e.toLongLong(&ok);
        if (!ok || pid == self)
            continue;
        const QString dir = u"/proc/"_s + e;
        struct stat sb;
        if (stat(QFile::encodeName(dir).constData(), &sb) != 0 || sb.st_uid != me)
            continue;
        if (nameMatches(exeNameOf(dir), names))
            out << pid;
    }
    return out;
}

bool terminate(qint64 pid, int waitMs)
{
    if (pid <= 1 || pid == QCoreApplication::applicationPid())
        return false;
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return false;
    for (int waited = 0; waited < waitMs; waited += 50) {
        if (::kill(pid_t(pid), 0) != 0)
            return true;
        QThread::msleep(50);
    }
    ::kill(pid_t(pid), SIGKILL);
    return true;
}

int terminateCopies(const QStringList &names)
{
    int n = 0;
    for (qint64 pid : findCopies(names))
        if (terminate(pid, 1000))
            ++n;
    return n;
}
}
