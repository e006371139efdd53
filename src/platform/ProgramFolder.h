#pragma once
#include <QString>

namespace platform {

// The folder of the executable, unless the environment variable ORVALIS_PROGRAM_FOLDER names another.
QString programFolder();
// A Windows path form ("a\b\c") as a native path ("a/b/c"); names stay exactly as given.
QString nativePath(const QString& windowsPath);
// programFolder() joined with a file name given in Windows form.
QString programFile(const QString& name);

} // namespace platform
