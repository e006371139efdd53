// The five toolbars built in code and the tool tips of the three designed ones.
#include "MainWindowFixture.h"

#include "core/mdlResources.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"

#include <QToolButton>

namespace mainwindowtest {
namespace {

// One expected toolbar position. A null image, not the empty key, is what expectButtons takes as
// the mark of a separator, so both pointers must be null there and both must be set for a real
// button.
struct ExpectedButton
{
    const char* key; // "" for a separator
    const char* image;
    const char* toolTip;
};

// Array order is toolbar order: entry 0 is checked against position 1. The 20 entries include the
// separators, and the other tests repeat that 20 as a literal, so adding or removing a row means
// changing them too.
const ExpectedButton kNetwork[] = {
    {"cmdAffecRep", "Associate", "Associate equipment"},
    {"cmdDesaffectEqp", "Disassociate", "Disassociate equipment"},
    {"", nullptr, nullptr},
    {"cmdEditEquipement", "EditEq", "Edit equipment"},
    {"", nullptr, nullptr},
    {"cmdRSSIConcentrateur", "RSSI_CONC", "Read RSSI via concentrator"},
    {"cmdRSSIEquipement", "RSSI", "Read RSSI via device"},
    {"", nullptr, nullptr},
    {"cmdApereEquipements", "Pairing", "Activate alarm"},
    {"", nullptr, nullptr},
    {"cmdImportExport", "XML", "Import/Export"},
    {"", nullptr, nullptr},
    {"cmdManualSynchronize", "SynchroM", "Manual synchronization"},
    {"cmdSynchronizeStatus", "SynchroS", "Synchronization status"},
    {"cmdDesynchronizeOnly", "Desynchro", "Desynchronization"},
    {"", nullptr, nullptr},
    {"cmdOpenCom", "COMNOK", "Communication"},
    // The three keys of the synchronization service, after the 17 positions.
    {"cmdSDPActivation", "SDPActivation", "Activate SDP"},
    {"cmdSynchronize", "Synchronize", "SDP synchronization"},
    {"cmdDesynchronize", "Desynchronize", "Cascade desynchronization"},
};

// Holds 18 positions, although a user sees 16: the last separator (17) and cmdUpdateTime (18) are
// built but hidden. expectButtons does not look at visibility, so both belong in this table.
const ExpectedButton kConcentrators[] = {
    {"cmdNewConcentrateurs", "ADDCON", "Create concentrator"},
    {"cmdDelConcentrateur", "DELCON", "Delete concentrator"},
    {"", nullptr, nullptr},
    {"cmdProperties", "PROP_CONC", "Display properties"},
    {"", nullptr, nullptr},
    {"cmdDelTable", "CLEARTABLE", "Remove configured network"},
    {"cmdWriteParameters", "WRITEPARAM", "Write parameters"},
    {"cmdReadParameters", "READPARAM", "Read parameters"},
    {"", nullptr, nullptr},
    {"cmdReadErrorTable", "READINTERNALMETER", "Read internal device"},
    {"cmdReadE2prom", "READE2PROM", "Read E2PROM"},
    {"cmdWriteE2Prom", "WRITEE2PROM", "Write E2PROM"},
    {"", nullptr, nullptr},
    {"cmdChangeMode", "CHANGEMODESMS", "Do you want to switch to GPRS mode?"},
    {"", nullptr, nullptr},
    {"cmdDownloadBDModules", "DOWNCELL", "Download database for Teloma's end-points"},
    {"", nullptr, nullptr},
    {"cmdUpdateTime", "UPDATE_TIME", "Synchronize concentrator time"},
};

// Keys such as cmdProperties and cmdSDP also occur in other tables. That causes no clash, because
// a key is looked up within one toolbar.
const ExpectedButton kRepeaters[] = {
    {"cmdNewRepeteur", "ADDREP", "Create a repeater"},
    {"cmdDelRepeteur", "DELREP", "Delete repeater(s)"},
    {"", nullptr, nullptr},
    {"cmdProperties", "PROP_REP", "Display properties"},
    {"cmdRepeaterMode", "REP_MODE", "Repeater mode"},
    {"", nullptr, nullptr},
    {"cmdSDP", "SDP", "SDP parameters"},
};

const ExpectedButton kFlowMeters[] = {
    {"cmdNewFlowMeter", "ADDMOD", "Create end-point"},
    {"cmdDelFlowMeter", "DELMOD", "Delete end-point(s)"},
    {"", nullptr, nullptr},
    {"cmdProperties", "PROP_QZV", "Display properties"},
    {"", nullptr, nullptr},
    {"cmdAddConfiguration", "ADDPARAM", "Add configuration"},
    {"cmdDelConfiguration", "DELPARAM", "Remove configuration"},
    {"", nullptr, nullptr},
    {"cmdSDP", "SDP", "SDP parameters"},
};

// Expected content of tlbNodarras. Its 10 entries are the count that the failure test at the end
// uses to tell that this toolbar was fully built.
const ExpectedButton kHubs[] = {
    {"cmdNewNodarra", "ADDNQZ", "New Nodarra"},
    {"cmdDelNodarra", "DELNQZ", "Delete a Nodarra"},
    {"", nullptr, nullptr},
    {"cmdProperties", "PROP_NQZ", "Display properties"},
    {"", nullptr, nullptr},
    {"cmdClearNQZTable", "CLEARTABLE", "Clear Nodarra Table"},
    {"cmdWriteNQZParams", "WRITEPARAM", "Write Nodarra Params"},
    {"cmdReadNQZParams", "READPARAM", "Read Nodarra Params"},
    {"", nullptr, nullptr},
    {"cmdUpdateNQZDateTime", "UPDATE_TIME", "Update Nodarra Date/Time"},
};

// Compares a toolbar with its table, position by position. N is deduced from the array, so the
// expected count follows the table by itself. Enabled and Visible are not compared; tests that
// care about them check them separately.
template <size_t N> void expectButtons(const platform::Toolbar* toolbar, const ExpectedButton (&expected)[N])
{
    // A wrong count ends only this helper, before the loop can ask for a position that does not
    // exist. The calling test goes on with its next toolbar.
    ASSERT_EQ(toolbar->ButtonCount(), int(N)) << toolbar->objectName().toStdString();
    for (size_t i = 0; i < N; ++i) {
        // Toolbar positions count from 1 while the table counts from 0, so kNetwork[16],
        // cmdOpenCom, is compared with position 17.
        const platform::ToolbarButton* button = toolbar->Button(int(i) + 1);
        const ExpectedButton& e = expected[i];
        // Adds the toolbar name and the 1-based position to each failure in this pass; without it
        // the shared checks would not tell which button was wrong.
        SCOPED_TRACE(toolbar->objectName().toStdString() + " position " + std::to_string(i + 1));
        EXPECT_EQ(button->Key(), QString::fromLatin1(e.key));
        EXPECT_TRUE(button->Caption().isEmpty());
        // Key and caption were already checked for separators as well. The continue keeps the null
        // image and tool tip out of the comparisons below.
        if (!e.image) {
            EXPECT_EQ(button->Style(), platform::ButtonStyle::tbrSeparator);
            continue;
        }
        EXPECT_EQ(button->Style(), platform::ButtonStyle::tbrDefault);
        EXPECT_EQ(button->Image().toString(), QString::fromLatin1(e.image));
        EXPECT_EQ(button->ToolTipText(), QString::fromLatin1(e.toolTip));
        // Every picture a button names is in its toolbar's two lists.
        EXPECT_TRUE(toolbar->Images()->Picture(QString::fromLatin1(e.image)));
        EXPECT_TRUE(toolbar->DisabledImages()->Picture(QString::fromLatin1(e.image)));
    }
}

// The buttons a user sees, left to right.
QStringList shownKeys(const platform::Toolbar* toolbar)
{
    // Separators count as positions too and add an empty string, so the size of the result is the
    // number of visible positions, not of clickable buttons.
    QStringList keys;
    for (int i = 1; i <= toolbar->ButtonCount(); ++i)
        if (toolbar->Button(i)->Visible()) keys << toolbar->Button(i)->Key();
    return keys;
}

TEST_F(MainWindowTest, TheToolbarsAreBuiltWithTheirKeysPicturesAndToolTips)
{
    colErreurs errors;
    // An assertion, because comparing the tables after a failed run would only bury the cause. On
    // failure the collected error text is printed.
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors)) << errors.GetString().toStdString();
    expectButtons(frm->tlbModeNetwork, kNetwork);
    expectButtons(frm->tlbConcentrateurs, kConcentrators);
    expectButtons(frm->tlbRepeteurs, kRepeaters);
    expectButtons(frm->tlbFlowMeter, kFlowMeters);
    expectButtons(frm->tlbNodarras, kHubs);
    // These compare pointers: the toolbar must use the form's own list object, not an equal copy.
    // In ilstRepeaters, index 1 is the list for the disabled pictures.
    EXPECT_EQ(frm->tlbModeNetwork->Images(), frm->ilstNetworkMode);
    EXPECT_EQ(frm->tlbRepeteurs->DisabledImages(), frm->ilstRepeaters.at(1));
}

TEST_F(MainWindowTest, TheConcentratorToolbarShowsSixteenPositions)
{
    ShowWithClientArea(9600, 7200);
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    const QStringList shown = shownKeys(frm->tlbConcentrateurs);
    // The 16 are 11 buttons and 5 separators: of the 18 built positions, 17 and 18 are missing.
    EXPECT_EQ(shown.size(), 16);
    EXPECT_FALSE(shown.contains(QStringLiteral("cmdUpdateTime")));
    EXPECT_EQ(shown.last(), QStringLiteral("cmdDownloadBDModules"));
    // Position 17 is a separator with an empty key, so it can only be reached by number. If it
    // stayed visible, the toolbar would end in a stray separator.
    EXPECT_FALSE(frm->tlbConcentrateurs->Button(17)->Visible());
    // Hidden, it still keeps an Enabled flag of its own.
    EXPECT_TRUE(frm->tlbConcentrateurs->Button(QStringLiteral("cmdUpdateTime"))->Enabled());
    // All 20 positions are visible here, including the three synchronization service keys that
    // follow position 17.
    EXPECT_EQ(shownKeys(frm->tlbModeNetwork).size(), 20);
}

TEST_F(MainWindowTest, RightAfterARunEveryBuiltButtonIsEnabledButTheTwoSdpButtons)
{
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    for (const platform::Toolbar* toolbar : {frm->tlbModeNetwork, frm->tlbConcentrateurs, frm->tlbRepeteurs,
                                             frm->tlbFlowMeter, frm->tlbNodarras}) {
        for (int i = 1; i <= toolbar->ButtonCount(); ++i) {
            const platform::ToolbarButton* button = toolbar->Button(i);
            if (button->Style() == platform::ButtonStyle::tbrSeparator) continue;
            // cmdSDP occurs once in the repeater table and once in the flow meter table; these are
            // the two buttons expected to start disabled. Comparing with !sdp checks both
            // directions: those two must be off and the others on.
            const bool sdp = button->Key() == QLatin1String("cmdSDP");
            EXPECT_EQ(button->Enabled(), !sdp)
                << toolbar->objectName().toStdString() << " " << button->Key().toStdString();
        }
    }
    // The pictures and the tip below are the starting state of two buttons whose pictures the next
    // test swaps, to COMOK and CHANGEMODEGPRS, before running again.
    EXPECT_EQ(frm->tlbModeNetwork->Button(QStringLiteral("cmdOpenCom"))->Image().toString(),
              QStringLiteral("COMNOK"));
    const platform::ToolbarButton* mode = frm->tlbConcentrateurs->Button(QStringLiteral("cmdChangeMode"));
    EXPECT_EQ(mode->Image().toString(), QStringLiteral("CHANGEMODESMS"));
    EXPECT_EQ(mode->ToolTipText(), QStringLiteral("Do you want to switch to GPRS mode?"));
}

TEST_F(MainWindowTest, ASecondRunGivesTheSameButtonsInTheSameOrderAndForgetsTheirStates)
{
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    // Changes made between the runs, so that the second has something to undo. The two swapped
    // pictures are caught by expectButtons, at network position 17 and concentrator position 14.
    frm->tlbModeNetwork->Button(QStringLiteral("cmdOpenCom"))->setImage(QStringLiteral("COMOK"));
    frm->tlbConcentrateurs->Button(QStringLiteral("cmdProperties"))->setEnabled(false);
    frm->tlbConcentrateurs->Button(QStringLiteral("cmdChangeMode"))
        ->setImage(QStringLiteral("CHANGEMODEGPRS"));
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    // The exact counts matter as much as the order: a run that added to the existing buttons
    // instead of replacing them would give 40 network positions rather than 20.
    expectButtons(frm->tlbModeNetwork, kNetwork);
    expectButtons(frm->tlbConcentrateurs, kConcentrators);
    expectButtons(frm->tlbRepeteurs, kRepeaters);
    expectButtons(frm->tlbFlowMeter, kFlowMeters);
    expectButtons(frm->tlbNodarras, kHubs);
    // Needs its own check because expectButtons does not compare the Enabled flag. The button is
    // looked up again by key instead of through a pointer kept from before the second run.
    EXPECT_TRUE(frm->tlbConcentrateurs->Button(QStringLiteral("cmdProperties"))->Enabled());
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(MainWindowTest, TheDesignedToolbarsKeepTheirButtonsAndGetTheirToolTips)
{
    // A marker text set before the run. The last row of the table below expects it back, which
    // shows that InitToolBars leaves this tip alone while it fills in the other tester tips.
    frm->tlbTester->Button(QStringLiteral("tlbTesterListen"))
        ->setToolTipText(QStringLiteral("the tester's own"));
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    // Designed buttons refer to their pictures by number, unlike the built ones, which use names.
    // A name would turn into 0 in toInt() and so match none of the rows.
    const struct
    {
        platform::Toolbar* toolbar;
        const char* key;
        int image;
        const char* toolTip;
    } designed[] = {
        {frm->tlbModeStatistics, "cmdStaticticsExecute", 1, "Execute"},
        {frm->tlbModeStatistics, "cmdStatisticsClearResult", 2, "Delete results"},
        {frm->tlbModeStatistics, "cmdStatisticsSaveResult", 3, "Save results"},
        {frm->tlbNetworkAnalyse, "btnRefresh", 1, "Refresh"},
        {frm->tlbTester, "tlbTesterNew", 1, "Send frame"},
        {frm->tlbTester, "tlbTesterClear", 2, "Clear results"},
        {frm->tlbTester, "tlbTesterLog", 3, "Save log file"},
        {frm->tlbTester, "tlbTesterListen", 4, "the tester's own"},
    };
    for (const auto& d : designed) {
        const platform::ToolbarButton* button = d.toolbar->Button(QString::fromLatin1(d.key));
        ASSERT_NE(button, nullptr) << d.key;
        EXPECT_EQ(button->Image().toInt(), d.image) << d.key;
        EXPECT_EQ(button->ToolTipText(), QString::fromLatin1(d.toolTip)) << d.key;
    }
    // The counts are larger than the rows above, 4 against 3 and 6 against 4, because the table
    // lists only the buttons whose tips are checked.
    EXPECT_EQ(frm->tlbModeStatistics->ButtonCount(), 4);
    EXPECT_EQ(frm->tlbTester->ButtonCount(), 6);
    EXPECT_EQ(frm->tlbModeStatistics->Images(), frm->ilstStatisticMode);
}

TEST_F(MainWindowTest, InFrenchTheToolTipsFollowTheLanguage)
{
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    // 1036 is the Windows language identifier for French. The toolbars were already built once
    // before the switch, so the second run has to replace existing tips, not just fill empty ones.
    UseLanguage(1036);
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    const platform::ToolbarButton* mode = frm->tlbConcentrateurs->Button(QStringLiteral("cmdChangeMode"));
    // The expected text is built from the same resource, with %Mode% replaced by GPRS. Equality
    // alone would also hold if both sides were empty, so the next check looks for the inserted
    // word.
    EXPECT_EQ(mode->ToolTipText(),
              mdlResources::GetResString(20880, {QStringLiteral("%Mode%")}, {QStringLiteral("GPRS")}));
    EXPECT_TRUE(mode->ToolTipText().contains(QStringLiteral("GPRS")));
    EXPECT_NE(frm->tlbModeNetwork->Button(1)->ToolTipText(), QStringLiteral("Associate equipment"));
    EXPECT_EQ(frm->tlbModeNetwork->Button(QStringLiteral("cmdSDPActivation"))->ToolTipText(),
              mdlResources::GetResString(2100));
    EXPECT_EQ(frm->tlbModeNetwork->ButtonCount(), 20);
}

// Fixture for a form whose text module is not registered. The flag is set in the constructor
// because googletest runs that before SetUp().
class ToolbarsWithoutTextModule : public MainWindowTest
{
protected:
    ToolbarsWithoutTextModule() { registerTexts = false; }
};

TEST_F(ToolbarsWithoutTextModule, TheButtonsAreBuiltWithEmptyToolTips)
{
    // Has to be set before the run, so that a message box raised during it finds an answer ready.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    colErreurs errors;
    // Absent texts do not count as a failure: the run still returns true and leaves the tips
    // empty.
    ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    // An assertion, because with no buttons the loop below would pass without checking anything.
    ASSERT_EQ(frm->tlbModeNetwork->ButtonCount(), 20);
    for (int i = 1; i <= frm->tlbModeNetwork->ButtonCount(); ++i)
        EXPECT_TRUE(frm->tlbModeNetwork->Button(i)->ToolTipText().isEmpty()) << i;
    EXPECT_EQ(frm->tlbConcentrateurs->ButtonCount(), 18);
}

TEST_F(MainWindowTest, AToolbarThatLostADesignedButtonStopsTheRunWithOneRecord)
{
    // The designed tool tips come last: the five toolbars are built by then.
    delete frm->tlbNetworkAnalyse;
    // The button is lost together with its whole toolbar. Clearing the pointer gives InitToolBars
    // a null to detect; left as it was, it would point to a destroyed object.
    frm->tlbNetworkAnalyse = nullptr;
    colErreurs errors;
    EXPECT_FALSE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
    // Exactly one record is expected, and it must exist before Item(1), the first in a collection
    // counted from 1, is read.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitToolBars"));
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlScreenFunctions"));
    // All 10 positions are there, so the failure does not roll back toolbars that were already
    // built.
    EXPECT_EQ(frm->tlbNodarras->ButtonCount(), 10);
    // The statistics tips before it were set, the tester's after it were not.
    EXPECT_EQ(frm->tlbModeStatistics->Button(1)->ToolTipText(), QStringLiteral("Execute"));
    EXPECT_TRUE(frm->tlbTester->Button(QStringLiteral("tlbTesterNew"))->ToolTipText().isEmpty());
}

} // namespace
} // namespace mainwindowtest
