// mdlScreenFunctions: the button states of the update page's four list toolbars, from the port,
// the rows marked in each list and the filter chosen above it.
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/ToolbarButtons.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlFunctionsDeviceTypes.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "radio/mdlVyxCom.h"

namespace mdlScreenFunctions {

namespace {

using toolbarbuttons::SetEnabled;

const QString kListButtonsModule = QStringLiteral("mdlScreenFunctions");
const QString kAllConcentrators = QStringLiteral("ALL_CONCENTRATORS");
const QString kNoConcentrator = QStringLiteral("NO_CONCENTRATOR");

// The filter above a list: nothing chosen, all, the unassigned devices, or one parent.
enum class Filter { None, All, Unassigned, Parent };

// Writes key only when an entry is selected; the callers use it only for Filter::Parent, where it
// is the key of the chosen root. A null combo or a selected item of 0 gives None, which the
// callers treat as "not All", so their New button stays enabled.
Filter filterOf(const platform::ImageCombo* combo, QString& key)
{
    if (!combo || combo->SelectedItem() == 0) return Filter::None;
    key = combo->SelectedKey();
    if (key == kAllConcentrators) return Filter::All;
    if (key == kNoConcentrator) return Filter::Unassigned;
    return Filter::Parent;
}

// Stops at the first button that fails and leaves err as SetEnabled filled it; the keys before it
// in the list already have their new state.
bool setAll(platform::Toolbar* toolbar, std::initializer_list<const char*> keys, bool enabled, vb::Err& err)
{
    for (const char* key : keys)
        if (!SetEnabled(toolbar, key, enabled, err)) return false;
    return true;
}

// --- Concentrators ---

bool changeModeLook(platform::Toolbar* toolbar, const QString& mode, vb::Err& err)
{
    // The image key carries the present mode, the tip the other one: in mode SMS the image is
    // CHANGEMODESMS and %Mode% in the tip becomes GPRS. PZ is handled like SMS.
    QString image = QStringLiteral("CHANGEMODESMS");
    QString tip;
    if (mode == QLatin1String("SMS") || mode == QLatin1String("PZ")) {
        tip = mdlResources::GetResString(20880, {QStringLiteral("%Mode%")}, {QStringLiteral("GPRS")});
    } else if (mode == QLatin1String("GPRS")) {
        image = QStringLiteral("CHANGEMODEGPRS");
        tip = mdlResources::GetResString(20880, {QStringLiteral("%Mode%")}, {QStringLiteral("SMS")});
    } else if (!SetEnabled(toolbar, "cmdChangeMode", false, err)) {
        return false;
    }
    return toolbarbuttons::SetImage(toolbar, "cmdChangeMode", image, err) &&
           toolbarbuttons::SetToolTip(toolbar, "cmdChangeMode", tip, err);
}

// When the selection cannot be read, this returns false with err still empty and before any button
// is touched; run relies on that to add no second record.
bool concentratorState(frmParameters* frm, colErreurs& errors, vb::Err& err)
{
    colConcentrateurs selected;
    if (!mdlFunctions::FlexGridGetSelectedConcentrateurs(frm->msgConcentrateurs, selected, errors))
        return false;
    const int n = selected.Count();
    // Both flags cover the whole selection: one matching address among several marked rows is
    // enough to set them, and later rows cannot clear them.
    bool modari = false;
    bool kubra = false;
    for (const auto& concentrator : selected.NewEnum()) {
        modari = mdlAdressRadioFunctions::isModari(concentrator->strAdresseRadio()) || modari;
        kubra = mdlAdressRadioFunctions::isKubra(concentrator->strAdresseRadio()) || kubra;
    }
    const bool open = mdlVyxCom::IsComOpen();
    platform::Toolbar* toolbar = frm->tlbConcentrateurs;
    // Kept in a variable because it also guards the look at the end: ItemAt(1) is reached only
    // when exactly one concentrator is selected.
    const bool changeMode = open && n == 1 && !modari;
    // With the port open and one kubra concentrator marked, these seven buttons are off, while
    // delete, time and properties are on, and so is the mode change if its mode is known. With two
    // marked and no modari among them, only delete is on; a modari in the selection turns all of
    // them off.
    if (!setAll(toolbar,
                {"cmdDelTable", "cmdWriteParameters", "cmdDownloadBDModules", "cmdReadParameters",
                 "cmdReadErrorTable", "cmdReadE2prom", "cmdWriteE2Prom"},
                open && n == 1 && !kubra && !modari, err) ||
        !SetEnabled(toolbar, "cmdDelConcentrateur", n >= 1 && !modari, err) ||
        !setAll(toolbar, {"cmdChangeMode", "cmdUpdateTime"}, changeMode, err) ||
        !SetEnabled(toolbar, "cmdProperties", n == 1 && !modari, err))
        return false;
    // A disabled button keeps the look of the mode it showed last.
    return !changeMode || changeModeLook(toolbar, selected.ItemAt(1)->strMode(), err);
}

// --- Repeaters ---

bool repeaterState(frmParameters* frm, colErreurs& errors, vb::Err& err)
{
    // A failed read does not stop this procedure: n becomes 0, which disables the properties and
    // mode buttons. The SDP and delete buttons depend on marked, which is asked of the grid
    // separately and so does not need the objects to be read.
    std::shared_ptr<colRepeteurs> selected;
    const bool read = mdlFunctions::FlexGridGetSelRepeteurs(frm->msgRepeteurs, selected, errors);
    const bool marked = mdlFunctions::FlexGridHasSelectedObjects(frm->msgRepeteurs);
    platform::Toolbar* toolbar = frm->tlbRepeteurs;
    if (!SetEnabled(toolbar, "cmdSDP", marked, err)) return false;
    const int n = read && selected ? selected->Count() : 0;
    bool modeSwitchable = false;
    // The switch is offered for a single repeater only, and its device type is worked out from its
    // radio address.
    if (n == 1) {
        modeSwitchable = mdlFunctions::RepeaterModeSwitchable(
            mdlFunctions::GetTypeFromRadioAddress(selected->ItemAt(1)->strAdresseRadio()));
    }
    if (!SetEnabled(toolbar, "cmdProperties", read && n == 1, err) ||
        !SetEnabled(toolbar, "cmdRepeaterMode", read && modeSwitchable, err))
        return false;
    // With a parent chosen and two rows marked, New is on and Delete is off: deleting needs the
    // filter on the unassigned devices, and creating is refused only under "all".
    QString key;
    const Filter filter = filterOf(frm->cmbRepConcentrateursList, key);
    return SetEnabled(toolbar, "cmdNewRepeteur", filter != Filter::All, err) &&
           SetEnabled(toolbar, "cmdDelRepeteur", filter == Filter::Unassigned && marked, err);
}

// --- End modules ---

// Whether the root of the filter's key takes configuration commands: neither a box concentrator
// nor the PC radio modem. A root that is not loaded any more takes none.
bool configurableRoot(const QString& key)
{
    // An empty address stands for "not found yet": the concentrators are searched first, and the
    // hubs only if they gave no address. A collection that is null is passed over like one without
    // the key.
    QString address;
    if (const auto concentrators = mdlFunctions::Concentrateurs(); concentrators) {
        if (const auto concentrator = concentrators->Item(key)) address = concentrator->strAdresseRadio();
    }
    if (address.isEmpty()) {
        const auto hubs = mdlFunctions::Nodarras();
        const auto hub = hubs ? hubs->Item(key) : nullptr;
        if (!hub) return false;
        address = hub->strAdresseRadio();
    }
    return !mdlAdressRadioFunctions::isKubra(address) && !mdlAdressRadioFunctions::isModari(address);
}

// As in repeaterState, an unreadable selection only disables the properties button; the other
// buttons go by the marked rows, the filter and the port.
bool flowMeterState(frmParameters* frm, colErreurs& errors, vb::Err& err)
{
    std::shared_ptr<colModulesFinaux> selected;
    const bool read = mdlFunctions::FlexGridGetSelModulesFinaux(frm->msgFlowMeters, selected, errors);
    const bool marked = mdlFunctions::FlexGridHasSelectedObjects(frm->msgFlowMeters);
    platform::Toolbar* toolbar = frm->tlbFlowMeter;
    if (!SetEnabled(toolbar, "cmdSDP", marked, err) ||
        !SetEnabled(toolbar, "cmdProperties", read && selected && selected->Count() == 1, err))
        return false;
    QString key;
    // This call has to come before configure is computed, since it fills key.
    const Filter filter = filterOf(frm->cmbFlowConcentrateursList, key);
    const bool create = filter != Filter::All;
    const bool remove = filter == Filter::Unassigned && marked;
    // The order of the conditions matters: configurableRoot looks key up in the collections, and
    // the && lets it run only when key names a parent and not one of the two fixed entries.
    const bool configure =
        filter == Filter::Parent && marked && configurableRoot(key) && mdlVyxCom::IsComOpen();
    return SetEnabled(toolbar, "cmdNewFlowMeter", create, err) &&
           SetEnabled(toolbar, "cmdDelFlowMeter", remove, err) &&
           setAll(toolbar, {"cmdAddConfiguration", "cmdDelConfiguration"}, configure, err);
}

// --- Hubs ---

bool hubState(frmParameters* frm, colErreurs& errors, vb::Err& err)
{
    std::shared_ptr<colNodarrasBD> selected;
    // Hubs that cannot be read leave every button as it was.
    if (!mdlFunctions::FlexGridGetSelNodarras(frm->msgNodarras, selected, errors)) return true;
    // A null collection counts as no hub selected, which turns off all buttons here except New.
    // Unlike the repeater and flow meter lists, Delete goes by this count and not by the grid's
    // marked rows.
    const int n = selected ? selected->Count() : 0;
    platform::Toolbar* toolbar = frm->tlbNodarras;
    if (!setAll(toolbar,
                {"cmdClearNQZTable", "cmdWriteNQZParams", "cmdReadNQZParams", "cmdUpdateNQZDateTime"},
                mdlVyxCom::IsComOpen() && n == 1, err) ||
        !SetEnabled(toolbar, "cmdProperties", n == 1, err))
        return false;
    QString key;
    const Filter filter = filterOf(frm->cmbHubsConcentrateursList, key);
    return SetEnabled(toolbar, "cmdNewNodarra", filter != Filter::All, err) &&
           SetEnabled(toolbar, "cmdDelNodarra", filter == Filter::Unassigned && n >= 1, err);
}

// A run-time failure gives one record; the lists whose procedures show it say so.
bool run(frmParameters* frm, colErreurs& errors, const char* procedure,
         bool (*state)(frmParameters*, colErreurs&, vb::Err&), bool showAtOnce)
{
    // Has to precede the call of state, because the four state procedures use frm without a check
    // of their own. No window counts as success and adds no record.
    if (!frm) return true;
    vb::Err err;
    if (state(frm, errors, err)) return true;
    // False with an empty err means that the selection reader stopped the procedure. It was handed
    // the error list itself, so a run-time record added here would carry no error.
    if (!err) return false;
    // The record names the public procedure passed in, not the local helper that failed.
    errors.AddRuntime(err, kListButtonsModule, QString::fromLatin1(procedure));
    // Shown in the error window, through the display the window side installs.
    if (showAtOnce) core::ShowErrors(errors);
    return false;
}

} // namespace

bool InitBtnConcentrateurState(frmParameters* frm, colErreurs& errors)
{
    // An unreadable selection is the reader's record alone.
    return run(frm, errors, "InitBtnConcentrateurState", concentratorState, false);
}

bool InitBtnRepeatersState(frmParameters* frm, colErreurs& errors)
{
    // The true displays a run-time failure before returning. A failed read of the selection does
    // not get that far, since repeaterState carries on with a count of 0.
    return run(frm, errors, "InitBtnRepeatersState", repeaterState, true);
}

bool InitBtnFlowMeterState(frmParameters* frm, colErreurs& errors)
{
    return run(frm, errors, "InitBtnFlowMeterState", flowMeterState, false);
}

bool InitBtnNodarrasState(frmParameters* frm, colErreurs& errors)
{
    return run(frm, errors, "InitBtnNodarrasState", hubState, true);
}

} // namespace mdlScreenFunctions
