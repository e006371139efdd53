// The panel commands that do not read the modules: select all or none, the last stored results,
// the pulse meters' counters shown or hidden, on loaded views and on monitoring objects alike.
#include "DataManagementFixture.h"

#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "frames/FrameDescription.h"
#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterFrameEngine.h"
#include "mainwindow/ControlGeometry.h"
#include "model/colSensors.h"
#include "support/FakeFrameEditions.h"
#include "support/RadioFieldSupport.h"
#include "views/uclRivlogui.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace gridtest {

namespace {

using namespace radiotest;

const QString kRivloFarm = QStringLiteral("00342A10000A");
const QString kRivloStation = QStringLiteral("004B2A10000D");
const QString kKEPL = QStringLiteral("00502A10000E");

class Commands : public DataManagementTest
{
protected:
    void SetUp() override
    {
        DataManagementTest::SetUp();
        for (const QString& address : {kRivlo4, kRivlo2, kRivloFarm, kRivloStation, kVasko, kCalden})
            Pair(address);
        ASSERT_TRUE(SwitchToDataManagement());
        testsupport::prompts().clear();
    }
    // Only the first cell of the pulse-meter panel in the window, the panels built anew for it.
    void OneCellWindow()
    {
        controlgeometry::Move(panels->Scroller(kPulse)->Widget(), 120, 2300, 6000, 3000);
        QCoreApplication::processEvents();
        ASSERT_TRUE(SwitchToDataManagement());
        ASSERT_TRUE(Object(kPulse, Addresses(kPulse).first())->HasControl());
        ASSERT_FALSE(Object(kPulse, Addresses(kPulse).last())->HasControl());
    }
    QString Text(qint32 id) const { return mdlResources::GetResString(id); }
};

TEST_F(Commands, SelectAllAndNoneActOnTheViewsAndTheMonitoringObjectsAlike)
{
    OneCellWindow();
    Click("btnRZQ_SelectAll");
    for (const QString& address : Addresses(kPulse)) {
        EXPECT_TRUE(Object(kPulse, address)->Selected()) << address.toStdString();
        if (DMView* view = ViewOf(kPulse, address)) {
            EXPECT_TRUE(view->Selected());
        }
    }
    Click("btnRZQ_DeSelectAll");
    for (const QString& address : Addresses(kPulse)) {
        EXPECT_FALSE(Object(kPulse, address)->Selected());
        if (DMView* view = ViewOf(kPulse, address)) {
            EXPECT_FALSE(view->Selected());
        }
    }
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(Commands, SelectAllOnAnEmptyPanelShowsNothing)
{
    ASSERT_EQ(panels->Objects(kLogger)->Count(), 0);
    Click("btnDQOSelectAll");
    Click("btnDQODeselectAll");
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(errorDisplay.shown.isEmpty());
}

TEST_F(Commands, TheLastRecordsShowTheStoredValuesOrSayThereAreNone)
{
    // The tank module was read once: its values are stored.
    ShowPanel(kTank);
    ViewOf(kTank, kVasko)->setSelected(true);
    Click("btnVQk_PollVaskos");
    ASSERT_GT(Stored(Module(kVasko)).size(), 0);
    ASSERT_TRUE(SwitchToDataManagement());
    ViewOf(kTank, kVasko)->setSelected(true);
    Click("btnVQK_ShowLastRecord");
    const DMObjectRef object = Object(kTank, kVasko);
    ASSERT_NE(object->Sensors(), nullptr);
    // The one reading stored is what the object now holds, channel by channel.
    EXPECT_EQ(Channels(object->Sensors()), Stored(Module(kVasko)));
    EXPECT_TRUE(ViewOf(kTank, kVasko)->GetStatus().isEmpty());
    EXPECT_TRUE(object->StatusMessage().isEmpty());

    // Pulse meters never read: their loaded view and their object both say so.
    OneCellWindow();
    Click("btnRZQ_SelectAll");
    Click("btnRZQ_ShowLastRecords");
    for (const QString& address : Addresses(kPulse)) {
        EXPECT_EQ(Object(kPulse, address)->StatusMessage(), Text(20931)) << address.toStdString();
        if (DMView* view = ViewOf(kPulse, address)) {
            EXPECT_EQ(view->GetStatus(), Text(20931));
        }
    }
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(Commands, TheLastRecordsWithNothingSelectedSaySo)
{
    Click("btnRZQ_ShowLastRecords");
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown()[0].text, Text(20047));
    EXPECT_EQ(testsupport::prompts().shown()[0].title, Text(9000));
    EXPECT_EQ(testsupport::prompts().shown()[0].style, platform::vbCritical);
}

TEST_F(Commands, CountersAreShownAndHiddenOnEveryPulseMeterLoadedOrNot)
{
    // The module of the loaded view has meters on A and B.
    const QString loaded = Addresses(kPulse).first();
    AddMeter(loaded, QStringLiteral("B"));
    OneCellWindow();
    const QStringList addresses = Addresses(kPulse);
    const QString unloaded = addresses.last();
    ASSERT_EQ(addresses.first(), loaded);
    Click("btnRZQ_ShowCounter");
    for (const QString& address : addresses)
        EXPECT_EQ(Object(kPulse, address)->CountersVisible(), QStringLiteral("1111"))
            << address.toStdString();
    auto* view = qobject_cast<uclRivlogui*>(Widget(kPulse, loaded));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CountersVisible(), QStringLiteral("1100"))
        << "the view shows the paired meters' counters";

    // A box ticked in the view, a tick kept in an object without a view.
    view->CounterBox(0)->setChecked(true);
    Object(kPulse, unloaded)->setCountersChecked(QStringLiteral("0100"));
    Click("btnRZQ_HideCounter");
    EXPECT_EQ(view->CountersVisible(), QStringLiteral("0100"));
    EXPECT_EQ(Object(kPulse, loaded)->CountersVisible(), QStringLiteral("0100"));
    EXPECT_EQ(Object(kPulse, unloaded)->CountersVisible(), QStringLiteral("1011"));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// Edition modules: the frame engine installed and the editions' files in the program folder.
class EditionCommands : public Commands
{
protected:
    void SetUp() override
    {
        frames::ForgetFrameDescriptions();
        Commands::SetUp();
        ASSERT_TRUE(testsupport::installEditionFiles());
        Pair(kKEPL);
        ASSERT_TRUE(SwitchToDataManagement());
    }
    PulseMeterFrameEngine engine;
    testsupport::InstalledSeam<FrameEngine> installedEngine{&engine};
    ModariFrameModem modem;
    testsupport::InstalledSeam<FrameModem> installedModem{&modem};
    testsupport::FakeFrameEditions editions;
};

TEST_F(EditionCommands, AFrameDrivenPulseMeterWithoutOperatingModeHasNoResultsToRead)
{
    // With the database closed, a module whose results are read shows the failure; the edition
    // without an operating mode reads nothing.
    colErreurs errors;
    ASSERT_TRUE(mdlDatabaseFunctions::CloseDatabaseConnection(errors));
    Object(kPulse, kKEPL)->setSelected(true);
    Click("btnRZQ_ShowLastRecords");
    EXPECT_EQ(Object(kPulse, kKEPL)->StatusMessage(), Text(20931));
    if (DMView* view = ViewOf(kPulse, kKEPL)) {
        EXPECT_EQ(view->GetStatus(), Text(20931));
    }
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();

    Object(kPulse, kKEPL)->setSelected(false);
    Object(kPulse, kRivlo4)->setSelected(true);
    Click("btnRZQ_ShowLastRecords");
    EXPECT_FALSE(errorDisplay.shown.isEmpty()) << "a plain module's read reaches the database";
}

} // namespace

} // namespace gridtest
