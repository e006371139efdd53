/*
 * Keeps one field's raw value as text in m_value and converts it to and from its normal value. Raw
 * access goes through setValue, readValue and storeValue, while NormalValue and setNormalValue
 * choose a conversion from fType and Size. A failed conversion leaves the stored text unchanged.
 */
#include "model/clsByteField.h"

#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "model/FieldValue.h"
#include "model/mdlKEPL.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

namespace {

constexpr qint32 kBitSensorValue = 30000;

// The input values of the sensor part: an all-ones byte from the module means "no value".
bool isInputValue(const QString& id)
{
    return id == QLatin1String("ValueA") || id == QLatin1String("ValueB") || id == QLatin1String("ValueC") ||
           id == QLatin1String("ValueD");
}

void warnBitSensorValue()
{
    platform::prompts().MsgBox(mdlResources::GetResString(kBitSensorValue), platform::vbExclamation,
                               mdlMain::GetAppTitle());
}

} // namespace

QString clsByteField::NullMembers() const
{
    if (!m_value.isEmpty()) return QString();
    return Description + QStringLiteral(" (") + XmlID + QStringLiteral(")");
}

bool clsByteField::setValue(const QString& value, vb::Err*)
{
    m_value = value;
    return true;
}

QString clsByteField::readValue(vb::Err*)
{
    return m_value;
}

bool clsByteField::storeValue(const QString& value, vb::Err*)
{
    // Only the exact text of eight ones is replaced, and only here: setValue keeps it as given.
    m_value = isInputValue(XmlID) && value == QLatin1String("11111111") ? QStringLiteral("00000000") : value;
    return true;
}

QVariant clsByteField::NormalValue(vb::Err*)
{
    // The getter shows the warning without setting an error; setNormalValue does both.
    if (fType > FieldTypeCode::SensorPart) {
        warnBitSensorValue();
        return {};
    }
    // Binary to decimal, so 00000101 reads as 5.
    if (fType == FieldTypeCode::Enumeration) return mdlConversionFunctions::ConvertBase(m_value, 2, 10);
    // A field no read has filled holds nothing, whatever its type: no type mismatch to record.
    if (m_value.isEmpty()) return vb::Empty();
    return mdlKEPL::GetNormalValueFromFrame(m_value, fType, Size, 2, -1);
}

bool clsByteField::setNormalValue(const QVariant& value, vb::Err* err)
{
    // Tested before the refusal of types above SensorPart, so an enumeration with the SensorPart
    // offset is handled here.
    if (fType == FieldTypeCode::Enumeration ||
        fType == FieldTypeCode::Enumeration + FieldTypeCode::SensorPart) {
        const FieldPropertiesRef enumeration = enumerationProperties(err);
        if (!enumeration) return false;
        const QString given = vb::CStr(value);
        for (const QString& key : enumeration->Keys()) {
            // Keys are compared as text, so 05 does not match the key 5. With Size 8, key 5
            // becomes 101, padded to 00000101. A value that matches no key changes nothing and
            // still returns true.
            if (key != given) continue;
            m_value = mdlFunctionsStrings::PadLeft(mdlConversionFunctions::ConvertBase(key, 10, 2), Size,
                                                   QStringLiteral("0"));
            return true;
        }
        return true;
    }
    if (fType > FieldTypeCode::SensorPart) {
        warnBitSensorValue();
        if (err) err->raise(vb::errInvalidCall, mdlResources::GetResString(kBitSensorValue));
        return false;
    }
    if (fieldvalue::ToList(value)) {
        if (err) err->raise(vb::errTypeMismatch);
        return false;
    }
    // The error is collected locally because err may be null and a failure has to be seen before
    // m_value is overwritten.
    vb::Err local;
    const QString raw = mdlKEPL::GetFrameFromNormalValue(value, fType, Size, 2, &local);
    if (local) {
        if (err) *err = local;
        return false;
    }
    m_value = raw;
    return true;
}
