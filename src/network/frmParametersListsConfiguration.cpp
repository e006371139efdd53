// frmParametersLists: the end modules marked in the list written into the network table of the
// filter's concentrator or root hub, or taken out of it, over the radio. The radio layer does the
// exchanges and changes each module's configuration state as they succeed; the modules it changed
// are stored right after, so what was written before a failure keeps its new state.
#include "network/frmParametersLists.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ModuleFinalWriters.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "mainwindow/frmParameters.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
#include "model/clsModuleFinal.h"
#include "model/colCheminReseaux.h"
#include "model/colModulesFinaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "network/frmParametersListsSupport.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/PromptService.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxComRemove.h"

using namespace frmparameterslists;

namespace {

constexpr qint32 kTextAddConfiguration = 3007;
constexpr qint32 kTextDelConfiguration = 3008;
constexpr qint32 kTextAlreadyUpdated = 2009;

// Every module the radio layer changed is stored; a module that cannot be stored keeps its flag.
bool storeChanged(const QList<std::shared_ptr<clsModuleFinal>>& modules, colErreurs& errors)
{
    bool result = true;
    for (const auto& module : modules) {
        if (!module || !module->blnHasChanged) continue;
        if (mdlDatabaseFunctions::ModuleFinalUpdate(module, errors))
            module->blnHasChanged = false;
        else
            result = false;
    }
    return result;
}

} // namespace

bool frmParametersLists::GetListIdEquipements(const ObjectRef& parent, mdlVyxCom::UsedIndexes& usedIds,
                                              colErreurs& errors)
{
    const QString procedure = QStringLiteral("GetListIdEquipements");
    if (!parent) return InvalidObject(errors, procedure);
    std::shared_ptr<colCheminReseaux>* member = mdlTreeViewFonctions::detail::PathsOfRoot(parent);
    if (!member) {
        errors.AddRuntime(vb::makeErr(vb::errNoSuchMember), kModule, procedure);
        return false;
    }
    if (!*member) return true;
    usedIds = mdlVyxCom::UsedIndexes();
    for (const auto& path : (*member)->NewEnum()) {
        const auto module = std::dynamic_pointer_cast<clsModuleFinal>(path->EquipementFinal());
        // A module that holds no index takes none; an index two modules hold is in use once. Either
        // would otherwise refuse every upload to the parent with a duplicate key.
        if (!module || !module->blnConfMaj || module->strIdEquipement.isEmpty()) continue;
        vb::Err err;
        QString key;
        if (!mdlCollectionsFunctions::MakeCollectionKey(module->strIdEquipement, key, &err) ||
            (!usedIds.Contains(key) && !usedIds.Add(module->strIdEquipement, key, 0, &err))) {
            errors.AddRuntime(err, kModule, procedure);
            return false;
        }
    }
    return true;
}

bool frmParametersLists::cmdAddConfigurationClick(colErreurs& errors)
{
    return configuration(true, errors);
}

bool frmParametersLists::cmdDelConfigurationClick(colErreurs& errors)
{
    return configuration(false, errors);
}

bool frmParametersLists::configuration(bool adding, colErreurs& errors)
{
    if (!mdlGlobalVars::WaitForPollingEnd()) return false;
    RadioHeld radio;
    const QString procedure =
        adding ? QStringLiteral("cmdAddConfigurationClick") : QStringLiteral("cmdDelConfigurationClick");
    platform::ImageCombo* filter = Filter(List::FlowMeters);
    if (!filter || filter->SelectedItem() == 0) return true;
    const QString key = filter->SelectedKey();
    if (key == kNoConcentrator || key == kAllConcentrators) return true;

    auto selection = std::make_shared<colModulesFinaux>();
    if (!mdlFunctions::FlexGridGetSelModulesFinaux(m_frm->msgFlowMeters, selection, errors)) return false;
    if (!selection || selection->Count() == 0) {
        platform::prompts().MsgBox(mdlResources::GetResString(sharedtexts::kNoneSelected),
                                   platform::vbExclamation, mdlResources::GetResString(sharedtexts::kError));
        return true;
    }
    const QString question = mdlResources::GetResString(
        adding ? kTextAddConfiguration : kTextDelConfiguration, {QStringLiteral("%s")}, {selection->Count()});
    if (platform::prompts().MsgBox(question, platform::vbOKCancel | platform::vbQuestion,
                                   mdlResources::GetResString(sharedtexts::kConfirmation)) != platform::vbOK)
        return true;

    const ObjectRef parent = RootOfKey(key);
    if (adding && !parent) return InvalidObject(errors, procedure);
    bool result = true;
    QList<std::shared_ptr<clsModuleFinal>> taking;
    if (adding) {
        mdlVyxCom::UsedIndexes used;
        if (!GetListIdEquipements(parent, used, errors)) return false;
        std::shared_ptr<colCheminReseaux> paths;
        for (const auto& module : selection->NewEnum()) {
            if (module->blnConfMaj) continue;
            CheminReseauRef path;
            if (!mdlTreeViewFonctions::TreeViewFindCheminReseau(module, 0, parent, path, errors) || !path) {
                result = false;
                continue;
            }
            if (!paths) paths = std::make_shared<colCheminReseaux>();
            paths->Insert(path);
            taking.append(module);
        }
        if (!paths) return Refusal(errors, kTextAlreadyUpdated, procedure);
        const auto progress = NewProgressTreatment();
        if (!mdlVyxCom::UpdateModule(*progress, parent, paths, used, errors)) result = false;
    } else {
        taking = selection->NewEnum();
        const auto progress = NewProgressTreatment();
        if (!mdlVyxCom::RemoveModule(*progress, parent, selection, errors)) result = false;
    }
    if (!storeChanged(taking, errors)) result = false;
    if (!Fill(List::FlowMeters, PathsOf(parent), errors)) result = false;
    return result;
}
