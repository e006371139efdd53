/*
 * Plays the data logger's side of its profile operations against a FieldDevice, which stores the
 * module's named values. Small builder functions describe each record as a list of attributes with
 * a factory value and a check; getRecord and setRecord both work from that description, so the Get
 * and the Set of a record agree on names and order. The logs take another path: one stored string
 * is split into records, which are then counted or written out. Answers are XML text put together
 * by element, and now is handed down because a held value can depend on the time of the request.
 */
#include "drivers/FieldDatrixOperations.h"

#include "drivers/FieldDevice.h"
#include "drivers/FieldOperations.h"
#include "drivers/XmlText.h"
#include "platform/XmlDom.h"

#include <QList>
#include <QPair>

namespace drivers {

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be visible in this file only.
const QString kNoLoggedValues = QStringLiteral("no logged values");

namespace {

using Attributes = QList<QPair<QString, QString>>;

// Whether the module takes the text, and the value it then keeps.
using Check = bool (*)(const QString& text, QString& kept);

// One attribute of a record's description. The check is a plain function pointer and cannot carry
// limits with it, which is why each range below has a function of its own.
struct Attribute
{
    QString name;
    QString factory; // what a module never written holds
    Check check;
};

struct Record
{
    QString root;
    QList<Attribute> attributes;
};

// The spelling kept is the one in the list, so "true" and "TRUE" are both stored as "True" and a
// reader meets one form.
bool flag(const QString& text, QString& kept)
{
    for (const QString& value : {QStringLiteral("True"), QStringLiteral("False")})
        if (text.compare(value, Qt::CaseInsensitive) == 0) {
            kept = value;
            return true;
        }
    return false;
}

// Both limits are included. toInt accepts a leading plus, and since the callers keep the text as
// written, "+3" would be stored and answered that way; the last test refuses it.
bool wholeIn(const QString& text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= lowest && value <= highest && !text.startsWith(QLatin1Char('+'));
}

// 0 to 3, as the alarm route has three hop attributes. The number is not compared with how many of
// those are filled in.
bool hops(const QString& text, QString& kept)
{
    kept = text;
    return wholeIn(text, 0, 3);
}

bool repeats(const QString& text, QString& kept)
{
    kept = text;
    return wholeIn(text, 0, 5);
}

// As in the neighbouring checks, kept is filled before the verdict is known, so it means something
// only when the result is true.
bool delay(const QString& text, QString& kept)
{
    kept = text;
    return wholeIn(text, 10, 255);
}

bool pulse(const QString& text, QString& kept)
{
    kept = text;
    return wholeIn(text, 1, 20);
}

// Steps of 100 ms as the editor sends them: a number above 0 and below 256, a fraction too.
bool stability(const QString& text, QString& kept)
{
    // Both bounds are excluded: "0.5" passes, "0" and "256" do not. "nan" is refused as well,
    // because its comparisons are false.
    bool ok = false;
    const double value = text.toDouble(&ok);
    kept = text;
    return ok && value > 0 && value < 256;
}

// Upper-casing first lets the single range A to F cover small letters too, and gives stored
// addresses one form.
bool address(const QString& text, QString& kept)
{
    kept = text.toUpper();
    if (text.size() != 12) return false;
    for (const QChar c : kept)
        if (!c.isDigit() && (c < QLatin1Char('A') || c > QLatin1Char('F'))) return false;
    return true;
}

// Builds attributes that start as "False" and share one check. The order of names becomes the
// order in the answer.
QList<Attribute> flags(const QStringList& names)
{
    QList<Attribute> attributes;
    for (const QString& name : names)
        attributes.append({name, QStringLiteral("False"), flag});
    return attributes;
}

Record operationModes()
{
    return {QStringLiteral("OperationModes"),
            flags({QStringLiteral("BatteryLifeAlarm"), QStringLiteral("PeriodicalEmission"),
                   QStringLiteral("DatalogMode"), QStringLiteral("SendAlarm")})};
}

Record status()
{
    return {QStringLiteral("Status"),
            flags({QStringLiteral("BatteryLife"), QStringLiteral("InputUnstable"),
                   QStringLiteral("TORConflictDetect"), QStringLiteral("ResetDetected")})};
}

// A module never written answers 0 hops, 3 repeats and a delay of 10, which is the lowest value
// the delay check takes, so a factory record can be sent back unchanged.
Record alarmConfiguration()
{
    const QString none = QStringLiteral("000000000000");
    return {QStringLiteral("AlarmConfiguration"),
            {{QStringLiteral("AlarmsHops"), QStringLiteral("0"), hops},
             {QStringLiteral("FirstHop"), none, address},
             {QStringLiteral("SecondHop"), none, address},
             {QStringLiteral("ThirdHop"), none, address},
             {QStringLiteral("DestinationForHops"), none, address},
             {QStringLiteral("AlarmNbRepeats"), QStringLiteral("3"), repeats},
             {QStringLiteral("AlarmDelayRepeats"), QStringLiteral("10"), delay}}};
}

// The input number is the outer loop, so LogOpen1 to AlarmCloseLapse1 come first, then the same
// eight names for input 2, and so on. That makes 4 x 8 = 32 flags, followed by 4 stability times;
// a Set must therefore bring 36 attributes.
Record inputParameters()
{
    const char* const stems[] = {"LogOpen",   "LogClose",   "LogOpenLapse",   "LogCloseLapse",
                                 "AlarmOpen", "AlarmClose", "AlarmOpenLapse", "AlarmCloseLapse"};
    QStringList names;
    for (int n = 1; n <= 4; ++n)
        for (const char* stem : stems)
            names.append(QLatin1String(stem) + QString::number(n));
    Record record = {QStringLiteral("InputParameters"), flags(names)};
    for (int n = 1; n <= 4; ++n)
        record.attributes.append(
            {QStringLiteral("StableLapseInput%1").arg(n), QStringLiteral("10"), stability});
    return record;
}

Record outputPulseDuration()
{
    Record record = {QStringLiteral("OutputPulseDuration"), {}};
    for (int n = 1; n <= 4; ++n)
        record.attributes.append(
            {QStringLiteral("PulseDurationOutput%1").arg(n), QStringLiteral("1"), pulse});
    return record;
}

// Children must be finished XML, as they are inserted unchanged, whereas values go through Quoted.
// Without children the element closes itself, so an empty log is answered as a lone Datalog
// element with Count 0.
QString element(const QString& name, const Attributes& attributes, const QString& children = QString())
{
    QString xml = QLatin1Char('<') + name;
    for (const auto& [attribute, value] : attributes)
        xml += QLatin1Char(' ') + attribute + QLatin1Char('=') + Quoted(value);
    if (children.isEmpty()) return xml + QStringLiteral(" />");
    return xml + QLatin1Char('>') + children + QStringLiteral("</") + name + QLatin1Char('>');
}

// The root in front, as in "OperationModes.SendAlarm", keeps records apart from each other and
// from the logs, which are held under bare names. Reading and writing both build the name here, so
// they meet at the same value.
QString heldName(const Record& record, const Attribute& attribute)
{
    return record.root + QLatin1Char('.') + attribute.name;
}

bool getRecord(const Record& record, FieldDevice& device, const QDateTime& now, QString& answer)
{
    Attributes attributes;
    // The factory value is only answered, not stored: after a Get the device still holds nothing
    // under that name.
    for (const Attribute& attribute : record.attributes) {
        const QString name = heldName(record, attribute);
        attributes.append({attribute.name, device.holds(name) ? device.value(name, now) : attribute.factory});
    }
    answer = element(record.root, attributes);
    return true;
}

// Every attribute must be given and taken; the module answers the record as it now holds it.
bool setRecord(const Record& record, FieldDevice& device, const platform::XmlNode& request,
               const QDateTime& now, QString& answer, QString& error)
{
    // Checking and writing are two passes, so a bad seventh attribute cannot leave the first six
    // already written. Attributes the record does not list are ignored, and the request's root
    // name is not compared.
    Attributes writes;
    for (const Attribute& attribute : record.attributes) {
        QString kept;
        // The test for a missing node comes first because the other two ask the node for its
        // attributes.
        if (!request || !request.hasAttribute(attribute.name) ||
            !attribute.check(request.getAttribute(attribute.name), kept)) {
            error = kRefusedValue;
            return false;
        }
        writes.append({heldName(record, attribute), kept});
    }
    for (const auto& [name, value] : writes)
        device.write(name, value, now);
    // Reading back at the same now gives the caller the kept spelling rather than the one sent.
    return getRecord(record, device, now, answer);
}

struct LogRecord
{
    QDateTime when;
    QString inputs;
};

// The entries that read as a date and four states; others are passed over.
QList<LogRecord> logRecords(const FieldDevice& device, const QString& name, const QDateTime& now)
{
    QList<LogRecord> records;
    // A device without this log yields an empty string, which splits into no entries, so the
    // result is an empty list and not an error.
    for (const QString& entry : device.value(name, now).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(QLatin1Char(','));
        const QDateTime when = QDateTime::fromString(fields.value(0), Qt::ISODate);
        if (fields.size() == 2 && when.isValid() && fields.at(1).size() == 4)
            records.append({when, fields.at(1)});
    }
    return records;
}

// The attributes in before come first, so an extended record reads Index, Date, Inputs. The date
// is held in ISO form and answered day first, with a 24-hour clock.
QString recordElement(const LogRecord& record, const Attributes& before = {})
{
    Attributes attributes = before;
    attributes.append({QStringLiteral("Date"), record.when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))});
    attributes.append({QStringLiteral("Inputs"), record.inputs});
    return element(QStringLiteral("Record"), attributes);
}

} // namespace

// The Get functions of the records have the same parameters as the Set functions but use neither
// request nor error; they succeed whatever the request holds.
bool DatrixGetOperatingMode(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                            QString& answer, QString&)
{
    return getRecord(operationModes(), device, now, answer);
}

bool DatrixSetOperatingMode(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                            QString& answer, QString& error)
{
    return setRecord(operationModes(), device, request, now, answer, error);
}

bool DatrixGetApplicationStatus(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                                QString& answer, QString&)
{
    return getRecord(status(), device, now, answer);
}

// The flags are stored as sent, so a status is cleared by sending "False" for it together with
// values for the other three.
bool DatrixSetApplicationStatus(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                                QString& answer, QString& error)
{
    return setRecord(status(), device, request, now, answer, error);
}

bool DatrixGetAlarmConfig(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                          QString& answer, QString&)
{
    return getRecord(alarmConfiguration(), device, now, answer);
}

bool DatrixSetAlarmConfig(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                          QString& answer, QString& error)
{
    return setRecord(alarmConfiguration(), device, request, now, answer, error);
}

bool DatrixGetInputParameters(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                              QString& answer, QString&)
{
    return getRecord(inputParameters(), device, now, answer);
}

bool DatrixSetInputParameters(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                              QString& answer, QString& error)
{
    return setRecord(inputParameters(), device, request, now, answer, error);
}

bool DatrixGetOutputParams(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                           QString& answer, QString&)
{
    return getRecord(outputPulseDuration(), device, now, answer);
}

bool DatrixSetOutputParams(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                           QString& answer, QString& error)
{
    return setRecord(outputPulseDuration(), device, request, now, answer, error);
}

// The count comes from the parsed records, not from the separators, so it equals the number of
// Record children that DatrixGetDatalog answers for the same now.
bool DatrixGetDatalogCount(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                           QString& answer, QString&)
{
    answer = element(QStringLiteral("DatalogCount"),
                     {{QStringLiteral("Count"),
                       QString::number(logRecords(device, QStringLiteral("Datalog"), now).size())}});
    return true;
}

bool DatrixGetDatalog(FieldDevice& device, const platform::XmlNode&, const QDateTime& now, QString& answer,
                      QString&)
{
    const QList<LogRecord> records = logRecords(device, QStringLiteral("Datalog"), now);
    QString children;
    for (const LogRecord& record : records)
        children += recordElement(record);
    answer = element(QStringLiteral("Datalog"), {{QStringLiteral("Count"), QString::number(records.size())}},
                     children);
    return true;
}

bool DatrixGetExtendedDatalog(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                              QString& answer, QString& error)
{
    bool startOk = false, countOk = false;
    const int start = request.getAttribute(QStringLiteral("Start")).toInt(&startOk);
    const int count = request.getAttribute(QStringLiteral("NbRecord")).toInt(&countOk);
    // One request brings at most 24 records, so a longer log is read in steps: Start 0, 24, 48 and
    // so on.
    if (!startOk || !countOk || start < 0 || count < 1 || count > 24) {
        error = kRefusedValue;
        return false;
    }
    const QList<LogRecord> records = logRecords(device, QStringLiteral("ExtendedDatalog"), now);
    // This also catches an empty log, where Start 0 is already past the end. After it at least one
    // record is answered, and start + count stays a small number.
    if (start >= records.size()) {
        error = kNoLoggedValues;
        return false;
    }
    QString children;
    // With 30 records, Start 20 and NbRecord 24, the end is the smaller of 44 and 30, so indexes
    // 20 to 29 go out. The answer's NbRecord then says 10, the number given and not the number
    // asked for.
    const int end = qMin(start + count, int(records.size()));
    // Index is the position among the entries that could be read, so an entry passed over by
    // logRecords leaves no gap.
    for (int i = start; i < end; ++i)
        children += recordElement(records.at(i), {{QStringLiteral("Index"), QString::number(i)}});
    answer = element(QStringLiteral("ExtendedDatalog"),
                     {{QStringLiteral("Start"), QString::number(start)},
                      {QStringLiteral("NbRecord"), QString::number(end - start)}},
                     children);
    return true;
}

} // namespace drivers
