#pragma once
// Serialises the read-modify-write of a file that several threads and processes change: the
// threads of this process queue on one mutex, other processes on a lock file beside the file
// ("<file>.lock"), which a crashed holder leaves stale and the next writer takes over.
#include <QString>

#include <memory>

class QLockFile;

namespace platform {

class FileWriteLock
{
public:
    // Waits at most timeoutMs for the other writers; isLocked() tells whether the lock was taken.
    explicit FileWriteLock(const QString& file, int timeoutMs = kDefaultTimeoutMs);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

    bool isLocked() const { return m_locked; }

    // Long enough for any other writer's read-modify-write, short enough that a hung one does not
    // freeze the caller.
    static constexpr int kDefaultTimeoutMs = 10000;

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
};

} // namespace platform
