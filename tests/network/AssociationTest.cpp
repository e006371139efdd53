// Associating devices with the active root and dissociating them, as a user does it: the two
// dialogs (what they list, which grid they show, OK, Enter, Esc), the moves their OK hands to the
// main window, and what the tree, the database and the data-management flag then hold.
#include "ListsFixture.h"

#include "model/colModulesFinaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "network/frmAddRepeteur.h"
#include "network/frmRemoveEquipement.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeObjectFactory.h"
#include "support/TestArtifacts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace liststest {
namespace {

// Drives the association dialogs from the network toolbar of the main window. A test activates a
// node, opens a dialog with Drive, then compares the tree, the path table and the reload flag.
class Association : public ListsTest
{
protected:
    // Clicks the node whose key is made from the device's id. The assertion leaves only this
    // helper, so a failed activation marks the test as failed but doesn't stop it.
    void Activate(const QString& name)
    {
        colErreurs errors;
        tree->NodeClick(frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id(name))),
                        errors);
        ASSERT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    }
    // Node texts may carry an addition in brackets; cutting at the first " (" turns "Gateway North
    // (2)" into "Gateway North", and a text without one is returned whole.
    QString ActiveName() const
    {
        return frm->treEquipements->NodeOf(mdlFunctions::ActiveNode())
            .Text()
            .section(QLatin1String(" ("), 0, 0);
    }
    // The combo item of that key chosen as a user picks it.
    static void ChooseType(DeviceChoiceDialog& dialog, const QString& key)
    {
        // ItemIndex counts from 1 and the Qt combo box from 0, hence the minus one.
        const int index = dialog.cmbEquipementType->ItemIndex(key) - 1;
        // Setting the index from code doesn't emit activated, which Qt reserves for a choice by
        // the user, so the signal is sent by hand on the next line.
        dialog.cmbEquipementType->setCurrentIndex(index);
        emit dialog.cmbEquipementType->activated(index);
    }
    // The dialog the press opens, driven while it is shown; whether it closed afterwards.
    template <typename Dialog> bool Drive(const char* key, std::function<void(Dialog&)> driver)
    {
        bool closed = false;
        // Queued before the button press, which opens the dialog and returns only after this
        // function has run; that is why locals can be captured by reference.
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto& dialog = static_cast<Dialog&>(*window);
            dialog.show();
            driver(dialog);
            // Read before the dialog is closed below, so the result tells whether the driver's own
            // action closed it.
            closed = !dialog.isVisible();
            if (!closed) dialog.close();
            return 0;
        });
        Press(frm->tlbModeNetwork, key);
        // An answer still waiting means that no dialog took it, and then the driver's expectations
        // never ran.
        EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0) << "the dialog opened";
        return closed;
    }
    // Counts the path rows that lead from a parent to an end module: 1 after an association, 0
    // when there is none.
    qint64 PathsTo(const QString& parent, const QString& module)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID = ? AND "
                                    "CHR_MFX_EQP_ID = ?"),
                     {Id(parent), Id(module)});
    }
};

TEST_F(Association, TwoEndModulesMarkedInTheDialogMoveBelowTheConcentrator)
{
    // The active node is the target of the association, so it must be set before the button is
    // pressed.
    Activate(QStringLiteral("Gateway North"));
    ASSERT_TRUE(Enabled(frm->tlbModeNetwork, "cmdAffecRep"));
    const bool closed = Drive<frmAddRepeteur>("cmdAffecRep", [this](frmAddRepeteur& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("List of unpaired devices"));
        EXPECT_EQ(dialog.lblListeRepeteur->text(), QStringLiteral("List of unpaired devices:"));
        // "End-points" comes first, yet the repeaters are shown.
        EXPECT_EQ(dialog.cmbEquipementType->ItemText(1), QStringLiteral("End-points"));
        EXPECT_EQ(dialog.cmbEquipementType->ItemText(2), QStringLiteral("Repeaters"));
        EXPECT_EQ(dialog.cmbEquipementType->currentText(), QStringLiteral("Repeaters"));
        EXPECT_TRUE(dialog.msgRepeteursNoAffected()->isVisible());
        EXPECT_FALSE(dialog.msgFlowMetersNoAffected()->isVisible());
        EXPECT_EQ(Names(dialog.msgRepeteursNoAffected()), QStringList({"Loose Vocan", "Loose Kepl"}));
        // Marks a repeater that must not be moved, to prove below that marks in a hidden grid are
        // ignored.
        ClickRows(dialog.msgRepeteursNoAffected(), {QStringLiteral("Loose Kepl")});
        ASSERT_TRUE(testsupport::saveArtifact(&dialog, QStringLiteral("frmAddRepeteur")));

        // The repeater marked before stays behind: only the visible grid counts.
        ChooseType(dialog, DeviceChoiceDialog::kModulesFinaux);
        EXPECT_FALSE(dialog.msgRepeteursNoAffected()->isVisible());
        EXPECT_EQ(Names(dialog.msgFlowMetersNoAffected()), QStringList({"Spare A", "Spare C", "Spare B"}));
        // Two of the three modules are marked; Spare C stays unmarked as the control for the
        // checks on the tree and the database.
        ClickRows(dialog.msgFlowMetersNoAffected(), {QStringLiteral("Spare A"), QStringLiteral("Spare B")});
        ASSERT_TRUE(testsupport::saveArtifact(&dialog, QStringLiteral("frmAddRepeteur-end-points")));
        // Enter is OK.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Shown(), QStringList());
    // The tree is read after the dialog has closed, as its OK hands the marked devices to the main
    // window. Children(0) holds the devices without a parent, where the ones left behind must
    // still be.
    const QStringList below = Children(Id(QStringLiteral("Gateway North")));
    EXPECT_TRUE(below.contains(QStringLiteral("Spare A")) && below.contains(QStringLiteral("Spare B")));
    EXPECT_FALSE(below.contains(QStringLiteral("Loose Kepl")));
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Loose Kepl")));
    EXPECT_FALSE(Children(0).contains(QStringLiteral("Spare A")));
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Spare C")));
    // The move has to reach the database as well as the tree, with exactly one path row for each
    // moved module.
    EXPECT_EQ(PathsTo(QStringLiteral("Gateway North"), QStringLiteral("Spare A")), 1);
    EXPECT_EQ(PathsTo(QStringLiteral("Gateway North"), QStringLiteral("Spare B")), 1);
    EXPECT_EQ(PathsTo(QStringLiteral("Gateway North"), QStringLiteral("Spare C")), 0);
    // The concentrator stays active, its buttons set again.
    EXPECT_EQ(ActiveName(), QStringLiteral("Gateway North"));
    EXPECT_TRUE(Enabled(frm->tlbModeNetwork, "cmdAffecRep"));
    EXPECT_TRUE(Enabled(frm->tlbModeNetwork, "cmdDesaffectEqp"));
    EXPECT_TRUE(frm->blnDMReloadPending) << "the data-management panels are rebuilt when next shown";
}

TEST_F(Association, OkWithoutMarkOrEscMovesNothing)
{
    Activate(QStringLiteral("Gateway South"));
    // Taken before both dialogs, so one comparison at the end covers OK without a mark and Esc
    // with one.
    const QStringList before = Children(Id(QStringLiteral("Gateway South")));
    EXPECT_TRUE(Drive<frmAddRepeteur>(
        "cmdAffecRep", [](frmAddRepeteur& dialog) { QTest::mouseClick(dialog.cmdValid, Qt::LeftButton); }));
    // Here a repeater is marked, so it is Esc that has to throw the choice away.
    EXPECT_TRUE(Drive<frmAddRepeteur>("cmdAffecRep", [this](frmAddRepeteur& dialog) {
        ClickRows(dialog.msgRepeteursNoAffected(), {QStringLiteral("Loose Vocan")});
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }));
    EXPECT_EQ(Children(Id(QStringLiteral("Gateway South"))), before);
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Loose Vocan")));
    EXPECT_EQ(Shown(), QStringList());
    // Without a move there is nothing to rebuild, so the flag must stay unset.
    EXPECT_FALSE(frm->blnDMReloadPending);
}

TEST_F(Association, WithPeriodicPollingOnNoDialogOpens)
{
    Activate(QStringLiteral("Gateway North"));
    // A factory present in this slot is what counts as polling being on; the fake does no polling
    // of its own.
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden) =
        std::make_shared<testsupport::FakeObjectFactory>();
    for (const char* key : {"cmdAffecRep", "cmdDesaffectEqp"}) {
        SCOPED_TRACE(key);
        testsupport::prompts().clear();
        // Only an answer for the message box is queued and no driver for a dialog, as the press
        // should get no further than the message.
        testsupport::prompts().answerMsgBox(platform::vbOK);
        Press(frm->tlbModeNetwork, key);
        EXPECT_EQ(testsupport::prompts().messages(),
                  QStringList({"Please stop periodic polling before this operation."}));
    }
    EXPECT_EQ(Shown(), QStringList());
}

class Dissociation : public Association
{
protected:
    // The PC modem's direct devices: Meter Church, Cold room and Repeater Mill (with the devices
    // it relays), and without Cold room when it is left out.
    void ShowModem(bool withColdRoom)
    {
        // The path row is deleted before the modem is activated, so the tree and dialog are read
        // from a database without it.
        if (!withColdRoom)
            Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID = ?"),
                 {Param(adInteger, Id(QStringLiteral("Cold room")))});
        Activate(QStringLiteral("PC modem"));
    }
};

TEST_F(Dissociation, TheDialogListsTheNodesDirectChildrenOnly)
{
    ShowModem(false);
    // The devices Mill relays have their nodes below it.
    tree->treEquipements_Expand(frm->treEquipements->Node(
        mdlCollectionsFunctions::MakeCollectionKey(Id(QStringLiteral("Repeater Mill")))));
    // Mill's node was expanded in between; the modem is activated again so that it is the node the
    // dialog works on.
    Activate(QStringLiteral("PC modem"));
    // Pressure pump must really be in the tree below Mill, or its absence from the dialog would
    // prove nothing about indirect children.
    ASSERT_TRUE(Children(Id(QStringLiteral("Repeater Mill"))).contains(QStringLiteral("Pressure pump")));
    ASSERT_TRUE(Enabled(frm->tlbModeNetwork, "cmdDesaffectEqp"));
    const bool closed = Drive<frmRemoveEquipement>("cmdDesaffectEqp", [this](frmRemoveEquipement& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("List of devices to be unpaired"));
        EXPECT_EQ(dialog.lblListeRepeteur->text(), QStringLiteral("List of devices to be unpaired:"));
        EXPECT_TRUE(dialog.msgRepeteurs()->isVisible());
        EXPECT_EQ(Names(dialog.msgRepeteurs()), QStringList({"Repeater Mill"}));
        EXPECT_EQ(
            Cell(dialog.msgRepeteurs(), QStringLiteral("Repeater Mill"), QStringLiteral("EQP_ADRESSE_RADIO")),
            QStringLiteral("00153C000301"));
        // Only the direct child is listed. Cold room was left out by ShowModem(false), and
        // Pressure pump belongs to Mill.
        EXPECT_EQ(Names(dialog.msgFlowMeters()), QStringList({"Meter Church"}));
        ASSERT_TRUE(testsupport::saveArtifact(&dialog, QStringLiteral("frmRemoveEquipement")));
        // The dialog opens on the repeaters, and OK takes the visible grid only, so the end
        // modules must be chosen before a row is marked.
        ChooseType(dialog, DeviceChoiceDialog::kModulesFinaux);
        ClickRows(dialog.msgFlowMeters(), {QStringLiteral("Meter Church")});
        QTest::mouseClick(dialog.cmdValid, Qt::LeftButton);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Shown(), QStringList());
    // The device must appear among those without a parent, be gone from the modem and have lost
    // its path row, while the modem remains active.
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Meter Church")));
    EXPECT_FALSE(Children(Id(QStringLiteral("PC modem"))).contains(QStringLiteral("Meter Church")));
    EXPECT_EQ(PathsTo(QStringLiteral("PC modem"), QStringLiteral("Meter Church")), 0);
    EXPECT_EQ(ActiveName(), QStringLiteral("PC modem"));
    EXPECT_TRUE(frm->blnDMReloadPending);
}

TEST_F(Dissociation, ADissociatedRepeaterGoesBelowUnassigned)
{
    // A repeater on the modem's first level that relays nothing.
    const qint32 lone = AddDevice(3, QStringLiteral("00153C000305"), QStringLiteral("Repeater Lone"));
    // Creates a path that starts at the modem and names no end module. The repeater row inserted
    // next refers to it through MAX(CHR_ID), so this insert has to come first and no other path
    // may be added in between.
    Exec(QStringLiteral("INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID) VALUES (?)"),
         {Param(adInteger, Id(QStringLiteral("PC modem")))});
    Exec(
        QStringLiteral("INSERT INTO CHEMIN_REPETEUR (CRP_EQP_ID, CRP_CHR_ID, CRP_RSSI, CRP_NIVEAU) SELECT ?, "
                       "MAX(CHR_ID), 0, 1 FROM CHEMIN_RESEAU"),
        {Param(adInteger, lone)});
    // Called after the inserts, so that activating the modem finds the new repeater.
    ShowModem(true);
    ASSERT_TRUE(Children(Id(QStringLiteral("PC modem"))).contains(QStringLiteral("Repeater Lone")));
    Drive<frmRemoveEquipement>("cmdDesaffectEqp", [this](frmRemoveEquipement& dialog) {
        EXPECT_EQ(Names(dialog.msgRepeteurs()), QStringList({"Repeater Mill", "Repeater Lone"}));
        ClickRows(dialog.msgRepeteurs(), {QStringLiteral("Repeater Lone")});
        // This is the Enter key of the keypad, which Qt reports apart from Key_Return, used in the
        // association test; both must act as OK.
        QTest::keyClick(&dialog, Qt::Key_Enter);
    });
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Repeater Lone")));
    EXPECT_FALSE(Children(Id(QStringLiteral("PC modem"))).contains(QStringLiteral("Repeater Lone")));
    // The repeater's own row has to go too, or the database would still place it on the modem's
    // path.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID = ?"), {lone}), 0);
}

TEST_F(Dissociation, AMoveThatFailsIsShownAndTheOthersStillMove)
{
    ShowModem(true);
    const qint32 church = Id(QStringLiteral("Meter Church"));
    // Refuses both kinds of statement on Meter Church's path rows, so the move fails whether it
    // deletes or updates. The condition on the module id leaves Cold room free to move.
    for (const char* event : {"DELETE", "UPDATE"})
        FailOn(QStringLiteral("keep_church_") + QLatin1String(event),
               QStringLiteral("BEFORE ") + QLatin1String(event), QStringLiteral("CHEMIN_RESEAU"),
               QStringLiteral("OLD.CHR_MFX_EQP_ID = %1").arg(church));
    Drive<frmRemoveEquipement>("cmdDesaffectEqp", [this](frmRemoveEquipement& dialog) {
        ChooseType(dialog, DeviceChoiceDialog::kModulesFinaux);
        // The device that fails is marked together with one that can move, to show that one
        // failure doesn't stop the other.
        ClickRows(dialog.msgFlowMeters(), {QStringLiteral("Meter Church"), QStringLiteral("Cold room")});
        QTest::mouseClick(dialog.cmdValid, Qt::LeftButton);
    });
    // One failed move out of two must show exactly one error; its text is that of the refusing
    // trigger.
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_TRUE(
        errorWindow.shown.first().first().description.contains(QStringLiteral("refused by the test")));
    // The refused device keeps its path row, while the other has left the modem in both database
    // and tree.
    EXPECT_EQ(PathsTo(QStringLiteral("PC modem"), QStringLiteral("Meter Church")), 1);
    EXPECT_EQ(PathsTo(QStringLiteral("PC modem"), QStringLiteral("Cold room")), 0);
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Cold room")));
}

TEST_F(Dissociation, ADeviceWithoutNodeStopsTheMovesWithoutACrash)
{
    ShowModem(true);
    // A module the tree shows nowhere, between two it shows.
    auto ghost = std::make_shared<clsModuleFinal>(*Module(QStringLiteral("Cold room")));
    // The ghost is a copy, so giving it an id that no node has leaves the real Cold room
    // untouched.
    ghost->lngEquipementId = 987654;
    auto chosen = std::make_shared<colModulesFinaux>();
    // The order matters: what stands before the ghost should move, what stands after it should
    // not.
    chosen->Insert(Module(QStringLiteral("Meter Church")));
    chosen->Insert(ghost);
    chosen->Insert(Module(QStringLiteral("Cold room")));
    // The handler is called directly because the dialog lists only devices from the tree and could
    // never offer the ghost.
    toolbar->gMyFrmRemoveEquipement_evtCloseWindow(SelectedDevices(chosen));
    EXPECT_EQ(Shown(), QStringList({"91 Object variable or With block variable not set "
                                    "(gMyFrmRemoveEquipement_evtCloseWindow)"}));
    // Unlike a move refused by the database, a missing node ends the whole run: Meter Church has
    // moved already and isn't moved back, and Cold room is never tried.
    EXPECT_TRUE(Children(0).contains(QStringLiteral("Meter Church")));
    EXPECT_TRUE(Children(Id(QStringLiteral("PC modem"))).contains(QStringLiteral("Cold room")));
    EXPECT_EQ(PathsTo(QStringLiteral("PC modem"), QStringLiteral("Cold room")), 1);

    // Nothing handed over is an invalid object.
    errorWindow.shown.clear();
    // A SelectedDevices built without any list is reported as an error with number 0, not taken as
    // an empty choice.
    toolbar->gMyFrmAddRepeteur_evtCloseWindow(SelectedDevices());
    EXPECT_EQ(Shown(), QStringList({"0 Invalid object ! (gMyFrmAddRepeteur_evtCloseWindow)"}));
}

} // namespace
} // namespace liststest
