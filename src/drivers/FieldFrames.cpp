#include "drivers/FieldFrames.h"

#include "drivers/FieldDevice.h"
#include "drivers/FieldOperations.h"

#include <QList>
#include <QPair>

namespace drivers {

namespace {

enum Edition : quint8 { KEPL = 1, NBX2 = 2, Plain = 4 };
constexpr quint8 kAll = KEPL | NBX2 | Plain;

// How the field file holds a value: hexadecimal bytes as they travel, or a decimal count.
enum class Form { Hex, Count };

// One field of the memory map, addressed by its parameter number.
struct Parameter
{
    const char* offset;
    qint32 size;
    const char* name;
    quint8 editions;
    Form form;
    const char* initial; // before anything is held; zero bytes when null
};

constexpr Parameter kParameters[] = {
    {"E7", 1, "Profile", KEPL, Form::Hex, "01"},
    {"E7", 1, "Profile", NBX2, Form::Hex, nullptr},
    {"01", 2, "OperationMode", KEPL | NBX2, Form::Hex, nullptr},
    {"01", 1, "OperationMode", Plain, Form::Hex, nullptr},
    {"02", 1, "Status", kAll, Form::Hex, nullptr},
    {"03", 7, "Date", kAll, Form::Hex, nullptr},
    {"0F", 1, "TimeBetweenMeasures", NBX2, Form::Hex, nullptr},
    {"10", 2, "HighLeakA", kAll, Form::Hex, nullptr},
    {"11", 2, "HighLeakB", kAll, Form::Hex, nullptr},
    {"12", 2, "HighLeakC", kAll, Form::Hex, nullptr},
    {"13", 2, "HighLeakD", kAll, Form::Hex, nullptr},
    {"14", 1, "HighLeakPeriodA", kAll, Form::Hex, nullptr},
    {"15", 1, "HighLeakPeriodB", kAll, Form::Hex, nullptr},
    {"16", 1, "HighLeakPeriodC", kAll, Form::Hex, nullptr},
    {"17", 1, "HighLeakPeriodD", kAll, Form::Hex, nullptr},
    {"18", 1, "LowLeakA", kAll, Form::Hex, nullptr},
    {"19", 1, "LowLeakB", kAll, Form::Hex, nullptr},
    {"1A", 1, "LowLeakC", kAll, Form::Hex, nullptr},
    {"1B", 1, "LowLeakD", kAll, Form::Hex, nullptr},
    {"1C", 1, "LowLeakPeriodA", kAll, Form::Hex, nullptr},
    {"1D", 1, "LowLeakPeriodB", kAll, Form::Hex, nullptr},
    {"1E", 1, "LowLeakPeriodC", kAll, Form::Hex, nullptr},
    {"1F", 1, "LowLeakPeriodD", kAll, Form::Hex, nullptr},
    {"20", 1, "AlarmConfiguration", kAll, Form::Hex, nullptr},
    {"21", 1, "AlarmsHops", kAll, Form::Hex, nullptr},
    {"22", 6, "DestinationForHops", kAll, Form::Hex, nullptr},
    {"23", 6, "FirstHop", kAll, Form::Hex, nullptr},
    {"24", 6, "SecondHop", kAll, Form::Hex, nullptr},
    {"25", 6, "ThirdHop", kAll, Form::Hex, nullptr},
    {"26", 1, "TimeAffectation", NBX2, Form::Hex, nullptr},
    {"30", 2, "BatteryLifeCounter", kAll, Form::Hex, nullptr},
    {"31", 7, "DeadBatteryDate", kAll, Form::Hex, nullptr},
    // The pulse weights are the field file's value and unit bytes; a unit never set is 20.
    {"40", 1, "WeightA", kAll, Form::Count, "1"},
    {"41", 1, "WeightB", kAll, Form::Count, "1"},
    {"42", 1, "WeightC", kAll, Form::Count, "1"},
    {"43", 1, "WeightD", kAll, Form::Count, "1"},
    {"44", 1, "UnitA", kAll, Form::Count, "20"},
    {"45", 1, "UnitB", kAll, Form::Count, "20"},
    {"46", 1, "UnitC", kAll, Form::Count, "20"},
    {"47", 1, "UnitD", kAll, Form::Count, "20"},
    {"48", 1, "PulseUnit", KEPL | Plain, Form::Hex, nullptr},
    {"50", 1, "MeterModelA", KEPL, Form::Hex, nullptr},
    {"51", 1, "MeterModelB", KEPL, Form::Hex, nullptr},
    {"52", 1, "MeterModelC", KEPL, Form::Hex, nullptr},
    {"53", 1, "MeterModelD", KEPL, Form::Hex, nullptr},
    {"54", 1, "StatusEncoderA", KEPL, Form::Hex, nullptr},
    {"55", 1, "StatusEncoderB", KEPL, Form::Hex, nullptr},
    {"56", 2, "EncoderModelA", KEPL, Form::Hex, nullptr},
    {"58", 2, "EncoderModelB", KEPL, Form::Hex, nullptr},
    {"60", 1, "MeasurePeriod", KEPL, Form::Hex, nullptr},
    {"61", 1, "DayOfWeekOrMonth", kAll, Form::Hex, nullptr},
    {"62", 1, "TimeOfDatalogIf1PerMonthOrWeek", kAll, Form::Hex, nullptr},
    {"63", 2, "TotalNumberRecords", KEPL, Form::Hex, nullptr},
    {"63", 2, "DatalogNbRecords", NBX2, Form::Hex, nullptr},
    {"64", 1, "Coef", KEPL | Plain, Form::Hex, nullptr},
    {"65", 1, "Unit", KEPL | Plain, Form::Hex, nullptr},
    {"66", 1, "ActivationType", KEPL, Form::Hex, nullptr},
    {"67", 7, "LastLoggedIndexDate", KEPL, Form::Hex, nullptr},
    {"68", 7, "LastLoggedExtendedIndexDate", KEPL, Form::Hex, nullptr},
    {"68", 1, "Coef", NBX2, Form::Hex, nullptr},
    {"69", 1, "Unit", NBX2, Form::Hex, nullptr},
    {"6A", 1, "DatalogStart", NBX2, Form::Hex, nullptr},
    {"6B", 1, "DatalogStartMinute", NBX2, Form::Hex, nullptr},
    {"6C", 7, "LastLoggedIndexDate", NBX2, Form::Hex, nullptr},
    {"6D", 7, "LastLoggedExtendedIndexDate", NBX2, Form::Hex, nullptr},
    {"70", 1, "NbTOUBuckets", KEPL, Form::Hex, nullptr},
    {"71", 1, "StartHour1", KEPL, Form::Hex, nullptr},
    {"72", 1, "StartHour2", KEPL, Form::Hex, nullptr},
    {"73", 1, "StartHour3", KEPL, Form::Hex, nullptr},
    {"74", 1, "StartHour4", KEPL, Form::Hex, nullptr},
    {"75", 1, "StartHour5", KEPL, Form::Hex, nullptr},
    {"76", 1, "StartHour6", KEPL, Form::Hex, nullptr},
    {"80", 1, "BackflowSensorsType", NBX2, Form::Hex, nullptr},
};

const QString kLetters = QStringLiteral("ABCD");
const QString kWritten = QStringLiteral("00");
const QString kRefused = QStringLiteral("01");
constexpr qint32 kMaxInputs = 4;

Edition editionOf(const QString& address)
{
    bool ok = false;
    const qint32 type = address.mid(2, 2).toInt(&ok, 16);
    if (ok && (type == 0x50 || type == 0x51 || type == 0x56)) return KEPL;
    if (ok && (type == 0x60 || type == 0x61 || type == 0x65 || type == 0x66)) return NBX2;
    return Plain;
}

const Parameter* findParameter(Edition edition, const QString& offset)
{
    for (const Parameter& row : kParameters)
        if ((row.editions & edition) && offset.compare(QLatin1String(row.offset), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

QString hexOf(quint64 value, qint32 bytes)
{
    const quint64 largest = bytes >= 8 ? ~quint64(0) : (quint64(1) << (8 * bytes)) - 1;
    return QStringLiteral("%1").arg(qMin(value, largest), 2 * bytes, 16, QLatin1Char('0')).toUpper();
}

// A held text of hexadecimal bytes brought to the size: padded with zeros on the left, cut on it.
QString fitted(const QString& hex, qint32 bytes)
{
    const qint32 digits = 2 * bytes;
    if (hex.size() >= digits) return hex.right(digits).toUpper();
    return QString(digits - hex.size(), QLatin1Char('0')) + hex.toUpper();
}

QString held(const FieldDevice& device, const QString& name, const QDateTime& now, const QString& otherwise)
{
    return device.holds(name) ? device.value(name, now) : otherwise;
}

qint32 inputs(const FieldDevice& device, const QDateTime& now)
{
    return qBound(0, held(device, QStringLiteral("NbCounters"), now, QStringLiteral("0")).toInt(),
                  kMaxInputs);
}

// Day, month, year in the century, day of the week (Sunday 0), hour, minute and second.
QString frameDate(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const qint32 parts[] = {d.day(),  d.month(),  d.year() % 100, d.dayOfWeek() % 7,
                            t.hour(), t.minute(), t.second()};
    QString text;
    for (const qint32 part : parts)
        text += hexOf(quint64(part), 1);
    return text;
}

QString parameterValue(const FieldDevice& device, const Parameter& row, const QDateTime& now)
{
    const QString name = QLatin1String(row.name);
    if (row.form == Form::Count) {
        const QString count = held(device, name, now, QLatin1String(row.initial ? row.initial : "0"));
        return hexOf(count.toULongLong(), row.size);
    }
    if (name == QLatin1String("Date") && !device.holds(name)) return frameDate(now);
    QString value = fitted(held(device, name, now, QLatin1String(row.initial ? row.initial : "")), row.size);
    if (name == QLatin1String("OperationMode")) {
        // The low two bits of the last byte count the inputs less one.
        const qint32 n = inputs(device, now);
        if (n > 0) {
            const quint32 last = value.right(2).toUInt(nullptr, 16);
            value = value.left(value.size() - 2) + hexOf((last & ~0x3u) | quint32(n - 1), 1);
        }
    }
    return value;
}

void storeParameter(FieldDevice& device, const Parameter& row, const QString& value, const QDateTime& now)
{
    const QString name = QLatin1String(row.name);
    if (row.form == Form::Count) {
        device.write(name, QString::number(value.toULongLong(nullptr, 16)), now);
        return;
    }
    device.write(name, value.toUpper(), now);
    if (name == QLatin1String("OperationMode"))
        device.write(QStringLiteral("NbCounters"),
                     QString::number((value.right(2).toUInt(nullptr, 16) & 0x3u) + 1), now);
}

// The request read byte by byte; taking past its end fails.
class Request
{
public:
    explicit Request(const QString& frame) : m_frame(frame.toUpper()) {}
    bool take(qint32 bytes, QString& out)
    {
        if (bytes < 0 || m_position + 2 * bytes > m_frame.size()) return false;
        out = m_frame.mid(m_position, 2 * bytes);
        m_position += 2 * bytes;
        return true;
    }
    bool takeByte(quint32& value)
    {
        QString text;
        if (!take(1, text)) return false;
        value = text.toUInt(nullptr, 16);
        return true;
    }
    qint32 remaining() const { return qint32(m_frame.size()) - m_position; }

private:
    QString m_frame;
    qint32 m_position = 0;
};

struct Context
{
    FieldDevice& device;
    Edition edition;
    const QDateTime& now;
};

using Builder = bool (*)(const Context& context, Request& request, QString& answer);

bool readParameters(const Context& c, Request& request, QString& answer)
{
    quint32 count = 0;
    if (!request.takeByte(count) || count == 0 || request.remaining() != qint32(4 * count)) return false;
    answer += hexOf(count, 1);
    for (quint32 i = 0; i < count; ++i) {
        QString offset;
        quint32 size = 0;
        if (!request.take(1, offset) || !request.takeByte(size)) return false;
        const Parameter* row = findParameter(c.edition, offset);
        if (!row || qint32(size) != row->size) return false;
        answer += offset + QStringLiteral("%1").arg(row->size, 2, 10, QLatin1Char('0')) +
                  parameterValue(c.device, *row, c.now);
    }
    return true;
}

bool writeParameters(const Context& c, Request& request, QString& answer)
{
    quint32 count = 0;
    if (!request.takeByte(count) || count == 0) return false;
    QList<QPair<const Parameter*, QString>> writes;
    QString statuses;
    bool refused = false;
    for (quint32 i = 0; i < count; ++i) {
        QString offset, value;
        quint32 size = 0;
        if (!request.take(1, offset) || !request.takeByte(size) || !request.take(qint32(size), value))
            return false;
        const Parameter* row = findParameter(c.edition, offset);
        const bool fits = row && qint32(size) == row->size;
        refused = refused || !fits;
        statuses += offset + (fits ? kWritten : kRefused);
        writes.append({row, value});
    }
    if (request.remaining() != 0) return false;
    if (!refused)
        for (const auto& [row, value] : writes)
            storeParameter(c.device, *row, value, c.now);
    answer += hexOf(count, 1) + statuses + (refused ? kRefused : kWritten);
    return true;
}

QString indexOf(const Context& c, qint32 input)
{
    const QString name = QStringLiteral("Index") + kLetters.at(input);
    return hexOf(held(c.device, name, c.now, QStringLiteral("0")).toULongLong(), 4);
}

QString operationMode(const Context& c)
{
    const Parameter* row = findParameter(c.edition, QStringLiteral("01"));
    return parameterValue(c.device, *row, c.now);
}

// The operation mode, then the indexes of the first inputs.
bool indexes(const Context& c, qint32 count, QString& answer)
{
    answer += operationMode(c);
    for (qint32 i = 0; i < count; ++i)
        answer += indexOf(c, i);
    return true;
}

// A KEPL module answers every input it counts; the others two at most, their four with 21.
bool getIndex(const Context& c, Request&, QString& answer)
{
    const qint32 n = inputs(c.device, c.now);
    return indexes(c, c.edition == KEPL ? n : qMin(n, 2), answer);
}

bool getGlobalIndex(const Context& c, Request&, QString& answer)
{
    return indexes(c, inputs(c.device, c.now), answer);
}

// The mask (input A its lowest bit), then one 4-byte slot per input, C and D possibly left out.
bool setIndex(const Context& c, Request& request, QString& answer)
{
    quint32 mask = 0;
    if (!request.takeByte(mask) || mask > 0xF) return false;
    const qint32 given = request.remaining() / 8;
    if (request.remaining() % 8 != 0 || given < 1 || given > kMaxInputs) return false;
    QStringList values;
    for (qint32 i = 0; i < given; ++i) {
        QString slot;
        request.take(4, slot);
        values.append(slot);
    }
    const qint32 n = inputs(c.device, c.now);
    bool refused = false;
    for (qint32 i = 0; i < kMaxInputs; ++i)
        if ((mask & (1u << i)) && (i >= n || i >= given)) refused = true;
    if (!refused)
        for (qint32 i = 0; i < given; ++i)
            if (mask & (1u << i))
                c.device.write(QStringLiteral("Index") + kLetters.at(i),
                               QString::number(values.at(i).toULongLong(nullptr, 16)), c.now);
    answer += refused ? kRefused : kWritten;
    return true;
}

// A block of the map that nothing wrote reads as the module's empty entries.
QString block(const Context& c, const QString& name, qint32 bytes, QChar empty)
{
    return c.device.holds(name) ? fitted(c.device.value(name, c.now), bytes) : QString(2 * bytes, empty);
}

QString parameterAt(const Context& c, const char* offset)
{
    const Parameter* row = findParameter(c.edition, QLatin1String(offset));
    return row ? parameterValue(c.device, *row, c.now) : QString();
}

QString inputKind(const Context& c)
{
    return parameterAt(c, "E7") == QLatin1String("01") ? QStringLiteral("01") : QStringLiteral("02");
}

// The entries of an input's data log as the module holds them ("DatalogA"..: 4 bytes an entry).
QStringList logEntries(const Context& c, qint32 input)
{
    const QString held =
        drivers::held(c.device, QStringLiteral("Datalog") + kLetters.at(input), c.now, QString()).toUpper();
    QStringList entries;
    for (qint32 i = 0; i + 8 <= held.size(); i += 8)
        entries.append(held.mid(i, 8));
    return entries;
}

// The data log of the inputs of the mask, in frames of at most kEntriesPerFrame entries an input:
// the input kind, a header, the date of the last logged index and the frame count, then each
// frame's four entry counts and entries; every frame after the first starts with 87 and its number.
constexpr qint32 kEntriesPerFrame = 6;

bool getDatalog(const Context& c, Request& request, QString& answer)
{
    // The mask picks the inputs; the four bytes after it are not read.
    quint32 mask = 0xF;
    if (request.remaining() > 0 && !request.takeByte(mask)) return false;
    if (mask > 0xF) return false;
    QList<QStringList> inputs;
    qint32 longest = 0;
    for (qint32 i = 0; i < kMaxInputs; ++i) {
        inputs.append(mask & (1u << i) ? logEntries(c, i) : QStringList());
        longest = qMax(longest, qint32(inputs.last().size()));
    }
    const qint32 frames = qMin((longest + kEntriesPerFrame - 1) / kEntriesPerFrame, 255);
    answer += inputKind(c) + block(c, QStringLiteral("DatalogHeader"), 29, QLatin1Char('0')) +
              parameterAt(c, "67") + hexOf(quint64(frames), 1);
    for (qint32 f = 0; f < frames; ++f) {
        if (f > 0) answer += QStringLiteral("87") + hexOf(quint64(f), 1);
        QString counts, entries;
        for (const QStringList& input : inputs) {
            const QStringList part = input.mid(f * kEntriesPerFrame, kEntriesPerFrame);
            counts += hexOf(quint64(part.size()), 1);
            entries += part.join(QString());
        }
        answer += counts + entries;
    }
    return true;
}

// The index history: the input kind, the inputs less one in the low bits of a word, 20 bytes, the
// date of the last logged history value, 7 bytes, the current indexes, then five history values an
// input ("IndexHistoryA"..; a value never logged is all F).
bool getIndexHistory(const Context& c, Request& request, QString& answer)
{
    if (request.remaining() != 0) return false;
    const qint32 n = qMax(inputs(c.device, c.now), 1);
    answer += inputKind(c) + hexOf(quint64(n - 1), 2) + QString(40, QLatin1Char('0')) + parameterAt(c, "68") +
              QString(14, QLatin1Char('0'));
    for (qint32 i = 0; i < n; ++i)
        answer += indexOf(c, i);
    for (qint32 i = 0; i < n; ++i)
        answer += block(c, QStringLiteral("IndexHistory") + kLetters.at(i), 20, QLatin1Char('F'));
    return true;
}

// 23 bytes, then five events of 10 bytes; a slot never used has an all-zero date.
bool getKeplLeakEvents(const Context& c, Request& request, QString& answer)
{
    if (request.remaining() != 0) return false;
    answer +=
        QString(46, QLatin1Char('0')) + block(c, QStringLiteral("LeakEventTable"), 50, QLatin1Char('0'));
    return true;
}

// Per input counted, its six bucket indexes, then per input its six totalizers.
bool getTOUBuckets(const Context& c, Request&, QString& answer)
{
    const qint32 n = inputs(c.device, c.now);
    answer += operationMode(c);
    for (const char* table : {"BucketsIndex", "BucketsTotalizer"})
        for (qint32 i = 0; i < n; ++i)
            answer += block(c, QLatin1String(table) + kLetters.at(i), 24, QLatin1Char('0'));
    return true;
}

// Each input's table of four entries; an entry never logged is all F.
QString datalogs(const Context& c, const char* prefix, qint32 first, qint32 count)
{
    QString tables;
    for (qint32 i = first; i < first + count; ++i)
        tables += block(c, QLatin1String(prefix) + kLetters.at(i), 16, QLatin1Char('F'));
    return tables;
}

bool getDatalogAB(const Context& c, Request&, QString& answer)
{
    answer += datalogs(c, "Datalog", 0, inputs(c.device, c.now) <= 1 ? 1 : 2);
    return true;
}

bool getDatalogCD(const Context& c, Request&, QString& answer)
{
    answer += datalogs(c, "Datalog", 2, inputs(c.device, c.now) >= 4 ? 2 : 1);
    return true;
}

// The indexes now and at the end of the month, the extended logs, the date of the last of them.
bool getExtendedIndex(const Context& c, Request&, QString& answer)
{
    const qint32 n = inputs(c.device, c.now);
    for (qint32 i = 0; i < n; ++i)
        answer += indexOf(c, i);
    for (qint32 i = 0; i < n; ++i)
        answer +=
            hexOf(held(c.device, QStringLiteral("EndMonthIndex") + kLetters.at(i), c.now, QStringLiteral("0"))
                      .toULongLong(),
                  4);
    answer += datalogs(c, "ExtendedDatalog", 0, n) + parameterAt(c, "6D");
    return true;
}

// Five events of 10 bytes; an empty slot is all F.
bool getLeakEvents(const Context& c, Request&, QString& answer)
{
    answer += block(c, QStringLiteral("LeakEventTable"), 50, QLatin1Char('F'));
    return true;
}

// The event count and its events of 21 bytes, as the field file holds them ("BackflowEvents").
bool getReverseLeakByEvents(const Context& c, Request&, QString& answer)
{
    answer += held(c.device, QStringLiteral("BackflowEvents"), c.now, QStringLiteral("00")).toUpper();
    return true;
}

bool getReverseLeakByMonthlyFlag(const Context& c, Request&, QString& answer)
{
    answer += block(c, QStringLiteral("MonthlyFlagsOnReverseFlowA"), 2, QLatin1Char('0')) +
              block(c, QStringLiteral("MonthlyFlagsOnReverseFlowB"), 2, QLatin1Char('0'));
    return true;
}

QString synchronizationStatus(const Context& c)
{
    return block(c, QStringLiteral("StatusSynchronization"), 1, QLatin1Char('0'));
}

// 31 (the date) answers a plain status, 32 (a viewer's synchronisation) the module's own; the
// synchronisation commands are the device's own (FieldSynchronization).
bool synchronize(const Context& c, Request&, QString& answer)
{
    answer += answer == QLatin1String("B1") ? kWritten : synchronizationStatus(c);
    return true;
}

// "1001A501" asks the module for the level it measures on itself: "9001A501" and that byte.
bool getInternalRSSI(const Context& c, Request& request, QString& answer)
{
    QString rest;
    if (!request.take(3, rest) || rest != QLatin1String("01A501") || request.remaining() != 0) return false;
    answer +=
        rest +
        hexOf(held(c.device, QStringLiteral("InternalRSSI"), c.now, QStringLiteral("0")).toULongLong(), 1);
    return true;
}

struct FrameCommand
{
    const char* prefix; // the first byte of the request
    quint8 editions;
    Builder build;
};

const FrameCommand kCommands[] = {
    {"10", kAll, getInternalRSSI},
    {"11", kAll, readParameters},
    {"12", kAll, writeParameters},
    {"20", kAll, getIndex},
    {"21", NBX2 | Plain, getGlobalIndex},
    {"22", kAll, setIndex},
    {"07", KEPL, getDatalog},
    {"03", KEPL, getIndexHistory},
    {"04", KEPL, getKeplLeakEvents},
    {"29", KEPL, getTOUBuckets},
    {"23", NBX2, getDatalogAB},
    {"24", NBX2, getDatalogCD},
    {"25", NBX2, getExtendedIndex},
    {"26", NBX2 | Plain, getLeakEvents},
    {"27", NBX2, getReverseLeakByEvents},
    {"28", NBX2, getReverseLeakByMonthlyFlag},
    {"31", KEPL | NBX2, synchronize},
    {"32", KEPL | NBX2, synchronize},
};

} // namespace

bool AnswerPulseMeterFrame(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer,
                           QString& error)
{
    error.clear();
    const Edition edition = editionOf(device.address);
    Request request(frame);
    QString prefix;
    if (!request.take(1, prefix)) return false;
    for (const FrameCommand& command : kCommands) {
        if (!(command.editions & edition) || prefix != QLatin1String(command.prefix)) continue;
        QString built = hexOf(prefix.toUInt(nullptr, 16) | 0x80u, 1);
        if (!command.build(Context{device, edition, now}, request, built)) {
            error = kRefusedValue;
            return false;
        }
        answer = built;
        return true;
    }
    return false;
}

} // namespace drivers
