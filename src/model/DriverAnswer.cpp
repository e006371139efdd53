#include "model/DriverAnswer.h"

#include "core/mdlResources.h"

#include <cmath>

namespace {

constexpr qint32 kInvalidXml = 20098;
constexpr qint32 kInvalidAnswer = 20942;

vb::Err invalidXml(const QString& detail = QString())
{
    return vb::makeErr(kInvalidXml, mdlResources::GetResString(kInvalidXml) + detail);
}

QString found(const platform::XmlNode& node, const QString& name)
{
    for (const platform::XmlNode& attribute : node.attributes())
        if (attribute.nodeName().compare(name, Qt::CaseInsensitive) == 0) return attribute.nodeValue();
    for (const platform::XmlNode& child : node.childNodes()) {
        if (child.nodeType() != platform::XmlNodeType::Element) continue;
        const QString value = found(child, name);
        if (!value.isEmpty()) return value;
    }
    return QString();
}

bool refuseValue(const QString& name, const QString& value, vb::Err& err)
{
    err = DriverAnswer::ValueRefusal(name, value);
    return false;
}

} // namespace

bool DriverAnswer::WithinBound(const QString& text, vb::Err& err)
{
    if (text.size() <= kMaxChars) return true;
    err = invalidXml(QStringLiteral(" (%1 > %2)").arg(text.size()).arg(kMaxChars));
    return false;
}

vb::Err DriverAnswer::Refusal(const QString& detail)
{
    return vb::makeErr(kInvalidAnswer, mdlResources::GetResString(kInvalidAnswer) + detail);
}

vb::Err DriverAnswer::ValueRefusal(const QString& name, const QString& value)
{
    return Refusal(QStringLiteral(" %1='%2'").arg(name, value.left(40)));
}

bool DriverAnswer::Read(const QString& text, const QStringList& roots, vb::Err& err)
{
    m_text = text;
    m_root = platform::XmlNode();
    if (!WithinBound(text, err)) return false;
    if (text.isEmpty() || !m_document.loadXML(text)) {
        err = invalidXml();
        return false;
    }
    m_root = m_document.documentElement();
    if (m_root.isNull()) {
        err = invalidXml();
        return false;
    }
    if (roots.isEmpty() || roots.contains(m_root.baseName(), Qt::CaseInsensitive)) return true;
    err = Refusal(QStringLiteral(" <%1>").arg(m_root.nodeName()));
    return false;
}

bool DriverAnswer::Require(const QStringList& names, vb::Err& err) const
{
    for (const QString& name : names) {
        bool present = false;
        for (const platform::XmlNode& attribute : m_root.attributes())
            present = present || attribute.nodeName().compare(name, Qt::CaseInsensitive) == 0;
        if (present) continue;
        err = Refusal(QStringLiteral(" <%1 %2>").arg(m_root.nodeName(), name));
        return false;
    }
    return true;
}

bool DriverAnswer::RequireContent(bool childrenCount, vb::Err& err) const
{
    if (m_root.isNull()) {
        err = invalidXml();
        return false;
    }
    if (!m_root.attributes().isEmpty() || (childrenCount && m_root.hasChildNodes())) return true;
    err = Refusal(QStringLiteral(" <%1 />").arg(m_root.baseName()));
    return false;
}

QString DriverAnswer::Attribute(const QString& name) const
{
    return m_root.isNull() ? QString() : found(m_root, name);
}

bool DriverAnswer::Number(const QString& name, double low, double high, double& value, vb::Err& err) const
{
    const QString text = Attribute(name);
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double read = number.toDouble(&ok);
    if (!ok || number.isEmpty() || !std::isfinite(read) || read < low || read > high)
        return refuseValue(name, text, err);
    value = read;
    return true;
}

bool DriverAnswer::Whole(const QString& name, qint64 low, qint64 high, qint64& value, vb::Err& err) const
{
    double number = 0;
    if (!Number(name, double(low), double(high), number, err)) return false;
    if (number != std::trunc(number)) return refuseValue(name, Attribute(name), err);
    value = qint64(number);
    return true;
}
