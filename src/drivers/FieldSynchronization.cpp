/*
 * Answers the "30" frames of a simulated device by looking its command byte up in a table and
 * running the handler found there. AnswerSynchronizationFrame checks the device's type and the
 * length of the arguments first, then hands the handler a reply already begun with "B0" and the
 * command byte. The handlers keep their results as held values of the device, so a later status
 * request reports what an earlier link or release wrote. A reply reaches the caller only when the
 * handler accepts the frame.
 */
#include "drivers/FieldSynchronization.h"

#include "drivers/FieldDevice.h"
#include "drivers/FieldOperations.h"
#include "platform/Vb.h"

#include <QStringList>

#include <iterator>

namespace drivers {

namespace {

const QString kStatus = QStringLiteral("StatusSynchronization");
const QString kMaster = QStringLiteral("Master");
const QString kSlaves = QStringLiteral("Slaves");
const QString kSynchronized = QStringLiteral("01");
const QString kFree = QStringLiteral("00");
const QString kLinked = QStringLiteral("00");
const QString kLinkRefused = QStringLiteral("04");
constexpr qint32 kLevelDivisor = 8;

// The types that take the commands, and those of them that take a transmit mode.
const char* const kSynchronizable[] = {"56", "61", "65", "66", "50", "51", "60"};
const char* const kWithMode[] = {"61", "65", "66"};

// The type is read from the third and fourth digits of the address: "005612345678" gives "56". An
// address too short to have both matches nothing.
bool typeIn(const FieldDevice& device, const char* const* types, qsizetype count)
{
    const QString type = device.address.mid(2, 2);
    for (qsizetype i = 0; i < count; ++i)
        if (type == QLatin1String(types[i])) return true;
    return false;
}

// A device that holds no status yet counts as free, so it answers "00" before any command has
// reached it.
QString statusOf(const FieldDevice& device, const QDateTime& now)
{
    return device.holds(kStatus) ? device.value(kStatus, now).toUpper() : kFree;
}

// The index counts bytes, not digits: 6 reads digits 12 and 13, just behind a six-byte address.
// Digits that are not hexadecimal read as 0.
qint32 byteAt(const QString& arguments, qint32 index)
{
    return arguments.mid(2 * index, 2).toInt(nullptr, 16);
}

void linkToMaster(FieldDevice& device, const QString& master, const QDateTime& now)
{
    device.write(kStatus, kSynchronized, now);
    device.write(kMaster, master, now);
}

// The slaves are one text, split and joined again here. Skipping empty parts keeps an empty text
// from yielding an empty first address, and a slave already listed is not added twice.
void addSlave(FieldDevice& device, const QString& slave, const QDateTime& now)
{
    QStringList slaves = device.value(kSlaves, now).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!slaves.contains(slave)) slaves.append(slave);
    device.write(kSlaves, slaves.join(QLatin1Char(' ')), now);
}

struct Command
{
    qint32 code;
    // An exact count, checked before the handler runs, so handlers can cut the arguments at fixed
    // places without testing their length.
    qint32 argumentBytes;
    // Appends the status and what follows it; false to stay silent.
    bool (*answer)(FieldDevice& device, const QString& arguments, const QDateTime& now, QString& answer);
};

bool status(FieldDevice& device, const QString&, const QDateTime& now, QString& answer)
{
    answer += statusOf(device, now);
    return true;
}

// Both checks come before the write, so a refused mode leaves the held one as it was. Returning
// false lets the dispatcher choose between silence and an error.
bool transmitMode(FieldDevice& device, const QString& arguments, const QDateTime& now, QString& answer)
{
    if (!typeIn(device, kWithMode, std::size(kWithMode))) return false;
    if (arguments != QLatin1String("02") && arguments != QLatin1String("03")) return false;
    device.write(QStringLiteral("TransmitMode"), arguments, now);
    answer += kFree;
    return true;
}

bool sdpInitialization(FieldDevice& device, const QString& arguments, const QDateTime& now, QString& answer)
{
    // The parameters are kept even when the device goes on to answer with its held error.
    device.write(QStringLiteral("SDPParameters"), arguments, now);
    const QString refusal = device.value(QStringLiteral("SDPError"), now).toUpper();
    if (refusal.isEmpty()) {
        answer += QStringLiteral("0300");
        return true;
    }
    // Two digits make a byte: a held "0A1B2C" has length 3 and follows status 01 and that length.
    answer += QStringLiteral("01") + vb::HexByte((refusal.size() / 2) & 0xFF) + refusal;
    return true;
}

bool sdpConnection(FieldDevice& device, const QString& arguments, const QDateTime& now, QString& answer)
{
    const QString held = device.value(QStringLiteral("SDPConnectionStatus"), now);
    // Returning here keeps the network name, the master and the status untouched.
    if (!held.isEmpty()) {
        answer += held.toUpper();
        return true;
    }
    // The name takes the first eight bytes, and the first six of these are also the master's
    // address.
    device.write(QStringLiteral("NetworkName"), arguments.left(16), now);
    linkToMaster(device, arguments.left(12), now);
    answer += kLinked;
    return true;
}

// The link's level both ways, and whether it reaches the two minimums.
QString linkAnswer(const FieldDevice& device, qint32 firstMinimum, qint32 secondMinimum, bool& linked)
{
    // The division drops the remainder, so level 159 gives 19 and misses a minimum of 20. Level
    // 200 gives 25: minimums 20 and 25 answer "00" and twice "19", while a minimum of 26 answers
    // "04" and the same levels.
    const qint32 level = device.level / kLevelDivisor;
    linked = level >= firstMinimum && level >= secondMinimum;
    return (linked ? kLinked : kLinkRefused) + vb::HexByte(level & 0xFF) + vb::HexByte(level & 0xFF);
}

// The two minimums follow the master's address. A refused link is still an answer, hence true, but
// the device's state stays as it was.
bool slaveToMaster(FieldDevice& device, const QString& arguments, const QDateTime& now, QString& answer)
{
    bool linked = false;
    answer += linkAnswer(device, byteAt(arguments, 6), byteAt(arguments, 7), linked);
    if (linked) linkToMaster(device, arguments.left(12), now);
    return true;
}

bool forcedSlaveToMaster(FieldDevice& device, const QString& arguments, const QDateTime& now, QString& answer)
{
    linkToMaster(device, arguments.left(12), now);
    answer += kLinked;
    return true;
}

// Here the device is the master: it records the slave and leaves its own status alone.
bool masterToSlave(FieldDevice& device, const QString& arguments, const QDateTime& now, QString& answer)
{
    bool linked = false;
    answer += linkAnswer(device, byteAt(arguments, 6), byteAt(arguments, 7), linked);
    if (linked) addSlave(device, arguments.left(12), now);
    return true;
}

bool forcedMasterToSlave(FieldDevice& device, const QString& arguments, const QDateTime& now, QString& answer)
{
    addSlave(device, arguments.left(12), now);
    answer += kLinked;
    return true;
}

bool desynchronize(FieldDevice& device, const QString&, const QDateTime& now, QString& answer)
{
    ReleaseSynchronization(device, now);
    answer += kFree;
    return true;
}

// Eight argument bytes are an address and two minimums, six an address alone. 0x08 and 0x09 share
// a handler because one device is freed the same way in both.
const Command kFieldSynchronizationCommands[] = {
    {0x00, 0, status},        {0x01, 1, transmitMode},        {0x02, 24, sdpInitialization},
    {0x03, 9, sdpConnection}, {0x04, 8, slaveToMaster},       {0x05, 6, forcedSlaveToMaster},
    {0x06, 8, masterToSlave}, {0x07, 6, forcedMasterToSlave}, {0x08, 0, desynchronize},
    {0x09, 0, desynchronize},
};

} // namespace

// False with the error left alone means silence, as for a device of another type; false with
// kRefusedValue means a refusal. In both cases the answer keeps its former content.
bool AnswerSynchronizationFrame(FieldDevice& device, const QString& frame, const QDateTime& now,
                                QString& answer, QString& error)
{
    if (!typeIn(device, kSynchronizable, std::size(kSynchronizable))) return false;
    bool ok = false;
    const qint32 code = frame.mid(2, 2).toInt(&ok, 16);
    for (const Command& command : kFieldSynchronizationCommands) {
        // A failed conversion gives 0, which would pass for the status command, so ok is tested as
        // well. The size test stops "305" from being read as command 5.
        if (!ok || frame.size() < 4 || command.code != code) continue;
        const QString arguments = frame.mid(4);
        QString built = QStringLiteral("B0") + frame.mid(2, 2);
        if (arguments.size() != 2 * command.argumentBytes || !command.answer(device, arguments, now, built)) {
            // A repeater without a transmit mode stays quiet; any other frame it cannot take is refused.
            if (command.code != 0x01 || typeIn(device, kWithMode, std::size(kWithMode)))
                error = kRefusedValue;
            return false;
        }
        answer = built;
        return true;
    }
    error = kRefusedValue;
    return false;
}

bool AnswerViewerSynchronization(FieldDevice& device, const QString& frame, const QDateTime& now,
                                 QString& answer)
{
    if (frame != QLatin1String("32")) return false;
    device.write(kStatus, kSynchronized, now);
    answer = QStringLiteral("B200");
    return true;
}

// The values are emptied, not removed. The network name, transmit mode and SDP parameters survive
// a release.
void ReleaseSynchronization(FieldDevice& device, const QDateTime& now)
{
    device.write(kStatus, kFree, now);
    device.write(kMaster, QString(), now);
    device.write(kSlaves, QString(), now);
}

bool IsRecursiveDesynchronization(const QString& frame)
{
    return frame.startsWith(QLatin1String("3009"));
}

} // namespace drivers
