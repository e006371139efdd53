#pragma once
#include <QString>

namespace mdlINIFiles {

// The value of key in section of fileName in the program folder; defaultText when the file,
// the section or the key is missing or the value is empty. At most 254 characters are read.
QString ReadINI(const QString& section, const QString& key, const QString& fileName,
                const QString& defaultText);

} // namespace mdlINIFiles
