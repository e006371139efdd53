#include "core/mdlINIFiles.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

namespace mdlINIFiles {

QString ReadINI(const QString& section, const QString& key, const QString& fileName,
                const QString& defaultText)
{
    const QString path = platform::programFile(fileName);
    // Hidden by its name. Whether the file exists is left to the reader, which opens it straight
    // away: a look first could miss a file that a writer is just replacing. A missing file, or
    // one that is not a regular file, gives the reader's default as a missing key does.
    if (QFileInfo(path).isHidden()) return defaultText;
    // The reader's own default is the one-character text of code 1: it tells a missing key apart.
    const QString marker(QChar(1));
    const platform::ProfileStringResult r =
        platform::GetPrivateProfileString(section, key, marker, 255, path);
    if (r.text.startsWith(marker)) return defaultText;
    const QString value = r.text.left(r.length);
    return value.isEmpty() ? defaultText : value;
}

} // namespace mdlINIFiles
