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

// The median of the values; 0 for none.
double Median(std::vector<double> values);

} // namespace benchsupport
