#pragma once
// Another program storing results into a database file while a test runs: a thread with a
// connection of its own that commits one result at a time, as fast as the file lets it, each marked
// with a text of its own, and keeps the marks of the results the engine said were stored.
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

struct sqlite3;

namespace testsupport {

class OtherResultWriter
{
public:
    // Starts at once; the marks begin with prefix.
    OtherResultWriter(const QString& databasePath, const QString& prefix);
    ~OtherResultWriter();
    OtherResultWriter(const OtherResultWriter&) = delete;
    OtherResultWriter& operator=(const OtherResultWriter&) = delete;

    // The marks of the results stored so far, in order.
    QStringList Stored() const;
    // Stops the thread; the marks of every result it stored.
    QStringList Stop();
    // Whether the thread could open the file and prepare its statement.
    bool Started() const { return m_started; }

private:
    void Loop(const QString& databasePath);

    QString m_prefix;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_started{false};
    mutable std::mutex m_mutex;
    QStringList m_stored;
    std::thread m_thread;
};

// Another program's connection to a database file, on the test's own thread: it runs statements
// and holds the file's exclusive lock from Lock to Release (or its end), so that no other
// connection reads or writes meanwhile.
class OtherProgramConnection
{
public:
    explicit OtherProgramConnection(const QString& databasePath);
    ~OtherProgramConnection();
    OtherProgramConnection(const OtherProgramConnection&) = delete;
    OtherProgramConnection& operator=(const OtherProgramConnection&) = delete;

    // True once the lock is held.
    bool Lock();
    void Release();
    // One statement; false when the engine refuses it.
    bool Exec(const QString& sql);

private:
    sqlite3* m_db = nullptr;
};

// "ok" when the database file at path passes the engine's integrity check, otherwise what the
// check says.
QString IntegrityCheck(const QString& path);
// RES_VALEUR of every row of RESULTATS in the database file at path.
QStringList ResultValues(const QString& path);

// Every row of every table of the database file at path, as text, tables in name order: equal
// lists, equal contents.
QStringList AllRows(const QString& path);

} // namespace testsupport
