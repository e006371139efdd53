#pragma once
// The main program's end of one factory's connection, on the user-interface thread. Calls go out
// as one-way messages; the server's driver calls are made here and answered, its events are raised
// on the module's clsPoll and acknowledged once the handler has returned, one request at a time in
// the order sent (the server sends a pass's poll calls ahead of their answers; one that comes after
// a stop or the release is answered as not made), and Polling holds from
// the StartPoll sent to the server's pass-ended message. When the connection is lost (the server gone, or
// a message that cannot be read, which is logged), Polling reads False, the pass that was asked
// for fails with an error record in the family's poll error list, and every later call fails.
// A server that says nothing for the silence bound while the main program waits for it (the
// main program's own handling of a driver call or event never counts) is dead: it is ended and
// the connection is lost the same way. Each module a pass asks gets its first event of that pass;
// any other event (another pass's, by the number it carries) is acknowledged, reaches no
// handler, and is recorded once a pass with the count.
#include "pollchannel/PollMessage.h"
#include "pollserver/client/DriverDispatch.h"
#include "pollserver/client/ServerProcess.h"
#include "radio/clsPoll.h"

#include "platform/KeyedList.h"
#include "platform/VbError.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <memory>

class QLocalSocket;
class clsErreur;
class clsObjectFactory;

namespace pollclient {

// The silence bound of a pass; tests make it short. 0 gives the default back.
int PassSilenceBound();
void SetPassSilenceBound(int milliseconds);
// How long creation waits for the factory: the handshake bound, or a shorter pass bound.
int CreationBound();

class ClientConnection : public QObject
{
    Q_OBJECT

public:
    explicit ClientConnection(QObject* parent = nullptr);
    ~ClientConnection() override;

    // Connects and waits, at most a while, for the server to make the factory. Only that server is
    // trusted: the process listening must be its process, of this user, and prove its secret;
    // otherwise the connection is dropped before anything is asked or answered (refused is set).
    // A server that accepts but does not answer within the creation bound sets stuck; the window
    // keeps painting meanwhile.
    bool Open(const QString& socketName, const TrustedServer& server, QString& why, bool& refused,
              bool& stuck);

    std::shared_ptr<clsPoll> SetModule(asyncModuleType moduleType, const QString& strAddressRadio,
                                       const QString& strCheminRepeteurs, const QString& strCommandFrame,
                                       vb::Err* err);
    void StartPoll(Lorvane::FamilyDriver* objLorvane, Lorvane::Modari* objModari);
    // True from the StartPoll sent until the server's pass has ended: a pass asked for and not yet
    // begun holds the radio too. False once the server has been silent for longer than the bound
    // (the pass is lost).
    bool Polling();
    // False while the pass waits for a server silent for the answer bound, on the clock service;
    // the main program's own handling of its requests never counts.
    bool Answering() const;
    void SetStopPolling(bool stop);
    // Reads what has come and whether the connection has closed, without waiting: a server gone
    // before the event loop has told is lost now, its pass with it.
    void Settle();
    // The factory's last reference is gone: the server is told; this object answers what the
    // server still asks in its pass and goes once the server has closed the connection.
    void Release();

    // The factory object whose family's poll error list takes this connection's records.
    void setOwner(const clsObjectFactory* owner) { m_owner = owner; }
    qint64 ServerProcessId() const { return m_serverProcessId; }
    qint32 PassesEnded() const { return m_passesEnded; }
    bool IsLost() const { return m_lost; }
    // True when the module's answer of the pass asked last was taken, lost or not.
    bool AnsweredInPass(const clsPoll& poll) const;

signals:
    // The connection was lost with a pass asked or running; its record is in the poll error list.
    void PassLost();
    // The server began a pass, and ended it.
    void PassStarted();
    void PassEnded();

private:
    bool send(const pollchannel::Message& message);
    bool sendBytes(const QByteArray& bytes);
    // False when nothing came within the time or the connection closed.
    bool waitForBytes(int milliseconds);
    void pump();
    void dispatch(const pollchannel::Message& message);
    bool call(const pollchannel::Message& message, QVariantList& arguments, QVariant& result, vb::Err& err);
    void driverCall(const pollchannel::Message& message);
    void raiseEvent(const pollchannel::Message& message);
    void pollCall(const pollchannel::Message& message);
    void raise(qint32 pollId, clsPoll& poll, qint32 dispatchId, const QString& address, const QString& value,
               qint32 pass, const QByteArray& answer);
    qint32 handleOf(Lorvane::FamilyDriver* driver, Lorvane::Modari* modem);
    void lose(const QString& problem);
    // The server said something, or the main program has answered it: the silence starts again.
    void heard();
    void checkSilence();
    // The lost pass's record.
    void record(const QString& procedure) const;
    // A record in the family's poll error list; without a family, the log has it (or logged), and
    // nothing is returned.
    std::shared_ptr<clsErreur> record(const QString& procedure, const QString& text,
                                      const QString& logged = QString()) const;
    // Why an answer of that pass is not taken; empty when it is.
    QString refusal(qint32 pollId, const clsPoll& poll, const QString& address, qint32 pass) const;
    void refuse(const QString& address, const QString& reason);

    QLocalSocket* m_socket = nullptr;
    pollchannel::MessageReader m_reader;
    const clsObjectFactory* m_owner = nullptr;
    platform::KeyedList<std::shared_ptr<clsPoll>> m_registry;
    QHash<qint32, std::shared_ptr<clsPoll>> m_polls;
    // The pass's number (counted over the whole run), its modules, those that have answered, and its
    // answers refused: how many, the first, and the record that says it.
    qint32 m_pass = 0;
    QSet<qint32> m_asked;
    QSet<qint32> m_answered;
    qint32 m_refusedCount = 0;
    QString m_refusedFirst;
    std::shared_ptr<clsErreur> m_refusedRecord;
    QHash<const void*, qint32> m_handles;
    QHash<qint32, DriverTarget> m_targets;
    qint32 m_nextPoll = 0;
    qint64 m_serverProcessId = 0;
    qint32 m_passesEnded = 0;
    bool m_polling = false;
    bool m_passAsked = false;
    // StopPolling as last sent, from the StartPoll the server surely takes
    bool m_stopAsked = false;
    bool m_pumping = false;
    // What the server waits for while an event's handler runs.
    QByteArray m_eventAnswer;
    bool m_lost = false;
    bool m_released = false;
    int m_busy = 0; // handling a driver call or an event: the server waits for the main program
    QElapsedTimer m_quiet;
    qint64 m_heardAt = 0; // the clock service's tick count
    QTimer m_watch;
};

} // namespace pollclient
