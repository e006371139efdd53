// Passes of the polling server over 1200 registered end modules (six factories of 200, one per
// family, all started together) against the simulated field with no latency and event handlers
// that only return, beside the same driver operations called directly in this process for the
// same modules, all measured in the same run. The last lines give the time per module of both and
// the server's overhead per module; a lone factory's pass shows how much the six gain from running
// side by side, its overhead taken against the direct calls of its own family's modules.
//
//   bench_poll_server [benchmark options]
//
// The server program is the build's PollHost2.1, linked into a program folder of the run's own and
// registered there with "/regserver". Every pass must bring back one PollingEnd per module with
// the driver's answer; otherwise nothing is measured.
#include "BenchSupport.h"

#include "drivers/Calden.h"
#include "drivers/Datrix.h"
#include "drivers/Modari.h"
#include "drivers/Presko.h"
#include "drivers/RadioField.h"
#include "drivers/Rivlo.h"
#include "drivers/Vasko.h"
#include "platform/PromptService.h"
#include "pollserver/client/PollServerClient.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "pollserver/client/ServerProcess.h"
#include "radio/clsObjectFactory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using benchsupport::Median;

constexpr int kModulesPerFamily = 200;
// Sizes the table of families below. BM_ServerPasses lists the family indexes one by one, so its
// list has to follow a change here.
constexpr int kFamilies = 6;
constexpr int kModules = kModulesPerFamily * kFamilies;
// The family of the factory polled alone: the temperature modules.
constexpr int kLoneFamily = 4;
const QString kModem = QStringLiteral("001B2A0C4D5E");
const QString kTemperatureRequest = QStringLiteral("<Temperature Accuracy='0' />");

// A prompt would block an unattended run: each one is counted and fails the run.
class CountingPrompts : public platform::PromptService
{
public:
    // The comma operator notes the prompt, drops the false that seen returns and answers 1, so the
    // calling code goes on without waiting.
    int MsgBox(const QString& prompt, int, const QString&) override { return seen(prompt), 1; }
    bool InputBox(const QString& prompt, const QString&, const QString&, QString&) override
    {
        return seen(prompt);
    }
    bool GetOpenFileName(const platform::FileDialogRequest&, QString&) override
    {
        return seen(QStringLiteral("open"));
    }
    bool GetSaveFileName(const platform::FileDialogRequest&, QString&) override
    {
        return seen(QStringLiteral("save"));
    }
    bool ChooseColor(quint32, quint32&) override { return seen(QStringLiteral("colour")); }
    // The clipboard calls wait for nobody, so they are not noted and do not fail the run.
    void SetClipboardText(const QString&) override {}
    QString ClipboardText() override { return QString(); }
    // The false from seen becomes 0 as the window's result.
    int ShowModal(QWidget*) override { return seen(QStringLiteral("window")); }

    QStringList shown;

private:
    // Returning false lets the file, colour and input prompts above note themselves and decline in
    // one expression.
    bool seen(const QString& what)
    {
        shown.append(what);
        return false;
    }
};

// One family: its module type, the element of its field devices, the type code its addresses carry
// and what its devices hold.
struct Family
{
    asyncModuleType type;
    const char* element;
    const char* typeCode;
    const char* values;
};

// The row number is the family's identity throughout: it goes into the addresses, and it is also
// the position of the family's factory in Environment::factories. The two Presko rows differ in
// module type and type code but share one element name and one driver.
const Family kFamilyRows[kFamilies] = {
    {asyncRivlo, "Rivlo", "16",
     "<Value name='NbCounters' value='2'/><Value name='IndexA' value='1204' perHour='35'/>"},
    {asyncDatrix, "Datrix", "1E", "<Value name='SensorA' value='01'/>"},
    {asyncPresko05, "Presko", "22",
     "<Value name='Value' value='3.27' swing='0.4' period='3600' decimals='2'/>"},
    {asyncPresko420, "Presko", "23",
     "<Value name='Value' value='12.40' swing='3.5' period='7200' decimals='2'/>"},
    {asyncCalden, "Calden", "19",
     "<Value name='Temp0' value='4.5' swing='1.5' period='86400' decimals='1'/>"},
    {asyncVasko, "Vasko", "3A", "<Value name='Value' value='0.72'/>"},
};

// Builds 12 hex digits: 00, the type code, a byte for the family and six digits for the module
// counted from 1. Family 4, module 0 gives 00 19 44 000001, and family 0, module 199 gives 00 16
// 40 0000C8. The field, the registration and the direct calls all use this function, so they mean
// the same devices.
QString AddressOf(int family, int module)
{
    return QStringLiteral("00%1%2%3")
        .arg(QLatin1String(kFamilyRows[family].typeCode))
        .arg(family + 0x40, 2, 16, QLatin1Char('0'))
        .arg(module + 1, 6, 16, QLatin1Char('0'))
        .toUpper();
}

// What Prepare builds and the benchmarks use. The folder is declared first and so outlives the
// rest; the factories and polls come after the run environment and are released before it.
struct Environment
{
    QTemporaryDir root;
    CountingPrompts prompts;
    pollclient::PollServerCreator creator;
    benchsupport::RunEnvironment run;
    std::shared_ptr<Lorvane::Modari> modem;
    std::unique_ptr<Lorvane::Rivlo> flow;
    std::unique_ptr<Lorvane::Datrix> log;
    std::unique_ptr<Lorvane::Presko> sense;
    std::unique_ptr<Lorvane::Calden> therm;
    std::unique_ptr<Lorvane::Vasko> tank;
    QList<std::shared_ptr<pollclient::RemoteObjectFactory>> factories;
    QList<std::shared_ptr<clsPoll>> polls;
    // The handlers count into ends and errors; RunPasses sets both to zero, so they speak of the
    // current pass only.
    int ends = 0;
    int errors = 0;
    QString firstError;
    // This list and the three after it hold microseconds per module, one entry for each turn that
    // succeeded.
    std::vector<double> directUs;
    std::vector<double> directLoneUs;
    std::vector<double> serverUs;
    std::vector<double> loneUs;
    bool failed = false;
};
Environment* g_env = nullptr;

// Both Presko types get the same driver object, and the default branch serves asyncVasko, the one
// type not named. The environment keeps ownership of what is returned.
Lorvane::FamilyDriver* DriverOf(int family)
{
    switch (kFamilyRows[family].type) {
    case asyncRivlo:
        return g_env->flow.get();
    case asyncDatrix:
        return g_env->log.get();
    case asyncPresko05:
    case asyncPresko420:
        return g_env->sense.get();
    case asyncCalden:
        return g_env->therm.get();
    default:
        return g_env->tank.get();
    }
}

bool Fail(const QString& text)
{
    std::fprintf(stderr, "bench_poll_server: %s\n", qPrintable(text));
    return false;
}

// Writes one modem and, as its children by address, every module of every family. An empty result
// means that the file could not be written; Prepare tests for it.
QString WriteField(const QString& folder)
{
    QString xml = QStringLiteral("<RadioField timeout='5000' epoch='2009-07-01T00:00:00'>"
                                 "<Modari address='%1' name='PC modem' port='1' baud='19200'/>")
                      .arg(kModem);
    // The arguments are filled in by a single call, and %1 is used twice, for the opening and the
    // closing tag.
    for (int family = 0; family < kFamilies; ++family)
        for (int module = 0; module < kModulesPerFamily; ++module)
            xml += QStringLiteral("<%1 address='%2' parent='%3' level='180'>%4</%1>")
                       .arg(QLatin1String(kFamilyRows[family].element), AddressOf(family, module), kModem,
                            QLatin1String(kFamilyRows[family].values));
    xml += QStringLiteral("</RadioField>");
    const QString path = folder + QStringLiteral("/RadioField.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0) return QString();
    // The file is closed as it goes out of scope, so its content is complete before Prepare hands
    // the path to the field.
    return path;
}

// Gives the driver a configuration file in the run's folder, named after the driver in lower case
// and holding one empty element with the driver's name. A null result means that Setup refused;
// Prepare checks all five together.
template <typename Driver> std::unique_ptr<Driver> SetUpDriver(const QString& folder)
{
    auto driver = std::make_unique<Driver>();
    const QString configuration =
        folder + QLatin1Char('/') + driver->Driver().toLower() + QStringLiteral(".xml");
    QFile file(configuration);
    file.open(QIODevice::WriteOnly);
    file.write((QStringLiteral("<") + driver->Driver() + QStringLiteral(" />")).toUtf8());
    // Closed before Setup is given the path, so that buffered text has reached the file.
    file.close();
    // Starts as false, so a Setup that leaves the flag untouched counts as a failure.
    bool ok = false;
    driver->Setup(g_env->modem, configuration, ok);
    return ok ? std::move(driver) : nullptr;
}

// The folders a run of the program sees, the server installed and registered, the field laid and
// the modem open, the drivers set up, and the six factories with their modules registered.
bool Prepare()
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, nullptr, nullptr)) return Fail(env.run.Error());
    const QString root = env.root.path();
    // The creator has to be in place before CreateObjectFactory is called below, as it decides
    // what kind of factory comes back.
    env.run.Install<ObjectFactoryCreatorSeam>(&env.creator);
    if (!env.run.RegisterPollServer()) return Fail(env.run.Error());

    const QString field = WriteField(root);
    if (field.isEmpty()) return Fail(QStringLiteral("cannot write the field"));
    // The field is set before the modem opens; if the opening fails, the field's own load problem
    // is added to the message.
    drivers::RadioField::Instance()->SetFile(field);
    // Without latency the simulated radio adds no waiting that would hide the server's own cost.
    drivers::RadioField::Instance()->SetLatency(0);
    env.modem = std::make_shared<Lorvane::Modari>();
    bool open = false;
    env.modem->SetPortNumber(1);
    if (!env.modem->OpenPort(19200, 8, 0, 1, 0, open))
        return Fail(QStringLiteral("the modem does not open: ") +
                    drivers::RadioField::Instance()->LoadProblem());
    env.flow = SetUpDriver<Lorvane::Rivlo>(root);
    env.log = SetUpDriver<Lorvane::Datrix>(root);
    env.sense = SetUpDriver<Lorvane::Presko>(root);
    env.therm = SetUpDriver<Lorvane::Calden>(root);
    env.tank = SetUpDriver<Lorvane::Vasko>(root);
    if (!env.flow || !env.log || !env.sense || !env.therm || !env.tank)
        return Fail(QStringLiteral("a driver does not set up"));

    for (int family = 0; family < kFamilies; ++family) {
        vb::Err err;
        // The cast is also a check: a factory of another kind gives null and ends the preparation,
        // so a pass can only be timed on the remote one, whose PassesEnded the wait relies on.
        auto factory = std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(CreateObjectFactory(&err));
        if (!factory) return Fail(QStringLiteral("no factory: ") + err.description);
        for (int module = 0; module < kModulesPerFamily; ++module) {
            auto poll = factory->SetModule(kFamilyRows[family].type, AddressOf(family, module), QString(),
                                           QString(), &err);
            if (!poll) return Fail(QStringLiteral("no module: ") + err.description);
            // the handlers only note the outcome and return
            QObject::connect(poll.get(), &clsPoll::PollingEnd,
                             [](const QString&, const QString&) { ++g_env->ends; });
            QObject::connect(poll.get(), &clsPoll::PollingError,
                             [](const QString& address, const QString& error) {
                                 // The increment comes after the comparison, so only the first
                                 // error of a pass leaves its text; later ones are merely counted.
                                 if (g_env->errors++ == 0)
                                     g_env->firstError = address + QStringLiteral(": ") + error;
                             });
            // Keeps the poll objects, and with them their connected handlers, alive for all
            // passes.
            env.polls.append(poll);
        }
        env.factories.append(factory);
    }
    return true;
}

// One pass of each factory given, started together; the time of the whole, or -1 when a pass did
// not bring back every module's answer.
double RunPasses(const QList<int>& families, QString& problem)
{
    Environment& env = *g_env;
    env.ends = 0;
    env.errors = 0;
    // PassesEnded goes on counting over the whole run, so the end of this pass shows only against
    // a value taken earlier. It must be read before StartPoll, or a quick pass could already be
    // included and the wait would never see it end.
    QList<int> before;
    for (const int family : families)
        before.append(env.factories[family]->PassesEnded());
    QElapsedTimer timer;
    // Started ahead of the first StartPoll, so the cost of handing out the work is part of the
    // time.
    timer.start();
    for (const int family : families)
        env.factories[family]->StartPoll(DriverOf(family), nullptr);
    const QDeadlineTimer deadline(600000);
    // Has no handler on purpose: its tick every 100 ms makes the waiting processEvents return, so
    // that the deadline is tested even when no other event arrives.
    QTimer wakeUp;
    wakeUp.start(100);
    for (;;) {
        bool done = true;
        // Done only when each chosen factory has passed its earlier count, so the slowest one sets
        // the time of the whole.
        for (int i = 0; i < families.size(); ++i)
            done = done && env.factories[families[i]]->PassesEnded() > before[i];
        if (done) break;
        if (deadline.hasExpired()) {
            problem = QStringLiteral("a pass did not end");
            return -1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    const double us = double(timer.nsecsElapsed()) / 1e3;
    // The number must match exactly: 1200 for six families, 200 for one. A missing answer and a
    // surplus one both spoil the pass, even if no error was reported.
    if (env.errors > 0 || env.ends != int(families.size()) * kModulesPerFamily) {
        problem =
            QStringLiteral("%1 answers, %2 failures (%3)").arg(env.ends).arg(env.errors).arg(env.firstError);
        return -1;
    }
    return us;
}

void MeasurePasses(benchmark::State& state, const QList<int>& families, std::vector<double>& perModule)
{
    const int modules = int(families.size()) * kModulesPerFamily;
    for (auto _ : state) {
        QString problem;
        const double us = RunPasses(families, problem);
        if (us < 0) {
            g_env->failed = true;
            state.SkipWithError(qPrintable(problem));
            break;
        }
        state.SetIterationTime(us / 1e6);
        // The elapsed time shared out over the modules, not the duration of a single poll: six
        // factories that need 600000 us together give 600000 / 1200 = 500 us, although their work
        // overlaps.
        perModule.push_back(us / modules);
    }
    // Lets the benchmark library report modules per second beside the time per pass.
    state.SetItemsProcessed(state.iterations() * modules);
}

void BM_ServerPasses(benchmark::State& state)
{
    MeasurePasses(state, {0, 1, 2, 3, 4, 5}, g_env->serverUs);
}

void BM_LoneFactoryPass(benchmark::State& state)
{
    MeasurePasses(state, {kLoneFamily}, g_env->loneUs);
}

// The same operations with the same arguments, straight from this thread.
void BM_DirectCalls(benchmark::State& state)
{
    for (auto _ : state) {
        int answered = 0;
        // The part of this turn spent on the lone family, taken from the same run so that the lone
        // factory is compared with its own kind of modules and not with the mean of all six.
        qint64 loneNs = 0;
        QElapsedTimer timer;
        timer.start();
        for (int family = 0; family < kFamilies; ++family) {
            const qint64 familyStart = timer.nsecsElapsed();
            for (int module = 0; module < kModulesPerFamily; ++module) {
                const QString address = AddressOf(family, module);
                // Made anew for each module, so nothing that one call leaves in it reaches the
                // next. Only the asyncCalden call starts with a request; the others start with an
                // empty string.
                QString xml = kFamilyRows[family].type == asyncCalden ? kTemperatureRequest : QString();
                QString error;
                bool success = false;
                bool ok = false;
                switch (kFamilyRows[family].type) {
                case asyncRivlo:
                    ok = g_env->flow->GetIndex(address, QString(), xml, error, success);
                    break;
                case asyncDatrix:
                    ok = g_env->log->GetValue(address, QString(), xml, error, success);
                    break;
                case asyncCalden:
                    ok = g_env->therm->GetTemperature(address, QString(), xml, error, success);
                    break;
                case asyncVasko:
                    ok = g_env->tank->GetValue(address, QString(), xml, error, success);
                    break;
                // Takes both Presko types, which go through the same driver and operation.
                default:
                    ok = g_env->sense->GetValue(address, QString(), xml, error, success);
                    break;
                }
                answered += ok ? 1 : 0;
            }
            // The family's start is read inside the loop and subtracted here, so the families
            // called before it do not count.
            if (family == kLoneFamily) loneNs = timer.nsecsElapsed() - familyStart;
        }
        const double us = double(timer.nsecsElapsed()) / 1e3;
        // One unanswered call out of the 1200 rejects the whole turn, as an early failure could
        // make the average look too good.
        if (answered != kModules) {
            g_env->failed = true;
            state.SkipWithError("a direct call failed");
            break;
        }
        state.SetIterationTime(us / 1e6);
        g_env->directUs.push_back(us / kModules);
        // From nanoseconds to microseconds, then per module: 40000000 ns become 40000 us, and over
        // 200 modules 200 us.
        g_env->directLoneUs.push_back(double(loneNs) / 1e3 / kModulesPerFamily);
    }
    state.SetItemsProcessed(state.iterations() * kModules);
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(
        argc, argv, {"bench_poll_server", "", 0, 0, false}, [](const QStringList&) -> int {
            Environment env;
            g_env = &env;
            if (!Prepare()) return 1;
            std::printf(
                "field: %d end modules of %d families; %d factories of %d modules on server process %lld\n",
                kModules, kFamilies, kFamilies, kModulesPerFamily,
                static_cast<long long>(env.factories.first()->ServerProcessId()));
            std::fflush(stdout);

            // The calls that bypass the server are registered first; they give the base that is
            // subtracted from both server figures at the end.
            benchsupport::RegisterManual("DirectCalls", BM_DirectCalls, 2);
            benchsupport::RegisterManual("ServerPasses", BM_ServerPasses, 3);
            benchsupport::RegisterManual("LoneFactoryPass", BM_LoneFactoryPass, 2);
            benchsupport::RunBenchmarks();

            // the server ends with its last connection
            env.factories.clear();
            env.polls.clear();
            const QDeadlineTimer deadline(60000);
            QTimer wakeUp;
            wakeUp.start(100);
            // Events are still processed while waiting, and the 100 ms timer keeps the deadline in
            // force when none come. After a minute the program goes on even if a server is still
            // running.
            while (pollclient::RunningServers() > 0 && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (env.failed || !env.prompts.shown.isEmpty()) return Fail(QStringLiteral("the run failed"));
            const double direct = Median(env.directUs);
            const double server = Median(env.serverUs);
            const double lone = Median(env.loneUs);
            const double directLone = Median(env.directLoneUs);
            std::printf(
                "per module, medians: direct driver call %.1f us (%.1f us the lone factory's family); "
                "through the server, six factories side by side %.1f us; one factory alone %.1f us\n",
                direct, directLone, server, lone);
            // Each server figure is set against the direct calls of the same modules. With 800 us
            // through the server and 150 us direct the overhead is 650 us and the aim is met;
            // exactly 1000 counts as missed. Only the side by side figure is judged.
            std::printf(
                "server overhead per module: %.1f us (six side by side), %.1f us (one alone); aim under 1000 "
                "us: %s\n",
                server - direct, lone - directLone, server - direct < 1000 ? "met" : "missed");
            return 0;
        });
}
