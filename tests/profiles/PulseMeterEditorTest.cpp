/*
 * Tests the editor window as a whole: what it reads on opening, how its controls follow the
 * module's model and number of inputs, how operating mode and status are written, and how
 * captions, pages and the log face behave. Opening sends one operating-mode read when the module's
 * profile has no mode yet; the answer stays in the profile, so a later window on the same module
 * object needs no exchange. Tests therefore count the requests of an opening or clear them before
 * the click they examine. The language is shared state in mdlResources and is set before a window
 * opens.
 */
#include "PulseMeterFixture.h"

#include "core/mdlResources.h"
#include "model/clsMdlApplicationStatus.h"
#include "model/clsMdlOperationMode.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "views/uclLog.h"

#include <QGroupBox>
#include <QLabel>

namespace profilestest {
namespace {

using PulseMeterEditor = PulseMeterTest;

// The operation an opening sends, by the name Operations() lists.
const QString kReadMode = QStringLiteral("GetOperatingMode");

// The profile belongs to the module object and not to the window, so what the first window read
// must serve the second without any request.
TEST_F(PulseMeterEditor, AProfileWithoutOperatingModeIsReadOnceAtOpeningAndNotAgainLater)
{
    // Kept in a variable so that both windows get the same module object, and with it the same
    // profile.
    auto reader = Meter(kChurch);
    auto window = OpenEditor(reader);
    EXPECT_EQ(Operations(), QStringList({kReadMode}));
    EXPECT_EQ(window->tbxNbCounters->text(), QStringLiteral("2"));
    EXPECT_TRUE(window->cmd_SET_OPERATING_MODE->isEnabled());
    EXPECT_TRUE(window->ResultsText().startsWith(QStringLiteral("\r\n<OperationModes NbCounters='2'")))
        << window->ResultsText().toStdString();
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Meter Church profile"));
    EXPECT_EQ(window->objectName(), QStringLiteral("frmRZQProfile"));
    EXPECT_EQ(window->ProfilePage()->objectName(), QStringLiteral("frmCQZProfile"));
    // The module can also be reached as a property of the window, and must be the very same
    // object.
    EXPECT_EQ(window->property("RivloModule").value<QObject*>(), reader.get());
    // The first window is gone before the second opens, so the values can only come from the
    // profile in reader.
    window.reset();

    // A second opening shows what the first read, with no exchange.
    auto again = OpenEditor(reader);
    EXPECT_TRUE(Operations().isEmpty()) << Operations().join(", ").toStdString();
    EXPECT_EQ(again->tbxNbCounters->text(), QStringLiteral("2"));
    // The index in Option1 is the logging mode itself, so the first button stands for mode 0.
    EXPECT_EQ(again->Option1.at(0)->isChecked(), true);
}

// A silent module is asked once and not tried again. Its number of inputs then stays unknown, so
// the window falls back to two, and the Set button stays off because no mode was read.
TEST_F(PulseMeterEditor, AFailedReadAtOpeningLeavesTwoInputsAndTheErrorInTheResults)
{
    field->SetSilent(kPlant, true);
    auto window = OpenEditor(kPlant);
    EXPECT_EQ(Operations(), QStringList({kReadMode}));
    // the driver's failure in the user's words, not its own
    EXPECT_TRUE(
        window->ResultsText().endsWith(QStringLiteral("\r\nDevice is not responding or weak connection")))
        << window->ResultsText().toStdString();
    // Index 2 is the third input. This module shows four inputs when it answers, so the hidden
    // boxes come from the failed read.
    EXPECT_TRUE(window->cmbCoefPulse.at(2)->isHidden());
    EXPECT_TRUE(window->txt_HLS_Value.at(3)->isHidden());
    EXPECT_FALSE(window->cmd_SET_OPERATING_MODE->isEnabled());
    EXPECT_TRUE(display.records().isEmpty());
}

// The reworded error must follow the window's language, and the driver's English text must not
// slip through beside it.
TEST_F(PulseMeterEditor, AModuleThatDoesNotAnswerIsSaidInFrenchInAFrenchWindow)
{
    mdlResources::lngLanguageID = 1036;
    field->SetSilent(kPlant, true);
    auto window = OpenEditor(kPlant);
    const QString results = window->ResultsText();
    EXPECT_TRUE(results.endsWith(QStringLiteral("\r\nL'équipement ne répond pas ou la liaison est faible")))
        << results.toStdString();
    EXPECT_FALSE(results.contains(QStringLiteral("radio communication error")));
    window.reset();
    // The language is global, so it goes back to English, 1033, once the window is gone.
    mdlResources::lngLanguageID = 1033;
}

// The answer is well formed but carries a status in place of an operating mode. That still counts
// as the one try: the mode stays marked as not updated and no second request follows.
TEST_F(PulseMeterEditor, AnAnswerThatLeavesNoOperatingModeIsNotReadAgain)
{
    AnswerOnce(kChurch, QStringLiteral("<Status BatteryLife='True' />"));
    auto window = OpenEditor(kChurch);
    EXPECT_EQ(Operations(), QStringList({kReadMode}));
    EXPECT_FALSE(window->RivloModule()->Profile()->OperationMode()->isUpdated());
}

// A greyed box is a flag whose value is not known. All 17 start that way, and a status write is
// refused with text 20048 as long as one of its eight flags is grey. Clicking gives a flag a
// definite state for good, so a user cannot bring the unknown state back.
TEST_F(PulseMeterEditor, BeforeAnyReadEveryFlagIsGreyedAndAClickNeverGreysItAgain)
{
    // The module is silent during the opening, so the operating-mode read cannot settle any flag.
    field->SetSilent(kChurch, true);
    auto window = OpenEditor(kChurch);
    const QList<profiles::TriStateCheckBox*> boxes = window->findChildren<profiles::TriStateCheckBox*>();
    EXPECT_EQ(boxes.size(), 17);
    for (profiles::TriStateCheckBox* box : boxes)
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << box->objectName().toStdString();
    // The module answers again, so from here only the greyed flags can hold the write back.
    field->SetSilent(kChurch, false);
    scripted->requests.clear();
    const QList<profiles::TriStateCheckBox*> status = {window->chkBatteryLife,
                                                       window->chkWireCutA,
                                                       window->chkWireCutB,
                                                       window->chkLowLeak,
                                                       window->chkHighLeak,
                                                       window->chkReedFaultAORWireCutC,
                                                       window->chkReedFaultBORWireCutD,
                                                       window->chkReverseLeak};
    // Each pass tries the write and then settles one more box. The first try meets eight grey
    // boxes and the last just one, and both are refused.
    for (profiles::TriStateCheckBox* box : status) {
        Click(window->cmd_SET_APPLICATIVE_STATUS);
        EXPECT_EQ(Messages(), QStringList({Text(20048)}));
        box->click();
    }
    for (profiles::TriStateCheckBox* box : status) {
        // Three clicks would take an ordinary Qt tri-state box through all its states, so a return
        // to grey would show here.
        for (int i = 0; i < 3; ++i) {
            box->click();
            EXPECT_NE(box->checkState(), Qt::PartiallyChecked);
        }
    }
    // None of the eight refused tries may have reached the module.
    EXPECT_TRUE(Operations().isEmpty());
    Click(window->cmd_SET_APPLICATIVE_STATUS);
    EXPECT_EQ(Operations(), QStringList({"SetApplicationStatus"}));
}

// Takes the operating mode and then the status through write, field, profile and a new window.
// Writing the mode also switches the schedule groups: mode 2 enables the weekly group and disables
// the period group.
TEST_F(PulseMeterEditor, OperatingModeAndStatusAreWrittenReadAgainAndFoundInFieldAndProfile)
{
    auto window = OpenEditor(kChurch);
    // Typed with a leading zero on purpose: the request carries 02 as typed, while the field holds
    // the number 2.
    Type(window->tbxNbCounters, QStringLiteral("02"));
    window->Option1.at(2)->click();
    Tick(window->chkWireCutDetect, true);
    Tick(window->chkLowLeakDetect, false);
    Tick(window->chkHighLeakDetect, true);
    Tick(window->chkReedDetect, false);
    scripted->requests.clear();
    Click(window->cmd_SET_OPERATING_MODE);
    EXPECT_EQ(Sent(), QStringList({"SetOperatingMode <OperationModes NbCounters='02' DatalogMode='2' "
                                   "WireCutDetect='True' LowLeakDetect='False' HighLeakDetect='True' "
                                   "ReedDetect='False' />"}));
    EXPECT_EQ(field->Held(kChurch, QStringLiteral("DatalogMode")), QStringLiteral("2"));
    EXPECT_EQ(field->Held(kChurch, QStringLiteral("NbCounters")), QStringLiteral("2"));
    EXPECT_EQ(field->Held(kChurch, QStringLiteral("HighLeakDetect")), QStringLiteral("True"));
    const auto mode = window->RivloModule()->Profile()->OperationMode();
    EXPECT_EQ(mode->DatalogMode(), 2);
    EXPECT_TRUE(mode->HighLevelDetect());
    EXPECT_TRUE(window->fr_DTLG_Param_DOAW->isEnabled());
    EXPECT_FALSE(window->fr_DTLG_Param_DBTS->isEnabled());

    auto again = OpenEditor(Meter(kChurch));
    EXPECT_TRUE(again->Option1.at(2)->isChecked());
    EXPECT_EQ(again->chkWireCutDetect->checkState(), Qt::Checked);
    EXPECT_EQ(again->chkLowLeakDetect->checkState(), Qt::Unchecked);

    // All eight flags need a definite state or the write is refused. Only two are ticked, so a
    // flag sent under another's name would be noticed.
    for (profiles::TriStateCheckBox* box :
         {again->chkBatteryLife, again->chkWireCutA, again->chkWireCutB, again->chkLowLeak,
          again->chkHighLeak, again->chkReedFaultAORWireCutC, again->chkReedFaultBORWireCutD,
          again->chkReverseLeak})
        Tick(box, box == again->chkHighLeak || box == again->chkReverseLeak);
    scripted->requests.clear();
    Click(again->cmd_SET_APPLICATIVE_STATUS);
    EXPECT_EQ(Sent(),
              QStringList({"SetApplicationStatus <Status BatteryLife='False' WireCutA='False' "
                           "WireCutB='False' LowLeak='False' HighLeak='True' ReedFaultAORWireCutC='False' "
                           "ReedFaultBORWireCutD='False' ReverseLeak='True' />"}));
    EXPECT_EQ(field->Held(kChurch, QStringLiteral("Status.ReverseLeak")), QStringLiteral("True"));
    auto third = OpenEditor(Meter(kChurch));
    // The opening does not read the status, so this click has to come before the flags are
    // compared.
    Click(third->cmd_GET_APPLICATIVE_STATUS);
    EXPECT_TRUE(third->RivloModule()->Profile()->ApplicationStatus()->HighLeak());
    EXPECT_EQ(third->chkHighLeak->checkState(), Qt::Checked);
    EXPECT_EQ(third->chkBatteryLife->checkState(), Qt::Unchecked);
    EXPECT_TRUE(third->ResultsText().contains(QStringLiteral("\r\n\r\n<Status BatteryLife='False'")));
    EXPECT_TRUE(display.records().isEmpty());
}

// The upper limit depends on the module: kSchool refuses 3 and takes 2, kPlant takes 4 and refuses
// 5. A count of 0 or a text that is no number is refused too, while 02 passes as 2. A refusal
// shows one message and sends nothing; an accepted count sends one request and shows none.
TEST_F(PulseMeterEditor, TheCountOfInputsIsCheckedByTheModulesModel)
{
    struct Case
    {
        const QString* address;
        const char* typed;
        bool sent;
    } cases[] = {{&kSchool, "3", false}, {&kSchool, "2", true}, {&kPlant, "4", true},  {&kPlant, "0", false},
                 {&kPlant, "5", false},  {&kPlant, "x", false}, {&kChurch, "02", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto window = OpenEditor(*c.address);
        Type(window->tbxNbCounters, QString::fromLatin1(c.typed));
        scripted->requests.clear();
        // Drops messages from before the click, so the number counted below belongs to this click.
        Messages();
        Click(window->cmd_SET_OPERATING_MODE);
        EXPECT_EQ(Operations().size(), c.sent ? 1 : 0);
        EXPECT_EQ(Messages().size(), c.sent ? 0 : 1);
    }
    // A count beyond a 16-bit number, or one with a fraction, is refused by name; nothing is sent.
    auto window = OpenEditor(kChurch);
    // 99999 does not fit in 16 bits and 2.6 is no whole number. Both must end in the message that
    // gives the range, not in an error from the conversion.
    for (const char* typed : {"99999", "2.6"}) {
        SCOPED_TRACE(typed);
        Type(window->tbxNbCounters, QString::fromLatin1(typed));
        scripted->requests.clear();
        Click(window->cmd_SET_OPERATING_MODE);
        EXPECT_TRUE(Operations().isEmpty());
        EXPECT_EQ(Messages(),
                  QStringList({"No. devices must be a whole number between 1 and 4 (inclusive)"}));
    }
    EXPECT_TRUE(ShownErrors().isEmpty());
    // The refusals must leave the window usable.
    EXPECT_TRUE(window->isEnabled());
}

// Compares five modules. The number of inputs decides whether the controls of inputs 3 and 4
// appear, as for kPlant but not kChurch. kSchool lacks both the second reed flag and the second
// tab of SSTab3, kFarm lacks the flag alone, and kQuay has its pulse units locked and their labels
// hidden.
TEST_F(PulseMeterEditor, TheWindowFollowsTheModulesModelAndInputs)
{
    auto four = OpenEditor(kPlant);
    for (int i : {2, 3}) {
        // isHidden tells whether the control itself was hidden. isVisible would not do here,
        // because it is false for each control as long as the window is not shown.
        EXPECT_FALSE(four->cmbCoefPulse.at(i)->isHidden());
        EXPECT_FALSE(four->txt_LLS_Time.at(i)->isHidden());
    }
    EXPECT_FALSE(four->Label60.at(1)->isHidden());
    auto two = OpenEditor(kChurch);
    for (int i : {2, 3}) {
        EXPECT_TRUE(two->cmbCoefPulse.at(i)->isHidden());
        EXPECT_TRUE(two->lblPW.at(i)->isHidden());
        EXPECT_TRUE(two->txt_HLS_Value.at(i)->isHidden());
    }
    EXPECT_TRUE(two->Label59.at(1)->isHidden());
    EXPECT_FALSE(two->chkReedFaultBORWireCutD->isHidden());
    EXPECT_TRUE(two->SSTab3->TabEnabled(1));

    auto school = OpenEditor(kSchool);
    EXPECT_TRUE(school->chkReedFaultBORWireCutD->isHidden());
    // The hidden flag is clear and not grey. A grey one would block the status write, and the user
    // would have no box to click.
    EXPECT_EQ(school->chkReedFaultBORWireCutD->checkState(), Qt::Unchecked);
    EXPECT_FALSE(school->SSTab3->TabEnabled(1));
    auto farm = OpenEditor(kFarm);
    EXPECT_TRUE(farm->chkReedFaultBORWireCutD->isHidden());
    EXPECT_TRUE(farm->SSTab3->TabEnabled(1));
    auto quay = OpenEditor(kQuay);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(quay->cbxUnitPulse.at(i)->isEnabled());
        EXPECT_TRUE(quay->lblPW.at(i)->isHidden());
    }
    // The earlier window is still open and must not be affected by the module opened after it.
    EXPECT_TRUE(two->cbxUnitPulse.at(0)->isEnabled());
}

// The module's name stands before the word in English and after it in French, so the caption has
// to come from a text with a place for the name, not from a fixed prefix.
TEST_F(PulseMeterEditor, TheCaptionIsText20793WithTheModulesNameInBothLanguages)
{
    EXPECT_EQ(OpenEditor(kChurch)->windowTitle(), QStringLiteral("Meter Church profile"));
    mdlResources::lngLanguageID = 1036;
    auto french = OpenEditor(kChurch);
    EXPECT_EQ(french->windowTitle(), QStringLiteral("Profil Meter Church"));
    EXPECT_EQ(french->SSTab1->tabText(0), mdlResources::GetResString(20604));
}

TEST_F(PulseMeterEditor, TheRepeaterCountEnablesItsBoxesAndFillsTheEmptyOnes)
{
    auto window = OpenEditor(kChurch);
    // Typed before any count is entered, so each later change has the chance to overwrite it and
    // must not.
    Type(window->txt_Alarm_Alarm_Config_REP2, QStringLiteral("00153C000301"));
    struct Case
    {
        const char* count;
        bool enabled[3];
    } cases[] = {{"2", {true, true, false}},
                 {"0", {false, false, false}},
                 {"3", {true, true, true}},
                 {"1", {true, false, false}},
                 {"x", {false, false, false}},
                 {"2.6", {true, true, true}},
                 // The comma groups thousands in English: 26 repeaters, none enabled.
                 {"2,6", {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Typed rather than picked, since x and the fractions could not be tested through fixed
        // entries.
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QString::fromLatin1(c.count));
        QLineEdit* const boxes[] = {window->txt_Alarm_Alarm_Config_REP1, window->txt_Alarm_Alarm_Config_REP2,
                                    window->txt_Alarm_Alarm_Config_REP3};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(boxes[k]->isEnabled(), c.enabled[k]) << k;
        EXPECT_EQ(boxes[0]->text(), QStringLiteral("000000000000"));
        EXPECT_EQ(boxes[1]->text(), QStringLiteral("00153C000301"));
        EXPECT_EQ(boxes[2]->text(), QStringLiteral("000000000000"));
        EXPECT_TRUE(window->txt_Alarm_Alarm_Config_TARGET->text().isEmpty());
    }
}

// Item 1 of the tab strip is the profile page and item 2 the log. The log must span the window's
// full width and reach its lower edge, both at first and after the size changes.
TEST_F(PulseMeterEditor, TheLogFaceCoversTheWindowAndFollowsAResize)
{
    auto window = OpenEditor(kChurch);
    EXPECT_EQ(window->LogPage()->Module(), window->RivloModule());
    // Needed for the isVisible checks, which are false in a window that is not shown.
    window->show();
    window->TabStrip()->SetSelectedItem(2);
    QWidget* log = window->LogPage();
    EXPECT_TRUE(log->isVisible());
    EXPECT_FALSE(window->ProfilePage()->isVisible());
    EXPECT_EQ(log->x(), 0);
    EXPECT_EQ(log->width(), window->width());
    EXPECT_EQ(log->y() + log->height(), window->height());
    EXPECT_TRUE(testsupport::saveArtifact(window.get(), QStringLiteral("rzq-profile-log")));
    window->setFixedSize(window->width() + 120, window->height() + 80);
    // Lets pending resize events run before the new sizes are measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(log->width(), window->width());
    EXPECT_EQ(log->y() + log->height(), window->height());
    window->TabStrip()->SetSelectedItem(1);
    EXPECT_TRUE(window->ProfilePage()->isVisible());
    EXPECT_FALSE(log->isVisible());
}

// All boxes are filled first and cleared one after another, with a neighbour checked after each of
// the first two clicks. A button that emptied too much would be caught there.
TEST_F(PulseMeterEditor, ClearButtonsEmptyTheirOwnBoxOnly)
{
    auto window = OpenEditor(kChurch);
    window->tbxDatalogResults->setPlainText(QStringLiteral("log"));
    window->tbxExtendedIndexResults->setPlainText(QStringLiteral("extended"));
    window->txt_Alarms_Events_DSP_events->setPlainText(QStringLiteral("events"));
    Click(window->cmdClearResults);
    EXPECT_TRUE(window->tbxDatalogResults->toPlainText().isEmpty());
    EXPECT_EQ(window->tbxExtendedIndexResults->toPlainText(), QStringLiteral("extended"));
    Click(window->cmd_ClearExtDatalog);
    EXPECT_TRUE(window->tbxExtendedIndexResults->toPlainText().isEmpty());
    // The results box still holds the text from the opening, as only its own button may empty it.
    EXPECT_FALSE(window->ResultsText().isEmpty());
    Click(window->cmd_CLEAR_TXT_Alarms_Events_DSP_events);
    EXPECT_TRUE(window->txt_Alarms_Events_DSP_events->toPlainText().isEmpty());
    Click(window->ClearResults());
    EXPECT_TRUE(window->ResultsText().isEmpty());
    // The Parameters page's Read runs the operating-mode read.
    scripted->requests.clear();
    Click(window->cmd_ActivateDatalogParams);
    EXPECT_EQ(Operations(), QStringList({kReadMode}));
}

// A window without a module is not loaded, but it still hands out a module object with an empty
// address. Two calls must return the same pointer: the object is made once and kept, so changes to
// it are not lost.
TEST_F(PulseMeterEditor, WithoutAModuleTheWindowMakesAnEmptyOne)
{
    profiles::frmRZQProfile window;
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_NE(window.RivloModule(), nullptr);
    EXPECT_TRUE(window.RivloModule()->address().isEmpty());
    EXPECT_EQ(window.RivloModule(), window.RivloModule());
}

// Every page of a two- and a four-input module, in English and in French.
TEST_F(PulseMeterEditor, EveryPageIsSaved)
{
    for (const char* language : {"en", "fr"}) {
        // Set before the windows of this pass open, so that their texts come up in that language.
        mdlResources::lngLanguageID = QLatin1String(language) == QLatin1String("fr") ? 1036 : 1033;
        for (const QString* address : {&kChurch, &kPlant}) {
            auto window = OpenEditor(*address);
            // The loop holds pointers to the two address constants, so comparing pointers is
            // enough to choose the name. The first stem is rzq-profile-two-en-.
            const QString stem = QStringLiteral("rzq-profile-") + (address == &kChurch ? "two-" : "four-") +
                                 QLatin1String(language) + QLatin1Char('-');
            SavePages(*window, stem);
            // The log is the other face of the tab strip, so it is brought to the front before it
            // is saved under its own name.
            window->TabStrip()->SetSelectedItem(2);
            EXPECT_TRUE(testsupport::saveArtifact(window.get(), stem + QStringLiteral("log")));
        }
    }
}

} // namespace
} // namespace profilestest
