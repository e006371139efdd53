// The synchronization wizard in the running program on the demo field's box-model concentrator:
// the network toolbar's five keys open it for the repeaters marked in the network page's relay
// grid (or the active node), the run talks to the simulated field, and Close unloads it through
// the main window.
#include "SynchronizationProgramFixture.h"

#include "support/AddressEditorInput.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"
#include "support/UserInput.h"

#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/RadioField.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/SynchronizationOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersTree.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/VbTimer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlVyxCom.h"
#include "sync/frmSYnchronizationMode.h"
#include "sync/frmSynchronizationWizard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace synctest;

// Five marked relays give five blocks of 4, 4, 3, 3 and 3 lines, 17 in all. The grid decides the
// order of the blocks, so the test compares the number of lines and the presence of each, and not
// the list as a whole. The status run begins without Start, unlike the synchronizing keys.
TEST_F(SynchronizationProgram, TheStatusOfThreeRepeatersAsTheFieldHoldsThem)
{
    ASSERT_TRUE(field->SetHeld(kArcade, QStringLiteral("StatusSynchronization"), QStringLiteral("21")));
    ASSERT_TRUE(field->SetSilent(kBelfry, true));
    ASSERT_NO_FATAL_FAILURE(MarkRelays(
        {"Repeater Plaza", "Repeater Arcade", "Repeater Belfry", "Repeater Gate", "Repeater Orchard"}));
    // The log is emptied after the marking and before the run, so the command lists checked below
    // hold this run's exchanges and nothing that went out earlier.
    field->ClearModemCalls();
    const QStringList lines = Run("cmdSynchronizeStatus", [](frmSynchronizationWizard& wizard) {
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Synchronization status"));
        EXPECT_EQ(wizard.tabSynchronization->Tab(), int(frmSynchronizationWizard::ResultPage));
        EXPECT_FALSE(wizard.tabSynchronization->TabEnabled(frmSynchronizationWizard::DirectionPage));
        testsupport::saveArtifact(&wizard, QStringLiteral("frmSynchronizationWizardStatus"));
    });
    QStringList expected;
    const QString separator = QStringLiteral("-----");
    expected << separator << text(30216, kPlaza) << text(30218) << text(30219);
    expected << separator << text(30216, kArcade) << text(30218) << text(30220);
    expected << separator << text(30216, kBelfry) << mdlResources::GetResString(20022);
    expected << separator << text(30216, kGateTemporary) << text(30221);
    // A Vocan II marked in the grid is in the work list too.
    expected << separator << text(30216, kOrchard) << text(30217);
    // The grid lists the relays in its own order: compare the blocks as sets of devices.
    EXPECT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('|')).toStdString();
    for (const QString& line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    EXPECT_EQ(CommandsTo(kPlaza), QStringList({"3000"}));
    EXPECT_EQ(CommandsTo(kOrchard), QStringList({"3000"}));
    // Finding a line somewhere in the list does not show which device it belongs to. For Orchard
    // the line right after its title is checked as well, which ties the unsynchronized status to
    // that block.
    EXPECT_EQ(lines.value(lines.indexOf(text(30216, kOrchard)) + 1), text(30217));
    EXPECT_EQ(CommandsTo(kGateReal), QStringList()) << "no exchange for a temporary address";
    EXPECT_EQ(LoadedWizard(), nullptr) << "Close unloads it through the main window";
    for (const QStringList& shown : display->descriptions())
        EXPECT_FALSE(shown.join(' ').contains(QLatin1String("installed"))) << shown.join(' ').toStdString();
}

TEST_F(SynchronizationProgram, AnEmptyWorkListShowsOnlyItsLine)
{
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Plaza")));
    frmSynchronizationWizard wizard(std::make_shared<SynchronizationWizardState>());
    colErreurs errors;
    QStringList lines;
    // The handler must be in place before OpenWindow, which shows the wizard as a modal window and
    // comes back only after it is answered. The lines are read inside the handler, while the
    // window is up.
    testsupport::prompts().answerModal([&](QWidget*) {
        lines = wizard.ResultLines();
        return 0;
    });
    field->ClearModemCalls();
    EXPECT_TRUE(wizard.OpenWindow(2, std::make_shared<SynchDevices>(), errors));
    EXPECT_EQ(lines, QStringList({text(30213)}));
    EXPECT_TRUE(field->ModemCalls().isEmpty());
}

// Nothing here names Plaza as the master: the run has to find it from Arcade's path in the
// network. The status read 3000 comes first and answers unsynchronized, and only then does the
// link 3004 go out. The result is checked on the device itself, which must hold Plaza as Master
// and 01 as status.
TEST_F(SynchronizationProgram, ManualSynchronizationLinksTheRepeaterToItsMasterFromThePaths)
{
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Arcade")));
    field->ClearModemCalls();
    const QStringList lines = Run("cmdManualSynchronize", [](frmSynchronizationWizard& wizard) {
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Manual synchronization"));
        EXPECT_FALSE(wizard.tabSynchronization->TabEnabled(frmSynchronizationWizard::DirectionPage));
        Start(wizard);
        testsupport::saveArtifact(&wizard, QStringLiteral("frmSynchronizationWizardResult"));
    });
    Expect(lines, {"-----", text(30149, kArcade), text(30217), text(30191), text(30150)});
    EXPECT_EQ(CommandsTo(kArcade), QStringList({"3000", "3004"}));
    EXPECT_EQ(Held(kArcade, "Master"), kPlaza);
    EXPECT_EQ(Held(kArcade, "StatusSynchronization"), QStringLiteral("01"));
}

TEST_F(SynchronizationProgram, AWeakLinkShowsBothLevelsAndAsksWhetherToForce)
{
    // No has to come before Yes. A refusal leaves Orchard unsynchronized, so the second pass
    // starts from the same state. After Yes the link is made, and a further run would stop at the
    // status read without reaching the question.
    for (const int answer : {platform::vbNo, platform::vbYes}) {
        SCOPED_TRACE(answer == platform::vbYes ? "Yes" : "No");
        ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Orchard")));
        field->ClearModemCalls();
        const QStringList lines = Run("cmdManualSynchronize", [answer](frmSynchronizationWizard& wizard) {
            // Orchard asks for its power mode before the link, so two answers are queued: this one
            // for the mode dialog and the next for the message box. They are prepared before Start
            // because the run opens both windows while Start is still executing.
            testsupport::prompts().answerModal([](QWidget* window) {
                auto& dialog = static_cast<frmSYnchronizationMode&>(*window);
                QTest::mouseClick(dialog.btn25, Qt::LeftButton);
                return 0;
            });
            testsupport::prompts().answerMsgBox(answer);
            Start(wizard);
        });
        // The weak link shows the same level in both directions. 18.75 % is 6 parts of 32, on the
        // scale where a level of 21 shows as 65.625 %. Up to this point the lines are the same for
        // both answers, and the ending depends on the box.
        QStringList expected{"-----",
                             text(30149, kOrchard),
                             text(30217),
                             text(30186),
                             text(30192),
                             text(30193) + QStringLiteral(" 18.75 %"),
                             text(30194) + QStringLiteral(" 18.75 %")};
        if (answer == platform::vbNo)
            expected << text(30151);
        else
            expected << text(30196) << text(30150);
        Expect(lines, expected);
        // After the refused link 3004 the status is read once more with 3000, whatever the user
        // answers. Yes adds the forced link 3005 at the end, and No ends the exchanges there.
        EXPECT_EQ(CommandsTo(kOrchard), answer == platform::vbNo
                                            ? QStringList({"3000", "3001", "3004", "3000"})
                                            : QStringList({"3000", "3001", "3004", "3000", "3005"}));
        // An empty queue proves that both windows really opened. An unused answer would otherwise
        // stay waiting and be taken by a later window.
        EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    }
}

TEST_F(SynchronizationProgram, WithForcingOnOnlyTheForcedLinkGoesOutAndASynchronizedDeviceIsLeftAlone)
{
    mdlFunctions::ForceSynchronization = true;
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Arcade")));
    field->ClearModemCalls();
    Expect(Run("cmdManualSynchronize", Start),
           {"-----", text(30149, kArcade), text(30217), text(30196), text(30150)});
    EXPECT_EQ(CommandsTo(kArcade), QStringList({"3000", "3005"}));

    // Only the log is cleared between the two runs. The device keeps the link just made, and the
    // second run depends on that state.
    field->ClearModemCalls();
    Expect(Run("cmdManualSynchronize", Start), {"-----", text(30149, kArcade), text(30218), text(30219)});
    EXPECT_EQ(CommandsTo(kArcade), QStringList({"3000"}));
}

TEST_F(SynchronizationProgram, DesynchronizationFreesASynchronizedRepeaterAndTheCascadeThoseBehindIt)
{
    // Arcade is given a status and a master directly, without a run. The cascade at the end frees
    // the devices that hold Plaza as their Master, so without this pair there would be nothing
    // behind Plaza to free.
    ASSERT_TRUE(field->SetHeld(kArcade, QStringLiteral("StatusSynchronization"), QStringLiteral("01")));
    ASSERT_TRUE(field->SetHeld(kArcade, QStringLiteral("Master"), kPlaza));
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Orchard")));
    field->ClearModemCalls();
    // Orchard is not synchronized, so the run reads its status, shows it and sends no 3008.
    Expect(Run("cmdDesynchronizeOnly"), {"-----", text(30215, kOrchard), text(30217)});
    EXPECT_EQ(CommandsTo(kOrchard), QStringList({"3000"})) << "nothing more for a device not synchronized";

    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Plaza")));
    field->ClearModemCalls();
    // The cascade key sends 3009 to Plaza alone, where the key for a single device sends 3008.
    // Arcade gets no command from the wizard in this run, and its status still goes back to 00,
    // which is the effect of the cascade in the field.
    Expect(Run("cmdDesynchronize"), {"-----", text(30215, kPlaza), text(30218), text(30219), text(30226)});
    EXPECT_EQ(CommandsTo(kPlaza), QStringList({"3000", "3009"}));
    EXPECT_EQ(Held(kPlaza, "StatusSynchronization"), QStringLiteral("00"));
    EXPECT_EQ(Held(kArcade, "StatusSynchronization"), QStringLiteral("00")) << "behind Plaza";
}

// SDP goes through three exchanges: 3000 reads the status, 3002 carries the settings and 3003
// makes the connection, whose answer supplies the line "Done". The window opens on the result of a
// choice, the direction page, and not on the result page, so the run waits for Start.
TEST_F(SynchronizationProgram, SdpSynchronizationSendsTheSettingsAndStoresTheFriendlyName)
{
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Arcade")));
    field->ClearModemCalls();
    const QStringList lines = Run("cmdSynchronize", [](frmSynchronizationWizard& wizard) {
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("SDP synchronization"));
        EXPECT_EQ(wizard.tabSynchronization->Tab(), int(frmSynchronizationWizard::DirectionPage));
        Start(wizard);
    });
    Expect(lines,
           {"-----", text(30149, kArcade), text(30217), text(30188), QStringLiteral("Done"), text(30150)});
    EXPECT_EQ(CommandsTo(kArcade), QStringList({"3000", "3002", "3003"}));
    // The parameters are compared as one string, with the variable parts written separately: the
    // concentrator's address kBox followed by 0000 is the same value that NetworkName and the
    // database row must hold below.
    EXPECT_EQ(Held(kArcade, "SDPParameters"), QStringLiteral("01020115010602050602050308") +
                                                  QStringLiteral("02D0") + QStringLiteral("14") + kBox +
                                                  QStringLiteral("0000"));
    EXPECT_EQ(Held(kArcade, "NetworkName"), kBox + QStringLiteral("0000"));
    // The friendly name is read back from the database and not from the model, so the check covers
    // the write itself. The name of the equipment leads to its repeater row through the join on
    // the equipment id.
    EXPECT_EQ(
        apptest::scalar(QStringLiteral("SELECT RPT_FRIENDLY_NAME FROM REPETEURS INNER JOIN EQUIPEMENTS ON "
                                       "RPT_EQP_ID = EQP_ID WHERE EQP_NOM = 'Repeater Arcade'")),
        kBox + QStringLiteral("0000"));
}

// The device answers the set-up 3002 with an error. Its four digits are shown as they came, after
// text 20042, and the run closes with 30151 in place of 30150. The connection stage is not
// reached, so "Done" does not appear.
TEST_F(SynchronizationProgram, ARefusedSdpInitializationShowsTheDevicesError)
{
    ASSERT_TRUE(field->SetHeld(kArcade, QStringLiteral("SDPError"), QStringLiteral("4E4F")));
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Arcade")));
    Expect(Run("cmdSynchronize", Start), {"-----", text(30149, kArcade), text(30217), text(30187),
                                          text(20042) + QStringLiteral("4E4F"), text(30151)});
    // The empty result is the point: the friendly name is stored for a run that succeeds, and a
    // refused one must leave the row as it was.
    EXPECT_EQ(
        apptest::scalar(QStringLiteral("SELECT RPT_FRIENDLY_NAME FROM REPETEURS INNER JOIN EQUIPEMENTS ON "
                                       "RPT_EQP_ID = EQP_ID WHERE EQP_NOM = 'Repeater Arcade'")),
        QString());
}

// Belfry is a repeater that asks for its power mode. The dialog comes before the first exchange,
// so cancelling it leaves a block of separator and title alone and no command at all, not even the
// status read.
TEST_F(SynchronizationProgram, ThePowerModeIsAskedFirstAndCancellingEndsTheRun)
{
    const struct
    {
        const char* what;
        const char* button; // nullptr: cancelled
        const char* mode;
    } rows[] = {{"500 mW", "btn500", "03"}, {"25 mW", "btn25", "02"}, {"cancelled", nullptr, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Belfry")));
        // The status and the mode are reset for every row, since the row before may have set them.
        // Without this the second row could find the 03 of the first and a leftover mode would
        // pass for a new one.
        ASSERT_TRUE(field->SetHeld(kBelfry, QStringLiteral("StatusSynchronization"), QStringLiteral("00")));
        ASSERT_TRUE(field->SetHeld(kBelfry, QStringLiteral("TransmitMode"), QString()));
        field->ClearModemCalls();
        const QStringList lines = Run("cmdManualSynchronize", [&](frmSynchronizationWizard& wizard) {
            // The handler for the mode dialog is queued from within the wizard's own handler,
            // because the dialog opens on top of the wizard during Start. The cast relies on it
            // being the next modal window to appear.
            testsupport::prompts().answerModal([&](QWidget* window) {
                auto& dialog = static_cast<frmSYnchronizationMode&>(*window);
                dialog.show();
                QApplication::processEvents();
                if (!row.button) {
                    testsupport::saveArtifact(&dialog, QStringLiteral("frmSYnchronizationModeOverWizard"));
                    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
                } else {
                    // The button is found by its object name, so the names in the rows have to
                    // match those of the dialog: btn500 leads to a held mode of 03 and btn25 to
                    // 02.
                    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(row.button)),
                                      Qt::LeftButton);
                }
                return 0;
            });
            Start(wizard);
        });
        if (!row.button) {
            Expect(lines, {"-----", text(30149, kBelfry)});
            EXPECT_EQ(CommandsTo(kBelfry), QStringList());
        } else {
            // Only the first four lines are compared, up to the one that confirms the power mode.
            // How the link after it turns out is not what this test is about.
            EXPECT_EQ(lines.mid(0, 4),
                      QStringList({"-----", text(30149, kBelfry), text(30217), text(30186)}));
            EXPECT_EQ(Held(kBelfry, "TransmitMode"), QLatin1String(row.mode));
        }
    }
}

// The run stops on a page of its own when it reaches a device with a temporary address and resumes
// in the same window once a real one is given. Plaza and Arcade are marked too, so the pause must
// not disturb the blocks around it. The address is stored when the run completes, and the tree
// then shows it.
TEST_F(SynchronizationProgram, ATemporaryAddressWaitsForTheRealOne)
{
    ASSERT_NO_FATAL_FAILURE(MarkRelays({"Repeater Plaza", "Repeater Arcade", "Repeater Gate"}));
    frm->treEquipements->expandAll();
    QApplication::processEvents();
    EXPECT_EQ(NodeText(QStringLiteral("Repeater Gate")),
              QStringLiteral("Repeater Gate (") + kGateTemporary + ')');
    field->ClearModemCalls();
    const QStringList lines = Run("cmdManualSynchronize", [&](frmSynchronizationWizard& wizard) {
        Start(wizard);
        // Start returns while the run is paused on this page. A failed ASSERT here leaves the
        // handler and not the test, so the checks after Run are still executed.
        ASSERT_EQ(wizard.tabSynchronization->Tab(), int(frmSynchronizationWizard::TemporaryAddressPage));
        EXPECT_EQ(wizard.fraSynchro->title(), QStringLiteral("Repeater Gate"));
        EXPECT_EQ(wizard.lblAdresseRadioHexaValue->text(), kGateTemporary);
        EXPECT_FALSE(wizard.lblAdresseRadioHexaCRC->text().isEmpty());
        EXPECT_TRUE(wizard.lblAdresseRadioDeciValue->text().isEmpty()) << "no decimal form";
        EXPECT_TRUE(wizard.lblAdresseRadioDeciCRC->text().isEmpty());
        // A temporary address has no decimal form, and the page says it is temporary: no window.
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        testsupport::saveArtifact(&wizard, QStringLiteral("frmSynchronizationWizardTemporaryAddress"));
        // Continue without an address, then with an end module's: the box, and the page stays.
        for (const QString& address : {QString(), kMeterPlaza}) {
            // Two inputs are refused: nothing at all, and the address of an end module, which is
            // well formed but no repeater's. The box's answer is queued before the click because
            // the box opens during it.
            wizard.lblAdresseRadioHexaValueNew->setText(address);
            testsupport::prompts().answerMsgBox(platform::vbOK);
            QTest::mouseClick(wizard.cmdTempAddrContinue, Qt::LeftButton);
            EXPECT_EQ(testsupport::prompts().messages().value(0), text(30152));
            // The recorded messages are emptied after each click, so that the first message read
            // in the second pass is the one of that pass and not the one left by the first.
            testsupport::prompts().clear();
            EXPECT_EQ(wizard.tabSynchronization->Tab(), int(frmSynchronizationWizard::TemporaryAddressPage));
        }
        // One typed address must fill three fields: the hexadecimal value, the decimal value and
        // the check value. The temporary address above has no decimal form, so a filled decimal
        // field also shows that the new address is treated as a real one.
        TypeTheRealAddress(wizard, kGateReal);
        EXPECT_EQ(wizard.lblAdresseRadioHexaValueNew->text(), kGateReal);
        EXPECT_FALSE(wizard.lblAdresseRadioDeciValueNew->text().isEmpty());
        EXPECT_FALSE(wizard.lblAdresseRadioHexaCRCNew->text().isEmpty());
        EXPECT_TRUE(testsupport::cutTexts(&wizard, QStringLiteral("frmSynchronizationWizard")).isEmpty());
        testsupport::saveArtifact(&wizard, QStringLiteral("frmSynchronizationWizardRealAddress"));
        QTest::mouseClick(wizard.cmdTempAddrContinue, Qt::LeftButton);
    });
    // The block keeps the temporary address in its title, because the title was written before the
    // pause. The commands after it go to the real address, which is why the two lookups below use
    // different addresses.
    const qsizetype title = lines.indexOf(text(30149, kGateTemporary));
    ASSERT_GE(title, 0) << lines.join('|').toStdString();
    // Everything after Gate's title up to the end of the list is compared, so this also proves
    // that Gate's block is the last and that nothing follows its success line.
    EXPECT_EQ(lines.mid(title + 1), QStringList({text(30217), text(30191), text(30150)}));
    EXPECT_EQ(CommandsTo(kGateReal), QStringList({"3000", "3004"}));
    EXPECT_EQ(StoredAddress(QStringLiteral("Repeater Gate")), kGateReal);
    EXPECT_EQ(lines.count(text(30150)), 2) << "Arcade, then Gate; Plaza is synchronized already";
    // The node shows the stored address, also once another node was selected.
    const QString shown = QStringLiteral("Repeater Gate (") + kGateReal + QLatin1Char(')');
    EXPECT_EQ(NodeText(QStringLiteral("Repeater Gate")), shown);
    // Selecting other nodes makes the program move away from Gate's node. The text must stay the
    // stored address afterwards and not fall back to the temporary one.
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Repeater Arcade")));
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Box Plaza")));
    EXPECT_EQ(NodeText(QStringLiteral("Repeater Gate")), shown);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

// In French too the page comes without a window, and where a conversion of the temporary address
// is reported it is in French.
TEST_F(SynchronizationProgram, InFrenchTheTemporaryAddressPageComesWithoutAWindow)
{
    // Changing the language asks a question, so the answer must be queued before the menu entry is
    // triggered. The same holds for the way back at the end.
    testsupport::prompts().answerMsgBox(platform::vbYes);
    frm->mnuToolsFrench->trigger();
    QApplication::processEvents();
    ASSERT_EQ(mdlResources::lngLanguageID, 1036);
    ASSERT_NO_FATAL_FAILURE(MarkRelays({"Repeater Gate"}));
    // The flag carries the state of the page out of the handler. If the handler did not run at
    // all, its own checks would be skipped without a failure, and the flag would stay false and
    // show it.
    bool paused = false;
    Run("cmdManualSynchronize", [&](frmSynchronizationWizard& wizard) {
        Start(wizard);
        paused = wizard.tabSynchronization->Tab() == int(frmSynchronizationWizard::TemporaryAddressPage);
        EXPECT_EQ(wizard.lblAdresseRadioHexaValue->text(), kGateTemporary);
        testsupport::saveArtifact(&wizard, QStringLiteral("frmSynchronizationWizardTemporaryAddressFrench"));
    });
    EXPECT_TRUE(paused);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    colErreurs errors;
    QString decimal;
    // The conversion is called directly, outside the wizard, because the page itself reports
    // nothing. It must return false and add exactly one error, whose text begins with the address
    // and follows in the language chosen above.
    EXPECT_FALSE(mdlAdressRadioFunctions::ConvertAdressRadio(kGateTemporary, 2, decimal, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szDescription(),
              kGateTemporary +
                  QStringLiteral(" est une adresse temporaire : elle n'a pas de forme décimale."));
    // The language is held in mdlResources and shared by the whole program, so it is set back to
    // English before the test ends.
    testsupport::prompts().answerMsgBox(platform::vbYes);
    frm->mnuToolsEnglish->trigger();
    QApplication::processEvents();
}

TEST_F(SynchronizationProgram, TheViewersOfAnEndModulesMetersAreSynchronizedAlongTheirRoutes)
{
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Meter Plaza")));
    const auto module =
        mdlFunctions::ModulesFinaux()->Item(mdlCollectionsFunctions::MakeCollectionKey(Id("Meter Plaza")));
    ASSERT_NE(module, nullptr);
    // The module's own list of meters is replaced by a new one, so the two meters added below are
    // the only ones the run can find.
    module->Materiels = std::make_shared<colMateriels>();
    const struct
    {
        const char* letter;
        const char* viewer;
        QStringList relays;
    } meters[] = {{"A", "00392A100031", {kPlaza}}, {"B", "00392A100032", {}}};
    for (const auto& m : meters) {
        auto meter = std::make_shared<clsMateriel>();
        meter->Index = QLatin1String(m.letter);
        meter->strZentorRadioAddress = QLatin1String(m.viewer);
        // The number of relays and the first relay have to agree. Meter A gets 1 and Plaza's
        // address, and meter B gets 0 and an empty string, because value(0) on an empty list gives
        // an empty string instead of failing.
        meter->intZentorNbRepeaters = qint16(m.relays.size());
        meter->strZentorRepeater1 = m.relays.value(0);
        ASSERT_TRUE(module->Materiels->AddElement(meter));
    }
    // Its viewers are not in the tree: the work list is handed to the wizard as the toolbar would.
    auto devices = std::make_shared<SynchDevices>();
    devices->Add(module);
    field->ClearModemCalls();
    const QStringList lines = Open(1, devices, Start);
    Expect(lines, {"-----", text(30149, kMeterPlaza), text(30217), text(30191),
                   text(494) + QStringLiteral("00392A100031"), text(494) + QStringLiteral("00392A100032"),
                   text(30150)});
    QStringList routes;
    // The routes are picked out of the log by their second argument, 32. The size is tested first
    // because at() needs an existing index. Meter A's single relay travels as 01 followed by its
    // address, and meter B's direct route is empty.
    for (const auto& call : field->ModemCalls())
        if (call.arguments.size() >= 3 && call.arguments.at(1).toString() == QLatin1String("32"))
            routes << call.arguments.at(0).toString() + QLatin1Char(' ') + call.arguments.at(2).toString();
    EXPECT_EQ(routes, QStringList({"00392A100031 01" + kPlaza, "00392A100032 "}));
}

} // namespace

namespace {

// One answer is spoilt per row, at a different stage each time: status, power mode, link, forced
// link, SDP set-up, SDP connection and desynchronization. A spoilt answer must fail its own stage
// with the right lines, leave the database as it was and let the run go on to the next device.
TEST_F(SynchronizationProgram, BadAnswersFailTheirStageAndTheNextDeviceStillRuns)
{
    const QString formatError = text(30065);
    // Each row breaks one frame of a run (nullptr: the first exchange) of the device, which runs
    // before or after Repeater Plaza, synchronized, whose block must still be read.
    const struct
    {
        const char* what;
        const char* key;
        const char* device;
        const QString* address;
        const char* held;      // the device's synchronization status at the start
        bool forced;           // ForceSynchronization
        const char* frame;     // the first digits of the broken frame
        const char* answer;    // what the device answers it
        const char* sdpStatus; // what it answers the SDP connection, nullptr for its own
        QStringList lines;     // the device's lines after its title
        // Rows that leave this out get false. Set to true, it expects one error record on the
        // display in addition to the wizard's lines.
        bool engineShows = false;
    } rows[] = {
        {"a short status answer",
         "cmdSynchronizeStatus",
         "Repeater Arcade",
         &kArcade,
         "00",
         false,
         nullptr,
         "B0",
         nullptr,
         {formatError}},
        {"a status answer of another command",
         "cmdSynchronizeStatus",
         "Repeater Arcade",
         &kArcade,
         "00",
         false,
         nullptr,
         "B00101",
         nullptr,
         {formatError}},
        {"a short status answer in a run",
         "cmdManualSynchronize",
         "Repeater Arcade",
         &kArcade,
         "00",
         false,
         nullptr,
         "B0",
         nullptr,
         {formatError}},
        {"a short manual link answer",
         "cmdManualSynchronize",
         "Repeater Arcade",
         &kArcade,
         "00",
         false,
         "3004",
         "B004",
         nullptr,
         {text(30217), text(30217), text(30192), text(30151)}},
        // Not hexadecimal: the engine also shows its own error record.
        {"a malformed manual link answer",
         "cmdManualSynchronize",
         "Repeater Arcade",
         &kArcade,
         "00",
         false,
         "3004",
         "B0040G0F0F",
         nullptr,
         {text(30217), text(30217), text(30192), text(30151)},
         true},
        {"a short forced link answer",
         "cmdManualSynchronize",
         "Repeater Arcade",
         &kArcade,
         "00",
         true,
         "3005",
         "B0",
         nullptr,
         {text(30217), text(30217), text(30195), text(30151)}},
        {"a short SDP initialization answer",
         "cmdSynchronize",
         "Repeater Arcade",
         &kArcade,
         "00",
         false,
         "3002",
         "B002",
         nullptr,
         {text(30217), text(30187), text(30151)}},
        {"a short SDP connection answer",
         "cmdSynchronize",
         "Repeater Arcade",
         &kArcade,
         "00",
         false,
         "3003",
         "B0",
         nullptr,
         {text(30217), text(30188), text(30217), text(30189), text(30151)}},
        {"an SDP status without a text",
         "cmdSynchronize",
         "Repeater Arcade",
         &kArcade,
         "00",
         false,
         nullptr,
         nullptr,
         "09",
         {text(30217), text(30188), QString(), text(30151)}},
        {"a short power mode answer",
         "cmdManualSynchronize",
         "Repeater Belfry",
         &kBelfry,
         "00",
         false,
         "3001",
         "B0",
         nullptr,
         {text(30217), text(30185), text(30151)}},
        {"a malformed power mode answer",
         "cmdManualSynchronize",
         "Repeater Belfry",
         &kBelfry,
         "00",
         false,
         "3001",
         "B0 1",
         nullptr,
         {text(30217), text(30185), text(30151)}},
        {"a short desynchronization answer",
         "cmdDesynchronizeOnly",
         "Repeater Arcade",
         &kArcade,
         "01",
         false,
         "3008",
         "B0",
         nullptr,
         {text(30218), text(30219), text(30218), text(30219), formatError, text(30227)}},
        {"a short cascade answer",
         "cmdDesynchronize",
         "Repeater Arcade",
         &kArcade,
         "01",
         false,
         "3009",
         "B0",
         nullptr,
         {text(30218), text(30219), text(30218), text(30219), formatError, text(30227)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString key = QLatin1String(row.key);
        const QString name = QLatin1String(row.device);
        const QString& address = *row.address;
        mdlFunctions::ForceSynchronization = row.forced;
        // The device has no master, so that Plaza's cascade leaves it as it is.
        ASSERT_TRUE(
            field->SetHeld(address, QStringLiteral("StatusSynchronization"), QLatin1String(row.held)));
        ASSERT_TRUE(field->SetHeld(address, QStringLiteral("Master"), QString()));
        // Plaza is marked in every row, so a desynchronizing row frees it as well. It is set back
        // to synchronized each time, because the check at the end of the loop reads its status
        // line as 30218.
        ASSERT_TRUE(field->SetHeld(kPlaza, QStringLiteral("StatusSynchronization"), QStringLiteral("01")));
        // An empty value gives the device its normal answer again, so the 09 of one row does not
        // reach the rows after it.
        ASSERT_TRUE(field->SetHeld(address, QStringLiteral("SDPConnectionStatus"),
                                   row.sdpStatus ? QLatin1String(row.sdpStatus) : QString()));
        ASSERT_NO_FATAL_FAILURE(MarkRelays({name, QStringLiteral("Repeater Plaza")}));
        // The row that spoils the SDP status does it through the held value above and has no frame
        // to replace. In the others the replacement serves one exchange, and the device answers
        // normally again afterwards.
        if (row.answer) {
            ASSERT_TRUE(field->AnswerOnce(address, QLatin1String(row.answer), QLatin1String(row.frame)));
        }
        field->ClearModemCalls();
        // The title of a block depends on the key: 30216 for a status, 30215 for both
        // desynchronizing keys, which share the beginning of their names, and 30149 for the manual
        // and the SDP synchronization.
        const qint32 title = key == QLatin1String("cmdSynchronizeStatus")        ? 30216
                             : key.startsWith(QLatin1String("cmdDesynchronize")) ? 30215
                                                                                 : 30149;
        const QStringList lines = Run(row.key, [&](frmSynchronizationWizard& wizard) {
            // The power mode dialog opens in the rows with Belfry and not in those with Arcade.
            // The handler is queued for every row all the same, and what was not used is cleared
            // before the window closes, so it cannot answer a window of the next row.
            testsupport::prompts().answerModal([](QWidget* window) {
                QTest::mouseClick(static_cast<frmSYnchronizationMode*>(window)->btn500, Qt::LeftButton);
                return 0;
            });
            // The status and desynchronizing runs begin by themselves when the window opens. The
            // synchronizing ones wait on the direction page or for the start button, so they alone
            // need Start.
            if (title == 30149) Start(wizard);
            testsupport::prompts().clear();
        });
        const qsizetype device = lines.indexOf(text(title, address));
        const qsizetype plaza = lines.indexOf(text(title, kPlaza));
        ASSERT_GE(device, 0) << lines.join('|').toStdString();
        ASSERT_GE(plaza, 0) << lines.join('|').toStdString();
        // The block ends before the separator of the next one. With the device's title at 1, one
        // error line at 2, the separator at 3 and Plaza's title at 4, end is 3 and mid(2, 1) takes
        // the error line. When Plaza comes first, the block runs to the end of the list.
        const qsizetype end = plaza > device ? plaza - 1 : lines.size();
        EXPECT_EQ(lines.mid(device + 1, end - device - 1), row.lines) << lines.join('|').toStdString();
        EXPECT_EQ(lines.value(plaza + 1), text(30218)) << "the next device is still read";
        EXPECT_EQ(StoredAddress(name), address);
        // No row may store a friendly name, the SDP rows included: a connection that fails after a
        // good set-up must not leave a name behind.
        EXPECT_EQ(apptest::scalar(
                      QStringLiteral("SELECT RPT_FRIENDLY_NAME FROM REPETEURS INNER JOIN EQUIPEMENTS ON "
                                     "RPT_EQP_ID = EQP_ID WHERE EQP_NOM = '%1'")
                          .arg(name)),
                  QString());
        if (row.engineShows) {
            ASSERT_EQ(display->descriptions().size(), 1);
            EXPECT_TRUE(display->descriptions().at(0).join(' ').contains(formatError));
        } else {
            EXPECT_TRUE(display->shown.isEmpty())
                << display->descriptions().value(0).join("; ").toStdString();
        }
        // The records are emptied so that the next row counts its own. A row that expects one
        // record and a row that expects none would otherwise depend on their order.
        display->shown.clear();
        // Without this a row could pass because the run had stopped earlier, for another reason,
        // and the spoilt answer had not been used.
        if (row.frame) {
            EXPECT_TRUE(CommandsTo(address).contains(QLatin1String(row.frame))) << "it was sent";
        }
    }
}

} // namespace

namespace {

// The wizard is closed from within a dialog that the run itself has opened, so the run is still on
// the call stack when its window goes away. It has to notice this after the dialog returns, send
// nothing to either device and only then let the window be deleted.
TEST_F(SynchronizationProgram, ClosingMidRunStopsAfterTheCurrentExchange)
{
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Belfry")));
    const auto devices = Repeaters({"Repeater Belfry", "Repeater Arcade"});
    field->ClearModemCalls();
    // QPointer turns null when the widget is destroyed. That makes it possible to test for the
    // deletion later, where a plain pointer would be left dangling.
    QPointer<frmSynchronizationWizard> shown;
    testsupport::prompts().answerModal([&](QWidget* window) {
        shown = static_cast<frmSynchronizationWizard*>(window);
        // The power-mode dialog of the first device is open when the user closes the wizard.
        testsupport::prompts().answerModal([&](QWidget* dialog) {
            QTest::mouseClick(shown->cmdCancel, Qt::LeftButton);
            // The dialog is accepted with a valid mode and not cancelled. Cancelling would end the
            // run by itself, and the test could not tell whether closing the wizard had stopped
            // it.
            QTest::mouseClick(static_cast<frmSYnchronizationMode*>(dialog)->btn500, Qt::LeftButton);
            return 0;
        });
        Start(*shown);
        return 0;
    });
    colErreurs errors;
    EXPECT_TRUE(SynchronizationOperationsOf().SynchronizationWizardOpenWindow(frm, 1, devices, errors));
    // The wizard's deletion is deferred to the event loop, which does not run in this function.
    // Sending the deferred deletions by hand carries it out before the pointer is tested.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull()) << "unloaded";
    EXPECT_EQ(CommandsTo(kBelfry), QStringList());
    EXPECT_EQ(CommandsTo(kArcade), QStringList()) << "the next device is not run";
    EXPECT_TRUE(display->shown.isEmpty());
}

} // namespace

namespace {

// Repeater Orchard without its path: the tree shows it under "Unassigned".
class UnassignedSynchronization : public SynchronizationProgram
{
protected:
    // The order of the two statements matters. The first finds Orchard's paths through their relay
    // rows, so those rows must still exist. The second then removes the relay rows whose path is
    // gone, including those of other repeaters on the same paths.
    void MoreNetwork() override
    {
        const QString orchard =
            QStringLiteral("(SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_NOM = 'Repeater Orchard')");
        Exec(QStringLiteral(
                 "DELETE FROM CHEMIN_RESEAU WHERE CHR_ID IN (SELECT CRP_CHR_ID FROM CHEMIN_REPETEUR "
                 "WHERE CRP_EQP_ID = %1)")
                 .arg(orchard));
        Exec(QStringLiteral(
            "DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID NOT IN (SELECT CHR_ID FROM CHEMIN_RESEAU)"));
    }
};

// Without a path there is no master to link to. Mode 1, which sends 3004 for a repeater with a
// path, therefore goes through the SDP commands 3002 and 3003 here, after the power mode that
// Orchard asks for. The network name comes from the first box concentrator, since no parent gives
// one.
TEST_F(UnassignedSynchronization, UnderUnassignedEvenTheManualModeGoesThroughSdpInTheFirstBoxConcentrator)
{
    // The node for unassigned equipment has the key made from id 0. It is selected and the tree
    // expanded first, so that Orchard's node below it can be clicked.
    const platform::TreeNode unassigned =
        frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(0));
    ASSERT_TRUE(unassigned);
    testsupport::clickNode(unassigned);
    frm->treEquipements->expandAll();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Repeater Orchard")));
    field->ClearModemCalls();
    const QStringList lines = Open(1, Repeaters({"Repeater Orchard"}), [](frmSynchronizationWizard& wizard) {
        testsupport::prompts().answerModal([](QWidget* dialog) {
            QTest::mouseClick(static_cast<frmSYnchronizationMode*>(dialog)->btn500, Qt::LeftButton);
            return 0;
        });
        Start(wizard);
    });
    Expect(lines, {"-----", text(30149, kOrchard), text(30217), text(30186), text(30188),
                   QStringLiteral("Done"), text(30150)});
    EXPECT_EQ(CommandsTo(kOrchard), QStringList({"3000", "3001", "3002", "3003"})) << "no slave is connected";
    EXPECT_EQ(Held(kOrchard, "TransmitMode"), QStringLiteral("03"));
    EXPECT_EQ(Held(kOrchard, "NetworkName"), kBox + QStringLiteral("0000")) << "the first box concentrator";
}

} // namespace

namespace {

// The repeaters' rows refuse every change, as a database that cannot be written would.
class RefusingDatabaseSynchronization : public SynchronizationProgram
{
protected:
    // The base class has to prepare the database first, because the trigger is added to its file.
    // A fatal failure there ends only the base function, so it is tested for here before going on.
    void SetUp() override
    {
        SynchronizationProgram::SetUp();
        if (HasFatalFailure()) return;
        // The connection gets a name of its own. Adding one under the default name would replace
        // the default connection.
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("beside"));
        side.setDatabaseName(mdlMain::GetInstallFolder() + QStringLiteral("/Database/") +
                             mdlMain::GetDataSourceName(true));
        ASSERT_TRUE(side.open());
        {
            // The trigger is stored in the database file, so it also applies to the program's own
            // connection. It stops updates of the repeaters' rows and leaves reading them
            // possible. The inner braces destroy the query before the connection is closed.
            QSqlQuery query(side);
            EXPECT_TRUE(query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON REPETEURS BEGIN "
                                                  "SELECT RAISE(ABORT, 'refused'); END")))
                << query.lastError().text().toStdString();
        }
        side.close();
        // Qt wants no QSqlDatabase object to refer to a connection when it is removed. Assigning
        // an empty one gives up the last reference held here.
        side = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("beside"));
    }
};

// The radio exchanges and the database write are separate results. The device accepts the settings
// and holds status 01, so the lines are those of a success, although the update is aborted and the
// friendly name stays empty.
TEST_F(RefusingDatabaseSynchronization, AFailedWriteStillShowsSuccessAndLeavesTheRows)
{
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Arcade")));
    Expect(Run("cmdSynchronize", Start),
           {"-----", text(30149, kArcade), text(30217), text(30188), QStringLiteral("Done"), text(30150)});
    EXPECT_EQ(
        apptest::scalar(QStringLiteral("SELECT RPT_FRIENDLY_NAME FROM REPETEURS INNER JOIN EQUIPEMENTS ON "
                                       "RPT_EQP_ID = EQP_ID WHERE EQP_NOM = 'Repeater Arcade'")),
        QString());
    EXPECT_EQ(Held(kArcade, "StatusSynchronization"), QStringLiteral("01"));
}

} // namespace

namespace {

// Closing through the window's own box must take the same way out as the Close button. The window
// is hidden straight away, but the object must live until its handler has returned, so its
// deletion is checked after Run and not inside the handler.
TEST_F(SynchronizationProgram, TheCloseBoxUnloadsTheWizardAsCloseDoes)
{
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Plaza")));
    const QStringList lines = Run("cmdSynchronizeStatus", [](frmSynchronizationWizard& wizard) {
        wizard.close();
        // Hidden at once; the main window's unloading deletes it once the run is back in the
        // event loop.
        EXPECT_FALSE(wizard.isVisible());
    });
    Expect(lines, {"-----", text(30216, kPlaza), text(30218), text(30219)});
    EXPECT_EQ(LoadedWizard(), nullptr);
}

} // namespace

namespace {

// Mode 3, which no key opens: the window starts nothing; its direction page, the only way to ask
// for the slaves, runs the manual synchronization with the directions ticked.
TEST_F(SynchronizationProgram, RepeaterReplacementStartsNothingUntilTheDirectionsAreChosen)
{
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Arcade")));
    field->ClearModemCalls();
    const QStringList lines = Open(3, Repeaters({"Repeater Arcade"}), [&](frmSynchronizationWizard& wizard) {
        // The window is shown and its events processed before anything is clicked, because the
        // click positions on the check boxes are worked out from their actual height.
        wizard.show();
        QApplication::processEvents();
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Repeater replacement"));
        EXPECT_EQ(wizard.tabSynchronization->Tab(), int(frmSynchronizationWizard::DirectionPage));
        EXPECT_TRUE(wizard.ResultLines().isEmpty());
        // An empty list and an empty log could also mean that the run had not begun yet. The
        // stopped timer rules out a start that is still to come.
        EXPECT_FALSE(wizard.tmrStart->Enabled());
        EXPECT_TRUE(field->ModemCalls().isEmpty()) << "nothing is started";
        testsupport::saveArtifact(&wizard, QStringLiteral("frmSynchronizationWizardDirection"));
        // On the box itself: a check box takes a click only on its box and text.
        for (QCheckBox* box : {wizard.chkSyncDirMaster, wizard.chkSyncDirSlaves})
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QTest::mouseClick(wizard.cmdSyncDirContinue, Qt::LeftButton);
        EXPECT_EQ(wizard.tabSynchronization->Tab(), int(frmSynchronizationWizard::ResultPage));
        EXPECT_TRUE(wizard.State().blnSyncWithSlaves);
    });
    // Arcade relays Repeater Belfry's path and is the last relay of Meter Plaza's: both are its
    // slaves, each linked in turn.
    Expect(lines,
           {"-----", text(30149, kArcade), text(30217), text(30191), text(30197), text(30197), text(30150)});
    EXPECT_EQ(CommandsTo(kArcade), QStringList({"3000", "3004", "3006", "3006"}));
    EXPECT_EQ(Held(kArcade, "Master"), kPlaza);
    EXPECT_EQ(Held(kArcade, "Slaves"), kBelfry + QLatin1Char(' ') + kMeterPlaza);
}

} // namespace

namespace {

// The link is refused because 21 is one below the minimum of 22. The level is set in eighths, 21 *
// 8 = 168, and shown as a share of 32: 21 / 32 = 0.65625, so 65.625 %. The three decimals must not
// be rounded away.
TEST_F(SynchronizationProgram, ALevelOf21BelowTheMinimumShowsAs65Point625Percent)
{
    mdlFunctions::MinRSSISlaveToMaster = 22;
    ASSERT_TRUE(field->SetLevel(kArcade, 21 * 8));
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Arcade")));
    field->ClearModemCalls();
    const QStringList lines = Run("cmdManualSynchronize", [](frmSynchronizationWizard& wizard) {
        // The level falls short, so the run asks whether to force the link. The answer is No, so
        // 3004 is followed by another status read and no 3005.
        testsupport::prompts().answerMsgBox(platform::vbNo);
        Start(wizard);
        EXPECT_EQ(testsupport::prompts().messages().value(0), text(30212));
    });
    Expect(lines, {"-----", text(30149, kArcade), text(30217), text(30192),
                   text(30193) + QStringLiteral(" 65.625 %"), text(30194) + QStringLiteral(" 65.625 %"),
                   text(30151)});
    EXPECT_EQ(CommandsTo(kArcade), QStringList({"3000", "3004", "3000"}));
    EXPECT_NE(Held(kArcade, "StatusSynchronization"), QStringLiteral("01")) << "no link made";
}

TEST_F(SynchronizationProgram, TheSdpParametersFollowTheSettings)
{
    mdlFunctions::MaxRoutedDevices = 20;
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Arcade")));
    Expect(Run("cmdSynchronize", Start),
           {"-----", text(30149, kArcade), text(30217), text(30188), QStringLiteral("Done"), text(30150)});
    // The first part ends in 14, which is 20 in hexadecimal (16 + 4), where the run with the
    // unchanged setting holds 08. The separate 14 further on is another field and is the same in
    // both runs.
    EXPECT_EQ(Held(kArcade, "SDPParameters"), QStringLiteral("01020115010602050602050314") +
                                                  QStringLiteral("02D0") + QStringLiteral("14") + kBox +
                                                  QStringLiteral("0000"))
        << "MaxRoutedDevices 20 travels as 14";
}

TEST_F(SynchronizationProgram, UnderAConcentratorThatIsNoBoxModelNothingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(Click(QStringLiteral("Gateway North")));
    field->ClearModemCalls();
    const QStringList lines = Open(0, Repeaters({"Repeater Arcade"}), [](frmSynchronizationWizard& wizard) {
        EXPECT_EQ(wizard.tabSynchronization->Tab(), int(frmSynchronizationWizard::ResultPage));
        EXPECT_FALSE(wizard.tmrStart->Enabled());
    });
    Expect(lines, {text(30214)});
    EXPECT_TRUE(field->ModemCalls().isEmpty());
}

// The real address typed for Repeater Gate: a repeater type the field does not know, one that asks
// for its power mode first, and Gate's own refusing its SDP set-up. None completes, so the device
// keeps its temporary address, in memory and in the database.
TEST_F(SynchronizationProgram, ARunThatDoesNotCompleteLeavesTheTemporaryAddress)
{
    const struct
    {
        const char* what;
        const char* key;
        const char* real;
        QStringList lines; // after the title
    } rows[] = {
        {"type 86 not in the field", "cmdManualSynchronize", "00563C0003AA", {text(20022)}},
        {"type 97 not in the field", "cmdManualSynchronize", "00613C0003AB", {text(20022)}},
        {"Gate refusing SDP",
         "cmdSynchronize",
         "00653C000314",
         {text(30217), text(30187), text(20042) + QStringLiteral("4E4F"), text(30151)}},
    };
    // The error is placed on Gate's real address, which the third row types in. The first two rows
    // use addresses that no device in the field answers, so it does not affect them.
    ASSERT_TRUE(field->SetHeld(kGateReal, QStringLiteral("SDPError"), QStringLiteral("4E4F")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString real = QLatin1String(row.real);
        // Each row needs Gate to have its temporary address again, or the page would not open. The
        // rows therefore also check one another: an address stored by mistake would make the next
        // one fail at its first ASSERT.
        ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Gate")));
        field->ClearModemCalls();
        bool asked = false;
        const QStringList lines = Run(row.key, [&](frmSynchronizationWizard& wizard) {
            Start(wizard);
            ASSERT_EQ(wizard.tabSynchronization->Tab(), int(frmSynchronizationWizard::TemporaryAddressPage));
            // The page opened on the temporary address, which has no decimal form: no window.
            EXPECT_TRUE(display->shown.isEmpty());
            // The address is typed in small letters and compared in capitals, so the check does
            // not depend on the case the field shows.
            testsupport::typeAddressThrough(wizard.cmdEditAdressRadio, real.toLower());
            EXPECT_EQ(wizard.lblAdresseRadioHexaValueNew->text().toUpper(), real);
            testsupport::prompts().answerModal([&](QWidget* window) {
                asked = true;
                QTest::mouseClick(static_cast<frmSYnchronizationMode*>(window)->btn25, Qt::LeftButton);
                return 0;
            });
            QTest::mouseClick(wizard.cmdTempAddrContinue, Qt::LeftButton);
            testsupport::prompts().clear();
        });
        // The type is read from the third and fourth digits, in hexadecimal. 00613C0003AB gives
        // 61, which is 97, and the mode is asked. 00563C0003AA gives 56, which is 86, and it is
        // not.
        EXPECT_EQ(asked, real.mid(2, 2) == QLatin1String("61")) << "only type 97 asks its power mode";
        Expect(lines, QStringList({"-----", text(30149, kGateTemporary)}) + row.lines);
        EXPECT_EQ(CommandsTo(real).value(0), QStringLiteral("3000")) << "the commands use the real address";
        EXPECT_TRUE(CommandsTo(kGateTemporary).isEmpty());
        // The model and the database hold the address separately, so both are checked. A real
        // address left in memory would be used by the next run even if the row had not changed.
        const auto gate =
            mdlFunctions::Repeteurs()->Item(mdlCollectionsFunctions::MakeCollectionKey(Id("Repeater Gate")));
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->strAdresseRadio(), kGateTemporary);
        EXPECT_EQ(StoredAddress(QStringLiteral("Repeater Gate")), kGateTemporary);
    }
}

} // namespace

namespace {

// At the link stages (the slaves of Repeater Arcade linked, the master link not asked, so that no
// status check comes first) a link answer without its status field ends the run in its own record.
TEST_F(SynchronizationProgram, ALinkAnswerWithoutItsStatusFieldEndsTheRunInItsRecord)
{
    // Only the id of the field is changed, in both edition files and before the first exchange.
    // The device still answers as usual, but the status can no longer be found under the name the
    // program looks for.
    for (const char* name : {"rivloKEPL.xml", "rivloNBX2.xml"}) {
        QFile file(platform::programFile(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        file.close();
        content.replace("id=\"StatusSynchronization\"", "id=\"StatusOfTheLink\"");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    ASSERT_NO_FATAL_FAILURE(Activate(QStringLiteral("Repeater Arcade")));
    field->ClearModemCalls();
    display->shown.clear();
    const QStringList lines = Open(3, Repeaters({"Repeater Arcade"}), [&](frmSynchronizationWizard& wizard) {
        wizard.show();
        QApplication::processEvents();
        // The box for the slaves is ticked and the one for the master left alone, so the run goes
        // straight to 3006 without the status read that would otherwise fail first.
        QTest::mouseClick(wizard.chkSyncDirSlaves, Qt::LeftButton, {},
                          QPoint(6, wizard.chkSyncDirSlaves->height() / 2));
        QTest::mouseClick(wizard.cmdSyncDirContinue, Qt::LeftButton);
        EXPECT_FALSE(wizard.State().blnSyncWithMaster);
        EXPECT_TRUE(wizard.State().blnSyncWithSlaves);
    });
    QStringList records;
    for (const auto& record : display->records())
        records << record.procedure + QLatin1Char(' ') + QString::number(record.number);
    // The run ends in its own record, after the frame engine's own on the answer.
    EXPECT_EQ(records.count(QStringLiteral("SynchronizeRepeater 91")), 1) << lines.join('|').toStdString();
    EXPECT_EQ(records.value(records.size() - 1), QStringLiteral("SynchronizeRepeater 91"));
    // Arcade has two slaves, as the replacement run shows with its two 3006. A single one here
    // proves that the run ended at the first answer and did not go on to the second slave.
    EXPECT_EQ(CommandsTo(kArcade), QStringList{QStringLiteral("3006")}) << "the link stage, and no further";
    EXPECT_FALSE(lines.contains(text(30150))) << "not read as synchronized";
    EXPECT_FALSE(lines.contains(text(30197))) << "not read as linked";
}

// Edition files whose status answer carries no synchronization status: every run that reads the
// status ends in one record under its procedure's name.
TEST_F(SynchronizationProgram, AStatusAnswerWithoutItsFieldEndsTheRunInOneRecord)
{
    for (const char* name : {"rivloKEPL.xml", "rivloNBX2.xml"}) {
        QFile file(platform::programFile(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        file.close();
        content.replace("id=\"StatusSynchronization\"", "id=\"StatusOfTheLink\"");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // Each key reads the status in a procedure of its own, and the record must bear that
    // procedure's name. One shared name would not tell a maintainer which of the runs had failed.
    const struct
    {
        const char* key;
        const char* procedure;
    } rows[] = {{"cmdSynchronizeStatus", "GetSynchStatus"},
                {"cmdDesynchronizeOnly", "Desynchronize"},
                {"cmdManualSynchronize", "SynchronizeRepeater"}};
    ASSERT_TRUE(field->SetHeld(kArcade, QStringLiteral("StatusSynchronization"), QStringLiteral("00")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        ASSERT_NO_FATAL_FAILURE(MarkRelays({QStringLiteral("Repeater Arcade")}));
        display->shown.clear();
        const QStringList lines = Run(row.key, [&](frmSynchronizationWizard& wizard) {
            testsupport::prompts().answerModal([](QWidget* window) {
                QTest::mouseClick(static_cast<frmSYnchronizationMode*>(window)->btn500, Qt::LeftButton);
                return 0;
            });
            if (QLatin1String(row.key) == QLatin1String("cmdManualSynchronize")) Start(wizard);
            testsupport::prompts().clear();
        });
        QStringList records;
        for (const auto& record : display->records())
            records << record.procedure;
        // The whole list is compared, so there must be exactly one record for each run and none
        // from the frame engine beside it, unlike at the link stage above.
        EXPECT_EQ(records, QStringList({QLatin1String(row.procedure)})) << lines.join('|').toStdString();
        EXPECT_FALSE(lines.contains(text(30217))) << "not read as not synchronized";
    }
}

} // namespace
