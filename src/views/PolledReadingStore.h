#pragma once
// Where a reading of a periodic pass goes when the database will not take it. The pass runs
// unattended and may run all night: what keeps a reading out is said in the family's poll error
// list and in the module's view, never in a window. Another program holding the database makes
// one record a run, counting the passes it kept out and naming their modules; only the first
// store that meets the lock waits for it, later passes try without waiting until one stores. A
// module another program deleted, or an input whose meter it removed, is said once a run.
#include <QString>

class EndModuleReader;

namespace polledstore {

// Stores the reader's reading of its family's running pass: true when stored. False otherwise,
// with viewText what the module's view says instead (empty when the view says nothing: a value that
// is no number is the module's polling error, another failure was shown).
bool StoreInPass(const EndModuleReader& reader, QString& viewText);

} // namespace polledstore
