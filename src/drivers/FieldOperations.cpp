/*
 * Holds the tables that say which frames, driver operations and modem operations the simulated
 * devices take, and the handlers behind many of the rows. A caller looks up a row by driver and by
 * frame prefix or operation name, and RunFieldOperation passes a driver operation to the code its
 * row names. The handlers share one pattern: check the request, read or write named values or
 * memory of the FieldDevice, and build a one-element XML answer. Handlers that write check the
 * whole request first, so a refused one changes nothing. Lookups return the first matching row, so
 * the order of rows matters where prefixes overlap.
 */
#include "drivers/FieldOperations.h"

#include "drivers/FieldDatrixOperations.h"
#include "drivers/FieldDevice.h"
#include "drivers/FieldFrames.h"
#include "drivers/FieldHubFrames.h"
#include "drivers/FieldNetworkFrames.h"
#include "drivers/FieldProfileOperations.h"
#include "drivers/FieldSynchronization.h"
#include "drivers/XmlText.h"
#include "platform/SystemLocale.h"
#include "platform/XmlDom.h"

#include <QList>
#include <QPair>

namespace drivers {

// The error text for a request whose values are refused, set by the handlers here and by the
// gateway operations on the network table.
const QString kRefusedValue = QStringLiteral("invalid parameter value : ");
const QString kBadRequest = QStringLiteral("invalid XML request");

FieldNeighbours::~FieldNeighbours() = default;

namespace {

using Attributes = QList<QPair<QString, QString>>;

// The largest unsigned 32-bit number, 2^32 - 1, kept as text because it is compared with and
// written into attributes. In an answer it marks an input the module lacks; in a request it means
// "leave this input alone".
const QString kNoIndex = QStringLiteral("4294967295");
// The position of a letter is the input's number from 0, so A is 0 and D is 3. Names such as
// "IndexA" or "SensorA" are built from these letters.
const QString kFieldOperationsLetters = QStringLiteral("ABCD");

// Attributes come out in the order of the list, so the caller decides the order of the answer.
// Children must already be finished XML, since they are put in without quoting.
QString element(const QString& name, const Attributes& attributes, const QString& children = QString())
{
    QString xml = QLatin1Char('<') + name;
    for (const auto& [attribute, value] : attributes)
        xml += QLatin1Char(' ') + attribute + QLatin1Char('=') + Quoted(value);
    // An element without children closes itself; a parent whose list of children turned out empty
    // takes the same form.
    if (children.isEmpty()) return xml + QStringLiteral(" />");
    return xml + QLatin1Char('>') + children + QStringLiteral("</") + name + QLatin1Char('>');
}

// The fallback serves only a value the device does not hold. A value held as empty text is
// returned as it is.
QString fieldOperationsHeld(const FieldDevice& device, const QString& name, const QDateTime& now,
                            const QString& otherwise)
{
    return device.holds(name) ? device.value(name, now) : otherwise;
}

bool fieldOperationsRefuse(QString& error)
{
    // Sets the error and returns false in one step, so a handler can refuse with a single return
    // statement.
    error = kRefusedValue;
    return false;
}

qint32 inputCount(const FieldDevice& device, const QDateTime& now)
{
    // Text that is no number counts as 0, and a number outside the range is pulled to its edge, so
    // "7" gives 4. The upper limit matches the four input letters.
    return qBound(
        0, fieldOperationsHeld(device, QStringLiteral("NbCounters"), now, QStringLiteral("0")).toInt(), 4);
}

// The text must have exactly the given number of digits: "1A" read as 2 digits gives 26, while "1"
// is refused. The value is written even when the result is false, so callers look at the result
// first.
bool fieldOperationsReadHex(const QString& text, qint32 digits, qint32& value)
{
    bool ok = false;
    value = text.toInt(&ok, 16);
    return ok && text.size() == digits;
}

// E2PROM requests: Number 1 or 3, Address of 4 hexadecimal digits, Length 1 to 141, in range.
bool memoryRange(const platform::XmlNode& request, qint32& e2prom, qint32& start, qint32& length)
{
    bool numberOk = false, lengthOk = false;
    e2prom = request.getAttribute(QStringLiteral("Number")).toInt(&numberOk);
    length = request.getAttribute(QStringLiteral("Length")).toInt(&lengthOk);
    // The order of the tests counts: the address is read into start before the sum uses it. The
    // end may touch the top of the 64 KB space but not pass it: address FFFF takes a length of 1
    // and refuses 2.
    return numberOk && lengthOk && (e2prom == 1 || e2prom == 3) &&
           fieldOperationsReadHex(request.getAttribute(QStringLiteral("Address")), 4, start) && length >= 1 &&
           length <= 141 && start + length <= 0x10000;
}

bool getFirmware(FieldDevice& device, const platform::XmlNode&, const QDateTime& now, QString& answer,
                 QString&)
{
    answer = element(QStringLiteral("Firmware"),
                     {{QStringLiteral("Version"), device.value(QStringLiteral("Firmware"), now)}});
    return true;
}

bool readEEPROM(FieldDevice& device, const platform::XmlNode& request, const QDateTime&, QString& answer,
                QString& error)
{
    qint32 e2prom = 0, start = 0, length = 0;
    if (!memoryRange(request, e2prom, start, length)) return fieldOperationsRefuse(error);
    // The length is counted in bytes, the same unit memoryRange checked.
    answer = element(QStringLiteral("EEPROM"),
                     {{QStringLiteral("Data"), device.readMemory(e2prom, start, length)}});
    return true;
}

bool writeEEPROM(FieldDevice& device, const platform::XmlNode& request, const QDateTime&, QString& answer,
                 QString& error)
{
    qint32 e2prom = 0, start = 0, length = 0;
    const QString data = request.getAttribute(QStringLiteral("Data"));
    qint32 unused = 0;
    // Each byte takes two digits, so a length of 3 needs exactly 6 digits of data. Too much data
    // is refused just like too little.
    if (!memoryRange(request, e2prom, start, length) || data.size() != 2 * length)
        return fieldOperationsRefuse(error);
    // The data is read pair by pair because up to 282 digits would not fit one 32-bit number. The
    // values are thrown away: the loop only proves that every pair reads as a number before
    // anything is written.
    for (qint32 i = 0; i < length; ++i)
        if (!fieldOperationsReadHex(data.mid(2 * i, 2), 2, unused)) return fieldOperationsRefuse(error);
    device.writeMemory(e2prom, start, data);
    answer = element(QStringLiteral("EEPROM"), {{QStringLiteral("Result"), QStringLiteral("OK")}});
    return true;
}

// "81" or "91", a comma and the digits; the empty text where no number is given. The service
// number may come without digits.
bool isFrameNumber(const QString& text, bool emptyAllowed)
{
    // Whether a missing number is acceptable is the caller's choice: the GSM number and the
    // authorized numbers may be empty, the service number may not.
    if (text.isEmpty()) return emptyAllowed;
    if (!text.startsWith(QLatin1String("81,")) && !text.startsWith(QLatin1String("91,"))) return false;
    // The digits start behind the three characters of the prefix. For "81," alone the loop has
    // nothing to test, so the text passes.
    for (const QChar c : text.mid(3))
        if (!c.isDigit()) return false;
    return true;
}

bool isDigits(const QString& text, qint32 fewest, qint32 most)
{
    // Both limits are inclusive, so the PIN check with 4 and 8 takes "1234" and "12345678" and
    // refuses "123".
    if (text.size() < fewest || text.size() > most) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Both the split of the Numbers attribute and the value names Number1 to Number8 depend on this
// count, in the writing and in the reading handler.
constexpr qint32 kAuthorizedNumbers = 8;
constexpr qint32 kErrorTableSize = 29;

// Nothing is kept unless every value is one the gateway takes: a SIM PIN of 4 to 8 digits, the
// eight authorized numbers, the fixed block of 18 hexadecimal digits.
bool setParameters(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                   QString& answer, QString& error)
{
    const QString gsm = request.getAttribute(QStringLiteral("GsmNumber"));
    const QString pin = request.getAttribute(QStringLiteral("Pin"));
    // Empty parts are kept, so a list of eight always has seven semicolons, and an unused place is
    // simply empty. Seven semicolons alone give eight empty numbers, which pass.
    const QStringList numbers = request.getAttribute(QStringLiteral("Numbers")).split(QLatin1Char(';'));
    const QString fixed = request.getAttribute(QStringLiteral("Fixed"));
    const QString service = request.getAttribute(QStringLiteral("ServiceNumber"));
    qint32 unused = 0;
    bool ok = isFrameNumber(gsm, true) && isDigits(pin, 4, 8) && numbers.size() == kAuthorizedNumbers &&
              fixed.size() == 18 && isFrameNumber(service, false);
    // Runs only once the size is known to be 18, so each step finds a full pair of digits; nine
    // pairs are tested.
    for (qint32 i = 0; ok && i < fixed.size(); i += 2)
        ok = fieldOperationsReadHex(fixed.mid(i, 2), 2, unused);
    for (const QString& number : numbers)
        ok = ok && isFrameNumber(number, true);
    if (!ok) return fieldOperationsRefuse(error);
    // From here on nothing can refuse the request, so the values are written as one consistent
    // set.
    device.write(QStringLiteral("GsmNumber"), gsm, now);
    device.write(QStringLiteral("Pin"), pin, now);
    // The list counts from 0 and the value names from 1: the first entry goes to Number1, the
    // eighth to Number8. getParameters reads them back under the same names.
    for (qint32 i = 0; i < kAuthorizedNumbers; ++i)
        device.write(QStringLiteral("Number%1").arg(i + 1), numbers.at(i), now);
    // Stored in upper case, so the block reads back the same whichever case it was sent in.
    device.write(QStringLiteral("Fixed"), fixed.toUpper(), now);
    device.write(QStringLiteral("ServiceNumber"), service, now);
    answer = element(QStringLiteral("Parameters"), {{QStringLiteral("Result"), QStringLiteral("OK")}});
    return true;
}

// A gateway never written answers empty values.
bool getParameters(FieldDevice& device, const platform::XmlNode&, const QDateTime& now, QString& answer,
                   QString&)
{
    // The values are asked for without a fallback of their own, unlike in the handlers that use
    // fieldOperationsHeld.
    Attributes attributes = {{QStringLiteral("GsmNumber"), device.value(QStringLiteral("GsmNumber"), now)},
                             {QStringLiteral("Pin"), device.value(QStringLiteral("Pin"), now)}};
    for (qint32 i = 1; i <= kAuthorizedNumbers; ++i) {
        const QString name = QStringLiteral("Number%1").arg(i);
        attributes.append({name, device.value(name, now)});
    }
    attributes.append({QStringLiteral("Fixed"), device.value(QStringLiteral("Fixed"), now)});
    attributes.append({QStringLiteral("ServiceNumber"), device.value(QStringLiteral("ServiceNumber"), now)});
    answer = element(QStringLiteral("Parameters"), attributes);
    return true;
}

// The table as the gateway holds it, values separated by ";"; a gateway that counted nothing yet
// holds 29 zeros.
bool getErrorTable(FieldDevice& device, const platform::XmlNode&, const QDateTime& now, QString& answer,
                   QString&)
{
    // Joining 29 zeros gives 28 separators, so a fresh gateway answers with as many places as the
    // table has.
    const QString zeros = QStringList(kErrorTableSize, QStringLiteral("0")).join(QLatin1Char(';'));
    answer = element(
        QStringLiteral("ErrorTable"),
        {{QStringLiteral("Values"), fieldOperationsHeld(device, QStringLiteral("ErrorTable"), now, zeros)}});
    return true;
}

bool getRSSI(FieldDevice& device, const platform::XmlNode&, const QDateTime&, QString& answer, QString&)
{
    // The level is written as a decimal number here, whereas GetRSSIValues writes the same level
    // as two hexadecimal digits: 90 here is "5A" there.
    answer = element(QStringLiteral("RSSI"), {{QStringLiteral("Value"), QString::number(device.level)}});
    return true;
}

bool fieldOperationsGetInternalRSSI(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                                    QString& answer, QString&)
{
    // This is a stored value of the device and separate from its level, which getRSSI reports. It
    // reads "0" until the device holds one.
    answer = element(QStringLiteral("RSSI"),
                     {{QStringLiteral("Internal"), fieldOperationsHeld(device, QStringLiteral("InternalRSSI"),
                                                                       now, QStringLiteral("0"))}});
    return true;
}

// Accuracy 0 gives tenths of a degree, each step one more decimal. The driver writes a
// temperature as the PC's locale writes numbers (a decimal comma in French).
bool getTemperature(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                    QString& answer, QString& error)
{
    qint32 accuracy = 0;
    // The request node may be absent, so it is tested before its attribute is asked for. Without a
    // node or without the attribute, the accuracy stays 0.
    if (request && request.hasAttribute(QStringLiteral("Accuracy"))) {
        bool ok = false;
        accuracy = request.getAttribute(QStringLiteral("Accuracy")).toInt(&ok);
        if (!ok || accuracy < 0 || accuracy > 2) return fieldOperationsRefuse(error);
    }
    Attributes attributes;
    // Only the probes the device holds appear in the answer, so a device with one probe gives one
    // attribute and a device with none gives an empty element.
    for (const QString& probe : {QStringLiteral("Temp0"), QStringLiteral("Temp1")}) {
        if (!device.holds(probe)) continue;
        const QString text = device.value(probe, now);
        bool numeric = false;
        const double value = text.toDouble(&numeric);
        // The stored text is parsed with a point and only the result gets the locale's separator.
        // With accuracy 1, "21.456" becomes 21.46, or "21,46" where the separator is a comma. Text
        // that is no number is passed on unchanged.
        attributes.append({probe, numeric ? QString::number(value, 'f', accuracy + 1)
                                                .replace(QLatin1Char('.'), platform::decimalSeparator())
                                          : text});
    }
    answer = element(QStringLiteral("Temperature"), attributes);
    return true;
}

bool getValue(FieldDevice& device, const platform::XmlNode&, const QDateTime& now, QString& answer, QString&)
{
    // A device that holds no value answers with the words "No Sensor" in place of a number, so a
    // reader of this attribute must be ready for text.
    answer = element(QStringLiteral("Value"),
                     {{QStringLiteral("Value"), fieldOperationsHeld(device, QStringLiteral("Value"), now,
                                                                    QStringLiteral("No Sensor"))}});
    return true;
}

// Each input: its state at the start and at the end of the last period, one digit each; once an
// output has been written, its state is the second digit of the input with the same number.
bool getInputs(FieldDevice& device, const platform::XmlNode&, const QDateTime& now, QString& answer, QString&)
{
    QString sensors;
    for (int i = 0; i < kFieldOperationsLetters.size(); ++i) {
        const QChar letter = kFieldOperationsLetters.at(i);
        // Both states sit in one text, start first. "10" gives a start of 1 and an end of 0, and
        // an input never written reads "00".
        const QString states =
            fieldOperationsHeld(device, QStringLiteral("Sensor") + letter, now, QStringLiteral("00"));
        // Outputs are numbered from 1 and inputs lettered from A, so Output1 belongs to input A
        // and Output4 to input D.
        const QString output = QStringLiteral("Output%1").arg(i + 1);
        // A written output replaces only the end state; the start state still comes from the
        // stored pair.
        const QString end = device.holds(output) ? device.value(output, now) : states.mid(1, 1);
        sensors += element(QStringLiteral("Sensor"), {{QStringLiteral("Name"), QString(letter)},
                                                      {QStringLiteral("Start"), states.left(1)},
                                                      {QStringLiteral("End"), end}});
    }
    answer = element(QStringLiteral("Inputs"), {}, sensors);
    return true;
}

bool setOutput(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now, QString& answer,
               QString& error)
{
    // The states are collected first and written in a second loop, so a bad fourth output does not
    // leave the first three switched.
    QStringList states;
    for (int output = 1; output <= 4; ++output) {
        const QString n = QString::number(output);
        const QString state = request.getAttribute(QStringLiteral("Input") + n);
        // All four outputs must be given, each with a state of 0 or 1. The only type taken is "0"
        // and the only level is "1"; other values refuse the whole request.
        if ((state != QLatin1String("0") && state != QLatin1String("1")) ||
            request.getAttribute(QStringLiteral("Type") + n) != QLatin1String("0") ||
            request.getAttribute(QStringLiteral("Level") + n) != QLatin1String("1"))
            return fieldOperationsRefuse(error);
        states.append(state);
    }
    for (int output = 1; output <= 4; ++output)
        device.write(QStringLiteral("Output%1").arg(output), states.at(output - 1), now);
    answer = element(QStringLiteral("Output"), {{QStringLiteral("Result"), QStringLiteral("OK")}});
    return true;
}

// An input the module does not have reads as the largest 32-bit count.
QString indexAnswer(const FieldDevice& device, const QDateTime& now, qint32 inputs)
{
    // With 2 counters and 4 inputs asked for, A and B give their stored index, or "0" if none is
    // stored, and C and D give 4294967295.
    const qint32 count = inputCount(device, now);
    Attributes attributes;
    for (qint32 i = 0; i < inputs; ++i) {
        const QString name = QStringLiteral("Index") + kFieldOperationsLetters.at(i);
        attributes.append(
            {name, i < count ? fieldOperationsHeld(device, name, now, QStringLiteral("0")) : kNoIndex});
    }
    return element(QStringLiteral("Index"), attributes);
}

bool fieldOperationsGetIndex(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                             QString& answer, QString&)
{
    // Both index operations share indexAnswer and differ only in how many inputs they list: two
    // here, four in the global one.
    answer = indexAnswer(device, now, 2);
    return true;
}

bool fieldOperationsGetGlobalIndex(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                                   QString& answer, QString&)
{
    answer = indexAnswer(device, now, 4);
    return true;
}

// Every index given must be a count the module can hold, on an input it has; nothing is kept
// unless all are. The largest count leaves its input as it is, on any input.
bool fieldOperationsSetIndex(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                             QString& answer, QString& error)
{
    // The writes are gathered while the attributes are checked and carried out at the end, since a
    // later attribute can still refuse the request.
    const qint32 count = inputCount(device, now);
    QList<QPair<QString, QString>> writes;
    bool given = false;
    for (const platform::XmlNode& attribute : request.attributes()) {
        const QString name = attribute.baseName();
        // A name must be "Index" and one letter. "IndexC" gives input 2, while "IndexE" or any
        // other attribute gives -1 and refuses the request, so a misspelt name does not go
        // unnoticed.
        const qint32 input = name.size() == 6 && name.startsWith(QLatin1String("Index"))
                                 ? kFieldOperationsLetters.indexOf(name.at(5))
                                 : -1;
        bool ok = false;
        // Parsed as 64 bits so that a number above the 32-bit limit can be recognised and refused
        // instead of wrapping round.
        const qulonglong value = attribute.nodeValue().toULongLong(&ok);
        if (input < 0 || !ok || value > 4294967295ULL) return fieldOperationsRefuse(error);
        given = true;
        // This test stands before the test of the input count, which is why a module with two
        // inputs accepts the largest count for C and D. It makes no write.
        if (attribute.nodeValue() == kNoIndex) continue;
        if (input >= count) return fieldOperationsRefuse(error);
        // The number is written out afresh, so "007" is stored as "7".
        writes.append({name, QString::number(value)});
    }
    // A request without attributes is refused, but one that gives only the largest count is
    // accepted and answered OK although it writes nothing.
    if (!given) return fieldOperationsRefuse(error);
    for (const auto& [name, value] : writes)
        device.write(name, value, now);
    answer = element(QStringLiteral("Index"), {{QStringLiteral("Result"), QStringLiteral("OK")}});
    return true;
}

bool getOperationMode(FieldDevice& device, const platform::XmlNode&, const QDateTime& now, QString& answer,
                      QString&)
{
    // The flags are split into two loops only because NbCounters stands between them in the
    // answer. A flag the device does not hold reads "0".
    Attributes attributes;
    for (const char* flag : {"Reserve", "DatalogLoop", "DatalogMode", "HighLeakDetect", "LowLeakDetect"})
        attributes.append({QString::fromLatin1(flag),
                           fieldOperationsHeld(device, QString::fromLatin1(flag), now, QStringLiteral("0"))});
    // The count is the bounded one, from 0 to 4, and not the stored text, so it agrees with what
    // the index operations use.
    attributes.append({QStringLiteral("NbCounters"), QString::number(inputCount(device, now))});
    for (const char* flag :
         {"WireCutDetect", "ReedDetect", "CumulLevelDetect", "BatteryLifeAlarm", "SendAlarm"})
        attributes.append({QString::fromLatin1(flag),
                           fieldOperationsHeld(device, QString::fromLatin1(flag), now, QStringLiteral("0"))});
    answer = element(QStringLiteral("OperationModes"), attributes);
    return true;
}

// Value and unit bytes by input; a weight never read carries the unit 20.
QString weightAnswer(const FieldDevice& device, const QDateTime& now, const QString& root, qint32 inputs)
{
    // Each input becomes a child element, from InputA on. The number of inputs comes from the
    // operation and not from the module, so an input the module lacks still appears with its
    // fallback, weight 1 and unit 20.
    QString children;
    for (qint32 i = 0; i < inputs; ++i) {
        const QChar letter = kFieldOperationsLetters.at(i);
        children += element(
            QStringLiteral("Input") + letter,
            {{QStringLiteral("Value"),
              fieldOperationsHeld(device, QStringLiteral("Weight") + letter, now, QStringLiteral("1"))},
             {QStringLiteral("Unit"),
              fieldOperationsHeld(device, QStringLiteral("Unit") + letter, now, QStringLiteral("20"))}});
    }
    return element(root, {}, children);
}

bool getPulseWeight(FieldDevice& device, const platform::XmlNode&, const QDateTime& now, QString& answer,
                    QString&)
{
    // The two weight operations differ only in the name of the root element and in listing two or
    // four inputs.
    answer = weightAnswer(device, now, QStringLiteral("PulseWeight"), 2);
    return true;
}

bool getFourInputsPulseWeight(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                              QString& answer, QString&)
{
    answer = weightAnswer(device, now, QStringLiteral("FourInputsPulseWeight"), 4);
    return true;
}

// The gateway's communication mode, the E2PROM 1 byte at 1200: "6100FF86" and the code, 00 for
// SMS or 01 for GPRS, confirmed by the same frame under the command byte plus 0x80.
bool modeFrame(FieldDevice& device, const QString& frame, const QDateTime&, QString& answer)
{
    // The first 8 digits are the prefix that led the frame table to this handler, so only the code
    // remains. The comparison is exact: a longer rest is no match, and the frame is left without
    // an answer.
    const QString code = frame.mid(8);
    if (code != QLatin1String("00") && code != QLatin1String("01")) return false;
    device.writeMemory(1, 0x1200, code);
    answer = QStringLiteral("E100FF86") + code;
    return true;
}

// The gateway's clock: "91", then day, month, year in the century, weekday (Sunday 0), hour,
// minute and second, a byte each. The answer is the gateway's 50-byte status block under the
// command byte plus 0x80 (0x11 once cut to a byte): the clock as set, then the block's other
// bytes, which the simulated gateway leaves at zero.
bool clockFrame(FieldDevice& device, const QString& frame, const QDateTime& now, QString& answer)
{
    constexpr qint32 kBytes = 7;
    // The block counts 50 bytes with its command byte and 49 without it.
    constexpr qint32 kBlockBytes = 49;
    qint32 b[kBytes] = {};
    // The command byte and seven bytes make 16 digits; any other size returns false with no
    // answer.
    if (frame.size() != 2 + 2 * kBytes) return false;
    for (qint32 i = 0; i < kBytes; ++i)
        if (!fieldOperationsReadHex(frame.mid(2 + 2 * i, 2), 2, b[i])) return false;
    // The bytes are plain binary, with day, month and year in that order: 0F 08 18 gives 15 August
    // 2024.
    const QDate date(2000 + b[2], b[1], b[0]);
    const QTime time(b[4], b[5], b[6]);
    // Qt numbers the days from Monday 1 to Sunday 7, so the remainder by 7 turns Sunday into 0 and
    // leaves the others alone. For 15 August 2024, a Thursday, the frame must say 4. A year byte
    // can reach 255, hence the limit of 99.
    if (!date.isValid() || !time.isValid() || b[2] > 99 || date.dayOfWeek() % 7 != b[3]) return false;
    device.write(QStringLiteral("Clock"),
                 QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), now);
    // The seven clock bytes are echoed and 49 - 7 = 42 bytes of zeros follow, 84 digits. With the
    // command byte that makes 2 + 14 + 84 = 100 digits, or 50 bytes.
    answer = QStringLiteral("11") + frame.mid(2) + QString(2 * (kBlockBytes - kBytes), QLatin1Char('0'));
    return true;
}

// The last row: a pulse meter answers every frame of its edition from its memory map.
const FrameOperation kFrameOperations[] = {
    {"Teloma", "6100FF86", modeFrame},
    {"Teloma", "91", clockFrame},
    {"Teloma", "60", gatewayUploadFrame},
    {"Nodarra", "26", hubUploadFrame},
    {"Nodarra", "25", hubRemoveFrame},
    {"Nodarra", "24", hubEraseFrame},
    {"Nodarra", "10", hubReadParameters},
    {"Nodarra", "11", hubWriteParameters},
    {"Nodarra", "12", hubReadClock},
    {"Nodarra", "13", hubSetClock},
    {"Nodarra", "14", hubReadName},
    {"Nodarra", "15", hubWriteName},
    {"Nodarra", "22", hubReadDataKind},
    {"Nodarra", "23", hubWriteDataKind},
    // The level the hub measures on itself.
    {"Nodarra", "20", hubReadInternalRSSI},
    // Sent to the device itself, whatever relays its path has.
    {"Vocan", "30", nullptr, AnswerSynchronizationFrame, true},
    {"Rivlo", "30", nullptr, AnswerSynchronizationFrame, true},
    // A hand-held viewer is reached along its meter's route.
    {"Zentor", "32", AnswerViewerSynchronization},
    {"Rivlo", "", nullptr, AnswerPulseMeterFrame},
};

// A row is found by driver and operation together, so one name can lead to different handlers:
// GetValue runs getValue for a Presko and getInputs for a Datrix. Rows come in two main forms. One
// names a handler, with nullptr in its place when the handler that also needs the neighbours
// follows. The other gives a record kind, with a setting or a number of inputs, and has no
// handler. A second row with the same driver and name would never be reached.
const FieldOperation kOperations[] = {
    {"Teloma", "GetFirmware", "Firmware", getFirmware},
    {"Teloma", "ReadEEPROM", "EEPROM", readEEPROM},
    {"Teloma", "WriteEEPROM", "EEPROM", writeEEPROM},
    {"Teloma", "SetParameters", "Parameters", setParameters},
    {"Teloma", "GetParameters", nullptr, getParameters},
    {"Teloma", "GetErrorTable", nullptr, getErrorTable},
    {"Teloma", "RemoveModule", "Remove", gatewayRemoveModule},
    {"Teloma", "EraseNetworkTable", "NetworkTable", gatewayEraseNetworkTable},
    {"Teloma", "SetAlarmRelayRoute", "AlarmRoute", nullptr, gatewaySetAlarmRelayRoute},
    {"Teloma", "GetRSSIValues", "RSSI", nullptr, concentratorGetRSSIValues, true},
    {"Calden", "GetTemperature", nullptr, getTemperature},
    {"Calden", "GetInternalRSSI", nullptr, fieldOperationsGetInternalRSSI},
    {"Calden", "GetRSSI", nullptr, getRSSI},
    {"Calden", "GetOperatingMode", FieldSetting::OperationModes, FieldRecordKind::Get},
    {"Calden", "SetOperatingMode", FieldSetting::OperationModes, FieldRecordKind::Set},
    {"Calden", "GetApplicationStatus", FieldSetting::ApplicationStatus, FieldRecordKind::Get},
    {"Calden", "SetApplicationStatus", FieldSetting::ApplicationStatus, FieldRecordKind::Set},
    {"Calden", "GetDate", nullptr, ProfileGetDate},
    {"Calden", "SetDate", "Date", ProfileSetDate},
    {"Calden", "GetHighLevelSensor", FieldSetting::HighLevel, FieldRecordKind::Get},
    {"Calden", "SetHighLevelSensor", FieldSetting::HighLevel, FieldRecordKind::Set},
    {"Calden", "GetLowLevelSensor", FieldSetting::LowLevel, FieldRecordKind::Get},
    {"Calden", "SetLowLevelSensor", FieldSetting::LowLevel, FieldRecordKind::Set},
    {"Calden", "GetAlarmConfig", FieldSetting::AlarmConfiguration, FieldRecordKind::Get},
    {"Calden", "SetAlarmConfig", FieldSetting::AlarmConfiguration, FieldRecordKind::Set},
    {"Calden", "GetLevelOverflow", nullptr, ProfileGetLevelOverflow},
    {"Calden", "GetBatteryLifeCounter", nullptr, ProfileGetBatteryLifeCounter},
    {"Calden", "GetBatteryLifeDate", nullptr, ProfileGetBatteryLifeDate},
    {"Calden", "GetSpecificParameter", nullptr, ProfileGetSpecificParameter},
    {"Calden", "GetResistorCalibration", nullptr, ProfileGetResistorCalibration},
    {"Calden", "GetResistorSensor", nullptr, ProfileGetResistorSensor},
    {"Calden", "GetDatalogPeriod", FieldSetting::DatalogPeriod, FieldRecordKind::Get},
    {"Calden", "SetDatalogPeriod", FieldSetting::DatalogPeriod, FieldRecordKind::Set},
    {"Calden", "GetWeeklyDatalog", FieldSetting::WeeklyDatalog, FieldRecordKind::Get},
    {"Calden", "SetWeeklyDatalog", FieldSetting::WeeklyDatalog, FieldRecordKind::Set},
    {"Calden", "GetMonthlyDatalog", FieldSetting::MonthlyDatalog, FieldRecordKind::Get},
    {"Calden", "SetMonthlyDatalog", FieldSetting::MonthlyDatalog, FieldRecordKind::Set},
    {"Calden", "GetLoggedValues", nullptr, ProfileGetLoggedValues},
    {"Calden", "GetDatalogCount", nullptr, ProfileGetDatalogCount},
    {"Calden", "GetNumberOfLogLoops", nullptr, ProfileGetNumberOfLogLoops},
    {"Calden", "GetExtendedDatalog", "ExtendedDatalog", ProfileGetExtendedDatalog},
    {"Presko", "GetValue", nullptr, getValue},
    {"Presko", "GetRSSI", nullptr, getRSSI},
    {"Presko", "GetOperatingMode", FieldSetting::OperationModes, FieldRecordKind::Get},
    {"Presko", "SetOperatingMode", FieldSetting::OperationModes, FieldRecordKind::Set},
    {"Presko", "GetApplicationStatus", FieldSetting::SensorStatus, FieldRecordKind::Get},
    {"Presko", "SetApplicationStatus", FieldSetting::SensorStatus, FieldRecordKind::Set},
    {"Presko", "GetDate", nullptr, ProfileGetDate},
    {"Presko", "SetDate", "Date", ProfileSetDate},
    {"Presko", "GetDatalogPeriod", FieldSetting::DatalogPeriod, FieldRecordKind::Get},
    {"Presko", "SetDatalogPeriod", FieldSetting::DatalogPeriod, FieldRecordKind::Set},
    {"Presko", "GetWeeklyDatalog", FieldSetting::WeeklyDatalog, FieldRecordKind::Get},
    {"Presko", "SetWeeklyDatalog", FieldSetting::WeeklyDatalog, FieldRecordKind::Set},
    {"Presko", "GetMonthlyDatalog", FieldSetting::MonthlyDatalog, FieldRecordKind::Get},
    {"Presko", "SetMonthlyDatalog", FieldSetting::MonthlyDatalog, FieldRecordKind::Set},
    {"Presko", "GetLoggedValues", nullptr, ProfileGetLoggedValues},
    {"Presko", "GetDatalogCount", nullptr, ProfileGetDatalogCount},
    {"Presko", "GetExtendedDatalog", "ExtendedDatalog", ProfileGetExtendedDatalog},
    {"Presko", "GetHighLevelSensor", FieldSetting::SensorHighLevel, FieldRecordKind::Get},
    {"Presko", "SetHighLevelSensor", FieldSetting::SensorHighLevel, FieldRecordKind::Set},
    {"Presko", "GetLowLevelSensor", FieldSetting::SensorLowLevel, FieldRecordKind::Get},
    {"Presko", "SetLowLevelSensor", FieldSetting::SensorLowLevel, FieldRecordKind::Set},
    {"Presko", "GetAlarmConfig", FieldSetting::SensorAlarmConfiguration, FieldRecordKind::Get},
    {"Presko", "SetAlarmConfig", FieldSetting::SensorAlarmConfiguration, FieldRecordKind::Set},
    {"Presko", "GetLevelOverflow", nullptr, ProfileGetLevelOverflow},
    {"Presko", "GetBatteryLifeCounter", nullptr, ProfileGetBatteryLifeCounter},
    {"Presko", "GetBatteryLifeDate", nullptr, ProfileGetSensorBatteryLifeDate},
    {"Vasko", "GetValue", nullptr, getValue},
    {"Vasko", "GetRSSI", nullptr, getRSSI},
    {"Vasko", "GetOperatingMode", FieldSetting::OperationModes, FieldRecordKind::Get},
    {"Vasko", "SetOperatingMode", FieldSetting::OperationModes, FieldRecordKind::Set},
    {"Vasko", "GetApplicationStatus", FieldSetting::SensorStatus, FieldRecordKind::Get},
    {"Vasko", "SetApplicationStatus", FieldSetting::SensorStatus, FieldRecordKind::Set},
    {"Vasko", "GetDate", nullptr, ProfileGetDate},
    {"Vasko", "SetDate", "Date", ProfileSetDate},
    {"Vasko", "GetDatalogPeriod", FieldSetting::DatalogPeriod, FieldRecordKind::Get},
    {"Vasko", "SetDatalogPeriod", FieldSetting::DatalogPeriod, FieldRecordKind::Set},
    {"Vasko", "GetWeeklyDatalog", FieldSetting::WeeklyDatalog, FieldRecordKind::Get},
    {"Vasko", "SetWeeklyDatalog", FieldSetting::WeeklyDatalog, FieldRecordKind::Set},
    {"Vasko", "GetMonthlyDatalog", FieldSetting::MonthlyDatalog, FieldRecordKind::Get},
    {"Vasko", "SetMonthlyDatalog", FieldSetting::MonthlyDatalog, FieldRecordKind::Set},
    {"Vasko", "GetLoggedValues", nullptr, ProfileGetLoggedValues},
    {"Vasko", "GetDatalogCount", nullptr, ProfileGetDatalogCount},
    {"Vasko", "GetExtendedDatalog", "ExtendedDatalog", ProfileGetExtendedDatalog},
    {"Vasko", "GetHighLevelSensor", FieldSetting::SensorHighLevel, FieldRecordKind::Get},
    {"Vasko", "SetHighLevelSensor", FieldSetting::SensorHighLevel, FieldRecordKind::Set},
    {"Vasko", "GetLowLevelSensor", FieldSetting::SensorLowLevel, FieldRecordKind::Get},
    {"Vasko", "SetLowLevelSensor", FieldSetting::SensorLowLevel, FieldRecordKind::Set},
    {"Vasko", "GetAlarmConfig", FieldSetting::SensorAlarmConfiguration, FieldRecordKind::Get},
    {"Vasko", "SetAlarmConfig", FieldSetting::SensorAlarmConfiguration, FieldRecordKind::Set},
    {"Vasko", "GetLevelOverflow", nullptr, ProfileGetLevelOverflow},
    {"Vasko", "GetBatteryLifeCounter", nullptr, ProfileGetBatteryLifeCounter},
    {"Vasko", "GetBatteryLifeDate", nullptr, ProfileGetBatteryLifeDate},
    {"Datrix", "GetValue", nullptr, getInputs},
    {"Datrix", "SetOutput", "Output", setOutput},
    {"Datrix", "GetRSSI", nullptr, getRSSI},
    {"Datrix", "GetDatalog", nullptr, DatrixGetDatalog},
    {"Datrix", "GetExtendedDatalog", "ExtendedDatalog", DatrixGetExtendedDatalog},
    {"Datrix", "GetDate", nullptr, ProfileGetDate},
    {"Datrix", "GetAlarmConfig", nullptr, DatrixGetAlarmConfig},
    {"Datrix", "GetInputParameters", nullptr, DatrixGetInputParameters},
    {"Datrix", "GetOutputParams", nullptr, DatrixGetOutputParams},
    {"Datrix", "GetDatalogCount", nullptr, DatrixGetDatalogCount},
    {"Datrix", "GetBatteryLifeDate", nullptr, ProfileGetBatteryLifeDate},
    {"Datrix", "GetOperatingMode", nullptr, DatrixGetOperatingMode},
    {"Datrix", "GetApplicationStatus", nullptr, DatrixGetApplicationStatus},
    {"Datrix", "SetDate", "Date", ProfileSetDate},
    {"Datrix", "SetAlarmConfig", "AlarmConfiguration", DatrixSetAlarmConfig},
    {"Datrix", "SetInputParameters", "InputParameters", DatrixSetInputParameters},
    {"Datrix", "SetOutputParams", "OutputPulseDuration", DatrixSetOutputParams},
    {"Datrix", "SetOperatingMode", "OperationModes", DatrixSetOperatingMode},
    {"Datrix", "SetApplicationStatus", "Status", DatrixSetApplicationStatus},
    {"Rivlo", "GetIndex", nullptr, fieldOperationsGetIndex},
    {"Rivlo", "GetGlobalIndex", nullptr, fieldOperationsGetGlobalIndex},
    {"Rivlo", "SetIndex", "Index", fieldOperationsSetIndex},
    {"Rivlo", "GetOperationMode", nullptr, getOperationMode},
    {"Rivlo", "GetPulseWeight", nullptr, getPulseWeight},
    {"Rivlo", "GetFourInputsPulseWeight", nullptr, getFourInputsPulseWeight},
    {"Rivlo", "GetRSSI", nullptr, getRSSI},
    {"Rivlo", "GetOperatingMode", FieldSetting::PulseMeterOperationModes, FieldRecordKind::Get},
    {"Rivlo", "SetOperatingMode", "OperationModes", PulseMeterSetOperatingMode},
    {"Rivlo", "GetApplicationStatus", FieldSetting::PulseMeterStatus, FieldRecordKind::Get},
    {"Rivlo", "SetApplicationStatus", FieldSetting::PulseMeterStatus, FieldRecordKind::Set},
    {"Rivlo", "GetDate", nullptr, ProfileGetDate},
    {"Rivlo", "SetDate", "Date", ProfileSetDate},
    {"Rivlo", "GetDatalogPeriod", FieldSetting::DatalogPeriod, FieldRecordKind::Get},
    {"Rivlo", "SetDatalogPeriod", FieldSetting::DatalogPeriod, FieldRecordKind::Set},
    {"Rivlo", "GetWeeklyDatalog", FieldSetting::WeeklyDatalog, FieldRecordKind::Get},
    {"Rivlo", "SetWeeklyDatalog", FieldSetting::WeeklyDatalog, FieldRecordKind::Set},
    {"Rivlo", "GetMonthlyDatalog", FieldSetting::MonthlyDatalog, FieldRecordKind::Get},
    {"Rivlo", "SetMonthlyDatalog", FieldSetting::MonthlyDatalog, FieldRecordKind::Set},
    {"Rivlo", "GetDataLog", nullptr, PulseMeterGetDataLog},
    {"Rivlo", "GetExtendedIndex", nullptr, PulseMeterGetExtendedIndex},
    {"Rivlo", "SetPulseWeight", "PulseWeight", FieldRecordKind::SetPulseWeights, 2},
    {"Rivlo", "SetFourInputsPulseWeight", "FourInputsPulseWeight", FieldRecordKind::SetPulseWeights, 4},
    {"Rivlo", "GetAlarmConfig", FieldSetting::PulseMeterAlarmConfiguration, FieldRecordKind::Get},
    {"Rivlo", "SetAlarmConfig", FieldSetting::PulseMeterAlarmConfiguration, FieldRecordKind::Set},
    {"Rivlo", "GetLevelOverflow", nullptr, PulseMeterGetLevelOverflow},
    {"Rivlo", "GetBatteryLifeCounter", nullptr, ProfileGetBatteryLifeCounter},
    {"Rivlo", "GetBatteryLifeDate", nullptr, PulseMeterGetBatteryLifeDate},
    {"Rivlo", "GetLowLeak", nullptr, FieldRecordKind::GetLowLeaks, 2},
    {"Rivlo", "GetFourInputsLowLeak", nullptr, FieldRecordKind::GetLowLeaks, 4},
    {"Rivlo", "SetLowLeak", nullptr, FieldRecordKind::SetLowLeaks, 2},
    {"Rivlo", "SetFourInputsLowLeak", "FourInputsLowLeak", FieldRecordKind::SetLowLeaks, 4},
    {"Rivlo", "GetHighLeak", nullptr, FieldRecordKind::GetHighLeaks, 2},
    {"Rivlo", "GetFourInputsHighLeak", nullptr, FieldRecordKind::GetHighLeaks, 4},
    {"Rivlo", "SetHighLeak", nullptr, FieldRecordKind::SetHighLeaks, 2},
    {"Rivlo", "SetFourInputsHighLeak", "FourInputsHighLeak", FieldRecordKind::SetHighLeaks, 4},
    {"Vocan", "GetRSSI", nullptr, getRSSI},
    {"Nodarra", "GetRSSI", nullptr, getRSSI},
};

// The letters give the arguments in order, s for a text, i for a number and b for a flag, as the
// SDPParameters row shows with its note. The last column names the value a Setting row stands for
// and is nullptr in the other rows.
const ModemOperation kModemOperations[] = {
    {"RadioExchange", "sssi", ModemOperation::FrameExchange, nullptr},
    {"RadioExchangeMultiFrame", "sssi", ModemOperation::FrameExchange, nullptr},
    {"RadioExchangeDirect", "sssi", ModemOperation::FrameExchange, nullptr},
    {"RadioExchangeEcho", "sssiib", ModemOperation::FrameExchange, nullptr},
    {"SetModemSwitch", "i", ModemOperation::Setting, "ModemSwitch"},
    {"SetModemTiming", "i", ModemOperation::Setting, "ModemTiming"},
    {"SetSDPOption", "i", ModemOperation::Setting, "SDPOption"},
    // remote flag, address, initial-search flag, nine numbers, device class
    {"SetSDPParameters", "bsiiiiiiiiiis", ModemOperation::SDPParameters, nullptr},
    {"StartSDPSearch", "bs", ModemOperation::SDPSearch, nullptr},
};

} // namespace

// The name must match exactly, case included. The result points into a constant table, so it stays
// valid and must not be deleted; nullptr means there is no such operation.
const ModemOperation* FindModemOperation(const QString& operation)
{
    for (const ModemOperation& row : kModemOperations)
        if (operation == QLatin1String(row.operation)) return &row;
    return nullptr;
}

// The first row whose prefix starts the frame wins, whatever the case of its letters. The empty
// prefix of the last Rivlo row fits every frame, so the "30" row for that driver has to stand
// before it. A driver without a fitting row gives nullptr.
const FrameOperation* FindFrameOperation(const QString& driver, const QString& frame)
{
    for (const FrameOperation& row : kFrameOperations)
        if (driver == QLatin1String(row.driver) &&
            frame.startsWith(QLatin1String(row.prefix), Qt::CaseInsensitive))
            return &row;
    return nullptr;
}

// Both names are compared exactly, case included, unlike the frame prefixes. GetOperationMode and
// GetOperatingMode are therefore two separate operations of a Rivlo.
const FieldOperation* FindFieldOperation(const QString& driver, const QString& operation)
{
    for (const FieldOperation& row : kOperations)
        if (driver == QLatin1String(row.driver) && operation == QLatin1String(row.operation)) return &row;
    return nullptr;
}

// Only a Set row takes the name from its setting. Rows of other kinds return their own text,
// SetPulseWeights among them, and that text can be nullptr, so callers must allow for it.
const char* RequestRoot(const FieldOperation& row)
{
    return row.kind == FieldRecordKind::Set ? FieldSettingRoot(row.setting) : row.requestRoot;
}

bool RunFieldOperation(const FieldOperation& row, const FieldNeighbours& field, FieldDevice& device,
                       const platform::XmlNode& request, const QDateTime& now, QString& answer,
                       QString& error)
{
    // The kind is tested first because rows of the other kinds carry no handler and are served
    // from their record description instead.
    if (row.kind != FieldRecordKind::Own) return RunFieldSetting(row, device, request, now, answer, error);
    // A row of kind Own must have one of the two handlers. Without run it is taken to have
    // runAround, which also receives the neighbours so it can find devices along a route;
    // SetAlarmRelayRoute is such a row.
    if (!row.run) return row.runAround(field, device, request, now, answer, error);
    return row.run(device, request, now, answer, error);
}

} // namespace drivers
