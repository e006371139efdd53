// The data-logger editor as a whole and its General tab's operating mode and application status,
// with its end-of-battery-life date.
#include "DataLoggerFixture.h"

#include "core/mdlResources.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleFinal.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "profiles/ProfileEditors.h"
#include "support/FakeDeviceProfileEditors.h"
#include "support/TextFit.h"
#include "support/UserInput.h"
#include "views/uclLog.h"

#include <QCheckBox>
#include <QPointer>

namespace profilestest {
namespace {

using DataLoggerEditor = DataLoggerTest;
using DataLoggerEditorTestWindow = profiles::frmDQXProfile;

// What Valve logger answers to a read of its operating mode before anything was written to it. The
// attributes stand in single quotes, while the editor's own write request uses double quotes, so
// the two texts cannot be compared with each other.
const QString kOperationModes =
    QStringLiteral("<OperationModes BatteryLifeAlarm='False' PeriodicalEmission='False' "
                   "DatalogMode='False' SendAlarm='False' />");

// Gives the texts in list order, so one comparison checks the count, the order and the wording of
// the entries together.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// The states come back in the order the boxes are passed, so the expected list must follow the
// same order.
QList<Qt::CheckState> States(std::initializer_list<profiles::TriStateCheckBox*> boxes)
{
    QList<Qt::CheckState> states;
    for (auto* box : boxes)
        states.append(box->Value());
    return states;
}

// Checks what handing a module to the window sets up before any click: captions, lists, and the
// same reader given to the window and to its log page.
TEST_F(DataLoggerEditor, TheLoadTranslatesFillsTheListsAndHidesTheGraphButton)
{
    auto reader = LoggerReader();
    auto window = OpenLogger(reader);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Valve logger profile"));
    EXPECT_EQ(window->objectName(), QStringLiteral("frmDQXProfile"));
    EXPECT_EQ(window->TabStrip()->objectName(), QStringLiteral("tstrpCQZProLog"));
    EXPECT_EQ(Items(window->cbo_Alarm_Alarm_Config_Nb_Rep), QStringList({"0", "1", "2", "3"}));
    // The list is filled but nothing is chosen, so an untouched box reads as empty and not as 0.
    EXPECT_TRUE(window->cbo_Alarm_Alarm_Config_Nb_Rep->currentText().isEmpty());
    EXPECT_EQ(window->txt_GetBatteryLifeDate->text(), QStringLiteral("Date not initialized"));
    // The window is never shown here, so isVisible would be false for any widget in it.
    // isVisibleTo asks whether the button would appear once its page does, which tells a hidden
    // button from an unshown window.
    EXPECT_FALSE(window->LogPage()->btnShowGraph->isVisibleTo(window->LogPage()));
    EXPECT_EQ(window->LogPage()->Module(), reader);
    EXPECT_EQ(window->DatrixModule(), reader);
    // The module can also be reached through Qt's property system, as a plain QObject pointer to
    // the same reader.
    EXPECT_EQ(window->property("DatrixModule").value<QObject*>(), reader.get());
    const QStringList tabs = {window->SSTab1->tabText(0), window->SSTab1->tabText(1),
                              window->SSTab1->tabText(2)};
    // A single ampersand in a Qt tab text marks a shortcut letter, as in &Output parameters; the
    // doubled one is drawn as one real ampersand.
    EXPECT_EQ(tabs, QStringList({"General", "Data logging", "I/O && alarms"}));
    EXPECT_EQ(window->SSTab3->tabText(0), QStringLiteral("I/O parameters"));
    EXPECT_EQ(window->SSTabIOParams->tabText(1), QStringLiteral("&Output parameters"));
    EXPECT_EQ(window->chkTORConflictDetect->text(), QStringLiteral("TOR conflict detect"));
    EXPECT_EQ(window->chkSavingDelayOpenContact.at(0)->text(),
              QStringLiteral("Save when open duration reached:"));
    // Only the first box of the row carries the caption checked above; the second has none.
    EXPECT_TRUE(window->chkSavingDelayOpenContact.at(1)->text().isEmpty());
    // Nothing is known of the module yet: every flag is greyed, every field empty.
    for (auto* box : window->findChildren<profiles::TriStateCheckBox*>())
        EXPECT_EQ(box->Value(), Qt::PartiallyChecked) << box->objectName().toStdString();
    // The + joins the two lists into one, so the loop covers the input and the output durations.
    for (QLineEdit* box : window->tbxStabilityDurationInput + window->tbxImpulseDurationOutput)
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(Sent().isEmpty());
}

// The name stands first in the English caption and last in the French one, so it has to be put
// into the translated text, not added at a fixed end. The name is set on the reader before the
// window opens, because the title is made when the window takes the module.
TEST_F(DataLoggerEditor, TheCaptionPutsTheModulesNameForTheFamilyWordInEitherLanguage)
{
    auto reader = LoggerReader();
    reader->ModuleFinal()->strNom = QStringLiteral("Logger 7");
    EXPECT_EQ(OpenLogger(reader)->windowTitle(), QStringLiteral("Logger 7 profile"));
    // The language is a static setting and is changed between two windows: the English one lived
    // only for the statement above, and the next one loads its texts in French.
    mdlResources::lngLanguageID = 1036;
    auto french = OpenLogger(reader);
    EXPECT_EQ(french->windowTitle(), QStringLiteral("Profil de Logger 7"));
    EXPECT_EQ(french->TabStrip()->TabCaption(1), mdlResources::GetResString(20710));
    EXPECT_TRUE(testsupport::saveArtifact(french.get(), QStringLiteral("datalogger-editor-general-fr")));
    // The picture shows only the page in front, so the third main tab is turned to before the
    // second one is saved.
    french->SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(testsupport::saveArtifact(french.get(), QStringLiteral("datalogger-editor-inputs-fr")));
}

// The window is constructed but never given a module, so the load has not run: the list is empty,
// the title is still the text 20795, and the graph button has not been hidden yet. The module it
// holds is not null but has no address.
TEST_F(DataLoggerEditor, WithoutAModuleTheWindowStaysUnloaded)
{
    DataLoggerEditorTestWindow window;
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(window.cbo_Alarm_Alarm_Config_Nb_Rep->count(), 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("20795"));
    EXPECT_TRUE(window.LogPage()->btnShowGraph->isVisibleTo(window.LogPage()));
    ASSERT_NE(window.DatrixModule(), nullptr);
    EXPECT_TRUE(window.DatrixModule()->address().isEmpty());
    // A command on the empty module reaches no module and ends in the trap.
    CreateLorvane(link);
    Click(window.cmd_GET_OPERATING_MODE);
    // The error ends as one shown entry, made of the handler's name and the error number; it does
    // not leave the click as an exception.
    EXPECT_EQ(ShownErrors(), QStringList({"cmd_GET_OPERATING_MODE_Click: 91"}));
    EXPECT_EQ(display.records().first().module, QStringLiteral("frmDQXProfile"));
}

// The editor is opened through the general opener, as the rest of the program does it. The first
// window must outlive its own call and be gone after the second, and the second must start with an
// empty results box.
TEST_F(DataLoggerEditor, TheOpenerMakesANewWindowForEachClick)
{
    profiles::ProfileEditors editors;
    // The opener reaches the editors through this seam, so it must be in place before the first
    // call and stay in scope until the last.
    testsupport::InstalledSeam<DeviceProfileEditors> installed{&editors};
    auto reader = LoggerReader();
    QString caption, results;
    bool graphHidden = false;
    // The callback stands in for the user while the modal window is up. It copies what it sees
    // into locals, so the checks can run after the call has returned.
    testsupport::prompts().answerModal([&](QWidget* shown) {
        auto* window = static_cast<DataLoggerEditorTestWindow*>(shown);
        caption = window->windowTitle();
        graphHidden = !window->LogPage()->btnShowGraph->isVisibleTo(window->LogPage());
        Click(window->cmd_GET_OPERATING_MODE);
        results = window->ResultsText();
        return 0;
    });
    EXPECT_TRUE(OpenDeviceProfileEditor(ProfileEditorKind::Datrix, reader, nullptr));
    EXPECT_EQ(caption, QStringLiteral("Valve logger profile"));
    EXPECT_TRUE(graphHidden);
    EXPECT_EQ(results, QStringLiteral("\r\n") + kOperationModes + QStringLiteral("\r\n"));
    // A QPointer turns null when its object is destroyed. It is valid here, after the first call
    // returned, and null after the second, which shows that the old window was replaced and not
    // used again.
    QPointer<DataLoggerEditorTestWindow> first = editors.DataLoggerEditor();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->DatrixModule(), reader);

    testsupport::prompts().answerModal([&](QWidget* shown) {
        results = static_cast<DataLoggerEditorTestWindow*>(shown)->ResultsText();
        return 0;
    });
    EXPECT_TRUE(OpenDeviceProfileEditor(ProfileEditorKind::Datrix, reader, nullptr));
    EXPECT_FALSE(first);
    ASSERT_TRUE(editors.DataLoggerEditor());
    EXPECT_TRUE(results.isEmpty());
    // The one request is the click in the first window. Opening either window sent nothing. The
    // space after the name stands before an empty request.
    EXPECT_EQ(Sent(), QStringList({"GetOperatingMode "}));
}

// Follows four flags through the places that keep them: boxes, request, module, profile and
// database record. The later blocks build on the first write, so their order matters.
TEST_F(DataLoggerEditor, OperatingModeRoundTripsWithTheModuleItsProfileAndItsRecord)
{
    auto reader = LoggerReader();
    auto window = OpenLogger(reader);
    // The boxes are still greyed, and a greyed box is no answer, so the write is refused with one
    // message and nothing is sent.
    Click(window->cmd_SET_OPERATING_MODE);
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList({"Please make sure that each parameter is specified correctly."}));
    EXPECT_TRUE(Sent().isEmpty());

    Set(window->chkBatteryLifeAlarm, true);
    Set(window->chkPeriodicalEmission, false);
    Set(window->chkDatalogMode, true);
    Set(window->chkSendAlarm, true);
    Click(window->cmd_SET_OPERATING_MODE);
    const QString request =
        QStringLiteral("<OperationModes BatteryLifeAlarm=\"True\" PeriodicalEmission=\"False\" "
                       "DatalogMode=\"True\" SendAlarm=\"True\" />");
    EXPECT_EQ(Sent(), QStringList({"SetOperatingMode " + request}));
    EXPECT_EQ(field->Held(kValveLogger, QStringLiteral("OperationModes.DatalogMode")),
              QStringLiteral("True"));

    // A second window starts from what the profile keeps.
    auto second = OpenLogger(reader);
    // No button was clicked in this window: the ticks come from the reader's profile, which the
    // write has filled.
    EXPECT_EQ(States({second->chkBatteryLifeAlarm, second->chkPeriodicalEmission, second->chkDatalogMode,
                      second->chkSendAlarm}),
              QList<Qt::CheckState>({Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked}));
    // The tick is taken out in the box only, without a write. The read must bring it back, because
    // the module still holds True.
    Set(window->chkSendAlarm, false);
    Click(window->cmd_GET_OPERATING_MODE);
    EXPECT_EQ(window->chkSendAlarm->Value(), Qt::Checked);
    EXPECT_TRUE(reader->Profile()->OperationMode()->SendAlarm());
    EXPECT_FALSE(reader->Profile()->OperationMode()->PeriodicalEmission());
    // The row is read straight from the table, so the check does not rest on the object in memory
    // alone; the next line then compares the two.
    Recordset rs = Query(QStringLiteral("SELECT MFX_OP_MODE FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
                         {Param(adInteger, reader->ModuleFinal()->lngEquipementId)});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).toString(), reader->ModuleFinal()->strOperationMode);
    // Read from the right, the last four digits are 1, 0, 1, 1, which match battery alarm True,
    // periodical emission False, datalog True and send alarm True, in the order of the request.
    EXPECT_EQ(reader->ModuleFinal()->strOperationMode, QStringLiteral("00001101"));
    EXPECT_TRUE(display.records().isEmpty());

    // An answer of another root is refused: one record, nothing shown (the results box too),
    // nothing changed.
    Set(window->chkSendAlarm, false);
    AnswerOnce(kValveLogger, QStringLiteral("<Status BatteryLife='True' />"));
    const QString before = window->ResultsText();
    Click(window->cmd_GET_OPERATING_MODE);
    EXPECT_EQ(window->ResultsText(), before);
    EXPECT_EQ(display.records().size(), 1);
    // The box was unticked by hand just before while the profile still holds True. Both keep their
    // values, so the refused answer touched neither.
    EXPECT_EQ(window->chkSendAlarm->Value(), Qt::Unchecked);
    EXPECT_TRUE(reader->Profile()->OperationMode()->SendAlarm());
    // Nor does it on a module whose profile never held an operating mode.
    auto fresh = OpenLogger();
    AnswerOnce(kValveLogger, QStringLiteral("<Status BatteryLife='True' />"));
    Click(fresh->cmd_GET_OPERATING_MODE);
    // This window has its own reader, on which no operating mode was read or written. The boxes
    // stay greyed and the mode stays not updated, so a refused answer does not leave a set of
    // False flags behind.
    EXPECT_EQ(States({fresh->chkBatteryLifeAlarm, fresh->chkPeriodicalEmission, fresh->chkDatalogMode,
                      fresh->chkSendAlarm}),
              QList<Qt::CheckState>(4, Qt::PartiallyChecked));
    EXPECT_FALSE(fresh->DatrixModule()->Profile()->OperationMode()->isUpdated());
}

// A flag has three states: True and False in any of the letter cases used here, and greyed for the
// rest. The write is held back until the last greyed box has been settled.
TEST_F(DataLoggerEditor, AStatusReadTicksUnticksAndGreysAndAWriteWaitsForTheGreyedBoxes)
{
    auto window = OpenLogger();
    // One attribute for each case: true ticks and FALSE unticks, so case does not matter; 1 is not
    // taken as True and greys its box; TORConflictDetect is left out and greys as well.
    const QString answer =
        QStringLiteral("<Status BatteryLife='true' InputUnstable='FALSE' ResetDetected='1' />");
    AnswerOnce(kValveLogger, answer);
    Click(window->cmd_GET_APPLICATIVE_STATUS);
    EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\n") + answer + QStringLiteral("\r\n"));
    EXPECT_EQ(
        States({window->chkBatteryLife, window->chkInputUnstable, window->chkTORConflictDetect,
                window->chkResetDetected}),
        QList<Qt::CheckState>({Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked, Qt::PartiallyChecked}));
    // The read's own request is dropped, so the list checked below can show that the refused
    // writes sent nothing.
    scripted->requests.clear();
    // Two boxes are greyed at this click and one at the next. Both are refused, which gives the
    // same message twice.
    Click(window->cmd_SET_APPLICATIVE_STATUS);
    Set(window->chkTORConflictDetect, true);
    Click(window->cmd_SET_APPLICATIVE_STATUS);
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList(2, QStringLiteral("Please make sure that each parameter is specified correctly.")));
    EXPECT_TRUE(Sent().isEmpty());
    Set(window->chkResetDetected, false);
    Click(window->cmd_SET_APPLICATIVE_STATUS);
    const QString request = QStringLiteral("<Status BatteryLife=\"True\" InputUnstable=\"False\" "
                                           "TORConflictDetect=\"True\" ResetDetected=\"False\" />");
    EXPECT_EQ(Sent(), QStringList({"SetApplicationStatus " + request}));
    // The module answers what it now holds in place of the request.
    EXPECT_TRUE(
        window->ResultsText().endsWith(QStringLiteral("\r\n<Status BatteryLife='True' InputUnstable='False' "
                                                      "TORConflictDetect='True' ResetDetected='False' />")));

    // Read back from the module in a new window.
    auto second = OpenLogger();
    // This window has a reader of its own, so the ticks can only come from the module's answer to
    // this read.
    Click(second->cmd_GET_APPLICATIVE_STATUS);
    EXPECT_EQ(States({second->chkBatteryLife, second->chkInputUnstable, second->chkTORConflictDetect,
                      second->chkResetDetected}),
              QList<Qt::CheckState>({Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
    EXPECT_TRUE(display.records().isEmpty());
}

// A read appends a line break, the answer, another line break and the error text. One of the two
// parts is empty: on failure the answer, on success the error.
TEST_F(DataLoggerEditor, AFailedReadAppendsAnEmptyLineAndTheErrorText)
{
    auto window = OpenLogger();
    field->SetSilent(kValveLogger, true);
    Click(window->cmd_GET_OPERATING_MODE);
    Click(window->cmd_GET_APPLICATIVE_STATUS);
    // Two failed reads, each giving two line breaks and then the error. Nothing parts the first
    // text from the second but the second's own line breaks.
    EXPECT_EQ(window->ResultsText(),
              QStringLiteral("\r\n\r\nDevice is not responding or weak connection\r\n\r\nDevice is not "
                             "responding or weak connection"));
    EXPECT_EQ(window->chkBatteryLife->Value(), Qt::PartiallyChecked);
    EXPECT_TRUE(display.records().isEmpty());
    // The box only grows, so it is emptied for the next comparison to see one read alone.
    Click(window->ClearResults());
    field->SetSilent(kValveLogger, false);
    Click(window->cmd_GET_OPERATING_MODE);
    EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\n") + kOperationModes + QStringLiteral("\r\n"));
}

// The good-charge message belongs to one case only: the module was reached and refused the read.
// Silence or a closed port says nothing about the battery, so those rows expect no message, just
// the error text.
TEST_F(DataLoggerEditor, TheEndOfBatteryLifeDateSaysTheChargeIsGoodUnlessTheExchangeFailed)
{
    struct Row
    {
        const char* what;
        // Prepares the field for the row. It runs after the window is open, so the fault meets the
        // click and not the opening.
        std::function<void()> apply;
        QString shown;
        QStringList messages;
        QString appended;
    };
    const Row rows[] = {
        // Valve logger recorded none: the field file refuses the read.
        {"refused",
         [] {},
         "Date not initialized",
         {"The battery charge is good."},
         "\r\n\r\nno end of battery life recorded"},
        {"silent",
         [this] { field->SetSilent(kValveLogger, true); },
         "Date not initialized",
         {},
         "\r\n\r\nDevice is not responding or weak connection"},
        {"closed port",
         [this] { field->ClosePort(); },
         "Date not initialized",
         {},
         "\r\n\r\nrs232 communication error"},
        {"a date",
         [this] {
             AnswerOnce(kValveLogger, QStringLiteral("<BatteryLifeDate DeadBatteryDate='14/06/2011' />"));
         },
         "14/06/2011",
         {},
         "\r\n<BatteryLifeDate DeadBatteryDate='14/06/2011' />\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        auto window = OpenLogger();
        // A box that only shows (read-only or a label): a marker set, as no typing reaches it.
        window->txt_GetBatteryLifeDate->setText(QStringLiteral("before"));
        row.apply();
        Click(window->cmd_GetBatteryLifeDate);
        // The marker put in before must be gone. This shows that the handler wrote the text
        // itself, also where it writes the same words that the load put there.
        EXPECT_EQ(window->txt_GetBatteryLifeDate->text(), row.shown);
        EXPECT_EQ(testsupport::prompts().messages(), row.messages);
        EXPECT_EQ(window->ResultsText(), row.appended);
        // Silence and a closed port belong to the shared field, not to the window, so both are
        // undone here or the next row would fail for the wrong reason.
        field->SetSilent(kValveLogger, false);
        OpenPort();
    }
    EXPECT_TRUE(display.records().isEmpty());
}

// Turns to each page by clicks, saves a picture of it and gathers texts that do not fit. The reads
// come first so that pages are measured with values in them.
TEST_F(DataLoggerEditor, EachTabAndPageAsShown)
{
    auto window = OpenLogger();
    Click(window->cmd_GET_OPERATING_MODE);
    struct Page
    {
        int main;
        // A pointer to member names which tab dialog of the window holds the page, so the table
        // can be compared with SSTab3 below and applied to the window at hand.
        platform::TabbedDialog* DataLoggerEditorTestWindow::*inner;
        int index;
        const char* name;
    };
    const Page pages[] = {
        {0, &DataLoggerEditorTestWindow::SSTab2, 0, "operating-mode"},
        {0, &DataLoggerEditorTestWindow::SSTab2, 1, "status"},
        {0, &DataLoggerEditorTestWindow::SSTab2, 2, "clock"},
        {1, &DataLoggerEditorTestWindow::SSTab4, 0, "datalog"},
        {1, &DataLoggerEditorTestWindow::SSTab4, 1, "extended-log"},
        {2, &DataLoggerEditorTestWindow::SSTabIOParams, 0, "inputs"},
        {2, &DataLoggerEditorTestWindow::SSTabIOParams, 1, "outputs"},
        {2, &DataLoggerEditorTestWindow::SSTab3, 1, "alarm-configuration"},
        {2, &DataLoggerEditorTestWindow::SSTab3, 2, "battery"},
    };
    Click(window->cmd_GET_DATALOG);
    Click(window->cmd_GetInputParameters);
    Click(window->cmd_GetOutputParams);
    Click(window->cmd_GET_ALARM_CONFIG);
    window->show();
    // Cut texts are gathered over the whole run and checked once at the end, so one failure lists
    // the pages together.
    QStringList cuts;
    const auto fit = [&](const char* name) {
        for (const testsupport::CutText& cut : testsupport::cutTexts(window.get(), QLatin1String(name)))
            cuts.append(cut.where + QStringLiteral(": ") + cut.text + QStringLiteral(" (") + cut.why +
                        QLatin1Char(')'));
    };
    // Each page turned to as a user turns to it: its main tab, then its own tab, by a click.
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        testsupport::clickTab(window->SSTab1, page.main);
        // The inputs and outputs pages lie in SSTabIOParams, which itself lies on the first tab of
        // SSTab3. That tab has to be in front before the inner one can be clicked. Rows that name
        // SSTab3 skip this, as the next click turns it anyway.
        if (page.inner != &DataLoggerEditorTestWindow::SSTab3 && page.main == 2)
            testsupport::clickTab(window->SSTab3, 0);
        testsupport::clickTab((*window).*page.inner, page.index);
        // Asserted, not just expected: on the wrong page the picture would be saved under a false
        // name.
        ASSERT_EQ(window->SSTab1->currentIndex(), page.main);
        ASSERT_EQ(((*window).*page.inner)->currentIndex(), page.index);
        EXPECT_TRUE(testsupport::saveArtifact(window.get(), QStringLiteral("datalogger-editor-") +
                                                                QString::fromLatin1(page.name)));
        fit(page.name);
    }
    testsupport::clickTab(window->TabStrip(), 1);
    // clickTab counts from 0 and SelectedItem from 1, so tab 1 is item 2.
    ASSERT_EQ(window->TabStrip()->SelectedItem(), 2);
    EXPECT_TRUE(testsupport::saveArtifact(window.get(), QStringLiteral("datalogger-editor-log")));
    fit("log");
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(display.records().isEmpty());
}

} // namespace
} // namespace profilestest
