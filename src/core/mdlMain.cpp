/*
 * Holds the program's version and names and joins them into the window title, the install folder
 * and the data source name. The bare version from GetVersion(false) also goes into the registry
 * settings key and the language modules' ProgIDs, so a new number moves all of these together.
 */
#include "core/mdlMain.h"

#include "core/CoreGlobals.h"
#include "core/mdlResources.h"

namespace mdlMain {

namespace {

// The program's own version information.
constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 5;
constexpr int kVersionRevision = 3;
const QString kProductName = QStringLiteral("Orvalis Monitor");
const QString kCompanyName = QStringLiteral("Quellis-Systems");
const QString kComments;

constexpr qint32 kTextVersion = 20016;

} // namespace

QString GetVersion(bool withLabel)
{
    const QString version = QString::number(kVersionMajor) + QLatin1Char('.') +
                            QString::number(kVersionMinor) + QLatin1Char('.') +
                            QString::number(kVersionRevision);
    // Must return before the text lookup: with no language object held, that lookup calls
    // GetVersion(false) for the ProgID and would come back here without end.
    if (!withLabel) return version;
    return mdlResources::GetResString(kTextVersion).toLower() + QLatin1Char(' ') + version + kComments;
}

QString GetProductName()
{
    return kProductName;
}

QString GetAppTitle()
{
    QString sectorLabel;
    const CoreGlobals* globals = CoreGlobalsSeam::get();
    if (globals && globals->FirstSectorLabel(sectorLabel))
        return sectorLabel + QStringLiteral(" - ") + kProductName;
    return kProductName;
}

QString GetInstallFolder()
{
    return qEnvironmentVariable("ProgramFiles") + QLatin1Char('/') + kCompanyName + QLatin1Char('/') +
           kProductName;
}

QString GetDataSourceName(bool withExtension)
{
    QString name = kProductName + QLatin1Char(' ') + GetVersion(false);
    if (withExtension) name += QStringLiteral(".mdb");
    return name;
}

} // namespace mdlMain
