// The port window: what it shows when it loads, opening and closing from it, and its settings
// window, driven as a user would.
#include "RadioFixture.h"

#include "core/mdlRegistryFunctions.h"
#include "drivers/Teloma.h"
#include "model/mdlFunctions.h"
#include "platform/ui/Toggle.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"
#include "radio/ui/frmConnection.h"
#include "radio/ui/frmOpenCom.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace radiotest {
namespace {

const QString kConnected = QStringLiteral("Modari connected on COM1");
const QString kNotConnected =
    QStringLiteral("Modari is not connected. Try unplugging the Modari, then plugging it back in...");
const QString kSection = QStringLiteral("Settings");

// Each test starts with the network open and with link settings of 6 retries, an interval of 3000
// and logging on, which an opening from the window must pass to the gateway driver.
class PortWindow : public RadioTest
{
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        OpenNetwork();
        mdlFunctions::VyxComNbRetry = 6;
        mdlFunctions::VyxComCallInterval = 3000;
        mdlFunctions::VyxComLog = true;
    }

    // A real mouse event goes through the widget, so a disabled button would ignore it, as it
    // would for a user.
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static QString StoredPort()
    {
        // The fallback text cannot be mistaken for a port, so a missing value is told apart from a
        // stored one.
        return mdlRegistryFunctions::GetSetting(QStringLiteral("VyxComCOMPort"), kSection,
                                                QStringLiteral("<none>"));
    }
};

TEST_F(PortWindow, LoadingShowsTheStoredPortTheSwitchAndTheButtonsToolTip)
{
    // Set before any window is built, because the switch takes its tool tip from the main window
    // while loading.
    mainWindow.toolTip = kConnected;
    struct Case
    {
        const char* stored; // nullptr: no value
        const char* shown;
    };
    // The list offers ports 1 to 9 and a stored value is brought into that range: 12 shows as 9
    // and 0 as 1. Text that is no number, such as COM4, shows as 1, like a missing value.
    const Case cases[] = {{nullptr, "1"}, {"12", "9"}, {"9", "9"}, {"3", "3"}, {"0", "1"}, {"COM4", "1"}};
    // The case without a value has to stay first: it saves nothing, and the later cases leave
    // their value in the settings. A new window is built each time because the port is read on
    // loading.
    for (const Case& c : cases) {
        if (c.stored)
            mdlRegistryFunctions::SaveSetting(QStringLiteral("VyxComCOMPort"), QLatin1String(c.stored),
                                              kSection);
        frmConnection window;
        EXPECT_EQ(window.cmbCOMPort->currentText(), QLatin1String(c.shown)) << (c.stored ? c.stored : "none");
    }

    frmConnection window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Modari connection"));
    EXPECT_EQ(window.fraConnexionModari->title(), QStringLiteral("Modari communication configuration"));
    EXPECT_EQ(window.lblModariNumber->text(), QStringLiteral("Port number"));
    EXPECT_EQ(window.btnPortSettings->text(), QStringLiteral("Settings..."));
    EXPECT_EQ(window.cmbCOMPort->count(), 9);
    EXPECT_EQ(window.cmbCOMPort->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(window.cmbCOMPort->itemText(8), QStringLiteral("9"));
    EXPECT_EQ(window.ToggleConnStatus->OffCaption(), QStringLiteral("Not connected"));
    EXPECT_EQ(window.ToggleConnStatus->OnCaption(), QStringLiteral("Connected"));
    EXPECT_EQ(window.ToggleConnStatus->ToolTipText(), kConnected) << "the port button's tool tip";
    EXPECT_FALSE(window.Connected());
    EXPECT_FALSE(window.ToggleConnStatus->Value());
    EXPECT_EQ(window.btnOpenPort->text(), QStringLiteral("Open"));
    ASSERT_NE(window.SettingsWindow(), nullptr) << "it keeps a modem settings window";
    EXPECT_TRUE(display.shown.isEmpty());
    SaveShot(&window, QStringLiteral("radio-frmConnection"));
}

TEST_F(PortWindow, OpeningPutsTheMessageIntoTheButtonSetsComOkAndHides)
{
    frmConnection window;
    window.show();
    window.cmbCOMPort->setCurrentText(QStringLiteral("1"));
    Click(window.btnOpenPort);

    EXPECT_TRUE(mdlVyxCom::IsComOpen());
    EXPECT_EQ(mainWindow.toolTip, kConnected);
    // The list keeps each image change in order, so this also proves that the image was set just
    // once.
    EXPECT_EQ(mainWindow.images, QStringList{QStringLiteral("COMOK")});
    EXPECT_EQ(window.ToggleConnStatus->ToolTipText(), kConnected);
    EXPECT_TRUE(window.Connected());
    EXPECT_TRUE(window.ToggleConnStatus->Value());
    EXPECT_EQ(window.btnOpenPort->text(), QStringLiteral("Close"));
    EXPECT_TRUE(window.btnPortSettings->isEnabled());
    EXPECT_FALSE(window.isVisible()) << "the window hides once the port is open";
    EXPECT_EQ(StoredPort(), QStringLiteral("1"));
    EXPECT_EQ(mdlFunctions::VyxComCOMPort(), 1);
    // The gateway driver has the stored link settings.
    EXPECT_EQ(gLorvane().Cell()->NbRetry(), 6);
    EXPECT_EQ(gLorvane().Cell()->CallInterval(), 3000);
    EXPECT_TRUE(gLorvane().Cell()->Log());
    SaveShot(&window, QStringLiteral("radio-frmConnection-connected"));

    // Pressed again, it closes the port.
    Click(window.btnOpenPort);
    // The one button acts on the current state: it opened the port while captioned Open and closes
    // it now that it reads Close. The window was hidden by the opening and closing does not bring
    // it back.
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    EXPECT_FALSE(field->IsPortOpen());
    EXPECT_EQ(mainWindow.images, QStringList({QStringLiteral("COMOK"), QStringLiteral("COMNOK")}));
    EXPECT_FALSE(window.Connected());
    EXPECT_EQ(window.btnOpenPort->text(), QStringLiteral("Open"));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PortWindow, APortWithoutModemLeavesTheWindowOpenAndText20108InTheButton)
{
    // Port 1 is stored beforehand so that a failed attempt on port 2 would be noticed if it
    // overwrote the setting.
    mdlRegistryFunctions::SaveSetting(QStringLiteral("VyxComCOMPort"), QStringLiteral("1"), kSection);
    frmConnection window;
    window.show();
    window.cmbCOMPort->setCurrentText(QStringLiteral("2"));
    Click(window.btnOpenPort);

    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    EXPECT_FALSE(window.Connected());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(mainWindow.toolTip, kNotConnected);
    EXPECT_EQ(window.ToggleConnStatus->ToolTipText(), kNotConnected);
    EXPECT_TRUE(mainWindow.images.isEmpty());
    EXPECT_EQ(StoredPort(), QStringLiteral("1")) << "only an opened port is stored";
    // The port in memory follows the choice even when opening fails, so until a port opens it can
    // differ from the stored one, here 2 against 1.
    EXPECT_EQ(mdlFunctions::VyxComCOMPort(), 2);
    EXPECT_TRUE(window.btnPortSettings->isEnabled());
    // Ten entries in the link's list of speeds show that the attempt does not give up after the
    // first one.
    EXPECT_EQ(link->bauds.size(), 10);
}

TEST_F(PortWindow, ClosingAClosedPortShowsText12032AndChangesNothing)
{
    frmConnection window;
    window.show();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    // Called directly because a click cannot get here: with the port closed, the button opens it.
    window.ClosePort();
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown().first().text, QStringLiteral("Not connected"));
    EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbExclamation);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.Connected());
    EXPECT_TRUE(mainWindow.images.isEmpty());
    // The link must not see a close either, so the refusal comes before the driver is touched.
    EXPECT_EQ(link->closes, 0);
}

TEST_F(PortWindow, TheWindowLoadedWithTheModemOpenShowsItConnected)
{
    QString message;
    colErreurs errors;
    // The port is opened without the window, which therefore has to ask for the state when it is
    // built rather than rely on its own button.
    ASSERT_TRUE(mdlVyxCom::OpenCom(kDemoPort, message, 4, 2000, false, errors));
    frmConnection window;
    EXPECT_TRUE(window.Connected());
    EXPECT_TRUE(window.ToggleConnStatus->Value());
    EXPECT_EQ(window.btnOpenPort->text(), QStringLiteral("Close"));
}

TEST_F(PortWindow, SettingsShowsItsModemSettingsWindowModally)
{
    frmConnection window;
    QWidget* shown = nullptr;
    // The handler runs in place of the modal loop. It notes which window was passed and returns at
    // once, so the click below can finish.
    testsupport::prompts().answerModal([&](QWidget* modal) {
        shown = modal;
        return 0;
    });
    Click(window.btnPortSettings);
    EXPECT_EQ(shown, window.SettingsWindow());
    EXPECT_EQ(testsupport::prompts().shown().last().text, QStringLiteral("frmOpenCom"));
}

} // namespace
} // namespace radiotest
