#pragma once
// The registry values the main window reads at start-up, in their order: a missing or empty value
// takes its default, which is written back at once (except for the two read with a default of
// their own); a present value is converted and stored. The shut-down and the options window use
// the same defaults.
#include "platform/VbError.h"

#include <QString>
#include <QStringList>

class frmParameters;

namespace startupsettings {

// Reads every value into the window's splitter positions and the global settings. A stored
// value that does not convert stops the reading with err set (error 13 or 6); it stays as stored
// and the values after it are not read. read, when given, receives the name of each value read.
bool ReadAll(frmParameters* frm, vb::Err* err, QStringList* read = nullptr);

} // namespace startupsettings
