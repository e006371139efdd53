/*
 * Turns the XML description of radio modules into lookup dictionaries: texts by id, enumerations,
 * and the fields one profile may use. The build order matters, because enumerations resolve their
 * texts through the descriptions, and fields need both. Array fields are linked to their item
 * field in a last pass, once the module and sensor fields are in the collection. The inner
 * builders report through vb::Err and stop at the first error, while the functions around them
 * show that error and still hand back what was built so far. The rest copies a finished field
 * collection without tying the copy's arrays to the original, and answers small lookups on texts,
 * structures and byte order.
 */
#include "frames/mdlKEPLDictionaries.h"

#include "core/ErrorDisplay.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlResources.h"
#include "frames/FrameXml.h"
#include "model/colByteFields.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"
#include "model/mdlFunctions.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"

#include <algorithm>
#include <array>

namespace mdlKEPL {

namespace {

const QString kDictionariesModule = QStringLiteral("mdlKEPL");
// The Windows language identifier for French; descriptionsOf reads the English texts for every
// other value.
constexpr qint32 kFrench = 1036;

// Gives an XPath existence test: a byte belongs to the profile when the attribute is present,
// whatever its value is.
QString accessAttribute(const QString& profile)
{
    return QStringLiteral("@access") + mdlFunctionsStrings::Capitalize(profile);
}

// Field sizes are held in one unsigned byte, so text that is no number from 0 to 255 fails here
// and ends the build of the fields.
bool sizeOf(const QString& text, quint8& size, vb::Err& err)
{
    return vb::CByte(QVariant(text), size, &err);
}

// The enumeration named by the element's "use" attribute, stored as the field's "Enumeration".
bool attachEnumeration(const platform::XmlNode& element, clsField& field,
                       const std::shared_ptr<colModuleEnumerations>& enumerations, vb::Err& err)
{
    QString use;
    if (!frames::RequiredAttribute(element, QStringLiteral("use"), use, err)) return false;
    // A null collection is reported like a missing object instead of being dereferenced, so a
    // caller without enumerations can still build fields that name none.
    if (!enumerations) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    const DictionaryRef enumeration = enumerations->Item(use, &err);
    if (err) return false;
    field.Properties->SetItem(QStringLiteral("Enumeration"), QVariant::fromValue(enumeration));
    return true;
}

// The sub-fields of a bit group under one profile: one per bit whose profile element has a type.
bool buildSubFields(const platform::XmlNode& byte, const QString& profile,
                    const std::shared_ptr<colModuleEnumerations>& enumerations,
                    const DictionaryRef& descriptions, colByteFields& subFields, vb::Err& err)
{
    // The profile is used here as an element name below "compatibility", not as an attribute as in
    // accessAttribute. A bit whose profile element lacks "field" is left out of the group.
    const QList<platform::XmlNode> elements =
        byte.selectNodes(QStringLiteral("bit/compatibility/") + profile + QStringLiteral("[@field]"));
    for (const platform::XmlNode& element : elements) {
        // The selected element is bit/compatibility/profile, so two steps up lead back to the bit.
        // Offset and size sit there because they are common to all profiles, while id, text and
        // type may differ per profile.
        const platform::XmlNode offsetNode = element.selectSingleNode(QStringLiteral("../../@offset"));
        const platform::XmlNode sizeNode = element.selectSingleNode(QStringLiteral("../../@size"));
        if (offsetNode.isNull() || sizeNode.isNull()) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        // The size passes through a 16-bit number before it is narrowed to a byte; 300, for
        // instance, survives the first conversion and fails the second.
        qint16 bits = 0;
        quint8 size = 0;
        if (!vb::CInt(QVariant(sizeNode.nodeValue()), bits, &err) || !vb::CByte(QVariant(bits), size, &err))
            return false;
        QString id, des, typeName;
        if (!frames::RequiredAttribute(element, QStringLiteral("id"), id, err) ||
            !frames::RequiredAttribute(element, QStringLiteral("des"), des, err) ||
            !frames::RequiredAttribute(element, QStringLiteral("field"), typeName, err))
            return false;
        const qint32 type = GetFieldTypeCode(typeName);
        // The empty value argument leaves the sub-field without a value of its own; the default is
        // kept on the whole group in buildFields.
        const ByteFieldRef sub =
            subFields.Add(offsetNode.nodeValue(), id, size,
                          GetDescriptionText(des, descriptions.get(), false), QString(), type, &err);
        if (!sub) return false;
        if ((type == 4 || type == 204) && !attachEnumeration(element, *sub, enumerations, err)) return false;
    }
    return true;
}

// Adds the fields of one usage, "module" or "sensor", in document order. On failure the fields
// added before the faulty byte stay in the collection.
bool buildFields(const platform::XmlNode& root, colFields& fields,
                 const std::shared_ptr<colModuleEnumerations>& enumerations,
                 const DictionaryRef& descriptions, const QString& profile, const QString& usedBy,
                 vb::Err& err)
{
    // Added to the type code of each field in this pass, so that a single number tells both the
    // kind of field and that it belongs to a sensor. Module fields keep the plain code.
    const qint32 sensorPart = usedBy == QLatin1String("sensor") ? FieldTypeCode::SensorPart : 0;
    const QString path = QStringLiteral("//byte[@id and ") + accessAttribute(profile) +
                         QStringLiteral(" and (@usedBy = ") + frames::XPathLiteral(usedBy) +
                         QStringLiteral(")]");
    for (const platform::XmlNode& byte : root.selectNodes(path)) {
        QString id, des, sizeText;
        if (!frames::RequiredAttribute(byte, QStringLiteral("id"), id, err) ||
            !frames::RequiredAttribute(byte, QStringLiteral("size"), sizeText, err) ||
            !frames::RequiredAttribute(byte, QStringLiteral("des"), des, err))
            return false;
        quint8 size = 0;
        if (!sizeOf(sizeText, size, err)) return false;
        // Offset and default value are optional, so they are read without an error to report,
        // unlike the three required attributes above.
        const QString offset = frames::LenientAttribute(byte, QStringLiteral("param"));
        const QString value = frames::LenientAttribute(byte, QStringLiteral("default"));
        const QString description = GetDescriptionText(des, descriptions.get(), false);
        // A byte with children is a bit group: its type is set here and its own "field" attribute
        // is never read.
        if (byte.hasChildNodes()) {
            auto subFields = std::make_shared<colByteFields>();
            if (!buildSubFields(byte, profile, enumerations, descriptions, *subFields, err)) return false;
            // With no bit open to this profile the group would be empty, so it is left out and its
            // id will not be found in the collection.
            if (subFields->Count() == 0) continue;
            if (!fields.Add(offset, id, size, description, value, FieldTypeCode::BitGroup + sensorPart,
                            subFields, GetLsbFilter(byte), &err))
                return false;
            continue;
        }
        QString typeName;
        if (!frames::RequiredAttribute(byte, QStringLiteral("field"), typeName, err)) return false;
        const qint32 type = GetFieldTypeCode(typeName);
        const FieldRef field = fields.Add(offset, id, size, description, value, type + sensorPart, nullptr,
                                          GetLsbFilter(byte), &err);
        if (!field) return false;
        // The test uses the type before sensorPart was added; comparing the field's stored type
        // would miss the enumerations of sensors.
        if (type == FieldTypeCode::Enumeration && !attachEnumeration(byte, *field, enumerations, err))
            return false;
    }
    return true;
}

// Runs after both passes of buildFields, since an array may name an item that stands later in the
// document or belongs to the other usage.
bool attachArrayItems(const platform::XmlNode& root, colFields& fields, const QString& profile, vb::Err& err)
{
    const QString path = QStringLiteral("//byte[@id and ") + accessAttribute(profile) +
                         QStringLiteral(" and (@field='array')]");
    for (const platform::XmlNode& byte : root.selectNodes(path)) {
        QString itemId;
        if (!frames::RequiredAttribute(byte, QStringLiteral("fieldItem"), itemId, err)) return false;
        const FieldRef field = fields.Item(byte.getAttribute(QStringLiteral("id")));
        // The path does not filter on "usedBy", so an array byte that neither pass turned into a
        // field ends up here as an error.
        if (!field) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        field->Properties->SetItem(QStringLiteral("ArrayFieldItem"),
                                   QVariant::fromValue(fields.Item(itemId)));
    }
    return true;
}

bool buildEnumerations(const platform::XmlNode& root, const DictionaryRef& descriptions,
                       colModuleEnumerations& enumerations, vb::Err& err)
{
    for (const platform::XmlNode& enumeration :
         root.selectNodes(QStringLiteral("./enumerations/enumeration"))) {
        // An enumeration without children gets no entry in the collection at all.
        if (!enumeration.hasChildNodes()) continue;
        auto values = std::make_shared<platform::OrderedDictionary>();
        for (const platform::XmlNode& child : enumeration.childNodes()) {
            // Comments and white space between the elements are child nodes too and carry no
            // attributes, so they must be passed over before the required ones are read.
            if (child.nodeType() != platform::XmlNodeType::Element) continue;
            QString key, des;
            if (!frames::RequiredAttribute(child, QStringLiteral("value"), key, err) ||
                !frames::RequiredAttribute(child, QStringLiteral("des"), des, err))
                return false;
            // With "fixdes" set to 1 the text is taken literally: a "des" of 12 then shows as 12
            // instead of being replaced by the description with id 12.
            const bool fixed = child.getAttribute(QStringLiteral("fixdes")) == QLatin1String("1");
            if (!values->Add(key, GetDescriptionText(des, descriptions.get(), fixed), &err)) return false;
        }
        // Added only once all its values are read, so an enumeration that fails halfway never
        // appears in the collection.
        if (!enumerations.Add(values, enumeration.getAttribute(QStringLiteral("id")), &err)) return false;
    }
    return true;
}

} // namespace

// The code is the position in the list plus one: "boolean" gives 1, "enumeration" 4, "array" 5.
// Reordering the names would change the codes that other code compares with. The match is
// case-sensitive, and an unlisted name gives Other.
qint32 GetFieldTypeCode(const QString& typeName)
{
    static const std::array<const char*, 5> names{"boolean", "numeric", "date", "enumeration", "array"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (typeName == QLatin1String(names[i])) return qint32(i + 1);
    return FieldTypeCode::Other;
}

namespace {

// The point where an error of buildFields is shown to the user; callers only learn that the pass
// was incomplete.
bool specificFields(const platform::XmlNode& root, colFields& fields,
                    const std::shared_ptr<colModuleEnumerations>& enumerations,
                    const DictionaryRef& descriptions, const QString& profile, const QString& usedBy)
{
    vb::Err err;
    if (buildFields(root, fields, enumerations, descriptions, profile, usedBy, err)) return true;
    core::ShowRuntimeError(err, kDictionariesModule, QStringLiteral("getDictForSpecificFields"));
    return false;
}

std::shared_ptr<colFields> fieldsDictionary(const platform::XmlNode& root, const QString& profile,
                                            const std::shared_ptr<colModuleEnumerations>& enumerations,
                                            const DictionaryRef& descriptions, bool& complete)
{
    auto fields = std::make_shared<colFields>();
    fields->ModuleType = profile;
    complete = specificFields(root, *fields, enumerations, descriptions, profile, QStringLiteral("module"));
    // The call stands before "&& complete" so that the sensor fields are still built when the
    // module pass failed; the other way round, short-circuiting would skip them.
    complete = specificFields(root, *fields, enumerations, descriptions, profile, QStringLiteral("sensor")) &&
               complete;
    vb::Err err;
    if (!attachArrayItems(root, *fields, profile, err)) {
        core::ShowRuntimeError(err, kDictionariesModule, QStringLiteral("getFieldsXMLDictionary"));
        complete = false;
    }
    return fields;
}

// The collection is returned even when incomplete, holding the enumerations read before the error,
// so it is never null.
std::shared_ptr<colModuleEnumerations> enumerationsOf(const platform::XmlNode& root,
                                                      const DictionaryRef& descriptions, bool& complete)
{
    auto enumerations = std::make_shared<colModuleEnumerations>();
    vb::Err err;
    complete = buildEnumerations(root, descriptions, *enumerations, err);
    if (!complete) core::ShowRuntimeError(err, kDictionariesModule, QStringLiteral("getXMLEnumerations"));
    return enumerations;
}

DictionaryRef descriptionsOf(const platform::XmlNode& root, bool& complete)
{
    auto descriptions = std::make_shared<platform::OrderedDictionary>();
    const QString path = mdlResources::lngLanguageID == kFrench ? QStringLiteral("./Languages/French/des")
                                                                : QStringLiteral("./Languages/English/des");
    vb::Err err;
    complete = true;
    // The first faulty entry ends the loop. Texts read before it are kept, and an id without a
    // text is later shown as the id itself by GetDescriptionText.
    for (const platform::XmlNode& des : root.selectNodes(path)) {
        QString id, value;
        if (!frames::RequiredAttribute(des, QStringLiteral("id"), id, err) ||
            !frames::RequiredAttribute(des, QStringLiteral("value"), value, err) ||
            !descriptions->Add(id, value, &err)) {
            core::ShowRuntimeError(err, kDictionariesModule, QStringLiteral("GetXmlDescriptions"));
            complete = false;
            break;
        }
    }
    return descriptions;
}

// The field's properties for the copied collection. Built properties are only read once the
// dictionaries are built, so the copy shares them; only an array's item is the copy's own.
FieldPropertiesRef copiedProperties(const clsField& field, const colFields& copy)
{
    const QString arrayItem = QStringLiteral("ArrayFieldItem");
    if (!field.Properties->Exists(arrayItem)) return field.Properties;
    // The dictionary is duplicated before the item is changed; writing into the shared one would
    // redirect the original field's array to a field of the copy.
    auto properties = std::make_shared<platform::OrderedDictionary>(*field.Properties);
    const FieldRef item = properties->value(arrayItem).value<FieldRef>();
    // The matching field is found by its XML id, so the copy must already hold all its fields. An
    // array without an item keeps a null reference under the same key.
    properties->SetItem(arrayItem, QVariant::fromValue(item ? copy.Item(item->XmlID) : FieldRef()));
    return properties;
}

} // namespace

// Drops the success flag: a failure has already been shown, and the caller's collection keeps what
// was added.
void getDictForSpecificFields(const platform::XmlNode& root, colFields& fields,
                              const std::shared_ptr<colModuleEnumerations>& enumerations,
                              const DictionaryRef& descriptions, const QString& profile,
                              const QString& usedBy)
{
    specificFields(root, fields, enumerations, descriptions, profile, usedBy);
}

std::shared_ptr<colFields> getFieldsXMLDictionary(const platform::XmlNode& root, const QString& profile,
                                                  const std::shared_ptr<colModuleEnumerations>& enumerations,
                                                  const DictionaryRef& descriptions)
{
    bool complete = true;
    return fieldsDictionary(root, profile, enumerations, descriptions, complete);
}

std::shared_ptr<colModuleEnumerations> getXMLEnumerations(const platform::XmlNode& root,
                                                          const DictionaryRef& descriptions)
{
    bool complete = true;
    return enumerationsOf(root, descriptions, complete);
}

DictionaryRef GetXmlDescriptions(const platform::XmlNode& root)
{
    bool complete = true;
    return descriptionsOf(root, complete);
}

// Each step runs even if an earlier one failed, so one bad description can show several errors in
// a row. The three results are set in every case; True means that all of them are complete.
bool BuildDictionaries(const platform::XmlNode& root, const QString& profile, DictionaryRef& descriptions,
                       std::shared_ptr<colModuleEnumerations>& enumerations,
                       std::shared_ptr<colFields>& fields)
{
    bool texts = true;
    bool codes = true;
    bool built = true;
    descriptions = descriptionsOf(root, texts);
    enumerations = enumerationsOf(root, descriptions, codes);
    fields = fieldsDictionary(root, profile, enumerations, descriptions, built);
    return texts && codes && built;
}

// Works in two phases: the fields are made first, and their properties are attached once the copy
// is whole, because an array must point to a field of the copy. Returns null if a field cannot be
// made.
std::shared_ptr<colFields> CopyBuiltFields(const colFields& fields, vb::Err& err)
{
    // Sub-fields and fields share this list, as both need their properties set afterwards. The
    // plain pointers refer to the source collection, which the caller keeps alive during the call.
    QList<std::pair<FieldRef, const clsField*>> copied;
    // The copy takes the built keys and order as they are: only the fields are made anew.
    const std::shared_ptr<colFields> copy = fields.CopyWith([&](const clsField& field) -> FieldRef {
        std::shared_ptr<colByteFields> subFields;
        if (const auto built = field.ByteDescription()) {
            subFields = std::make_shared<colByteFields>();
            for (const ByteFieldRef& sub : built->NewEnum()) {
                // As built: without a value until the group's value reaches it.
                const ByteFieldRef own = subFields->Add(sub->Offset, sub->XmlID, sub->Size, sub->Description,
                                                        QString(), sub->fType, &err);
                if (!own) return nullptr;
                copied.append({own, sub.get()});
            }
        }
        // Unlike the sub-fields, the field takes over its stored value, which for a built
        // collection includes the default from the XML.
        const FieldRef own =
            colFields::NewField(field.Offset, field.XmlID, field.Size, field.Description, field.StoredValue(),
                                field.fType, subFields, field.LsbFilter, &err);
        if (own) copied.append({own, &field});
        return own;
    });
    if (!copy) return nullptr;
    for (const auto& [own, built] : copied)
        own->Properties = copiedProperties(*built, *copy);
    return copy;
}

// Copies the fields member by member through CopyMembersOf instead of making them again from their
// parts as CopyBuiltFields does, so there is no error to hand back.
std::shared_ptr<colFields> CopyKeptFields(const colFields& fields)
{
    const QString arrayItem = QStringLiteral("ArrayFieldItem");
    // Only an array's properties are the copy's own; they name a field of the copy, so they wait
    // until it is whole.
    QList<std::pair<FieldRef, const clsField*>> arrays;
    const auto noteArray = [&](const FieldRef& own, const clsField& kept) {
        if (kept.Properties->Exists(arrayItem)) arrays.append({own, &kept});
    };
    const std::shared_ptr<colFields> copy = fields.CopyWith([&](const clsField& field) -> FieldRef {
        // The properties are shared with the source from the start; those of arrays are replaced
        // at the end.
        auto own = std::make_shared<clsField>(field.Properties);
        own->CopyMembersOf(field);
        if (const auto kept = field.ByteDescription())
            own->setByteDescription(kept->CopyWith([&](const clsByteField& sub) {
                auto ownSub = std::make_shared<clsByteField>(sub.Properties);
                ownSub->CopyMembersOf(sub);
                noteArray(ownSub, sub);
                return ownSub;
            }));
        noteArray(own, field);
        return own;
    });
    for (const auto& [own, kept] : arrays)
        own->Properties = copiedProperties(*kept, *copy);
    return copy;
}

// True only says that an id was given. An id that matches no structure also returns True with a
// null node, so the caller has to test the node itself.
bool GetStructureNodeByID(const platform::XmlNode& root, const QString& id, platform::XmlNode& node)
{
    // Cleared first, so that a node left from an earlier call is not mistaken for a result.
    node = platform::XmlNode();
    if (id.isEmpty()) return false;
    node = root.selectSingleNode(QStringLiteral("structures/structure[@id=") + frames::XPathLiteral(id) +
                                 QLatin1Char(']'));
    return true;
}

QString GetLsbFilter(const platform::XmlNode& byteElement)
{
    return byteElement.getAttribute(QStringLiteral("Lsb"));
}

// A numeric "des" is a key into the descriptions, other text stands for itself. With an entry 12 =
// "Battery", "12" gives "Battery"; without that entry, or without a dictionary, it stays "12".
QString GetDescriptionText(const QString& des, const platform::OrderedDictionary* descriptions, bool fixed)
{
    if (fixed) return des;
    if (descriptions && vb::IsNumeric(QVariant(des)) && descriptions->Exists(des))
        return vb::CStr(descriptions->value(des));
    return des;
}

bool GetDictionaryValue(const platform::OrderedDictionary* dictionary, const QString& key, QVariant& value)
{
    if (!dictionary) return false;
    // The keys are compared one by one because the match must ignore case. The first matching key
    // decides, even if its value turns out to be empty.
    for (const QString& candidate : dictionary->Keys()) {
        if (candidate.compare(key, Qt::CaseInsensitive) != 0) continue;
        const QVariant item = dictionary->value(candidate);
        // An empty entry counts as missing, and the caller's value is left unchanged, so a default
        // set beforehand survives.
        if (vb::IsEmpty(item) || (item.typeId() == QMetaType::QString && item.toString().isEmpty()))
            return false;
        value = item;
        return true;
    }
    return false;
}

bool GetDictionaryValue(const platform::OrderedDictionary* dictionary, const QString& key, QString& value)
{
    QVariant item;
    if (!GetDictionaryValue(dictionary, key, item)) return false;
    value = vb::CStr(item);
    return true;
}

QString HexToBinaryText(const QString& hex)
{
    // Two hex digits make a byte, so an odd count such as "ABC" cannot be whole bytes and gives an
    // empty string, as empty input does.
    if (hex.isEmpty() || hex.size() % 2 != 0) return QString();
    return mdlConversionFunctions::HexToBits(hex);
}

// "ALL" in any case applies to every module and leaves the address unread. Otherwise the type
// taken from the address is looked for as upper-case hex; type 26, for example, is searched as
// "1A".
bool ByteOrderApplies(const QString& lsbFilter, const QString& address)
{
    const QString filter = lsbFilter.toUpper();
    if (filter == QLatin1String("ALL")) return true;
    const QString code = QString::number(mdlFunctions::GetTypeFromRadioAddress(address), 16).toUpper();
    return filter.contains(code);
}

// Swaps the two bytes of a four-digit hex value: "1234" becomes "3412", and a second call would
// restore it. Values of other lengths, or a call without an address, come back unchanged.
QString ApplyByteOrder(const QString& value, const QString& lsbFilter, const QString& address)
{
    if (address.isEmpty() || value.size() != 4 || !ByteOrderApplies(lsbFilter, address)) return value;
    return value.mid(2, 2) + value.left(2);
}

} // namespace mdlKEPL
