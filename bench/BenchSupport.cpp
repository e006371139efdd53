#include "BenchSupport.h"

#include "platform/SystemLocale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace benchsupport {

void UseRunFolders(const QString& root)
{
    for (const char* folder : {"registry", "program", "ProgramFiles"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
    qputenv("ORVALIS_REGISTRY_DIR", (root + QStringLiteral("/registry")).toLocal8Bit());
    qputenv("ORVALIS_PROGRAM_FOLDER", (root + QStringLiteral("/program")).toLocal8Bit());
    qputenv("ProgramFiles", (root + QStringLiteral("/ProgramFiles")).toLocal8Bit());
    platform::pinLocale(QStringLiteral("en_US"));
}

void UseOffscreenPlatform(const QTemporaryDir& runtime)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
}

bool RunSqlite3Script(const QString& shell, const QString& script, const QString& database, double& ms,
                      QString& error)
{
    QProcess process;
    process.setStandardInputFile(script);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(shell, {QStringLiteral("-batch"), database});
    const bool finished = process.waitForFinished(600000);
    ms = double(timer.nsecsElapsed()) / 1e6;
    const QByteArray err = process.readAllStandardError();
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && err.isEmpty())
        return true;
    error = QStringLiteral("the sqlite3 shell failed: ") + QString::fromLocal8Bit(err.left(2000));
    return false;
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace benchsupport
