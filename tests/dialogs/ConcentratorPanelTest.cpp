// The concentrator panel as the user meets it: a click on a row toggles its selection and the
// toolbar follows at once; the toolbar's commands keep to the radio-command guard and, for those
// that change the network, to the refusal while periodic polling is on.
#include "PanelFixture.h"

#include "dialogs/frmDisplayValues.h"
#include "model/colConcentrateurs.h"
#include "model/mdlFunctions.h"
#include "radio/mdlGlobalVars.h"
#include "support/TestArtifacts.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace dialogstest {
namespace {

// Resource id handed to Text(); a refused command must show this message and no other box.
constexpr qint32 kTextStopPolling = 20940;

// The commands that need exactly one selected concentrator. cmdUpdateTime is not among them, so
// the tests that need it name it separately.
const char* const kRadioKeys[] = {"cmdDelTable",       "cmdWriteParameters",  "cmdReadParameters",
                                  "cmdReadErrorTable", "cmdReadE2prom",       "cmdWriteE2Prom",
                                  "cmdChangeMode",     "cmdDownloadBDModules"};

class ConcentratorPanel : public PanelTest
{
protected:
    // Queued to run in the next round of pending events, as a click arriving meanwhile.
    void Later(std::function<void()> work)
    {
        // The form is the context object, so a call still pending when the form is destroyed is
        // dropped. The work runs only once events are processed, in these tests inside the wait of
        // a command clicked afterwards.
        QMetaObject::invokeMethod(frm.get(), std::move(work), Qt::QueuedConnection);
    }
};

TEST_F(ConcentratorPanel, AClickOnARowTogglesItsSelectionAndTheButtonsFollowAtOnce)
{
    EXPECT_FALSE(RowSelected(kGatewayNorth));
    EXPECT_FALSE(ButtonEnabled("cmdReadParameters"));
    EXPECT_FALSE(ButtonEnabled("cmdDelConcentrateur"));

    ClickRow(kGatewayNorth);
    EXPECT_TRUE(RowSelected(kGatewayNorth));
    for (const char* key : kRadioKeys)
        EXPECT_TRUE(ButtonEnabled(key)) << key;
    EXPECT_TRUE(ButtonEnabled("cmdProperties"));
    EXPECT_TRUE(ButtonEnabled("cmdDelConcentrateur"));
    testsupport::saveArtifact(frm.get(), QStringLiteral("dialogs-concentrator-panel"));

    // A second selected row turns off the commands that address one concentrator, while deletion
    // stays available for several.
    ClickRow(kGatewaySouth);
    EXPECT_TRUE(RowSelected(kGatewaySouth));
    EXPECT_FALSE(ButtonEnabled("cmdReadParameters")) << "two concentrators selected";
    EXPECT_TRUE(ButtonEnabled("cmdDelConcentrateur"));

    // Each click toggles its own row only, so it takes two clicks to get back to an empty
    // selection.
    ClickRow(kGatewayNorth);
    ClickRow(kGatewaySouth);
    EXPECT_FALSE(RowSelected(kGatewayNorth));
    EXPECT_FALSE(ButtonEnabled("cmdReadParameters"));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(ConcentratorPanel, WhilePeriodicPollingIsOnTheNetworkChangingCommandsAreRefused)
{
    SelectOnly({kGatewayNorth});
    StartPeriodicPolling(false);
    const char* const refused[] = {"cmdNewConcentrateurs", "cmdDelConcentrateur", "cmdChangeMode",
                                   "cmdUpdateTime", "cmdDownloadBDModules"};
    for (const char* key : refused) {
        ClearPrompts();
        // The key goes straight to the panel instead of through ClickButton, so the refusal has to
        // come from the command itself.
        panel().ButtonClick(QLatin1String(key));
        EXPECT_EQ(Boxes(), QStringList{Text(kTextStopPolling)}) << key;
        EXPECT_TRUE(link->exchanges.isEmpty()) << key << ": nothing is sent";
        EXPECT_TRUE(errorWindow.shown.isEmpty()) << key;
    }
    // A refused command must leave the radio flag clear; left set, it would silence every later
    // radio command.
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    EXPECT_EQ(mdlFunctions::Concentrateurs()->Count(), 4) << "nothing deleted";
    EXPECT_EQ(reload.reloads, 0);
}

TEST_F(ConcentratorPanel, WhilePeriodicPollingIsOnTheReadsAndTheEraseStillRunAfterTheRunningPass)
{
    SelectOnly({kGatewayNorth});
    StartPeriodicPolling(true);
    QStringList opened;
    // Runs while the command's window is up. By then the polling pass must be over and the command
    // must hold the radio flag. Closing the window lets the command return.
    const auto record = [&](QWidget* window) {
        opened.append(window->objectName());
        EXPECT_FALSE(pollFactory->polling) << "the pass had ended";
        EXPECT_TRUE(mdlGlobalVars::blnRadioBusy());
        window->close();
    };
    struct Case
    {
        const char* key;
        const char* window;    // the modal window it opens, nullptr for none
        const char* operation; // the first gateway operation it sends
    };
    // The two E2prom rows expect a window but leave the exchanges unchecked; cmdDelTable opens no
    // window and is recognised by what it sends.
    const Case cases[] = {
        {"cmdReadParameters", "frmDisplayValues", "GetFirmware"},
        {"cmdReadErrorTable", "frmDisplayValues", "GetErrorTable"},
        {"cmdReadE2prom", "frmReadE2Prom", nullptr},
        {"cmdWriteE2Prom", "frmWriteE2Prom", nullptr},
        {"cmdDelTable", nullptr, "EraseNetworkTable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ClearPrompts();
        link->exchanges.clear();
        opened.clear();
        // Each case starts inside a running pass. The call that ends it is queued before the
        // click, because the command waits within the click and only its own event processing can
        // deliver that call.
        pollFactory->polling = true;
        Later([this] { pollFactory->polling = false; });
        // Armed only when a window is expected, so that no handler is left over for the next case.
        if (c.window) WhenModal(record);
        ASSERT_TRUE(ClickButton(c.key));
        EXPECT_EQ(opened, c.window ? QStringList{QLatin1String(c.window)} : QStringList());
        if (c.operation) {
            ASSERT_FALSE(link->exchanges.isEmpty());
            EXPECT_EQ(link->exchanges.first(), QLatin1String(c.operation));
        }
        EXPECT_FALSE(Boxes().contains(Text(kTextStopPolling)));
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }
}

TEST_F(ConcentratorPanel, ACommandClickedWhileTheRadioIsBusyDoesNothing)
{
    SelectOnly({kGatewayNorth});
    mdlGlobalVars::blnRadioBusy() = true;
    for (const char* key : kRadioKeys) {
        ClearPrompts();
        // The click has to succeed here, so the silence that follows belongs to the command and
        // not to a click that never arrived.
        EXPECT_TRUE(ClickButton(key)) << key;
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty()) << key << ": no message, no window";
    }
    panel().ButtonClick(QStringLiteral("cmdUpdateTime"));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(link->exchanges.isEmpty());
    EXPECT_TRUE(link->modemCalls.isEmpty());
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    EXPECT_TRUE(mdlGlobalVars::blnRadioBusy()) << "the flag is its holder's";
    // The flag is shared by the whole program, so the test that set it has to clear it for the
    // tests that follow.
    mdlGlobalVars::blnRadioBusy() = false;
}

TEST_F(ConcentratorPanel, ASecondCommandClickedDuringTheFirstsWaitRunsFirstAndTheFirstGoesOnAfterIt)
{
    SelectOnly({kGatewayNorth});
    StartPeriodicPolling(true);
    QStringList order;
    const auto record = [&](QWidget* window) {
        order.append(window->windowTitle());
        window->close();
    };
    WhenModal(record);
    WhenModal(record);
    // The order is: the first click waits, this call clicks the second command inside that wait,
    // the inner call ends the pass, the second command runs to its end, and only then does the
    // first continue.
    Later([this] {
        // The second click waits for the pass too, inside the first one's wait.
        Later([this] { pollFactory->polling = false; });
        ASSERT_TRUE(ClickButton("cmdReadErrorTable"));
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy()) << "cleared by the second before the first goes on";
    });
    ASSERT_TRUE(ClickButton("cmdReadParameters"));
    // Both commands open frmDisplayValues, so the window titles tell them apart: 114 belongs to
    // the error table, 115 to the parameters.
    EXPECT_EQ(order, (QStringList{Text(114), Text(115)}));
    EXPECT_EQ(link->exchanges.first(), QStringLiteral("GetErrorTable"));
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(ConcentratorPanel, AKeyThatNoCommandClaimsDoesNothing)
{
    SelectOnly({kGatewayNorth});
    // Keys are compared with their case: the first differs from cmdReadParameters only in its
    // capitals and still does nothing.
    for (const char* key : {"cmdreadparameters", "", "cmdTesterCommand", "READPARAM"})
        panel().ButtonClick(QLatin1String(key));
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
    EXPECT_TRUE(link->exchanges.isEmpty());
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

} // namespace
} // namespace dialogstest
