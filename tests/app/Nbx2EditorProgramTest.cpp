// The NBX2 editor as a user reaches it in the program: the main window on its own wiring, the demo
// network stored, meters paired on Meter Harbour's four inputs, the pulse-meter panel built, its
// Profile button clicked, then the editor's data-log list asking for the graph.
#include "ProfileEditorProgramFixture.h"

#include "support/FakeErrorDisplay.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "drivers/RadioField.h"
#include "model/mdlPulseWeight.h"
#include "platform/ui/TabbedDialog.h"
#include "profiles/frmRZQProfileNBX2.h"
#include "radio/EndModuleReader.h"
#include "views/frmGraph.h"
#include "views/uclLog.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

using Nbx2EditorProgramTest = apptest::ProfileEditorProgramTest;

// The editor answers inside a modal call, so everything about it is gathered in the callback given
// to answerModal and kept in locals; the assertions follow once the click on the Profile button
// has returned.
TEST_F(Nbx2EditorProgramTest, TheProfileButtonOfMeterHarbourOpensTheNbx2EditorWhoseGraphRequestShowsTheModule)
{
    // A fatal assertion inside a helper only leaves that helper; the wrapper ends the test too, so
    // nothing below runs on a program that did not open.
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(testsupport::installEditionFiles());
    // The placeholders take the input, the reference and the radio address in that order, so the
    // first pass stores index A with reference Harbour-A. The module's id comes from the SELECT,
    // which inserts no row when no equipment has that address.
    for (const char* input : {"A", "B", "C", "D"})
        ASSERT_TRUE(Exec(
            QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID, "
                           "MTS_APPAIRE, MTS_POIDS_IMPULSION, MTS_EUD_ID) SELECT EQP_ID, ?, ?, 1, 1, "
                           "1, 2003 FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"),
            {Param(adChar, QString::fromLatin1(input)),
             Param(adChar, QStringLiteral("Harbour-") + QLatin1String(input)), Param(adChar, kHarbour)}));
    DeviceView* view = PanelView(kPulseMeterPanel, kHarbour);
    ASSERT_NE(view, nullptr);

    QString module, results;
    bool published = false, nbx2 = false;
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* editor = qobject_cast<profiles::frmRZQProfileNBX2*>(window);
        nbx2 = editor != nullptr;
        // Any other window is left at once with nbx2 still false, so a wrong editor shows up as a
        // failed expectation below instead of a null pointer being used here.
        if (!editor) return 0;
        module = dynamic_cast<EndModuleReader*>(editor->property("RivloModule").value<QObject*>())->address();
        // Compared while the editor is open, because after it closes the pointer is expected to be
        // null again.
        published = mdlPulseWeight::objActiveProfileForm == editor;
        // Copied before any button of the editor is clicked, so the text can only come from the
        // opening read.
        results = editor->txt_DSP_RESULTS->toPlainText();
        EXPECT_TRUE(testsupport::saveArtifact(editor, QStringLiteral("rzq-nbx2-in-program")));
        // The data-log list's graph request closes the editor and shows this module's graph.
        editor->LogPage()->btnShowGraph->click();
        return 0;
    });
    display->shown.clear();
    // The capture encloses the click alone, and it has to be ended by GetCapturedStderr before
    // another one can start.
    testing::internal::CaptureStderr();
    view->ProfileButton()->click();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("not installed"), std::string::npos) << said;
    EXPECT_TRUE(nbx2);
    EXPECT_EQ(module, kHarbour);
    EXPECT_TRUE(published);
    EXPECT_EQ(mdlPulseWeight::objActiveProfileForm, nullptr);
    EXPECT_TRUE(results.contains(QStringLiteral("  F()  : \"GetProfile\""))) << results.toStdString();
    frmGraph* graph = nullptr;
    // The graph is a window of its own, so it is looked for among the top-level widgets; hidden
    // ones do not count.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<frmGraph*>(window); candidate && candidate->isVisible())
            graph = candidate;
    ASSERT_NE(graph, nullptr) << "no results graph";
    QStringList addresses;
    ASSERT_TRUE(graph->Modules());
    // The collection counts from 1: with a single module the loop runs once, for item 1.
    for (int i = 1; i <= graph->Modules()->Count(); ++i)
        addresses.append((*graph->Modules()->Item(i))->address());
    // The whole list is compared, so an extra module or the same one twice fails as well as a
    // missing one.
    EXPECT_EQ(addresses, QStringList{kHarbour});
    graph->close();
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

// Dates the module never gave stay "Date not initialized", also after a write has carried them.
TEST_F(Nbx2EditorProgramTest, DatesNotReadShowDateNotInitializedAfterAWriteAndAReadOfZeros)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(testsupport::installEditionFiles());
    for (const char* input : {"A", "B", "C", "D"})
        ASSERT_TRUE(PairMeter(kHarbour, QLatin1String(input),
                              QStringLiteral("Harbour-") + QLatin1String(input), 1, 2003));
    const auto field = drivers::RadioField::Instance();
    // Both dates are held as fourteen zeros before the editor opens, so its reads meet them from
    // the start.
    ASSERT_TRUE(field->SetHeld(kHarbour, QStringLiteral("Date"), QString(14, QLatin1Char('0'))));
    ASSERT_TRUE(field->SetHeld(kHarbour, QStringLiteral("LastLoggedExtendedIndexDate"),
                               QString(14, QLatin1Char('0'))));
    DeviceView* view = PanelView(kPulseMeterPanel, kHarbour);
    ASSERT_NE(view, nullptr);
    struct Seen
    {
        QString battery;
        // Each flag is true only when the label is shown in place of its date picker.
        bool logged = false, extended = false;
    };
    QList<std::pair<const char*, Seen>> seen;
    QString clock;
    // Starts as true so that a callback that never reaches the clock read fails the check below.
    bool clockEnabled = true;
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* e = qobject_cast<profiles::frmRZQProfileNBX2*>(window);
        if (!e) return 0;
        auto look = [&](const char* step) {
            // isHidden tells whether the widget itself was hidden, whereas isVisible would also be
            // false for a widget on a tab page that is not in front.
            seen.append(
                {step,
                 {e->txt_GetBatteryLifeDate->text(), !e->lblNoDate->isHidden() && e->DTPicker3->isHidden(),
                  !e->lblNoDate2->isHidden() && e->DTPicker2->isHidden()}});
        };
        look("opened");
        // The write comes before the reads, so the later looks would reveal a placeholder date
        // that it had turned into a real one.
        e->cmd_SET_APPLICATIVE_STATUS->click();
        look("status written");
        e->cmd_GET_Datalog->click();
        look("data log read");
        e->cmd_Get_Extended_Index->click();
        look("extended log of zeros read");
        e->cmd_GET_OPERATING_MODE->click();
        look("operating mode read");
        // A clock of zeros is no date: the box is empty, never the zero date.
        e->cmd_GET_DATE->click();
        clock = e->DTP_Date->text();
        clockEnabled = e->DTP_Date->isEnabled();
        // The page is changed only for the saved picture, after all the looks are taken.
        e->MainTabs()->setCurrentIndex(1);
        EXPECT_TRUE(testsupport::saveArtifact(e, QStringLiteral("rzq-nbx2-dates-not-read")));
        return 0;
    });
    view->ProfileButton()->click();
    EXPECT_EQ(clock.trimmed(), QString());
    EXPECT_FALSE(clockEnabled);
    // Without this count an editor that never opened would leave the list empty and the loop below
    // would pass without checking anything.
    ASSERT_EQ(seen.size(), 5);
    for (const auto& [step, s] : seen) {
        // Adds the step's name to a failure, since the same three checks run for all five looks.
        SCOPED_TRACE(step);
        EXPECT_EQ(s.battery, QStringLiteral("Date not initialized"));
        EXPECT_TRUE(s.logged);
        EXPECT_TRUE(s.extended);
    }
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

// The KEPL editor's pulse-weight write leaves "SetPulseWeight" behind; the NBX2 editor opened next
// reads its profile without an error and the stale write touches no meter.
TEST_F(Nbx2EditorProgramTest, AWriteLeftByTheKeplEditorDoesNotFailTheNextNbx2EditorsOpeningRead)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(testsupport::installEditionFiles());
    for (const char* input : {"A", "B", "C", "D"})
        ASSERT_TRUE(PairMeter(kHarbour, QLatin1String(input),
                              QStringLiteral("Harbour-") + QLatin1String(input), 1, 2003));
    DeviceView* view = PanelView(kPulseMeterPanel, kHarbour);
    ASSERT_NE(view, nullptr);
    QString results;
    testsupport::prompts().answerModal([&](QWidget* window) {
        if (auto* editor = qobject_cast<profiles::frmRZQProfileNBX2*>(window))
            results = editor->txt_DSP_RESULTS->toPlainText();
        return 0;
    });
    display->shown.clear();
    // Set by hand just before the click, which stands in for the KEPL editor's write without
    // opening that editor.
    mdlPulseWeight::strPulseMeterCommand = QStringLiteral("SetPulseWeight");
    view->ProfileButton()->click();
    // The text stays empty if another window opened, so this also proves that the NBX2 editor was
    // reached.
    EXPECT_TRUE(results.contains(QStringLiteral("  F()  : \"GetProfile\""))) << results.toStdString();
    EXPECT_TRUE(mdlPulseWeight::strPulseMeterCommand.isEmpty());
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
    // The inner query sorts by input before the rows are joined into one text, so a missing meter
    // or a changed MTS_EUD_ID on a single input, such as B, alters the result.
    EXPECT_EQ(apptest::scalar(QStringLiteral("SELECT GROUP_CONCAT(MTS_INDEX || ' ' || MTS_EUD_ID, ', ') FROM "
                                             "(SELECT * FROM MATERIELS INNER JOIN EQUIPEMENTS ON "
                                             "MTS_MFX_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO = '%1' "
                                             "ORDER BY MTS_INDEX)")
                                  .arg(kHarbour)),
              QStringLiteral("A 2003, B 2003, C 2003, D 2003"));
}

} // namespace
