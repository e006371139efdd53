/*
 * Holds one descriptive record for each of six families of radio modules and finds a record's
 * position by type key, model code or editor class. Each builder function fills a Family with its
 * reader factory, its controls on frmParameters, its graph bounds and its profile editors, so that
 * code working on a panel can read the differences from data. The records are built together on
 * first use and stay constant afterwards; the lookups share one linear search over them. The tab
 * and filter-box orders are separate lists of PollFamily values, independent of the table's order.
 */
#include "mainwindow/DataManagementFamilies.h"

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

// Every instance of this template has the same signature whatever the Reader, which lets a plain
// function address such as &make<clsRivlo> sit in the newReader field. Reader must convert to
// EndModuleReader through a shared pointer and have a default constructor. Each call gives a new
// reader, so callers share no reader state through the table.
template <typename Reader> std::shared_ptr<EndModuleReader> make()
{
    return std::make_shared<Reader>();
}

// The pulse meters.
Family pulseMeters()
{
    Family f;
    f.family = PollFamily::Rivlo;
    f.typeKey = "Rivlo";
    f.newReader = &make<clsRivlo>;
    // The pulse meters and the data loggers each have their own function here; the four sensor
    // families share Get_OM_CQZ_XMLFromFrame.
    f.operationModeXml = &mdlFinalModules::Get_OM_RZQ_XMLFromFrame;
    f.panel = mdlFunctions::DataPanel::PulseMeters;
    f.addProcedure = "AddRivloToGUI";
    // The frame under its tab, its two groups and its commands.
    f.frame = &frmParameters::fraRivlo;
    f.frameName = "fraRivlo";
    f.frameCaption = 20808;
    f.groupTag = "RZQ";
    // Pointers to members, such as this one, the frame and the timer, name no particular form:
    // they need a frmParameters object to be applied to, so the table can be built before a form
    // exists.
    f.views = &frmParameters::uclRivlogui1;
    f.viewArray = "uclRivlogui1";
    f.timer = &frmParameters::tmrRZPeriodicPoll;
    // Control names are plain text that the compiler does not check, unlike the member pointers
    // above: renaming a control on the form means changing its text here too.
    f.periodCombo = "cbx_RZQ_Period";
    f.unitCombo = "cbx_RZQ_TimeUnit";
    f.periodLabel = "lbl_RZQ_Period";
    f.unitLabel = "lbl_RZQ_TimeUnit";
    f.pollNow = "btnRZQ_PollModule";
    f.selectAll = "btnRZQ_SelectAll";
    f.deselectAll = "btnRZQ_DeSelectAll";
    f.startPoll = "btnRZQ_StartPoll";
    f.stopPoll = "btnRZQ_StopPoll";
    f.realTimeGraph = "btnRZQ_RealTimeGraph";
    f.showRecords = "btnRZQ_ShowLastRecords";
    f.showRecordsCaption = 12045;
    f.reportGraph = "btnRZQ_ReportGraph";
    f.reportGraphCaption = 12048;
    f.filterBox = "txtRZQ_FilterPattern";
    f.runFilter = "btnRZQ_RunFilterPattern";
    // The polling pass and the graphs.
    f.driver = clsLorvane::Family::Flow;
    // Only this family sets the flag to true.
    f.passesModem = true;
    f.showMember = "ShowRZQRealTimeGraph";
    f.liveLow = -1;
    f.liveHigh = 1000000000;
    f.highLabel = 20624;
    f.lowLabel = 20654;
    f.reportLow = -1;
    f.reportHigh = 1000000000;
    // The profile editors and the paired meters.
    f.editors = {"frmRZQProfile", "frmRZQProfileKEPL", "frmRZQProfileNBX2"};
    // The three editors above share this one module name, so the name alone does not tell which of
    // them is meant.
    f.editorModule = "RivloModule";
    f.search = ModuleSearch::MonitoringObjects;
    f.paired = PairedMeters::WithCounters;
    // Only this record names the two counter buttons; the other five leave these fields at
    // whatever a new Family holds, so the paired setting should be consulted before they are used.
    f.showCounters = "btnRZQ_ShowCounter";
    f.hideCounters = "btnRZQ_HideCounter";
    f.counterNames = true;
    return f;
}

// The data loggers.
Family dataLoggers()
{
    Family f;
    f.family = PollFamily::Datrix;
    f.typeKey = "Datrix";
    f.newReader = &make<clsDatrix>;
    f.operationModeXml = &mdlFinalModules::Get_OM_DQX_XMLFromFrame;
    f.panel = mdlFunctions::DataPanel::DataLoggers;
    f.addProcedure = "AddDatrixToGUI";
    // The frame under its tab, its two groups and its commands.
    f.frame = &frmParameters::fraDatrix;
    f.frameName = "fraDatrix";
    f.frameCaption = 20812;
    f.groupTag = "DQX";
    f.views = &frmParameters::uclDatrixgui1;
    f.viewArray = "uclDatrixgui1";
    f.timer = &frmParameters::tmrDQXPeriodicPoll;
    f.periodCombo = "cbx_DQX_Period";
    f.unitCombo = "cbx_DQX_TimeUnit";
    f.periodLabel = "lbl_DQX_Period";
    f.unitLabel = "lbl_DQX_TimeUnit";
    f.pollNow = "btnDQ_PollDatrixs";
    f.selectAll = "btnDQOSelectAll";
    f.deselectAll = "btnDQODeselectAll";
    f.startPoll = "btnDQX_StartPoll";
    f.stopPoll = "btnDQX_StopPoll";
    f.realTimeGraph = "btnDQX_RealTimeGraph";
    f.showRecords = "btnDQ_ShowRecords";
    // The loggers have their own captions for the records and report buttons (20759 and 20733);
    // the other five families share 12045 and 12048.
    f.showRecordsCaption = 20759;
    f.reportGraph = "btnDQ_ShowGraph";
    f.reportGraphCaption = 20733;
    f.filterBox = "txtDQO_FilterPattern";
    f.runFilter = "btnDQO_RunFilterPattern";
    // The polling pass and the graphs.
    f.driver = clsLorvane::Family::Log;
    f.passesModem = false;
    f.showMember = "ShowDQXRealTimeGraph";
    f.liveLow = -300;
    f.liveHigh = 1000;
    f.highLabel = 20017;
    f.lowLabel = 20018;
    // The report bounds are much narrower than the live ones here (-1 to 2 against -300 to 1000).
    // In the other five records the two pairs are equal, so one pair must not be taken for the
    // other.
    f.reportLow = -1;
    f.reportHigh = 2;
    // The profile editors and the paired meters.
    f.editors = {"frmDQXProfile"};
    f.editorModule = "DatrixModule";
    f.search = ModuleSearch::MonitoringObjects;
    f.paired = PairedMeters::Plain;
    f.counterNames = false;
    return f;
}

// The 0-5 V sensors.
Family voltageSensors()
{
    Family f;
    f.family = PollFamily::Presko05;
    // The key holds spaces and a hyphen and is compared exactly: "Presko05" would not find this
    // record.
    f.typeKey = "Presko 0-5 V";
    f.newReader = &make<clsPresko05>;
    f.operationModeXml = &mdlFinalModules::Get_OM_CQZ_XMLFromFrame;
    f.panel = mdlFunctions::DataPanel::Voltage;
    // The number in the procedure name matches neither the type key nor the group tag, so it
    // cannot be derived from them.
    f.addProcedure = "AddPresko22ToGUI";
    // The frame under its tab, its two groups and its commands.
    f.frame = &frmParameters::fraPresko05;
    f.frameName = "fraPresko05";
    f.frameCaption = 20815;
    f.groupTag = "PZ05";
    f.views = &frmParameters::uclPresko05gui1;
    f.viewArray = "uclPresko05gui1";
    f.timer = &frmParameters::tmrPZ05PeriodicPolling;
    f.periodCombo = "cbx_PZ05_Period";
    // The spelling changes between PZ05, Pzq05 and PZQ05 within this record. The names are
    // therefore written out in full and cannot be composed from groupTag.
    f.unitCombo = "cbx_Pzq05_TimeUnit";
    f.periodLabel = "lbl_PZ05_Period";
    f.unitLabel = "lbl_PZQ05_TimeUnit";
    f.pollNow = "btnPZQ05_PollPreskos";
    f.selectAll = "btnPZ05_SelectAll";
    f.deselectAll = "btnPZ05_DeSelectAll";
    f.startPoll = "btnPZ05_StartPoll";
    f.stopPoll = "btnPZ05_StopPoll";
    f.realTimeGraph = "btnPZ05_RealTimeGraph";
    f.showRecords = "btnPZ05_ShowLastRecords";
    f.showRecordsCaption = 12045;
    f.reportGraph = "btnPZ05_ReportGraph";
    f.reportGraphCaption = 12048;
    f.filterBox = "txtPZ05_FilterPattern";
    f.runFilter = "btnPZ05_RunFilterPattern";
    // The polling pass and the graphs.
    f.driver = clsLorvane::Family::Sense;
    // The voltage and current sensors both use Sense, so the driver value does not identify a
    // family; the family or panel field does.
    f.passesModem = false;
    f.showMember = "ShowPZQ05RealTimeGraph";
    f.liveLow = -5;
    f.liveHigh = 6;
    f.highLabel = 20625;
    f.lowLabel = 20655;
    f.reportLow = -5;
    f.reportHigh = 6;
    // The profile editors and the paired meters.
    f.editors = {"frmPZQ05Profile"};
    f.editorModule = "Presko05Module";
    // The four sensor families search the loaded views, while the pulse meters and the loggers
    // search the monitoring objects.
    f.search = ModuleSearch::LoadedViews;
    f.paired = PairedMeters::None;
    f.counterNames = false;
    return f;
}

// The 4-20 mA sensors.
Family currentSensors()
{
    Family f;
    f.family = PollFamily::Presko420;
    f.typeKey = "Presko 4-20 mA";
    f.newReader = &make<clsPresko420>;
    f.operationModeXml = &mdlFinalModules::Get_OM_CQZ_XMLFromFrame;
    f.panel = mdlFunctions::DataPanel::Current;
    f.addProcedure = "AddPresko23ToGUI";
    // The frame under its tab, its two groups and its commands.
    f.frame = &frmParameters::fraPresko420;
    f.frameName = "fraPresko420";
    f.frameCaption = 20816;
    f.groupTag = "PZ420";
    f.views = &frmParameters::uclPresko420gui1;
    f.viewArray = "uclPresko420gui1";
    f.timer = &frmParameters::tmrPZ420PeriodicPoll;
    f.periodCombo = "cbx_PZ420_Period";
    f.unitCombo = "cbx_PZQ420_TimeUnit";
    f.periodLabel = "lbl_PZ420_Period";
    // Lower case in this one name, while the combo above has PZQ420: a case-sensitive lookup
    // depends on keeping it as the form has it.
    f.unitLabel = "lbl_pzq420_TimeUnit";
    f.pollNow = "btnPZQ420_PollPreskos";
    f.selectAll = "btnPZ420_SelectAll";
    f.deselectAll = "btnPZ420_DeSelectAll";
    f.startPoll = "btnPZ420_StartPoll";
    f.stopPoll = "btnPZ420_StopPoll";
    f.realTimeGraph = "btnPZ420_RealTimeGraph";
    f.showRecords = "btnPZ420_ShowLastRecords";
    f.showRecordsCaption = 12045;
    f.reportGraph = "btnPZ420_ReportGraph";
    f.reportGraphCaption = 12048;
    f.filterBox = "txtPZ420_FilterPattern";
    f.runFilter = "btnPZ420_RunFilterPattern";
    // The polling pass and the graphs.
    f.driver = clsLorvane::Family::Sense;
    f.passesModem = false;
    f.showMember = "ShowPZQ420RealTimeGraph";
    f.liveLow = -5;
    // Apart from the names, the bounds are what sets this record off from the voltage sensors: the
    // upper one is 21 instead of 6, for the live graph and the report alike.
    f.liveHigh = 21;
    f.highLabel = 20625;
    f.lowLabel = 20655;
    f.reportLow = -5;
    f.reportHigh = 21;
    // The profile editors and the paired meters.
    f.editors = {"frmPZQ420Profile"};
    f.editorModule = "Presko420Module";
    f.search = ModuleSearch::LoadedViews;
    f.paired = PairedMeters::None;
    f.counterNames = false;
    return f;
}

// The temperature modules.
Family temperatureModules()
{
    Family f;
    f.family = PollFamily::Calden;
    f.typeKey = "Calden";
    f.newReader = &make<clsCalden>;
    f.operationModeXml = &mdlFinalModules::Get_OM_CQZ_XMLFromFrame;
    f.panel = mdlFunctions::DataPanel::Temperature;
    f.addProcedure = "AddCaldenToGUI";
    // The frame under its tab, its two groups and its commands.
    f.frame = &frmParameters::fraCalden;
    f.frameName = "fraCalden";
    f.frameCaption = 20817;
    f.groupTag = "CQZ";
    f.views = &frmParameters::uclCaldengui1;
    f.viewArray = "uclCaldengui1";
    // This timer's name carries no family tag, so a search for CQZ will not find it.
    f.timer = &frmParameters::Timer2;
    f.periodCombo = "cbx_CQZ_Period";
    f.unitCombo = "cbx_CQZ_TimeUnit";
    f.periodLabel = "lbl_CQZ_Period";
    f.unitLabel = "lbl_CQZ_TimeUnit";
    f.pollNow = "btnPollSelCalden";
    f.selectAll = "btnCQZ_SelectAll";
    f.deselectAll = "btnCQZ_DeSelectAll";
    f.startPoll = "btnCQZ_StartPoll";
    f.stopPoll = "btnCQZ_StopPoll";
    f.realTimeGraph = "btnCQZ_RealTimeGraph";
    f.showRecords = "btnCQZ_ShowLastRecords";
    f.showRecordsCaption = 12045;
    f.reportGraph = "btnCQZ_ReportGraph";
    f.reportGraphCaption = 12048;
    f.filterBox = "txtCQZ_FilterPattern";
    f.runFilter = "btnCQZ_RunFilterPattern";
    // The polling pass and the graphs.
    f.driver = clsLorvane::Family::Therm;
    f.passesModem = false;
    f.showMember = "ShowCQZRealTimeGraph";
    f.liveLow = -300;
    f.liveHigh = 1000;
    f.highLabel = 20625;
    f.lowLabel = 20655;
    f.reportLow = -300;
    f.reportHigh = 1000;
    // The profile editors and the paired meters.
    f.editors = {"frmCQZProfile"};
    f.editorModule = "CaldenModule";
    f.search = ModuleSearch::LoadedViews;
    // The only one of the four sensor families with paired meters; like the loggers it has them
    // without the counter buttons.
    f.paired = PairedMeters::Plain;
    f.counterNames = false;
    return f;
}

// The tank sensors.
Family tankSensors()
{
    Family f;
    f.family = PollFamily::Vasko;
    // The key shares no word with the class or control names of this family: PanelOfKey("Presko
    // Ohm") gives 5, while "Vasko" gives -1.
    f.typeKey = "Presko Ohm";
    f.newReader = &make<clsVasko>;
    f.operationModeXml = &mdlFinalModules::Get_OM_CQZ_XMLFromFrame;
    f.panel = mdlFunctions::DataPanel::Tank;
    f.addProcedure = "AddVaskoToGUI";
    // The frame under its tab, its two groups and its commands.
    f.frame = &frmParameters::fraVasko;
    f.frameName = "fraVasko";
    f.frameCaption = 20818;
    f.groupTag = "VQA";
    f.views = &frmParameters::uclVaskogui1;
    f.viewArray = "uclVaskogui1";
    f.timer = &frmParameters::tmrVQAPeriodicPolling;
    f.periodCombo = "cbx_VQA_Period";
    f.unitCombo = "cbx_VQA_TimeUnit";
    f.periodLabel = "lbl_VQA_Period";
    f.unitLabel = "lbl_VQA_TimeUnit";
    f.pollNow = "btnVQk_PollVaskos";
    f.selectAll = "btnVQASelectAll";
    f.deselectAll = "btnVQADeselectAll";
    f.startPoll = "btnVQA_StartPoll";
    f.stopPoll = "btnVQA_StopPoll";
    f.realTimeGraph = "btnVQA_RealTimeGraph";
    // The tags VQA, VQK and VQk all occur in this record's control names, so each is copied
    // singly.
    f.showRecords = "btnVQK_ShowLastRecord";
    f.showRecordsCaption = 12045;
    f.reportGraph = "btnVQk_ShowGraph";
    f.reportGraphCaption = 12048;
    f.filterBox = "txtVQA_FilterPattern";
    f.runFilter = "btnVQA_RunFilterPattern";
    // The polling pass and the graphs.
    f.driver = clsLorvane::Family::Tank;
    f.passesModem = false;
    f.showMember = "ShowVQARealTimeGraph";
    f.liveLow = 0;
    f.liveHigh = 100;
    f.highLabel = 20625;
    f.lowLabel = 20655;
    f.reportLow = 0;
    f.reportHigh = 100;
    // The profile editors and the paired meters.
    f.editors = {"frmVQKProfile"};
    f.editorModule = "VaskoModule";
    f.search = ModuleSearch::LoadedViews;
    f.paired = PairedMeters::None;
    f.counterNames = false;
    return f;
}

// The position in this list is the panel index that the lookups return and Panel accepts: 0 for
// the pulse meters, 5 for the tank sensors. Reordering it renumbers the panels. The static is
// built once, at the first call, and the references handed out stay valid until the program ends.
// Raising kPanelCount without adding a builder still compiles and leaves a record without its
// values at the end.
const std::array<Family, kPanelCount>& families()
{
    static const std::array<Family, kPanelCount> table = {pulseMeters(),        dataLoggers(),
                                                          voltageSensors(),     currentSensors(),
                                                          temperatureModules(), tankSensors()};
    return table;
}

// Returns the index of the first record that match accepts, or -1 when none does. If two records
// could match, the earlier one wins.
template <typename Match> int find(Match match)
{
    for (int i = 0; i < kPanelCount; ++i)
        if (match(families()[size_t(i)])) return i;
    return -1;
}

} // namespace

// The index must be from 0 to kPanelCount - 1, as nothing checks it here. A lookup's -1 has to be
// handled before this call, since the cast would turn it into a huge position.
const Family& Panel(int index)
{
    return families()[size_t(index)];
}

// Compares the whole key, case included: "Datrix" gives 1, "datrix" gives -1.
int PanelOfKey(const QString& key)
{
    return find([&](const Family& f) { return key == QLatin1String(f.typeKey); });
}

// The code is turned into its panel once, in the capture, and the search then compares panels
// only. Different model codes that belong to one panel thus give the same index.
int PanelOfTypeCode(qint32 code)
{
    // Every family names its panel: a model no panel lists matches none.
    return find([panel = mdlFunctions::DataPanelOf(code)](const Family& f) { return f.panel == panel; });
}

// The editors in the order of the panels, the three pulse-meter editors first.
int PanelOfEditor(const QString& className)
{
    // A family may own several editors, so its whole list is tried before the next record:
    // "frmRZQProfileKEPL" gives 0 and "frmDQXProfile" gives 1.
    return find([&](const Family& f) {
        for (const char* editor : f.editors)
            if (className == QLatin1String(editor)) return true;
        return false;
    });
}

// Here the loggers come last, though they stand second in the table. The list is kept by hand: a
// new family does not appear in it until it is added.
QList<int> TabOrder()
{
    using F = PollFamily;
    return {int(F::Rivlo),     int(F::Calden), int(F::Presko05),
            int(F::Presko420), int(F::Vasko),  int(F::Datrix)};
}

// Holds the same six families as TabOrder in another sequence, starting with Calden, so a change
// to the families has to be made in both lists.
QList<int> FilterBoxOrder()
{
    using F = PollFamily;
    return {int(F::Calden),    int(F::Vasko), int(F::Datrix),
            int(F::Presko420), int(F::Rivlo), int(F::Presko05)};
}

} // namespace dmfamilies
