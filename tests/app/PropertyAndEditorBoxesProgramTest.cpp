// Boxes a newcomer meets in the program: a new concentrator saved without its GSM number refuses
// it with the page of that field in front; its City list tells the delivered towns apart; the data
// logger's extended-log read says "Success" under the application's title.
#include "ProfileEditorProgramFixture.h"

#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlMain.h"
#include "mainwindow/frmParameters.h"
#include "network/PropertyWindowBase.h"
#include "network/frmUpdateAdressRadio.h"
#include "platform/PromptService.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "profiles/frmDQXProfile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kValveLogger = QStringLiteral("001E2A100005");
constexpr int kDataLoggerPanel = 1;

using PropertyAndEditorBoxesProgramTest = apptest::ProfileEditorProgramTest;

// The page that holds the box, as the window's tab strip shows it.
QString pageOf(const QWidget* box)
{
    // Climbs from the box until the parent's own parent is the property window, and gives the name
    // of that direct child. For a box in a frame on a page, the frame is passed over and the
    // page's name returned.
    for (const QWidget* parent = box->parentWidget(); parent; parent = parent->parentWidget())
        if (parent->parentWidget() && qobject_cast<const PropertyWindowBase*>(parent->parentWidget()))
            return parent->objectName();
    // Empty when the box lies in no property window, or directly on one.
    return QString();
}

// The window's tests run inside the toolbar click: drive is called while the window is open, and
// what it stores in the test's own variables is checked after the window has closed.
class ConcentratorWindowProgramTest : public apptest::ProfileEditorProgramTest
{
protected:
    // The new concentrator's window from the concentrator list's new button; drive acts in it,
    // then it is closed.
    void OpenNewConcentrator(const std::function<void(PropertyWindowBase&)>& drive)
    {
        ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
        colErreurs errors;
        QString list = QStringLiteral("fraConcentrateurs");
        // The list's page is brought to the front first, so that its toolbar can take a real mouse
        // click.
        ASSERT_TRUE(frm->TabStripActiveTab(list, errors));
        QApplication::processEvents();
        bool opened = false;
        // Set before the click, because the window opens and is answered while the click is still
        // being handled.
        testsupport::prompts().answerModal([&](QWidget* window) {
            opened = true;
            // Shown for real, since a field's isVisible is true only when its window is on display
            // too.
            window->show();
            QApplication::processEvents();
            drive(static_cast<PropertyWindowBase&>(*window));
            window->close();
            return 0;
        });
        platform::ToolbarButton* button =
            frm->tlbConcentrateurs->Button(QStringLiteral("cmdNewConcentrateurs"));
        ASSERT_TRUE(button && button->Enabled());
        QTest::mouseClick(frm->tlbConcentrateurs->widgetForAction(button->Action()), Qt::LeftButton);
        QApplication::processEvents();
        // If the click opened no window, drive would never run and the checks inside it would be
        // passed over in silence.
        EXPECT_TRUE(opened);
    }
};

TEST_F(ConcentratorWindowProgramTest, WithoutGsmNumberTheRefusalShowsThatFieldsPage)
{
    QString selected, held, message;
    bool gsmShown = false;
    // The radio address and the name are filled in first, which leaves the GSM number as the entry
    // to refuse.
    OpenNewConcentrator([&](PropertyWindowBase& window) {
        // A second answer, set while the first is still running: it serves the address editor that
        // the next click opens on top of this window.
        testsupport::prompts().answerModal([](QWidget* editorWindow) {
            auto& editor = static_cast<frmUpdateAdressRadio&>(*editorWindow);
            QTest::keyClicks(editor.txtAdressRadioHexa, QStringLiteral("00143A000104"));
            QTest::mouseClick(editor.cmdOK, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(window.cmdEditAdressRadio, Qt::LeftButton);
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("txtNom")),
                         QStringLiteral("Gateway East"));
        auto* gsm = window.findChild<QLineEdit*>(QStringLiteral("txtNumGsm"));
        held = pageOf(gsm);
        // The refusal's box appears during the click on cmdValid, so its answer has to be ready
        // beforehand.
        testsupport::prompts().answerMsgBox(platform::vbOK);
        QTest::mouseClick(window.cmdValid, Qt::LeftButton);
        // With no box shown this gives an empty text, and the check on the message fails instead
        // of reading past the list's end.
        message = testsupport::prompts().messages().value(0);
        selected = window.tabChoice->TabKey(window.tabChoice->SelectedItem());
        // Read here because the window is closed as soon as this function returns, and the field
        // would then count as hidden.
        gsmShown = gsm->isVisible();
        EXPECT_TRUE(testsupport::saveArtifact(&window, QStringLiteral("concentrator-without-gsm-number")));
    });
    EXPECT_TRUE(message.startsWith(QStringLiteral("GSM phone number is invalid!"))) << message.toStdString();
    // Without this, an empty page name and an empty tab key would compare as equal.
    ASSERT_FALSE(held.isEmpty());
    EXPECT_EQ(selected, held);
    EXPECT_TRUE(gsmShown);
}

// The delivered towns keep their ids; the City list tells them apart.
TEST_F(ConcentratorWindowProgramTest, TheCityListTellsTheDeliveredTownsApart)
{
    QStringList towns;
    OpenNewConcentrator([&](PropertyWindowBase& window) {
        auto* town = window.findChild<platform::ImageCombo*>(QStringLiteral("imgcboCommune"));
        // This leaves only the function passed in; the window is still closed and the checks below
        // still run, on an empty list.
        ASSERT_NE(town, nullptr);
        for (int i = 0; i < town->count(); ++i)
            towns.append(town->itemText(i));
        EXPECT_EQ(town->currentText(), QStringLiteral("Commune par defaut"));
    });
    // Comparing whole lists fixes the number, the order and the texts, so a town shown twice or
    // under another's name fails.
    EXPECT_EQ(towns, QStringList({QStringLiteral("Commune par defaut"), QStringLiteral("Commune 1")}));
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT COM_LIBELLE FROM COMMUNES WHERE COM_ID = 0")),
              QStringLiteral("Commune par defaut"));
    // Both ids must still have their row: a list that reads well because one town was removed or
    // renumbered gives a count below 2.
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_ID IN (0, 1)")),
              QStringLiteral("2"));
}

TEST_F(PropertyAndEditorBoxesProgramTest, TheExtendedLogSuccessBoxCarriesTheApplicationsTitle)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(PairMeter(kValveLogger, QStringLiteral("A"), QStringLiteral("Valve logger-A")));
    DeviceView* view = PanelView(kDataLoggerPanel, kValveLogger);
    ASSERT_NE(view, nullptr);
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* editor = qobject_cast<profiles::frmDQXProfile*>(window);
        // Any other modal window is answered with 0 and left alone; if the editor never came, the
        // later checks on the boxes shown would fail.
        if (!editor) return 0;
        // The read reports its end in a message box, so the answer is set before the button is
        // pressed.
        testsupport::prompts().answerMsgBox(platform::vbOK);
        editor->cmd_Get_Extended_Datalog->click();
        return 0;
    });
    view->ProfileButton()->click();
    // The click returns only after the editor was answered, so the boxes shown during the read are
    // all recorded by now and the last is the one to check.
    const QList<testsupport::ShownPrompt> shown = testsupport::prompts().shown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().text, QStringLiteral("Success"));
    EXPECT_EQ(shown.last().title, QStringLiteral("Default Sector - Orvalis Monitor"));
    // The line above fixes the exact wording; this one ties the box to the title the program
    // itself reports at that moment.
    EXPECT_EQ(shown.last().title, mdlMain::GetAppTitle());
}

} // namespace
