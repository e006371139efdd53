/*
 * Answers requests to simulated field modules by turning their held named values into small XML
 * elements, and checks and stores new values sent the same way. Most settings are tables of
 * attributes, each with a factory value and a check, which one shared reader and one shared writer
 * work through; clocks, logs, pulse weights and leak thresholds have code of their own.
 * RunFieldSetting picks the table or the leak and weight code from an operation row, while the
 * Profile and PulseMeter functions answer a request directly. All state lives in the FieldDevice,
 * reached through holds, value and write. The record, leak and weight writers check the whole
 * request before their first write, so a refused request leaves the module unchanged.
 */
#include "drivers/FieldProfileOperations.h"

#include "drivers/FieldDevice.h"
#include "drivers/FieldOperations.h"
#include "drivers/XmlText.h"
#include "platform/SystemLocale.h"
#include "platform/XmlDom.h"

#include <QList>
#include <QPair>

namespace drivers {

namespace {

// The kinds of check an attribute's text must pass in a Set; accepted holds the rule for each. A
// new kind needs its own case there, since a kind without one is refused whatever the text.
enum class Check {
    Flag,
    Mode,
    Hops,
    Address,
    Count,
    Threshold,
    Hour,
    Unit,
    Coefficient,
    Weekday,
    MonthDay,
    Whole
};

// One attribute of a record. Its name serves both as the XML attribute and, unless held is given,
// as the last part of the name the module keeps the value under, so renaming it also changes where
// the value is looked up.
struct Attribute
{
    const char* name;
    const char* factory; // what a module never written holds
    // Applied to values a request brings, not to the factory text, so a factory value may lie
    // outside what a Set accepts.
    Check check;
    // The bounds of a whole number (Check::Whole), both included.
    qint32 least = 0;
    qint32 most = 0;
    // The name the module holds the value under when other operations read it too; else
    // "<root>.<attribute>".
    const char* held = nullptr;
};

// A setting as one XML element. The order of the attributes is the order they are answered in and
// the order a Set checks and writes them in.
struct Record
{
    const char* root;
    QList<Attribute> attributes;
};

// No attribute names a held value here, so each is kept under the root, for example
// "OperationModes.DatalogMode". The pulse meters' record has the same root but keeps its values
// under bare names, so the two do not share values. This record is also what recordOf falls back
// to.
const Record kOperationModes = {"OperationModes",
                                {{"Reserve", "False", Check::Flag},
                                 {"DatalogLoop", "False", Check::Flag},
                                 {"DatalogMode", "0", Check::Mode},
                                 {"HighLevelDetect", "False", Check::Flag},
                                 {"LowLevelDetect", "False", Check::Flag},
                                 {"CumulLevelDetect", "False", Check::Flag}}};

// DetectedSensors is answered from the probes the module has until it is written.
const Record kFieldProfileOperationsStatus = {"Status",
                                              {{"BatteryLife", "False", Check::Flag},
                                               {"DetectedSensors", nullptr, Check::Flag},
                                               {"HighLevelSensor1", "False", Check::Flag},
                                               {"LowLevelSensor1", "False", Check::Flag},
                                               {"HighLevelSensor2", "False", Check::Flag},
                                               {"LowLevelSensor2", "False", Check::Flag},
                                               {"ResetDetected", "False", Check::Flag}}};

// The root is the same as in kSensorHighLevel, so both records keep their interval under
// "HighLevelSensor.TimeBetweenMeasures". The thresholds do not meet, because here their names end
// in the sensor's number.
const Record kHighLevel = {"HighLevelSensor",
                           {{"HighLevelSensor1", "800", Check::Threshold},
                            {"BeyondTimeHighLevelSensor1", "3", Check::Count},
                            {"HighLevelSensor2", "800", Check::Threshold},
                            {"BeyondTimeHighLevelSensor2", "3", Check::Count},
                            {"TimeBetweenMeasures", "15", Check::Count}}};

// The interval is kept under "LowLevelSensor.TimeBetweenMeasures", apart from the high level's, so
// setting one leaves the other as it was.
const Record kLowLevel = {"LowLevelSensor",
                          {{"LowLevelSensor1", "-50", Check::Threshold},
                           {"BeyondTimeLowLevelSensor1", "3", Check::Count},
                           {"LowLevelSensor2", "-50", Check::Threshold},
                           {"BeyondTimeLowLevelSensor2", "3", Check::Count},
                           {"TimeBetweenMeasures", "15", Check::Count}}};

// The hop addresses start out empty, which Check::Address also takes in a Set. AlarmsHops is
// checked by itself: nothing here compares it with the number of addresses filled in.
const Record kAlarmConfiguration = {"AlarmConfiguration",
                                    {{"AlarmLowLevel", "False", Check::Flag},
                                     {"AlarmHighLevel", "False", Check::Flag},
                                     {"AlarmBatteryLife", "False", Check::Flag},
                                     {"ProbeFailureDetection", "False", Check::Flag},
                                     {"AlarmsHops", "0", Check::Hops},
                                     {"FirstHop", "", Check::Address},
                                     {"SecondHop", "", Check::Address},
                                     {"ThirdHop", "", Check::Address},
                                     {"DestinationForHops", "", Check::Address},
                                     {"AlarmNbRepeats", "3", Check::Count},
                                     {"AlarmDelayRepeats", "10", Check::Count}}};

// The sensor and tank modules have one sensor: one threshold of each kind, a sensor-fault flag.
const Record kSensorStatus = {"Status",
                              {{"BatteryLife", "False", Check::Flag},
                               {"SensorFault", "False", Check::Flag},
                               {"HighLevelSensor", "False", Check::Flag},
                               {"LowLevelSensor", "False", Check::Flag},
                               {"ResetDetected", "False", Check::Flag}}};

// The threshold has the same name as the root, so it is kept under
// "HighLevelSensor.HighLevelSensor".
const Record kSensorHighLevel = {"HighLevelSensor",
                                 {{"HighLevelSensor", "4", Check::Threshold},
                                  {"BeyondTimeHighLevelSensor", "3", Check::Count},
                                  {"TimeBetweenMeasures", "15", Check::Count}}};

const Record kSensorLowLevel = {"LowLevelSensor",
                                {{"LowLevelSensor", "1", Check::Threshold},
                                 {"BeyondTimeLowLevelSensor", "3", Check::Count},
                                 {"TimeBetweenMeasures", "15", Check::Count}}};

// Here an unset hop address is answered as twelve zeros, not as the empty text of
// kAlarmConfiguration. A Set may still send an empty address, as the check is the same.
const Record kSensorAlarmConfiguration = {"AlarmConfiguration",
                                          {{"AlarmLowLevelSensor1", "False", Check::Flag},
                                           {"AlarmHighLevelSensor1", "False", Check::Flag},
                                           {"AlarmBatteryLife", "False", Check::Flag},
                                           {"AlarmSensorFault", "False", Check::Flag},
                                           {"AlarmsHops", "0", Check::Hops},
                                           {"FirstHop", "000000000000", Check::Address},
                                           {"SecondHop", "000000000000", Check::Address},
                                           {"ThirdHop", "000000000000", Check::Address},
                                           {"DestinationForHops", "000000000000", Check::Address},
                                           {"AlarmNbRepeats", "3", Check::Count},
                                           {"AlarmDelayRepeats", "10", Check::Count}}};

// The start is an hour from 0 to 23, the unit a code from 0 to 3 and the coefficient 1 to 63; each
// is checked alone, not in combination.
const Record kDatalogPeriod = {
    "DatalogPeriod",
    {{"DatalogStart", "0", Check::Hour}, {"Unit", "2", Check::Unit}, {"Coef", "4", Check::Coefficient}}};

// The attribute names are those of kMonthlyDatalog, but the differing roots keep the values apart:
// "WeeklyDatalog.DayOfWeekOrMonth" here. The day is a weekday from 0 to 6.
const Record kWeeklyDatalog = {
    "WeeklyDatalog",
    {{"TimeOfDatalogIf1PerMonthOrWeek", "0", Check::Hour}, {"DayOfWeekOrMonth", "1", Check::Weekday}}};

// The day is a day of the month from 1 to 28, a range every month has, so no month lacks the
// chosen day.
const Record kMonthlyDatalog = {
    "MonthlyDatalog",
    {{"TimeOfDatalogIf1PerMonthOrWeek", "0", Check::Hour}, {"DayOfWeekOrMonth", "1", Check::MonthDay}}};

// recordOf has no case for this record; it is read through ProfileGetSpecificParameter, which
// first checks the module's type.
const Record kSpecificParameter = {"SpecificParameter",
                                   {{"ParameterASensor1", "0", Check::Threshold},
                                    {"ParameterBSensor1", "0", Check::Threshold},
                                    {"ParameterASensor2", "0", Check::Threshold},
                                    {"ParameterBSensor2", "0", Check::Threshold}}};

// Reached through ProfileGetResistorCalibration after its type check, not through recordOf.
const Record kResistorCalibration = {"ResistorCalibration",
                                     {{"ResistLowValue", "0", Check::Threshold},
                                      {"ResistHighValue", "0", Check::Threshold},
                                      {"CoeffsSensor1", "1", Check::Count},
                                      {"CoeffsSensor2", "1", Check::Count}}};

// Indexed by Qt's dayOfWeek() modulo 7, so Sunday must stay first. The names are fixed English
// text and do not follow the system's language.
const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Builds one element with its attributes in the order given. The values go through Quoted, but
// children is inserted as it stands and must already be finished XML, such as the joined results
// of earlier calls.
QString fieldProfileOperationsElement(const QString& name, const QList<QPair<QString, QString>>& attributes,
                                      const QString& children = QString())
{
    QString xml = QLatin1Char('<') + name;
    for (const auto& [attribute, value] : attributes)
        xml += QLatin1Char(' ') + attribute + QLatin1Char('=') + Quoted(value);
    // Without children the element closes itself, so an empty log is answered as a single tag with
    // its Count of 0.
    if (children.isEmpty()) return xml + QStringLiteral(" />");
    return xml + QLatin1Char('>') + children + QStringLiteral("</") + name + QLatin1Char('>');
}

// Returns false so that a caller can set the error and leave in one statement. The text is
// kRefusedValue with nothing added, as callers compare it exactly.
bool refuse(QString& error)
{
    error = kRefusedValue;
    return false;
}

// Gives the key for the device's values, and both answerOf and setRecord must take it from here so
// that a Get finds what a Set wrote. DatalogMode becomes "OperationModes.DatalogMode" in
// kOperationModes, but plain "DatalogMode" in the pulse meters' record, which names it in held.
QString heldName(const Record& record, const Attribute& attribute)
{
    if (attribute.held) return QString::fromLatin1(attribute.held);
    return QLatin1String(record.root) + QLatin1Char('.') + QLatin1String(attribute.name);
}

// A null factory text means the value depends on the module: "True" when it holds a second probe's
// value, Temp1, and "False" otherwise. In these tables that is DetectedSensors alone.
QString factoryValue(const FieldDevice& device, const Attribute& attribute)
{
    if (attribute.factory) return QString::fromLatin1(attribute.factory);
    return device.holds(QStringLiteral("Temp1")) ? QStringLiteral("True") : QStringLiteral("False");
}

// Builds a record's element from what the module holds, filling the gaps with factory values.
// Nothing is written, so a module asked before any Set still counts as never written afterwards.
QString answerOf(const FieldDevice& device, const Record& record, const QDateTime& now)
{
    QList<QPair<QString, QString>> attributes;
    for (const Attribute& attribute : record.attributes) {
        const QString name = heldName(record, attribute);
        // Asks holds() instead of testing for empty text, because an empty text is a proper value
        // for some attributes, such as a hop address, and must not be replaced by the factory one.
        attributes.append({QString::fromLatin1(attribute.name),
                           device.holds(name) ? device.value(name, now) : factoryValue(device, attribute)});
    }
    return fieldProfileOperationsElement(QString::fromLatin1(record.root), attributes);
}

// True for an empty text as well, so the caller has to check the length itself.
bool isHex(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit() && (c.toUpper() < QLatin1Char('A') || c.toUpper() > QLatin1Char('F'))) return false;
    return true;
}

// Both bounds are included. Text that is not a whole number, or is too large for an int, fails
// through ok, whatever value toInt returned.
bool inRange(const QString& text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= lowest && value <= highest;
}

// The value as the module keeps it, or false when it cannot take it.
bool accepted(const Attribute& attribute, const QString& text, QString& kept)
{
    bool ok = false;
    // Most checks judge the text and keep it as sent, so a Count of "007" passes and is answered
    // as "007". Flag, Address and Whole replace kept with a uniform form. After a false result
    // kept has no meaning and must not be used.
    kept = text;
    switch (attribute.check) {
    case Check::Flag:
        // Letter case is ignored in the request but not in what is kept: "TRUE" is stored as
        // "True", so every reader sees one spelling.
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            kept = QStringLiteral("True");
        else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            kept = QStringLiteral("False");
        else
            return false;
        return true;
    case Check::Mode:
    case Check::Hops: {
        // toInt would read "+2" as 2, so the leading plus sign is refused separately. The other
        // numeric checks do not refuse it.
        const int value = text.toInt(&ok);
        return ok && value >= 0 && value <= 3 && !text.startsWith(QLatin1Char('+'));
    }
    case Check::Address:
        // An empty address is taken as it is and means that none is given; any other must be
        // exactly twelve hexadecimal digits and is kept in upper case.
        if (text.isEmpty()) return true;
        kept = text.toUpper();
        return text.size() == 12 && isHex(text);
    case Check::Count:
        return inRange(text, 1, 255);
    case Check::Hour:
        return inRange(text, 0, 23);
    case Check::Unit:
        return inRange(text, 0, 3);
    case Check::Coefficient:
        return inRange(text, 1, 63);
    case Check::Weekday:
        return inRange(text, 0, 6);
    case Check::MonthDay:
        return inRange(text, 1, 28);
    case Check::Threshold: {
        // The number is judged on a copy in which a comma counts as the decimal point: "3,5" is
        // compared as 3.5 but kept, and later answered, as "3,5". Text that reads as not-a-number
        // fails too, since both comparisons are then false.
        QString number = text;
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        const double value = number.toDouble(&ok);
        return ok && value >= -256 && value <= 3839;
    }
    case Check::Whole: {
        // Rewritten from the number, so " 007 " is kept as "7". The bounds come from the
        // attribute's own row; a row that leaves them out would take 0 and nothing else.
        const int value = text.trimmed().toInt(&ok);
        kept = QString::number(value);
        return ok && value >= attribute.least && value <= attribute.most;
    }
    }
    return false;
}

// Cannot fail and has no use for the request. The bool result is there so that RunFieldSetting can
// return it directly.
bool getRecord(const Record& record, FieldDevice& device, const QDateTime& now, QString& answer)
{
    answer = answerOf(device, record, now);
    return true;
}

// Every attribute must be given and taken; the module answers the record as it now holds it.
bool setRecord(const Record& record, FieldDevice& device, const platform::XmlNode& request,
               const QDateTime& now, QString& answer, QString& error)
{
    // Refuses an empty request. The root's name is not compared here, so a caller that cares about
    // it has to check it beforehand.
    if (!request) return refuse(error);
    // Collected first and written after the loop, so one bad attribute late in the record leaves
    // the earlier ones unwritten as well.
    QList<QPair<QString, QString>> writes;
    for (const Attribute& attribute : record.attributes) {
        const QString name = QString::fromLatin1(attribute.name);
        QString kept;
        if (!request.hasAttribute(name) || !accepted(attribute, request.getAttribute(name), kept))
            return refuse(error);
        writes.append({heldName(record, attribute), kept});
    }
    for (const auto& [name, value] : writes)
        device.write(name, value, now);
    // Read back from the device, not copied from the request, so the caller sees the kept form:
    // "true" sent comes back as "True".
    answer = answerOf(device, record, now);
    return true;
}

// The type is the third and fourth characters of the address: one that begins with "0119" is of
// type "19". The comparison is exact, and an address too short to have a type matches none.
bool isType(const FieldDevice& device, std::initializer_list<const char*> types)
{
    const QString type = device.address.mid(2, 2);
    for (const char* t : types)
        if (type == QLatin1String(t)) return true;
    return false;
}

// The module's clock runs at the field's pace from the offset its last setting gave it, in
// milliseconds: a clock set to a whole minute reads that minute back at once.
QDateTime moduleClock(const FieldDevice& device, const QDateTime& now)
{
    // ProfileSetDate stores the difference between the date set and the field's time. Setting
    // 10:05 when the field reads 10:00:20 stores 280000, and half a minute later the clock reads
    // 10:05:30. An offset that is empty or no number counts as 0, which leaves the clock on the
    // field's time.
    return now.addMSecs(device.value(QStringLiteral("Date.Offset"), now).toLongLong());
}

// The records the module logged, held as "Datalog": entries separated by ";", each
// "yyyy-MM-ddThh:mm:ss,value"; one Record element each.
QStringList loggedRecords(const FieldDevice& device, const QDateTime& now)
{
    QStringList records;
    const QStringList entries =
        device.value(QStringLiteral("Datalog"), now).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const QStringList fields = entry.split(QLatin1Char(','));
        const QDateTime when = QDateTime::fromString(fields.value(0), Qt::ISODate);
        // An entry without exactly two fields or with an unreadable date is passed over in
        // silence. The counts in the answers are taken from the resulting list, so they always
        // agree with the records given.
        if (fields.size() != 2 || !when.isValid()) continue;
        records.append(fieldProfileOperationsElement(
            QStringLiteral("Record"),
            {{QStringLiteral("Date"), when.toString(QStringLiteral("dd/MM/yyyy hh:mm"))},
             {QStringLiteral("Value"), fields.at(1)}}));
    }
    return records;
}

// On text that is no number value becomes 0, which looks like a valid result; the return value
// must be checked.
bool wholeAtLeastZero(const QString& text, qint32& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0;
}

// A log the module holds under its root's name: entries separated by ";", each
// "yyyy-MM-ddThh:mm:ss" and then the fields, separated by ","; one child each, the date day
// first.
struct LogLayout
{
    // Both the name the log is held under and the root of the answer.
    const char* root;
    const char* child;
    // The attribute names for the fields after the date, in the order the entry holds them.
    QList<const char*> fields;
};

// Answers a whole log as one element with a Count and a child for each readable entry. The layout
// alone decides what is read and how it is named, so a further log needs a new layout and no new
// code.
QString loggedEntries(const FieldDevice& device, const QDateTime& now, const LogLayout& layout)
{
    QString children;
    qint32 count = 0;
    const QStringList entries =
        device.value(QString::fromLatin1(layout.root), now).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const QStringList fields = entry.split(QLatin1Char(','));
        const QDateTime when = QDateTime::fromString(fields.value(0), Qt::ISODate);
        // An entry has one field more than the layout names, the date: the three names of
        // LevelOverflow call for four fields. Entries that do not fit are left out here, before
        // count is raised, so Count equals the number of children.
        if (fields.size() != layout.fields.size() + 1 || !when.isValid()) continue;
        QList<QPair<QString, QString>> attributes = {
            {QStringLiteral("Date"), when.toString(QStringLiteral("dd/MM/yyyy hh:mm"))}};
        // Field 0 is the date already added above, hence the shift by one.
        for (int i = 0; i < layout.fields.size(); ++i)
            attributes.append({QString::fromLatin1(layout.fields.at(i)), fields.at(i + 1)});
        children += fieldProfileOperationsElement(QString::fromLatin1(layout.child), attributes);
        ++count;
    }
    return fieldProfileOperationsElement(QString::fromLatin1(layout.root),
                                         {{QStringLiteral("Count"), QString::number(count)}}, children);
}

} // namespace

bool ProfileGetDate(FieldDevice& device, const platform::XmlNode&, const QDateTime& now, QString& answer,
                    QString&)
{
    const QDateTime clock = moduleClock(device, now);
    // Qt numbers the days from Monday 1 to Sunday 7; the modulo turns Sunday into 0 and leaves the
    // rest, which suits kWeekdays and the DayNumber answered.
    const int weekday = clock.date().dayOfWeek() % 7;
    answer = fieldProfileOperationsElement(
        QStringLiteral("Date"), {{QStringLiteral("Date"), clock.toString(QStringLiteral("dd/MM/yyyy hh:mm"))},
                                 {QStringLiteral("DayOfWeek"), QString::fromLatin1(kWeekdays[weekday])},
                                 {QStringLiteral("DayNumber"), QString::number(weekday)}});
    return true;
}

// Sets the clock by storing an offset, then answers as ProfileGetDate does. The one write comes
// after all the checks, so a refused request leaves the clock as it was.
bool ProfileSetDate(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                    QString& answer, QString& error)
{
    if (!request) return refuse(error);
    // The date and the time must be parted by exactly one space; two spaces give three parts and
    // the request is refused.
    const QStringList parts = request.getAttribute(QStringLiteral("Date")).split(QLatin1Char(' '));
    bool ok = false;
    const int dayNumber = request.getAttribute(QStringLiteral("DayNumber")).toInt(&ok);
    // DayNumber must be present and from 0 to 6 but is not stored; the weekday answered is worked
    // out from the date.
    if (parts.size() != 2 || !ok || dayNumber < 0 || dayNumber > 6) return refuse(error);
    // The date is read in the platform's short pattern, whereas the answer gives it day first.
    const QDate date = QDate::fromString(parts.at(0), platform::shortDatePattern());
    // Hours and minutes with or without their leading zeros.
    const QTime time = QTime::fromString(parts.at(1), QStringLiteral("h:m"));
    if (!date.isValid() || !time.isValid()) return refuse(error);
    // The offset is negative when the new time lies before the field's. It must be written before
    // ProfileGetDate below reads it, and both use the same now, so the answer shows the very
    // minute that was set.
    device.write(QStringLiteral("Date.Offset"), QString::number(now.msecsTo(QDateTime(date, time))), now);
    return ProfileGetDate(device, request, now, answer, error);
}

// The log is held as "LevelOverflow", each entry a date, a sensor, a threshold and a value.
// PulseMeterGetLevelOverflow answers through this function too, once it knows that logging was
// started.
bool ProfileGetLevelOverflow(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                             QString& answer, QString&)
{
    answer = loggedEntries(device, now, {"LevelOverflow", "Event", {"Sensor", "Threshold", "Value"}});
    return true;
}

bool ProfileGetBatteryLifeCounter(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                                  QString& answer, QString&)
{
    const QString counter = device.holds(QStringLiteral("BatteryLifeCounter"))
                                ? device.value(QStringLiteral("BatteryLifeCounter"), now)
                                : QStringLiteral("0");
    answer = fieldProfileOperationsElement(QStringLiteral("BatteryLifeCounter"),
                                           {{QStringLiteral("BatteryLifeCounter"), counter}});
    return true;
}

bool ProfileGetBatteryLifeDate(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                               QString& answer, QString&)
{
    const QString date = device.value(QStringLiteral("DeadBatteryDate"), now);
    // The flag is not held separately but follows from the date: an empty date gives "False", any
    // other text "True".
    answer =
        fieldProfileOperationsElement(QStringLiteral("BatteryLifeDate"),
                                      {{QStringLiteral("DeadBatteryDate"), date},
                                       {QStringLiteral("BatteryLifeEndDetect"),
                                        date.isEmpty() ? QStringLiteral("False") : QStringLiteral("True")}});
    return true;
}

bool ProfileGetSpecificParameter(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                                 QString& answer, QString& error)
{
    // Only type 19 answers this record; any other type refuses it instead of giving factory
    // values.
    if (!isType(device, {"19"})) return refuse(error);
    return getRecord(kSpecificParameter, device, now, answer);
}

bool ProfileGetResistorCalibration(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                                   QString& answer, QString& error)
{
    if (!isType(device, {"28", "29"})) return refuse(error);
    return getRecord(kResistorCalibration, device, now, answer);
}

// A platinum probe's resistance at the temperature it reads: its nominal value (1000 or 100 ohms
// at 0 degrees) times 1 + 0.00385 per degree.
bool ProfileGetResistorSensor(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                              QString& answer, QString& error)
{
    if (!isType(device, {"28", "29"})) return refuse(error);
    // Type 28 has the 1000 ohm probe and type 29 the 100 ohm one. At 20 degrees the factor is
    // 1.077, which gives 1077.00 and 107.70 ohms.
    const double nominal = isType(device, {"28"}) ? 1000 : 100;
    QList<QPair<QString, QString>> attributes;
    const char* const probes[] = {"Temp0", "Temp1"};
    for (int i = 0; i < 2; ++i) {
        const QString probe = QString::fromLatin1(probes[i]);
        // A probe the module lacks is left out, and the other keeps its number: a module with just
        // Temp1 answers ResistSensor2 alone. With neither probe the element has no attributes.
        if (!device.holds(probe)) continue;
        const double resistance = nominal * (1 + 0.00385 * device.value(probe, now).toDouble());
        attributes.append({QStringLiteral("ResistSensor%1").arg(i + 1), QString::number(resistance, 'f', 2)});
    }
    answer = fieldProfileOperationsElement(QStringLiteral("ResistorSensor"), attributes);
    return true;
}

// Unlike ProfileGetBatteryLifeDate, this answers a single attribute, which carries the held date
// text itself and no flag.
bool ProfileGetSensorBatteryLifeDate(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                                     QString& answer, QString&)
{
    answer = fieldProfileOperationsElement(
        QStringLiteral("BatteryLifeDate"),
        {{QStringLiteral("BatteryLifeEndDetect"), device.value(QStringLiteral("DeadBatteryDate"), now)}});
    return true;
}

// --- Pulse meters ---

namespace {

// The operating mode the readers' GetOperationMode answers from as well.
const Record kPulseMeterOperationModes = {"OperationModes",
                                          {{"NbCounters", "0", Check::Whole, 1, 4, "NbCounters"},
                                           {"DatalogMode", "0", Check::Mode, 0, 0, "DatalogMode"},
                                           {"WireCutDetect", "False", Check::Flag, 0, 0, "WireCutDetect"},
                                           {"LowLeakDetect", "False", Check::Flag, 0, 0, "LowLeakDetect"},
                                           {"HighLeakDetect", "False", Check::Flag, 0, 0, "HighLeakDetect"},
                                           {"ReedDetect", "False", Check::Flag, 0, 0, "ReedDetect"}}};

// Has the root "Status" in common with the two other status records, so BatteryLife is kept under
// the same name, "Status.BatteryLife", in all three.
const Record kPulseMeterStatus = {"Status",
                                  {{"BatteryLife", "False", Check::Flag},
                                   {"WireCutA", "False", Check::Flag},
                                   {"WireCutB", "False", Check::Flag},
                                   {"LowLeak", "False", Check::Flag},
                                   {"HighLeak", "False", Check::Flag},
                                   {"ReedFaultAORWireCutC", "False", Check::Flag},
                                   {"ReedFaultBORWireCutD", "False", Check::Flag},
                                   {"ReverseLeak", "False", Check::Flag}}};

// The call and lag numbers may be 0 here, unlike the repeat settings of the other alarm records,
// whose check starts at 1.
const Record kPulseMeterAlarmConfiguration = {"AlarmConfiguration",
                                              {{"AlarmWireCutAndReedFault", "False", Check::Flag},
                                               {"AlarmBatteryLife", "False", Check::Flag},
                                               {"AlarmLowleak", "False", Check::Flag},
                                               {"AlarmHighleak", "False", Check::Flag},
                                               {"AlarmReverseLeak", "False", Check::Flag},
                                               {"AlarmsHops", "0", Check::Hops},
                                               {"FirstHop", "000000000000", Check::Address},
                                               {"SecondHop", "000000000000", Check::Address},
                                               {"ThirdHop", "000000000000", Check::Address},
                                               {"DestinationForHops", "000000000000", Check::Address},
                                               {"NbCall", "3", Check::Whole, 0, 255},
                                               {"NbLag", "10", Check::Whole, 0, 255}}};

// Turns an input's index into its letter. An operation row must not ask for more than four inputs,
// as the loops below index this text directly.
const QString kInputs = QStringLiteral("ABCD");

// A module whose logging was never started holds "DatalogStarted" False: it has no log and no
// dated event to give.
bool loggingStarted(const FieldDevice& device, const QDateTime& now, QString& error)
{
    // Only the exact text "False" stops the request; a module that holds nothing under this name
    // counts as started. The error names the parameter after the refusal text, giving "invalid
    // parameter value : Date".
    if (device.value(QStringLiteral("DatalogStarted"), now) != QLatin1String("False")) return true;
    error = kRefusedValue + QStringLiteral("Date");
    return false;
}

// The pulse weights of the inputs the request names, InputA first, each Value 1 to 15 and Unit
// 0 to 10, kept as the readers read them ("WeightA", "UnitA", ...); nothing unless all are.
bool setPulseWeights(FieldDevice& device, const platform::XmlNode& request, qint32 inputs,
                     const QDateTime& now, QString& answer, QString& error)
{
    QList<QPair<QString, QString>> writes;
    qint32 i = 0;
    for (const platform::XmlNode& input : request.childNodes()) {
        // Comments and white space between the elements are child nodes too and must not count as
        // inputs.
        if (input.nodeType() != platform::XmlNodeType::Element) continue;
        // The limit is tested first, which keeps kInputs.at(i) within its four letters. Comparing
        // each name with the next letter enforces the order, so with two inputs InputB before
        // InputA is refused, and so is an InputC.
        if (i >= inputs || input.baseName() != QStringLiteral("Input") + kInputs.at(i)) return refuse(error);
        bool valueOk = false, unitOk = false;
        const int value = input.getAttribute(QStringLiteral("Value")).toInt(&valueOk);
        const int unit = input.getAttribute(QStringLiteral("Unit")).toInt(&unitOk);
        // The ok flags matter most for the unit: a missing Unit reads as 0, which is itself an
        // allowed unit, and only unitOk tells the two apart.
        if (!valueOk || !unitOk || value < 1 || value > 15 || unit < 0 || unit > 10) return refuse(error);
        writes.append({QStringLiteral("Weight") + kInputs.at(i), QString::number(value)});
        writes.append({QStringLiteral("Unit") + kInputs.at(i), QString::number(unit)});
        ++i;
    }
    // The loop refuses inputs too many; this refuses too few, including a request without any.
    if (i != inputs) return refuse(error);
    for (const auto& [name, value] : writes)
        device.write(name, value, now);
    answer =
        fieldProfileOperationsElement(request.baseName(), {{QStringLiteral("Result"), QStringLiteral("OK")}});
    return true;
}

// One kind of leak threshold: the attribute prefix and the bytes its level takes.
struct LeakKind
{
    const char* prefix;
    // Decides both the largest level and the digits it is kept with: one byte allows 255 in two
    // hexadecimal digits, two bytes 65535 in four.
    qint32 levelBytes;
    // The beyond time a module holds before any write, held bytes as written: a module takes 1 to
    // 255 only, so it never answers 0.
    const char* factoryPeriod;
};

// The factory periods are hexadecimal like the held ones, so "30" is answered as 48 and the "18"
// of kHighLeak as 24.
const LeakKind kLowLeak = {"LowLeak", 1, "30"};
const LeakKind kHighLeak = {"HighLeak", 2, "18"};

// The element's name depends on the row and the module: "FourInputsLowLeak" for four inputs,
// "LowLeakFlowmeter" for type 05, plain "LowLeak" otherwise. Four inputs are tested first, so the
// type then plays no part.
QString leakRoot(const LeakKind& kind, const FieldDevice& device, qint32 inputs)
{
    if (inputs == 4) return QStringLiteral("FourInputs") + QLatin1String(kind.prefix);
    return QLatin1String(kind.prefix) + (isType(device, {"05"}) ? QStringLiteral("Flowmeter") : QString());
}

// Each kind has its own interval, as in "LowLeak.TimeBetweenMeasures". It is kept in decimal,
// unlike the levels and periods, and so must not go through heldCount.
QString leakInterval(const LeakKind& kind)
{
    return QLatin1String(kind.prefix) + QStringLiteral(".TimeBetweenMeasures");
}

// The held bytes of a value as a decimal text; 0 for none.
QString heldCount(const QString& held)
{
    // The bytes are read in base 16, so "012C" gives "300". Empty text does not parse and gives
    // "0", which is how a level never written is answered.
    return QString::number(held.toUInt(nullptr, 16));
}

QString heldCount(const FieldDevice& device, const QString& name, const QDateTime& now)
{
    return heldCount(device.value(name, now));
}

bool getLeaks(const LeakKind& kind, FieldDevice& device, qint32 inputs, const QDateTime& now, QString& answer)
{
    QList<QPair<QString, QString>> attributes;
    const QString prefix = QLatin1String(kind.prefix);
    for (qint32 i = 0; i < inputs; ++i) {
        const QString level = prefix + kInputs.at(i),
                      period = prefix + QStringLiteral("Period") + kInputs.at(i);
        attributes.append({level, heldCount(device, level, now)});
        // A level never written may be answered as 0, but a period has 1 as its lowest value, so a
        // missing one takes the factory period instead.
        attributes.append({period, device.holds(period) ? heldCount(device, period, now)
                                                        : heldCount(QLatin1String(kind.factoryPeriod))});
    }
    const QString interval = device.value(leakInterval(kind), now);
    attributes.append(
        {QStringLiteral("TimeBetweenMeasures"), interval.isEmpty() ? QStringLiteral("15") : interval});
    answer = fieldProfileOperationsElement(leakRoot(kind, device, inputs), attributes);
    return true;
}

// Surrounding white space is allowed. value is overwritten even when the result is false, so
// callers must not use it then.
bool wholeIn(const QString& text, qint32 least, qint32 most, qint32& value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value >= least && value <= most;
}

bool setLeaks(const LeakKind& kind, FieldDevice& device, const platform::XmlNode& request, qint32 inputs,
              const QDateTime& now, QString& answer, QString& error)
{
    // The root expected depends on the module's type as well as on the row, so it is worked out
    // here. A wrong root or an empty request gives kBadRequest; bad values further down give
    // kRefusedValue.
    if (!request || request.baseName() != leakRoot(kind, device, inputs)) {
        error = kBadRequest;
        return false;
    }
    const QString prefix = QLatin1String(kind.prefix);
    const qint32 most = kind.levelBytes == 1 ? 255 : 65535;
    // As in setRecord, the writes wait until every input and the interval have passed their
    // checks.
    QList<QPair<QString, QString>> writes;
    qint32 value = 0;
    for (qint32 i = 0; i < inputs; ++i) {
        const QString level = prefix + kInputs.at(i),
                      period = prefix + QStringLiteral("Period") + kInputs.at(i);
        if (!wholeIn(request.getAttribute(level), 0, most, value)) return refuse(error);
        // Padded to two digits a byte, in upper case: a high level of 300 is kept as "012C", a low
        // level of 5 as "05". getLeaks turns them back into decimal.
        writes.append(
            {level, QStringLiteral("%1").arg(value, 2 * kind.levelBytes, 16, QLatin1Char('0')).toUpper()});
        // The period starts at 1, unlike the level, and takes one byte for either kind of leak.
        if (!wholeIn(request.getAttribute(period), 1, 255, value)) return refuse(error);
        writes.append({period, QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper()});
    }
    if (!wholeIn(request.getAttribute(QStringLiteral("TimeBetweenMeasures")), 1, 255, value))
        return refuse(error);
    writes.append({leakInterval(kind), QString::number(value)});
    for (const auto& [name, text] : writes)
        device.write(name, text, now);
    answer =
        fieldProfileOperationsElement(request.baseName(), {{QStringLiteral("Result"), QStringLiteral("OK")}});
    return true;
}

} // namespace

// A VyxFlowmeter (type 5) has two inputs at most.
bool PulseMeterSetOperatingMode(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                                QString& answer, QString& error)
{
    // The record's own bounds allow up to four counters, so the narrower limit of this type is
    // applied first. Text that is no number reads as 0 and passes here, to be refused by
    // setRecord, as an empty request is.
    if (request && isType(device, {"05"}) && request.getAttribute(QStringLiteral("NbCounters")).toInt() > 2)
        return refuse(error);
    return setRecord(kPulseMeterOperationModes, device, request, now, answer, error);
}

bool ProfileGetLoggedValues(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                            QString& answer, QString&)
{
    const QStringList records = loggedRecords(device, now);
    answer = fieldProfileOperationsElement(QStringLiteral("LoggedValues"),
                                           {{QStringLiteral("Count"), QString::number(records.size())}},
                                           records.join(QString()));
    return true;
}

// Counts the entries ProfileGetLoggedValues would answer, so unreadable ones do not count here
// either.
bool ProfileGetDatalogCount(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                            QString& answer, QString&)
{
    answer = fieldProfileOperationsElement(
        QStringLiteral("DatalogCount"),
        {{QStringLiteral("DatalogCount"), QString::number(loggedRecords(device, now).size())}});
    return true;
}

bool ProfileGetNumberOfLogLoops(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                                QString& answer, QString&)
{
    answer = fieldProfileOperationsElement(
        QStringLiteral("NumberOfLogLoops"),
        {{QStringLiteral("NumberOfLogLoops"), device.holds(QStringLiteral("LogLoops"))
                                                  ? device.value(QStringLiteral("LogLoops"), now)
                                                  : QStringLiteral("0")}});
    return true;
}

// Answers a slice of the log and repeats the two numbers that asked for it. A slice that runs past
// the end is refused, not cut short: with ten records, three from Start 8 are too many.
bool ProfileGetExtendedDatalog(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                               QString& answer, QString& error)
{
    qint32 count = 0, start = 0;
    const QStringList records = loggedRecords(device, now);
    if (!request || !wholeAtLeastZero(request.getAttribute(QStringLiteral("NbRecord")), count) ||
        !wholeAtLeastZero(request.getAttribute(QStringLiteral("Start")), start) ||
        start + count > records.size())
        return refuse(error);
    // Start counts from 0, so with ten records Start 8 and NbRecord 2 give the last two. An
    // NbRecord of 0 is taken and gives an element without children.
    answer = fieldProfileOperationsElement(QStringLiteral("ExtendedDatalog"),
                                           {{QStringLiteral("NbRecord"), QString::number(count)},
                                            {QStringLiteral("Start"), QString::number(start)}},
                                           records.mid(start, count).join(QString()));
    return true;
}

bool PulseMeterGetDataLog(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                          QString& answer, QString& error)
{
    if (!loggingStarted(device, now, error)) return false;
    // This log is held as "DataLog" and its entries have three fields; loggedRecords reads
    // "Datalog", whose entries have two.
    answer = loggedEntries(device, now, {"DataLog", "Log", {"Input", "Index"}});
    return true;
}

bool PulseMeterGetExtendedIndex(FieldDevice& device, const platform::XmlNode&, const QDateTime& now,
                                QString& answer, QString& error)
{
    if (!loggingStarted(device, now, error)) return false;
    answer = loggedEntries(device, now, {"ExtendedIndex", "Index", {"Input", "Index"}});
    return true;
}

bool PulseMeterGetLevelOverflow(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                                QString& answer, QString& error)
{
    // The check comes first because the shared function would answer an empty log with a Count of
    // 0, where a module that never started logging has to report an error.
    if (!loggingStarted(device, now, error)) return false;
    return ProfileGetLevelOverflow(device, request, now, answer, error);
}

bool PulseMeterGetBatteryLifeDate(FieldDevice& device, const platform::XmlNode& request, const QDateTime& now,
                                  QString& answer, QString& error)
{
    // Without this check such a module would answer with whatever date it holds, or with an empty
    // one and "False".
    if (!loggingStarted(device, now, error)) return false;
    return ProfileGetBatteryLifeDate(device, request, now, answer, error);
}

namespace {

// Finds the table for a setting's row. The tables last as long as the program, so the reference
// and the root taken from it stay valid. They are filled in during start-up, however, so another
// file's static initialiser must not rely on them.
const Record& recordOf(FieldSetting setting)
{
    switch (setting) {
    case FieldSetting::OperationModes:
        return kOperationModes;
    case FieldSetting::ApplicationStatus:
        return kFieldProfileOperationsStatus;
    case FieldSetting::HighLevel:
        return kHighLevel;
    case FieldSetting::LowLevel:
        return kLowLevel;
    case FieldSetting::AlarmConfiguration:
        return kAlarmConfiguration;
    case FieldSetting::SensorStatus:
        return kSensorStatus;
    case FieldSetting::SensorHighLevel:
        return kSensorHighLevel;
    case FieldSetting::SensorLowLevel:
        return kSensorLowLevel;
    case FieldSetting::SensorAlarmConfiguration:
        return kSensorAlarmConfiguration;
    case FieldSetting::PulseMeterOperationModes:
        return kPulseMeterOperationModes;
    case FieldSetting::PulseMeterStatus:
        return kPulseMeterStatus;
    case FieldSetting::PulseMeterAlarmConfiguration:
        return kPulseMeterAlarmConfiguration;
    case FieldSetting::DatalogPeriod:
        return kDatalogPeriod;
    case FieldSetting::WeeklyDatalog:
        return kWeeklyDatalog;
    case FieldSetting::MonthlyDatalog:
        return kMonthlyDatalog;
    }
    // A setting without a case ends here and is treated as OperationModes, so a new setting needs
    // its own case above.
    return kOperationModes;
}

} // namespace

const char* FieldSettingRoot(FieldSetting setting)
{
    return recordOf(setting).root;
}

// Carries out a row whose kind is not Own. The Get kinds cannot fail; the Set kinds return false
// with the error set and the module unchanged.
bool RunFieldSetting(const FieldOperation& row, FieldDevice& device, const platform::XmlNode& request,
                     const QDateTime& now, QString& answer, QString& error)
{
    switch (row.kind) {
    case FieldRecordKind::Get:
        return getRecord(recordOf(row.setting), device, now, answer);
    case FieldRecordKind::Set:
        return setRecord(recordOf(row.setting), device, request, now, answer, error);
    case FieldRecordKind::GetLowLeaks:
        return getLeaks(kLowLeak, device, row.inputs, now, answer);
    case FieldRecordKind::SetLowLeaks:
        return setLeaks(kLowLeak, device, request, row.inputs, now, answer, error);
    case FieldRecordKind::GetHighLeaks:
        return getLeaks(kHighLeak, device, row.inputs, now, answer);
    case FieldRecordKind::SetHighLeaks:
        return setLeaks(kHighLeak, device, request, row.inputs, now, answer, error);
    case FieldRecordKind::SetPulseWeights:
        return setPulseWeights(device, request, row.inputs, now, answer, error);
    // Such a row brings its own function and has no record to work on, so nothing is done and
    // answer and error stay as they were.
    case FieldRecordKind::Own:
        break;
    }
    return false;
}

} // namespace drivers
