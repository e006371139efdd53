#include "radio/ReaderAnswerParsers.h"

#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "model/colSensors.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"

namespace ReaderAnswerParsers {

namespace {

constexpr qint32 kInvalidXml = 20098;
const QString kNoSensor = QStringLiteral("No Sensor");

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

QString attribute(const QString& answer, const char* name)
{
    return mdlFunctions::GetAttributeValueFromXML(answer, QLatin1String(name));
}

QString withDecimalPoint(QString value)
{
    return value.replace(QLatin1Char(','), QLatin1Char('.'));
}

// The sensor and tank answers differ only in what becomes of a decimal comma.
bool parseValue(const QString& answer, bool decimalPoint, SensorSlot& sensors, vb::Err& err)
{
    if (!CheckWellFormed(answer, err)) return false;
    const QString value = attribute(answer, "Value");
    if (value == kNoSensor) return true;
    addChannel(*sensors, QStringLiteral("A"), decimalPoint ? withDecimalPoint(value) : value);
    return true;
}

void addTemperature(colSensors& sensors, const QString& name, const QString& value)
{
    if (!vb::IsNumeric(QVariant(value))) return;
    addChannel(sensors, name, withDecimalPoint(value));
}

} // namespace

vb::Err InvalidXmlError()
{
    return vb::makeErr(kInvalidXml, mdlResources::GetResString(kInvalidXml));
}

bool CheckWellFormed(const QString& answer, vb::Err& err)
{
    if (answer.isEmpty()) return true;
    platform::XmlDocument document;
    if (document.loadXML(answer)) return true;
    err = InvalidXmlError();
    return false;
}

bool ParseSensorAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err)
{
    sensors = std::make_shared<colSensors>();
    if (!advance(bar, 50, err)) return false;
    return parseValue(answer, true, sensors, err);
}

bool ParseTankAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err)
{
    sensors = std::make_shared<colSensors>();
    if (!advance(bar, 20, err)) return false;
    if (!parseValue(answer, false, sensors, err)) return false;
    return advance(bar, 20, err);
}

bool ParseTemperatureAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err)
{
    sensors = std::make_shared<colSensors>();
    if (!advance(bar, 50, err)) return false;
    if (!CheckWellFormed(answer, err)) return false;
    addTemperature(*sensors, QStringLiteral("A"), attribute(answer, "Temp0"));
    addTemperature(*sensors, QStringLiteral("B"), attribute(answer, "Temp1"));
    return advance(bar, 25, err);
}

bool ParseDataLoggerAnswer(const QString& answer, ActivityBar* bar, SensorSlot& sensors, vb::Err& err)
{
    static const char* const kChannels[] = {"A", "B", "C", "D"};
    sensors = std::make_shared<colSensors>();
    platform::XmlDocument document;
    if (!advance(bar, 20, err)) return false;
    if (!document.loadXML(answer)) {
        err = InvalidXmlError();
        return false;
    }
    const QList<platform::XmlNode> elements = document.selectNodes(QStringLiteral("//Sensor"));
    for (int i = 0; i < 4; ++i) {
        const QList<platform::XmlNode> attributes =
            i < elements.size() ? elements.at(i).attributes() : QList<platform::XmlNode>();
        if (attributes.size() < 3) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        addChannel(*sensors, QLatin1String(kChannels[i]),
                   attributes.at(1).nodeValue() + attributes.at(2).nodeValue());
    }
    return advance(bar, 20, err);
}

} // namespace ReaderAnswerParsers
