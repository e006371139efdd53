// End modules written into Gateway North's network table and taken out of it from the end-module
// list, against the simulated radio field: what the field's table, the database and the list's
// columns then hold, the refusals (a table), an unreachable concentrator, and the radio-busy flag.
#include "ListsFixture.h"

#include "model/ProgressDisplay.h"
#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "radio/mdlGlobalVars.h"
#include "support/RadioFieldSupport.h"

namespace liststest {
namespace {

const QString kSchool = QStringLiteral("00052A100007");
const QString kBoiler = QStringLiteral("00062A100008");
const QString kPlant = QStringLiteral("00302A100009");
const QString kFarm = QStringLiteral("00342A10000A");
const QString kCellar = QStringLiteral("00282A10000B");
// The number is that of the marked rows, counted whether or not a module is in the table already:
// five marked rows ask about 5 although only three get written.
const QString kAddQuestion =
    QStringLiteral("Are you sure you want to add to the configuration (Selected equipment: %1) ?");

class ConfigurationCommands : public ListsTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first. Then the field text is edited before the port is opened on
        // it, the database rows are brought into line with it, and the list is shown only when all
        // of that stands.
        ListsTest::SetUp();
        // School and Boiler are in Gateway North's table already, as its database says.
        QString text = QString::fromUtf8(testsupport::demoFieldText());
        const QString north = QStringLiteral("name=\"Gateway North\" level=\"201\">");
        // A replace that finds nothing changes nothing without a word, so the tests would start
        // from a table lacking both entries; this stops the set-up instead.
        ASSERT_TRUE(text.contains(north));
        // arg applies to the literal alone, not to the opening tag before it, and fills both
        // places in one call. The entries land directly behind the tag, which makes them children
        // of Gateway North's element.
        text.replace(north, north + QStringLiteral("<Entry index=\"2001\" address=\"%1\"/>"
                                                   "<Entry index=\"2002\" address=\"%2\"/>")
                                        .arg(kSchool, kBoiler));
        fieldText = text.toUtf8();
        ASSERT_NO_FATAL_FAILURE(OpenPortOn(fieldText));
        // Same names and indexes as the two entries above, since table and database have to agree.
        // The date differs from the 7/5/2009 that the upload stamps, so a test can tell an
        // untouched module from a rewritten one.
        for (const auto& [name, index] :
             {std::pair{"Meter School", "2001"}, std::pair{"Boiler room", "2002"}})
            Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_CONF_MAJ = 1, MFX_ID_EQUIPEMENT = ?, "
                                "MFX_DATE_CONF_MAJ = '2009-06-30 10:00:00' WHERE MFX_EQP_ID = ?"),
                 {Param(adChar, QLatin1String(index)), Param(adInteger, Id(QLatin1String(name)))});
        // Customer 1: its indexes are 2001 on.
        mdlFunctions::Concentrateurs()->ItemById(Id(QStringLiteral("Gateway North")))->intNumeroClient = 1;
        ShowEndModules();
    }

    void ShowNorth() { ChooseFilter(frm->cmbFlowConcentrateursList, QStringLiteral("Gateway North")); }

    // "configured index" of an end module as stored, with its date when configured.
    QString Stored(const QString& name)
    {
        Recordset rs = Query(QStringLiteral("SELECT MFX_CONF_MAJ, MFX_ID_EQUIPEMENT, MFX_DATE_CONF_MAJ FROM "
                                            "MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
                             {Param(adInteger, Id(name))});
        // Configured and dated gives "1 2003". Without index and date it is "0", a space, an empty
        // index and " -", hence the two spaces in "0  -". After a removal it is "0 " without a
        // dash, because the date is still set.
        return QStringLiteral("%1 %2%3")
            .arg(rs.Fields(0).toInt())
            .arg(rs.Fields(1).toString())
            .arg(vb::IsNull(rs.Fields(2)) ? QStringLiteral(" -") : QString());
    }

    QByteArray fieldText;
};

TEST_F(ConfigurationCommands, AddingWritesTheMarkedModulesNotInTheTableYetAndRemovingTakesThemOut)
{
    ShowNorth();
    const QStringList five = {QStringLiteral("Meter School"), QStringLiteral("Boiler room"),
                              QStringLiteral("Meter Plant"), QStringLiteral("Meter Farm"),
                              QStringLiteral("Cellar")};
    ClickRows(frm->msgFlowMeters, five);
    ASSERT_TRUE(Enabled(frm->tlbFlowMeter, "cmdAddConfiguration"));
    // The answer is queued before the press, because the question comes up and is answered while
    // the command runs.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press(frm->tlbFlowMeter, "cmdAddConfiguration");

    EXPECT_EQ(testsupport::prompts().messages(), QStringList({kAddQuestion.arg(5)}));
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    // The two existing entries keep their places and indexes; the three others get the next free
    // ones, 2003 to 2005.
    EXPECT_EQ(FieldTable(kNorth), QStringList({"2001 " + kSchool, "2002 " + kBoiler, "2003 " + kPlant,
                                               "2004 " + kFarm, "2005 " + kCellar}));
    struct Row
    {
        const char* name;
        const char* stored;
        const char* index;
    };
    const Row rows[] = {{"Meter School", "1 2001", "2001"}, {"Boiler room", "1 2002", "2002"},
                        {"Meter Plant", "1 2003", "2003"},  {"Meter Farm", "1 2004", "2004"},
                        {"Cellar", "1 2005", "2005"},       {"Oven", "0  -", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QLatin1String(row.name);
        EXPECT_EQ(Stored(name), QLatin1String(row.stored));
        EXPECT_EQ(Cell(frm->msgFlowMeters, name, QStringLiteral("MFX_ID_EQUIPEMENT")),
                  QLatin1String(row.index));
        // The cell's own value is not spelled out here: a row with an index must show what Meter
        // School's shows, a row without one what Oven's shows. An empty index is recognised by its
        // first character being the terminating zero.
        const QString like = row.index[0] ? QStringLiteral("Meter School") : QStringLiteral("Oven");
        EXPECT_EQ(Cell(frm->msgFlowMeters, name, QStringLiteral("MFX_CONF_MAJ")),
                  Cell(frm->msgFlowMeters, like, QStringLiteral("MFX_CONF_MAJ")));
        EXPECT_FALSE(Module(name)->blnHasChanged);
    }
    // Each pair gets the time it was written at, a second after the pair before.
    for (const char* name : {"Meter Plant", "Meter Farm", "Cellar"}) {
        const QString date =
            Cell(frm->msgFlowMeters, QLatin1String(name), QStringLiteral("MFX_DATE_CONF_MAJ"));
        EXPECT_EQ(date, Module(QLatin1String(name))->strDateConfMaj) << name;
        // The prefix leaves the last digit of the seconds open, so 8:03:10 to 8:03:19 all pass and
        // the pairs may differ by their second.
        EXPECT_TRUE(date.startsWith(QStringLiteral("7/5/2009 8:03:1"))) << date.toStdString();
    }
    EXPECT_EQ(Cell(frm->msgFlowMeters, QStringLiteral("Meter School"), QStringLiteral("MFX_DATE_CONF_MAJ")),
              Module(QStringLiteral("Meter School"))->strDateConfMaj);
    // Meter School was marked too, but its date is not the new one: a module already in the table
    // is skipped, not written a second time.
    EXPECT_FALSE(
        Module(QStringLiteral("Meter School"))->strDateConfMaj.Text().startsWith(QStringLiteral("7/5/2009")));
    EXPECT_EQ(Marked(frm->msgFlowMeters), QStringList()) << "the list was filled again";

    // A click toggles a mark, so this relies on the list having no marks left; otherwise these
    // clicks would unmark the three modules.
    ClickRows(frm->msgFlowMeters,
              {QStringLiteral("Meter Plant"), QStringLiteral("Meter Farm"), QStringLiteral("Cellar")});
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press(frm->tlbFlowMeter, "cmdDelConfiguration");
    // The prompts are not cleared between the two halves, so the question about adding is still
    // first in the list and only the last one is compared.
    EXPECT_EQ(testsupport::prompts().messages().last(),
              QStringLiteral("Are you sure you want to delete the configuration (Selected equipment: 3)?"));
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    EXPECT_EQ(FieldTable(kNorth), QStringList({"2001 " + kSchool, "2002 " + kBoiler}));
    for (const char* name : {"Meter Plant", "Meter Farm", "Cellar"}) {
        // Flag and index are cleared but the date stays, which is why there is no dash here,
        // unlike "0  -" for a module without a date.
        EXPECT_EQ(Stored(QLatin1String(name)), QStringLiteral("0 ")) << name;
        EXPECT_EQ(Cell(frm->msgFlowMeters, QLatin1String(name), QStringLiteral("MFX_ID_EQUIPEMENT")),
                  QString());
    }
    EXPECT_EQ(Stored(QStringLiteral("Meter School")), QStringLiteral("1 2001"));
}

// Calls the two commands directly to see what they return. True also stands for nothing to do and
// for Cancel; false comes with an error when the marked modules are all in the table, and without
// one when the radio is held.
TEST_F(ConfigurationCommands, WhatTheCommandsRefuse)
{
    struct Case
    {
        const char* what;
        const char* filter;
        QStringList marked;
        bool adding;
        bool radioHeld;
        QList<int> answers;
        bool result;
        QStringList messages;
        QStringList shown;
    };
    // Marked modules that are all in the table do not suppress the question: it is still asked,
    // about 2, and the refusal comes out as an error.
    const Case cases[] = {
        {"no marked module",
         "Gateway North",
         {},
         true,
         false,
         {platform::vbOK},
         true,
         {"No end-points selected."},
         {}},
        {"every marked module in the table already",
         "Gateway North",
         {"Meter School", "Boiler room"},
         true,
         false,
         {platform::vbOK},
         false,
         {kAddQuestion.arg(2)},
         {"0 Devices attached to this Teloma/Nodarra are already updated. (cmdAddConfigurationClick)"}},
        {"Cancel",
         "Gateway North",
         {"Meter Plant"},
         true,
         false,
         {platform::vbCancel},
         true,
         {kAddQuestion.arg(1)},
         {}},
        {"Unassigned, adding", "Unassigned", {"Spare A"}, true, false, {}, true, {}, {}},
        {"Unassigned, removing", "Unassigned", {"Spare A"}, false, false, {}, true, {}, {}},
        {"All concentrators, adding", "All concentrators", {"Meter Plant"}, true, false, {}, true, {}, {}},
        {"All concentrators, removing", "All concentrators", {"Meter Plant"}, false, false, {}, true, {}, {}},
        // Another radio command holds the radio: a second click does nothing.
        {"the radio held, adding", "Gateway North", {"Meter Plant"}, true, true, {}, false, {}, {}},
        {"the radio held, removing", "Gateway North", {"Meter School"}, false, true, {}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run on one fixture, so what the case before left in the prompts and the error
        // window has to go first.
        testsupport::prompts().clear();
        errorWindow.shown.clear();
        // Choosing the filter anew also drops earlier marks: the Cancel case expects a question
        // about 1, although two rows were marked just before under the same filter.
        ChooseFilter(frm->cmbFlowConcentrateursList, QLatin1String(c.filter));
        ClickRows(frm->msgFlowMeters, c.marked);
        for (int answer : c.answers)
            testsupport::prompts().answerMsgBox(answer);
        mdlGlobalVars::blnRadioBusy() = c.radioHeld;
        colErreurs errors;
        const bool result =
            c.adding ? lists->cmdAddConfigurationClick(errors) : lists->cmdDelConfigurationClick(errors);
        EXPECT_EQ(result, c.result);
        // Called directly, the command only fills the collection; handing it to the error window
        // lets Shown compare it as after a button press. With the radio held there is a false
        // result but nothing to show.
        if (!result) errorWindow.DisplayErrors(errors);
        EXPECT_EQ(testsupport::prompts().messages(), c.messages);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(mdlGlobalVars::blnRadioBusy(), c.radioHeld) << "only its own hold is released";
        mdlGlobalVars::blnRadioBusy() = false;
        EXPECT_EQ(FieldTable(kNorth), QStringList({"2001 " + kSchool, "2002 " + kBoiler}));
        EXPECT_EQ(Stored(QStringLiteral("Meter Plant")), QStringLiteral("0  -"));
        EXPECT_EQ(Stored(QStringLiteral("Meter School")), QStringLiteral("1 2001"));
    }
}

// Modules in the table holding no index, or an index another module holds, take no index from the
// pool: the upload goes on with the free ones.
TEST_F(ConfigurationCommands, AModuleWithoutIndexOrWithATakenOneLeavesTheUploadItsFreeIndexes)
{
    // Five modules then count as configured, but only 2001 and 2002 are really taken. NULLIF turns
    // the empty string into NULL, so Meter Plant and Meter Farm hold no index at all; Cellar
    // repeats Meter School's 2001. The next free index is therefore 2003 and not 2006.
    for (const auto& [name, index] :
         {std::pair{"Meter Plant", ""}, std::pair{"Meter Farm", ""}, std::pair{"Cellar", "2001"}})
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_CONF_MAJ = 1, MFX_ID_EQUIPEMENT = NULLIF(?, '') "
                            "WHERE MFX_EQP_ID = ?"),
             {Param(adChar, QLatin1String(index)), Param(adInteger, Id(QLatin1String(name)))});
    ShowNorth();
    ClickRows(frm->msgFlowMeters, {QStringLiteral("Oven")});
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press(frm->tlbFlowMeter, "cmdAddConfiguration");

    EXPECT_EQ(Shown(), QStringList());
    const QStringList table = FieldTable(kNorth);
    ASSERT_EQ(table.size(), 3);
    EXPECT_TRUE(table.at(2).startsWith(QStringLiteral("2003 00292A10000C"))) << table.at(2).toStdString();
    EXPECT_EQ(Stored(QStringLiteral("Oven")), QStringLiteral("1 2003"));
}

// The concentrator goes out of reach once the first exchange has been counted.
class GoesSilent : public ProgressDisplay
{
public:
    GoesSilent(drivers::RadioField& field, const QString& address) : m_field(field), m_address(address) {}
    std::unique_ptr<ProgressTreatment> NewTreatment() override
    {
        return std::make_unique<Treatment>(m_field, m_address);
    }

private:
    class Treatment : public testsupport::FakeProgressTreatment
    {
    public:
        Treatment(drivers::RadioField& field, const QString& address) : m_field(field), m_address(address) {}
        void IncTreatment() override
        {
            // The count is passed on first, then the concentrator falls silent. The first exchange
            // has gone through by then; later calls set the same state again.
            FakeProgressTreatment::IncTreatment();
            m_field.SetSilent(m_address, true);
        }

    private:
        drivers::RadioField& m_field;
        QString m_address;
    };
    drivers::RadioField& m_field;
    QString m_address;
    // The last member, so it is built after the field and address that NewTreatment uses and
    // destroyed before them.
    testsupport::InstalledSeam<ProgressDisplay> m_installed{this};
};

// Ten modules are marked. Meter Plant and Meter Farm go out together in the first exchange; after
// it the errors follow one another until the fifth in a row ends the command.
TEST_F(ConfigurationCommands, AConcentratorOutOfReachEndsTheWritingAfterFiveErrors)
{
    // Eight more modules straight under Gateway North.
    const qint32 north = Id(QStringLiteral("Gateway North"));
    QStringList marked = {QStringLiteral("Meter Plant"), QStringLiteral("Meter Farm")};
    for (int i = 1; i <= 8; ++i) {
        const QString name = QStringLiteral("Extra %1").arg(i);
        // The number is padded to two digits: 1 gives 00162A300001 and 8 gives 00162A300008.
        const qint32 id = AddDevice(2, QStringLiteral("00162A3000%1").arg(i, 2, 10, QLatin1Char('0')), name);
        Exec(
            QStringLiteral(
                "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF) VALUES (?, ?, 150)"),
            {Param(adInteger, north), Param(adInteger, id)});
        marked.append(name);
    }
    ShowNorth();
    ClickRows(frm->msgFlowMeters, marked);
    GoesSilent silent(*field, kNorth);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Press(frm->tlbFlowMeter, "cmdAddConfiguration");

    EXPECT_EQ(testsupport::prompts().messages(), QStringList({kAddQuestion.arg(10)}));
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_EQ(errorWindow.shown.first().last().description, QStringLiteral("Five consecutive errors"));
    // The radio must be released on the failing path too, or the next radio command would be
    // turned away.
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    // The pair written before keeps its new state, stored; the others are as they were.
    EXPECT_EQ(Stored(QStringLiteral("Meter Plant")), QStringLiteral("1 2003"));
    EXPECT_EQ(Stored(QStringLiteral("Meter Farm")), QStringLiteral("1 2004"));
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(Stored(QStringLiteral("Extra %1").arg(i)), QStringLiteral("0  -")) << i;
    EXPECT_EQ(FieldTable(kNorth),
              QStringList({"2001 " + kSchool, "2002 " + kBoiler, "2003 " + kPlant, "2004 " + kFarm}));
    EXPECT_EQ(Cell(frm->msgFlowMeters, QStringLiteral("Meter Farm"), QStringLiteral("MFX_ID_EQUIPEMENT")),
              QStringLiteral("2004"));
}

} // namespace
} // namespace liststest
