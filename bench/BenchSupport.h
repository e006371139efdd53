#pragma once
// What every benchmark program does alike: the runner of its main (the argument check, the
// offscreen platform, the application), the registration of manual-time benchmarks, the run's
// folders, the text of what went wrong during a run, medians. A program keeps its cases, its
// references and what it prints of them.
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

// The folders a run of the program sees, made below root and named in the environment, and the
// locale pinned to en_US.
void UseRunFolders(const QString& root);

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
