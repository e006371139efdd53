#include "platform/FileWriteLock.h"

#include <QDeadlineTimer>
#include <QLockFile>
#include <QMutex>
#include <QThread>

namespace platform {

namespace {

// A lock file cannot tell two threads of one process apart.
QMutex g_writeMutex;

// QLockFile's own wait doubles its sleep up to seconds, so a writer that loses once would sit out
// a busy writer's whole run; short, even polls keep turns fair between processes.
const int kPollMs = 2;

} // namespace

FileWriteLock::FileWriteLock(const QString& file, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    if (!g_writeMutex.tryLock(int(qMax<qint64>(0, deadline.remainingTime())))) return;
    m_lock = std::make_unique<QLockFile>(file + QLatin1String(".lock"));
    while (!m_lock->tryLock(0)) {
        // Only another holder is worth waiting for; a folder that takes no lock file never will.
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            m_lock.reset();
            g_writeMutex.unlock();
            return;
        }
        QThread::msleep(kPollMs);
    }
    m_locked = true;
}

FileWriteLock::~FileWriteLock()
{
    if (!m_locked) return;
    m_lock->unlock();
    g_writeMutex.unlock();
}

} // namespace platform
