/*
 * Turns channel messages into bytes and back, with one table row per kind whose letters give the
 * types of its fields. The builder functions fill a Message in row order, Encode checks it against
 * its row and writes it behind a length, and MessageReader gathers incoming bytes, cuts them at
 * that length and rebuilds the fields from the same row. A row, its builder and the code that
 * reads its fields by index must therefore change together. The reader keeps the first problem it
 * meets and repeats it from then on.
 */
#include "pollchannel/PollMessage.h"

#include <QDataStream>
#include <QIODevice>

namespace pollchannel {

namespace {

// The length of a row's letters is the field count Encode demands: "iisvl" takes exactly five. A
// new letter needs a case in fitsField, Encode and readField.
const QList<KindRow> kKinds = {
    {MessageKind::SetModule, "SetModule", "iisss"},
    {MessageKind::StartPoll, "StartPoll", "iii"},
    {MessageKind::StopPolling, "StopPolling", "b"},
    {MessageKind::Release, "Release", ""},
    {MessageKind::DriverReply, "DriverReply", "iisvl"},
    {MessageKind::EventDone, "EventDone", ""},
    {MessageKind::Hello, "Hello", "ss"},
    {MessageKind::CallStopped, "CallStopped", "i"},
    {MessageKind::Created, "Created", "is"},
    {MessageKind::PassStarted, "PassStarted", ""},
    {MessageKind::PassEnded, "PassEnded", ""},
    {MessageKind::DriverCall, "DriverCall", "iisl"},
    {MessageKind::RaiseEvent, "RaiseEvent", "iissi"},
    {MessageKind::PollCall, "PollCall", "iislisib"},
};

// The tags of a call value on the wire.
enum ValueTag : quint8 { TagEmpty = 0, TagBoolean = 1, TagShort = 2, TagLong = 3, TagText = 4 };

constexpr QDataStream::Version kVersion = QDataStream::Qt_6_0;

// Nothing is checked here: wrong fields show only when Encode returns no bytes.
Message make(MessageKind kind, QVariantList fields = {})
{
    return Message{kind, std::move(fields)};
}

// Types are compared exactly, with no conversion: a 16-bit value in an 'i' field is refused
// although toInt could read it.
bool fitsField(const QVariant& value, char letter)
{
    switch (letter) {
    case 'i':
        return value.typeId() == QMetaType::Int;
    case 's':
        return value.typeId() == QMetaType::QString;
    case 'b':
        return value.typeId() == QMetaType::Bool;
    case 'v':
        return IsCallValue(value);
    case 'l':
        if (value.typeId() != QMetaType::QVariantList) return false;
        for (const QVariant& item : value.toList())
            if (!IsCallValue(item)) return false;
        return true;
    default:
        return false;
    }
}

// An unsupported type would go out as empty without a word, so Encode lets fitsField refuse such
// values first.
void writeValue(QDataStream& out, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        out << quint8(TagBoolean) << quint8(value.toBool() ? 1 : 0);
        break;
    case QMetaType::Short:
        out << quint8(TagShort) << value.value<qint16>();
        break;
    case QMetaType::Int:
        out << quint8(TagLong) << value.toInt();
        break;
    case QMetaType::QString:
        out << quint8(TagText) << value.toString();
        break;
    default:
        out << quint8(TagEmpty);
        break;
    }
}

// False means either that the stream ran out or that the byte was 2 or more; callers tell the two
// apart by the stream's status.
bool readBoolean(QDataStream& in, bool& value)
{
    quint8 byte = 0;
    in >> byte;
    value = byte == 1;
    return in.status() == QDataStream::Ok && byte <= 1;
}

// False is kept for bytes that are there but make no sense. A stream that ran out still gives
// true, so the caller must look at its status before using the value.
bool readValue(QDataStream& in, QVariant& value, QString& problem)
{
    quint8 tag = 0;
    in >> tag;
    switch (tag) {
    case TagEmpty:
        // A tag that could not be read is 0 and ends up here too, with the failure left in the
        // stream's status.
        value = QVariant();
        return true;
    case TagBoolean: {
        bool flag = false;
        if (!readBoolean(in, flag) && in.status() == QDataStream::Ok) {
            problem = QStringLiteral("a Boolean that is neither 0 nor 1");
            return false;
        }
        value = flag;
        return true;
    }
    case TagShort: {
        qint16 number = 0;
        in >> number;
        // fromValue keeps the 16-bit type, so the value would be tagged TagShort again if it were
        // sent back.
        value = QVariant::fromValue(number);
        return true;
    }
    case TagLong: {
        qint32 number = 0;
        in >> number;
        value = number;
        return true;
    }
    case TagText: {
        QString text;
        in >> text;
        value = text;
        return true;
    }
    default:
        if (in.status() != QDataStream::Ok) return true; // cut short: the caller says so
        problem = QStringLiteral("a call value of unknown type %1").arg(tag);
        return false;
    }
}

bool readField(QDataStream& in, char letter, QVariant& field, QString& problem)
{
    switch (letter) {
    case 'i': {
        qint32 number = 0;
        in >> number;
        field = number;
        return true;
    }
    case 's': {
        QString text;
        in >> text;
        field = text;
        return true;
    }
    case 'b': {
        bool flag = false;
        if (!readBoolean(in, flag) && in.status() == QDataStream::Ok) {
            problem = QStringLiteral("a Boolean that is neither 0 nor 1");
            return false;
        }
        field = flag;
        return true;
    }
    case 'v':
        return readValue(in, field, problem);
    case 'l': {
        quint32 count = 0;
        in >> count;
        // every value takes a byte at least: a count beyond the bytes left is a message cut short
        if (in.status() != QDataStream::Ok || count > quint32(in.device()->bytesAvailable())) {
            // Marking the stream makes Next report the message as cut short: a count of 1000 with
            // 10 bytes left ends here before a single value is read.
            in.setStatus(QDataStream::ReadPastEnd);
            return true;
        }
        QVariantList values;
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QVariant value;
            if (!readValue(in, value, problem)) return false;
            values.append(value);
        }
        // The list may be incomplete if the stream ran out in the loop; Next then sees the status
        // and drops it.
        field = values;
        return true;
    }
    default:
        problem = QStringLiteral("a field of unknown form");
        return false;
    }
}

} // namespace

const QList<KindRow>& MessageKinds()
{
    return kKinds;
}

// Takes the bare number so that a kind from the wire can be looked up before it is treated as a
// MessageKind; null means no row has it.
const KindRow* FindKind(qint32 kind)
{
    for (const KindRow& row : kKinds)
        if (qint32(row.kind) == kind) return &row;
    return nullptr;
}

// The accepted types must stay those writeValue has a tag for. UnknownType is the empty QVariant.
bool IsCallValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}

Message SetModuleMessage(qint32 pollId, qint32 moduleType, const QString& address, const QString& path,
                         const QString& frame)
{
    return make(MessageKind::SetModule, {pollId, moduleType, address, path, frame});
}

Message StartPollMessage(qint32 driverHandle, qint32 modemHandle, qint32 pass)
{
    return make(MessageKind::StartPoll, {driverHandle, modemHandle, pass});
}

Message StopPollingMessage(bool value)
{
    return make(MessageKind::StopPolling, {value});
}

Message ReleaseMessage()
{
    return make(MessageKind::Release);
}

Message DriverReplyMessage(qint32 callId, qint32 errorNumber, const QString& errorDescription,
                           const QVariant& result, const QVariantList& arguments)
{
    // The argument list is a single field, the row's 'l', and is not spread over several.
    return make(MessageKind::DriverReply,
                {callId, errorNumber, errorDescription, result, QVariant(arguments)});
}

Message EventDoneMessage()
{
    return make(MessageKind::EventDone);
}

Message CallStoppedMessage(qint32 callId)
{
    return make(MessageKind::CallStopped, {callId});
}

Message HelloMessage(const QString& challenge, const QString& proof)
{
    return make(MessageKind::Hello, {challenge, proof});
}

Message CreatedMessage(qint32 processId, const QString& proof)
{
    return make(MessageKind::Created, {processId, proof});
}

Message PassStartedMessage()
{
    return make(MessageKind::PassStarted);
}

Message PassEndedMessage()
{
    return make(MessageKind::PassEnded);
}

Message DriverCallMessage(qint32 callId, qint32 handle, const QString& operation,
                          const QVariantList& arguments)
{
    return make(MessageKind::DriverCall, {callId, handle, operation, QVariant(arguments)});
}

Message RaiseEventMessage(qint32 pollId, qint32 dispatchId, const QString& address, const QString& value,
                          qint32 pass)
{
    return make(MessageKind::RaiseEvent, {pollId, dispatchId, address, value, pass});
}

Message PollCallMessage(qint32 callId, qint32 handle, const QString& operation, const QVariantList& arguments,
                        qint32 pollId, const QString& address, qint32 pass, bool rawFrame)
{
    return make(MessageKind::PollCall,
                {callId, handle, operation, QVariant(arguments), pollId, address, pass, rawFrame});
}

// Gives no bytes for a kind without a row, a wrong number of fields, a field of the wrong type or
// a payload over the limit, so callers have to expect an empty result.
QByteArray Encode(const Message& message)
{
    const KindRow* row = FindKind(qint32(message.kind));
    if (!row || message.fields.size() != qsizetype(qstrlen(row->fields))) return QByteArray();
    for (qsizetype i = 0; i < message.fields.size(); ++i)
        if (!fitsField(message.fields.at(i), row->fields[i])) return QByteArray();

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kVersion);
    // The zero holds the place of the length, which is known only once the fields are written.
    out << quint32(0) << qint32(message.kind);
    for (qsizetype i = 0; i < message.fields.size(); ++i) {
        const QVariant& field = message.fields.at(i);
        switch (row->fields[i]) {
        case 'i':
            out << field.toInt();
            break;
        case 's':
            out << field.toString();
            break;
        case 'b':
            out << quint8(field.toBool() ? 1 : 0);
            break;
        case 'v':
            writeValue(out, field);
            break;
        case 'l': {
            const QVariantList values = field.toList();
            // The count goes first because readField needs it to know where the list ends.
            out << quint32(values.size());
            for (const QVariant& value : values)
                writeValue(out, value);
            break;
        }
        }
    }
    // The length leaves out its own four bytes. A StartPoll has a 4-byte kind and three 4-byte
    // integers: 20 bytes in the buffer, length 16, written as 00 00 00 10.
    const quint32 length = quint32(bytes.size() - 4);
    if (length > MessageReader::kMaxPayload) return QByteArray();
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((length >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

void MessageReader::Append(const QByteArray& bytes)
{
    // After a garbled message the next boundary is unknown, so further bytes are dropped and the
    // buffer stops growing.
    if (!m_problem.isEmpty()) return;
    // what was read already goes once it is the larger part of the buffer
    if (m_offset > 0 && m_offset * 2 >= m_buffer.size()) {
        // What must be moved is at most as long as what goes: with 60 of 100 bytes read, 40 move;
        // with only 40 read, nothing moves yet.
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    m_buffer.append(bytes);
}

// Gives one message a call, so callers repeat it until NeedMore. The message is set only on Ready
// and the problem only on Garbled.
MessageReader::Status MessageReader::Next(Message& message, QString& problem)
{
    if (!m_problem.isEmpty()) {
        problem = m_problem;
        return Garbled;
    }
    // Nothing is consumed on NeedMore, so the next call starts again at the same length.
    if (m_buffer.size() - m_offset < 4) return NeedMore;
    // Unsigned bytes, since a signed char of 0x80 or more would spoil the sum of the shifts.
    const auto* head = reinterpret_cast<const uchar*>(m_buffer.constData() + m_offset);
    const quint32 length =
        (quint32(head[0]) << 24) | (quint32(head[1]) << 16) | (quint32(head[2]) << 8) | head[3];
    // Tested before waiting for the payload, so that an absurd length is refused at once instead
    // of being buffered for. Fewer than 4 bytes cannot hold the kind.
    if (length > kMaxPayload || length < 4) {
        m_problem = length < 4 ? QStringLiteral("a message without a kind")
                               : QStringLiteral("a message of %1 bytes").arg(length);
        problem = m_problem;
        return Garbled;
    }
    if (quint64(m_buffer.size() - m_offset - 4) < length) return NeedMore;

    // The stream sees this message alone: a field cannot run on into the next message, and atEnd
    // can show bytes left over.
    QByteArray payload = m_buffer.mid(m_offset + 4, length);
    m_offset += 4 + qsizetype(length);
    QDataStream in(&payload, QIODevice::ReadOnly);
    in.setVersion(kVersion);
    qint32 kind = 0;
    in >> kind;
    const KindRow* row = FindKind(kind);
    if (!row) {
        m_problem = QStringLiteral("a message of unknown kind %1").arg(kind);
        problem = m_problem;
        return Garbled;
    }
    Message read{row->kind, {}};
    for (const char* letter = row->fields; *letter; ++letter) {
        QVariant field;
        QString fault;
        // A false return is bad content and a failed status is missing bytes; both must be looked
        // at before the field is kept.
        if (!readField(in, *letter, field, fault)) {
            m_problem = QStringLiteral("%1 with %2").arg(QLatin1String(row->name), fault);
            break;
        }
        if (in.status() != QDataStream::Ok) {
            m_problem = QStringLiteral("%1 cut short").arg(QLatin1String(row->name));
            break;
        }
        read.fields.append(field);
    }
    // A PassEnded has no fields, so a payload of 5 bytes instead of 4 is caught here.
    if (m_problem.isEmpty() && !in.atEnd())
        m_problem = QStringLiteral("%1 longer than its fields").arg(QLatin1String(row->name));
    if (!m_problem.isEmpty()) {
        problem = m_problem;
        return Garbled;
    }
    message = std::move(read);
    return Ready;
}

} // namespace pollchannel
