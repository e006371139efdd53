/*
 * Keeps the differences between the six data-management panels in one constant table and finds a
 * panel by type key, reader class, device type code or editor class. A panel's index is its
 * position in the table, which has to agree with the PollFamily numbering that FilterBoxOrder
 * uses. The four lookups share one search and give -1 for no match; callers must test for that
 * before passing the index to Panel, which does not check it.
 */
#include "grids/DataManagementFamilies.h"

#include "core/mdlFinalModules.h"
#include "mainwindow/frmParameters.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsRivlo.h"
#include "radio/clsVasko.h"

namespace dmfamilies {

namespace {

using mdlGlobalVars::PollFamily;

// Gives every reader class a plain function of the same signature, so the table can store its
// address in newReader. Each call creates a fresh reader; the class needs a default constructor
// and must derive from EndModuleReader.
template <typename Reader> std::shared_ptr<EndModuleReader> make()
{
    return std::make_shared<Reader>();
}

// The values are matched to the members of Family by position alone. Two neighbouring strings or
// numbers that change places still compile, so a new member needs its value at the same place in
// all six rows. The control names are spelled irregularly, such as "cbx_Pzq05_TimeUnit" beside
// "cbx_PZ05_Period", so they cannot be derived from one another. Live and report bounds are
// separate pairs and may differ: Datrix has -300 to 1000 live but -1 to 2 in the report.
const Family kFamilies[kPanelCount] = {
    {PollFamily::Rivlo,
     "Rivlo",
     "clsrivlo",
     &make<clsRivlo>,
     &mdlFinalModules::Get_OM_RZQ_XMLFromFrame,
     {5, 22, 48, 52, 75, 80, 81, 96, 103},
     "AddRivloToGUI",
     &frmParameters::fraRivlo,
     &frmParameters::uclRivlogui1,
     "uclRivlogui1",
     &frmParameters::tmrRZPeriodicPoll,
     "cbx_RZQ_Period",
     "cbx_RZQ_TimeUnit",
     "lbl_RZQ_Period",
     "lbl_RZQ_TimeUnit",
     "btnRZQ_PollModule",
     "btnRZQ_SelectAll",
     "btnRZQ_DeSelectAll",
     "btnRZQ_StartPoll",
     "btnRZQ_StopPoll",
     "btnRZQ_RealTimeGraph",
     "btnRZQ_ShowLastRecords",
     "btnRZQ_ReportGraph",
     "txtRZQ_FilterPattern",
     "btnRZQ_RunFilterPattern",
     clsLorvane::Family::Flow,
     true,
     "ShowRZQRealTimeGraph",
     -1,
     1000000000,
     20624,
     20654,
     -1,
     1000000000,
     {"frmRZQProfile", "frmRZQProfileKEPL", "frmRZQProfileNBX2"},
     "RivloModule",
     ModuleSearch::MonitoringObjects,
     PairedMeters::WithCounters,
     true},
    {PollFamily::Datrix,
     "Datrix",
     "clsdatrix",
     &make<clsDatrix>,
     &mdlFinalModules::Get_OM_DQX_XMLFromFrame,
     {30},
     "AddDatrixToGUI",
     &frmParameters::fraDatrix,
     &frmParameters::uclDatrixgui1,
     "uclDatrixgui1",
     &frmParameters::tmrDQXPeriodicPoll,
     "cbx_DQX_Period",
     "cbx_DQX_TimeUnit",
     "lbl_DQX_Period",
     "lbl_DQX_TimeUnit",
     "btnDQ_PollDatrixs",
     "btnDQOSelectAll",
     "btnDQODeselectAll",
     "btnDQX_StartPoll",
     "btnDQX_StopPoll",
     "btnDQX_RealTimeGraph",
     "btnDQ_ShowRecords",
     "btnDQ_ShowGraph",
     "txtDQO_FilterPattern",
     "btnDQO_RunFilterPattern",
     clsLorvane::Family::Log,
     false,
     "ShowDQXRealTimeGraph",
     -300,
     1000,
     20017,
     20018,
     -1,
     2,
     {"frmDQXProfile"},
     "DatrixModule",
     ModuleSearch::MonitoringObjects,
     PairedMeters::Plain,
     false},
    {PollFamily::Presko05,
     "Presko 0-5 V",
     "clspresko05",
     &make<clsPresko05>,
     &mdlFinalModules::Get_OM_CQZ_XMLFromFrame,
     {34, 55},
     "AddPresko22ToGUI",
     &frmParameters::fraPresko05,
     &frmParameters::uclPresko05gui1,
     "uclPresko05gui1",
     &frmParameters::tmrPZ05PeriodicPolling,
     "cbx_PZ05_Period",
     "cbx_Pzq05_TimeUnit",
     "lbl_PZ05_Period",
     "lbl_PZQ05_TimeUnit",
     "btnPZQ05_PollPreskos",
     "btnPZ05_SelectAll",
     "btnPZ05_DeSelectAll",
     "btnPZ05_StartPoll",
     "btnPZ05_StopPoll",
     "btnPZ05_RealTimeGraph",
     "btnPZ05_ShowLastRecords",
     "btnPZ05_ReportGraph",
     "txtPZ05_FilterPattern",
     "btnPZ05_RunFilterPattern",
     clsLorvane::Family::Sense,
     false,
     "ShowPZQ05RealTimeGraph",
     -5,
     6,
     20625,
     20655,
     -5,
     6,
     {"frmPZQ05Profile"},
     "Presko05Module",
     ModuleSearch::LoadedViews,
     PairedMeters::None,
     false},
    {PollFamily::Presko420,
     "Presko 4-20 mA",
     "clspresko420",
     &make<clsPresko420>,
     &mdlFinalModules::Get_OM_CQZ_XMLFromFrame,
     {35, 54},
     "AddPresko23ToGUI",
     &frmParameters::fraPresko420,
     &frmParameters::uclPresko420gui1,
     "uclPresko420gui1",
     &frmParameters::tmrPZ420PeriodicPoll,
     "cbx_PZ420_Period",
     "cbx_PZQ420_TimeUnit",
     "lbl_PZ420_Period",
     "lbl_pzq420_TimeUnit",
     "btnPZQ420_PollPreskos",
     "btnPZ420_SelectAll",
     "btnPZ420_DeSelectAll",
     "btnPZ420_StartPoll",
     "btnPZ420_StopPoll",
     "btnPZ420_RealTimeGraph",
     "btnPZ420_ShowLastRecords",
     "btnPZ420_ReportGraph",
     "txtPZ420_FilterPattern",
     "btnPZ420_RunFilterPattern",
     clsLorvane::Family::Sense,
     false,
     "ShowPZQ420RealTimeGraph",
     -5,
     21,
     20625,
     20655,
     -5,
     21,
     {"frmPZQ420Profile"},
     "Presko420Module",
     ModuleSearch::LoadedViews,
     PairedMeters::None,
     false},
    {PollFamily::Calden,
     "Calden",
     "clscalden",
     &make<clsCalden>,
     &mdlFinalModules::Get_OM_CQZ_XMLFromFrame,
     {6, 25, 40, 41, 51},
     "AddCaldenToGUI",
     &frmParameters::fraCalden,
     &frmParameters::uclCaldengui1,
     "uclCaldengui1",
     &frmParameters::Timer2,
     "cbx_CQZ_Period",
     "cbx_CQZ_TimeUnit",
     "lbl_CQZ_Period",
     "lbl_CQZ_TimeUnit",
     "btnPollSelCalden",
     "btnCQZ_SelectAll",
     "btnCQZ_DeSelectAll",
     "btnCQZ_StartPoll",
     "btnCQZ_StopPoll",
     "btnCQZ_RealTimeGraph",
     "btnCQZ_ShowLastRecords",
     "btnCQZ_ReportGraph",
     "txtCQZ_FilterPattern",
     "btnCQZ_RunFilterPattern",
     clsLorvane::Family::Therm,
     false,
     "ShowCQZRealTimeGraph",
     -300,
     1000,
     20625,
     20655,
     -300,
     1000,
     {"frmCQZProfile"},
     "CaldenModule",
     ModuleSearch::LoadedViews,
     PairedMeters::Plain,
     false},
    {PollFamily::Vasko,
     "Presko Ohm",
     "clsvasko",
     &make<clsVasko>,
     &mdlFinalModules::Get_OM_CQZ_XMLFromFrame,
     {58},
     "AddVaskoToGUI",
     &frmParameters::fraVasko,
     &frmParameters::uclVaskogui1,
     "uclVaskogui1",
     &frmParameters::tmrVQAPeriodicPolling,
     "cbx_VQA_Period",
     "cbx_VQA_TimeUnit",
     "lbl_VQA_Period",
     "lbl_VQA_TimeUnit",
     "btnVQk_PollVaskos",
     "btnVQASelectAll",
     "btnVQADeselectAll",
     "btnVQA_StartPoll",
     "btnVQA_StopPoll",
     "btnVQA_RealTimeGraph",
     "btnVQK_ShowLastRecord",
     "btnVQk_ShowGraph",
     "txtVQA_FilterPattern",
     "btnVQA_RunFilterPattern",
     clsLorvane::Family::Tank,
     false,
     "ShowVQARealTimeGraph",
     0,
     100,
     20625,
     20655,
     0,
     100,
     {"frmVQKProfile"},
     "VaskoModule",
     ModuleSearch::LoadedViews,
     PairedMeters::None,
     false},
};

// The rows are tried in panel order and the first match wins, so a key, class, code or editor
// entered in two rows would only ever find the earlier one.
template <typename Match> int find(Match match)
{
    for (int i = 0; i < kPanelCount; ++i)
        if (match(kFamilies[i])) return i;
    return -1;
}

} // namespace

// The index must be 0 to kPanelCount - 1. The reference points into the table itself and stays
// valid while the program runs.
const Family& Panel(int index)
{
    return kFamilies[index];
}

int PanelOfKey(const QString& key)
{
    // The comparison is exact, including case and spaces: "Presko 0-5 V" gives 2. The key can
    // differ from the reader's name, as the clsVasko panel is found under "Presko Ohm" and not
    // under "Vasko".
    return find([&](const Family& f) { return key == QLatin1String(f.typeKey); });
}

int PanelOfReaderClass(const QString& className)
{
    // Only the argument is lowered, so "clsCalden" finds "clscalden". A table entry with a capital
    // letter would never match.
    const QString lower = className.toLower();
    return find([&](const Family& f) { return lower == QLatin1String(f.readerClass); });
}

int PanelOfTypeCode(qint32 code)
{
    // Each device type code belongs to one panel: 54 gives 3, the 4-20 mA panel, and 7, which no
    // row lists, gives -1.
    return find([&](const Family& f) { return f.typeCodes.contains(code); });
}

// The editors in the order of the panels, the three pulse-meter editors first.
int PanelOfEditor(const QString& className)
{
    return find([&](const Family& f) {
        // A family may have several editors, so the whole list is searched before the row is given
        // up; "frmRZQProfileNBX2", the third of the first row, gives 0.
        for (const char* editor : f.editors)
            if (className == QLatin1String(editor)) return true;
        return false;
    });
}

QList<int> FilterBoxOrder()
{
    using F = PollFamily;
    // With PollFamily numbered in panel order this is 4, 5, 1, 3, 0, 2. Each panel must appear
    // exactly once, or a box would be filled twice and another left out.
    return {int(F::Calden),    int(F::Vasko), int(F::Datrix),
            int(F::Presko420), int(F::Rivlo), int(F::Presko05)};
}

} // namespace dmfamilies
