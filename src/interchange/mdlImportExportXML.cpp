// mdlImportExportXML: the look-ups in a parsed document and the dates of the last import and
// export.
#include "interchange/mdlImportExportXML.h"

#include "core/mdlDate.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlRegistryFunctions.h"
#include "platform/Clock.h"
#include "platform/VbError.h"
#include "platform/XmlDom.h"

#include <QStringList>

namespace mdlImportExportXML {

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kLastImport = QStringLiteral("Last Import Date");
const QString kLastExport = QStringLiteral("Last Export Date");

// The zero date means "not read yet" (and, for the export, "none").
QDateTime& heldImport()
{
    static QDateTime date = mdlDate::ZeroDate();
    return date;
}

QDateTime& heldExport()
{
    static QDateTime date = mdlDate::ZeroDate();
    return date;
}

bool isZero(const QDateTime& date)
{
    return date == mdlDate::ZeroDate();
}

// A stored key that does not make a date leaves the held date as it was.
void toHeld(const QString& stored, QDateTime& held)
{
    if (stored.isEmpty()) return;
    vb::Err err;
    mdlDate::KeyToDate(stored, held, &err);
}

} // namespace

bool IsValueInArray(const QVariant& values, const QString& value)
{
    if (values.typeId() != QMetaType::QStringList) return false;
    // Read in place: a converted copy of a long list for every meter would cost more than the search.
    return static_cast<const QStringList*>(values.constData())->contains(value);
}

platform::XmlNode GetDomDocumentNode(const QString& name, const platform::XmlDocument& document, colErreurs&)
{
    if (name.isEmpty()) return {};
    for (const platform::XmlNode& child : document.childNodes())
        if (child.nodeType() == platform::XmlNodeType::Element && child.nodeName() == name) return child;
    return {};
}

platform::XmlNode GetXMLNodeChildByNodeName(const QString& name, const platform::XmlNode& node, colErreurs&)
{
    if (name.isEmpty()) return {};
    for (platform::XmlNode child = node.firstChild(); child; child = child.nextSibling())
        if (child.nodeName() == name) return child;
    return {};
}

QString LastImportDate()
{
    QDateTime& held = heldImport();
    if (isZero(held)) {
        const QString stored = mdlRegistryFunctions::GetSetting(kLastImport, kSection, QString());
        if (stored.isEmpty())
            SetLastImportDate(platform::clock().Now());
        else
            toHeld(stored, held);
    }
    return mdlLanguageForms::DateText(held);
}

void SetLastImportDate(const QDateTime& date)
{
    heldImport() = date;
    mdlRegistryFunctions::SaveSetting(kLastImport, mdlDate::DateToKey(date), kSection);
}

QString LastExportDate()
{
    QDateTime& held = heldExport();
    if (isZero(held)) toHeld(mdlRegistryFunctions::GetSetting(kLastExport, kSection, QString()), held);
    return isZero(held) ? QString() : mdlLanguageForms::DateText(held);
}

void SetLastExportDate(const QDateTime& date)
{
    heldExport() = date;
    mdlRegistryFunctions::SaveSetting(kLastExport, mdlDate::DateToKey(date), kSection);
}

void ResetHeldDates()
{
    heldImport() = mdlDate::ZeroDate();
    heldExport() = mdlDate::ZeroDate();
}

} // namespace mdlImportExportXML
