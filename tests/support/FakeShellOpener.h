#pragma once
// Stands in for the desktop's shell: records every request and answers the result set; when told,
// it runs a requested program to its end first (with its parameters, in its folder), so that what
// the program does is done when the caller goes on. Installed for its own lifetime.
#include "InstalledSeam.h"

#include "core/ui/mdlShell.h"

#include <QList>
#include <QProcess>

namespace testsupport {

class FakeShellOpener : public ShellOpener
{
public:
    FakeShellOpener() = default;
    FakeShellOpener(const FakeShellOpener&) = delete;
    FakeShellOpener& operator=(const FakeShellOpener&) = delete;

    qint32 Execute(const ShellRequest& request) override
    {
        requests.append(request);
        if (runsPrograms) {
            QProcess program;
            program.setWorkingDirectory(request.folder);
            program.start(request.file, QProcess::splitCommand(request.parameters));
            program.waitForFinished(30000);
        }
        return result;
    }

    QList<ShellRequest> requests;
    qint32 result = 42; // above 32: the shell did it
    bool runsPrograms = false;

private:
    InstalledSeam<ShellOpener> m_installed{this};
};

} // namespace testsupport
