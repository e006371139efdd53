#pragma once
// The server's end of one client connection: once the client has proved the secret, it makes the
// connection's factory (a client that does not is dropped without one), serves the
// client's one-way calls on the factory's thread, and carries the factory's driver calls and
// events to the client, a poll's call and its event in one exchange, each waiting for its answer.
// A pass's poll calls go ahead of their answers, which must come in the order the calls went: an
// answer of a call not sent, one already answered or one out of that order loses the connection.
// A connection that closes, or a message that cannot be read, ends the factory (after the pass in
// progress, which stops before its next module); an unreadable message is logged first.
#include "pollchannel/PollMessage.h"
#include "pollserver/server/DriverObject.h"
#include "pollserver/server/clsPoll.h"

#include <QHash>
#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QLocalSocket;

namespace PollHost {

class clsObjectFactory;

class FactoryChannel : public QObject, public PollEvents
{
    Q_OBJECT

public:
    // The socket stays the caller's; the channel reads and writes it on the current thread.
    FactoryChannel(QLocalSocket* socket, const QByteArray& secret, QObject* parent = nullptr);
    ~FactoryChannel() override;

    // Waits for the client's proof, then makes the factory and tells the client it exists.
    void Start();
    // Calls an operation of the client's object with that handle and waits for the reply; with an
    // event, the client raises it from the call's outcome before it replies.
    bool Invoke(qint32 handle, const QString& operation, QVariantList& arguments, QVariant& result,
                vb::Err& err, const PollEvent* event = nullptr);

    // A poll call sent ahead of the answers of the calls before it: its id. The calls sent ahead go
    // on the wire together, before the next wait.
    qint32 SendAhead(qint32 handle, const QString& operation, const QVariantList& arguments,
                     const PollEvent& event);
    // Waits for the answer of the oldest call sent ahead, which that call must be. made is false for
    // a call the client did not make; once the connection is lost, the first call left unanswered
    // fails as a call to a vanished server, and the rest count as not made.
    bool TakeAhead(qint32 call, QVariantList& arguments, QVariant& result, bool& made, vb::Err& err);

    bool PollingEnd(qint32 cookie, const QString& strAddressRadio, const QString& strPollingValue,
                    vb::Err& err) override;
    bool PollingError(qint32 cookie, const QString& strAddressRadio, const QString& strErrorValue,
                      vb::Err& err) override;

    clsObjectFactory* Factory() const { return m_factory.get(); }

signals:
    // The factory has ended and the connection is closed.
    void Ended();

private:
    bool raise(qint32 cookie, qint32 dispatchId, const QString& address, const QString& value, vb::Err& err);
    bool send(const pollchannel::Message& message);
    bool takeReply(const pollchannel::Message& reply, QVariantList& arguments, QVariant& result,
                   vb::Err& err);
    bool await(pollchannel::MessageKind kind, pollchannel::Message& reply, vb::Err& err);
    // Serves what comes until arrived() holds or the connection is lost.
    bool waitUntil(const std::function<bool()>& arrived);
    bool flush();
    void take(pollchannel::Message& message);
    QString misplaced(const pollchannel::Message& answer) const;
    void pump();
    void dispatch(const pollchannel::Message& message);
    void greet(const pollchannel::Message& hello);
    std::shared_ptr<DriverObject> object(qint32 handle);
    void lose(const QString& problem);
    void endFactory();
    void finish();

    QLocalSocket* m_socket;
    QByteArray m_secret;
    pollchannel::MessageReader m_reader;
    std::unique_ptr<clsObjectFactory> m_factory;
    QHash<qint32, std::shared_ptr<DriverObject>> m_objects;
    std::optional<pollchannel::MessageKind> m_awaiting;
    std::optional<pollchannel::Message> m_reply;
    // The calls sent ahead and not yet taken, oldest first, with their argument counts; the answers
    // come for them so far, in the same order; the calls not yet written.
    std::deque<std::pair<qint32, qsizetype>> m_ahead;
    std::deque<pollchannel::Message> m_answers;
    QByteArray m_corked;
    bool m_lossTold = false;
    qint32 m_nextCall = 0;
    // The number of the pass armed or running, as the main program gave it.
    qint32 m_pass = 0;
    bool m_pumping = false;
    bool m_lost = false;
    bool m_ending = false;
    bool m_finished = false;
};

} // namespace PollHost
