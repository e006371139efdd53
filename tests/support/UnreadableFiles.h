#pragma once
// Paths that a whole-file reader must refuse without blocking or exhausting memory.
#include <QList>
#include <QString>

namespace testsupport {

struct UnreadableFile
{
    QString what;
    QString path;
};

// Made in folder: a link to /dev/zero (a device without end), a FIFO that nobody writes to, a
// folder, and a sparse regular file one byte larger than maxBytes; /dev/zero itself comes last
// (outside folder). A file name is what the entry is called below folder.
QList<UnreadableFile> unreadableFiles(const QString& folder, qint64 maxBytes);

} // namespace testsupport
