#pragma once
// The folders and files of the build that made the benchmark programs. Only BenchPaths.cpp is
// compiled with them, so that every other benchmark object is the same in any clone of the
// repository.
#include <QString>

namespace benchsupport {

QString builtSourceDir();        // the repository the build was configured from
QString builtProgramDir();       // the program folder: the executables and modules
QString builtInstallDir();       // the installation folder: the delivered database, the field files
QString deliveredDatabasePath(); // the delivered database in the installation folder

} // namespace benchsupport
