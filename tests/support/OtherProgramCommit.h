#pragma once
// Another program committing one transaction into a database file at a moment a test chooses (from
// a statement observer, between two statements of the program): a thread with a connection of its
// own runs the statements and commits, waiting as long as the program's locks stand in its way.
// Start returns once the commit is done or has found itself waiting on the program.
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

namespace testsupport {

class OtherProgramCommit
{
public:
    OtherProgramCommit(const QString& databasePath, const QStringList& statements);
    // Waits for the commit to end.
    ~OtherProgramCommit();
    OtherProgramCommit(const OtherProgramCommit&) = delete;
    OtherProgramCommit& operator=(const OtherProgramCommit&) = delete;

    // Once only; the later calls do nothing.
    void Start();
    bool Started() const { return m_thread.joinable(); }
    // Whether the commit had to wait for the program before it could be done.
    bool Waited() const { return m_waited; }
    // Waits for the commit to end; "committed" or what the engine said.
    QString Finish();

    // Called by the engine while the thread waits for a lock.
    void NoteWaiting() { m_waited = true; }

private:
    void Run();

    QString m_path;
    QStringList m_statements;
    std::atomic<bool> m_waited{false};
    std::atomic<bool> m_done{false};
    QString m_outcome;
    std::thread m_thread;
};

// What another program does when it pairs a new end module and deletes another: the new one's rows
// a copy of the deleted one's under newId, address and name, on a path like the first of the
// deleted one's (same parent, same hops); the deleted one goes with its paths, the hops through it
// and its meters. moduleId is read once, first (it may be a query).
QStringList PairingAndDeletion(const QString& moduleId, qint32 newId, const QString& address,
                               const QString& name);

} // namespace testsupport
