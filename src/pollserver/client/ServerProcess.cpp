#include "pollserver/client/ServerProcess.h"

#include "pollserver/channel/PollChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

namespace pollclient {

namespace {

// How long a server may take to start listening: far more than it needs on a loaded machine.
constexpr int kStartWait = 30000;
// How long a killed server may take to be gone.
constexpr int kEndWait = 5000;

qint64& lastProcessId()
{
    static qint64 id = 0;
    return id;
}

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

} // namespace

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
    lastProcessId() = process->processId();
    current() = Current{process, TrustedServer{process->processId(), secret}};
    QObject::connect(process, &QProcess::finished, process, [process] {
        if (current().process == process) current() = Current{};
    });
    return true;
}

qint64 LastServerProcessId()
{
    return lastProcessId();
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
