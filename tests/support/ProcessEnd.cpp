/*
 * Reads Linux's /proc to tell whether a process has ended, and polls it about once a millisecond
 * until a deadline.
 */
#include "support/ProcessEnd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace testsupport {

bool ProcessEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    // The process name stands in parentheses and may itself hold a ')', so the last one is sought;
    // the state letter follows after one space.
    const qsizetype end = line.lastIndexOf(')');
    const bool zombie = end >= 0 && line.mid(end + 2, 1) == "Z";
    const QStringList threads =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return zombie && threads.size() <= 1;
}

bool WaitForProcessEnd(qint64 pid, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!ProcessEnded(pid)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace testsupport
