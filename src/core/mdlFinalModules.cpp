/*
 * Translates eight-character bit texts to and from the attributes of one XML element. A layout
 * table lists the fields from left to right, and bitsToXml and xmlToBits walk that table, so the
 * public functions only pair a table with their own name for the error record. Both directions
 * share the operation-mode tables, while the status tables serve only the way from XML to bits. An
 * empty result means the input was refused; a flag that does not convert is also shown through
 * core::ShowRuntimeError.
 */
#include "core/mdlFinalModules.h"

#include "core/ErrorDisplay.h"
#include "core/mdlFunctions.h"
#include "platform/Vb.h"

#include <vector>

namespace mdlFinalModules {

namespace {

const QString kMdlFinalModulesModule = QStringLiteral("mdlFinalModules");

// The kind alone settles a field's width and whether its attribute is read, so a new kind must be
// handled in widthOf, hasAttribute, bitsToXml and xmlToBits.
enum class Kind {
    Flag,        // one bit, "True"/"False"
    DatalogMode, // two bits, mode 0 to 3
    NbCounters,  // two bits, 1 to 4 counters
    Reserve,     // one bit, always written "False" and read as "0"
    Zero,        // one bit without attribute, read as "0"
};

// One field of a bit text, in position order. Some pulse meters answer with the level names
// instead of the leak names: the preferred name is read first when it is given.
struct BitField
{
    Kind kind;
    // Null for Zero fields, which have no attribute in either direction.
    const char* name;
    // Null when the field has a single name. Only xmlToBits looks at it; bitsToXml writes the
    // usual name.
    const char* preferred;
};

using Layout = std::vector<BitField>;

// Four flags and two two-bit fields make eight bits. "10100111" reads as ReedDetect True,
// HighLeakDetect False, LowLeakDetect True, WireCutDetect False, DatalogMode 1 and NbCounters 4.
const Layout kOperationModeRZQ = {
    {Kind::Flag, "ReedDetect", nullptr},
    {Kind::Flag, "HighLeakDetect", "HighLevelDetect"},
    {Kind::Flag, "LowLeakDetect", "LowLevelDetect"},
    {Kind::Flag, "WireCutDetect", nullptr},
    {Kind::DatalogMode, "DatalogMode", nullptr},
    {Kind::NbCounters, "NbCounters", nullptr},
};

// Seven fields cover eight bits because DatalogMode takes two.
const Layout kOperationModeCQZ = {
    {Kind::Reserve, "Reserve", nullptr},
    {Kind::Flag, "CumulLevelDetect", nullptr},
    {Kind::Flag, "LowLevelDetect", nullptr},
    {Kind::Flag, "HighLevelDetect", nullptr},
    {Kind::DatalogMode, "DatalogMode", nullptr},
    {Kind::Flag, "DatalogLoop", nullptr},
    {Kind::Zero, nullptr, nullptr},
};

// DatalogMode is a one-bit flag here, "True" or "False", not the two-bit number of the other
// operation-mode tables.
const Layout kOperationModeDQX = {
    {Kind::Zero, nullptr, nullptr},
    {Kind::Zero, nullptr, nullptr},
    {Kind::Zero, nullptr, nullptr},
    {Kind::Zero, nullptr, nullptr},
    {Kind::Flag, "SendAlarm", nullptr},
    {Kind::Flag, "DatalogMode", nullptr},
    {Kind::Flag, "PeriodicalEmission", nullptr},
    {Kind::Flag, "BatteryLifeAlarm", nullptr},
};

// The first row is the leftmost character, so moving a row changes the bit its attribute sets.
const Layout kStatusRZQ = {
    {Kind::Flag, "ReverseLeak", nullptr},
    {Kind::Flag, "ReedFaultBORWireCutD", nullptr},
    {Kind::Flag, "ReedFaultAORWireCutC", nullptr},
    {Kind::Flag, "HighLeak", nullptr},
    {Kind::Flag, "LowLeak", nullptr},
    {Kind::Flag, "WireCutB", nullptr},
    {Kind::Flag, "WireCutA", nullptr},
    {Kind::Flag, "BatteryLife", nullptr},
};

const Layout kStatusCQZ = {
    {Kind::Flag, "ResetDetected", nullptr},
    {Kind::Flag, "LowLevelSensor2", nullptr},
    {Kind::Flag, "HighLevelSensor2", nullptr},
    {Kind::Flag, "LowLevelSensor1", nullptr},
    {Kind::Flag, "HighLevelSensor1", nullptr},
    {Kind::Flag, "DetectedSensors", nullptr},
    {Kind::Zero, nullptr, nullptr},
    {Kind::Flag, "BatteryLife", nullptr},
};

// Positions 2, 3 and 6 have no attribute. With only LowLevelSensor and BatteryLife true, the text
// is "00010001".
const Layout kStatusPZQ = {
    {Kind::Flag, "ResetDetected", nullptr},   {Kind::Zero, nullptr, nullptr},
    {Kind::Zero, nullptr, nullptr},           {Kind::Flag, "LowLevelSensor", nullptr},
    {Kind::Flag, "HighLevelSensor", nullptr}, {Kind::Zero, nullptr, nullptr},
    {Kind::Flag, "SensorFault", nullptr},     {Kind::Flag, "BatteryLife", nullptr},
};

// With all four flags true the text is "11000011".
const Layout kStatusDQX = {
    {Kind::Flag, "ResetDetected", nullptr}, {Kind::Flag, "TORConflictDetect", nullptr},
    {Kind::Zero, nullptr, nullptr},         {Kind::Zero, nullptr, nullptr},
    {Kind::Zero, nullptr, nullptr},         {Kind::Zero, nullptr, nullptr},
    {Kind::Flag, "InputUnstable", nullptr}, {Kind::Flag, "BatteryLife", nullptr},
};

// The field widths of each layout must add up to this: bitsToXml checks the text against this
// number, not against the table.
constexpr int kBitCount = 8;

int widthOf(Kind kind)
{
    return kind == Kind::DatalogMode || kind == Kind::NbCounters ? 2 : 1;
}

// Reserve counts as having none, although bitsToXml writes one for it: its value is not read back.
bool hasAttribute(Kind kind)
{
    return kind != Kind::Zero && kind != Kind::Reserve;
}

// The two-bit codes and the attribute values they stand for, in code order.
const char* const kCodes[] = {"00", "01", "10", "11"};
// Shares its index with kCodes: code "10" is mode 2.
const char* const kDatalogModes[] = {"0", "1", "2", "3"};
// One more than the code's own value: "00" is 1 counter and "11" is 4.
const char* const kCounterCounts[] = {"1", "2", "3", "4"};

// Meant for the two-bit kinds only; any other kind would get the counter values.
const char* const* valuesOf(Kind kind)
{
    return kind == Kind::DatalogMode ? kDatalogModes : kCounterCounts;
}

QString bitsToXml(const Layout& layout, const QString& bits, const QString& procedure)
{
    // A wrong length or a text that is no number is refused without a message.
    if (bits.size() != kBitCount || !vb::IsNumeric(bits)) return QString();
    QString xml = QStringLiteral("<OperationModes");
    int position = 0;
    for (const BitField& field : layout) {
        const QString chunk = bits.mid(position, widthOf(field.kind));
        // The position moves on for Zero and Reserve too, or the fields after them would read the
        // wrong bits.
        position += widthOf(field.kind);
        // A Zero field's null name becomes an empty text, which its case does not use.
        const QString name = QLatin1String(field.name);
        switch (field.kind) {
        case Kind::Zero:
            break;
        case Kind::Reserve:
            xml += QStringLiteral(" %1='False'").arg(name);
            break;
        case Kind::Flag: {
            // any digit but "0" is set; a character that is no number (a sign or a decimal point
            // slipped into a numeric text) is a type mismatch
            bool flag = false;
            vb::Err err;
            if (!vb::CBool(chunk, flag, &err)) {
                core::ShowRuntimeError(err, kMdlFinalModulesModule, procedure);
                // The attributes gathered so far are dropped, so no half-read element goes out.
                return QString();
            }
            xml += QStringLiteral(" %1='%2'").arg(name, vb::BoolText(flag));
            break;
        }
        case Kind::DatalogMode:
        case Kind::NbCounters:
            // a code outside the four adds no attribute at all
            for (int i = 0; i < 4; ++i)
                if (chunk == QLatin1String(kCodes[i]))
                    xml += QStringLiteral(" %1='%2'").arg(name, QLatin1String(valuesOf(field.kind)[i]));
            break;
        }
    }
    return xml + QStringLiteral(" />");
}

QString xmlToBits(const Layout& layout, const QString& xml, const QString& procedure)
{
    // Every attribute is read before any is converted: one missing attribute gives no result,
    // whatever the others hold (a text that does not parse shows its failure only once).
    QStringList values;
    for (const BitField& field : layout) {
        if (!hasAttribute(field.kind)) continue;
        QString value;
        if (field.preferred)
            value = mdlFunctions::GetAttributeValueFromXML(xml, QLatin1String(field.preferred));
        // An absent and an empty attribute look the same here, so an empty preferred one also
        // falls back to the usual name.
        if (value.isEmpty()) value = mdlFunctions::GetAttributeValueFromXML(xml, QLatin1String(field.name));
        if (value.isEmpty()) return QString();
        values.append(value);
    }
    QString bits;
    int next = 0;
    for (const BitField& field : layout) {
        if (!hasAttribute(field.kind)) {
            bits += QLatin1Char('0');
            continue;
        }
        // The values have no field beside them: both loops must skip the same fields, or each
        // later value would land on the wrong one.
        const QString& value = values.at(next++);
        if (field.kind == Kind::Flag) {
            bool flag = false;
            vb::Err err;
            if (!vb::CBool(value, flag, &err)) {
                core::ShowRuntimeError(err, kMdlFinalModulesModule, procedure);
                return QString();
            }
            bits += flag ? QLatin1Char('1') : QLatin1Char('0');
            continue;
        }
        // The match below compares text, so only the exact values of the kind's list give a code.
        if (!vb::IsNumeric(value)) return QString();
        // a number outside the four values appends nothing: the text comes back two short
        for (int i = 0; i < 4; ++i)
            if (value == QLatin1String(valuesOf(field.kind)[i])) bits += QLatin1String(kCodes[i]);
    }
    // In the RZQ operation-mode layout, four true flags, mode 2 and 1 counter give "11111000".
    return bits;
}

} // namespace

QString Get_OM_RZQ_XMLFromFrame(const QString& OperationModeBits)
{
    return bitsToXml(kOperationModeRZQ, OperationModeBits, QStringLiteral("Get_OM_RZQ_XMLFromFrame"));
}

QString Get_OM_CQZ_XMLFromFrame(const QString& OperationModeBits)
{
    return bitsToXml(kOperationModeCQZ, OperationModeBits, QStringLiteral("Get_OM_CQZ_XMLFromFrame"));
}

QString Get_OM_DQX_XMLFromFrame(const QString& OperationModeBits)
{
    return bitsToXml(kOperationModeDQX, OperationModeBits, QStringLiteral("Get_OM_DQX_XMLFromFrame"));
}

// A text of "0" and "1" that went through Get_OM_RZQ_XMLFromFrame comes back unchanged.
QString Get_OM_RZQ_FrameFromXML(const QString& strXML)
{
    return xmlToBits(kOperationModeRZQ, strXML, QStringLiteral("Get_OM_RZQ_FrameFromXML"));
}

// The first and last characters come back as "0" even when the original frame had them set.
QString Get_OM_CQZ_FrameFromXML(const QString& strXML)
{
    return xmlToBits(kOperationModeCQZ, strXML, QStringLiteral("Get_OM_CQZ_FrameFromXML"));
}

// The first four characters are "0", so the results run from "00000000" to "00001111".
QString Get_OM_DQX_FrameFromXML(const QString& strXML)
{
    return xmlToBits(kOperationModeDQX, strXML, QStringLiteral("Get_OM_DQX_FrameFromXML"));
}

QString Get_AppStatus_RZQ_FrameFromXML(const QString& strXML)
{
    return xmlToBits(kStatusRZQ, strXML, QStringLiteral("Get_AppStatus_RZQ_FrameFromXML"));
}

QString Get_AppStatus_CQZ_FrameFromXML(const QString& strXML)
{
    return xmlToBits(kStatusCQZ, strXML, QStringLiteral("Get_AppStatus_CQZ_FrameFromXML"));
}

QString Get_AppStatus_PZQ_FrameFromXML(const QString& strXML)
{
    return xmlToBits(kStatusPZQ, strXML, QStringLiteral("Get_AppStatus_PZQ_FrameFromXML"));
}

// A missing or empty attribute among the four gives an empty text, not a "0" in its place.
QString Get_AppStatus_DQX_FrameFromXML(const QString& strXML)
{
    return xmlToBits(kStatusDQX, strXML, QStringLiteral("Get_AppStatus_DQX_FrameFromXML"));
}

} // namespace mdlFinalModules
