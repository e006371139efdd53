#pragma once
// Opening a file with its associated application, as the shell does it. The shell itself is
// reached through a seam, so that tests see the request instead of a browser opening.
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <QString>

struct ShellRequest
{
    QString verb;
    QString file;
    QString parameters;
    QString folder;
    qint32 showCommand = 1;
    qint32 owner = 0;
};

// Performs a verb on a file; returns the shell's result: above 32 for success, otherwise its
// error code (2 file not found, 3 path not found, 31 no association, ...).
class ShellOpener
{
public:
    virtual ~ShellOpener();
    virtual qint32 Execute(const ShellRequest& request) = 0;
};
using ShellOpenerSeam = platform::Seam<ShellOpener>;

// The desktop's shell: documents through QDesktopServices, programs with parameters or a working
// folder as detached processes. Only the verb "open" (or none) is known.
class DesktopShell : public ShellOpener
{
public:
    qint32 Execute(const ShellRequest& request) override;
};

namespace mdlShell {

// Asks the shell (the installed one, or the desktop's) to perform strVerb on strFile. With neither
// parameters nor folder the file opens in a normal window whatever lngShow says; a ".EXE" file
// runs hidden. False on failure, with the error in err: number and description by the shell's
// result, source the program's executable name followed by ".GShell" (in errSource).
bool ShellExecuteFile(const QString& strFile, qint32 lngShow, const QString& strParameters,
                      const QString& strFolder, const QString& strVerb, qint32 lngOwner,
                      vb::Err* err = nullptr, QString* errSource = nullptr);

// The source of the errors ShellExecuteFile reports.
QString ErrorSource();

} // namespace mdlShell
