#pragma once
// Fails the test when a prompt or a window would stand while any connection of the program holds
// a transaction: another program's writes would wait on the user.
#include <QString>

namespace testsupport {

void ExpectNoTransactionOpen(const QString& kind, const QString& what);

} // namespace testsupport
