#pragma once
// The program's version and the texts built from it.
#include <QString>

namespace mdlMain {

// "4.5.3"; with the label: the lower-cased "Version" text, a blank, the version and the comments.
QString GetVersion(bool withLabel);
// The program's product name, as the run time gives it.
QString GetProductName();
// The product name, behind the first sector's label and " - " when there is a sector.
QString GetAppTitle();
// "ProgramFiles", the company and the product, as a native path without trailing separator.
QString GetInstallFolder();
// The product name, a blank and the version; ".mdb" behind it with the extension.
QString GetDataSourceName(bool withExtension);

} // namespace mdlMain
