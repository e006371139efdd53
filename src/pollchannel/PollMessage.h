#pragma once
// What the main program and the polling server say to each other over one factory's local
// socket, listed once: each kind of message with its fields. Calls of the main program are one-way
// (SetModule, StartPoll, StopPolling, Release); the server asks the main program for driver calls
// and events, or both in one exchange, and waits for each answer (DriverReply, EventDone, and
// CallStopped for a poll call not made); it tells when a pass starts and ends. A pass's poll calls
// go ahead of their answers, a bounded number at a time; the main program handles them one at a
// time in the order sent, and answers them in that order. On the wire a message is its payload's length (32
// bits, most significant byte first) followed by the payload: the kind, then each field in the order of its
// row.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace pollchannel {

enum class MessageKind : qint32 {
    // main program -> server
    SetModule = 1,   // poll id, module type, radio address, repeater path, command frame
    StartPoll = 2,   // driver handle, modem handle (0: no object), the pass's number
    StopPolling = 3, // value
    Release = 4,     // the factory's last reference is gone
    DriverReply = 5, // call id, error number, error description, result, arguments
    EventDone = 6,   // the event's handler has returned
    Hello = 7,       // a challenge, the answer to it: the first message of every connection
    // call id: a poll call that came after the main program asked the pass to stop, or released
    // the factory, answered without its driver call or its event
    CallStopped = 8,
    // server -> main program
    Created = 11,     // the server's process id, its answer to Hello's challenge
    PassStarted = 12, // Polling is True from here
    PassEnded = 13,   // ... and False again from here
    DriverCall = 14,  // call id, object handle, operation, arguments
    // poll id, dispatch identifier (1 PollingEnd, 2 PollingError), address, value, and the number
    // of the pass it answers: the StartPoll's that armed that pass
    RaiseEvent = 15,
    // a poll's driver call and its event in one exchange: call id, object handle, operation,
    // arguments, then the event's poll id, address and pass, and whether the call is a raw-frame
    // exchange (how its outcome reads). The main program makes the call, raises the event its
    // outcome gives once that outcome reads, and answers with the call's DriverReply once the
    // event's handler has returned.
    PollCall = 16,
};

// Fields by letter: 'i' 32-bit integer, 's' text, 'b' Boolean, 'v' a call value (empty, Boolean,
// 16- or 32-bit integer, text), 'l' a list of call values.
struct KindRow
{
    MessageKind kind;
    const char* name;
    const char* fields;
};
const QList<KindRow>& MessageKinds();
const KindRow* FindKind(qint32 kind);

struct Message
{
    MessageKind kind = MessageKind::Release;
    QVariantList fields;

    qint32 integer(int i) const { return fields.value(i).toInt(); }
    QString text(int i) const { return fields.value(i).toString(); }
    bool flag(int i) const { return fields.value(i).toBool(); }
    QVariant value(int i) const { return fields.value(i); }
    QVariantList list(int i) const { return fields.value(i).toList(); }
};

// The event dispatch identifiers.
constexpr qint32 kPollingEnd = 1;
constexpr qint32 kPollingError = 2;

Message SetModuleMessage(qint32 pollId, qint32 moduleType, const QString& address, const QString& path,
                         const QString& frame);
// The main program numbers the passes it asks for; a StartPoll while one is asked repeats its number.
Message StartPollMessage(qint32 driverHandle, qint32 modemHandle, qint32 pass);
Message StopPollingMessage(bool value);
Message ReleaseMessage();
Message DriverReplyMessage(qint32 callId, qint32 errorNumber, const QString& errorDescription,
                           const QVariant& result, const QVariantList& arguments);
Message EventDoneMessage();
Message CallStoppedMessage(qint32 callId);
Message HelloMessage(const QString& challenge, const QString& proof);
Message CreatedMessage(qint32 processId, const QString& proof = QString());
Message PassStartedMessage();
Message PassEndedMessage();
Message DriverCallMessage(qint32 callId, qint32 handle, const QString& operation,
                          const QVariantList& arguments);
Message RaiseEventMessage(qint32 pollId, qint32 dispatchId, const QString& address, const QString& value,
                          qint32 pass);
Message PollCallMessage(qint32 callId, qint32 handle, const QString& operation, const QVariantList& arguments,
                        qint32 pollId, const QString& address, qint32 pass, bool rawFrame);

// A call value the channel carries: empty, Boolean, 16- or 32-bit integer, text.
bool IsCallValue(const QVariant& value);

// The message with its length in front; empty when its fields do not fit its row (a fault of the
// sender, never put on the wire).
QByteArray Encode(const Message& message);

// Cuts the bytes of a connection into messages. A message that cannot be read (an unknown kind, a
// field that is not what its row says, a payload cut short or longer than its fields, a length
// beyond any message) spoils the connection: every later call gives Garbled again.
class MessageReader
{
public:
    enum Status { Ready, NeedMore, Garbled };
    // The largest payload a message may have.
    static constexpr quint32 kMaxPayload = 16 * 1024 * 1024;

    void Append(const QByteArray& bytes);
    Status Next(Message& message, QString& problem);
    // Hands every whole message read so far to handle, one at a time, while going() holds (asked
    // before each); false at a garbled one, with its problem.
    template <typename Going, typename Handle> bool Drain(Going going, Handle handle, QString& problem)
    {
        while (going()) {
            Message message;
            const Status status = Next(message, problem);
            if (status == NeedMore) break;
            if (status == Garbled) return false;
            handle(message);
        }
        return true;
    }
    // Bytes of a message not yet whole: a connection that ends here cut that message short.
    bool HasPartial() const { return m_buffer.size() > m_offset; }

private:
    QByteArray m_buffer;
    qsizetype m_offset = 0;
    QString m_problem;
};

} // namespace pollchannel
