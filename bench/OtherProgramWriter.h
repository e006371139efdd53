#pragma once
// Another program at work on the database file: one kind of its writes made every period on a
// thread and connection of its own, with the program's busy wait, and what its pairing and its
// result store write.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

struct sqlite3;

namespace benchsupport {

// The longest write (begin to commit) and the failures of the writes begun since the last Reset;
// every failure since the start is counted too.
class OtherWriter
{
public:
    // script(n) is the n-th write, without its begin and commit; n goes on from first.
    OtherWriter(const QString& database, std::chrono::milliseconds period,
                std::function<QByteArray(int)> script, int first = 1);
    ~OtherWriter();
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    bool Started() const { return m_thread.joinable(); }
    void Reset();
    double LongestMs() const;
    int Failures() const;
    int Writes() const;
    QString LastFailure() const;
    int AllFailures() const;

private:
    void Loop(int first);

    sqlite3* m_db = nullptr;
    std::chrono::milliseconds m_period;
    std::function<QByteArray(int)> m_script;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    double m_longestMs = 0;
    int m_failures = 0;
    int m_writes = 0;
    int m_allFailures = 0;
    std::chrono::steady_clock::time_point m_since = std::chrono::steady_clock::now();
    QString m_lastFailure;
    std::thread m_thread;
};

// The n-th end module paired as a copy of the source module, with its first path: what the other
// program's pairing writes. Its id is 900000 + n.
QByteArray Pairing(int n, int source);
// The n-th result stored.
QByteArray Store(int n);

} // namespace benchsupport
