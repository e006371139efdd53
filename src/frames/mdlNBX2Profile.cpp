/*
 * Carries the settings of an NBX2 module between its stored record and the fields of a radio
 * command. UpdateFieldsValuesFromDB fills the fields from the record;
 * UpdateDBValuesFromFieldsCollection takes field values back into the record and saves it when
 * something changed. Pulse weights go meter by meter, for the inputs A to D, and depend on the
 * pending step and, for a write, on the profile form open in mdlPulseWeight. The pulse meter
 * command kept there is cleared at the end of each store, whether it succeeded or not.
 */
#include "frames/mdlNBX2Profile.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlPulseWeight.h"
#include "core/mdlResources.h"
#include "frames/EditionReaderSupport.h"
#include "frames/mdlKEPLProfile.h"
#include "model/PulseWeightProfileForm.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colMateriels.h"
#include "model/mdlPulseWeight.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/clsRivlo.h"

#include <cmath>

namespace mdlNBX2 {

namespace {

using editionReaders::RequiredField;
using mdlKEPL::PulseWeightStep;
using mdlKEPL::StoreWhenDifferent;

const QString kNbx2ProfileModule = QStringLiteral("mdlNBX2");
const QString kNbx2ProfileLetters = QStringLiteral("ABCD");
// The meter's unit id of exponent 0.
constexpr qint32 kExponentBase = 2000;
// Minutes of one data-log period step for the "Unit" values 0 to 3.
constexpr qint16 kPeriodSteps[] = {1, 5, 15, 30};

// Visits the meters whose index is a single letter A to D, in either case. The size test is needed
// because contains also accepts an empty text and runs such as "AB". A visit returns false to
// stop, and that false is passed on; a module without a meter collection counts as done.
template <typename Visit> bool forMeters(const clsModuleFinal& module, Visit visit)
{
    if (!module.Materiels) return true;
    for (const auto& meter : module.Materiels->NewEnum()) {
        const QString letter = meter->Index.toUpper();
        if (letter.size() != 1 || !kNbx2ProfileLetters.contains(letter)) continue;
        if (!visit(*meter, letter)) return false;
    }
    return true;
}

bool setNormal(const std::shared_ptr<colFields>& fields, const QString& id, const QVariant& value,
               vb::Err& err)
{
    const FieldRef field = RequiredField(fields, id, err);
    return field && field->setNormalValue(value, &err);
}

// Both rounded to 5 decimal places, a half to even.
bool sameWeight(double a, double b)
{
    // Weights that went through different calculations may differ in their last bits, so they are
    // not compared directly: 0.1 and 0.100001 both round to 10000 and are equal, 0.1 and 0.10002
    // are not.
    return std::nearbyint(a * 1e5) == std::nearbyint(b * 1e5);
}

// A unit id of 2001 gives exponent 1, 1998 gives -2. A difference that does not fit 16 bits is an
// error.
bool storedExponent(const clsMateriel& meter, qint16& exponent, vb::Err& err)
{
    return vb::CInt(QVariant(meter.lngEncoderUnitID - kExponentBase), exponent, &err);
}

// --- Records to fields ---

bool fillFields(clsModuleFinal& module, const std::shared_ptr<colFields>& fields, bool& normalised,
                vb::Err& err)
{
    normalised = true;
    if (!mdlKEPL::FillOperationMode(module, fields, err)) return false;
    return forMeters(module, [&](const clsMateriel& meter, const QString& letter) {
        // A meter without unit or weight is passed over and leaves the Unit and Value fields of
        // its input as they are; true only means go on with the next.
        if (meter.lngEncoderUnitID <= 0 || meter.PoidsImpulsion <= 0) return true;
        qint16 exponent = 0, mantissa = 0;
        if (!storedExponent(meter, exponent, err)) return false;
        if (!mdlPulseWeight::PulseWeightCorrectionNBX2(vb::CStr(QVariant(meter.PoidsImpulsion)), mantissa,
                                                       exponent)) {
            // Not an error: the remaining meters are still filled, and the caller turns the flag
            // into one message and a false result.
            normalised = false;
            return true;
        }
        return setNormal(fields, QStringLiteral("Unit") + letter, exponent, err) &&
               setNormal(fields, QStringLiteral("Value") + letter, mantissa, err);
    });
}

// --- Fields to records ---

struct ModuleWeight
{
    qint16 exponent = 0;
    double mantissa = 0;
};

bool moduleWeight(const std::shared_ptr<colFields>& fields, const QString& letter, ModuleWeight& out,
                  vb::Err& err)
{
    return mdlKEPL::FieldInt16(fields, QStringLiteral("Unit") + letter, out.exponent, err) &&
           editionReaders::NormalNumber(fields, QStringLiteral("Value") + letter, out.mantissa, err);
}

// What the meters left for the one message after the step: their letters and the text set last.
struct Remembered
{
    QString letters;
    qint32 text = 0;

    void add(const clsMateriel& meter, qint32 id)
    {
        // Letters add up while the text is replaced: A added with one text and then C with another
        // give one message for "AC" with the text of C.
        letters += meter.Index;
        text = id;
    }
};

bool readStep(PulseWeightStep step, clsMateriel& meter, const ModuleWeight& read, Remembered& remembered,
              bool& changed, vb::Err& err)
{
    // A weight new to the list is added at once. The step Read then looks it up again and gives up
    // on the meter, with a remembered text, if it is still not there; another step goes on without
    // that check.
    if (!mdlPulseWeight::PulseWeightExists(read.mantissa, false, &err) && !err)
        mdlPulseWeight::PulseWeightAdd(read.mantissa);
    if (err) return false;
    if (step == PulseWeightStep::Read) {
        const bool listed = mdlPulseWeight::PulseWeightExists(read.mantissa, false, &err);
        if (err) return false;
        if (!listed) {
            remembered.add(meter, sharedtexts::kPulseWeightMissing);
            return true;
        }
    }
    qint16 exponent = 0, mantissa = 0;
    if (!storedExponent(meter, exponent, err) || !vb::CInt(QVariant(read.mantissa), mantissa, &err))
        return false;
    double weight = 0;
    if (!mdlPulseWeight::PulseWeightDBValueNBX2(weight, exponent, mantissa, read.exponent)) {
        remembered.add(meter, sharedtexts::kPulseWeightConversionFailed);
        return true;
    }
    if (sameWeight(weight, meter.PoidsImpulsion)) return true;
    if (mdlKEPL::AskYesNo(QStringLiteral("Index ") + meter.Index + QStringLiteral(": ") +
                              mdlResources::GetResString(sharedtexts::kPulseWeightDiffers),
                          false)) {
        // The pair is stored as read, not the converted weight, which served only the comparison:
        // exponent 1 and mantissa 25 give unit id 2001 and weight 25. A "no" leaves the record as
        // it is.
        StoreWhenDifferent(meter.lngEncoderUnitID, kExponentBase + read.exponent, changed);
        StoreWhenDifferent(meter.PoidsImpulsion, read.mantissa, changed);
    }
    return true;
}

// The choice of the open NBX2 profile editor for the input at that position.
bool chosenWeight(int position, qint16& exponent, double& weight, vb::Err& err)
{
    PulseWeightProfileForm* form = mdlPulseWeight::objActiveProfileForm;
    if (!form) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    qint32 unit = 0;
    QString text;
    // The unit chosen in the form is taken as the exponent itself, without kExponentBase. A step
    // runs only if the one before it succeeded.
    return form->SelectedUnitPulse(position, unit, &err) && form->SelectedCoefPulse(position, text, &err) &&
           vb::CInt(QVariant(unit), exponent, &err) && vb::CDbl(QVariant(text), weight, &err);
}

bool writeStep(clsMateriel& meter, const QString& letter, const ModuleWeight& read, Remembered& remembered,
               bool& changed, vb::Err& err)
{
    qint16 exponent = 0, mantissa = 0;
    double chosen = 0;
    if (!chosenWeight(int(letter.at(0).unicode() - 'A'), exponent, chosen, err) ||
        !vb::CInt(QVariant(read.mantissa), mantissa, &err))
        return false;
    double weight = 0;
    if (!mdlPulseWeight::PulseWeightDBValueNBX2(weight, exponent, mantissa, read.exponent)) {
        remembered.add(meter, sharedtexts::kPulseWeightConversionFailed);
        return true;
    }
    // The record follows the choice only when the weight read from the fields agrees with it;
    // otherwise it stays as it was, without a message. Unlike in readStep, the converted weight is
    // stored, together with the chosen exponent.
    if (!sameWeight(weight, chosen)) return true;
    StoreWhenDifferent(meter.lngEncoderUnitID, kExponentBase + exponent, changed);
    StoreWhenDifferent(meter.PoidsImpulsion, weight, changed);
    return true;
}

bool storeWeights(clsModuleFinal& module, const std::shared_ptr<colFields>& fields, bool& changed,
                  vb::Err& err)
{
    const PulseWeightStep step = mdlKEPL::CurrentPulseWeightStep();
    if (step == PulseWeightStep::None) return true;
    // A write left by another editor (the KEPL mapping keeps its command) has no choice here to compare.
    if (step == PulseWeightStep::Write && !mdlPulseWeight::objActiveProfileForm) return true;
    Remembered remembered;
    const bool done = forMeters(module, [&](clsMateriel& meter, const QString& letter) {
        ModuleWeight read;
        if (!moduleWeight(fields, letter, read, err)) return false;
        if (step == PulseWeightStep::Write) return writeStep(meter, letter, read, remembered, changed, err);
        return readStep(step, meter, read, remembered, changed, err);
    });
    // Shown after the loop so that several meters share one message. After an error it is left
    // out, as the error is reported instead.
    if (done && remembered.text != 0)
        platform::prompts().MsgBox(QStringLiteral("Index ") + remembered.letters + QStringLiteral(": ") +
                                       mdlResources::GetResString(remembered.text),
                                   platform::vbOKOnly, mdlMain::GetAppTitle());
    return done;
}

bool storePeriod(clsModuleFinal& module, const std::shared_ptr<colFields>& fields, bool& changed,
                 vb::Err& err)
{
    qint16 unit = 0, coef = 0;
    if (!mdlKEPL::FieldInt16(fields, QStringLiteral("Unit"), unit, err) ||
        !mdlKEPL::FieldInt16(fields, QStringLiteral("Coef"), coef, err))
        return false;
    // A unit outside 0 to 3 gives step 0, and so a period of 0; the range test also keeps the
    // index inside the table.
    const qint16 step = unit >= 0 && unit < qint16(std::size(kPeriodSteps)) ? kPeriodSteps[unit] : 0;
    qint16 period = 0;
    // Unit 2 and Coef 4 give 15 x 4 = 60 minutes. The product is made in 32 bits and then narrowed
    // with a check: Coef 2000 at 30 minutes is 60000, too large for the 16-bit period, and is an
    // error.
    if (!vb::CInt(QVariant(qint32(coef) * step), period, &err)) return false;
    StoreWhenDifferent(module.intDatalogPeriod, period, changed);
    return mdlKEPL::StoreInt16(fields, QStringLiteral("DatalogStart"), module.intDatalogStartHour, changed,
                               err) &&
           mdlKEPL::StoreInt16(fields, QStringLiteral("DatalogStartMinute"), module.intDatalogStartMinute,
                               changed, err) &&
           mdlKEPL::StoreInt16(fields, QStringLiteral("DayOfWeekOrMonth"), module.intDatalogDay, changed,
                               err) &&
           mdlKEPL::StoreInt16(fields, QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek"),
                               module.intDatalogTime, changed, err);
}

bool isDatalogCommand(const QString& command)
{
    for (const char* name : {"GetDatalogPeriod", "SetDatalogPeriod", "GetWeeklyDatalog", "SetWeeklyDatalog",
                             "GetMonthlyDatalog", "SetMonthlyDatalog"})
        if (command == QLatin1String(name)) return true;
    return false;
}

// Get and Set take the same path, so the record is updated alike after either. A command not named
// here has nothing of its own to store and counts as done.
bool storeCommand(const QString& command, clsModuleFinal& module, const std::shared_ptr<colFields>& fields,
                  bool& changed, vb::Err& err)
{
    if (command == QLatin1String("GetTimeAffectation") || command == QLatin1String("SetTimeAffectation"))
        return mdlKEPL::StoreBitText(fields, QStringLiteral("TimeAffectation"),
                                     module.strAlarmsTimeAffectation, changed, err);
    if (command == QLatin1String("GetStatus") || command == QLatin1String("SetStatus"))
        return mdlKEPL::StoreBitText(fields, QStringLiteral("Status"), module.strAlarmStatus, changed, err);
    if (isDatalogCommand(command)) return storePeriod(module, fields, changed, err);
    return true;
}

bool storeRecords(const QString& command, clsModuleFinal& module, const std::shared_ptr<colFields>& fields,
                  bool& changed, vb::Err& err)
{
    return mdlKEPL::OperationModeStep(module, fields, changed, err) &&
           storeWeights(module, fields, changed, err) && storeCommand(command, module, fields, changed, err);
}

} // namespace

bool UpdateFieldsValuesFromDB(clsRivlo& reader, colErreurs& errors)
{
    vb::Err err;
    const auto module = reader.ModuleFinal();
    bool normalised = true;
    if (!module || !reader.Fields()) err.raise(vb::errObjectNotSet);
    // err is tested first because the call dereferences both pointers; the error raised above is
    // what keeps a null module or field collection out of it.
    if (err || !fillFields(*module, reader.Fields(), normalised, err)) {
        errors.AddRuntime(err, kNbx2ProfileModule, QStringLiteral("UpdateFieldsValuesFromDB"));
        return false;
    }
    if (normalised) return true;
    platform::prompts().MsgBox(module->strAdresseRadio() + QStringLiteral("\r\n") +
                                   mdlResources::GetResString(sharedtexts::kPulseWeightNotWritable),
                               platform::vbOKOnly, mdlMain::GetAppTitle());
    return false;
}

bool UpdateDBValuesFromFieldsCollection(const QString& command, const std::shared_ptr<clsModuleFinal>& module,
                                        const std::shared_ptr<colFields>& fields)
{
    vb::Err err;
    bool changed = false;
    if (!module || !fields) err.raise(vb::errObjectNotSet);
    bool result = false;
    // Saving needs the whole chain to succeed. After a failure the module object may already hold
    // some new values, but they are not saved here.
    if (!err && storeRecords(command, *module, fields, changed, err)) {
        result = mdlKEPL::SaveWhenChanged(module, changed);
    } else {
        colErreurs errors;
        errors.AddRuntime(err, kNbx2ProfileModule, QStringLiteral("UpdateDBValuesFromFieldsCollection"));
        core::ShowErrors(errors);
    }
    // The step runs for the first answer after a view or editor asked for it, never again.
    mdlPulseWeight::strPulseMeterCommand.clear();
    return result;
}

} // namespace mdlNBX2
