/*
 * Carries a benchmark program from its command line to its printed ratios. Run takes out the
 * library's options, checks the argument count and makes the application before it calls the
 * program's body. RunEnvironment begins with Start, which points the environment at folders below
 * a temporary root, and notes what it has set up so that its destructor can undo it.
 * RegisterRounds turns a pair of timed runs into a manual-time benchmark; its figures gather in
 * the caller's Rounds while RunBenchmarks runs and are printed from there.
 */
#include "BenchSupport.h"

#include "BenchPaths.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/InProcComponent.h"
#include "platform/SystemLocale.h"
#include "pollchannel/PollChannel.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace benchsupport {

namespace {

// The folders a run of the program sees, made below root and named in the environment, and the
// locale pinned to en_US.
void UseRunFolders(const QString& root)
{
    for (const char* folder : {"registry", "program", "ProgramFiles"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
    // Set for the whole process, so child processes inherit them too, such as the one
    // RegisterPollServer starts.
    qputenv("ORVALIS_REGISTRY_DIR", (root + QStringLiteral("/registry")).toLocal8Bit());
    qputenv("ORVALIS_PROGRAM_FOLDER", (root + QStringLiteral("/program")).toLocal8Bit());
    qputenv("ProgramFiles", (root + QStringLiteral("/ProgramFiles")).toLocal8Bit());
    platform::pinLocale(QStringLiteral("en_US"));
}

} // namespace

int Run(int argc, char** argv, const Program& program, const std::function<int(const QStringList&)>& body)
{
    // Initialize removes the options it recognises from argv and lowers argc. For "prog data.db
    // --benchmark_filter=x" one argument is left, so given is 1.
    benchmark::Initialize(&argc, argv);
    const int given = argc - 1;
    if (given < program.fewestArguments || given > program.mostArguments) {
        const QString usage = QString::fromLatin1(program.usage);
        std::fprintf(stderr, "usage: %s %s[benchmark options]\n", program.name,
                     qPrintable(usage.isEmpty() ? usage : usage + QLatin1Char(' ')));
        return 2;
    }
    // Copied before the application exists, because Qt removes its own options from argv when it
    // is constructed.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!program.widgets) {
        QCoreApplication app(argc, argv);
        return body(arguments);
    }
    // Declared before the application so that it is destroyed after it, and the folder is there as
    // long as Qt may use it.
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
    // The lambda keeps its own copy of function, since it runs later, in RunBenchmarks. With
    // manual time the library measures nothing itself: function has to call SetIterationTime in
    // each iteration.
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

// True means that something went wrong, the reverse of the RunEnvironment steps.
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

RunEnvironment::~RunEnvironment()
{
    colErreurs errors;
    if (m_opened) mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    if (m_collections) mdlFunctions::ReleaseGlobalCollections();
    for (auto empty = m_installed.rbegin(); empty != m_installed.rend(); ++empty)
        (*empty)();
}

bool RunEnvironment::Start(const QTemporaryDir& root, platform::PromptService* prompts, ErrorDisplay* display,
                           ProgressDisplay* progress)
{
    if (!root.isValid()) return Failed(QStringLiteral("no temporary folder"));
    m_root = root.path();
    UseRunFolders(m_root);
    // The prompt service has a plain setter, not a seam class, so its undo is recorded here
    // instead of by Install.
    if (prompts) {
        platform::setPromptService(prompts);
        m_installed.push_back([] { platform::setPromptService(nullptr); });
    }
    if (display) Install<ErrorDisplaySeam>(display);
    if (progress) Install<ProgressDisplaySeam>(progress);
    return true;
}

bool RunEnvironment::InstallFiles(const QString& source)
{
    const QString install = mdlMain::GetInstallFolder();
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = QDir(source).relativeFilePath(file);
        // Only the top-level folder is left out: "Database/a" is skipped, "Other/Database/a" is
        // copied.
        if (relative.startsWith(QLatin1String("Database/"))) continue;
        QDir().mkpath(QFileInfo(install + QLatin1Char('/') + relative).absolutePath());
        // QFile::copy does not overwrite, so a file already at its target makes the step fail.
        if (!QFile::copy(file, install + QLatin1Char('/') + relative))
            return Failed(QStringLiteral("cannot copy ") + file);
    }
    return true;
}

bool RunEnvironment::InstallDatabase(const QString& file, QString* installed)
{
    // The name asked for with true is the file's; the one asked for with false is registered
    // below.
    const QString database =
        mdlMain::GetInstallFolder() + QStringLiteral("/Database/") + mdlMain::GetDataSourceName(true);
    QDir().mkpath(QFileInfo(database).absolutePath());
    // The copy would refuse an existing target, and removing it lets this step be repeated with
    // another file. The result is not needed: a missing file is normal, and one that cannot be
    // removed makes the copy fail.
    QFile::remove(database);
    if (!QFile::copy(file, database)) return Failed(QStringLiteral("cannot copy ") + file);
    // The copy takes over the source's permissions, so a read-only source would otherwise give a
    // read-only database.
    QFile::setPermissions(database, QFile::permissions(database) | QFileDevice::WriteOwner);
    if (installed) *installed = database;
    colErreurs errors;
    if (!mdlRegistryFunctions::CheckDataSource(mdlMain::GetDataSourceName(false), errors))
        return Failed(QStringLiteral("cannot register the data source: ") + errors.GetString());
    return true;
}

bool RunEnvironment::RegisterTexts(const QStringList& modules)
{
    for (const QString& module : modules) {
        // ORVALIS_BENCH_VERSION must be a string literal to join with ".so". If it were "1.0",
        // ZRMEnglish would become ZRMEnglish1.0.so.
        const QString texts =
            builtProgramDir() + QLatin1Char('/') + module + QStringLiteral(ORVALIS_BENCH_VERSION ".so");
        vb::Err err;
        if (!platform::InProcComponent::RegisterServer(texts, false, &err))
            return Failed(QStringLiteral("cannot register the texts ") + texts + QStringLiteral(": ") +
                          err.description);
    }
    return true;
}

bool RunEnvironment::RegisterPollServer()
{
    const QString executable = QLatin1String(pollchannel::kServerExecutable);
    const QString server = m_root + QStringLiteral("/program/") + executable;
    // Linking fails when the name is already taken, so this step works once per root.
    if (!QFile::link(builtProgramDir() + QLatin1Char('/') + executable, server))
        return Failed(QStringLiteral("cannot link the polling server"));
    QProcess registration;
    registration.start(server, {QLatin1String(pollchannel::kRegServer)});
    // waitForFinished is false both when the server could not be started and when it ran past 60
    // seconds.
    if (!registration.waitForFinished(60000) || registration.exitCode() != 0)
        return Failed(QStringLiteral("cannot register the polling server"));
    return true;
}

bool RunEnvironment::OpenDatabase()
{
    colErreurs errors;
    // Set before the attempt, so that the destructor also closes after a failed open.
    m_opened = true;
    if (!mdlDatabaseFunctions::OpenDatabaseConnection(errors))
        return Failed(QStringLiteral("cannot open the database: ") + errors.GetString());
    return true;
}

void RunEnvironment::MakeCollections()
{
    mdlFunctions::ReleaseGlobalCollections();
    mdlFunctions::CreateGlobalCollections();
    m_collections = true;
}

// Returns false so that a step can record its error and leave in one statement.
bool RunEnvironment::Failed(const QString& text)
{
    m_error = text;
    return false;
}

void UseOffscreenPlatform(const QTemporaryDir& runtime)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A runtime folder already set is kept. Only the path is stored, so runtime must outlive the
    // application.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
}

bool RunSqlite3Script(const QString& shell, const QString& script, const QString& database, double& ms,
                      QString& error)
{
    QProcess process;
    process.setStandardInputFile(script);
    // With the output going to the null device, no time is spent passing it through a pipe.
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    // Started before the process, so launching the shell is part of the measured time.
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

// Taken by value because sorting reorders it. 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5; 5, 1, 3 gives 3.
double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool Rounds::Run(const TimedRun& side, const TimedRun& reference, QString& error)
{
    double sideMs = 0;
    double referenceMs = 0;
    // Only kept rounds count: with 0 kept the side goes first, with 1 the reference. A failed
    // round leaves the order as it was.
    const bool sideFirst = measured.size() % 2 == 0;
    const TimedRun& first = sideFirst ? side : reference;
    const TimedRun& second = sideFirst ? reference : side;
    // What one side left for the event loop (a repaint, a deferred deletion) is not the other's.
    const auto settle = [] {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    };
    settle();
    // The time goes to the variable of whichever run is first, so sideMs is the side's in either
    // order.
    if (!first(sideFirst ? sideMs : referenceMs, error)) return false;
    settle();
    if (!second(sideFirst ? referenceMs : sideMs, error)) return false;
    // Appended only after both runs succeeded, so measured and reference stay equally long and
    // pair up by index.
    measured.push_back(sideMs);
    this->reference.push_back(referenceMs);
    // A reference time of 0 gives no ratio, so ratios can be shorter than the other two. 30 ms
    // against 20 ms gives 1.5.
    if (referenceMs > 0) ratios.push_back(sideMs / referenceMs);
    return true;
}

benchmark::internal::Benchmark* RegisterRounds(const std::string& name, const TimedRun& side,
                                               const TimedRun& reference, Rounds& rounds, bool& failed,
                                               double minSeconds)
{
    // The two runs are copied, but rounds and failed are captured by reference and must outlive
    // RunBenchmarks. The library may call the function several times while it settles the
    // iteration count, and the rounds of those calls add up.
    return RegisterManual(
        name,
        [side, reference, &rounds, &failed](benchmark::State& state) {
            for (auto _ : state) {
                QString error;
                if (!rounds.Run(side, reference, error)) {
                    failed = true;
                    // SkipWithError does not leave the loop by itself, hence the break.
                    state.SkipWithError(qPrintable(error.left(2000)));
                    break;
                }
                // The library expects seconds: 250 ms is passed as 0.25.
                state.SetIterationTime(rounds.measured.back() / 1000.0);
            }
            state.counters["ratio"] = rounds.Ratio();
        },
        minSeconds);
}

void PrintRounds(const char* label, const char* referenceName, const Rounds& rounds, int decimals)
{
    if (rounds.ratios.empty()) return;
    // Each %.*f takes its precision from the argument before its value, so decimals is passed
    // twice.
    std::printf("%s: %.*f ms, %s: %.*f ms, ratio: %.2f (median of the ratios of %zu rounds)\n", label,
                decimals, Median(rounds.measured), referenceName, decimals, Median(rounds.reference),
                rounds.Ratio(), rounds.ratios.size());
    std::fflush(stdout);
}

} // namespace benchsupport
