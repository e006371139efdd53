#include "pollserver/client/ServerProcess.h"

#include "pollserver/channel/PollChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

namespace pollclient {

namespace {

// How long a server may take to start listening: far more than it needs on a loaded machine.
constexpr int kStartWait = 30000;

qint64& lastProcessId()
{
    static qint64 id = 0;
    return id;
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
    process->start(executable, {QLatin1String(pollchannel::kEmbedding), socketName});
    if (!process->waitForStarted(kStartWait)) {
        why = process->errorString();
        delete process;
        return false;
    }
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

} // namespace pollclient
