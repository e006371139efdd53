/*
 * Returns four paths fixed at compile time, each from a macro that must be a string literal; none
 * is checked for existence.
 */
#include "BenchPaths.h"

namespace benchsupport {

QString builtSourceDir()
{
    return QStringLiteral(ORVALIS_BENCH_SOURCE_DIR);
}
QString builtProgramDir()
{
    return QStringLiteral(ORVALIS_BENCH_PROGRAM_DIR);
}
QString builtInstallDir()
{
    return QStringLiteral(ORVALIS_BENCH_INSTALL_DIR);
}
QString deliveredDatabasePath()
{
    return QStringLiteral(ORVALIS_BENCH_DATABASE);
}

} // namespace benchsupport
