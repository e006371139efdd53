/*
 * Turns the hub's hexadecimal request texts into answer texts, working on the values a FieldDevice
 * holds by name. Each handler checks the frame's form first and returns false with the answer
 * untouched when it does not fit; a well-formed request whose value is unacceptable still returns
 * true, with a refusal status in the answer. Reads fall back to a fixed default until a value is
 * held, and writes go through device.write, so a later read sees them. The clock is never stored
 * as a time, only as an offset from the caller's now.
 */
#include "drivers/FieldHubFrames.h"

#include "drivers/FieldDevice.h"
#include "platform/AnsiText.h"

namespace drivers {

namespace {

constexpr qint32 kNameBytes = 32;
constexpr qint32 kDateBytes = 6;
constexpr qint32 kAnsi = 1252;

// A null name marks the parameter that is computed from the network table instead of held; its
// fallback is never used, and it must stay read only because a write needs a name.
struct HubParameter
{
    quint8 number;
    qint32 length; // bytes
    const char* name;
    const char* fallback; // what a hub never written holds
    bool writable;
};

// The configured end-points have no name: they are the size of the table.
const HubParameter kFieldHubFramesParameters[] = {
    {0x01, 1, "Battery", "00", false},
    {0x10, 1, nullptr, nullptr, false},
    {0x11, 1, "SchedulerType", "03", true},
    {0x12, 1, "Period", "00", true},
    {0x13, 6, "StartDate", "010709030000", true},
    {0x14, 1, "Hour", "00", true},
    {0x15, 1, "Day", "00", true},
};

const HubParameter* fieldHubFramesFindParameter(qint32 number)
{
    for (const HubParameter& parameter : kFieldHubFramesParameters)
        if (parameter.number == number) return &parameter;
    return nullptr;
}

// Keeps the low eight bits, so the result is two digits whatever comes in: 10 gives "0A", 256
// gives "00" and -1 gives "FF".
QString byteText(qint32 value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// Past the end of the frame mid() returns a shorter text, which the size test refuses, so callers
// may probe any position. The sign tests are needed because toInt would take "+5" as a number.
bool readByte(const QString& frame, qint32 at, qint32& value)
{
    const QString text = frame.mid(at, 2);
    bool ok = false;
    value = text.toInt(&ok, 16);
    return ok && text.size() == 2 && text.at(0) != QLatin1Char('+') && text.at(0) != QLatin1Char('-');
}

// An empty text passes; an odd length fails on its last, single digit.
bool isHexBytes(const QString& text)
{
    qint32 unused = 0;
    for (qint32 i = 0; i < text.size(); i += 2)
        if (!readByte(text, i, unused)) return false;
    return text.size() % 2 == 0;
}

QString fieldHubFramesHeld(const FieldDevice& device, const QString& name, const QDateTime& now,
                           const char* fallback)
{
    return device.holds(name) ? device.value(name, now) : QString::fromLatin1(fallback);
}

QString fieldHubFramesParameterValue(const FieldDevice& device, const HubParameter& parameter,
                                     const QDateTime& now)
{
    if (!parameter.name) return byteText(qint32(device.networkTable.size()));
    return fieldHubFramesHeld(device, QString::fromLatin1(parameter.name), now, parameter.fallback);
}

// Whether the hub keeps the value written to the parameter.
bool takes(const HubParameter* parameter, const QString& value)
{
    // This test comes first so that the lines below can rely on a parameter, and the caller on a
    // name to write under.
    if (!parameter || !parameter->writable) return false;
    QDateTime unused;
    if (parameter->number == 0x13) return ReadHubFrameDate(value, unused);
    qint32 hour = 0;
    // The byte is binary, not decimal digits: "17" is 23 and is kept, "18" is 24 and is refused.
    if (parameter->number == 0x14) return readByte(value, 0, hour) && hour <= 23;
    return true;
}

QDateTime hubNow(const FieldDevice& device, const QDateTime& now)
{
    return now.addSecs(fieldHubFramesHeld(device, QStringLiteral("ClockOffset"), now, "0").toLongLong());
}

} // namespace

// Qt counts Monday 1 to Sunday 7, so the remainder by 7 turns Sunday into 0. Thursday 31 December
// 2009, 23:30 becomes "1F0C0904171E".
QString HubFrameDate(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    return byteText(date.day()) + byteText(date.month()) + byteText(date.year() % 100) +
           byteText(date.dayOfWeek() % 7) + byteText(time.hour()) + byteText(time.minute());
}

// Leaves when unchanged on failure.
bool ReadHubFrameDate(const QString& digits, QDateTime& when)
{
    qint32 b[kDateBytes] = {};
    if (digits.size() != 2 * kDateBytes) return false;
    for (qint32 i = 0; i < kDateBytes; ++i)
        if (!readByte(digits, 2 * i, b[i])) return false;
    const QDate date(2000 + b[2], b[1], b[0]);
    const QTime time(b[4], b[5]);
    // A year byte above 99 would still make a valid QDate, up to 2255, so it is refused
    // separately. The weekday must agree with the date: "010709030000" passes because 1 July 2009
    // was a Wednesday.
    if (b[2] > 99 || !date.isValid() || !time.isValid() || date.dayOfWeek() % 7 != b[3]) return false;
    when = QDateTime(date, time);
    return true;
}

// One unknown number or wrong length leaves the whole request unanswered. With nothing held yet,
// "100211011201" gives "9002110103120100".
bool hubReadParameters(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    qint32 count = 0;
    if (!readByte(frame, 2, count) || frame.size() != 4 + 4 * count || count == 0) return false;
    QString values;
    for (qint32 i = 0; i < count; ++i) {
        qint32 number = 0, length = 0;
        readByte(frame, 4 + 4 * i, number);
        readByte(frame, 6 + 4 * i, length);
        const HubParameter* parameter = fieldHubFramesFindParameter(number);
        if (!parameter || parameter->length != length) return false;
        values += byteText(number) + byteText(length) + fieldHubFramesParameterValue(device, *parameter, now);
    }
    answer = QStringLiteral("90") + byteText(count) + values;
    return true;
}

bool hubWriteParameters(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    qint32 count = 0;
    if (!readByte(frame, 2, count) || count == 0) return false;
    QString statuses;
    qint32 at = 4;
    for (qint32 i = 0; i < count; ++i) {
        qint32 number = 0, length = 0;
        // The size is tested before the value is cut out, since mid() would silently return a
        // shorter one.
        if (!readByte(frame, at, number) || !readByte(frame, at + 2, length) ||
            frame.size() < at + 4 + 2 * length || !isHexBytes(frame.mid(at + 4, 2 * length)))
            return false;
        const HubParameter* parameter = fieldHubFramesFindParameter(number);
        const QString value = frame.mid(at + 4, 2 * length);
        // A refused parameter only gets status 01 and the walk goes on, as its length is in the
        // frame: "1101140117" gives "91011400", while hour "18" gives "91011401".
        const bool kept = parameter && parameter->length == length && takes(parameter, value);
        if (kept) device.write(QString::fromLatin1(parameter->name), value, now);
        statuses += byteText(number) + (kept ? QStringLiteral("00") : QStringLiteral("01"));
        at += 4 + 2 * length;
    }
    // Digits left over after the counted parameters make the frame malformed.
    if (at != frame.size()) return false;
    answer = QStringLiteral("91") + byteText(count) + statuses;
    return true;
}

bool hubReadClock(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    if (frame != QLatin1String("12")) return false;
    answer = QStringLiteral("92") + HubFrameDate(hubNow(device, now));
    return true;
}

bool hubSetClock(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    if (frame.size() != 2 + 2 * kDateBytes || !isHexBytes(frame)) return false;
    QDateTime when;
    if (!ReadHubFrameDate(frame.mid(2), when)) {
        answer = QStringLiteral("9301");
        return true;
    }
    // The frame carries no seconds, so they count as zero: setting 10:05 when the field's clock
    // shows 10:00:30 stores 270, which hubNow adds back on each read.
    device.write(QStringLiteral("ClockOffset"), QString::number(now.secsTo(when)), now);
    answer = QStringLiteral("9300");
    return true;
}

bool hubReadName(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    if (frame != QLatin1String("14")) return false;
    QByteArray bytes =
        platform::toCodePage(fieldHubFramesHeld(device, QStringLiteral("FriendlyName"), now, ""), kAnsi);
    // leftJustified pads but does not cut, so left() has to shorten a long name first. Both count
    // code page bytes, which keeps the answer at 64 digits after "94".
    bytes = bytes.left(kNameBytes).leftJustified(kNameBytes, ' ');
    answer = QStringLiteral("94") + QString::fromLatin1(bytes.toHex().toUpper());
    return true;
}

bool hubWriteName(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    if (frame.size() != 2 + 2 * kNameBytes || !isHexBytes(frame)) return false;
    const QByteArray bytes = QByteArray::fromHex(frame.mid(2).toLatin1());
    QString name = platform::fromCodePage(bytes, kAnsi);
    // Trailing blanks are the padding of the fixed field, so a name cannot end in one, and 32
    // blanks store an empty name.
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    device.write(QStringLiteral("FriendlyName"), name, now);
    answer = QStringLiteral("9500");
    return true;
}

bool hubReadDataKind(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    if (frame != QLatin1String("22")) return false;
    answer = QStringLiteral("A201") + fieldHubFramesHeld(device, QStringLiteral("DataKind"), now, "01");
    return true;
}

bool hubWriteDataKind(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    // The length byte 01 is part of the form, so another length gets no answer, while an unlisted
    // code gets A301.
    if (frame.size() != 6 || !frame.startsWith(QLatin1String("2301"))) return false;
    const QString code = frame.mid(4);
    if (code != QLatin1String("01") && code != QLatin1String("03") && code != QLatin1String("07")) {
        answer = QStringLiteral("A301");
        return true;
    }
    device.write(QStringLiteral("DataKind"), code, now);
    answer = QStringLiteral("A300");
    return true;
}

bool hubReadInternalRSSI(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    if (frame != QLatin1String("20")) return false;
    const qint32 internal = fieldHubFramesHeld(device, QStringLiteral("InternalRSSI"), now, "0").toInt();
    // The level is held in decimal and the battery in hexadecimal, hence the two bases: a level of
    // "40" travels as 28, a battery of "10" as 10.
    answer = QStringLiteral("A01C") + byteText(internal) + byteText(device.level) +
             byteText(fieldHubFramesHeld(device, QStringLiteral("Battery"), now, "00").toInt(nullptr, 16));
    return true;
}

} // namespace drivers
