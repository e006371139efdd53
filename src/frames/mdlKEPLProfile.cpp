/*
 * Carries values between a stored module with its meters and the fields of its frames, in both
 * directions. UpdateFieldsValuesFromDB fills the fields from the records before they are used;
 * UpdateDBValuesFromFieldsCollection compares the fields with the records, changes what differs
 * and saves once at the end. The profile decides which meters take part and how their codes are
 * converted: pulse modules use letters A to D, the others A and B. A shared changed flag runs
 * through the storing steps and decides whether a save is needed, while a vb::Err stops them at
 * the first failure.
 */
#include "frames/mdlKEPLProfile.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlMain.h"
#include "core/mdlPulseWeight.h"
#include "core/mdlResources.h"
#include "database/ModuleFinalWriters.h"
#include "frames/EditionReaderSupport.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colMateriels.h"
#include "model/mdlPulseWeight.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/clsRivlo.h"

namespace mdlKEPL {

namespace {

using editionReaders::RequiredField;

const QString kProfileModule = QStringLiteral("mdlKEPL");
const QString kPulseProfile = QStringLiteral("01");
const QString kPulseLetters = QStringLiteral("ABCD");
const QString kEncoderLetters = QStringLiteral("AB");
// Pulse meter models are stored as this base plus the module's code: code 5 is kept as 100005, and
// fillPulseMeter subtracts the base again.
constexpr qint32 kPulseModelBase = 100000;
constexpr qint32 kOperationModeDiffers = 30231;
// The normal value of "StatusEncoder" when no encoder is there.
constexpr double kNoEncoder = 255;
constexpr int kTOUBuckets = 6;

bool isPulse(const clsModuleFinal& module)
{
    // The profile is not trimmed here, so a stored " 01" does not count as a pulse profile.
    return module.strProfile.toUpper() == kPulseProfile;
}

// The meters on the letters handled, with their letter in upper case.
template <typename Visit> bool forMeters(const clsModuleFinal& module, const QString& letters, Visit visit)
{
    // A module without a meter collection counts as success with nothing to visit.
    if (!module.Materiels) return true;
    for (const auto& meter : module.Materiels->NewEnum()) {
        const QString letter = meter->Index.toUpper();
        // The length test is needed because contains looks for a substring: an empty index or "BC"
        // would otherwise be found in "ABCD".
        if (letter.size() != 1 || !letters.contains(letter)) continue;
        // A false from the visitor ends the walk, and meters visited before it keep their changes.
        // Visitors may alter the meters although the module is const, because the collection hands
        // out pointers.
        if (!visit(*meter, letter)) return false;
    }
    return true;
}

QString hexText(qint64 value, const clsField& field)
{
    // Two digits a byte: value 5 gives "05" in a one-byte field and "0005" in a two-byte field.
    return mdlFunctionsStrings::PadLeft(vb::Hex(value), qint16(2 * field.Size), QStringLiteral("0"));
}

// present tells whether the field holds a value at all (an answer may carry none).
bool rawHex(const std::shared_ptr<colFields>& fields, const QString& id, qint32& value, vb::Err& err,
            bool* present = nullptr)
{
    const FieldRef field = RequiredField(fields, id, err);
    if (!field) return false;
    const QString raw = field->Value(&err);
    quint32 parsed = 0;
    if (err) return false;
    if (present) *present = !raw.isEmpty();
    // An empty raw value is no error: it gives 0, and the optional present flag lets the caller
    // tell it from a real 0. Text that is not hexadecimal is raised as a type mismatch.
    if (!raw.isEmpty() && !vb::HexValue(raw, parsed)) {
        err.raise(vb::errTypeMismatch);
        return false;
    }
    value = qint32(parsed);
    return true;
}

// --- Records to fields ---

// The profile: an empty stored one takes the field's raw value, in memory only.
bool fillProfile(clsModuleFinal& module, const std::shared_ptr<colFields>& fields, vb::Err& err)
{
    const FieldRef field = RequiredField(fields, QStringLiteral("Profile"), err);
    if (!field) return false;
    // A profile of blanks counts as empty too. In that case the copy goes from field to record,
    // against the direction of the other fill steps.
    if (module.strProfile.trimmed().isEmpty()) {
        module.strProfile = field->Value(&err);
        return !err;
    }
    return field->setValue(module.strProfile, &err);
}

bool setNormal(const std::shared_ptr<colFields>& fields, const QString& id, const QVariant& value,
               vb::Err& err)
{
    const FieldRef field = fields->Item(id);
    // A field that this profile lacks is skipped and counts as success, unlike the fields fetched
    // through RequiredField.
    return !field || field->setNormalValue(value, &err);
}

bool setRaw(const std::shared_ptr<colFields>& fields, const QString& id, qint64 value, vb::Err& err)
{
    // Writes the raw hexadecimal form, sized to the field, where setNormal hands over the readable
    // value for the field to convert. A missing field is skipped here as well.
    const FieldRef field = fields->Item(id);
    return !field || field->setValue(hexText(value, *field), &err);
}

bool fillEncoderMeter(const clsMateriel& meter, const QString& letter,
                      const std::shared_ptr<colFields>& fields, vb::Err& err)
{
    // An id of 0 or less means that none is set, and the model field keeps what it held.
    if (meter.lngTypeEncoderID > 0 &&
        !setRaw(fields, QStringLiteral("EncoderModel") + letter, meter.lngTypeEncoderID, err))
        return false;
    // The status is written in both cases, "00" with an encoder type and "FF" without. storeModels
    // relies on that "FF", as 255, to leave the stored model alone.
    if (const FieldRef status = fields->Item(QStringLiteral("StatusEncoder") + letter))
        if (!status->setValue(meter.lngTypeEncoderID > 0 ? QStringLiteral("00") : QStringLiteral("FF"), &err))
            return false;
    if (meter.lngEncoderUnitID > 0 &&
        !setNormal(fields, QStringLiteral("Unit") + letter, meter.lngEncoderUnitID, err))
        return false;
    // A weight of 0 or less leaves the value field as it is. Unit and weight go in unconverted
    // here, whereas fillPulseMeter translates both into codes.
    return meter.PoidsImpulsion <= 0 ||
           setNormal(fields, QStringLiteral("Value") + letter, meter.PoidsImpulsion, err);
}

bool fillPulseMeter(const clsMateriel& meter, const QString& letter, const std::shared_ptr<colFields>& fields,
                    vb::Err& err)
{
    // A stored 100005 is written as code 5, so a one-byte field receives "05".
    if (meter.lngTypeEncoderID > 0 && !setRaw(fields, QStringLiteral("MeterModel") + letter,
                                              qint64(meter.lngTypeEncoderID) - kPulseModelBase, err))
        return false;
    // The true argument asks for the module's code of a stored unit; moduleWeight passes false for
    // the way back. Both directions must use the same pair of functions, or a value written and
    // read again would appear to differ.
    if (meter.lngEncoderUnitID > 0 &&
        !setNormal(fields, QStringLiteral("Unit") + letter,
                   mdlPulseWeight::PulseWeightUnitCode(meter.lngEncoderUnitID, true), err))
        return false;
    return meter.PoidsImpulsion <= 0 ||
           setNormal(fields, QStringLiteral("Value") + letter,
                     mdlPulseWeight::PulseWeightCode(meter.PoidsImpulsion, true), err);
}

bool fillFields(clsModuleFinal& module, const std::shared_ptr<colFields>& fields, vb::Err& err)
{
    if (!fields) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    // The profile comes first because it may fill an empty module.strProfile, which isPulse reads
    // just below to choose the letters and the conversion.
    if (!fillProfile(module, fields, err) || !FillOperationMode(module, fields, err)) return false;
    if (isPulse(module))
        return forMeters(module, kPulseLetters, [&](const clsMateriel& meter, const QString& letter) {
            return fillPulseMeter(meter, letter, fields, err);
        });
    return forMeters(module, kEncoderLetters, [&](const clsMateriel& meter, const QString& letter) {
        return fillEncoderMeter(meter, letter, fields, err);
    });
}

// --- Fields to records ---

bool storeModels(clsModuleFinal& module, const std::shared_ptr<colFields>& fields, bool& changed,
                 vb::Err& err)
{
    // Unlike the fill direction, a missing model field is a failure here, because rawHex requires
    // it.
    if (isPulse(module))
        return forMeters(module, kPulseLetters, [&](clsMateriel& meter, const QString& letter) {
            qint32 code = 0;
            bool present = false;
            if (!rawHex(fields, QStringLiteral("MeterModel") + letter, code, err, &present)) return false;
            // An answer without a model leaves the meter's model as it is.
            if (present) StoreWhenDifferent(meter.lngTypeEncoderID, kPulseModelBase + code, changed);
            return true;
        });
    return forMeters(module, kEncoderLetters, [&](clsMateriel& meter, const QString& letter) {
        qint32 code = 0;
        double status = 0;
        // Both fields are read before anything is stored, so a failure on either leaves this meter
        // untouched.
        if (!rawHex(fields, QStringLiteral("EncoderModel") + letter, code, err) ||
            !editionReaders::NormalNumber(fields, QStringLiteral("StatusEncoder") + letter, status, err))
            return false;
        // A status of 255 says that no encoder answered for this letter, so the code read is
        // ignored and the stored model stays.
        if (status != kNoEncoder) StoreWhenDifferent(meter.lngTypeEncoderID, code, changed);
        return true;
    });
}

// Holds the unit and weight after conversion to the form of the meter record, so they can be
// compared with the record directly.
struct ModuleWeight
{
    qint32 unit = 0;
    double weight = 0;
};

bool moduleWeight(const std::shared_ptr<colFields>& fields, const QString& letter, ModuleWeight& out,
                  vb::Err& err)
{
    const FieldRef unit = RequiredField(fields, QStringLiteral("Unit") + letter, err);
    const FieldRef value = unit ? RequiredField(fields, QStringLiteral("Value") + letter, err) : nullptr;
    // Null here stands for either field missing, since the value field is looked up only when the
    // unit field was found.
    if (!value) return false;
    qint32 unitCode = 0;
    double weightCode = 0;
    if (!vb::CLng(unit->NormalValue(&err), unitCode, &err) ||
        !vb::CDbl(value->NormalValue(&err), weightCode, &err))
        return false;
    // The field gives the module's codes; false turns them back into the stored unit and weight.
    out.unit = mdlPulseWeight::PulseWeightUnitCode(unitCode, false);
    out.weight = mdlPulseWeight::PulseWeightCode(weightCode, false);
    return true;
}

void storeWeight(clsMateriel& meter, const ModuleWeight& read, bool& changed)
{
    StoreWhenDifferent(meter.lngEncoderUnitID, read.unit, changed);
    StoreWhenDifferent(meter.PoidsImpulsion, read.weight, changed);
}

bool storeWeights(clsModuleFinal& module, const std::shared_ptr<colFields>& fields, bool& changed,
                  vb::Err& err)
{
    // The step follows the shared pulse-meter command, not the command name passed to the update.
    // Outside the weight and index commands nothing is compared.
    const PulseWeightStep step = CurrentPulseWeightStep();
    if (step == PulseWeightStep::None) return true;
    QString missing;
    const bool done = forMeters(module, kPulseLetters, [&](clsMateriel& meter, const QString& letter) {
        ModuleWeight read;
        if (!moduleWeight(fields, letter, read, err)) return false;
        // After a write the fields hold what was sent, so they go into the record without a
        // question.
        if (step == PulseWeightStep::Write) {
            storeWeight(meter, read, changed);
            return true;
        }
        // Only the Read step checks that the weight is listed; for ReadIndex an unlisted weight
        // goes straight on to the comparison.
        if (step == PulseWeightStep::Read) {
            const bool listed = mdlPulseWeight::PulseWeightExists(read.weight, true, &err);
            if (err) return false;
            if (!listed) {
                // Letters are gathered for a single message after the loop: unlisted weights on A
                // and C give "Index AC: " and the text. Those meters keep their stored weight and
                // get no question.
                missing += meter.Index;
                return true;
            }
        }
        // Both unit and weight must be equal to skip the question; a difference in one of them is
        // enough to ask.
        if (read.unit == meter.lngEncoderUnitID && read.weight == meter.PoidsImpulsion) return true;
        if (AskYesNo(QStringLiteral("Index ") + meter.Index + QStringLiteral(": ") +
                         mdlResources::GetResString(sharedtexts::kPulseWeightDiffers),
                     false))
            storeWeight(meter, read, changed);
        // Answering no keeps the record and is no failure, so the next meter is still examined.
        return true;
    });
    // When a meter failed, the gathered letters are not shown and the error alone is reported.
    if (done && !missing.isEmpty())
        platform::prompts().MsgBox(QStringLiteral("Index ") + missing + QStringLiteral(": ") +
                                       mdlResources::GetResString(sharedtexts::kPulseWeightMissing),
                                   platform::vbOKOnly, mdlMain::GetAppTitle());
    return done;
}

// Stores the values that belong to one command's answer. Each Get and its Set share a branch, and
// a command without a branch is a success with nothing stored.
bool storeCommand(const QString& command, clsModuleFinal& module, const std::shared_ptr<colFields>& fields,
                  bool& changed, vb::Err& err)
{
    if (command == QLatin1String("GetTOUBucketsConfigurationParameter") ||
        command == QLatin1String("SetTOUBucketsConfigurationParameter")) {
        if (!StoreInt16(fields, QStringLiteral("NbTOUBuckets"), module.intTOUBucketsNr, changed, err))
            return false;
        // Buckets count from 1, and bucket 1 pairs with "StartHour1", up to bucket 6 with
        // "StartHour6". All six are compared, whatever number NbTOUBuckets gives.
        for (int i = 1; i <= kTOUBuckets; ++i) {
            qint16 stored = 0, read = 0;
            if (!module.intTOUBucket(i, stored, &err) ||
                !FieldInt16(fields, QStringLiteral("StartHour") + QString::number(i), read, err))
                return false;
            if (stored != read && !module.setIntTOUBucket(i, read, &err)) return false;
            // The flag is joined with its former value so that an equal bucket cannot erase a
            // change found earlier.
            changed = changed || stored != read;
        }
        return true;
    }
    if (command == QLatin1String("GetDataLogParameters") || command == QLatin1String("SetDataLogParameters"))
        return StoreInt16(fields, QStringLiteral("MeasurePeriod"), module.intDatalogPeriod, changed, err) &&
               StoreInt16(fields, QStringLiteral("DayOfWeekOrMonth"), module.intDatalogDay, changed, err) &&
               StoreInt16(fields, QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek"), module.intDatalogTime,
                          changed, err);
    if (command == QLatin1String("GetStatus") || command == QLatin1String("SetStatus"))
        return StoreBitText(fields, QStringLiteral("Status"), module.strAlarmStatus, changed, err);
    return true;
}

bool storeRecords(const QString& command, clsModuleFinal& module, const std::shared_ptr<colFields>& fields,
                  bool& changed, vb::Err& err)
{
    // The operation mode and the meter models are examined after each command, before its own
    // values, so their fields must exist whatever the command was.
    if (!OperationModeStep(module, fields, changed, err) || !storeModels(module, fields, changed, err))
        return false;
    if (isPulse(module) && !storeWeights(module, fields, changed, err)) return false;
    return storeCommand(command, module, fields, changed, err);
}

} // namespace

// Failures are added to the caller's collection and not shown here, while
// UpdateDBValuesFromFieldsCollection shows its own.
bool UpdateFieldsValuesFromDB(clsRivlo& reader, colErreurs& errors)
{
    vb::Err err;
    const auto module = reader.ModuleFinal();
    if (!module) err.raise(vb::errObjectNotSet);
    if (!err && fillFields(*module, reader.Fields(), err)) return true;
    errors.AddRuntime(err, kProfileModule, QStringLiteral("UpdateFieldsValuesFromDB"));
    return false;
}

bool UpdateDBValuesFromFieldsCollection(const QString& command, const std::shared_ptr<clsModuleFinal>& module,
                                        const std::shared_ptr<colFields>& fields)
{
    vb::Err err;
    bool changed = false;
    if (!module || !fields) err.raise(vb::errObjectNotSet);
    // The save waits until each step has succeeded. After a failure nothing is saved, but the
    // module in memory may already hold some of the new values.
    if (!err && storeRecords(command, *module, fields, changed, err)) return SaveWhenChanged(module, changed);
    colErreurs errors;
    errors.AddRuntime(err, kProfileModule, QStringLiteral("UpdateDBValuesFromFieldsCollection"));
    core::ShowErrors(errors);
    return false;
}

PulseWeightStep CurrentPulseWeightStep()
{
    // Reads a variable shared with other code, so the result depends on what that variable holds
    // at the moment of the call.
    const QString& command = mdlPulseWeight::strPulseMeterCommand;
    if (command == QLatin1String("GetPulseWeight") || command == QLatin1String("GetFourInputsPulseWeight"))
        return PulseWeightStep::Read;
    if (command == QLatin1String("SetPulseWeight") || command == QLatin1String("SetFourInputsPulseWeight"))
        return PulseWeightStep::Write;
    if (command == QLatin1String("GetIndex") || command == QLatin1String("GetGlobalIndex"))
        return PulseWeightStep::ReadIndex;
    return PulseWeightStep::None;
}

bool BitText(const std::shared_ptr<colFields>& fields, const QString& id, QString& bits, vb::Err& err)
{
    const FieldRef field = RequiredField(fields, id, err);
    if (!field) return false;
    const QString raw = field->Value(&err);
    if (err) return false;
    // The conversion to base 2 gives no leading zeros, so the text is padded to eight digits a
    // byte: raw "05" in a one-byte field becomes "00000101".
    bits = mdlFunctionsStrings::PadLeft(mdlConversionFunctions::ConvertBase(raw, 16, 2),
                                        qint16(8 * field->Size), QStringLiteral("0"));
    return true;
}

bool FillOperationMode(const clsModuleFinal& module, const std::shared_ptr<colFields>& fields, vb::Err& err)
{
    const FieldRef field = RequiredField(fields, QStringLiteral("OperationMode"), err);
    // The field must exist even when the module has no mode to write; a blank mode then leaves the
    // field's value alone.
    if (!field) return false;
    if (module.strOperationMode.trimmed().isEmpty()) return true;
    // Reverse of BitText: the bits "0000000000000101" become "5", padded to "0005" for a two-byte
    // field.
    const QString raw =
        mdlFunctionsStrings::PadLeft(mdlConversionFunctions::ConvertBase(module.strOperationMode, 2, 16),
                                     qint16(2 * field->Size), QStringLiteral("0"));
    return field->setValue(raw, &err);
}

bool OperationModeStep(clsModuleFinal& module, const std::shared_ptr<colFields>& fields, bool& changed,
                       vb::Err& err)
{
    QString bits;
    if (!BitText(fields, QStringLiteral("OperationMode"), bits, err)) return false;
    // The comparison is between texts, so a stored mode without its leading zeros counts as
    // different.
    if (bits == module.strOperationMode) return true;
    // An empty stored mode takes the module's bits without a question; otherwise the user decides.
    // A refusal returns true with the stored mode kept, so the remaining steps still run.
    if (!module.strOperationMode.isEmpty() &&
        !AskYesNo(mdlResources::GetResString(kOperationModeDiffers)
                      .replace(QLatin1String("%CRLF%"), QLatin1String("\r\n")),
                  true))
        return true;
    module.strOperationMode = bits;
    changed = true;
    return true;
}

bool FieldInt16(const std::shared_ptr<colFields>& fields, const QString& id, qint16& value, vb::Err& err)
{
    const FieldRef field = RequiredField(fields, id, err);
    if (!field) return false;
    // Uses the field's converted value, not its raw hexadecimal text as BitText does.
    const QVariant normal = field->NormalValue(&err);
    return !err && vb::CInt(normal, value, &err);
}

bool StoreBitText(const std::shared_ptr<colFields>& fields, const QString& id, QString& member, bool& changed,
                  vb::Err& err)
{
    QString bits;
    // The result tells only whether the field could be read; whether the member took a new value
    // is reported through changed.
    if (!BitText(fields, id, bits, err)) return false;
    StoreWhenDifferent(member, bits, changed);
    return true;
}

bool StoreInt16(const std::shared_ptr<colFields>& fields, const QString& id, qint16& member, bool& changed,
                vb::Err& err)
{
    qint16 value = 0;
    if (!FieldInt16(fields, id, value, err)) return false;
    StoreWhenDifferent(member, value, changed);
    return true;
}

bool SaveWhenChanged(const std::shared_ptr<clsModuleFinal>& module, bool changed)
{
    // Without a change there is no database write, and that counts as success.
    if (!changed) return true;
    // The save's records go to the log with every error record; they are not shown here.
    colErreurs errors;
    return mdlDatabaseFunctions::ModuleFinalUpdate(module, errors);
}

bool AskYesNo(const QString& text, bool withIcon)
{
    const int style = platform::vbYesNo | (withIcon ? platform::vbQuestion : 0);
    // Only the Yes button gives true, so any other result of the box is taken as a refusal.
    return platform::prompts().MsgBox(text, style, mdlMain::GetAppTitle()) == platform::vbYes;
}

} // namespace mdlKEPL
