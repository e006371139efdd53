#pragma once
// A stand-in polling server on its own thread, trusted as the one the program started: it makes
// the factory, keeps the modules registered, and answers each pass asked for with the events a
// test scripts, as a faulty server or another build's would send them (twice for one module, for
// an address it was not given, after the pass has ended, under an unknown poll id, replayed from
// the pass before, or another connection's), each on its own or as a poll call of the pass's
// driver, each answer waited for before the next goes or, as the server sends a pass's poll calls,
// ahead of the answers of those before it. Waits are bounded.
#include "pollchannel/PollMessage.h"

#include <QByteArray>
#include <QList>
#include <QSemaphore>
#include <QString>
#include <QThread>

class QLocalSocket;

namespace pstest {

struct ScriptedEvent
{
    int module;          // in the order of registration
    bool end;            // PollingEnd, else PollingError
    QString value;       // the answer or the error
    QString address{};   // the module's own when empty
    bool afterThePass{}; // sent once the pass-ended message has gone
    bool unknownId{};    // under a poll id the program never gave
    bool earlierPass{};  // under the number of the pass before the one running
    qint32 passNumber{}; // under this number when not 0 (another connection's pass)
    bool polled{};       // as a poll call of the pass's driver, whose answer is the value
    bool ahead{};        // a poll call sent before the answers of the poll calls before it are read
};

class ScriptedPassServer : public QThread
{
public:
    explicit ScriptedPassServer(QList<ScriptedEvent> events);
    ~ScriptedPassServer() override;

    QSemaphore listening;
    // The passes it has ended.
    QSemaphore passesEnded;
    // The number of the pass asked last, once a pass has ended.
    qint32 lastPass() const { return m_pass; }
    // The program's answers to the poll calls, in the order read (once the thread has ended).
    QList<pollchannel::MessageKind> answers;

protected:
    void run() override;

private:
    bool sendEvent(QLocalSocket& socket, pollchannel::MessageReader& reader, const ScriptedEvent& event);
    void sendPollCall(QLocalSocket& socket, const ScriptedEvent& event);
    // The answers of the poll calls sent ahead, in order; a StopPolling among them is taken.
    bool readAnswers(QLocalSocket& socket, pollchannel::MessageReader& reader);
    qint32 passOf(const ScriptedEvent& event) const;
    void pass(QLocalSocket& socket, pollchannel::MessageReader& reader);

    qint32 m_pass = 0;   // the number of the pass asked last
    qint32 m_driver = 0; // the handle of its driver
    qint32 m_calls = 0;
    QList<qint32> m_ahead; // the poll calls sent ahead, not yet answered

    QList<ScriptedEvent> m_events;
    QList<QPair<qint32, QString>> m_modules; // poll id, address
    QByteArray m_secret;
};

} // namespace pstest
