#pragma once
// Whole-file reads with a size bound. A file is read only when it is a regular file no larger
// than the bound: a FIFO, a device or a folder is refused without waiting for a writer or reading
// without end, and a larger file is refused before anything is read, instead of exhausting memory.
#include <QByteArray>
#include <QString>

class QIODevice;

namespace platform {

enum class FileReadStatus { Read, Missing, NotRegular, TooLarge, Failed };

struct FileReadResult
{
    FileReadStatus status = FileReadStatus::Failed;
    QString reason; // empty when the file was read
    bool ok() const { return status == FileReadStatus::Read; }
};

// Missing only when the path names nothing ("no such file"); every other failure to open is Failed.
FileReadResult readWholeFile(const QString& path, qint64 maxBytes, QByteArray& out);

// Whether the file's own permission lets it be written: the owner's write bit stands for the
// read-only attribute, and it counts even for a super-user.
bool ownerMayWrite(const QString& path);

// Writes every byte or gives the system's reason. A write the system cuts short (a disk that fills
// up during it) is tried again with the rest, so that the failure carries errno's reason ("No space
// left on device") rather than none.
[[nodiscard]] bool writeAll(QIODevice& device, const char* data, qint64 size, QString& reason);
[[nodiscard]] bool writeAll(QIODevice& device, const QByteArray& data, QString& reason);

} // namespace platform
