#pragma once
// mdlKEPL: the mapping of a KEPL module's frame fields to and from its stored end-module and meter
// records (see mdlKEPLDictionaries.h for the parts). The NBX2 edition's mapping (mdlNBX2Profile.h)
// shares its operation-mode step and bit texts.
//
// Stored forms: "OperationMode" and "Status" as texts of "0" and "1", most significant bit first,
// 8 a byte of the field; a pulse input's meter model as 100000 + the code of "MeterModel" +
// letter, an encoder input's as the code of "EncoderModel" + letter; a pulse input's unit and
// weight through the KEPL code tables (core/mdlPulseWeight.h), an encoder input's unchanged.
// Inputs are the meters' letters in upper case: A to D on the pulse profile ("01"), A and B on
// any other; a meter on another letter is skipped.
#include "platform/VbError.h"

#include <QString>

#include <memory>

class clsModuleFinal;
class clsRivlo;
class colErreurs;
class colFields;

namespace mdlKEPL {

// Fills the reader's fields from its stored records: the profile (an empty stored one takes the
// field's, in memory only), the operation mode when one is stored, then each handled meter's
// fields that exist. A run-time error (a missing "Profile" or "OperationMode") adds one record to
// errors and gives False; the fields already filled stay.
bool UpdateFieldsValuesFromDB(clsRivlo& reader, colErreurs& errors);

// Copies what a successful command left in the fields into the records: the operation mode (text
// 30231 asked before a stored one is overwritten), the meter models, the pulse-weight step chosen
// by mdlPulseWeight::strPulseMeterCommand (left as it is), then the members of the command; the
// module is saved with its meters when anything changed, and the save's result is the result. A
// run-time error is shown at once and gives False, nothing saved.
bool UpdateDBValuesFromFieldsCollection(const QString& command, const std::shared_ptr<clsModuleFinal>& module,
                                        const std::shared_ptr<colFields>& fields);

// --- Shared with the NBX2 mapping ---

// The pulse-weight step that mdlPulseWeight::strPulseMeterCommand asks for: after a read of the
// pulse weights ("GetPulseWeight", "GetFourInputsPulseWeight"), of the indexes ("GetIndex",
// "GetGlobalIndex"), after a write ("SetPulseWeight", "SetFourInputsPulseWeight"), or none.
enum class PulseWeightStep { None, Read, ReadIndex, Write };
PulseWeightStep CurrentPulseWeightStep();

// The field's raw value in base 2, padded with "0" to 8 digits a byte.
bool BitText(const std::shared_ptr<colFields>& fields, const QString& id, QString& bits, vb::Err& err);
// A stored operation mode that is not blank becomes the raw value of "OperationMode".
bool FillOperationMode(const clsModuleFinal& module, const std::shared_ptr<colFields>& fields, vb::Err& err);
// The bit text of "OperationMode" stored when it differs: without a question over an empty one,
// otherwise on Yes to text 30231. Storing sets changed.
bool OperationModeStep(clsModuleFinal& module, const std::shared_ptr<colFields>& fields, bool& changed,
                       vb::Err& err);
// The field's normal value as a 16-bit integer (a half to even).
bool FieldInt16(const std::shared_ptr<colFields>& fields, const QString& id, qint16& value, vb::Err& err);
// The member set to the value when it differs; setting sets changed.
template <typename T> void StoreWhenDifferent(T& member, const T& value, bool& changed)
{
    if (member == value) return;
    member = value;
    changed = true;
}
// The bit text of the field stored into the member when it differs.
bool StoreBitText(const std::shared_ptr<colFields>& fields, const QString& id, QString& member, bool& changed,
                  vb::Err& err);
// The field's 16-bit value stored into the member when it differs.
bool StoreInt16(const std::shared_ptr<colFields>& fields, const QString& id, qint16& member, bool& changed,
                vb::Err& err);
// Saves the module with a fresh error list when changed; True when nothing changed.
bool SaveWhenChanged(const std::shared_ptr<clsModuleFinal>& module, bool changed);
// A question with Yes and No buttons under the application title; True on Yes.
bool AskYesNo(const QString& text, bool withIcon);

} // namespace mdlKEPL
