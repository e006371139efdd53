#pragma once
// mdlKEPL, the frame engine of the pulse-meter editions. Its parts: the edition tests of an
// address, the field conversions and the field copy (model/mdlKEPL.h), the dictionaries of a
// description file (this header), the request frame (mdlKEPLRequest.h), the command execution
// (mdlKEPLExecute.h), the answer decoding (mdlKEPLDecoding.h) and the form binding
// (mdlKEPLBinding.h).
//
// A description file gives three dictionaries: the texts (id to text in the user-interface
// language), the enumerations (value to text, keyed by enumeration id) and the fields of one
// profile (module fields first, then the sensor fields, each in document order).
#include "model/mdlKEPL.h"
#include "platform/OrderedDictionary.h"
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

#include <memory>

class colFields;
class colModuleEnumerations;

namespace platform {
class XmlNode;
}

namespace mdlKEPL {

// "boolean" 1, "numeric" 2, "date" 3, "enumeration" 4, "array" 5, anything else -1 (letter case
// counts).
qint32 GetFieldTypeCode(const QString& typeName);

using DictionaryRef = std::shared_ptr<platform::OrderedDictionary>;

// Each of the four builders shows its failure at once (module "mdlKEPL") and gives what it had
// built so far: a duplicate key, an enumeration field whose "use" names no enumeration or a size
// above 255 leaves its dictionary incomplete.
std::shared_ptr<colFields> getFieldsXMLDictionary(const platform::XmlNode& root, const QString& profile,
                                                  const std::shared_ptr<colModuleEnumerations>& enumerations,
                                                  const DictionaryRef& descriptions);
void getDictForSpecificFields(const platform::XmlNode& root, colFields& fields,
                              const std::shared_ptr<colModuleEnumerations>& enumerations,
                              const DictionaryRef& descriptions, const QString& profile,
                              const QString& usedBy);
std::shared_ptr<colModuleEnumerations> getXMLEnumerations(const platform::XmlNode& root,
                                                          const DictionaryRef& descriptions);
// The texts of "Languages/French" when the user-interface language is French, else of
// "Languages/English".
DictionaryRef GetXmlDescriptions(const platform::XmlNode& root);

// The three dictionaries in that order, each builder's failure shown as it shows it; true when
// none failed.
bool BuildDictionaries(const platform::XmlNode& root, const QString& profile, DictionaryRef& descriptions,
                       std::shared_ptr<colModuleEnumerations>& enumerations,
                       std::shared_ptr<colFields>& fields);
// A collection of fields as a new build of the same description would give it, from one that
// BuildDictionaries built without a failure and whose values nobody has set since: the same
// fields and sub-fields with their built values, properties of their own (an array's item the
// copy's own field) sharing the texts and enumerations. Nothing, with err, when a field cannot
// be added.
std::shared_ptr<colFields> CopyBuiltFields(const colFields& fields, vb::Err& err);
// What CopyBuiltFields gives of a collection it made itself and whose values nobody has set
// since, each field and sub-field made with its stored value as it stands: nothing is converted
// or handed down from a bit group again, nor keyed again.
std::shared_ptr<colFields> CopyKeptFields(const colFields& fields);

// The shared structure of that id (null when there is none); False for an empty id.
bool GetStructureNodeByID(const platform::XmlNode& root, const QString& id, platform::XmlNode& node);

// The byte's "Lsb" attribute; empty when it has none.
QString GetLsbFilter(const platform::XmlNode& byteElement);
// The text of a numeric des found among the descriptions; des itself otherwise or when fixed.
QString GetDescriptionText(const QString& des, const platform::OrderedDictionary* descriptions, bool fixed);
// The first item whose key equals the key without letter case; False for no dictionary, no such key
// or an empty item.
bool GetDictionaryValue(const platform::OrderedDictionary* dictionary, const QString& key, QVariant& value);
bool GetDictionaryValue(const platform::OrderedDictionary* dictionary, const QString& key, QString& value);
// Eight binary digits a byte; empty for an empty text or one of odd length.
QString HexToBinaryText(const QString& hex);

// Whether a two-byte value of a field with that byte-order filter travels low byte first for the
// module of that address: the filter holds the module's type code in hexadecimal (upper case, no
// leading zeros, anywhere, letter case ignored) or is "ALL" in any case.
bool ByteOrderApplies(const QString& lsbFilter, const QString& address);
// The two bytes of a 4-digit value swapped when the byte order applies; any other value unchanged.
QString ApplyByteOrder(const QString& value, const QString& lsbFilter, const QString& address);

} // namespace mdlKEPL
