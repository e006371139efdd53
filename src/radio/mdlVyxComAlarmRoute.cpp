/*
 * Sends the alarm relay route to devices grouped by the relays they share, and notes from the
 * answers which of them are paired. The outer function groups the paths and drives the progress
 * window, the group function cuts a group into calls, and sendCall makes one exchange and hands
 * each answer to writeAnswer. Failures take two ways: a call the gateway refuses is shown and the
 * work goes on, while a run-time error ends its group and becomes a record.
 */
#include "radio/mdlVyxComAlarmRoute.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "drivers/Teloma.h"
#include "model/ProgressDisplay.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "platform/PromptService.h"
#include "radio/DriverFailureText.h"
#include "radio/mdlVyxComRoutes.h"
#include "radio/mdlVyxComShared.h"

#include <QCoreApplication>

namespace mdlVyxCom {

namespace {

constexpr qint32 kTries = 2;
constexpr qint32 kPauseAfterRefusal = 5000;
constexpr qint32 kPauseAfterCall = 1000;

constexpr qint32 kTypeDataLogger = 30;
constexpr qint32 kTypeVocanII = 102;

const QString kProcedure = QStringLiteral("SetAlarmRelayRouteFromConcentrateur");

// The code each device is sent by its type code: none for a data logger.
QString codeOf(const ObjectRef& device)
{
    switch (mdlFunctions::GetTypeFromRadioAddress(GetAdresseRadio(device))) {
    case kTypeDataLogger:
        return QString();
    case kTypeVocanII:
        return QStringLiteral("02");
    default:
        return QStringLiteral("FF");
    }
}

// An end module is paired by "A3"; a repeater also by "00" and "A300"; other devices are left alone.
// False when the device answered with a code that pairs nothing.
bool writeAnswer(const ObjectRef& device, const QString& answer)
{
    const QString upper = answer.toUpper();
    // The pairing state goes to the object StoredObjectOf returns for the device, and that is the
    // one marked as changed.
    const ObjectRef stored = mdlLorvane::StoredObjectOf(device);
    // Stays true for a device that is neither an end module nor a repeater, so such a device is
    // not reported as refused.
    bool paired = true;
    if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(stored)) {
        paired = module->blnApere = upper == QLatin1String("A3");
        module->strDateApere = module->blnApere ? NowText() : QString();
        module->blnHasChanged = true;
    } else if (const auto repeater = std::dynamic_pointer_cast<clsRepeteur>(stored)) {
        paired = repeater->blnApere =
            upper == QLatin1String("A3") || upper == QLatin1String("00") || upper == QLatin1String("A300");
        repeater->strDateApere = repeater->blnApere ? NowText() : QString();
        repeater->blnHasChanged = true;
    }
    // An empty answer clears the pairing of a module or repeater but is not a refusal, so the
    // caller does not list the device.
    return paired || upper.isEmpty();
}

void pauseFor(qint32 milliseconds)
{
    // Waiting events are handled first, so the windows are brought up to date before the pause.
    QCoreApplication::processEvents();
    Wait(milliseconds);
}

// One call of the group's devices from first on; false after a run-time failure.
bool sendCall(const QString& concentrator, const clsEquipementsGroup& group, int first, int count,
              QStringList* refused, vb::Err& err)
{
    const std::shared_ptr<Lorvane::Teloma> cell = shared::Cell(err);
    if (!cell) return false;
    QStringList addresses, codes;
    for (int i = first; i < first + count; ++i) {
        addresses.append(GetAdresseRadio(group.Equipements().at(i)));
        // An empty code is appended as well: it keeps its place between the commas, so the codes
        // stay in step with the addresses.
        codes.append(codeOf(group.Equipements().at(i)));
    }
    const QString route = getPathCheminRepeteur(group.CheminRepeteurs);
    QString answers, error;
    bool accepted = false;
    for (int tryNumber = 0; tryNumber < kTries && !accepted; ++tryNumber) {
        // Emptied before each try, so that nothing from a refused one is read as an answer.
        answers.clear();
        cell->SetAlarmRelayRoute(concentrator, addresses.join(QLatin1Char(',')), route,
                                 codes.join(QLatin1Char(',')), answers, error, accepted, &err);
        if (err) return false;
        // The pause follows the last refusal too: a call refused twice waits 5000 + 5000 + 1000 ms
        // before the message appears.
        if (!accepted) pauseFor(kPauseAfterRefusal);
    }
    pauseFor(kPauseAfterCall);
    if (!accepted) {
        platform::prompts().MsgBox(radio::ShownDriverFailure(error), platform::vbCritical,
                                   mdlResources::GetResString(sharedtexts::kError));
        // True although refused: false is kept for run-time failures, and the group goes on with
        // its next call.
        return true;
    }
    const QStringList split = answers.split(QLatin1Char(','));
    // Answers are matched to devices by position. More answers than devices is an error raised
    // before any is written; with fewer, the devices at the end keep their state.
    if (split.size() > count) {
        err.raise(vb::errSubscript);
        return false;
    }
    for (int j = 0; j < split.size(); ++j) {
        const ObjectRef& device = group.Equipements().at(first + j);
        if (!writeAnswer(device, split.at(j)) && refused) refused->append(GetAdresseRadio(device).toUpper());
    }
    return true;
}

} // namespace

qint32 SetAlarmRelayRouteForGroup(const std::shared_ptr<clsConcentrateur>& concentrator,
                                  const clsEquipementsGroup& group, QStringList* refused)
{
    if (!concentrator) return vb::errObjectNotSet;
    const int perCall = group.GetNbEquipementByCall();
    const int members = int(group.Equipements().size());
    vb::Err err;
    for (int c = 0; c < group.GetNbCall(); ++c) {
        // With 12 devices per call and 30 members, the third call starts at 24 and takes the 6
        // that are left.
        const int first = c * perCall;
        if (!sendCall(concentrator->strAdresseRadio(), group, first, qMin(perCall, members - first), refused,
                      err))
            return err.number;
    }
    return 0;
}

bool SetAlarmRelayRouteFromConcentrateur(ProgressTreatment& progress,
                                         const std::shared_ptr<clsConcentrateur>& concentrator,
                                         const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors,
                                         QStringList* refused)
{
    shared::Hourglass hourglass;
    bool result = true;
    EquipementsGroups groups;
    vb::Err err;
    // Checked before the loop because the record of a failed group reads the concentrator's
    // address.
    if (!concentrator) err.raise(vb::errObjectNotSet);
    if (!err) GroupEquipementsByRoute(paths, groups, err);
    if (err) {
        // The module's name as this record has always carried it.
        errors.AddRuntime(err, QStringLiteral("mdlVyxcom"), kProcedure);
        progress.EndTreatment();
        return false;
    }
    // One step for the grouping just done and one for each group: 5 groups make 6 steps, and none
    // or one makes 2.
    progress.InitPrgBar(groups.size() >= 2 ? qint32(groups.size()) + 1 : 2);
    progress.IncTreatment();
    for (const auto& group : groups) {
        const qint32 number = SetAlarmRelayRouteForGroup(concentrator, *group, refused);
        progress.IncTreatment();
        if (number == 0) continue;
        // A failed group spoils the result but does not stop the groups after it.
        result = false;
        // The group's last device stands for it in the record; an empty group passes a null
        // device.
        const QString last =
            GetAdresseRadio(group->Equipements().isEmpty() ? nullptr : group->Equipements().last());
        errors.Add(number, DriverParameterErrorText(number), shared::kModule,
                   kProcedure + QStringLiteral("('") + concentrator->strAdresseRadio() +
                       QStringLiteral("', '") + last + QStringLiteral("', '") +
                       getPathCheminRepeteur(group->CheminRepeteurs) + QStringLiteral("')"),
                   NowText());
    }
    progress.EndTreatment();
    return result;
}

} // namespace mdlVyxCom
