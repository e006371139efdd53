// The language menu on the program's own wiring: the main window opened on a copy of the delivered
// database, switched to French and back, with the dates below the tree in each language's format.
#include "support/FakeErrorDisplay.h"
#include "support/FakeObjectFactory.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "app/AppSeams.h"
#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/frmImportExportXML.h"
#include "interchange/mdlImportExportXML.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "mainwindow/mdlTester.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/QtPromptService.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture that drives the language menu of the main window. A test puts stored dates or settings
// in place first, then calls openWindow(), and only then uses choose(), display or factories,
// because both pointers are null until the window is opened.
class LanguageSwitchProgramTest : public ::testing::Test
{
protected:
    // A failed assertion here makes GoogleTest skip the test body but still run TearDown(), so the
    // clean-up has to cope with a window that was never opened.
    void SetUp() override
    {
        mdlMain::ResetState();
        mdlGlobalVars::ResetState();
        mdlVyxCom::ResetState();
        // Held dates are process-wide, so dates held by an earlier test would otherwise turn up in
        // this test's label.
        mdlImportExportXML::ResetHeldDates();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
        testsupport::installDemoField();
        ASSERT_TRUE(testsupport::installInstallationFiles());
    }

    void TearDown() override
    {
        factories.reset();
        mdlMain::ResetState();
        mdlVyxCom::CloseCom();
        colErreurs errors;
        mdlDatabaseFunctions::CloseDatabaseConnection(errors);
        appseams::UninstallAll();
        // Set after UninstallAll(), so the next test starts with the scripted prompts whatever the
        // uninstalling left in place.
        platform::setPromptService(&testsupport::prompts());
        mdlImportExportXML::ResetHeldDates();
        mdlResources::ResetState();
    }

    // The window opened by the program's wiring; the polling server's factories are stand-ins.
    frmParameters* openWindow()
    {
        frmParameters* frm = mdlMain::MainWindow();
        appseams::InstallAll(frm);
        // Has to follow InstallAll(): the scripted prompts must be the service in force, or the
        // answers queued by choose() would not reach the program's questions.
        platform::setPromptService(&testsupport::prompts());
        display = std::make_unique<testsupport::FakeErrorDisplay>();
        factories = std::make_unique<testsupport::FakeObjectFactoryCreator>();
        colErreurs errors;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(frm->OpenWindow(errors)) << errors.GetString().toStdString();
        // Drops whatever was shown during opening, so the closing isEmpty() checks of the tests
        // speak only of what the test itself caused.
        display->shown.clear();
        return frm;
    }

    static void choose(QAction* item)
    {
        // The answer is queued before the trigger, since trigger() runs the directly connected
        // handlers before it returns and the question comes up inside that call.
        testsupport::prompts().answerMsgBox(platform::vbYes);
        item->trigger();
    }

    std::unique_ptr<testsupport::FakeErrorDisplay> display;
    std::unique_ptr<testsupport::FakeObjectFactoryCreator> factories;
};

TEST_F(LanguageSwitchProgramTest, TheDatesFollowTheLanguageBehindTheirFixedWords)
{
    // Day and month are both 12 or less and differ, so a swapped order shows: 4 March reads 04/03
    // day first and 03/04 month first. The hour 15 likewise tells a 24-hour clock from a 12-hour
    // one.
    const QDateTime imported(QDate(2021, 3, 4), QTime(15, 6));
    const QDateTime exported(QDate(2022, 11, 12), QTime(8, 30));
    mdlImportExportXML::SetLastImportDate(imported);
    mdlImportExportXML::SetLastExportDate(exported);
    // Forgets the dates just set, so the window has to get them from where they were stored rather
    // than from memory.
    mdlImportExportXML::ResetHeldDates();
    frmParameters* frm = openWindow();
    // A lambda rather than a fixed string: each call formats the dates again in the language then
    // in force, while the words "Import: " and "Export: " stay the same.
    const auto label = [frm] {
        return QStringLiteral("Import: ") +
               mdlLanguageForms::DateText(QDateTime(QDate(2021, 3, 4), QTime(15, 6))) +
               QStringLiteral("\r\nExport: ") +
               mdlLanguageForms::DateText(QDateTime(QDate(2022, 11, 12), QTime(8, 30)));
    };
    EXPECT_EQ(frm->lblImportExportInfo->text(), label());

    choose(frm->mnuToolsFrench);
    ASSERT_EQ(mdlResources::lngLanguageID, 1036);
    EXPECT_EQ(frm->lblImportExportInfo->text(), label());
    // The comparison above takes both sides through DateText, so this literal pins the French
    // format independently of it.
    EXPECT_TRUE(
        frm->lblImportExportInfo->text().startsWith(QStringLiteral("Import: 04/03/2021 15:06:00\r\n")))
        << frm->lblImportExportInfo->text().toStdString();
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

TEST_F(LanguageSwitchProgramTest, WithoutAnImportTheFirstReadingIsShownAndNoExport)
{
    frmParameters* frm = openWindow();
    const QDateTime firstReading = testsupport::clock().Now();
    // Moves the test clock on by one hour (3,600,000 ms). Without this, a label that read the
    // clock again at the switch would pass as well.
    testsupport::clock().advance(3600 * 1000);
    choose(frm->mnuToolsFrench);
    EXPECT_EQ(frm->lblImportExportInfo->text(), QStringLiteral("Import: ") +
                                                    mdlLanguageForms::DateText(firstReading) +
                                                    QStringLiteral("\r\nExport: "));
}

TEST_F(LanguageSwitchProgramTest, FrenchAndBackOnTheProgramsOwnOperations)
{
    frmParameters* frm = openWindow();
    // Row 0 holds the headers. The two grids are compared because they behave differently: this
    // one is translated, the hub grid keeps its text.
    const QString header = frm->msgConcentrateurs->TextMatrix(0, 3);
    const QString hubHeader = frm->msgNodarras->TextMatrix(0, 3);
    const QString root = frm->treEquipements->FirstRoot().Text();
    // A choice made before the switches; it must still be item 2 after both of them.
    frm->cmbFlowConcentrateursList->SetSelectedItem(2);

    choose(frm->mnuToolsFrench);
    EXPECT_NE(frm->msgConcentrateurs->TextMatrix(0, 3), header);
    EXPECT_EQ(frm->msgNodarras->TextMatrix(0, 3), hubHeader);
    EXPECT_EQ(frm->treEquipements->FirstRoot().Text(), QStringLiteral("Non affectés"));
    // The same entry in two lists: the flow list is translated at the switch, the hub list keeps
    // its English text.
    EXPECT_EQ(frm->cmbFlowConcentrateursList->ItemText(1), QStringLiteral("Non affectés"));
    EXPECT_EQ(frm->cmbHubsConcentrateursList->ItemText(1), QStringLiteral("Unassigned"));
    EXPECT_TRUE(frm->treEquipements->SelectedItem().Bold()) << "the selected node is the active one";
    testsupport::saveArtifact(frm, QStringLiteral("ProgramInFrench"));

    choose(frm->mnuToolsEnglish);
    EXPECT_EQ(frm->msgConcentrateurs->TextMatrix(0, 3), header);
    EXPECT_EQ(frm->treEquipements->FirstRoot().Text(), root);
    EXPECT_EQ(frm->cmbFlowConcentrateursList->SelectedItem(), 2);
    EXPECT_EQ(frm->tabModeChoice->TabCaption(1), QStringLiteral("Network"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// The buttons of a real Yes/No message box of the program's prompt service, as the user reads
// them (without the mnemonic marker); the box is answered No.
QStringList messageBoxButtons()
{
    QStringList texts;
    // MsgBox() blocks in the box's own event loop, so the zero timer is queued beforehand and
    // fires inside that loop, once the box is the active modal widget. The list may be captured by
    // reference because this function is still waiting then.
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* button : box->buttons())
            texts << button->text().remove(QLatin1Char('&'));
        // The click ends the modal loop, and MsgBox() then returns vbNo, which is checked below.
        box->button(QMessageBox::No)->click();
    });
    // A local service, because the installed one is scripted and answers from its queue.
    platform::QtPromptService service;
    EXPECT_EQ(service.MsgBox(QStringLiteral("?"), platform::vbYesNo, QStringLiteral("Orvalis Monitor")),
              platform::vbNo);
    return texts;
}

// Each call builds a new box, so this checks the language at the time of opening, not the
// translation of a box already on screen. The comparison covers the order of the buttons too.
TEST_F(LanguageSwitchProgramTest, QtsOwnButtonsFollowTheLanguage)
{
    frmParameters* frm = openWindow();
    EXPECT_EQ(messageBoxButtons(), (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    choose(frm->mnuToolsFrench);
    EXPECT_EQ(messageBoxButtons(), (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
    choose(frm->mnuToolsEnglish);
    EXPECT_EQ(messageBoxButtons(), (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// The import and export window that its close box left loaded opens again in the language
// chosen meanwhile, its designed captions included.
TEST_F(LanguageSwitchProgramTest, TheImportExportWindowClosedByItsBoxOpensAgainInTheNewLanguage)
{
    frmParameters* frm = openWindow();
    // Opens the window through the toolbar key as a user would, then looks it up among the main
    // window's children; null means that none was created.
    const auto open = [frm]() -> frmImportExportXML* {
        frm->tlbModeNetwork->Button(QStringLiteral("cmdImportExport"))->Action()->trigger();
        QApplication::processEvents();
        const auto windows = frm->findChildren<frmImportExportXML*>();
        return windows.isEmpty() ? nullptr : windows.first();
    };
    frmImportExportXML* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lblEncoding->text(), QStringLiteral("Encoding:"));
    window->close();
    QApplication::processEvents();

    choose(frm->mnuToolsFrench);
    // The same pointer shows that the window was reused, so its captions must have been translated
    // again and not merely set by a new construction.
    ASSERT_EQ(open(), window) << "the window stayed loaded";
    EXPECT_EQ(window->lblEncoding->text(), QStringLiteral("Encodage :"));
    EXPECT_EQ(window->cmdExport->text(), mdlResources::GetResString(10002));
    window->close();
    choose(frm->mnuToolsEnglish);
    ASSERT_EQ(open(), window);
    EXPECT_EQ(window->lblEncoding->text(), QStringLiteral("Encoding:"));
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// The tester's lists are filled anew in each language and still show what the user chose.
TEST_F(LanguageSwitchProgramTest, TheTesterListsKeepTheStoredSaveMethodAndTheChosenMethod)
{
    // Stored before the reset and the opening, so the tester reads it afresh; "0" is the method
    // shown as "Overwrite" in English.
    mdlRegistryFunctions::SaveSetting(QStringLiteral("Save Method"), QStringLiteral("0"),
                                      QStringLiteral("Tester"));
    mdlTester::ResetState();
    frmParameters* frm = openWindow();
    frm->tabModeChoice->SetSelectedItem(5);
    frm->tabModeChoice_Click();
    ASSERT_EQ(frm->cmbTesterLog->currentText(), QStringLiteral("Overwrite")) << "the stored method";
    // The user's choice is entry 1, "RadioExchangeEcho", whose text is the same in both languages.
    frm->cmbTesterMethod->setCurrentIndex(1);

    choose(frm->mnuToolsFrench);
    EXPECT_EQ(frm->cmbTesterLog->currentText(), QStringLiteral("Écraser"));
    EXPECT_EQ(frm->cmbTesterMethod->currentText(), QStringLiteral("RadioExchangeEcho"));
    choose(frm->mnuToolsEnglish);
    EXPECT_EQ(frm->cmbTesterLog->currentText(), QStringLiteral("Overwrite"));
    EXPECT_EQ(frm->cmbTesterLog->itemText(1), QStringLiteral("Append"));
    EXPECT_EQ(frm->cmbTesterMethod->currentText(), QStringLiteral("RadioExchangeEcho"));
    // Refilling the list must not change the method itself: it is still the stored 0 after two
    // switches.
    EXPECT_EQ(mdlTester::SaveMethod(), 0);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    // TearDown() does not reset the tester, so its state is cleared here for the tests that
    // follow.
    mdlTester::ResetState();
}

} // namespace
