// The hub panel's radio maintenance commands against the radio field: the read opens the value
// window, the write and the clear ask first, the clock and the write say they are done; a hub that
// answers a wrong frame or stays silent is reported and nothing is stored; the radio-busy flag is
// clear after each command.
#include "HubFixture.h"

#include "dialogs/frmDisplayValues.h"
#include "model/clsModuleFinal.h"
#include "model/colCheminReseaux.h"
#include "platform/ui/FlexGrid.h"
#include "radio/mdlGlobalVars.h"
#include "support/TestArtifacts.h"

#include <QPushButton>
#include <QTextEdit>

namespace dialogstest {
namespace {

// Ids passed to Text(). The first two say a command is done, the third that a hub answered with a
// wrong frame.
constexpr qint32 kTextDateWritten = 30011;
constexpr qint32 kTextParametersWritten = 30012;
constexpr qint32 kTextWrongAnswer = 30106;

// The end modules on the demo root hub's paths.
const QStringList kRootModules = {QStringLiteral("00602A100013"), QStringLiteral("00672A100014"),
                                  QStringLiteral("00222A100015")};

// Gives the radio tests a field with the spare hub, a fixed clock and an empty record of modem
// calls, plus readers for the value window and for the stored flags. Derived fixtures change only
// the field's text.
class HubRadio : public HubTest
{
protected:
    // The spare root hub is in the field too, with an empty network table.
    QByteArray FieldText() const override
    {
        // The replacement ends with the marker it replaces, so the hub is inserted in front of it
        // and the marker stays in the text. The address must equal kSpareRootHub, or the field
        // would not know the hub the database holds.
        return DemoFieldWith(
            QStringLiteral("<!-- Repeaters -->"),
            QStringLiteral("<Nodarra address=\"001C3B000213\" name=\"Spare root hub\" role=\"1\" "
                           "level=\"150\"/>\n  <!-- Repeaters -->"));
    }

    void SetUp() override
    {
        HubTest::SetUp();
        // Sunday 5 July 2009 08:03:09 on the field's clock; the root hub runs two minutes ahead.
        testsupport::clock().setNow(QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9)));
        ChooseFilter(kNoConcentrator);
        // Done last, so that calls made while the panel is set up and filtered do not count. Tests
        // can then take an empty list as proof that nothing was sent.
        link->modemCalls.clear();
    }

    // The text the value window showed, read through the toolbar for the selected hub.
    QString Read()
    {
        // Filled by the callback below while the window is open. It stays empty if another window
        // appears, so the caller's line checks fail as well.
        QString text;
        // Registered before the click, because the click returns only when the modal window has
        // closed. The callback must therefore also press the quit button.
        WhenModal([&](QWidget* window) {
            auto* values = qobject_cast<frmDisplayValues*>(window);
            if (!values) {
                ADD_FAILURE() << "not the value window";
                return;
            }
            EXPECT_EQ(values->windowTitle(), Text(kTextParameters));
            EXPECT_TRUE(mdlGlobalVars::blnRadioBusy()) << "held while the window is open";
            text = values->rtfDisplay->toPlainText();
            values->cmdQuit->click();
        });
        EXPECT_TRUE(ClickHubButton("cmdReadNQZParams"));
        return text;
    }
    // The text after the label must equal the value exactly. For "Schedule Period:" and "6", a
    // line ending in 16 passes the endsWith test, but its remainder "16" is not "6", so it is
    // rejected. Matching at the start of the line keeps "Type:" from finding "Schedule Command
    // type:".
    static bool HasLine(const QString& text, const QString& label, const QString& value)
    {
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.startsWith(label) && line.trimmed().endsWith(value) &&
                line.mid(label.size()).trimmed() == value)
                return true;
        // Reports the miss itself with the whole text, so callers may ignore the result.
        ADD_FAILURE() << "no line " << label.toStdString() << " " << value.toStdString() << " in\n"
                      << text.toStdString();
        return false;
    }
    // Returns the stored flag itself, not a number of rows: 1 once the hub has acknowledged a
    // command that changes it, 0 before. The join leads from the radio address to the hub's row.
    qint32 StoredUpdated(const QString& address)
    {
        return StoredCount(
            QStringLiteral("SELECT NQZ_MAJ FROM NODARRAS INNER JOIN EQUIPEMENTS ON NQZ_EQP_ID = "
                           "EQP_ID WHERE EQP_ADRESSE_RADIO=?"),
            address);
    }
    // The same for an end module: 1 while it is stored as configured, 0 after its hub's table was
    // cleared.
    qint32 StoredConfigured(const QString& module)
    {
        return StoredCount(QStringLiteral("SELECT MFX_CONF_MAJ FROM MODULES_FINAUX INNER JOIN EQUIPEMENTS ON "
                                          "MFX_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO=?"),
                           module);
    }
};

TEST_F(HubRadio, ReadingShowsTheHubsParametersAsLabelledLines)
{
    SelectHubs({kRootHub});
    QString text;
    // Drives the window itself instead of using Read(), because it also compares the title with
    // literal wording and saves a picture while the window is open.
    WhenModal([&](QWidget* window) {
        auto* values = qobject_cast<frmDisplayValues*>(window);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->windowTitle(), QStringLiteral("Concentrator parameters"));
        text = values->rtfDisplay->toPlainText();
        testsupport::saveArtifact(values, QStringLiteral("dialogs-hub-value-window"));
        values->cmdQuit->click();
    });
    ASSERT_TRUE(ClickHubButton("cmdReadNQZParams"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Scheduler parameters:"))) << text.toStdString();
    HasLine(text, QStringLiteral("Type:"), QStringLiteral("Periodically"));
    HasLine(text, QStringLiteral("Schedule Period:"), QStringLiteral("6"));
    HasLine(text, QStringLiteral("Schedule Command type:"), QStringLiteral("Extended index query"));
    HasLine(text, QStringLiteral("Info (Friendly Name):"), QStringLiteral("Harbour"));
    // The hub's clock runs two minutes ahead of the fixed time, which gives this gap.
    HasLine(text, QStringLiteral("Gap(min.):"), QStringLiteral("2"));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(HubRadio, WritingAsksFirstSendsTheStoredScheduleAndAReadShowsIt)
{
    SelectHubs({kRootHub});
    // The new schedule is set on the loaded record only, and the write takes its values from
    // there. The read further down shows them as words: period type 2 as "Once a week", command
    // type 3 as "Data logging query".
    const auto hub = Hub(kRootHub);
    hub->lngTypePeriodeID = 2;
    hub->sinLecturePeriode = 1;
    hub->sinLectureHeure = 5;
    hub->sinLectureJour = 3;
    hub->strStartLectureDate = QStringLiteral("7/20/2009 6:00:00 AM");
    hub->lngTypeCommandID = 3;
    hub->strFriendlyName = QStringLiteral("Quay side");
    // The answer is a callback so that the modem record can be inspected at the very moment of the
    // question. Looking after the click could not tell whether the hub was asked before or after
    // the user.
    testsupport::prompts().answerMsgBox([this] {
        EXPECT_TRUE(link->modemCalls.isEmpty()) << "asked before anything is sent";
        return platform::vbOK;
    });
    ASSERT_TRUE(ClickHubButton("cmdWriteNQZParams"));
    // The order counts: first the question, then the success message. The extra parentheses keep
    // the macro from splitting the list at its comma.
    EXPECT_EQ(Boxes(), (QStringList{Text(kTextConfirmParameters), Text(kTextParametersWritten)}));
    // Checked at the simulated hub, so a write that only updated the database would not pass.
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("FriendlyName")), QStringLiteral("Quay side"));
    EXPECT_EQ(StoredUpdated(kRootHub), 1);
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());

    const QString text = Read();
    HasLine(text, QStringLiteral("Type:"), QStringLiteral("Once a week"));
    HasLine(text, QStringLiteral("Schedule Time:"), QStringLiteral("5"));
    HasLine(text, QStringLiteral("Schedule Day:"), QStringLiteral("3"));
    HasLine(text, QStringLiteral("Schedule Command type:"), QStringLiteral("Data logging query"));
    HasLine(text, QStringLiteral("Info (Friendly Name):"), QStringLiteral("Quay side"));
    HasLine(text, QStringLiteral("End of battery life detected:"), QStringLiteral("No"));
    // Still two minutes: writing the parameters leaves the hub's clock alone.
    HasLine(text, QStringLiteral("Gap(min.):"), QStringLiteral("2"));
    HasLine(text, QStringLiteral("Number of configured end-points:"), QStringLiteral("0"));
    EXPECT_TRUE(text.contains(QStringLiteral("7/20/2009 6:00:00 AM"))) << text.toStdString();
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(HubRadio, TheClockIsSetAndSaidSo)
{
    SelectHubs({kRootHub});
    ASSERT_TRUE(ClickHubButton("cmdUpdateNQZDateTime"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextDateWritten)});
    EXPECT_EQ(StoredUpdated(kRootHub), 1);
    // The gap was two minutes before the command, so 0 shows that the hub really took the new
    // time. The hub is still selected, which Read() relies on.
    HasLine(Read(), QStringLiteral("Gap(min.):"), QStringLiteral("0"));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(HubRadio, ClearingTheTableOfAHubThatHeadsPathsStoresItsModulesAsNotConfigured)
{
    // The modules start as configured, so finding 0 after the clear is a real change and not the
    // value they had anyway.
    for (const QString& module : kRootModules)
        Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_CONF_MAJ = 1, MFX_ID_EQUIPEMENT = 'A001' WHERE "
                            "MFX_EQP_ID = (SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=?)"),
             {Param(adChar, module)});
    // The root hub's paths, as its filter item loads them.
    ChooseFilter(KeyOf(kRootHub));
    // The root hub's own filter lists only its relay, so the filter goes back to "Unassigned" to
    // make the root hub selectable. The paths loaded on its record must survive the change, which
    // the next line asserts.
    ChooseFilter(kNoConcentrator);
    ASSERT_TRUE(Hub(kRootHub)->CheminsReseaux);
    SelectHubs({kRootHub});
    ASSERT_TRUE(ClickHubButton("cmdClearNQZTable"));
    // A successful clear adds no message of its own, unlike the write and the clock.
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmTable)});
    for (const QString& module : kRootModules)
        EXPECT_EQ(StoredConfigured(module), 0) << module.toStdString();
    // Collects the module addresses from every data cell, so the test does not depend on the
    // column. Comparing with the whole list demands each module once and in this order.
    QStringList listed;
    platform::FlexGrid* grid = frm->msgFlowMeters;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        for (int col = 0; col < grid->Cols(); ++col)
            if (kRootModules.contains(grid->TextMatrix(row, col))) listed.append(grid->TextMatrix(row, col));
    EXPECT_EQ(listed, kRootModules);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(HubRadio, ClearingTheTableOfAHubWithoutPathsChangesNoModule)
{
    // Every module is marked, not just those of one hub, so a clear that reset modules of another
    // hub would show.
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_CONF_MAJ = 1"));
    // Its filter item loads its paths: there are none.
    ChooseFilter(KeyOf(kSpareRootHub));
    ChooseFilter(kNoConcentrator);
    // Counted before the clear, to compare with afterwards.
    const int rows = frm->msgFlowMeters->Rows();
    SelectHubs({kSpareRootHub});
    ASSERT_TRUE(ClickHubButton("cmdClearNQZTable"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmTable)});
    EXPECT_TRUE(errorWindow.shown.isEmpty()) << Shown();
    // The hub's own flag is stored even though there are no modules to update.
    EXPECT_EQ(StoredUpdated(kSpareRootHub), 1) << "the erase was acknowledged";
    for (const QString& module : kRootModules)
        EXPECT_EQ(StoredConfigured(module), 1);
    EXPECT_EQ(frm->msgFlowMeters->Rows(), rows) << "the end-module grid is not refilled";
}

TEST_F(HubRadio, WithoutOneSelectedHubReadAndClockDoNothingWriteAndClearAskFirst)
{
    // Both selections that are not exactly one hub are tried: none, and two.
    for (const QStringList& selection : {QStringList{}, QStringList{kRootHub, kFreeHub}}) {
        SelectHubs(selection);
        for (const char* key : {"cmdReadNQZParams", "cmdUpdateNQZDateTime"}) {
            ClearPrompts();
            // The handler is called directly, as the toolbar disables these buttons for such
            // selections. It must check the selection for itself.
            hubs().ButtonClick(QLatin1String(key));
            EXPECT_TRUE(Boxes().isEmpty()) << key;
        }
        for (const auto& [key, question] : {std::pair{"cmdWriteNQZParams", kTextConfirmParameters},
                                            std::pair{"cmdClearNQZTable", kTextConfirmTable}}) {
            ClearPrompts();
            hubs().ButtonClick(QLatin1String(key));
            // The list holds the question alone, so no success is announced, and the check below
            // shows that nothing went to the modem either.
            EXPECT_EQ(Boxes(), QStringList{Text(question)}) << key;
        }
        EXPECT_TRUE(link->modemCalls.isEmpty());
        EXPECT_TRUE(errorWindow.shown.isEmpty());
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }
}

TEST_F(HubRadio, ACommandClickedWhileTheRadioIsBusyIsDropped)
{
    SelectHubs({kRootHub});
    // Set by hand to stand for a command still running. All four must then return before asking or
    // sending anything.
    mdlGlobalVars::blnRadioBusy() = true;
    for (const char* key :
         {"cmdReadNQZParams", "cmdWriteNQZParams", "cmdUpdateNQZDateTime", "cmdClearNQZTable"})
        hubs().ButtonClick(QLatin1String(key));
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(link->modemCalls.isEmpty());
    // The flag is global and outlives the test. Left set, it would make later commands be dropped
    // too.
    mdlGlobalVars::blnRadioBusy() = false;
}

// The root hub answers its first frames wrongly and refuses the name; the relay hub stays silent.
class FaultyHubs : public HubRadio
{
protected:
    // Adds three fixed answers beside the scheduler value, then marks the relay hub as silent. The
    // result is turned into a QString because the second replacement works on text, and back into
    // UTF-8 at the end.
    QByteArray FieldText() const override
    {
        QString text = QString::fromUtf8(DemoFieldWith(
            QStringLiteral("<Value name=\"SchedulerType\" value=\"00\"/>"),
            QStringLiteral(
                "<Value name=\"SchedulerType\" value=\"00\"/><Answer frame=\"10\" value=\"9001\"/>"
                "<Answer frame=\"11011101\" value=\"9101\"/><Answer frame=\"15\" value=\"9501\"/>")));
        return text
            .replace(QStringLiteral("name=\"Relay hub\""), QStringLiteral("name=\"Relay hub\" silent=\"1\""))
            .toUtf8();
    }
};

TEST_F(FaultyHubs, AWrongAnswerOrSilenceAtTheFirstExchangeIsShownAndNothingIsStored)
{
    // Each case names its filter because the hubs are listed in different places: the root hub
    // under "Unassigned", its relay under the root hub's own item.
    const struct
    {
        const char* what;
        QString hub;
        QString filter;
        const char* key;
        QString error;
    } cases[] = {
        {"read, wrong frame", kRootHub, kNoConcentrator, "cmdReadNQZParams", Text(kTextWrongAnswer)},
        {"write, wrong frame", kRootHub, kNoConcentrator, "cmdWriteNQZParams", Text(kTextWrongAnswer)},
        {"read, silent", kRelayHub, KeyOf(kRootHub), "cmdReadNQZParams",
         QStringLiteral("Device is not responding or weak connection")},
        {"write, silent", kRelayHub, KeyOf(kRootHub), "cmdWriteNQZParams",
         QStringLiteral("Device is not responding or weak connection")},
        {"clock, silent", kRelayHub, KeyOf(kRootHub), "cmdUpdateNQZDateTime",
         QStringLiteral("Device is not responding or weak connection")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseFilter(c.filter);
        SelectHubs({c.hub});
        // The cases share one panel, so errors and boxes are emptied after the selection and
        // before the click. What is counted then belongs to this command alone.
        errorWindow.shown.clear();
        ClearPrompts();
        ASSERT_TRUE(ClickHubButton(c.key));
        ASSERT_EQ(errorWindow.shown.size(), 1);
        // Only the beginning is compared, as the description may go on after the message.
        EXPECT_TRUE(errorWindow.records().first().description.startsWith(c.error))
            << errorWindow.records().first().description.toStdString();
        EXPECT_EQ(errorWindow.records().first().number, 666);
        // Neither the database nor the loaded record may say the hub is up to date after a failed
        // exchange. Several cases use the same hub, so a flag wrongly set by one would also fail
        // the next.
        EXPECT_EQ(StoredUpdated(c.hub), 0);
        EXPECT_FALSE(Hub(c.hub)->blnMisAJour);
        // Were the flag left set after a failure, the next case's command would be dropped without
        // an error.
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }
}

// A table clear the hub does not answer is shown once; nothing is stored as cleared.
TEST_F(FaultyHubs, AClearTheHubDoesNotAnswerIsShownOnceAndStoresNothing)
{
    ChooseFilter(KeyOf(kRootHub));
    SelectHubs({kRelayHub});
    errorWindow.shown.clear();
    ClearPrompts();
    ASSERT_TRUE(ClickHubButton("cmdClearNQZTable"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmTable)});
    // One error for the whole command: the failed erase must not be reported again by a later
    // step.
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_TRUE(errorWindow.records().first().description.startsWith(
        QStringLiteral("Device is not responding or weak connection")))
        << errorWindow.records().first().description.toStdString();
    EXPECT_EQ(StoredUpdated(kRelayHub), 0);
    EXPECT_FALSE(Hub(kRelayHub)->blnMisAJour);
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

// Only the name is refused: the hub took the schedule and the data kind.
class NameRefusingHub : public HubRadio
{
protected:
    // Adds the refusal of the name alone, so the exchanges before it succeed and the write fails
    // part way.
    QByteArray FieldText() const override
    {
        return DemoFieldWith(QStringLiteral("<Value name=\"SchedulerType\" value=\"00\"/>"),
                             QStringLiteral("<Value name=\"SchedulerType\" value=\"00\"/>"
                                            "<Answer frame=\"15\" value=\"9501\"/>"));
    }
};

TEST_F(NameRefusingHub, AWriteRefusedAtTheNameHasAlreadyStoredTheHubAsConfigured)
{
    SelectHubs({kRootHub});
    // Command type 1 is what the field holds as data kind "01" below, which proves that this part
    // reached the hub before the refusal.
    Hub(kRootHub)->lngTypeCommandID = 1;
    Hub(kRootHub)->strStartLectureDate = QStringLiteral("7/20/2009 6:00:00 AM");
    ASSERT_TRUE(ClickHubButton("cmdWriteNQZParams"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextConfirmParameters)}) << "no success";
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_TRUE(errorWindow.records().first().description.startsWith(Text(kTextWrongAnswer))) << Shown();
    // The hub is stored as configured before its name is sent, so the flag is 1 although the
    // command ends in an error. Moving that store behind the name would change this result.
    EXPECT_EQ(StoredUpdated(kRootHub), 1);
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("DataKind")), QStringLiteral("01"));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

} // namespace
} // namespace dialogstest
