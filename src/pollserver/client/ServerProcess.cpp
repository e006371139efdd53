#include "pollserver/client/ServerProcess.h"

#include "core/mdlLog.h"
#include "pollchannel/PollChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace pollclient {

namespace {

// How long a server may take to start listening: far more than it needs on a loaded machine.
constexpr int kStartWait = 30000;
// How long a killed server may take to be gone.
constexpr int kEndWait = 5000;

struct Current
{
    QPointer<QProcess> process;
    TrustedServer server;
};

Current& current()
{
    static Current state;
    return state;
}

int& running()
{
    static int count = 0;
    return count;
}

// How long the listener may take to accept the probe; a stopped one is accepted by the system.
constexpr int kProbeWait = 1000;

QString canonicalExecutable(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
}

// The fields of /proc/<pid>/stat from the state on, behind the command's closing parenthesis (the
// command may hold blanks and parentheses); none when the process is gone.
QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// The parent process id: the field after the state.
qint64 parentOf(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// Gone, or a zombie its new parent has not reaped yet.
bool isGone(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    return fields.isEmpty() || fields.first() == "Z";
}

void waitUntilGone(qint64 pid)
{
    const QDeadlineTimer deadline(kEndWait);
    while (!isGone(pid) && !deadline.hasExpired())
        QThread::msleep(10);
}

} // namespace

Listener EndStaleServer(const QString& executable, const QString& socketName, QString& why,
                        ListenerProcesses& found)
{
    found = ListenerProcesses{};
    QLocalSocket probe;
    probe.connectToServer(socketName);
    if (!probe.waitForConnected(kProbeWait)) return Listener::None;
    pollchannel::PeerCredentials peer;
    const bool known = pollchannel::PeerOf(probe.socketDescriptor(), peer);
    probe.abort();
    if (!known || peer.uid != pollchannel::OwnUid() || peer.pid == current().server.pid)
        return Listener::None;
    const QString listener = canonicalExecutable(peer.pid);
    // a process that is ending has given up its program already
    if (listener.isEmpty()) {
        waitUntilGone(peer.pid);
        return Listener::None;
    }
    found.server = peer.pid;
    if (listener != QFileInfo(executable).canonicalFilePath()) {
        why = QStringLiteral("the process %1 listening on %2 is not the polling server")
                  .arg(peer.pid)
                  .arg(socketName);
        return Listener::Stranger;
    }
    const qint64 parent = parentOf(peer.pid);
    if (parent > 1 && canonicalExecutable(parent) ==
                          QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath()) {
        why = QStringLiteral("the polling server %1 on %2 serves the run %3 of the program")
                  .arg(peer.pid)
                  .arg(socketName)
                  .arg(parent);
        found.run = parent;
        return Listener::OtherRun;
    }
    // SIGKILL ends a stopped process too
    ::kill(pid_t(peer.pid), SIGKILL);
    waitUntilGone(peer.pid);
    mdlLog::LogError(QStringLiteral("clsObjectFactory: the polling server %1 left by an earlier run is ended")
                         .arg(peer.pid));
    return Listener::None;
}

bool StartServer(const QString& executable, const QString& socketName, QString& why)
{
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setWorkingDirectory(QFileInfo(executable).absolutePath());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    const QByteArray secret = pollchannel::NewSecret();
    process->start(executable, {QLatin1String(pollchannel::kEmbedding), socketName});
    if (!process->waitForStarted(kStartWait)) {
        why = process->errorString();
        delete process;
        return false;
    }
    // the secret goes on the standard input, where no other process of the machine can read it
    process->write(secret + '\n');
    process->closeWriteChannel();
    ++running();
    QObject::connect(process, &QProcess::finished, process, [] { --running(); });
    const QDeadlineTimer deadline(kStartWait);
    QByteArray said;
    while (!said.contains('\n')) {
        if (!process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            why = process->state() == QProcess::NotRunning
                      ? QStringLiteral("the server ended before it listened")
                      : QStringLiteral("the server did not start listening");
            if (process->state() != QProcess::NotRunning) process->kill();
            return false;
        }
        said += process->readAllStandardOutput();
    }
    if (said.trimmed() != pollchannel::kReadyLine) {
        why = QStringLiteral("the server said '%1'").arg(QString::fromLocal8Bit(said.trimmed()));
        process->kill();
        return false;
    }
    current() = Current{process, TrustedServer{process->processId(), secret}};
    QObject::connect(process, &QProcess::finished, process, [process] {
        if (current().process == process) current() = Current{};
    });
    return true;
}

int RunningServers()
{
    return running();
}

TrustedServer CurrentServer()
{
    Current& state = current();
    if (state.process && state.process->state() == QProcess::NotRunning) state = Current{};
    return state.server;
}

void TrustServer(qint64 pid, const QByteArray& secret)
{
    current() = Current{nullptr, TrustedServer{pid, secret}};
}

void EndServer(qint64 pid)
{
    Current& state = current();
    if (pid == 0 || state.server.pid != pid) return;
    // SIGKILL ends a suspended process too
    if (state.process && state.process->state() != QProcess::NotRunning) {
        state.process->kill();
        state.process->waitForFinished(kEndWait);
    }
    state = Current{};
}

} // namespace pollclient
