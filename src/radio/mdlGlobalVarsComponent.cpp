#include "radio/mdlGlobalVarsComponent.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlShell.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "pollchannel/PollChannel.h"
#include "radio/clsObjectFactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mdlGlobalVars {

namespace {

const QString kMdlGlobalVarsModule = QStringLiteral("mdlGlobalVars");
const QString kServerProgram = QStringLiteral("PollHost2.1");
constexpr qint32 kTextServerMissing = 20938;
constexpr qint32 kTextRegistrationFailed = 20939;
constexpr qint32 kTextNotExecutable = 41101;
constexpr qint32 kTextNotAProgram = 41102;
constexpr qint32 kTextNotRun = 41103;
constexpr qint32 kTextRanWithoutRegistering = 41623;
constexpr qint32 kTextRegisteredNotStarted = 2192;
constexpr qint32 kShowDefault = 10;
// A shell result up to this one is a failure.
constexpr qint32 kShellFailureLimit = 32;
// The time the server takes to register itself.
constexpr int kRegistrationWait = 5000;

// What the server's registration writes: the class entry naming the program.
bool ServerRegistered()
{
    const auto value =
        platform::Registry::QueryValue(platform::RegRoot::HKEY_LOCAL_MACHINE, pollchannel::ClassKey(),
                                       QLatin1String(pollchannel::kServerValue));
    return value && value->type == platform::RegType::String && !value->text.isEmpty();
}

// The factory and its module are released on return.
bool CreateFactoryOnce(vb::Err& err)
{
    const std::shared_ptr<clsObjectFactory> factory = CreateObjectFactory(&err);
    if (!factory) return false;
    const std::shared_ptr<clsPoll> poll =
        factory->SetModule(asyncRivlo, QString(), QString(), QString(), &err);
    return poll || !err;
}

// The record names the file looked for and, for a refused registration, what is wrong with it.
void AddFailure(colErreurs& errors, qint32 text, const QString& program, qint32 reason = 0,
                const QString& procedure = QStringLiteral("RegisterPollingComponent"))
{
    errors.Add(1,
               mdlResources::GetResString(text, {QStringLiteral("%param%"), QStringLiteral("%Reason%")},
                                          {QDir::toNativeSeparators(program),
                                           reason ? mdlResources::GetResString(reason) : QString()}),
               kMdlGlobalVarsModule, procedure, NowText());
}

// A program the system can start: an executable of this system's format, or a script.
bool IsProgramFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(4);
    return head == QByteArray("\x7f"
                              "ELF",
                              4) ||
           head.startsWith("#!");
}

} // namespace

bool CheckPollingComponent(qint32 windowHandle, colErreurs& errors)
{
    bool registrationTried = false;
    for (;;) {
        vb::Err err;
        if (CreateFactoryOnce(err)) return true;
        // The server is there and another run polls through it: this run starts, and says so when
        // polling is asked for (the creator has logged it).
        if (err.number == vb::errCannotCreateObject && CreationRefusedForAnotherRun()) return true;
        if (err.number != vb::errCannotCreateObject || registrationTried) {
            // A registration run that ended without registering (a program that exits at once) is
            // the registration's failure: telling the user to run it again would not help.
            const bool notCreated = registrationTried && err.number == vb::errCannotCreateObject;
            if (notCreated && !ServerRegistered())
                AddFailure(errors, kTextRegistrationFailed, platform::programFile(kServerProgram),
                           kTextRanWithoutRegistering);
            // Registered, yet it does not start: at the program's start no polling was switched on
            // that could be switched on again.
            else if (notCreated)
                AddFailure(errors, kTextRegisteredNotStarted, platform::programFile(kServerProgram), 0,
                           QStringLiteral("CheckPollingComponent"));
            else
                errors.AddRuntime(err, kMdlGlobalVarsModule, QStringLiteral("CheckPollingComponent"));
            return false;
        }
        registrationTried = true;
        if (!RegisterPollingComponent(windowHandle, errors)) return false;
    }
}

// Without a shell installed nothing can run the program: the registration is refused.
bool RegisterPollingComponent(qint32 windowHandle, colErreurs& errors)
{
    const QString program = platform::programFile(kServerProgram);
    const QFileInfo file(program);
    if (!file.isFile()) {
        AddFailure(errors, kTextServerMissing, program);
        return false;
    }
    // Neither can run its registration: the shell would open such a file as a document.
    if (!file.isExecutable()) {
        AddFailure(errors, kTextRegistrationFailed, program, kTextNotExecutable);
        return false;
    }
    if (!IsProgramFile(program)) {
        AddFailure(errors, kTextRegistrationFailed, program, kTextNotAProgram);
        return false;
    }
    ShellRequest request;
    request.verb = QStringLiteral("open");
    request.file = program;
    request.parameters = QStringLiteral("/regserver");
    request.folder = platform::programFolder();
    request.showCommand = kShowDefault;
    request.owner = windowHandle;
    ShellOpener* shell = ShellOpenerSeam::get();
    if (!shell || shell->Execute(request) <= kShellFailureLimit) {
        AddFailure(errors, kTextRegistrationFailed, program, kTextNotRun);
        return false;
    }
    platform::clock().Sleep(kRegistrationWait);
    return true;
}

} // namespace mdlGlobalVars
