#pragma once
// The built program on a folder of its own in the test's folder, laid out by the run script as a
// user's first run would have it.
#include <QProcessEnvironment>
#include <QString>

namespace apptest {

// The bound of every wait on the program and its helpers, in milliseconds.
constexpr int kProgramBound = 30000;

QString runFolder();
QString runDatabaseFile();
// The registry's user root, where the program's settings go.
QString runSettingsFile();
// The run script's preparation of a folder (without building), on the demo network or with
// --delivered on the delivered database, the demo laid as on the day given ("yyyy-MM-dd"; empty
// for today); false when it fails.
bool prepareRunFolder(bool delivered = false, const QString& today = QString(),
                      const QString& folder = runFolder());
// The environment the program runs in on that folder.
QProcessEnvironment runEnvironment();
QString programPath();

} // namespace apptest
