/*
 * Opens a file through an exchangeable shell and turns the shell's numeric answer into a numbered
 * error with a text. ShellExecuteFile packs its arguments into a request, hands it to the
 * installed opener or else to a DesktopShell, and looks up a failing result with failureFor.
 * DesktopShell answers with the same small codes, so both kinds of opener share one error path.
 */
#include "core/ui/mdlShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

ShellOpener::~ShellOpener() = default;

namespace {

constexpr qint32 kShellSuccess = 42;
constexpr qint32 kFileNotFound = 2;
constexpr qint32 kPathNotFound = 3;
constexpr qint32 kNoAssociation = 31;
constexpr qint32 kShowHidden = 0;
constexpr qint32 kShowNormal = 1;
// The base of the application-defined error numbers computed from a shell result.
constexpr qint64 kShellErrorBase = -2147220456;

// Windows path forms name the same files here.
QString nativePath(const QString& path)
{
    // The copy is needed because replace works in place; C:\data\a.pdf becomes C:/data/a.pdf.
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

struct ShellFailure
{
    qint64 number;
    const char* description;
};

// Expects a result from 0 to 32. Codes without a fixed number are added to the base: 31 gives
// -2147220425, which still fits the int passed to raise.
ShellFailure failureFor(qint32 result)
{
    switch (result) {
    case 0:
    case 8:
        return {7, "Out of memory"};
    case 2:
        return {53, "File not found"};
    case 3:
        return {76, "Path not found"};
    case 5:
        return {vb::errPathFileAccess, "Path/file access error"};
    case 11:
        return {11 + kShellErrorBase, "The executable file is invalid or corrupt"};
    case 26:
        return {vb::errPathFileAccess, "A sharing violation occurred."};
    case 27:
        return {27 + kShellErrorBase, "This file type does not have a valid file association."};
    case 28:
        return {286, "The file could not be opened due to time out. Please try again in a moment."};
    case 29:
        return {
            285,
            "The file could not be opened because the DDE transaction failed. Please try again in a moment."};
    case 30:
        return {285, "The file could not be opened because the target application is busy. Please try again "
                     "in a moment."};
    case 31:
        return {31 + kShellErrorBase, "No application is associated with this file type."};
    case 32:
        return {48, "The specified dynamic-link library was not found."};
    default:
        break;
    }
    return {result + kShellErrorBase,
            "An error occurred occurred whilst trying to open or print the selected file."};
}

} // namespace

qint32 DesktopShell::Execute(const ShellRequest& request)
{
    // Another verb, such as "print", ends here with 31 before the file is looked at.
    if (!request.verb.isEmpty() && request.verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return kNoAssociation;
    const QFileInfo file(nativePath(request.file));
    if (request.file.isEmpty()) return kFileNotFound;
    // With /data present, a missing /data/a.pdf gives 2 and so error 53; without /data it gives 3
    // and so error 76.
    if (!file.exists()) return file.absoluteDir().exists() ? kFileNotFound : kPathNotFound;

    const QString folder = nativePath(request.folder);
    if (!folder.isEmpty() && !QDir(folder).exists()) return kPathNotFound;
    // Parameters and folder matter only for an executable; a document falls through to its
    // associated application without them. Quoted text stays together, so -f "a b" makes two
    // arguments. The call does not wait for the program to end.
    if ((!request.parameters.isEmpty() || !folder.isEmpty()) && file.isFile() && file.isExecutable()) {
        // Parameters are handed over as the program's own arguments, never through a command shell.
        return QProcess::startDetached(file.absoluteFilePath(), QProcess::splitCommand(request.parameters),
                                       folder)
                   ? kShellSuccess
                   : kNoAssociation;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? kShellSuccess
                                                                                   : kNoAssociation;
}

namespace mdlShell {

QString ErrorSource()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".GShell");
}

bool ShellExecuteFile(const QString& strFile, qint32 lngShow, const QString& strParameters,
                      const QString& strFolder, const QString& strVerb, qint32 lngOwner, vb::Err* err,
                      QString* errSource)
{
    // Matches anywhere in the path and in any case. The value reaches the request only when
    // parameters or a folder are given.
    if (strFile.toUpper().contains(QLatin1String(".EXE"))) lngShow = kShowHidden;

    ShellRequest request;
    request.verb = strVerb;
    request.file = strFile;
    request.owner = lngOwner;
    if (!strParameters.isEmpty() || !strFolder.isEmpty()) {
        request.parameters = strParameters;
        request.folder = strFolder;
        request.showCommand = lngShow;
    } else {
        request.showCommand = kShowNormal;
    }

    DesktopShell desktop;
    ShellOpener* shell = ShellOpenerSeam::get() ? ShellOpenerSeam::get() : &desktop;
    const qint32 result = shell->Execute(request);
    // Negative values count as success too. err and errSource stay untouched then, so callers must
    // go by the return value.
    if (result > 32 || result < 0) return true;

    const ShellFailure failure = failureFor(result);
    if (err) err->raise(int(failure.number), QString::fromLatin1(failure.description));
    if (errSource) *errSource = ErrorSource();
    return false;
}

} // namespace mdlShell
