// mdlScreenFunctions: the buttons of the five toolbars built in code and the tool tips of the
// three designed ones.
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"

#include <QApplication>
#include <QPalette>

namespace mdlScreenFunctions {

namespace {

const QString kToolbarsModule = QStringLiteral("mdlScreenFunctions");
const QString kToolbarsProcedure = QStringLiteral("InitToolBars");

// Bits tested one by one in build and toolTipOf, so an entry may combine them. build looks at
// kHidden before it leaves a separator and at kDisabled after, which is why hiding works on a
// separator and disabling has no effect on one.
enum Flag : unsigned {
    kNone = 0,
    kHidden = 1,        // made invisible right after it is added
    kDisabled = 2,      // disabled right after its tool tip is set
    kAskSwitchGprs = 4, // text 20880 asking whether to switch to GPRS mode
};

// One toolbar position. build takes a null key as the sign of a separator and then reads neither
// image nor textId, so kSeparator can leave them null and 0.
struct ButtonDef
{
    const char* key; // null for a separator
    const char* image;
    qint32 textId;
    unsigned flags;
};

constexpr ButtonDef kSeparator{nullptr, nullptr, 0, kNone};
constexpr ButtonDef kHiddenSeparator{nullptr, nullptr, 0, kHidden};

// The network toolbar's 17 positions, then three buttons no position names though the main window's
// key list gives them to this toolbar: appended so that the 17 keep their places.
const ButtonDef kNetworkButtons[] = {
    {"cmdAffecRep", "Associate", 1001, kNone},
    {"cmdDesaffectEqp", "Disassociate", 1002, kNone},
    kSeparator,
    {"cmdEditEquipement", "EditEq", 1004, kNone},
    kSeparator,
    {"cmdRSSIConcentrateur", "RSSI_CONC", 1003, kNone},
    {"cmdRSSIEquipement", "RSSI", 1006, kNone},
    kSeparator,
    {"cmdApereEquipements", "Pairing", 1008, kNone},
    kSeparator,
    {"cmdImportExport", "XML", 1007, kNone},
    kSeparator,
    {"cmdManualSynchronize", "SynchroM", 30183, kNone},
    {"cmdSynchronizeStatus", "SynchroS", 30205, kNone},
    {"cmdDesynchronizeOnly", "Desynchro", 30206, kNone},
    kSeparator,
    {"cmdOpenCom", "COMNOK", 1005, kNone},
    {"cmdSDPActivation", "SDPActivation", 2100, kNone},
    {"cmdSynchronize", "Synchronize", 30184, kNone},
    {"cmdDesynchronize", "Desynchronize", 30157, kNone},
};

// The last separator is hidden along with the hidden button after it; shown alone it would leave a
// dividing line at the toolbar's end. Whoever makes cmdUpdateTime visible has to show that
// separator as well.
const ButtonDef kConcentratorButtons[] = {
    {"cmdNewConcentrateurs", "ADDCON", 1010, kNone},
    {"cmdDelConcentrateur", "DELCON", 1011, kNone},
    kSeparator,
    {"cmdProperties", "PROP_CONC", 491, kNone},
    kSeparator,
    {"cmdDelTable", "CLEARTABLE", 1012, kNone},
    {"cmdWriteParameters", "WRITEPARAM", 1014, kNone},
    {"cmdReadParameters", "READPARAM", 1013, kNone},
    kSeparator,
    {"cmdReadErrorTable", "READINTERNALMETER", 1015, kNone},
    {"cmdReadE2prom", "READE2PROM", 1016, kNone},
    {"cmdWriteE2Prom", "WRITEE2PROM", 1017, kNone},
    kSeparator,
    {"cmdChangeMode", "CHANGEMODESMS", 20880, kAskSwitchGprs},
    kSeparator,
    {"cmdDownloadBDModules", "DOWNCELL", 12076, kNone},
    kHiddenSeparator,
    {"cmdUpdateTime", "UPDATE_TIME", 30125, kHidden},
};

// The key cmdProperties with text 491 occurs in the concentrator, repeater, flow meter and hub
// tables, with a different picture in each. The key alone therefore does not tell which toolbar a
// button belongs to.
const ButtonDef kRepeaterButtons[] = {
    {"cmdNewRepeteur", "ADDREP", 1020, kNone}, {"cmdDelRepeteur", "DELREP", 1021, kNone},     kSeparator,
    {"cmdProperties", "PROP_REP", 491, kNone}, {"cmdRepeaterMode", "REP_MODE", 30144, kNone}, kSeparator,
    {"cmdSDP", "SDP", 2130, kDisabled},
};

const ButtonDef kFlowMeterButtons[] = {
    {"cmdNewFlowMeter", "ADDMOD", 1030, kNone},
    {"cmdDelFlowMeter", "DELMOD", 1031, kNone},
    kSeparator,
    {"cmdProperties", "PROP_QZV", 491, kNone},
    kSeparator,
    {"cmdAddConfiguration", "ADDPARAM", 1032, kNone},
    {"cmdDelConfiguration", "DELPARAM", 1033, kNone},
    kSeparator,
    {"cmdSDP", "SDP", 2130, kDisabled},
};

const ButtonDef kHubButtons[] = {
    {"cmdNewNodarra", "ADDNQZ", 30126, kNone},
    {"cmdDelNodarra", "DELNQZ", 30127, kNone},
    kSeparator,
    {"cmdProperties", "PROP_NQZ", 491, kNone},
    kSeparator,
    {"cmdClearNQZTable", "CLEARTABLE", 30128, kNone},
    {"cmdWriteNQZParams", "WRITEPARAM", 30129, kNone},
    {"cmdReadNQZParams", "READPARAM", 30130, kNone},
    kSeparator,
    {"cmdUpdateNQZDateTime", "UPDATE_TIME", 30131, kNone},
};

// The designed toolbars' buttons, found by key ("tlbTesterListen" is the tester's own).
struct DesignedTip
{
    // A pointer to member, since the table is built before a window is at hand; designedTips
    // applies it to the window it receives.
    platform::Toolbar* frmParameters::*toolbar;
    const char* key;
    qint32 textId;
};
const DesignedTip kDesignedTips[] = {
    {&frmParameters::tlbModeStatistics, "cmdStaticticsExecute", 450},
    {&frmParameters::tlbModeStatistics, "cmdStatisticsClearResult", 451},
    {&frmParameters::tlbModeStatistics, "cmdStatisticsSaveResult", 452},
    {&frmParameters::tlbNetworkAnalyse, "btnRefresh", 20726},
    {&frmParameters::tlbTester, "tlbTesterNew", 20965},
    {&frmParameters::tlbTester, "tlbTesterClear", 20966},
    {&frmParameters::tlbTester, "tlbTesterLog", 20967},
};

// Text 20880 is fetched with its %Mode% mark replaced by "GPRS"; the texts of entries without the
// flag are taken as they stand.
QString toolTipOf(const ButtonDef& def)
{
    if (def.flags & kAskSwitchGprs)
        return mdlResources::GetResString(def.textId, {QStringLiteral("%Mode%")}, {QStringLiteral("GPRS")});
    return mdlResources::GetResString(def.textId);
}

// Fills one toolbar from its table, whose length N is deduced from the array. A failure stops at
// that entry, so the toolbar keeps the buttons added before it.
template <size_t N> bool build(platform::Toolbar* toolbar, const ButtonDef (&buttons)[N], vb::Err& err)
{
    if (!toolbar) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    // Without this a second run would append the same buttons again behind the first ones.
    toolbar->ClearButtons();
    for (const ButtonDef& def : buttons) {
        const bool separator = def.key == nullptr;
        const QVariant image = separator ? QVariant() : QVariant(QString::fromLatin1(def.image));
        platform::ToolbarButton* button = toolbar->AddButton(
            0, separator ? QString() : QString::fromLatin1(def.key), QString(),
            separator ? platform::ButtonStyle::tbrSeparator : platform::ButtonStyle::tbrDefault, image, &err);
        if (!button) return false;
        // Has to come before the separator is skipped, or kHiddenSeparator would stay visible.
        if (def.flags & kHidden) button->setVisible(false);
        if (separator) continue;
        button->setToolTipText(toolTipOf(def));
        if (def.flags & kDisabled) button->setEnabled(false);
    }
    return true;
}

// Sets tips on buttons that must exist already, unlike build, which creates its own. The first
// missing one ends the run; tips set before it stay.
bool designedTips(frmParameters* frm, vb::Err& err)
{
    for (const DesignedTip& tip : kDesignedTips) {
        const platform::Toolbar* toolbar = frm->*tip.toolbar;
        platform::ToolbarButton* button = toolbar ? toolbar->Button(QString::fromLatin1(tip.key)) : nullptr;
        if (!button) {
            // Tells the two failures apart: the toolbar exists but has no such key, or the toolbar
            // itself is null.
            err.raise(toolbar ? vb::errControlElementNotFound : vb::errObjectNotSet);
            return false;
        }
        button->setToolTipText(mdlResources::GetResString(tip.textId));
    }
    return true;
}

} // namespace

// Colours the window, fills the five toolbars and then sets the designed tips. A failure adds one
// record to errors and returns false, with the work done up to then left in place.
bool InitToolBars(frmParameters* frm, colErreurs& errors)
{
    vb::Err err;
    if (!frm) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kToolbarsModule, kToolbarsProcedure);
        return false;
    }
    // The window in the system's button-face colour.
    QPalette palette = frm->palette();
    // Changes the Window role alone, in a copy of the window's own palette, so its other colours
    // are kept.
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    frm->setPalette(palette);

    // The && chain stops at the first failure, so err describes that one. With a null
    // tlbRepeteurs, for instance, the network and concentrator toolbars are filled, while the flow
    // meter and hub toolbars and the designed tips are not touched.
    const bool done = build(frm->tlbModeNetwork, kNetworkButtons, err) &&
                      build(frm->tlbConcentrateurs, kConcentratorButtons, err) &&
                      build(frm->tlbRepeteurs, kRepeaterButtons, err) &&
                      build(frm->tlbFlowMeter, kFlowMeterButtons, err) &&
                      build(frm->tlbNodarras, kHubButtons, err) && designedTips(frm, err);
    if (!done) {
        errors.AddRuntime(err, kToolbarsModule, kToolbarsProcedure);
        return false;
    }
    return true;
}

} // namespace mdlScreenFunctions
