/*
 * Stores a pulse-weight answer in the profile section and brings the module's meters into line
 * with it. UpdateDates swaps the answer's root into the section document, then
 * UpdateInternalFields rebuilds the weight list from that document, so the swap has to come first.
 * What happens to the meters depends on the shared strPulseMeterCommand, which has to be set
 * before the answer arrives: a write is checked against the active editor form, while a read is
 * compared with the stored weight and may ask the user. Changed meters go to the installed
 * database, and the command is cleared once the inputs are done.
 */
#include "model/clsMdlPulseWeight.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlPulseWeight.h"
#include "core/mdlResources.h"
#include "model/PulseWeightDatabase.h"
#include "model/PulseWeightProfileForm.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "model/mdlPulseWeight.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

#include <cmath>
#include <limits>

namespace {

const QString kPulseWeightClass = QStringLiteral("clsMdlPulseWeight");
// A meter's unit id is 2000 plus the power-of-ten code of its pulse weight.
constexpr qint32 kEncoderUnitBase = 2000;

bool isPulseWeightRoot(const QString& name)
{
    return name == QLatin1String("PulseWeight") || name == QLatin1String("FourInputsPulseWeight");
}

// Weights are compared as the run time rounds them to 5 decimal places (half to even).
double round5(double value)
{
    // Works in whole hundred-thousandths: 0.123456 becomes 12345.6, then 12346, then 0.12346.
    return std::nearbyint(value * 1e5) / 1e5;
}

// K = v x 10^(u - U): the module's weight in the meter's unit U. A failure has been shown.
bool moduleValueInUnit(const clsPulseWeight& weight, qint64 meterUnit, double& result)
{
    // The unit comes in as 64 bits so that a caller can subtract 2000 from a stored id without
    // overflow, but it must fit 16 bits before the cast below. With v = 5, u = 1 and U = 0 the
    // result is 50.
    if (meterUnit < std::numeric_limits<qint16>::min() || meterUnit > std::numeric_limits<qint16>::max()) {
        core::ShowRuntimeError(vb::makeErr(vb::errOverflow), kPulseWeightClass,
                               QStringLiteral("UpdateInternalFields"));
        return false;
    }
    return mdlPulseWeight::PulseWeightDBValueNBX2(result, qint16(meterUnit), weight.Value, weight.Unit);
}

bool writeMeter(qint32 moduleEquipmentId, clsMateriel& meter, colErreurs& errors)
{
    PulseWeightDatabase* database = PulseWeightDatabaseSeam::get();
    // A missing writer is reported through errors, so the caller shows it the same way as a failed
    // write.
    if (!database) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet, QStringLiteral("No meter writer is installed")),
                          kPulseWeightClass, QStringLiteral("MaterielUpdate"));
        return false;
    }
    return database->MaterielUpdate(moduleEquipmentId, meter, errors);
}

// Raises changed but never lowers it, so several calls can share one flag. The comparison is
// exact, unlike the one through round5.
template <typename T> void assignIfDifferent(T& member, T value, bool& changed)
{
    if (member == value) return;
    member = value;
    changed = true;
}

} // namespace

clsMdlPulseWeight::clsMdlPulseWeight()
    : m_document(QStringLiteral("<PulseWeight />")), m_pulseWeights(std::make_shared<colMdlPulseWeight>())
{
}

clsMdlPulseWeight::~clsMdlPulseWeight() = default;

void clsMdlPulseWeight::UpdateDates(const platform::XmlDocument& answer,
                                    const std::shared_ptr<clsModuleFinal>& module)
{
    // The meters are found through the module, so without one the answer is dropped before the
    // document or the updated flag changes.
    if (!module) {
        platform::prompts().MsgBox(
            QStringLiteral("Incorrect use of UpdateDates in clsMdlPulseWeight: objModuleFinal is Nothing!"),
            platform::vbCritical, mdlMain::GetAppTitle());
        return;
    }
    const platform::XmlNode root = answer.documentElement();
    if (!isPulseWeightRoot(root.baseName())) return;
    // The answer's root takes the place of the section's root; an XML declaration in front of it
    // must not take the place of the section's root.
    const platform::XmlNode current = m_document.Edit().documentElement();
    if (!current.parentNode().replaceChild(root, current)) {
        core::ShowRuntimeError(vb::makeErr(vb::errInvalidCall), kPulseWeightClass,
                               QStringLiteral("UpdateDates"));
        return;
    }
    UpdateInternalFields(module);
    // Set even if UpdateInternalFields has shown a failure, because the new answer is in the
    // document by then.
    m_isUpdated = true;
}

void clsMdlPulseWeight::UpdateInternalFields(const std::shared_ptr<clsModuleFinal>& module)
{
    using mdlPulseWeight::strPulseMeterCommand;
    const QString command = strPulseMeterCommand;
    const QString title = mdlMain::GetAppTitle();
    vb::Err err;
    colErreurs writeErrors;
    QString failedLetters;
    QString message;
    // Letters add up while the text is overwritten: if A fails its conversion and C is not listed,
    // the user sees "Index AC" with the text for C.
    auto fail = [&](const QString& letter, qint32 textId) {
        failedLetters += letter;
        message = mdlResources::GetResString(textId);
    };

    m_pulseWeights = std::make_shared<colMdlPulseWeight>();
    for (const platform::XmlNode& input : m_document.Read().documentElement().childNodes()) {
        // Text and comments between the elements must not count as inputs, or the letters below
        // would shift.
        if (input.nodeType() != platform::XmlNodeType::Element) continue;
        const PulseWeightRef weight = m_pulseWeights->Add();
        // The inputs and their two attributes are read by position, not by name.
        const QList<platform::XmlNode> attributes = input.attributes();
        // Leaving the loop ends the pass for the remaining inputs; meters already handled keep
        // their changes.
        if (attributes.size() < 2) {
            err.raise(vb::errObjectNotSet);
            break;
        }
        if (!vb::CByte(attributes.at(0).nodeValue(), weight->Value, &err) ||
            !vb::CByte(attributes.at(1).nodeValue(), weight->Unit, &err))
            break;
        // The weight just added is already counted, so the first input gives 65, A, and the fourth
        // 68, D.
        const QString letter = QChar(64 + m_pulseWeights->Count());
        const std::shared_ptr<clsMateriel> meter =
            module->Materiels ? module->Materiels->Item(letter) : nullptr;
        // An input without a meter keeps its weight in the list but has nothing to reconcile.
        if (!meter) continue;

        bool changed = false;
        if (command == QLatin1String("SetPulseWeight")) {
            // The answer to a write: the meter takes the weight the editor selected once the
            // module confirms it.
            PulseWeightProfileForm* form = mdlPulseWeight::objActiveProfileForm;
            if (!form) {
                err.raise(vb::errObjectNotSet, QStringLiteral("No pulse-meter profile editor is shown"));
                break;
            }
            // Index A gives position 0 and B gives 1; an empty Index gives -1.
            const int position = meter->Index.isEmpty() ? -1 : meter->Index.at(0).unicode() - 'A';
            qint32 unit = 0;
            QString coefficient;
            double selected = 0;
            if (!form->SelectedUnitPulse(position, unit, &err) ||
                !form->SelectedCoefPulse(position, coefficient, &err) ||
                !mdlFunctions::ToDouble(coefficient, false, selected, &err))
                break;
            double moduleValue = 0;
            if (!moduleValueInUnit(*weight, unit, moduleValue)) {
                fail(letter, sharedtexts::kPulseWeightConversionFailed);
            } else if (round5(selected) == round5(moduleValue)) {
                // The meter takes the module's value in the selected unit: 1 in unit 1 confirms a
                // selection of 10 in unit 0, which stores 10 and id 2000. A mismatch changes
                // nothing and shows no message.
                assignIfDifferent(meter->PoidsImpulsion, moduleValue, changed);
                assignIfDifferent(meter->lngEncoderUnitID, kEncoderUnitBase + unit, changed);
            }
        } else if (command == QLatin1String("GetPulseWeight") || command == QLatin1String("GetIndex")) {
            const double value = weight->Value;
            if (!mdlPulseWeight::PulseWeightExists(value, false, &err)) {
                // False can also mean that the lookup itself failed, and then nothing may be
                // added.
                if (err) break;
                mdlPulseWeight::PulseWeightAdd(value);
            }
            // Looked up again to learn whether the add took effect. Only GetPulseWeight insists on
            // a listed value; GetIndex goes on to the comparison.
            const bool listed = mdlPulseWeight::PulseWeightExists(value, false, &err);
            if (err) break;
            double moduleValue = 0;
            if (command == QLatin1String("GetPulseWeight") && !listed) {
                fail(letter, sharedtexts::kPulseWeightMissing);
            } else if (!moduleValueInUnit(*weight, qint64(meter->lngEncoderUnitID) - kEncoderUnitBase,
                                          moduleValue)) {
                fail(letter, sharedtexts::kPulseWeightConversionFailed);
            } else if (round5(meter->PoidsImpulsion) != round5(moduleValue)) {
                const QString question = QStringLiteral("Index ") + letter + QStringLiteral(": ") +
                                         mdlResources::GetResString(sharedtexts::kPulseWeightDiffers);
                if (platform::prompts().MsgBox(question, platform::vbYesNo, title) == platform::vbYes) {
                    // The raw pair is stored here, not the converted weight. For a meter at 1 with
                    // id 2001, an answer of 5 in unit 2 compares as 50, and on yes the meter
                    // becomes 5 with id 2002.
                    assignIfDifferent(meter->PoidsImpulsion, value, changed);
                    assignIfDifferent(meter->lngEncoderUnitID, kEncoderUnitBase + weight->Unit, changed);
                }
            }
        }

        if (changed) {
            const std::shared_ptr<clsModuleFinal> parent = meter->ParentModuleFinal.lock();
            if (!parent) {
                err.raise(vb::errObjectNotSet, QStringLiteral("The meter has no parent module"));
                break;
            }
            // A failed write is shown at once and the loop goes on; nothing here puts the meter's
            // old values back.
            if (!writeMeter(parent->lngEquipementId, *meter, writeErrors)) core::ShowErrors(writeErrors);
        }
    }

    // Cleared ahead of both exits, so that a later answer is not handled under this command.
    strPulseMeterCommand.clear();
    // A runtime error is shown in place of the collected letters.
    if (err) {
        core::ShowRuntimeError(err, kPulseWeightClass, QStringLiteral("UpdateInternalFields"));
        return;
    }
    if (!message.isEmpty())
        platform::prompts().MsgBox(QStringLiteral("Index ") + failedLetters + QStringLiteral(": ") + message,
                                   platform::vbOKOnly, title);
}
