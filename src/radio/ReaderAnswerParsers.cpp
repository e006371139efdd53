#include "radio/ReaderAnswerParsers.h"

#include "core/SharedTexts.h"
#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "model/colSensors.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"

namespace ReaderAnswerParsers {

namespace {

constexpr qint32 kAboveMaximum = 20935;
constexpr qint32 kBelowMinimum = 20936;
const QString kNoSensor = QStringLiteral("No Sensor");
// What a pulse meter answers for an input it does not have: no reading.
const QString kNoIndex = QStringLiteral("4294967295");
constexpr quint64 kLargestIndex = 4294967295ULL;

// What each family can measure, in the unit its driver answers in: the scales of its views, which
// hold the modules' own range marks ("+ 5.0 Volts", "+ 20.2 mA", "- 3.8 mA").
struct FamilyRange
{
    Family family;
    double low;
    double high;
};

constexpr FamilyRange kRanges[] = {
    {Family::Voltage, -5, 6},
    {Family::Current, -5, 21},
    {Family::Temperature, -300, 1000},
    {Family::Tank, 0, 100},
};

bool advance(ActivityBar* bar, qint16 step, vb::Err& err)
{
    return mdlFunctions::AdvanceActivityMarker(bar, step, &err);
}

void addChannel(colSensors& sensors, const QString& name, const QString& value)
{
    auto sensor = std::make_shared<clsSensor>();
    sensor->NameValue(name, value);
    sensors.Add(sensor);
}

QString withDecimalPoint(QString value)
{
    return value.replace(QLatin1Char(','), QLatin1Char('.'));
}

bool refuse(vb::Err& err, int number, qint32 text = 0, const QString& limit = QString())
{
    if (text == 0)
        err.raise(number);
    else
        err.raise(number, mdlResources::GetResString(text, {QStringLiteral("%param%")}, {limit}));
    return false;
}

// The answer parsed once, and its root element, which must be the one its request answers with:
// well-formed XML of another kind is an answer refused, not malformed XML.
bool parseAnswer(const QString& answer, const char* rootName, platform::XmlDocument& document,
                 platform::XmlNode& root, vb::Err& err)
{
    if (!DriverAnswer::WithinBound(answer, err)) return false;
    if (answer.isEmpty() || !document.loadXML(answer) || (root = document.documentElement()).isNull()) {
        err = InvalidXmlError();
        return false;
    }
    if (root.nodeName() != QLatin1String(rootName)) {
        err = DriverAnswer::Refusal(QStringLiteral(" <%1>").arg(root.nodeName()));
        return false;
    }
    return true;
}

QString attribute(const platform::XmlNode& root, const char* name)
{
    return mdlFunctions::GetAttributeValueFromNode(root, QLatin1String(name));
}

// A reading of the family: read as the result store reads it (without blanks, units, "+" and
// "%", a point or a comma as separator), a number within the family's range.
bool withinRange(Family family, const QString& value, vb::Err& err)
{
    QString text = value;
    text.remove(QStringLiteral("Volts"));
    for (const QChar c : {QChar(u' '), QChar(u'm'), QChar(u'A'), QChar(u'+'), QChar(u'%')})
        text.remove(c);
    double number = 0;
    vb::Err notANumber;
    if (!mdlFunctions::ToDouble(text, true, number, &notANumber)) return refuse(err, vb::errTypeMismatch);
    for (const FamilyRange& range : kRanges) {
        if (range.family != family) continue;
        if (number > range.high)
            return refuse(err, vb::errOverflow, kAboveMaximum, QString::number(range.high));
        if (number < range.low)
            return refuse(err, vb::errOverflow, kBelowMinimum, QString::number(range.low));
    }
    return true;
}

// The sensor and tank answers differ only in what becomes of a decimal comma.
bool parseValue(const QString& answer, Family family, bool decimalPoint, SensorSlot& sensors, vb::Err& err)
{
    platform::XmlDocument document;
    platform::XmlNode root;
    if (!parseAnswer(answer, "Value", document, root, err)) return false;
    const QString value = attribute(root, "Value");
    if (value == kNoSensor) return true;
    if (value.isEmpty()) return refuse(err, vb::errInvalidCall, sharedtexts::kMissingNameOrValue);
    if (!withinRange(family, value, err)) return false;
    addChannel(*sensors, QStringLiteral("A"), decimalPoint ? withDecimalPoint(value) : value);
    return true;
}

// A channel whose value cannot be read refuses the whole answer, naming the channel.
bool refuseChannel(vb::Err& err, const char* attribute, const QString& value)
{
    err = DriverAnswer::ValueRefusal(QLatin1String(attribute), value);
    return false;
}

// An absent temperature gives no channel; one that is no number or is outside the scale refuses
// the answer.
bool addTemperature(colSensors& sensors, const platform::XmlNode& root, const char* attribute,
                    const QString& name, vb::Err& err)
{
    if (!root.hasAttribute(QLatin1String(attribute))) return true;
    const QString value = root.getAttribute(QLatin1String(attribute));
    if (!vb::IsNumeric(QVariant(value))) return refuseChannel(err, attribute, value);
    const QString pointed = withDecimalPoint(value);
    if (!withinRange(Family::Temperature, pointed, err)) return false;
    addChannel(sensors, name, pointed);
    return true;
}

bool isState(const QString& state)
{
    return state == QLatin1String("0") || state == QLatin1String("1");
}

// A parse that fails leaves an empty list: nothing of a refused answer is stored.
bool parsed(bool done, SensorSlot& sensors)
{
    if (!done) sensors = std::make_shared<colSensors>();
    return done;
}

} // namespace

vb::Err InvalidXmlError()
{
    return vb::makeErr(sharedtexts::kInvalidXml, mdlResources::GetResString(sharedtexts::kInvalidXml));
}

bool ParseSensorAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err)
{
    sensors = std::make_shared<colSensors>();
    if (!advance(bar, 50, err)) return false;
    return parsed(parseValue(answer, Family::Voltage, true, sensors, err), sensors);
}

bool ParseCurrentAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err)
{
    sensors = std::make_shared<colSensors>();
    if (!advance(bar, 50, err)) return false;
    return parsed(parseValue(answer, Family::Current, true, sensors, err), sensors);
}

bool ParseTankAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err)
{
    sensors = std::make_shared<colSensors>();
    if (!advance(bar, 20, err)) return false;
    if (!parsed(parseValue(answer, Family::Tank, false, sensors, err), sensors)) return false;
    return advance(bar, 20, err);
}

bool ParseTemperatureAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err)
{
    sensors = std::make_shared<colSensors>();
    if (!advance(bar, 50, err)) return false;
    platform::XmlDocument document;
    platform::XmlNode root;
    const bool done = parseAnswer(answer, "Temperature", document, root, err) &&
                      addTemperature(*sensors, root, "Temp0", QStringLiteral("A"), err) &&
                      addTemperature(*sensors, root, "Temp1", QStringLiteral("B"), err);
    if (!parsed(done, sensors)) return false;
    // An answer without any temperature is no reading.
    if (!root.hasAttribute(QStringLiteral("Temp0")) && !root.hasAttribute(QStringLiteral("Temp1"))) {
        err = InvalidXmlError();
        return parsed(false, sensors);
    }
    return advance(bar, 25, err);
}

bool ParseDataLoggerAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err)
{
    static const char* const kChannels[] = {"A", "B", "C", "D"};
    sensors = std::make_shared<colSensors>();
    platform::XmlDocument document;
    platform::XmlNode root;
    if (!advance(bar, 20, err)) return false;
    if (!parsed(parseAnswer(answer, "Inputs", document, root, err), sensors)) return false;
    const QList<platform::XmlNode> elements = document.selectNodes(QStringLiteral("//Sensor"));
    for (int i = 0; i < 4; ++i) {
        const QList<platform::XmlNode> attributes =
            i < elements.size() ? elements.at(i).attributes() : QList<platform::XmlNode>();
        if (attributes.size() < 3) {
            err.raise(vb::errObjectNotSet);
            return parsed(false, sensors);
        }
        const QString start = attributes.at(1).nodeValue(), end = attributes.at(2).nodeValue();
        if (!isState(start) || !isState(end)) return parsed(refuse(err, vb::errTypeMismatch), sensors);
        addChannel(*sensors, QLatin1String(kChannels[i]), start + end);
    }
    return advance(bar, 20, err);
}

bool ReadPulseIndexes(const QString& answer, int count, QString (&values)[4], vb::Err& err)
{
    static const char* const kNames[] = {"IndexA", "IndexB", "IndexC", "IndexD"};
    platform::XmlDocument document;
    platform::XmlNode root;
    if (!parseAnswer(answer, "Index", document, root, err)) return false;
    for (int i = 0; i < qMin(count, 4); ++i) {
        const QString value = attribute(root, kNames[i]);
        // An input read gives its index or says it has no sensor; nothing is stored of an
        // answer that leaves one out.
        if (value.isEmpty()) return refuseChannel(err, kNames[i], value);
        // A reading of 0 for an input the module lacks would skew every report and graph.
        if (value == kNoIndex) {
            values[i].clear();
            continue;
        }
        if (value != kNoSensor) {
            bool digits = true;
            for (const QChar c : value)
                digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            bool ok = false;
            const quint64 index = value.toULongLong(&ok);
            if (!digits || !ok || index > kLargestIndex) return refuse(err, vb::errTypeMismatch);
        }
        values[i] = value;
    }
    return true;
}

} // namespace ReaderAnswerParsers
