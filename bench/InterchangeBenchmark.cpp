// The XML interchange of the benchmark network: the whole export against xmllint reading the
// exported file, and the whole import (through the window's Import button, backup and reload
// included) against xmllint validating the same file against the DTD, measured in the same run.
//
//   bench_interchange DATABASE [benchmark options]
//
// The generated network has eight sectors, which the DTD refuses (exactly one): the benchmark
// works on a copy folded to its first sector. Every export and import must end without one error
// record, prompt or error window, and the import must leave every interchanged table with its
// source's row count; otherwise nothing is printed and the run fails. The peak memory of each
// export and import (the process's resident high-water mark, reset before each) is printed beside
// the file's size.
#include "BenchSupport.h"
#include "QuietSeams.h"

#include "app/AppSeams.h"
#include "core/colErreurs.h"
#include "database/MemoryReload.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/frmImportExportXML.h"
#include "interchange/mdlImportExportXML.h"
#include "mainwindow/MainWindowOperations.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchsupport::Median;

// The tables the interchange fills.
const char* const kInterchanged[] = {
    "TOURNEES",
    "TYPES_EQUIPEMENT",
    "SECTEURS",
    "COMMUNES",
    "EMPLACEMENTS",
    "FAM_CONCENTRATEURS",
    "PARAM_FAM_CONCENTRATEURS",
    "FAM_NODARRAS",
    "PARAM_FAM_NODARRAS",
    "FAM_REPETEURS",
    "PARAM_FAM_REPETEURS",
    "FAM_MOD_FINAUX",
    "PARAM_FAM_MOD_FINAUX",
    "STATUTS_EQUIPEMENT",
    "STATUTS_MATERIEL",
    "CIVILITES",
    "TYPES_ENERGIE",
    "MODELES_MATERIEL",
    "ACCESS_LEVELS",
    "EQUIPEMENTS",
    "HISTORIQUES",
    "CONCENTRATEURS",
    "NODARRAS",
    "ZENTORS",
    "MODULES_FINAUX",
    "MATERIELS",
    "REPETEURS",
    "CHEMIN_RESEAU",
    "CHEMIN_REPETEUR",
    "POIDS_IMPULSION",
};

// The user goes on past the import's question of what it removes; any other prompt is noted.
class ImportPrompts : public benchsupport::NotingPrompts
{
public:
    int MsgBox(const QString& prompt, int style, const QString& title) override
    {
        if (prompt.startsWith(QLatin1String("The import replaces the whole database"))) return platform::vbOK;
        return NotingPrompts::MsgBox(prompt, style, title);
    }
};

// The model is not measured: the reload after the import does nothing.
class NoReload : public MemoryReload
{
public:
    bool ClearMemory(colErreurs&) override { return true; }
    bool ReloadMemory(colErreurs&) override { return true; }
};

struct Environment
{
    QTemporaryDir root;
    QString installed; // the copy the connection reads and the import replaces
    QString exported;  // the export's file, which the import reads
    QString lintCopy;  // the imported file as xmllint reads it
    QString xmllint;
    ImportPrompts prompts;
    benchsupport::CountingErrorDisplay display;
    benchsupport::SilentProgress progress;
    NoReload reload;
    MainWindowOperations operations = appseams::ProgramOperations();
    benchsupport::RunEnvironment run;
    std::unique_ptr<frmImportExportXML> window;
    QList<qint64> sourceCounts;
    qint64 rows = 0;
    bool failed = false;
    std::vector<double> exportMs, importMs, lintMs, validMs;
    qint64 exportPeak = 0, importPeak = 0; // bytes, the largest of the runs
};
Environment* g_env = nullptr;

bool Fail(const QString& text)
{
    std::fprintf(stderr, "bench_interchange: %s\n", qPrintable(text));
    g_env->failed = true;
    return false;
}

bool Problems(const colErreurs& errors, QString& text)
{
    return benchsupport::Problems(errors, g_env->display, g_env->prompts, text);
}

// The resident high-water mark starts again from what is resident now (Linux: clear_refs 5).
void ResetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// The resident high-water mark in bytes (VmHWM); 0 where the system does not give it.
qint64 Peak()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The equipment of every sector moved to the first one, the others deleted.
bool FoldSectors(const QString& file)
{
    sqlite3* handle = nullptr;
    const bool opened =
        sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    char* message = nullptr;
    const bool folded =
        opened &&
        sqlite3_exec(handle,
                     "BEGIN; UPDATE EQUIPEMENTS SET EQP_SCT_ID = (SELECT MIN(SCT_ID) FROM SECTEURS); "
                     "DELETE FROM SECTEURS WHERE SCT_ID > (SELECT MIN(SCT_ID) FROM SECTEURS); COMMIT;",
                     nullptr, nullptr, &message) == SQLITE_OK;
    if (!folded)
        Fail(QStringLiteral("cannot fold the sectors: ") + QString::fromUtf8(message ? message : ""));
    sqlite3_free(message);
    sqlite3_close(handle);
    return folded;
}

QList<qint64> RowCounts(qint64& total)
{
    QList<qint64> counts;
    total = 0;
    for (const char* table : kInterchanged) {
        Recordset rs;
        colErreurs errors;
        mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), errors, &rs);
        const qint64 n = rs.Eof() ? -1 : rs.Fields(0).toLongLong();
        counts.append(n);
        total += n;
    }
    return counts;
}

// xmllint's time on the file; false when it does not succeed.
bool Lint(const QStringList& arguments, const QString& file, double& ms)
{
    QProcess lint;
    lint.setProcessChannelMode(QProcess::ForwardedChannels);
    const auto start = std::chrono::steady_clock::now();
    lint.start(g_env->xmllint, arguments + QStringList{file});
    const bool ok =
        lint.waitForFinished(600000) && lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
    ms = Since(start);
    return ok || Fail(QStringLiteral("xmllint %1 failed").arg(arguments.join(QLatin1Char(' '))));
}

void BM_Export(benchmark::State& state)
{
    for (auto _ : state) {
        colErreurs errors;
        ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        const bool ok =
            mdlImportExportXML::WriteXMLData(g_env->exported, errors, QStringLiteral("ISO-8859-1"));
        const double ms = Since(start);
        g_env->exportPeak = std::max(g_env->exportPeak, Peak());
        QString problems;
        if (Problems(errors, problems) || !ok) {
            Fail(QStringLiteral("the export failed: ") + problems.left(2000));
            state.SkipWithError("the export failed");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        g_env->exportMs.push_back(ms);
        double lint = 0;
        if (!Lint({QStringLiteral("--noout")}, g_env->exported, lint)) {
            state.SkipWithError("xmllint failed");
            break;
        }
        g_env->lintMs.push_back(lint);
    }
    state.counters["rows"] = double(g_env->rows);
}

bool WriteLintCopy()
{
    QByteArray bytes;
    QFile file(g_env->exported);
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // The document type names the DTD by its file URI, which xmllint reads as it is; a plain path
    // has its blanks escaped.
    const QByteArray uri = mdlImportExportXML::GetDtdUri().toLatin1();
    const QByteArray path = mdlImportExportXML::GetDtdPath().toLocal8Bit();
    if (!bytes.contains("\"" + uri + "\"")) {
        if (!bytes.contains("\"" + path + "\""))
            return Fail(QStringLiteral("the imported file does not name the DTD"));
        bytes.replace("\"" + path + "\"", "\"" + QByteArray(path).replace(" ", "%20") + "\"");
    }
    QFile copy(g_env->lintCopy);
    return (copy.open(QIODevice::WriteOnly | QIODevice::Truncate) && copy.write(bytes) == bytes.size()) ||
           Fail(QStringLiteral("cannot write ") + g_env->lintCopy);
}

void BM_Import(benchmark::State& state)
{
    frmImportExportXML& window = *g_env->window;
    for (auto _ : state) {
        colErreurs errors;
        window.txtImportPath->setText(g_env->exported);
        ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        window.cmdImport->click();
        const double ms = Since(start);
        g_env->importPeak = std::max(g_env->importPeak, Peak());
        qint64 total = 0;
        const QList<qint64> counts = RowCounts(total);
        QString problems;
        if (Problems(errors, problems) || counts != g_env->sourceCounts) {
            Fail(QStringLiteral("the import failed: ") + problems.left(2000) +
                 (counts != g_env->sourceCounts ? QStringLiteral("\nthe tables' row counts differ")
                                                : QString()));
            state.SkipWithError("the import failed");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        g_env->importMs.push_back(ms);
        // The file now has its document type line. xmllint reads a system literal as a URI, and
        // the product folder's blank is none: its copy names the same DTD with the blank escaped.
        double valid = 0;
        if (!WriteLintCopy() ||
            !Lint({QStringLiteral("--valid"), QStringLiteral("--noout")}, g_env->lintCopy, valid)) {
            state.SkipWithError("xmllint failed");
            break;
        }
        g_env->validMs.push_back(valid);
    }
    state.counters["rows"] = double(g_env->rows);
}

bool Prepare(const QString& generated)
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, &env.display, &env.progress)) return Fail(env.run.Error());
    env.xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (env.xmllint.isEmpty()) return Fail(QStringLiteral("xmllint is not installed (scripts/setup)"));
    const QString root = env.root.path();
    env.run.Install<MemoryReloadSeam>(&env.reload);
    env.run.Install<MainWindowOperationsSeam>(&env.operations);

    env.exported = root + QStringLiteral("/network.xml");
    env.lintCopy = root + QStringLiteral("/network-lint.xml");
    if (!env.run.InstallDatabase(generated, &env.installed)) return Fail(env.run.Error());
    if (!FoldSectors(env.installed)) return false;
    if (!env.run.RegisterTexts({"ZRMEnglish"}) || !env.run.OpenDatabase()) return Fail(env.run.Error());
    env.sourceCounts = RowCounts(env.rows);
    if (env.sourceCounts.contains(-1)) return Fail(QStringLiteral("a table cannot be counted"));
    env.window = std::make_unique<frmImportExportXML>();
    std::printf("interchange: %lld rows in %d tables\n", static_cast<long long>(env.rows),
                int(std::size(kInterchanged)));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(
        argc, argv, {"bench_interchange", "DATABASE", 1, 1}, [](const QStringList& arguments) -> int {
            Environment env;
            g_env = &env;
            if (!Prepare(QFileInfo(arguments.at(0)).absoluteFilePath())) return 1;

            // The export first: the import reads its file.
            benchsupport::RegisterManual("Export", BM_Export)->Iterations(3);
            benchsupport::RegisterManual("Import", BM_Import)->Iterations(3);
            benchsupport::RunBenchmarks();

            env.window.reset();
            if (!env.failed && !env.exportMs.empty() && !env.importMs.empty()) {
                const double exported = Median(env.exportMs);
                const double lint = Median(env.lintMs);
                const double imported = Median(env.importMs);
                const double valid = Median(env.validMs);
                std::printf("export: %.0f ms, xmllint --noout: %.0f ms, ratio: %.2f\n", exported, lint,
                            exported / lint);
                std::printf("import: %.0f ms, xmllint --valid --noout: %.0f ms, ratio: %.2f\n", imported,
                            valid, imported / valid);
                const double file = double(QFileInfo(env.exported).size());
                constexpr double kMB = 1e6;
                std::printf("memory: file %.1f MB, export peak %.0f MB (%.1fx the file), import peak %.0f MB "
                            "(%.1fx the file)\n",
                            file / kMB, env.exportPeak / kMB, env.exportPeak / file, env.importPeak / kMB,
                            env.importPeak / file);
            }
            return env.failed ? 1 : 0;
        });
}
