#pragma once
// What every test starts from: its own temporary folder holding the registry files, the program
// folder and the "ProgramFiles" folder; the fake prompt service; a manual clock; the en_US
// locale in UTC. All of it is laid anew before each test and checked after it.
#include "FakePromptService.h"
#include "QtPrinters.h"

#include "platform/Clock.h"

#include <QString>

namespace testsupport {

FakePromptService& prompts();
platform::ManualClock& clock();

QString tempDir();         // this test's own folder
QString programFolder();   // the program folder tests see (inside tempDir)
QString programFilesDir(); // what "ProgramFiles" names (inside tempDir)
QString registryDir();     // where the registry stand-in keeps its files (inside tempDir)
QString sourceDir();       // the repository, for data files
QString buildProgramDir(); // where the build puts the executables and modules

// Writes a file (creating its folder); returns its path.
// Adds work to the start of every test, after the fresh environment is laid (call it from a
// static initialiser of a test folder).
bool atEveryTestStart(void (*hook)());

QString writeFile(const QString& path, const QByteArray& content);
QByteArray readFile(const QString& path);

// The language modules as the build made them, and their registration into this test's registry
// (a module that cannot be registered fails the test and gives false).
QString englishModulePath();
QString frenchModulePath();
bool registerLanguageModules();
// Both modules registered afresh (the texts' cached state reset) at the start of every test of a
// test folder, as an installation has them (call it from a static initialiser).
bool registerLanguageModulesAtEveryTestStart();

// The database file that the build delivers, and a copy of it installed for this test: in the
// "Database" folder of the installation folder (under programFilesDir()), with its data source
// registered. Returns the copy's path; empty (and the test failed) when it cannot be installed.
QString deliveredDatabasePath();
QString installDeliveredDatabase();
// The files at the top of the build's installation folder (the driver configurations, the demo
// field, the splash picture) copied into this test's one, where it does not hold them already.
bool installInstallationFiles();

} // namespace testsupport
