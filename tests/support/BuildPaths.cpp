/*
 * Gives the tests the paths and names that the build defines as macros, each as a QString. Every
 * macro has to be a string literal, because QStringLiteral builds its data at compile time; an
 * undefined one stops the compilation here.
 */
#include "BuildPaths.h"

namespace testsupport {

QString builtSourceDir()
{
    return QStringLiteral(ORVALIS_BUILT_SOURCE_DIR);
}
QString builtProgramDir()
{
    return QStringLiteral(ORVALIS_BUILT_PROGRAM_DIR);
}
QString buildDir()
{
    return QStringLiteral(ORVALIS_BUILD_DIR);
}
QString installDir()
{
    return QStringLiteral(ORVALIS_INSTALL_DIR);
}
QString demoDatabasePath()
{
    return QStringLiteral(ORVALIS_DEMO_DATABASE);
}
QString screenGrabPath()
{
    return QStringLiteral(ORVALIS_SCREENGRAB);
}
QString tableGeneratorPath()
{
    return QStringLiteral(ORVALIS_TABLE_GENERATOR);
}
QString makeProgram()
{
    return QStringLiteral(ORVALIS_MAKE_PROGRAM);
}
QString generatorName()
{
    return QStringLiteral(ORVALIS_GENERATOR);
}

} // namespace testsupport
