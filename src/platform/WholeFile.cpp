/*
 * Reads a regular file into memory under a size limit, and writes a buffer out completely. The
 * read goes through one descriptor from opening to end of file, and each way it can fail becomes a
 * status with a readable reason. The writing helpers loop over partial writes and report the
 * device's own error text.
 */
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileReadResult failure(FileReadStatus status, const QString& reason)
{
    return {status, reason};
}

QString systemReason(const QString& path, int error)
{
    return QStringLiteral("'%1' cannot be read: %2").arg(path, qt_error_string(error));
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

FileReadResult readWholeFile(const QString& path, qint64 maxBytes, QByteArray& out)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait until some process writes to it.
    const Descriptor fd(
        native.isEmpty() ? -1 : ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // For an empty path open was not called and errno would be stale, so ENOENT makes it count
        // as Missing.
        const int error = native.isEmpty() ? ENOENT : errno;
        return failure(error == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed,
                       systemReason(path, error));
    }
    struct stat info;
    // Asking the descriptor rather than the path ensures that the file checked is the one read
    // below.
    if (::fstat(fd.get(), &info) != 0) return failure(FileReadStatus::Failed, systemReason(path, errno));
    if (!S_ISREG(info.st_mode))
        return failure(FileReadStatus::NotRegular, QStringLiteral("'%1' is not a regular file.").arg(path));
    const QString tooLarge = QStringLiteral("'%1' is larger than %2 bytes.").arg(path).arg(maxBytes);
    if (info.st_size > maxBytes) return failure(FileReadStatus::TooLarge, tooLarge);

    // One byte more than the size: a file that grows while it is read shows it.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qint64 length = 0;
    while (true) {
        if (length == bytes.size()) {
            if (length > maxBytes) return failure(FileReadStatus::TooLarge, tooLarge);
            // Length is at most maxBytes here, so the buffer always grows and read never gets a
            // size of 0, whose result would look like end of file. With a limit of 100, a full
            // 11-byte buffer becomes 101 bytes; filling that proves the file too large.
            bytes.resize(qsizetype(qMin<qint64>(maxBytes + 1, 2 * length + 4096)));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + length, size_t(bytes.size() - length));
        if (got < 0) {
            if (errno == EINTR) continue;
            return failure(FileReadStatus::Failed, systemReason(path, errno));
        }
        if (got == 0) break;
        length += got;
    }
    if (length > maxBytes) return failure(FileReadStatus::TooLarge, tooLarge);
    bytes.truncate(qsizetype(length));
    // The caller's array is assigned only on success; every failure leaves it as it was.
    out = bytes;
    return {FileReadStatus::Read, QString()};
}

bool ownerMayWrite(const QString& path)
{
    const QFileInfo info(path);
    // For root, isWritable is true even on a read-only file, so the owner's write bit is tested as
    // well.
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

bool writeAll(QIODevice& device, const char* data, qint64 size, QString& reason)
{
    qint64 written = 0;
    while (written < size) {
        const qint64 n = device.write(data + written, size - written);
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (n <= 0) {
            reason = device.errorString();
            return false;
        }
        written += n;
    }
    return true;
}

bool writeAll(QIODevice& device, const QByteArray& data, QString& reason)
{
    return writeAll(device, data.constData(), data.size(), reason);
}

} // namespace platform
