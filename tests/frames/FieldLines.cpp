/*
 * Turns a reader's fields into text by asking FieldText for one line per field and, indented
 * beneath it, one per sub-field, after a first line that carries the module type.
 */
#include "FieldLines.h"

#include "frames/mdlKEPLDictionaries.h"
#include "model/colByteFields.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"

namespace frametest {
namespace {

QString FieldText(clsField& field, const colFields& owner, const colModuleEnumerations& enumerations)
{
    QStringList properties;
    // An item counts as own only when looking up its XmlID in the owner gives the very same
    // object, so a copy with the same id reads as other.
    const auto item = field.Properties->value(QStringLiteral("ArrayFieldItem")).value<FieldRef>();
    if (field.Properties->Exists(QStringLiteral("ArrayFieldItem")))
        properties.append(
            QStringLiteral("item=") + (item ? item->XmlID : QStringLiteral("none")) +
            (item && owner.Item(item->XmlID) == item ? QStringLiteral(" own") : QStringLiteral(" other")));
    if (field.Properties->Exists(QStringLiteral("Enumeration"))) {
        const auto codes =
            field.Properties->value(QStringLiteral("Enumeration")).value<mdlKEPL::DictionaryRef>();
        // Compared by reference too: an enumeration with equal content from elsewhere leaves this
        // false, printed as 0.
        bool ofReader = false;
        for (const auto& own : enumerations.NewEnum())
            ofReader = ofReader || own == codes;
        properties.append(QStringLiteral("codes=%1 %2").arg(codes ? codes->Count() : -1).arg(ofReader));
    }
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(field.Offset, field.XmlID)
        .arg(field.Size)
        .arg(field.Description)
        .arg(field.fType)
        .arg(field.LsbFilter, field.StoredValue(), field.Value())
        .arg(properties.join(QLatin1Char(',')));
}

} // namespace

QStringList FieldLines(const std::shared_ptr<colFields>& fields,
                       const std::shared_ptr<colModuleEnumerations>& enumerations)
{
    // Without fields, or without enumerations to check against, only this first line is returned,
    // so two such readers compare equal when their first lines do.
    QStringList lines{fields ? fields->ModuleType : QStringLiteral("<no fields>")};
    if (!fields || !enumerations) return lines;
    for (const FieldRef& field : fields->NewEnum()) {
        lines.append(FieldText(*field, *fields, *enumerations));
        if (const auto subs = field->ByteDescription())
            for (const ByteFieldRef& sub : subs->NewEnum())
                lines.append(QStringLiteral("  ") + FieldText(*sub, *fields, *enumerations));
    }
    return lines;
}

} // namespace frametest
