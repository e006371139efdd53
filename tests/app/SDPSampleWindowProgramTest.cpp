// The SDP synchronization window in the running program, its events from the sample generator
// with the test's draws: a sample pairing registered on the demo database (Box Plaza stored under
// the sample's parent address), a parent not stored, a wait that runs out and a cancelled one.
#include "AppFixture.h"

#include "support/FakeApplicationEnd.h"
#include "support/FakeMemoryReload.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersTree.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/VbTimer.h"
#include "platform/ui/TreeView.h"
#include "sync/frmSynchronizationSDP.h"
#include "sync/mdlSDPSamples.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// This must equal the parent address that the sample generator puts in its pairing event. The base
// fixture stores it in the database, and the test without a parent expects it in the text of
// message 2102.
const QString kParent = QStringLiteral("036407C0000A");
// The address handed to the window as its device, which comes back in the caption, in the refusal
// message and in the check that no such row was stored.
const QString kTerminal = QStringLiteral("0160000000FE");
// Draws that give no event, an error (ignored), a pairing.
constexpr double kNone = 0.0, kError = 0.7, kPairing = 0.4;

// A test queues its draws, opens the window through Display and calls Tick on the timers itself,
// so no interval has to elapse. The draw source lives in mdlSDP rather than in the fixture, so it
// has to be set before the first tick and replaced at teardown.
class SDPSampleWindow : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        // Pinned before the program starts, because a test compares the window title with English
        // text.
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        // The lambda calls MoreNetwork virtually, so a derived fixture can change what is stored
        // without repeating this setup.
        frm = startOnDemoField([this] { MoreNetwork(); });
        ASSERT_NE(frm, nullptr);
        // The tests compare the whole message list, so anything recorded during startup must be
        // gone.
        testsupport::prompts().clear();
        window = std::make_unique<frmSynchronizationSDP>();
    }
    void TearDown() override
    {
        // Drops the test's draw function, which would otherwise stay in mdlSDP after the fixture
        // is gone.
        mdlSDP::SetRandomDraw({});
        window.reset();
        apptest::AppFixture::TearDown();
    }
    // The box concentrator stored under the sample pairing's parent address.
    virtual void MoreNetwork()
    {
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
            QStringLiteral("UPDATE EQUIPEMENTS SET EQP_ADRESSE_RADIO = '%1' WHERE EQP_NOM = 'Box Plaza'")
                .arg(kParent),
            errors));
    }
    // The draws handed out in order, then none.
    static void Draws(const QList<double>& draws)
    {
        // The list is shared because the lambda outlives this call, and copies of it must consume
        // one sequence. Draws({kPairing}) gives 0.4 once, then 0.0 on every later call.
        auto left = std::make_shared<QList<double>>(draws);
        mdlSDP::SetRandomDraw([left] { return left->isEmpty() ? kNone : left->takeFirst(); });
    }
    // The window shown for the device; drive acts while it is open. Returns the result.
    bool Display(const std::function<void(frmSynchronizationSDP&)>& drive)
    {
        // Starts as true, so a false result proves that the window wrote it.
        bool result = true;
        // Registered before the call to Display below, since the handler runs while that call is
        // still open. The cast holds only if the modal widget is the synchronization window.
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto& wait = static_cast<frmSynchronizationSDP&>(*window);
            // Shown and processed first, so that a later isVisible of false means the window
            // closed and not that it never opened.
            wait.show();
            QApplication::processEvents();
            drive(wait);
            return 0;
        });
        window->Display(QStringLiteral("Meter"), kTerminal, result);
        return result;
    }
    static QString Color(const QLabel* label) { return label->palette().color(QPalette::WindowText).name(); }
    QString Scalar(const QString& sql) { return apptest::scalar(sql); }

    frmParameters* frm = nullptr;
    std::unique_ptr<frmSynchronizationSDP> window;
};

// The sample pairing runs through two plain pulse meters, which do not relay: it is refused with
// its one message before anything is written, and the window reports the failure in red.
TEST_F(SDPSampleWindow, TheSamplePairingThroughPlainPulseMetersIsRefusedAndFailsInRed)
{
    // Each SDP tick uses one draw: the first two ticks keep the wait open and the third brings the
    // pairing.
    Draws({kNone, kError, kPairing});
    const QString before = Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS"));
    const bool result = Display([](frmSynchronizationSDP& wait) {
        EXPECT_EQ(wait.windowTitle(), QStringLiteral("Please wait for the SDP pairing..."));
        EXPECT_EQ(wait.lblCaption->text(), QStringLiteral("Meter(") + kTerminal + QStringLiteral(")"));
        EXPECT_EQ(wait.lblMessage->text(), mdlResources::GetResString(30201));
        // Six steps: five progress ticks leave the window open and the sixth ends the wait.
        EXPECT_EQ(wait.prgBar->maximum(), 6);
        for (int tick = 0; tick < 2; ++tick) {
            wait.tmrSDP->Tick();
            EXPECT_TRUE(wait.isVisible()) << "no event, then an error: still waiting";
            EXPECT_TRUE(wait.tmrSDP->Enabled());
        }
        // Queued before the tick, because the message box opens inside it and needs its answer
        // ready.
        testsupport::prompts().answerMsgBox(platform::vbOK);
        wait.tmrSDP->Tick();
        // The reason is a resource text of its own, placed in the %Reason% field of message 2170.
        const QString reason =
            mdlResources::GetResString(2174, {QStringLiteral("%Address%")}, {QStringLiteral("03160731001D")});
        EXPECT_EQ(testsupport::prompts().messages(),
                  QStringList{mdlResources::GetResString(
                      2170,
                      {QStringLiteral("%Event%"), QStringLiteral("%Device%"), QStringLiteral("%Date%"),
                       QStringLiteral("%Reason%")},
                      {QStringLiteral("Lorvane.SDPPairing"), kTerminal, QString(), reason})});
        EXPECT_FALSE(wait.isVisible());
        EXPECT_FALSE(wait.tmrSDP->Enabled());
        EXPECT_EQ(wait.lblMessage->text(), mdlResources::GetResString(30203));
        EXPECT_EQ(Color(wait.lblMessage), QStringLiteral("#ff0000"));
        testsupport::saveArtifact(&wait, QStringLiteral("frmSynchronizationSDPRefused"));
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS")), before);
    // An unchanged total would miss an existing row that took over the terminal's address, so the
    // address is looked up as well.
    EXPECT_EQ(
        Scalar(
            QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = '%1'").arg(kTerminal)),
        QStringLiteral("0"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

TEST_F(SDPSampleWindow, WithoutAPairingTheWaitEndsAfterTheSixthProgressTick)
{
    // With an empty list every draw is kNone, so only the progress timer can end the wait.
    Draws({});
    const bool result = Display([](frmSynchronizationSDP& wait) {
        for (int tick = 1; tick <= 5; ++tick) {
            wait.tmrSDP->Tick();
            wait.tmrProgress->Tick();
            EXPECT_EQ(wait.prgBar->value(), tick);
            EXPECT_TRUE(wait.isVisible()) << tick;
        }
        // The bar stands at 5 of 6 here, and this tick closes the window and stops both timers.
        wait.tmrProgress->Tick();
        EXPECT_FALSE(wait.isVisible());
        EXPECT_FALSE(wait.tmrSDP->Enabled());
        EXPECT_FALSE(wait.tmrProgress->Enabled());
    });
    EXPECT_FALSE(result);
    // The fixture still owns the closed window, so its state can be read after Display returns.
    EXPECT_TRUE(window->Failed());
}

TEST_F(SDPSampleWindow, ACancelledWaitAppliesNothingAndIsNoSuccess)
{
    Draws({});
    const QString before = Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS"));
    const bool result = Display([](frmSynchronizationSDP& wait) {
        // One tick without an event, so the cancel arrives during a running wait.
        wait.tmrSDP->Tick();
        QTest::mouseClick(wait.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(wait.isVisible());
        EXPECT_FALSE(wait.tmrSDP->Enabled());
        EXPECT_FALSE(wait.tmrProgress->Enabled());
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS")), before);
}

// A refused pairing stores nothing, so the model is not rebuilt and the program goes on.
TEST_F(SDPSampleWindow, ARefusedPairingNeitherReloadsNorEndsTheProgram)
{
    testsupport::FakeMemoryReload reload;
    // A reload that did start would fail, yet clears must stay at 0 because none is begun.
    reload.fail = true;
    testsupport::FakeApplicationEnd end;
    Draws({kPairing});
    const bool result = Display([](frmSynchronizationSDP& wait) {
        testsupport::prompts().answerMsgBox(platform::vbOK);
        wait.tmrSDP->Tick();
        EXPECT_FALSE(wait.isVisible());
        EXPECT_EQ(wait.lblMessage->text(), mdlResources::GetResString(30203));
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(reload.clears, 0);
    EXPECT_EQ(end.ends, 0);
    EXPECT_TRUE(display->descriptions().isEmpty());
}

// The demo database as it stands: no device under the sample's parent address.
class SDPSampleWindowWithoutParent : public SDPSampleWindow
{
protected:
    // Leaves the stored addresses alone, so the lookup of the pairing's parent finds nothing.
    void MoreNetwork() override {}
};

TEST_F(SDPSampleWindowWithoutParent, APairingWhoseParentIsNotStoredShowsText2102AndFailsInRed)
{
    Draws({kPairing});
    const QString before = Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS"));
    const bool result = Display([](frmSynchronizationSDP& wait) {
        testsupport::prompts().answerMsgBox(platform::vbOK);
        wait.tmrSDP->Tick();
        // The same outer message as for the pulse meters, but the reason is now text 2102 with the
        // parent's address.
        EXPECT_EQ(testsupport::prompts().messages(),
                  QStringList({mdlResources::GetResString(
                      2170,
                      {QStringLiteral("%Event%"), QStringLiteral("%Device%"), QStringLiteral("%Date%"),
                       QStringLiteral("%Reason%")},
                      {QStringLiteral("Lorvane.SDPPairing"), kTerminal, QString(),
                       mdlResources::GetResString(2102, {QStringLiteral("%PairingDevice%")}, {kParent})})}));
        EXPECT_FALSE(wait.isVisible());
        EXPECT_EQ(wait.lblMessage->text(), mdlResources::GetResString(30203));
        EXPECT_EQ(Color(wait.lblMessage), QStringLiteral("#ff0000"));
        EXPECT_TRUE(wait.lblMessage->font().bold());
        testsupport::saveArtifact(&wait, QStringLiteral("frmSynchronizationSDPFailed"));
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS")), before);
    // The expected message above is built by the same GetResString call, so it would match even if
    // the address were missing from the text. This checks that the address really appears.
    EXPECT_TRUE(
        mdlResources::GetResString(2102, {QStringLiteral("%PairingDevice%")}, {kParent}).contains(kParent));
}

} // namespace
