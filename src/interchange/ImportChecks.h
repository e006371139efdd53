#pragma once
// What an imported database must hold before the import commits it: the values the start-up
// loaders read fit their members, every key lies in the range that leaves room for new rows,
// every device, module, parent, path, family and sector a row names is there, and no two devices
// share a radio address.
#include <QtGlobal>

class colErreurs;

namespace ImportChecks {

// The largest key an imported row may hold: the keys above it stay free for the rows the program
// adds afterwards, so that no later add runs out of numbers.
constexpr qint64 kMaxImportedKey = 2000000000;

// Checks the database as the import left it, inside the import's transaction. The first value
// refused adds one record naming the table, the row's key, the column and the value; false then.
bool CheckImportedDatabase(colErreurs& errors);

} // namespace ImportChecks
