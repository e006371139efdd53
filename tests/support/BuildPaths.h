#pragma once
// The folders and files of the build that made the test executable. Only BuildPaths.cpp is
// compiled with them, so that every other test object is the same in any clone of the repository
// and a fresh clone reuses the objects another one compiled.
#include <QString>

namespace testsupport {

QString builtSourceDir();     // the repository the build was configured from
QString builtProgramDir();    // the program folder: the executables and modules
QString buildDir();           // the build folder itself
QString installDir();         // the installation folder: the delivered database, the field files
QString demoDatabasePath();   // the demo network's database the build makes
QString screenGrabPath();     // the small screen grabber of the real-window tests
QString tableGeneratorPath(); // the generator of the language modules' text tables
QString makeProgram();        // the build tool, and the generator that wrote its files
QString generatorName();

} // namespace testsupport
