#pragma once
// What every benchmark program does alike: the run's folders, the offscreen platform, medians.
#include <QString>

#include <vector>

class QTemporaryDir;

namespace benchsupport {

// The folders a run of the program sees, made below root and named in the environment, and the
// locale pinned to en_US.
void UseRunFolders(const QString& root);

// The offscreen platform plugin, with runtime as the private runtime folder it wants when the
// shell has none (a shell without a session). Called before the application is made.
void UseOffscreenPlatform(const QTemporaryDir& runtime);

// Runs the sqlite3 shell on the database with the script as its input, its output thrown away:
// True with the milliseconds from its start to its end; False with its error text when it failed,
// ran past ten minutes or wrote to its error output.
bool RunSqlite3Script(const QString& shell, const QString& script, const QString& database, double& ms,
                      QString& error);

// The median of the values; 0 for none.
double Median(std::vector<double> values);

} // namespace benchsupport
