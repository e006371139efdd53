#pragma once
// The program's version and the texts built from it.
#include <QString>

namespace mdlMain {

QString GetVersion(bool withLabel);
QString GetAppTitle();
QString GetInstallFolder();
QString GetDataSourceName(bool withExtension);

} // namespace mdlMain
