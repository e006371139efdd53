// The port window as the user meets it on the program's wiring: its switch after a start that
// could not open the modem, its texts after a language switch, and its open button's "Close".
#include "AppFixture.h"

#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlResources.h"
#include "mainwindow/frmParameters.h"
#include "platform/PromptService.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Toolbar.h"
#include "radio/mdlVyxCom.h"
#include "radio/ui/frmConnection.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the window shows while it is open.
struct Shown
{
    QString title, frame, portLabel, openButton, settingsButton, switchCaption, switchTip;
    bool connected = false;
};

class PortWindowProgramTest : public apptest::AppFixture
{
protected:
    platform::ToolbarButton* PortButton() const
    {
        return frm->tlbModeNetwork->Button(QStringLiteral("cmdOpenCom"));
    }
    // The toolbar's port button pressed; the window read while shown, then driven by what is
    // given (nothing: closed by its close box).
    Shown OpenPortWindow(const std::function<void(frmConnection&)>& drive = {})
    {
        Shown shown;
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* connection = qobject_cast<frmConnection*>(window);
            EXPECT_NE(connection, nullptr);
            if (!connection) return 0;
            shown = {connection->windowTitle(),
                     connection->fraConnexionModari->title(),
                     connection->lblModariNumber->text(),
                     connection->btnOpenPort->text(),
                     connection->btnPortSettings->text(),
                     connection->ToggleConnStatus->Caption(),
                     connection->ToggleConnStatus->ToolTipText(),
                     connection->Connected()};
            testsupport::saveArtifact(connection, QStringLiteral("PortWindow-") + shown.openButton);
            if (drive) drive(*connection);
            return 0;
        });
        PortButton()->Action()->trigger();
        QApplication::processEvents();
        return shown;
    }

    frmParameters* frm = nullptr;
};

TEST_F(PortWindowProgramTest, AfterAStartThatCouldNotOpenTheModemItsSwitchSaysWhy)
{
    // the demo modem answers on port 1 only
    apptest::store("VyxComCOMPort", "3");
    frm = startOnDemoField();
    ASSERT_NE(frm, nullptr);
    ASSERT_FALSE(mdlVyxCom::IsComOpen());
    const QString why = mdlResources::GetResString(20108).remove(QStringLiteral("%vbNewLine%"));
    EXPECT_EQ(PortButton()->ToolTipText(), why);
    ASSERT_NE(frm->gMyFrmConnection(), nullptr) << "the start-up keeps the port window";
    EXPECT_EQ(frm->gMyFrmConnection()->ToggleConnStatus->ToolTipText(), why);

    const Shown shown = OpenPortWindow();
    EXPECT_EQ(shown.switchTip, why);
    EXPECT_EQ(shown.switchCaption, QStringLiteral("Not connected"));
    EXPECT_EQ(shown.openButton, QStringLiteral("Open"));
    EXPECT_FALSE(shown.connected);
}

TEST_F(PortWindowProgramTest, AfterALanguageSwitchItOpensInTheLanguageChosen)
{
    frm = startOnDemoField();
    ASSERT_NE(frm, nullptr);
    ASSERT_TRUE(mdlVyxCom::IsComOpen());
    const Shown english = OpenPortWindow();
    EXPECT_EQ(english.title, QStringLiteral("Modari connection"));
    EXPECT_EQ(english.openButton, QStringLiteral("Close"));
    EXPECT_EQ(english.switchCaption, QStringLiteral("Connected"));

    testsupport::prompts().answerMsgBox(platform::vbYes);
    frm->mnuToolsFrench->trigger();
    ASSERT_EQ(mdlResources::lngLanguageID, 1036);
    const Shown french = OpenPortWindow();
    const struct
    {
        const char* what;
        QString shown;
        qint32 text;
    } texts[] = {
        {"title", french.title, 20798},
        {"frame", french.frame, 12007},
        {"port label", french.portLabel, 20662},
        {"open button", french.openButton, 12013},
        {"settings", french.settingsButton, 20668},
        {"switch", french.switchCaption, 12033},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(t.shown, mdlResources::GetResString(t.text)) << t.what;
        EXPECT_FALSE(t.shown.isEmpty()) << t.what;
    }
    EXPECT_EQ(french.openButton, QStringLiteral("Fermer"));
    EXPECT_EQ(french.switchTip, PortButton()->ToolTipText());

    testsupport::prompts().answerMsgBox(platform::vbYes);
    frm->mnuToolsEnglish->trigger();
    EXPECT_EQ(OpenPortWindow().openButton, QStringLiteral("Close"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// The open button reads "Close" while the port is open: it closes the port and hides the window
// (the modem is then closed until the user opens it again), and the next showing offers "Open".
TEST_F(PortWindowProgramTest, ItsCloseButtonClosesThePortAndHidesTheWindow)
{
    frm = startOnDemoField();
    ASSERT_NE(frm, nullptr);
    ASSERT_TRUE(mdlVyxCom::IsComOpen());
    const Shown shown = OpenPortWindow(
        [](frmConnection& connection) { QTest::mouseClick(connection.btnOpenPort, Qt::LeftButton); });
    EXPECT_EQ(shown.openButton, QStringLiteral("Close"));
    EXPECT_FALSE(mdlVyxCom::IsComOpen());
    EXPECT_FALSE(frm->gMyFrmConnection()->isVisible());
    EXPECT_EQ(PortButton()->Image().toString(), QStringLiteral("COMNOK"));
    const Shown again = OpenPortWindow();
    EXPECT_EQ(again.openButton, QStringLiteral("Open"));
    EXPECT_EQ(again.switchCaption, QStringLiteral("Not connected"));
}

} // namespace
