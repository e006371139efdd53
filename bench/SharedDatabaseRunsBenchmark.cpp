// The program's own start and its import, run whole as the installed program runs them (Main with
// the program's wiring, the import window's button with the real reload after it), on a database
// with no access level beside another program at work on the same file: its pairing writes an end
// module every 200 ms and its result store a result every 20 ms, each on a connection of its own
// with the program's busy wait. Five starts, each on the database with its access levels removed,
// then three imports of a file exported without access levels. Printed for each run: whether the
// program went on (the main window shown, the four levels stored and loaded, no error shown, no
// question but the import's own), its time, and the other program's longest write and failed
// writes begun meanwhile; for an import, those of the reload after it apart.
//
//   bench_shared_runs DATABASE
#include "BenchPaths.h"
#include "BenchSupport.h"
#include "OtherProgramWriter.h"
#include "ProgramRun.h"
#include "QuietSeams.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/MemoryReload.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/frmImportExportXML.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/colAccessLevels.h"
#include "model/colModulesFinaux.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include <sqlite3.h>

namespace {

using benchsupport::OtherWriter;
using Clock = std::chrono::steady_clock;

constexpr int kStarts = 5;
constexpr int kImports = 3;
constexpr qint32 kTextModemAddressChanged = 20099;
const char kLevels[] = "SELECT COUNT(*) FROM ACCESS_LEVELS";

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every prompt noted. The first start's question about the modem's stored address is answered Yes,
// as a user connecting the field's modem would; the import's question is answered OK; any other
// question is cancelled.
class RunPrompts : public benchsupport::NotingPrompts
{
public:
    int MsgBox(const QString& prompt, int style, const QString&) override
    {
        note(prompt);
        if ((style & 7) == platform::vbOKOnly) return platform::vbOK;
        if (firstStart && prompt == mdlResources::GetResString(kTextModemAddressChanged))
            return platform::vbYes;
        if (importing && (style & 7) == platform::vbOKCancel) {
            ++questions;
            return platform::vbOK;
        }
        ++questions;
        return platform::vbCancel;
    }

    bool firstStart = false;
    bool importing = false;
    int questions = 0;
};

// The program's own reload, with the moment it begins noted: the other program's writes during
// the import and during the reload after it are told apart.
class NotedReload final : public MemoryReload
{
public:
    explicit NotedReload(MemoryReload* program) : m_program(program) {}
    bool ClearMemory(colErreurs& errors) override
    {
        if (onBegin) onBegin();
        return m_program->ClearMemory(errors);
    }
    bool ReloadMemory(colErreurs& errors) override { return m_program->ReloadMemory(errors); }

    std::function<void()> onBegin;

private:
    MemoryReload* m_program;
};

struct Environment
{
    QTemporaryDir root;
    RunPrompts prompts;
    benchsupport::CountingErrorDisplay display;
    benchsupport::RunEnvironment run;
    QString database;
    std::unique_ptr<NotedReload> reload;
};
Environment* g_env = nullptr;

// What the other program's writers did since their last Reset.
struct Writes
{
    int count = 0;
    int failed = 0;
    double longestMs = 0;
    QString failure;
};

Writes Take(OtherWriter& pairing, OtherWriter& store)
{
    Writes w;
    w.count = pairing.Writes() + store.Writes();
    w.failed = pairing.Failures() + store.Failures();
    w.longestMs = std::max(pairing.LongestMs(), store.LongestMs());
    if (pairing.Failures() > 0) w.failure = pairing.LastFailure();
    if (store.Failures() > 0)
        w.failure += (w.failure.isEmpty() ? QString() : QStringLiteral("; ")) + store.LastFailure();
    pairing.Reset();
    store.Reset();
    return w;
}

QString WritesText(const Writes& w)
{
    QString text = QString::asprintf("other program's writes %d, longest %.1f ms, failed %d", w.count,
                                     w.longestMs, w.failed);
    if (!w.failure.isEmpty()) text += QStringLiteral(" (") + w.failure + QLatin1Char(')');
    return text;
}

// One statement on a connection of another program's, with its busy wait; empty, or its failure.
QString OtherProgramRuns(const char* sql)
{
    sqlite3* db = nullptr;
    QString failure;
    char* message = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(g_env->database).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        failure = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        sqlite3_busy_timeout(db, 30000);
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
            failure = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    }
    sqlite3_free(message);
    sqlite3_close(db);
    return failure;
}

int Value(const QString& sql)
{
    colErreurs errors;
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs) || rs.Eof()) return -1;
    return rs.Fields(0).toInt();
}

using benchsupport::EndProgram;

// Whether the program went on: its window shown, the four levels stored and loaded, no error
// window; otherwise what is wrong.
QString GoesOn(int shownBefore)
{
    QStringList wrong;
    frmParameters* frm = mdlMain::MainWindow();
    if (!frm || !frm->isVisible()) wrong.append(QStringLiteral("no main window"));
    const int stored = Value(QString::fromLatin1(kLevels));
    const int loaded = mdlFunctions::AccessLevels() ? mdlFunctions::AccessLevels()->Count() : -1;
    if (stored != 4 || loaded != 4)
        wrong.append(QStringLiteral("levels stored %1, loaded %2").arg(stored).arg(loaded));
    if (!mdlFunctions::AllModulesFinaux() || mdlFunctions::AllModulesFinaux()->Count() == 0)
        wrong.append(QStringLiteral("no end module loaded"));
    for (int i = shownBefore; i < g_env->display.shown.size(); ++i)
        wrong.append(QStringLiteral("error window: ") + g_env->display.shown.at(i).left(1000));
    return wrong.join(QStringLiteral("; "));
}

// Main until the window is shown and what it posted is processed, the program's reload noted
// from then on; the time, or a negative one when no window is shown.
double StartProgram()
{
    const double ms = benchsupport::StartProgram(&g_env->prompts, &g_env->display);
    g_env->reload = std::make_unique<NotedReload>(MemoryReloadSeam::get());
    MemoryReloadSeam::install(g_env->reload.get());
    return ms;
}

// The run's folders as the run script lays them, then the first start, which stores the PC modem.
bool Prepare(const QString& generated)
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, &env.display, nullptr)) return false;
    if (!env.run.InstallFiles(benchsupport::builtInstallDir())) return false;
    if (!env.run.InstallDatabase(generated, &env.database) ||
        !env.run.RegisterTexts({"ZRMEnglish", "ZRMFrench"}) || !env.run.RegisterPollServer())
        return false;
    // The generated network has eight sectors; an interchange file holds exactly one.
    const QString folded =
        OtherProgramRuns("BEGIN; UPDATE EQUIPEMENTS SET EQP_SCT_ID = (SELECT MIN(SCT_ID) FROM "
                         "SECTEURS); DELETE FROM SECTEURS WHERE SCT_ID > (SELECT MIN(SCT_ID) "
                         "FROM SECTEURS); COMMIT;");
    if (!folded.isEmpty()) {
        std::fprintf(stderr, "bench_shared_runs: cannot fold the sectors: %s\n", qPrintable(folded));
        return false;
    }
    env.prompts.firstStart = true;
    StartProgram();
    env.prompts.firstStart = false;
    const QString wrong = GoesOn(0);
    EndProgram();
    if (!wrong.isEmpty()) std::fprintf(stderr, "bench_shared_runs: the first start: %s\n", qPrintable(wrong));
    return wrong.isEmpty();
}

// A start on the database with its access levels removed, beside the other program.
bool RunStart(int run, OtherWriter& pairing, OtherWriter& store)
{
    const QString removed = OtherProgramRuns("DELETE FROM ACCESS_LEVELS");
    const int shown = int(g_env->display.shown.size());
    const int questions = g_env->prompts.questions;
    Take(pairing, store);
    const double ms = StartProgram();
    const Writes w = Take(pairing, store);
    QString wrong = removed.isEmpty() ? GoesOn(shown) : QStringLiteral("levels not removed: ") + removed;
    if (g_env->prompts.questions != questions) wrong += QStringLiteral(" a question was asked");
    std::printf("start %d of a database with no access level: %s, %.0f ms, %s\n", run,
                wrong.isEmpty() ? "goes on, the four levels there"
                                : qPrintable(QStringLiteral("FAILED: ") + wrong),
                ms, qPrintable(WritesText(w)));
    std::fflush(stdout);
    EndProgram();
    return wrong.isEmpty();
}

frmImportExportXML* ImportExportWindow(int mode)
{
    colErreurs errors;
    if (!InterchangeOperationsOf().OpenImportExport(mdlMain::MainWindow(), qint16(mode), errors))
        return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmImportExportXML*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

// The network exported through the window while the database holds no access level; empty, or
// what went wrong.
QString ExportWithoutLevels(const QString& file)
{
    const QString removed = OtherProgramRuns("DELETE FROM ACCESS_LEVELS");
    if (!removed.isEmpty()) return QStringLiteral("the levels not removed: ") + removed;
    frmImportExportXML* window = ImportExportWindow(2);
    if (!window) return QStringLiteral("the window does not open");
    const int shown = int(g_env->display.shown.size());
    window->txtExportPath->setText(file);
    window->cmdExport->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (g_env->display.shown.size() > shown) return g_env->display.shown.last().left(2000);
    QFile exported(file);
    if (!exported.open(QIODevice::ReadOnly)) return QStringLiteral("no file exported");
    if (!exported.readAll().contains("<ACCESS_LEVELS/>"))
        return QStringLiteral("the file holds access levels");
    return QString();
}

// One import through the window's button, the program's reload after it.
bool RunImport(int run, const QString& file, NotedReload& reload, OtherWriter& pairing, OtherWriter& store)
{
    frmImportExportXML* window = ImportExportWindow(1);
    if (!window) {
        std::printf("import %d: FAILED: the window does not open\n", run);
        return false;
    }
    const int shown = int(g_env->display.shown.size());
    const int asked = int(g_env->prompts.seen.size());
    Writes during;
    auto reloadStart = Clock::now();
    reload.onBegin = [&] {
        during = Take(pairing, store);
        reloadStart = Clock::now();
    };
    window->txtImportPath->setText(file);
    Take(pairing, store);
    g_env->prompts.importing = true;
    const auto start = Clock::now();
    window->cmdImport->click();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double ms = MsSince(start);
    const double reloadMs = MsSince(reloadStart);
    g_env->prompts.importing = false;
    reload.onBegin = nullptr;
    const Writes after = Take(pairing, store);
    QString wrong = GoesOn(shown);
    if (reloadMs >= ms) wrong += QStringLiteral(" no reload");
    QStringList prompts = g_env->prompts.seen.mid(asked);
    for (QString& prompt : prompts)
        prompt = prompt.left(120).replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::printf("import %d of a file without access levels: %s, %.0f ms (the reload %.0f ms); during the "
                "import: %s; during the reload: %s; prompts: %s\n",
                run, wrong.isEmpty() ? "the program goes on" : qPrintable(QStringLiteral("FAILED: ") + wrong),
                ms, reloadMs, qPrintable(WritesText(during)), qPrintable(WritesText(after)),
                qPrintable(prompts.join(QStringLiteral(" | "))));
    std::fflush(stdout);
    return wrong.isEmpty();
}

int FirstId(const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int id = 0;
    if (sqlite3_open_v2(QFile::encodeName(g_env->database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        id = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return id;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(
        argc, argv, {"bench_shared_runs", "DATABASE", 1, 1}, [](const QStringList& arguments) -> int {
            Environment env;
            g_env = &env;
            if (!Prepare(QFileInfo(arguments.at(0)).absoluteFilePath())) {
                std::fprintf(stderr, "bench_shared_runs: cannot prepare the run: %s\n",
                             qPrintable(env.run.Error()));
                return 1;
            }
            const int source =
                FirstId("SELECT MIN(CHR_MFX_EQP_ID) FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID IN "
                        "(SELECT MFX_EQP_ID FROM MODULES_FINAUX)");
            std::printf("network: %d end modules\n",
                        FirstId("SELECT COUNT(*) FROM MODULES_FINAUX WHERE MFX_EQP_ID < 900000"));
            bool failed = false;
            {
                OtherWriter pairing(env.database, std::chrono::milliseconds(200),
                                    [source](int n) { return benchsupport::Pairing(n, source); });
                OtherWriter store(env.database, std::chrono::milliseconds(20), benchsupport::Store);
                for (int run = 1; run <= kStarts; ++run)
                    failed = !RunStart(run, pairing, store) || failed;

                StartProgram();
                const QString file = env.root.path() + QStringLiteral("/without-levels.xml");
                if (const QString wrong = ExportWithoutLevels(file); !wrong.isEmpty()) {
                    std::printf("FAILED: the export without access levels: %s\n", qPrintable(wrong));
                    failed = true;
                } else {
                    for (int run = 1; run <= kImports; ++run)
                        failed = !RunImport(run, file, *env.reload, pairing, store) || failed;
                }
                EndProgram();
                std::printf("the other program's failed writes in all: %d\n",
                            pairing.AllFailures() + store.AllFailures());
            }
            benchsupport::EndRun();
            return failed ? 1 : 0;
        });
}
