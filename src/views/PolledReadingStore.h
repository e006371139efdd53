#pragma once
// Where a reading of a periodic pass goes when the database will not take it. The pass runs
// unattended and may run all night: what keeps a reading out is said in the family's poll error
// list and in the module's view, never in a window. Another program holding the database makes
// one record a pass naming every module it kept out, and only the pass's first store waits for
// the lock; a module another program deleted is said once a run.
#include <QString>

class EndModuleReader;

namespace polledstore {

// Stores the reader's reading of its family's running pass: true when stored. False otherwise,
// with viewText what the module's view says instead (empty when the view says nothing: a value that
// is no number is the module's polling error, another failure was shown).
bool StoreInPass(const EndModuleReader& reader, QString& viewText);

} // namespace polledstore
