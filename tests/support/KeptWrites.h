#pragma once
// A costly write into the test's folder (the demo network's readings into its database) done once
// per test process for each set of inputs: the first run keeps the files the write changed, in a
// folder of the process's own, and a later run on the same inputs lays those files instead of
// writing again. The inputs are the texts the caller gives (the instant, the options, whatever the
// write reads from outside the test's folder) and every file of the test's folder, this test's
// folder's own name read alike in every test. A write that fails the test, or leaves that name in
// a file it changed, is kept for nobody.
#include <QStringList>

#include <functional>

namespace testsupport {

// Runs write (which reports its failures through the test) and returns true, unless a run on the
// same inputs was kept: then lays the files that run changed (and removes those it removed) and
// returns false.
bool writeOnce(const QStringList& inputs, const std::function<void()>& write);

// Whether the next writeOnce calls may lay a kept run (true at the start of a process); a test of
// the laying sets it to false to have the write run whatever was kept.
void layKeptWrites(bool lay);

} // namespace testsupport
