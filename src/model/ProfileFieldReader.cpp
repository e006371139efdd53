/*
 * Reads typed fields from one answer tree and holds the first conversion error in m_err. Each
 * method that sets a field tests Failed() first, so after an error later calls change nothing and
 * the caller can check once at the end.
 */
#include "model/ProfileFieldReader.h"

#include "core/mdlFunctions.h"
#include "platform/Vb.h"

QString ProfileFieldReader::Attribute(const QString& name, const QString& element) const
{
    return m_root.isNull() ? QString() : mdlFunctions::GetAttributeValueFromNode(m_root, name, element);
}

void ProfileFieldReader::Flag(const QString& name, bool& field, const QString& fallback)
{
    if (Failed()) return;
    QString text = Attribute(name);
    if (text.isEmpty() && !fallback.isEmpty()) text = Attribute(fallback);
    FlagValue(text, field);
}

void ProfileFieldReader::Number(const QString& name, qint16& field)
{
    if (Failed()) return;
    const QString text = Attribute(name);
    // The test filters out only non-numeric text: 40000 passes it, then overflows the 16-bit
    // conversion and ends the reading.
    if (vb::IsNumeric(text)) StrictNumberValue(text, field);
}

void ProfileFieldReader::Text(const QString& name, QString& field)
{
    if (Failed()) return;
    field = Attribute(name);
}

void ProfileFieldReader::FlagValue(const QString& text, bool& field)
{
    if (Failed() || text.isEmpty()) return;
    bool flag = false;
    if (vb::CBool(text, flag, &m_err)) field = flag;
}

void ProfileFieldReader::StrictNumberValue(const QString& text, qint16& field)
{
    if (Failed() || text.isEmpty()) return;
    qint16 number = 0;
    if (vb::CInt(text, number, &m_err)) field = number;
}
