#include "radio/mdlGlobalVarsComponent.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlShell.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "radio/clsObjectFactory.h"

#include <QFileInfo>

namespace mdlGlobalVars {

namespace {

const QString kModule = QStringLiteral("mdlGlobalVars");
const QString kServerProgram = QStringLiteral("PollHost2.1");
constexpr qint32 kTextServerMissing = 20938;
constexpr qint32 kTextRegistrationFailed = 20939;
constexpr qint32 kShowDefault = 10;
// A shell result up to this one is a failure.
constexpr qint32 kShellFailureLimit = 32;
// The time the server takes to register itself.
constexpr int kRegistrationWait = 5000;

// The factory and its module are released on return.
bool CreateFactoryOnce(vb::Err& err)
{
    const std::shared_ptr<clsObjectFactory> factory = CreateObjectFactory(&err);
    if (!factory) return false;
    const std::shared_ptr<clsPoll> poll =
        factory->SetModule(asyncRivlo, QString(), QString(), QString(), &err);
    return poll || !err;
}

void AddFailure(colErreurs& errors, qint32 text)
{
    errors.Add(1, mdlResources::GetResString(text), kModule, QStringLiteral("RegisterPollingComponent"),
               NowText());
}

} // namespace

bool CheckPollingComponent(qint32 windowHandle, colErreurs& errors)
{
    bool registrationTried = false;
    for (;;) {
        vb::Err err;
        if (CreateFactoryOnce(err)) return true;
        if (err.number != vb::errCannotCreateObject || registrationTried) {
            errors.AddRuntime(err, kModule, QStringLiteral("CheckPollingComponent"));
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
    if (!QFileInfo(program).isFile()) {
        AddFailure(errors, kTextServerMissing);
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
        AddFailure(errors, kTextRegistrationFailed);
        return false;
    }
    platform::clock().Sleep(kRegistrationWait);
    return true;
}

} // namespace mdlGlobalVars
