#pragma once
// What every benchmark program does alike: the runner of its main (the argument check, the
// offscreen platform, the application), the registration of manual-time benchmarks, the run's
// surroundings (folders, seams, database, texts, polling server, global collections), the text of
// what went wrong during a run, medians. A program keeps its cases, its references and what it
// prints of them.
#include "QuietSeams.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

class QTemporaryDir;
class colErreurs;

namespace benchsupport {

// A benchmark program: its name in its messages, the arguments it takes after the benchmark
// options (their usage text, the fewest and the most), and whether it makes widgets.
struct Program
{
    const char* name;
    const char* usage;
    int fewestArguments;
    int mostArguments;
    bool widgets = true;
};

// A program's main: the benchmark options read, the argument count checked (the usage on the error
// output, 2 otherwise), then the application (for widgets on the offscreen platform, not quitting
// with its last window) and the body with the arguments, whose value is the exit code. The body
// prepares, registers its benchmarks, calls RunBenchmarks and reports.
int Run(int argc, char** argv, const Program& program, const std::function<int(const QStringList&)>& body);

// A benchmark that times itself (SetIterationTime), in milliseconds unless said, running for at least
// minSeconds when that is more than 0.
benchmark::internal::Benchmark* RegisterManual(const std::string& name,
                                               const std::function<void(benchmark::State&)>& function,
                                               double minSeconds = 0,
                                               benchmark::TimeUnit unit = benchmark::kMillisecond);

// The registered benchmarks run, then the library shut down.
void RunBenchmarks();

// What went wrong during a run: the error records, the error windows and the prompts, a titled
// block each; False with an empty text when there was nothing.
bool Problems(const colErreurs& errors, const CountingErrorDisplay& display, const NotingPrompts& prompts,
              QString& text);

// The surroundings of a measured run, as the installed program finds its own: the run's folders
// below the program's temporary root, the quiet displays and the program's stand-ins in their
// seams, the database copied in and registered, the text modules and the polling server
// registered from the program folder, the connection open, fresh global collections. A program
// takes the steps it needs in its own order; a step that fails is False with its text in Error().
// The end undoes them: the connection closed, the global collections released, the seams emptied.
// A program's environment declares it after the displays it installs and before its windows, so
// that it ends after the windows that use them and before the displays themselves.
class RunEnvironment
{
public:
    RunEnvironment() = default;
    RunEnvironment(const RunEnvironment&) = delete;
    RunEnvironment& operator=(const RunEnvironment&) = delete;
    ~RunEnvironment();

    // The run's folders below root, and the prompts, the error display and the progress display
    // installed; a null one leaves its seam as it is.
    bool Start(const QTemporaryDir& root, platform::PromptService* prompts, ErrorDisplay* display,
               ProgressDisplay* progress);
    // A stand-in of the program's in its seam (Seam is ErrorDisplaySeam and the like).
    template <typename Seam> void Install(decltype(Seam::get()) instance)
    {
        Seam::install(instance);
        m_installed.push_back([] { Seam::install(nullptr); });
    }
    // The file copied over the program's database in the installation folder, writable, and the
    // data source registered; the copy's path in installed when given.
    bool InstallDatabase(const QString& file, QString* installed = nullptr);
    // The text modules of the program folder registered, by name ("ZRMEnglish").
    bool RegisterTexts(const QStringList& modules);
    // The polling server linked into the run's program folder and registered as the installer
    // registers it.
    bool RegisterPollServer();
    // The program's connection to its database.
    bool OpenDatabase();
    // Fresh global collections; those there were released first.
    void MakeCollections();

    const QString& Error() const { return m_error; }

private:
    bool Failed(const QString& text);

    QString m_root;
    std::vector<std::function<void()>> m_installed; // what empties each seam, in the order filled
    bool m_opened = false;
    bool m_collections = false;
    QString m_error;
};

// The offscreen platform plugin, with runtime as the private runtime folder it wants when the
// shell has none (a shell without a session). Called before the application is made.
void UseOffscreenPlatform(const QTemporaryDir& runtime);

// Runs the sqlite3 shell on the database with the script as its input, its output thrown away:
// True with the milliseconds from its start to its end; False with its error text when it failed,
// ran past ten minutes or wrote to its error output.
bool RunSqlite3Script(const QString& shell, const QString& script, const QString& database, double& ms,
                      QString& error);

// The median of the values; 0 for none.
double Median(std::vector<double> values);

} // namespace benchsupport
