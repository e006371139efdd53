/*
 * Checks the wire form of the messages: what Encode writes, what MessageReader makes of it, and
 * when either refuses. Samples are built from the field letters of the rows in MessageKinds(), so
 * the round trip follows that table and not a second list. Bytes enter the reader with Append and
 * leave it one message at a time with Next, which answers Ready, NeedMore or Garbled. A message is
 * a four-byte length and then a payload that opens with a four-byte kind; the tests that damage a
 * payload depend on that layout.
 */
#include "support/QtPrinters.h"

#include "pollchannel/PollMessage.h"

#include <gtest/gtest.h>

using namespace pollchannel;

namespace {

// A value of the letter's form, different for each field so that a swap shows.
QVariant sampleField(char letter, int position)
{
    // The values are chosen to be hard to carry: -70000 needs a sign and more than 16 bits, the
    // text has a letter outside ASCII as well as quotes and markup, and 'v' is a qint16 that must
    // not come back as an int. The list mixes types and includes a null string and an invalid
    // QVariant.
    switch (letter) {
    case 'i':
        return qint32(-70000 + position);
    case 's':
        return QStringLiteral("é<Temperature Accuracy='0' />%1").arg(position);
    case 'b':
        return position % 2 == 0;
    case 'v':
        return QVariant::fromValue(qint16(6100 + position));
    case 'l':
        return QVariantList{QStringLiteral("00192A100002"),
                            QString(),
                            QVariant::fromValue(qint16(6100)),
                            16000,
                            true,
                            QVariant()};
    }
    return QVariant();
}

Message sample(const KindRow& row)
{
    Message message{row.kind, {}};
    // The letters end at the string's zero character, and a letter's position is its field's
    // index: letters "is" would give -70000 and then a text ending in 1.
    for (int i = 0; row.fields[i]; ++i)
        message.fields.append(sampleField(row.fields[i], i));
    return message;
}

// Most significant byte first, as the wire has it.
QByteArray be32(quint32 value)
{
    // The shifts run 24, 16, 8, 0, so 99 becomes 00 00 00 63.
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// The length counts the payload alone, without its own four bytes: "ab" becomes 00 00 00 02 61 62.
// Because the length is right even for a damaged payload, the reader has to find the damage in the
// contents.
QByteArray framed(const QByteArray& payload)
{
    return be32(quint32(payload.size())) + payload;
}

} // namespace

TEST(ChannelMessages, EveryKindComesBackAsItWasSent)
{
    // Pinning the count makes a row added or dropped show up here, and keeps the loop from passing
    // on an empty table.
    ASSERT_EQ(MessageKinds().size(), 14);
    for (const KindRow& row : MessageKinds()) {
        const Message sent = sample(row);
        const QByteArray bytes = Encode(sent);
        ASSERT_FALSE(bytes.isEmpty()) << row.name;
        MessageReader reader;
        // byte by byte: a message is read only once it is whole
        Message read;
        QString problem;
        // Stops one byte short of the end. The last byte is appended after the loop, so Ready must
        // come with exactly that byte and not before.
        for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
            reader.Append(bytes.mid(i, 1));
            ASSERT_EQ(reader.Next(read, problem), MessageReader::NeedMore) << row.name << " at " << i;
        }
        reader.Append(bytes.right(1));
        ASSERT_EQ(reader.Next(read, problem), MessageReader::Ready)
            << row.name << ": " << problem.toStdString();
        EXPECT_EQ(read.kind, sent.kind) << row.name;
        EXPECT_EQ(read.fields, sent.fields) << row.name;
        // QVariant compares numbers by value across types, so a qint16 of 6100 equals an int of
        // 6100. Only the type ids show a field that changed its type on the way.
        for (qsizetype i = 0; i < read.fields.size(); ++i)
            EXPECT_EQ(read.fields.at(i).typeId(), sent.fields.at(i).typeId()) << row.name << " field " << i;
        // Taking the message out must empty the reader: no bytes are left over, and the same
        // message is not handed out twice.
        EXPECT_FALSE(reader.HasPartial());
        EXPECT_EQ(reader.Next(read, problem), MessageReader::NeedMore);
    }
}

TEST(ChannelMessages, SeveralMessagesInOneReadComeOutInOrder)
{
    QByteArray bytes;
    for (const KindRow& row : MessageKinds())
        bytes += Encode(sample(row));
    MessageReader reader;
    // Seven bytes are the length and three of the kind's four bytes, so the cut falls inside the
    // first message. The second Append completes it and brings all the others at once; each Next
    // then has to take out just one.
    reader.Append(bytes.left(7));
    reader.Append(bytes.mid(7));
    for (const KindRow& row : MessageKinds()) {
        Message read;
        QString problem;
        ASSERT_EQ(reader.Next(read, problem), MessageReader::Ready) << row.name;
        EXPECT_EQ(read.kind, row.kind);
    }
}

TEST(ChannelMessages, TheBuildersGiveTheirKindsFields)
{
    const Message setModule =
        SetModuleMessage(7, 6, QStringLiteral("00192A100002"), QStringLiteral("01"), QString());
    // Fields are read by position, so the arguments differ from one another and a builder that
    // swaps two of them fails here.
    EXPECT_EQ(setModule.kind, MessageKind::SetModule);
    EXPECT_EQ(setModule.integer(0), 7);
    EXPECT_EQ(setModule.integer(1), 6);
    EXPECT_EQ(setModule.text(2), QStringLiteral("00192A100002"));
    const Message reply = DriverReplyMessage(3, 438, QStringLiteral("no"), true, {QStringLiteral("a")});
    EXPECT_EQ(reply.list(4), QVariantList{QStringLiteral("a")});
    // the pass a StartPoll asks for is the pass its answers name
    EXPECT_EQ(StartPollMessage(1, 0, 9).integer(2), 9);
    EXPECT_EQ(RaiseEventMessage(1, kPollingEnd, QStringLiteral("a"), QString(), 9).integer(4), 9);
    // a poll call names its call, object and operation as a driver call does, then its event's
    // module, address and pass, and how its outcome reads
    const QVariantList arguments{QStringLiteral("00192A100002"), QString(), QString(), QString()};
    const Message poll = PollCallMessage(4, 2, QStringLiteral("GetTemperature"), arguments, 7,
                                         QStringLiteral("00192A100002"), 9, true);
    EXPECT_EQ(poll.kind, MessageKind::PollCall);
    // The inner QVariant keeps the arguments together as one element, the list in field 3, instead
    // of spreading them over the outer list.
    EXPECT_EQ(QVariantList({poll.integer(0), poll.integer(1), poll.text(2), poll.list(3)}),
              QVariantList({4, 2, QStringLiteral("GetTemperature"), QVariant(arguments)}));
    EXPECT_EQ(poll.integer(4), 7);
    EXPECT_EQ(poll.text(5), QStringLiteral("00192A100002"));
    EXPECT_EQ(poll.integer(6), 9);
    EXPECT_TRUE(poll.flag(7));
    // a poll call not made is answered under its call's id
    const Message stopped = CallStoppedMessage(4);
    EXPECT_EQ(stopped.kind, MessageKind::CallStopped);
    EXPECT_EQ(stopped.fields, QVariantList{4});
    // every builder's message fits its row
    for (const Message& message :
         {setModule, StartPollMessage(1, 0, 1), StopPollingMessage(true), ReleaseMessage(), reply,
          EventDoneMessage(), HelloMessage(QStringLiteral("ab"), QStringLiteral("cd")), CreatedMessage(4242),
          PassStartedMessage(), PassEndedMessage(),
          DriverCallMessage(1, 2, QStringLiteral("GetIndex"), {QString(), QString()}),
          RaiseEventMessage(1, kPollingError, QStringLiteral("a"), QString(), 1), poll, stopped})
        EXPECT_FALSE(Encode(message).isEmpty()) << FindKind(qint32(message.kind))->name;
}

// Encode reports a misfit by returning no bytes, so a wrong message cannot reach the reader on the
// other side. Number and type of the fields must both match the row, without conversion: the text
// "2" does not pass for an integer. The values inside a list are checked too, and a kind without a
// row fails as well.
TEST(ChannelMessages, AMessageThatDoesNotFitItsRowIsNeverEncoded)
{
    const Message cases[] = {
        {MessageKind::SetModule, {1, 2, QStringLiteral("a"), QStringLiteral("b")}},  // a field short
        {MessageKind::StartPoll, {1, QStringLiteral("2"), 3}},                       // text for an integer
        {MessageKind::RaiseEvent, {1, 1, QStringLiteral("a"), QStringLiteral("b")}}, // no pass
        {MessageKind::StopPolling, {1}},                                             // integer for a Boolean
        {MessageKind::DriverCall,
         {1, 2, QStringLiteral("op"), QVariantList{QDateTime()}}}, // not a call value
        {MessageKind::PollCall,
         {1, 2, QStringLiteral("op"), QVariantList{}, 3, QStringLiteral("a"), 4}}, // no raw-frame flag
        {MessageKind::CallStopped, {}},                                            // no call id
        {MessageKind(99), {}},
    };
    // A failure prints the kind's number because 99 has no row to take a name from.
    for (const Message& message : cases)
        EXPECT_TRUE(Encode(message).isEmpty()) << qint32(message.kind);
}

TEST(ChannelMessages, AnUnreadableMessageSpoilsTheConnection)
{
    const QByteArray setModule =
        Encode(SetModuleMessage(1, 6, QStringLiteral("00192A100002"), QString(), QString()));
    // Dropping the four length bytes leaves the kind and the fields, which framed() can give a new
    // length once they are altered.
    const QByteArray payload = setModule.mid(4);
    const QByteArray stopPayload = Encode(StopPollingMessage(true)).mid(4);
    QByteArray badBoolean = stopPayload;
    // The Boolean is the message's only field, so it is the payload's last byte.
    badBoolean[badBoolean.size() - 1] = char(2);
    // The result is an invalid QVariant and the list is empty on purpose. The list then takes up
    // only its four-byte count, which puts the tag fifth from the end; an entry in the list would
    // move it.
    QByteArray badValue = Encode(DriverReplyMessage(1, 0, QString(), QVariant(), {})).mid(4);
    // the result's tag sits right before the empty list's count
    badValue[badValue.size() - 5] = char(9);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const char* problem;
    };
    // The problem texts are compared whole, so a change of wording in the reader has to be made
    // here too. The last row bypasses framed() to claim 2147483647 bytes: the reader must refuse
    // on the length itself and not answer NeedMore while it waits for them.
    const Case cases[] = {
        {"unknown kind", framed(be32(99)), "a message of unknown kind 99"},
        {"no kind", framed(QByteArray("ab")), "a message without a kind"},
        {"fields cut short", framed(payload.left(payload.size() - 3)), "SetModule cut short"},
        {"fields missing", framed(payload.left(8)), "SetModule cut short"},
        {"trailing bytes", framed(payload + QByteArray("x")), "SetModule longer than its fields"},
        {"a Boolean of 2", framed(badBoolean), "StopPolling with a Boolean that is neither 0 nor 1"},
        {"a value of unknown type", framed(badValue), "DriverReply with a call value of unknown type 9"},
        {"a length beyond any message", QByteArray::fromHex("7fffffff00000001"),
         "a message of 2147483647 bytes"},
    };
    for (const Case& c : cases) {
        MessageReader reader;
        // The bad message stands between two good ones. The first must still be read, and the one
        // behind must never come out, since the reader has lost its place in the stream.
        reader.Append(Encode(PassStartedMessage()) + c.bytes + Encode(PassEndedMessage()));
        Message read;
        QString problem;
        ASSERT_EQ(reader.Next(read, problem), MessageReader::Ready) << c.what;
        EXPECT_EQ(reader.Next(read, problem), MessageReader::Garbled) << c.what;
        EXPECT_EQ(problem, QLatin1String(c.problem)) << c.what;
        // nothing after it is read, and more bytes change nothing
        reader.Append(Encode(PassEndedMessage()));
        // Cleared so that the next check proves the reader gives the problem again, and not that
        // the old text was left in the variable.
        problem.clear();
        EXPECT_EQ(reader.Next(read, problem), MessageReader::Garbled) << c.what;
        EXPECT_EQ(problem, QLatin1String(c.problem)) << c.what;
    }
}

// NeedMore alone does not tell an idle connection from one cut off inside a message. HasPartial
// does: it is true here with one byte lacking, and false once a whole message has been taken.
TEST(ChannelMessages, APartMessageIsWaitedForAndKnownAsPartial)
{
    const QByteArray bytes =
        Encode(RaiseEventMessage(2, kPollingEnd, QStringLiteral("a"), QStringLiteral("b"), 1));
    MessageReader reader;
    reader.Append(bytes.left(bytes.size() - 1));
    Message read;
    QString problem;
    EXPECT_EQ(reader.Next(read, problem), MessageReader::NeedMore);
    EXPECT_TRUE(reader.HasPartial());
}
