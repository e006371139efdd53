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
    // The build's installed files below source copied into the installation folder, as the run
    // script lays them, its database folder left out.
    bool InstallFiles(const QString& source);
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

// One timed run of a side of a comparison: true with its milliseconds; false with what went wrong.
using TimedRun = std::function<bool(double& ms, QString& error)>;

// The rounds of a comparison. Each round runs the measured side and its reference once, one after
// the other (who goes first swapped every round), and keeps their ratio: a load on the machine
// that comes and goes weighs on both sides of a round alike, and their medians alone could pair a
// quiet run of one with a busy run of the other. Pending events are handled, untimed, before each
// side, so that neither pays for what the other left to paint.
struct Rounds
{
    std::vector<double> measured;
    std::vector<double> reference;
    std::vector<double> ratios;

    // One round; false with the error of the side that failed (the round is then not kept).
    bool Run(const TimedRun& side, const TimedRun& reference, QString& error);
    double Ratio() const { return Median(ratios); }
};

// A benchmark whose every iteration is one round; its time is the measured side's. A side that
// fails skips the benchmark with its error and sets failed.
benchmark::internal::Benchmark* RegisterRounds(const std::string& name, const TimedRun& side,
                                               const TimedRun& reference, Rounds& rounds, bool& failed,
                                               double minSeconds = 0);

// "label: X ms, referenceName: Y ms, ratio: Z (median of the ratios of N rounds)", X and Y the
// medians of each side, Z the median of the rounds' own ratios; nothing without a round.
void PrintRounds(const char* label, const char* referenceName, const Rounds& rounds, int decimals = 2);

} // namespace benchsupport
