// The concentrator panel's radio maintenance commands on the demo field: the two reads open the
// value window, the write, mode and table commands ask first, the clock command sets every
// selected concentrator's clock; the radio-busy flag is clear after each, failed ones included.
#include "PanelFixture.h"

#include "database/mdlDatabaseFunctionsNetwork.h"
#include "dialogs/frmDisplayValues.h"
#include "model/clsCheminReseau.h"
#include "model/clsModuleFinal.h"
#include "model/colCheminReseaux.h"
#include "platform/Vb.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxComClock.h"
#include "support/TestArtifacts.h"

#include <QPushButton>
#include <QTextEdit>

namespace dialogstest {
namespace {

// Text ids of the language module. Tests turn them into wording with Text() and compare the result
// with captions and message boxes, so an expectation follows the module's text unless a literal is
// checked beside it.
constexpr qint32 kTextCounters = 114;
constexpr qint32 kTextConfirmMode = 20881;
constexpr qint32 kTextModeChanged = 20882;
constexpr qint32 kTextCommandDone = 20886;
constexpr qint32 kTextClockSet = 30009;

// What the value window showed while it was open.
struct Shown
{
    // Filled by the driver while the button click is still inside the modal window. These are
    // copies because, once ClickButton returns, the window has been closed and the busy flag is
    // clear again.
    QString caption;
    QString text;
    bool radioBusy = false;
};

using RadioCommands = PanelTest;

TEST_F(RadioCommands, ReadingParametersShowsTheFieldsValuesInTheParametersWindow)
{
    SelectOnly({kGatewayNorth});
    Shown shown;
    // The driver has to be registered before the click, since the click does not return until the
    // window closes. A failed ASSERT_NE leaves just this lambda, so shown would keep its empty
    // defaults and the expectations after the click would fail too.
    WhenModal([&](QWidget* window) {
        auto* values = qobject_cast<frmDisplayValues*>(window);
        ASSERT_NE(values, nullptr);
        shown = {values->windowTitle(), values->rtfDisplay->toPlainText(), mdlGlobalVars::blnRadioBusy()};
        testsupport::saveArtifact(values, QStringLiteral("dialogs-value-window-parameters"));
        values->cmdQuit->click();
    });
    ASSERT_TRUE(ClickButton("cmdReadParameters"));
    EXPECT_EQ(shown.caption, Text(kTextParameters));
    // Checked against the literal as well as the id, so a changed text in the language module is
    // noticed.
    EXPECT_EQ(shown.caption, QStringLiteral("Concentrator parameters"));
    const QStringList lines = shown.text.split(QLatin1Char('\n'));
    // The demo field holds the firmware as the number 515, which is 2 * 256 + 3, or 0x0203; the
    // window shows it as four hexadecimal digits. value(0) gives an empty string when there are no
    // lines, so the check fails without an index error.
    EXPECT_EQ(lines.value(0), QStringLiteral("Firmware version: 0203"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Number of modules: 7"))) << shown.text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Call number:91,33612345678"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.radioBusy) << "held while the window is open";
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(RadioCommands, ReadingTheErrorTableShowsTheCountersInTheCountersWindow)
{
    SelectOnly({kGatewayNorth});
    Shown shown;
    WhenModal([&](QWidget* window) {
        shown = {window->windowTitle(), qobject_cast<frmDisplayValues*>(window)->rtfDisplay->toPlainText(),
                 mdlGlobalVars::blnRadioBusy()};
        testsupport::saveArtifact(window, QStringLiteral("dialogs-value-window-counters"));
        // Closed through the window itself, where the parameters test presses cmdQuit; the busy
        // flag has to be released by either way out.
        window->close();
    });
    ASSERT_TRUE(ClickButton("cmdReadErrorTable"));
    EXPECT_EQ(shown.caption, QStringLiteral("Reading concentrator's internal devices"));
    EXPECT_EQ(shown.caption, Text(kTextCounters));
    // A heading, an empty line, then one line a counter, the last one 55.
    const QStringList lines = shown.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // SkipEmptyParts has dropped the empty line, so 30 lines are the heading and 29 counters. The
    // ASSERT also guards last() below, which must not be called on an empty list.
    ASSERT_EQ(lines.size(), 30) << shown.text.toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(": 55"))) << lines.last().toStdString();
    EXPECT_TRUE(shown.radioBusy);
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(RadioCommands, WriteParametersAnsweredWithCancelSendsNothingAndShowsNothing)
{
    SelectOnly({kGatewayNorth});
    // The answer is queued before the click because the question is asked and answered inside it.
    // Without a queued answer the fixture accepts the box, as the OK test below relies on.
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    ASSERT_TRUE(ClickButton("cmdWriteParameters"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmParameters)});
    EXPECT_TRUE(link->exchanges.isEmpty());
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(RadioCommands, WriteParametersAnsweredWithOKWritesTheRecordsParameters)
{
    SelectOnly({kGatewaySouth});
    // Changes the loaded record and not the database: the command writes what the record holds in
    // memory, so the new number must reach the field from here.
    Concentrator(kGatewaySouth)->strNumeroGsm = QStringLiteral("+33611112222");
    ASSERT_TRUE(ClickButton("cmdWriteParameters"));
    EXPECT_EQ(Boxes().value(0), Text(kTextConfirmParameters));
    EXPECT_TRUE(link->exchanges.contains(QStringLiteral("SetParameters")));
    // The number is sent in another form than the record's: "+33611112222" loses its plus sign and
    // gets "91," in front, giving "91,33611112222". Reading it from the field shows that it
    // arrived, not just that an exchange took place.
    EXPECT_EQ(field->Held(kGatewaySouth, QStringLiteral("GsmNumber")), QStringLiteral("91,33611112222"));
    EXPECT_TRUE(Boxes().contains(Text(kTextCommandDone)));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(RadioCommands, ChangeModeAnsweredWithCancelDoesNotEvenReadTheSelection)
{
    SelectOnly({kGatewayNorth});
    // A reading of the marked rows walks the grid's current cell through the mark column.
    platform::FlexGrid* grid = frm->msgConcentrateurs;
    // Placed after SelectOnly, whose clicks also act on this grid. The cell is parked at row 1,
    // column 0, and finding it there after the command shows that the question comes before the
    // selection is read.
    grid->SetRow(1);
    grid->SetCol(0);
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    ASSERT_TRUE(ClickButton("cmdChangeMode"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmMode)});
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_TRUE(link->modemCalls.isEmpty());
    EXPECT_EQ(Concentrator(kGatewayNorth)->strMode(), QStringLiteral("SMS"));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(RadioCommands, ChangeModeSwitchesAGPRSConcentratorToSMSAndSaysSo)
{
    SelectOnly({kGatewayNorth});
    // The demo record is in SMS mode, as the cancel test shows, so it is first set to GPRS in
    // memory to give the command something to change.
    Concentrator(kGatewayNorth)->setStrMode(QStringLiteral("GPRS"));
    ASSERT_TRUE(ClickButton("cmdChangeMode"));
    EXPECT_EQ(Concentrator(kGatewayNorth)->strMode(), QStringLiteral("SMS"));
    // Looks at the value the simulated device holds, so a change made to the record alone would
    // not pass.
    EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("1:1200")), QStringLiteral("00"));
    EXPECT_EQ(Boxes().first(), Text(kTextConfirmMode));
    EXPECT_EQ(Boxes().last(), Text(kTextModeChanged));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(RadioCommands, ARefusedModeChangeShowsItsRecordsAndNoSuccess)
{
    // Gateway South's firmware knows SMS only.
    SelectOnly({kGatewaySouth});
    // The question is accepted by default, so the command does go on to the change. The refusal
    // must leave the record's mode as it was and the busy flag clear.
    ASSERT_TRUE(ClickButton("cmdChangeMode"));
    EXPECT_FALSE(Boxes().contains(Text(kTextModeChanged)));
    EXPECT_EQ(Concentrator(kGatewaySouth)->strMode(), QStringLiteral("SMS"));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(RadioCommands, TheClockCommandThroughItsKeySetsTheClockOfEverySelectedConcentrator)
{
    // The button is hidden, so ClickButton would return false without running anything. The
    // command is therefore started below by handing its key straight to the panel.
    EXPECT_FALSE(frm->tlbConcentrateurs->Button(QStringLiteral("cmdUpdateTime"))->Visible());
    SelectOnly({kGatewayNorth, kGatewaySouth});
    // Fixes the program's time so that both gateways can be compared with one exact text.
    testsupport::clock().setNow(QDateTime(QDate(2010, 3, 14), QTime(15, 9, 26)));
    panel().ButtonClick(QStringLiteral("cmdUpdateTime"));
    for (const QString& gateway : {kGatewayNorth, kGatewaySouth})
        EXPECT_EQ(field->Held(gateway, QStringLiteral("Clock")), QStringLiteral("2010-03-14 15:09:26"))
            << gateway.toStdString();
    // Comparing the whole list proves a single message for the command, not one for each of the
    // two concentrators.
    EXPECT_EQ(Boxes(), QStringList{Text(kTextClockSet)});
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

// Gateway North keeps three end modules: School and Boiler room reached directly, Plant through
// the Bridge repeater; the three others leave its paths.
class NetworkTableErase : public PanelTest
{
protected:
    // The order matters: the base opens the demo network, the SQL reshapes it, the reload brings
    // the records in line with the tables, and only then are the concentrator's paths loaded and
    // its row selected.
    void SetUp() override
    {
        PanelTest::SetUp();
        for (const char* gone : {"00342A10000A", "00282A10000B", "00292A10000C"}) {
            const QString select =
                QStringLiteral("SELECT CHR_ID FROM CHEMIN_RESEAU INNER JOIN EQUIPEMENTS ON "
                               "CHR_MFX_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO='%1'")
                    .arg(QLatin1String(gone));
            // The repeater rows go before the paths. Both deletes find their ids by reading
            // CHEMIN_RESEAU, so with the paths gone first this one would match nothing and leave
            // the repeater rows behind.
            Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (") + select +
                 QLatin1Char(')'));
            Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_ID IN (") + select + QLatin1Char(')'));
        }
        // Marks the three modules as configured, with an equipment id, so that an erase has
        // something to reset and the cancelled and refused cases can show that the values stayed.
        for (const QString& module : kModules)
            Exec(QStringLiteral(
                     "UPDATE MODULES_FINAUX SET MFX_CONF_MAJ = 1, MFX_ID_EQUIPEMENT = 'A001' "
                     "WHERE MFX_EQP_ID = (SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?)"),
                 {Param(adChar, module)});
        colErreurs errors;
        ASSERT_TRUE(reload.action(errors)) << errors.GetString().toStdString();
        // Fetched after the reload, so that north is the record built from the changed rows; the
        // tests later inspect the module objects through its paths.
        north = Concentrator(kGatewayNorth);
        ASSERT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(north, errors))
            << errors.GetString().toStdString();
        SelectOnly({kGatewayNorth});
        testsupport::clock().setNow(QDateTime(QDate(2010, 3, 14), QTime(15, 9, 26)));
    }

    // The order counts: the listing test compares the grid's modules with this list as a sequence.
    const QStringList kModules = {QStringLiteral("00052A100007"), QStringLiteral("00062A100008"),
                                  QStringLiteral("00302A100009")};
    std::shared_ptr<clsConcentrateur> north;
};

TEST_F(NetworkTableErase, TheErasedTablesEndModulesAreStoredAsNotConfiguredAndListed)
{
    ASSERT_TRUE(ClickButton("cmdDelTable"));
    EXPECT_EQ(Boxes(), (QStringList{Text(kTextConfirmTable), Text(kTextCommandDone)}));
    // One exchange clears the concentrator's whole table. The modules themselves are not
    // contacted; their new state is then written to the database and to the loaded objects.
    EXPECT_EQ(link->exchanges, QStringList{QStringLiteral("EraseNetworkTable")});
    for (const QString& module : kModules) {
        SCOPED_TRACE(module.toStdString());
        EXPECT_EQ(StoredEquipment(module, "MFX_CONF_MAJ").toInt(), 0);
        EXPECT_TRUE(StoredEquipment(module, "MFX_ID_EQUIPEMENT").toString().isEmpty());
        EXPECT_EQ(StoredEquipment(module, "MFX_DATE_CONF_MAJ").toDateTime(), testsupport::clock().Now());
    }
    QStringList listed;
    platform::FlexGrid* grid = frm->msgFlowMeters;
    // Starts after the heading rows and searches all columns, so the test does not depend on where
    // the address is shown. Equality with kModules then proves that each module appears once and
    // in order.
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        for (int col = 0; col < grid->Cols(); ++col)
            if (kModules.contains(grid->TextMatrix(row, col))) listed.append(grid->TextMatrix(row, col));
    EXPECT_EQ(listed, kModules) << "the end-module grid lists this concentrator's modules";
    // The same change is checked on the loaded objects, since the database could be right while
    // memory is stale. The cast skips path ends that are not end modules.
    for (const auto& path : north->CheminsReseaux->NewEnum())
        if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(path->GetEquipementFinalReal())) {
            EXPECT_FALSE(module->blnConfMaj);
            EXPECT_FALSE(module->blnHasChanged) << "stored";
            EXPECT_EQ(module->strDateConfMaj, vb::FormatGeneralDate(testsupport::clock().Now()));
        }
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    testsupport::saveArtifact(frm.get(), QStringLiteral("dialogs-network-table-erased"));
}

TEST_F(NetworkTableErase, CancelErasesNothing)
{
    testsupport::prompts().answerMsgBox(platform::vbCancel);
    ASSERT_TRUE(ClickButton("cmdDelTable"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmTable)});
    EXPECT_TRUE(link->exchanges.isEmpty());
    // Still the 1 written by SetUp.
    EXPECT_EQ(StoredEquipment(kModules.first(), "MFX_CONF_MAJ").toInt(), 1);
}

// Gateway North refuses the erase with a text of its own.
class RefusedErase : public NetworkTableErase
{
protected:
    // The base SetUp asks for this text before it opens the port, so the override alone changes
    // the field for the test. The Firmware line serves as the anchor: it is put back unchanged
    // with the Refuse element right after it.
    QByteArray FieldText() const override
    {
        return DemoFieldWith(
            QStringLiteral("<Value name=\"Firmware\" value=\"515\"/>"),
            QStringLiteral("<Value name=\"Firmware\" value=\"515\"/>"
                           "<Refuse operation=\"EraseNetworkTable\" error=\"table locked\"/>"));
    }
};

TEST_F(RefusedErase, ARefusedEraseTouchesNoModuleAndTheDriversTextIsShown)
{
    ASSERT_TRUE(ClickButton("cmdDelTable"));
    // The question is the only box, so no "done" message followed the refusal.
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmTable)});
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_EQ(errorWindow.descriptions().first(), QStringList{QStringLiteral("table locked")});
    for (const QString& module : kModules) {
        EXPECT_EQ(StoredEquipment(module, "MFX_CONF_MAJ").toInt(), 1) << module.toStdString();
        EXPECT_EQ(StoredEquipment(module, "MFX_ID_EQUIPEMENT").toString(), QStringLiteral("A001"));
    }
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

// Gateway South stays silent from the field's load on.
class SilentConcentrator : public PanelTest
{
protected:
    QByteArray FieldText() const override
    {
        return DemoFieldWith(QStringLiteral("name=\"Gateway South\" level=\"188\""),
                             QStringLiteral("name=\"Gateway South\" level=\"188\" silent=\"1\""));
    }
};

TEST_F(SilentConcentrator, ReadingASilentConcentratorGivesNoWindowAndItsRecordsOnce)
{
    SelectOnly({kGatewaySouth});
    // True means just that the button could be clicked; the failed read shows in the error window
    // and not in this result.
    ASSERT_TRUE(ClickButton("cmdReadParameters"));
    // No modal driver is registered here, so the prompts kept by the fixture are searched for a
    // modal window instead.
    for (const testsupport::ShownPrompt& prompt : testsupport::prompts().shown())
        EXPECT_NE(prompt.kind, QStringLiteral("Modal")) << "no value window";
    ASSERT_EQ(errorWindow.shown.size(), 1) << "the records are shown once";
    EXPECT_TRUE(errorWindow.descriptions().first().contains(
        QStringLiteral("Device is not responding or weak connection")));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());

    // Emptied so that the count of 1 below belongs to the second command alone.
    errorWindow.shown.clear();
    ASSERT_TRUE(ClickButton("cmdReadErrorTable"));
    EXPECT_EQ(errorWindow.shown.size(), 1);
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

} // namespace
} // namespace dialogstest
