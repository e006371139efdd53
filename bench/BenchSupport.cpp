#include "BenchSupport.h"

#include "core/colErreurs.h"
#include "platform/SystemLocale.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace benchsupport {

int Run(int argc, char** argv, const Program& program, const std::function<int(const QStringList&)>& body)
{
    benchmark::Initialize(&argc, argv);
    const int given = argc - 1;
    if (given < program.fewestArguments || given > program.mostArguments) {
        const QString usage = QString::fromLatin1(program.usage);
        std::fprintf(stderr, "usage: %s %s[benchmark options]\n", program.name,
                     qPrintable(usage.isEmpty() ? usage : usage + QLatin1Char(' ')));
        return 2;
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!program.widgets) {
        QCoreApplication app(argc, argv);
        return body(arguments);
    }
    QTemporaryDir runtime;
    UseOffscreenPlatform(runtime);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return body(arguments);
}

benchmark::internal::Benchmark* RegisterManual(const std::string& name,
                                               const std::function<void(benchmark::State&)>& function,
                                               double minSeconds, benchmark::TimeUnit unit)
{
    benchmark::internal::Benchmark* registered =
        benchmark::RegisterBenchmark(name.c_str(), [function](benchmark::State& state) { function(state); })
            ->UseManualTime()
            ->Unit(unit);
    if (minSeconds > 0) registered->MinTime(minSeconds);
    return registered;
}

void RunBenchmarks()
{
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

bool Problems(const colErreurs& errors, const CountingErrorDisplay& display, const NotingPrompts& prompts,
              QString& text)
{
    QStringList lines;
    if (errors.Count() > 0) lines.append(QStringLiteral("error records:\n") + errors.GetString());
    if (!display.shown.isEmpty())
        lines.append(QStringLiteral("error windows:\n") + display.shown.join(QLatin1Char('\n')));
    if (!prompts.seen.isEmpty())
        lines.append(QStringLiteral("prompts:\n") + prompts.seen.join(QLatin1Char('\n')));
    text = lines.join(QLatin1Char('\n'));
    return !lines.isEmpty();
}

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
