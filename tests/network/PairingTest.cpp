// Pairing end modules and repeaters for alarm relaying through Gateway North of the simulated
// field, which also holds Meter Vane (type 0x60, pairable by its type) and Repeater Vane (a
// Vocan II, type 0x66) on its first level: which devices can be paired, the confirmation, what
// the gateway keeps and the database stores, a refused route, a failing route write, and the
// refusals (a root hub, the hub list, a family without the parameter, Cancel).
#include "ListsFixture.h"

#include "core/mdlResources.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "support/RadioFieldSupport.h"

#include <QComboBox>

namespace liststest {
namespace {

// The same strings key the simulated field and close the refusal texts, so they must match the
// fixture's addresses digit for digit.
const QString kSchool = QStringLiteral("00052A100007");
const QString kBoiler = QStringLiteral("00062A100008");
// %1 is the number of devices that pass the check, not the number marked: three marked with one
// refused asks about 2.
const QString kQuestion = QStringLiteral("Are you sure you want to pair this device (Selected device: %1)?");

class Pairing : public ListsTest
{
protected:
    // A fatal assertion inside a helper leaves only that helper, hence the wrapper that stops the
    // set-up too. The treatments are cleared last, so that the progress names a test reads come
    // from its own actions.
    void SetUp() override
    {
        ListsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(AddVanesToNorth());
        progress.treatments.clear();
    }
    // Selects the gateway the way a user does, by a click on its node, which the pairing tests
    // start from. Rows a test adds itself have to be stored before this call.
    void ShowNorth()
    {
        TallNetworkGrids();
        colErreurs errors;
        tree->NodeClick(frm->treEquipements->Node(
                            mdlCollectionsFunctions::MakeCollectionKey(Id(QStringLiteral("Gateway North")))),
                        errors);
        ASSERT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
        // Meter School's family relays alarms; Boiler room's does not.
        SetAperage(QStringLiteral("Meter School"), QStringLiteral("True"));
    }
    // The parameter hangs on the hardware family, not on the module, so a change made through one
    // module counts for whichever modules hold that same family object.
    static std::shared_ptr<clsParamsModFinal> Aperage(const QString& module)
    {
        const auto family = Module(module)->FamilleHardware;
        return family->colParams->GetParamFromCode(QStringLiteral("APERAGE"));
    }
    static void SetAperage(const QString& module, const QString& value)
    {
        // A missing parameter ends the helper here, before the next line would use the null
        // pointer.
        ASSERT_TRUE(Aperage(module)) << module.toStdString();
        ASSERT_TRUE(Aperage(module)->setVrtParamValue(value));
    }
    void ShowRepeatersList()
    {
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand after the index is set.
        frm->cmbEquipmentType->setCurrentIndex(1);
        emit frm->cmbEquipmentType->activated(1);
    }
    // Hands the button straight to the toolbar's handler. Prompts raised on the way are answered
    // from the queue, so a test queues its answers before calling this.
    void Click(const char* key = "cmdApereEquipements")
    {
        toolbar->tlbModeNetwork_ButtonClick(frm->tlbModeNetwork->Button(QLatin1String(key)));
    }
    // "paired dated" of a module as stored.
    QString StoredModule(const QString& name)
    {
        Recordset rs = Query(QStringLiteral("SELECT MFX_APERE, MFX_DATE_APERAGE FROM MODULES_FINAUX WHERE "
                                            "MFX_EQP_ID = ?"),
                             {Param(adInteger, Id(name))});
        // Flag and date are read together, so that one without the other fails: a paired module
        // gives "1 dated", an unpaired one "0 -", while "1 -" or "0 dated" matches neither.
        return QStringLiteral("%1 %2")
            .arg(rs.Fields(0).toInt())
            .arg(vb::IsNull(rs.Fields(1)) ? "-" : "dated");
    }
    // Gives the same two-part text as StoredModule, from the repeaters' own table and columns.
    QString StoredRepeater(const QString& name)
    {
        Recordset rs = Query(QStringLiteral("SELECT RPT_APERE, RPT_DATE_APERAGE FROM REPETEURS WHERE "
                                            "RPT_EQP_ID = ?"),
                             {Param(adInteger, Id(name))});
        return QStringLiteral("%1 %2")
            .arg(rs.Fields(0).toInt())
            .arg(vb::IsNull(rs.Fields(1)) ? "-" : "dated");
    }
};

// Meter Vane passes by its type and Meter School by its family's parameter; Boiler room has
// neither. One refusal must not hold back the other two.
TEST_F(Pairing, OfThreeMarkedModulesTheTwoThatCanBePairedArePaired)
{
    ShowNorth();
    ClickRows(frm->msgFlowMetersAffectes,
              {QStringLiteral("Meter Vane"), QStringLiteral("Meter School"), QStringLiteral("Boiler room")});
    ASSERT_TRUE(Enabled(frm->tlbModeNetwork, "cmdApereEquipements"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press(frm->tlbModeNetwork, "cmdApereEquipements");

    // A fatal check, because the contents are compared next: a single list is expected, holding
    // Boiler room's refusal alone.
    ASSERT_EQ(errorWindow.shown.size(), 1) << "the check's records, shown at once";
    EXPECT_EQ(
        Shown(),
        QStringList(
            {QStringLiteral("678 %1%2 (cmdApereEquipement)").arg(mdlResources::GetResString(486), kBoiler)}));
    // Three rows marked less the refused Boiler room leaves 2 in the question.
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({kQuestion.arg(2)}));
    // Both modules are paired under one progress entry, not one each.
    EXPECT_EQ(progress.Names().filter(QStringLiteral("Pair end-points")), QStringList({"Pair end-points"}));
    // The gateway's routes and the stored rows are checked separately, since a pairing has to
    // reach both.
    EXPECT_TRUE(field->HasAlarmRoute(kNorth, kVane));
    EXPECT_TRUE(field->HasAlarmRoute(kNorth, kSchool));
    EXPECT_FALSE(field->HasAlarmRoute(kNorth, kBoiler));
    EXPECT_EQ(StoredModule(QStringLiteral("Meter Vane")), QStringLiteral("1 dated"));
    EXPECT_EQ(StoredModule(QStringLiteral("Meter School")), QStringLiteral("1 dated"));
    EXPECT_EQ(StoredModule(QStringLiteral("Boiler room")), QStringLiteral("0 -"));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

// Both modules pass the check and the question is confirmed, so what fails here is the radio
// exchange, and neither may be stored as paired.
TEST_F(Pairing, ADeviceWhoseRouteTheConcentratorRefusesStaysUnpairedAndIsNamed)
{
    ShowNorth();
    // Two different failures: Meter Vane answers but turns the route down, while Meter School does
    // not answer at all.
    ASSERT_TRUE(field->RefuseAlarmRoute(kNorth, kVane));
    ASSERT_TRUE(field->SetSilent(kSchool, true));
    ClickRows(frm->msgFlowMetersAffectes, {QStringLiteral("Meter Vane"), QStringLiteral("Meter School")});
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Click();
    // Each unpaired module is named with its own reason: the route refused, or no answer.
    const QString record = QStringLiteral("0 %1: %2 \u2013 %3 (cmdApereEquipement)");
    // Meter School's record is expected first, although Meter Vane is named first when the rows
    // are marked. Both carry the number 0, unlike the 678 of a device the check turns away.
    EXPECT_EQ(Shown(),
              QStringList(
                  {record.arg(mdlResources::GetResString(30203),
                              QStringLiteral("Meter School (") + kSchool + QStringLiteral(")"),
                              mdlResources::GetResString(20022)),
                   record.arg(mdlResources::GetResString(30203), QStringLiteral("Meter Vane (00602A100016)"),
                              QStringLiteral("The device answered but refused the alarm relay route"))}));
    EXPECT_EQ(StoredModule(QStringLiteral("Meter Vane")), QStringLiteral("0 -"));
    EXPECT_EQ(StoredModule(QStringLiteral("Meter School")), QStringLiteral("0 -"));
    // The loaded object has to agree with the stored row, or the window would show a pairing that
    // the database does not hold.
    EXPECT_FALSE(Module(QStringLiteral("Meter Vane"))->blnApere);
}

TEST_F(Pairing, APairedRepeaterKeepsItsStateAfterAReload)
{
    ShowNorth();
    ShowRepeatersList();
    ClickRows(frm->msgRepeteursAffectes,
              {QStringLiteral("Repeater Vane"), QStringLiteral("Repeater Bridge")});
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Click();
    // Bridge (0x56) cannot be paired.
    EXPECT_EQ(Shown(),
              QStringList({QStringLiteral("678 %1%2 (cmdApereEquipement)")
                               .arg(mdlResources::GetResString(41601), QStringLiteral("00563C000302"))}));
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({kQuestion.arg(1)}));
    EXPECT_EQ(StoredRepeater(QStringLiteral("Repeater Vane")), QStringLiteral("1 dated"));
    EXPECT_EQ(StoredRepeater(QStringLiteral("Repeater Bridge")), QStringLiteral("0 -"));

    // The model read again from the database, with the gateway's paths.
    colErreurs errors;
    // The active node and the tree are emptied before the collections are released, so that
    // neither still stands for objects about to be replaced.
    mdlFunctions::ActiveNode = nullptr;
    frm->treEquipements->Clear();
    mdlFunctions::ReleaseGlobalCollections();
    mdlFunctions::CreateGlobalCollections();
    ASSERT_TRUE(mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors))
        << errors.GetString().toStdString();
    ASSERT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(
        mdlFunctions::Concentrateurs()->ItemById(Id(QStringLiteral("Gateway North"))), errors))
        << errors.GetString().toStdString();
    // These objects were created after the pairing, so their flag and date can come only from the
    // stored row.
    EXPECT_TRUE(Repeater(QStringLiteral("Repeater Vane"))->blnApere);
    EXPECT_FALSE(Repeater(QStringLiteral("Repeater Vane"))->strDateApere.isEmpty());
}

// No row is marked here, so the device of the active node is the one to pair. Its refusal comes as
// a message box, not as a 678 record, which is why no error list is expected at the end.
TEST_F(Pairing, TheActiveNodesDeviceIsPairedOrToldItCannotBe)
{
    ShowNorth();
    const auto activate = [this](const QString& name) {
        colErreurs errors;
        tree->NodeClick(frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id(name))),
                        errors);
    };
    activate(QStringLiteral("Boiler room"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Click();
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({mdlResources::GetResString(486) + kBoiler}));
    activate(QStringLiteral("Meter Vane"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Click();
    // The messages add up over both clicks and the first is still Boiler room's refusal, so only
    // the last one is compared.
    EXPECT_EQ(testsupport::prompts().messages().last(), kQuestion.arg(1));
    EXPECT_EQ(StoredModule(QStringLiteral("Meter Vane")), QStringLiteral("1 dated"));
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(Pairing, WhatIsRefusedPairsNothing)
{
    ShowNorth();
    // Each case gives a step to run once a row is marked, the answers to queue, and the prompts
    // and error records expected after the click.
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        QList<int> answers;
        QStringList messages;
        QStringList shown;
    };
    // The cases share one fixture and their changes stay, so the order matters: Cancel needs the
    // family's parameter still in place to reach the question. The second case renames its code,
    // the lookup then finds nothing, and error 91 is expected before any question.
    const Case cases[] = {
        {"Cancel at the confirmation", [] {}, {platform::vbCancel}, {kQuestion.arg(1)}, {}},
        {"a family without the parameter",
         [] { Aperage(QStringLiteral("Meter School"))->strParamCode = QStringLiteral("GONE"); },
         {},
         {},
         {"91 Object variable or With block variable not set (cmdApereEquipement)"}},
        {"the hub list",
         [this] {
             // The entry is added first so that index 2 exists. Unlike in ShowRepeatersList,
             // activated is not emitted.
             frm->cmbEquipmentType->addItem(QStringLiteral("Nodarras"));
             frm->cmbEquipmentType->setCurrentIndex(2);
         },
         {},
         {},
         {}},
        {"under a root hub",
         [this] {
             // This click moves the active node away from Gateway North, so the parent to pair
             // with is no longer a concentrator.
             colErreurs errors;
             tree->NodeClick(
                 frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id("Root hub"))),
                 errors);
         },
         {platform::vbOK},
         {"Equipment can only be paired to a concentrator"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prompts and error lists are emptied for each case, or the exact comparisons below would
        // also see those of the case before.
        testsupport::prompts().clear();
        errorWindow.shown.clear();
        // Marks can outlast a case, so the row is clicked only when none is left.
        if (Marked(frm->msgFlowMetersAffectes).isEmpty())
            ClickRows(frm->msgFlowMetersAffectes, {QStringLiteral("Meter School")});
        c.prepare();
        for (int answer : c.answers)
            testsupport::prompts().answerMsgBox(answer);
        Click();
        EXPECT_EQ(testsupport::prompts().messages(), c.messages);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FALSE(field->HasAlarmRoute(kNorth, kSchool));
        EXPECT_EQ(StoredModule(QStringLiteral("Meter School")), QStringLiteral("0 -"));
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }
    // The progress list is not cleared between the cases, so this one check after the loop covers
    // them all.
    EXPECT_EQ(progress.Names().filter(QStringLiteral("Pair end-points")), QStringList());
}

// Meter School could be paired alone, but it shares the call with an address of 11 digits instead
// of 12. When that call fails, neither module may be stored.
TEST_F(Pairing, AFailingRouteWriteStoresNoModule)
{
    // An address the driver cannot send, in the same call as Meter School's.
    AddModuleUnderNorth(QStringLiteral("00052A10007"), QStringLiteral("Meter Odd"));
    ShowNorth();
    ClickRows(frm->msgFlowMetersAffectes, {QStringLiteral("Meter School"), QStringLiteral("Meter Odd")});
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Click();
    ASSERT_EQ(errorWindow.shown.size(), 1);
    // The name compared is exactly 35 characters long, so anything that follows it in the recorded
    // procedure is ignored.
    EXPECT_EQ(errorWindow.shown.first().last().procedure.left(35),
              QStringLiteral("SetAlarmRelayRouteFromConcentrateur"));
    EXPECT_EQ(StoredModule(QStringLiteral("Meter School")), QStringLiteral("0 -"));
    EXPECT_EQ(StoredModule(QStringLiteral("Meter Odd")), QStringLiteral("0 -"));
    // The radio must be released on the error path too, as after a pairing that succeeds.
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

} // namespace
} // namespace liststest
