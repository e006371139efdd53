// The KEPL-edition pulse-meter editor as a user reaches it in the program: the main window on its
// own wiring, the demo network stored with meters paired on the KEPL modules' inputs, the pulse
// meters' panel built, and the Profile button of a module's view clicked. Every command reaches the
// demo field's module, which answers from its memory map.
#include "ProfileEditorProgramFixture.h"

#include "support/FakePromptService.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlResources.h"
#include "drivers/RadioField.h"
#include "frames/FrameDescription.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/colMateriels.h"
#include "model/mdlPulseWeight.h"
#include "platform/ProgramFolder.h"
#include "platform/Vb.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/TriStateCheckBox.h"
#include "profiles/frmRZQProfileKEPL.h"
#include "radio/clsRivlo.h"
#include "views/frmGraph.h"
#include "views/uclLog.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

// The addresses are keys into both the database and the demo field. SetUp stores meters and
// profile codes to match the remark on each line, so a module whose remark changes needs its Pair
// calls and its profile row changed with it.
const QString kPark = QStringLiteral("00512A10000F");   // pulse profile, two inputs, buckets
const QString kSquare = QStringLiteral("00502A10000E"); // pulse profile, one input
const QString kMill = QStringLiteral("00512A100016");   // encoder profile, two inputs
const QString kDock = QStringLiteral("00502A100017");   // encoder profile, one input, not initialised

using Editor = frmRZQProfileKEPL;

// Each test runs on a program freshly opened by SetUp: Open shows one module's editor and runs the
// test's steps while it is up, Held looks into the memory of the demo module, and Messages, Calls
// and ShownErrors tell what was said, sent and reported. Database, radio field and prompts outlive
// the editor, so they can still be checked after Open returns; the controls can be touched only
// inside act.
class KEPLEditorProgramTest : public apptest::ProfileEditorProgramTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the edition files, then the program, so the files
        // already lie in the program folder when the main window and its editors come to need
        // them.
        ProfileEditorProgramTest::SetUp();
        // The frame descriptions of the editions in the program folder, as the installation has them.
        ASSERT_TRUE(testsupport::installEditionFiles());
        // A fatal assertion inside a helper leaves the helper alone. The wrapper makes SetUp stop
        // as well, instead of going on with a program that did not open.
        ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
        field = drivers::RadioField::Instance();
        ASSERT_NE(field, nullptr);
        // Tall enough for the panel to show a view of every pulse meter at once.
        frm->resize(1600, 4000);
        // Park's meters have no model yet; the encoders' meters count in litres (unit code 3).
        Pair(kPark, "A", -1, 1000);
        // Unit code 1000 goes with model -1 here, the state of a meter whose model is still to be
        // learned; TheMetersRecordsFollowTheModule starts from these -1 values.
        Pair(kPark, "B", -1, 1000);
        Pair(kSquare, "A", -1, 1000);
        Pair(kMill, "A", 0, 3);
        Pair(kMill, "B", 0, 3);
        Pair(kDock, "A", 0, 3);
        // The profiles the modules reported when they were registered.
        for (const auto& [address, profile] :
             {std::pair{kPark, "01"}, {kSquare, "01"}, {kMill, "02"}, {kDock, "02"}})
            ASSERT_TRUE(Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_PROFILE = ? WHERE MFX_EQP_ID IN "
                                            "(SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?)"),
                             {Param(adChar, QLatin1String(profile)), Param(adChar, address)}));
        // Message boxes that a test does not expect to matter are answered with 1, the OK button,
        // so none of them waits for a user.
        testsupport::prompts().setDefaultMsgBoxAnswer(1);
    }
    void TearDown() override
    {
        // The language is a global that the picture test sets to 1036, French. Putting back 1033,
        // English, keeps the English texts that other tests compare with.
        mdlResources::lngLanguageID = 1033;
        ProfileEditorProgramTest::TearDown();
    }

    void Pair(const QString& address, const char* input, qint32 model, qint32 unit)
    {
        // The row is built from the module found by its address, so an address that is not in
        // EQUIPEMENTS inserts nothing. The parameters are bound by position: input, reference,
        // unit, model, address, which puts the unit before the model although the method takes
        // them the other way round. The reference is the address followed by the input, such as
        // 00512A10000FA.
        ASSERT_TRUE(Exec(
            QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID, "
                           "MTS_APPAIRE, MTS_POIDS_IMPULSION, MTS_EUD_ID, MTS_TEN_ID) SELECT EQP_ID, ?, ?, "
                           "1, 1, 1, ?, ? FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"),
            {Param(adChar, QString::fromLatin1(input)), Param(adChar, address + QLatin1String(input)),
             Param(adInteger, unit), Param(adInteger, model), Param(adChar, address)}));
    }

    // The module's editor opened from its view's Profile button, act run while it is shown.
    void Open(const QString& address, const std::function<void(Editor*)>& act)
    {
        // The view is fetched anew for each opening and must exist, since its button is clicked
        // below. The assertion leaves Open only; the calling test goes on with its later checks.
        DeviceView* view = PanelView(kPulseMeterPanel, address);
        ASSERT_NE(view, nullptr) << address.toStdString();
        // Stays false when no window comes up or when the window is of another class, so the
        // expectation after the click catches both.
        bool opened = false;
        // The handler is queued before the click because the click opens a modal window and does
        // not return until that window has been answered.
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* editor = qobject_cast<Editor*>(window);
            if (!editor) return 0;
            opened = true;
            // A failed ASSERT inside act ends act alone. The handler still returns its answer, the
            // editor closes, and the test continues after Open, so values that act did not reach
            // keep their starting state.
            act(editor);
            return 0;
        });
        // Standard error is captured around the click alone, so a "not installed" notice found in
        // it belongs to this opening; the captured text is printed with the failure.
        testing::internal::CaptureStderr();
        view->ProfileButton()->click();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("not installed"), std::string::npos) << said;
        EXPECT_TRUE(opened) << address.toStdString();
        // A handler still waiting would mean that the click showed no modal window, and it would
        // be used up by the next window to appear.
        EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    }

    // The thresholds of inputs A and B typed as a user does, each box left with Tab: the upper
    // value and time, then the lower.
    static void TypeShownThresholds(Editor* e, const std::array<const char*, 4>& typed)
    {
        // The order of the boxes must match the order of the typed texts: upper value, upper time,
        // lower value, lower time. Each text goes to input A and then to input B, so "700" in
        // first place ends up in both upper value boxes.
        const QList<QLineEdit*>* boxes[] = {&e->txt_HLS_Value, &e->txt_HLS_Time, &e->txt_LLS_Value,
                                            &e->txt_LLS_Time};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 2; ++i) {
                QLineEdit* box = boxes[k]->at(i);
                // Selecting the old text lets the first key replace it; without this the digits
                // would be added to what a read had left in the box.
                box->selectAll();
                QTest::keyClicks(box, QLatin1String(typed[k]));
                QTest::keyClick(box, Qt::Key_Tab);
            }
    }
    // Holds the messages gathered since the prompts were last cleared, so a test that wants those
    // of a single click clears them just before it.
    QStringList Messages() const { return testsupport::prompts().messages(); }
    // Counts the exchanges recorded since the last ClearModemCalls. A zero after a click therefore
    // proves that nothing was sent only when the record was cleared before that click.
    int Calls() const { return int(field->ModemCalls().size()); }
    QString Held(const QString& address, const char* name) const
    {
        // The answer is the text the demo module keeps in memory, numbers in hexadecimal: 700
        // typed in the editor is found here as 02BC.
        return field->Held(address, QLatin1String(name));
    }
    static void SetRaw(Editor* editor, const char* id, const QString& value)
    {
        vb::Err err;
        ASSERT_TRUE(editor->RivloModule()->Fields()->Item(QLatin1String(id))->setValue(value, &err));
    }
    static double Normal(Editor* editor, const char* id)
    {
        // One error object serves both the reading of the field and the conversion to a number.
        // When the conversion fails the expectation reports it and the method returns the 0 that
        // value started with.
        vb::Err err;
        double value = 0;
        EXPECT_TRUE(vb::CDbl(editor->RivloModule()->Fields()->Item(QLatin1String(id))->NormalValue(&err),
                             value, &err));
        return value;
    }
    // The tab pages that hold the control brought forward, as a user clicks them.
    static void SelectPage(QWidget* editor, QWidget* control)
    {
        // Walks from the control up to the editor. Qt keeps the pages of a QTabWidget in a
        // QStackedWidget that is a child of the tab widget, so a parent of that kind marks the
        // current widget as a page. With nested tabs the inner page is chosen first and the outer
        // one after it, and a control on no tab changes nothing.
        for (QWidget* page = control; page && page != editor; page = page->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
            if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
                tabs->setCurrentWidget(page);
        }
        // Lets Qt lay out and show the chosen pages, so a mouse click or a picture that follows
        // meets the control where it really is.
        QApplication::processEvents();
    }
    QStringList ShownErrors() const
    {
        // Each error becomes one line, "number description (module.procedure)". Comparing the list
        // with an empty one makes a failing test print the errors themselves instead of a mere
        // count.
        QStringList shown;
        for (const auto& record : display->records())
            shown.append(QString::number(record.number) + QLatin1Char(' ') + record.description +
                         QStringLiteral(" (") + record.module + QLatin1Char('.') + record.procedure +
                         QLatin1Char(')'));
        return shown;
    }
};

TEST_F(KEPLEditorProgramTest, TheProfileButtonsOpenTheEditorInTheLayoutOfTheModulesProfile)
{
    const struct
    {
        // Pointers to the address constants above, so a row names its module without copying the
        // string.
        const QString* address;
        const char* profile;
        const char* caption;
    } rows[] = {{&kPark, "pulse", "Encoder Park profile"}, {&kMill, "encoder", "Encoder Mill profile"}};
    for (const auto& row : rows) {
        // Filled while the editor is shown and compared after it has closed, when its window can
        // no longer be asked.
        QString title, module, profile;
        bool published = false;
        Open(*row.address, [&](Editor* editor) {
            title = editor->windowTitle();
            // The property hands out the reader as a plain QObject pointer; the dynamic_cast gets
            // from there to the EndModuleReader side, which knows the module's address.
            module =
                dynamic_cast<EndModuleReader*>(editor->property("RivloModule").value<QObject*>())->address();
            profile = editor->RivloModule()->GetModuleProfile();
            // The global form pointer has to be compared while the editor is up; the result is
            // kept in a flag for the check below.
            published = mdlPulseWeight::objActiveProfileForm == editor;
            EXPECT_TRUE(editor->inherits("frmRZQProfileKEPL"));
            // The name is compared as text because the property holds the name of a control, here
            // the results box that other tests read as txt_DSP_RESULTS.
            EXPECT_EQ(editor->property("LogControlName").toString(), QStringLiteral("txt_DSP_RESULTS"));
        });
        EXPECT_EQ(title, QLatin1String(row.caption));
        EXPECT_EQ(module, *row.address);
        EXPECT_EQ(profile, QLatin1String(row.profile));
        EXPECT_TRUE(published);
    }
    EXPECT_EQ(ShownErrors(), QStringList());
}

TEST_F(KEPLEditorProgramTest, TheDataLogListsGraphRequestOpensTheResultsGraphOfTheModule)
{
    bool closed = false;
    Open(kPark, [&](Editor* editor) {
        editor->show();
        const QDateTime now = testsupport::clock().Now();
        // The signal is emitted directly in place of a click in the log page, with a span of two
        // days ending at the test clock's present time.
        emit editor->LogPage()->ShowGraph(true, now.addDays(-2), now);
        // The editor was shown explicitly above, so finding it not visible here means that the
        // request itself put it away.
        closed = !editor->isVisible();
    });
    frmGraph* graph = nullptr;
    // Nothing hands the graph back to the test, so it is looked for among the application's
    // top-level windows. Only a visible one counts, which leaves out a graph window that exists
    // but is hidden.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<frmGraph*>(window); candidate && candidate->isVisible())
            graph = candidate;
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ShownErrors(), QStringList());
    // The list of top-level windows belongs to the whole application; a graph left open here could
    // be taken for the result of a later search.
    graph->close();
}

// What the profile shows and hides: for each control, shown for a pulse and for an encoder module.
TEST_F(KEPLEditorProgramTest, TheLayoutFollowsTheProfileOfTheModule)
{
    // A copy of what one editor showed. The two editors are open one after the other, so their
    // states can be compared only through such copies.
    struct Seen
    {
        QMap<QString, bool> shown;
        QString weightTab;
        bool initEncoderShown = false, pulseWeightWrite = false;
        QString label12;
    };
    // Used for both modules, so the two sets of answers come from the same list of controls and
    // the same questions.
    const auto look = [](Editor* e, Seen& seen) {
        const QList<std::pair<const char*, QWidget*>> controls = {
            {"cbxUnitPulse(2)", e->cbxUnitPulse.at(2)},
            {"cmbCoefPulse(3)", e->cmbCoefPulse.at(3)},
            {"lblInputs(2)", e->lblInputs.at(2)},
            {"lblPW(0)", e->lblPW.at(0)},
            {"fraPulseInfo", e->fraPulseInfo},
            {"cmbPulseInfo(0)", e->cmbPulseInfo.at(0)},
            {"fraEncoderInfo", e->fraEncoderInfo},
            {"Combo3(0)", e->Combo3.at(0)},
            {"Combo3(1)", e->Combo3.at(1)},
            {"chkBackflowDetection", e->chkBackflowDetection},
            {"Check1", e->Check1},
            {"chkValveDefault", e->chkValveDefault},
            {"chkReverseLeak", e->chkReverseLeak},
            {"chkLowLeak", e->chkLowLeak},
            {"chkReedDetect", e->chkReedDetect},
            {"chkAlarmReverseLeak", e->chkAlarmReverseLeak},
            {"Text1", e->Text1},
            {"Combo2", e->Combo2},
            {"Text2(0)", e->Text2.at(0)},
            {"Label15(3)", e->Label15.at(3)},
            {"tbx_MeasureCoef", e->tbx_MeasureCoef},
            {"Combo1", e->Combo1},
            {"txt_Alarms_Events_DSP_events", e->txt_Alarms_Events_DSP_events},
            {"ListView1(2)", e->ListView1.at(2)},
            {"Label12", e->Label12},
            {"Image1", e->Image1},
            {"Image8", e->Image8},
            {"tbxExtendedIndexResults", e->tbxExtendedIndexResults},
            {"cmbNbCounters", e->cmbNbCounters},
        };
        // isHidden tells whether the control itself was hidden. isVisible would also be false for
        // a control that is merely on a tab page not in front, and most of these pages are in the
        // background.
        for (const auto& [name, control] : controls)
            seen.shown[QLatin1String(name)] = !control->isHidden();
        seen.weightTab = e->SSTab2->TabCaption(3);
        seen.initEncoderShown = !e->cmdInitEncoder->isHidden();
        seen.pulseWeightWrite = e->cmd_SetPulseWeight->isEnabled();
        seen.label12 = e->Label12->text();
    };
    Seen pulse, encoder;
    Open(kPark, [&](Editor* e) { look(e, pulse); });
    Open(kMill, [&](Editor* e) { look(e, encoder); });

    // One row for each control of the list in look, with the name spelled the same. QMap::value
    // gives false for a name it does not hold, so a misspelled row that expects false twice would
    // pass without testing anything.
    const struct
    {
        const char* control;
        bool pulse, encoder;
    } rows[] = {
        // Kept by forceVisibility, then following the two inputs of both modules.
        {"cbxUnitPulse(2)", false, false},
        {"cmbCoefPulse(3)", false, false},
        {"lblInputs(2)", false, false},
        {"lblPW(0)", true, false},
        {"fraPulseInfo", true, false},
        {"cmbPulseInfo(0)", true, false},
        {"fraEncoderInfo", false, true},
        {"Combo3(0)", false, true},
        {"Combo3(1)", false, true},
        {"chkBackflowDetection", false, true},
        {"Check1", false, true},
        {"chkValveDefault", false, true},
        {"chkReverseLeak", false, true},
        {"chkLowLeak", false, true},
        {"chkReedDetect", false, true},
        {"chkAlarmReverseLeak", false, true},
        // Bound only through "old".
        {"Text1", false, false},
        {"Combo2", false, false},
        {"Text2(0)", false, false},
        {"Label15(3)", false, false},
        {"tbx_MeasureCoef", false, false},
        {"Combo1", false, false},
        {"txt_Alarms_Events_DSP_events", false, false},
        // The two broken fragments: as designed.
        {"ListView1(2)", true, true},
        {"Label12", true, true},
        // Fragments without attributes.
        {"Image1", false, false},
        {"Image8", false, false},
        {"tbxExtendedIndexResults", false, false},
        {"cmbNbCounters", true, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(pulse.shown.value(QLatin1String(row.control)), row.pulse) << row.control << " pulse";
        EXPECT_EQ(encoder.shown.value(QLatin1String(row.control)), row.encoder) << row.control << " encoder";
    }
    // The same tab serves both profiles under a different caption, which is why its text is
    // compared and not its presence.
    EXPECT_EQ(pulse.weightTab, QStringLiteral("Pulse weight"));
    EXPECT_EQ(encoder.weightTab, QStringLiteral("Encoder Unit"));
    // The two actions exchange places: a pulse module can have its weight written and has no
    // encoder check, while an encoder module shows the check and finds the weight write disabled.
    EXPECT_FALSE(pulse.initEncoderShown);
    EXPECT_TRUE(pulse.pulseWeightWrite);
    EXPECT_TRUE(encoder.initEncoderShown);
    EXPECT_FALSE(encoder.pulseWeightWrite);
    EXPECT_EQ(pulse.label12, QStringLiteral("Total Number Records"));
    EXPECT_EQ(ShownErrors(), QStringList());
}

TEST_F(KEPLEditorProgramTest, AModuleWhoseProfileAndInputsAreKnownOpensWithoutARadioExchange)
{
    // The record holds the profile and the meters tell the inputs.
    field->ClearModemCalls();
    // Starts true and is and-ed with each label's state, so one label that is hidden or has
    // another text turns it false for good.
    bool labelsShown = true;
    Open(kPark, [&](Editor* e) {
        EXPECT_TRUE(e->RivloModule()->NbCountersOK());
        // The record of calls was cleared before Open, so this count covers the whole opening of
        // the editor.
        EXPECT_EQ(Calls(), 0);
        for (QLabel* label : {e->lblNoDate, e->lblNoDate2, e->lblNoDate3})
            labelsShown =
                labelsShown && !label->isHidden() && label->text() == QStringLiteral("Date not initialized");
        // A date picker and its "Date not initialized" label stand for the same date; while the
        // label is shown the picker must be hidden.
        for (QDateTimeEdit* picker : {e->DTPicker1, e->DTPicker2, e->DTPicker3})
            EXPECT_TRUE(picker->isHidden());
        // Each read shows its date once done; the data log needs the module's logging on.
        ASSERT_TRUE(field->SetHeld(kPark, QStringLiteral("OperationMode"), QStringLiteral("0005")));
        // The operating mode is read before the logs, so the editor has met the mode just placed
        // in the module when the data log is asked for.
        e->cmd_GET_OPERATING_MODE->click();
        e->cmd_GET_Datalog->click();
        e->cmd_Get_Extended_Index->click();
        // The numbers of labels and pickers do not run in step: lblNoDate goes with DTPicker2 for
        // the extended log, lblNoDate2 with DTPicker3 for the data log, and lblNoDate3 with
        // DTPicker1 for the battery.
        EXPECT_TRUE(e->lblNoDate2->isHidden());
        EXPECT_TRUE(e->lblNoDate->isHidden());
        EXPECT_FALSE(e->DTPicker3->isHidden());
        EXPECT_GT(e->lstvwDataLogResults->topLevelItemCount(), 0);
        EXPECT_GT(e->ListView1.at(1)->topLevelItemCount(), 0);
    });
    EXPECT_TRUE(labelsShown);
    EXPECT_EQ(ShownErrors(), QStringList());
}

// Each read button reaches the module and shows its answer in the bound controls.
TEST_F(KEPLEditorProgramTest, EachReadReachesTheModuleAndShowsItsAnswer)
{
    // Values chosen to be recognised in the controls after the reads: BF68 is 49000, 02 repeaters
    // show as 2, and 01F4 is 500 as the upper threshold of input A.
    ASSERT_TRUE(field->SetHeld(kPark, QStringLiteral("BatteryLifeCounter"), QStringLiteral("BF68")));
    ASSERT_TRUE(field->SetHeld(kPark, QStringLiteral("AlarmsHops"), QStringLiteral("02")));
    ASSERT_TRUE(field->SetHeld(kPark, QStringLiteral("HighLeakA"), QStringLiteral("01F4")));
    ASSERT_TRUE(field->SetHeld(kPark, QStringLiteral("OperationMode"), QStringLiteral("0005")));
    Open(kPark, [&](Editor* e) {
        // The name beside each button is used in the failure text, which would otherwise not tell
        // which of the reads stayed silent.
        const QList<std::pair<const char*, QPushButton*>> reads = {
            {"cmd_GET_OPERATING_MODE", e->cmd_GET_OPERATING_MODE},
            {"cmd_GET_APPLICATIVE_STATUS", e->cmd_GET_APPLICATIVE_STATUS},
            {"cmd_GET_DATE", e->cmd_GET_DATE},
            {"cmd_GetPulseWeight", e->cmd_GetPulseWeight},
            {"cmdGetPulseInfo", e->cmdGetPulseInfo},
            {"cmd_GET_Datalog", e->cmd_GET_Datalog},
            {"cmd_Get_Extended_Index", e->cmd_Get_Extended_Index},
            {"cmd_GET_DataLogParamsKEPL", e->cmd_GET_DataLogParamsKEPL},
            {"cmd_GET_Leaks", e->cmd_GET_Leaks},
            {"cmd_GET_ALARM_CONFIG", e->cmd_GET_ALARM_CONFIG},
            {"cmd_GET_LEVEL_OVERFLOW", e->cmd_GET_LEVEL_OVERFLOW},
            {"cmd_GetBatteryLifeCounter", e->cmd_GetBatteryLifeCounter},
            {"cmd_GetBatteryLifeDate", e->cmd_GetBatteryLifeDate},
            {"cmd_GET_BatteryLifeParams", e->cmd_GET_BatteryLifeParams},
            {"cmd_Read_TOUParameter", e->cmd_Read_TOUParameter},
            {"cmd_Read_TOUBucket", e->cmd_Read_TOUBucket},
            {"cmd_Get_SamplingPeriod", e->cmd_Get_SamplingPeriod},
        };
        for (const auto& [name, button] : reads) {
            // Cleared for each button, so the count that follows belongs to this click and an
            // earlier read cannot stand in for it.
            field->ClearModemCalls();
            button->click();
            EXPECT_GT(Calls(), 0) << name;
        }
        EXPECT_EQ(e->txt_GetBatteryLifeCounter->text(), QStringLiteral("49000"));
        EXPECT_EQ(e->cbo_Alarm_Alarm_Config_Nb_Rep->currentText(), QStringLiteral("2"));
        EXPECT_EQ(e->txt_HLS_Value.at(0)->text(), QStringLiteral("500"));
        EXPECT_GT(e->ListView1.at(2)->topLevelItemCount(), 0);
        // The bucket count and the start hours were not set by this test; they are what the demo
        // module holds from the start, with 12 as the third start hour.
        EXPECT_EQ(e->cbo_Nb_TOUBuckets->currentText(), QStringLiteral("6"));
        EXPECT_EQ(e->DTPTOUBucket.at(2)->time().hour(), 12);
        EXPECT_FALSE(e->txt_DSP_RESULTS->toPlainText().isEmpty());
    });
    EXPECT_EQ(ShownErrors(), QStringList());
}

// Each write sends what the bound controls hold, found afterwards in the module's memory.
TEST_F(KEPLEditorProgramTest, EachWriteLandsInTheModulesMemory)
{
    Open(kPark, [&](Editor* e) {
        // The reads come first because a write sends what the controls hold: the boxes this test
        // leaves alone then carry the module's own values instead of the state they had on
        // opening.
        e->cmd_GET_ALARM_CONFIG->click();
        e->cmd_GET_Leaks->click();
        e->cmd_GET_DataLogParamsKEPL->click();
        e->cmd_GET_APPLICATIVE_STATUS->click();
        e->cmd_Read_TOUParameter->click();

        e->txt_HLS_Value.at(0)->setText(QStringLiteral("700"));
        // All four inputs are filled, the hidden C and D included. Input A alone gets 700, so its
        // value in memory cannot be mistaken for that of another input.
        for (int i = 0; i < 4; ++i) {
            e->txt_HLS_Value.at(i)->setText(i == 0 ? QStringLiteral("700") : QStringLiteral("600"));
            e->txt_HLS_Time.at(i)->setText(QStringLiteral("10"));
            e->txt_LLS_Value.at(i)->setText(QStringLiteral("20"));
            e->txt_LLS_Time.at(i)->setText(QStringLiteral("30"));
        }
        e->cmd_SET_Leaks->click();
        // 700 is 2 x 256 + 188, and 188 is BC, hence 02BC in the module's two bytes.
        EXPECT_EQ(Held(kPark, "HighLeakA"), QStringLiteral("02BC"));

        e->txt_DatalogPeriodMultiple->setText(QStringLiteral("5"));
        // Day 0 is the lowest value the check accepts; the accepted range is 0 to 28.
        e->txtDatalogDayWeekMonth->setText(QStringLiteral("0"));
        e->cmd_SET_DataLogParamsKEPL->click();
        EXPECT_EQ(Held(kPark, "MeasurePeriod"), QStringLiteral("05"));

        // With a single repeater the first repeater box supplies the first hop, which is the
        // address looked for in FirstHop below.
        e->cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentText(QStringLiteral("1"));
        e->txt_Alarm_Alarm_Config_REP1->setText(QStringLiteral("00613C000303"));
        e->txt_Alarm_Alarm_Config_TARGET->setText(QStringLiteral("00143A000102"));
        // A three-state box may stand greyed; giving all four flags a definite state leaves no
        // doubt about what the write carries.
        for (profiles::TriStateCheckBox* flag : {e->chkAlarmWireCutAndReedFault, e->chkAlarmBatteryLife,
                                                 e->chkAlarmLowleak, e->chkAlarmHighleak})
            flag->setValue(Qt::Checked);
        e->cmd_SET_ALARM_CONFIG->click();
        EXPECT_EQ(Held(kPark, "AlarmsHops"), QStringLiteral("01"));
        EXPECT_EQ(Held(kPark, "FirstHop"), QStringLiteral("00613C000303"));

        e->chkTOUBucketsManagement.at(1)->click();
        // The list begins at two buckets, so index 4 stands for six and all six start hours are in
        // use.
        e->cbo_Nb_TOUBuckets->setCurrentIndex(4);
        const int hours[] = {0, 6, 12, 18, 20, 22};
        for (int k = 0; k < 6; ++k)
            e->DTPTOUBucket.at(k)->setTime(QTime(hours[k], 0));
        // Moves the fourth bucket from 18 to 19 o'clock. The hours stay in rising order, as the
        // write demands, and the module then holds 19 as hexadecimal 13.
        e->DTPTOUBucket.at(3)->setTime(QTime(19, 0));
        e->cmd_Write_TOUParameter->click();
        EXPECT_EQ(Held(kPark, "StartHour4"), QStringLiteral("13"));
        // Read back, the pickers show what the module holds.
        e->DTPTOUBucket.at(3)->setTime(QTime(2, 0));
        // The picker was set to 2 o'clock just before, so 19 can only have come back from the
        // module and not from what was typed earlier.
        e->cmd_Read_TOUParameter->click();
        EXPECT_EQ(e->DTPTOUBucket.at(3)->time().hour(), 19);
        EXPECT_EQ(e->DTPTOUBucket.at(5)->time().hour(), 22);

        // The module keeps day, month and year of the century as one byte each: 4, 3 and 26 become
        // 04, 03 and 1A. Only this beginning is compared; the time of day is left out of the
        // check.
        e->DTP_Date->setDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        e->cmd_SET_DATE->click();
        EXPECT_TRUE(Held(kPark, "Date").startsWith(QStringLiteral("04031A")))
            << Held(kPark, "Date").toStdString();
    });
    // The reads may ask whether to keep the module's operation mode; nothing else is said.
    const QString asked = mdlResources::GetResString(30231);
    // Only the first 20 characters of the resource text are compared, so whatever a message
    // carries after them does not matter.
    for (const QString& message : Messages())
        EXPECT_TRUE(message.startsWith(asked.left(20))) << message.toStdString();
    EXPECT_EQ(ShownErrors(), QStringList());
}

TEST_F(KEPLEditorProgramTest, TheMetersRecordsFollowTheModule)
{
    // Runs the query again at every call and so shows the records as they are at that moment. The
    // ordering by input sits in the inner query, which lets the joined text list the model of A
    // before that of B.
    const auto models = [] {
        return apptest::scalar(
            QStringLiteral("SELECT GROUP_CONCAT(MTS_TEN_ID) FROM (SELECT MTS_TEN_ID FROM MATERIELS "
                           "INNER JOIN EQUIPEMENTS ON MTS_MFX_EQP_ID = EQP_ID WHERE "
                           "EQP_ADRESSE_RADIO = '00512A10000F' ORDER BY MTS_INDEX)"));
    };
    QStringList inMemory;
    Open(kPark, [&](Editor* e) {
        EXPECT_EQ(models(), QStringLiteral("-1,-1"));
        e->cmd_GET_APPLICATIVE_STATUS->click();
        EXPECT_EQ(models(), QStringLiteral("-1,-1"));
        // Looks at the meters held in memory besides the stored ones, and does so before the pulse
        // information is read: after the status read both must still have no model.
        for (const auto& meter : e->RivloModule()->ModuleFinal()->Materiels->NewEnum())
            inMemory.append(QString::number(meter->lngTypeEncoderID));
        // This is the read that brings the models: the records change from "-1,-1" to the module's
        // 1 and 2, stored with 100000 added.
        e->cmdGetPulseInfo->click();
    });
    EXPECT_EQ(inMemory, QStringList({QStringLiteral("-1"), QStringLiteral("-1")}));
    // The models the module holds, 1 and 2, as the records keep them.
    EXPECT_EQ(models(), QStringLiteral("100001,100002"));
    EXPECT_EQ(ShownErrors(), QStringList());
}

TEST_F(KEPLEditorProgramTest, PeriodTextsFollowTheCoefficientAndUnit)
{
    Open(kPark, [&](Editor* e) {
        e->cmd_Get_SamplingPeriod->click();
        // The unit list must be filled before an index is chosen in it; on a shorter list the
        // choice below would not take effect.
        ASSERT_GT(e->cmb_SamplingPeriodUnit->count(), 3);
        e->cmb_SamplingPeriodUnit->setCurrentIndex(2);
        // The box keeps two characters, so "123" becomes 12. At unit index 2 each step is a
        // quarter of an hour, and 12 x 15 minutes make the 3 h 00 min. expected.
        e->cmb_SamplingPeriodCoef->setEditText(QStringLiteral("123"));
        EXPECT_EQ(e->cmb_SamplingPeriodCoef->currentText(), QStringLiteral("12"));
        EXPECT_EQ(e->txt_SamplingPeriodResult->text(), QStringLiteral("3 h 00 min."));
        // Index 0 counts single minutes, so a coefficient of 59 stays below the hour and is shown
        // without an hour part.
        e->cmb_SamplingPeriodUnit->setCurrentIndex(0);
        e->cmb_SamplingPeriodCoef->setEditText(QStringLiteral("59"));
        EXPECT_EQ(e->txt_SamplingPeriodResult->text(), QStringLiteral("59 min."));
        // The data-log period is the multiple times the sampling period: 2 x 59 = 118 minutes,
        // which is 1 h 58 min.
        e->txt_DatalogPeriodMultiple->setText(QStringLiteral("2"));
        EXPECT_EQ(e->txt_DatalogPeriodRepresentation->text(), QStringLiteral("1 h 58 min."));
        e->cmb_SamplingPeriodCoef->setEditText(QStringLiteral("x"));
        EXPECT_EQ(e->txt_SamplingPeriodResult->text(), QString());
        // A multiple over a coefficient that is no number gives no data-log period, not a negative one.
        e->txt_DatalogPeriodMultiple->setText(QStringLiteral("3"));
        EXPECT_EQ(e->txt_DatalogPeriodRepresentation->text(), QString());
        e->cmb_SamplingPeriodCoef->setEditText(QStringLiteral("12"));
        // With no unit chosen even a valid coefficient gives no period, so the result must be
        // empty and must not keep the last text.
        e->cmb_SamplingPeriodUnit->setCurrentIndex(-1);
        EXPECT_EQ(e->txt_SamplingPeriodResult->text(), QString());
    });
    EXPECT_EQ(ShownErrors(), QStringList());
}

// On a two-input module the window shows inputs A and B only: the thresholds are checked and
// written from those boxes, and inputs C and D keep what the module holds whatever their hidden
// boxes hold (the 0 a read gives them included).
TEST_F(KEPLEditorProgramTest, ATwoInputModulesThresholdsWriteTheShownInputsAndKeepTheHiddenOnes)
{
    // What the module holds for C and D, a 0 among them, as a read gives it.
    const std::pair<const char*, const char*> hiddenFields[] = {
        {"HighLeakC", "0190"}, {"HighLeakD", "0000"},     {"LowLeakC", "03"},
        {"LowLeakD", "04"},    {"HighLeakPeriodC", "05"}, {"LowLeakPeriodD", "06"}};
    // Taken from the table and not from the module, so the comparison at the end is with the very
    // values that were put there.
    QStringList before;
    for (const auto& [name, value] : hiddenFields) {
        ASSERT_TRUE(field->SetHeld(kPark, QLatin1String(name), QLatin1String(value))) << name;
        before.append(QLatin1String(value));
    }
    Open(kPark, [&](Editor* e) {
        e->cmd_GET_Leaks->click();
        // The premise of the test: input C is hidden and input B is shown. If the layout changed,
        // the checks below would no longer test what they are meant to.
        ASSERT_TRUE(e->txt_HLS_Value.at(2)->isHidden());
        ASSERT_FALSE(e->txt_HLS_Value.at(1)->isHidden());
        TypeShownThresholds(e, {"700", "10", "20", "30"});
        // What the hidden boxes hold is neither checked nor sent.
        e->txt_HLS_Value.at(2)->setText(QStringLiteral("900"));
        // Either hidden box would betray itself: an empty time on D would raise a message if it
        // were checked, and the 900 on C would replace the held 0190 if it were sent.
        e->txt_LLS_Time.at(3)->clear();
        // Messages and calls from the first read are dropped, so both checks below speak of the
        // write alone.
        testsupport::prompts().clear();
        field->ClearModemCalls();
        e->cmd_SET_Leaks->click();
        EXPECT_EQ(Messages(), QStringList());
        EXPECT_GT(Calls(), 0);
        EXPECT_EQ(Held(kPark, "HighLeakA"), QStringLiteral("02BC"));
        EXPECT_EQ(Held(kPark, "HighLeakB"), QStringLiteral("02BC"));
        // The lower value typed for both shown inputs, 20, is hexadecimal 14.
        EXPECT_EQ(Held(kPark, "LowLeakB"), QStringLiteral("14"));
        QStringList after;
        for (const auto& hidden : hiddenFields)
            after.append(Held(kPark, hidden.first));
        EXPECT_EQ(after, before);
        // The boxes keep their Tags: a read fills them again.
        e->cmd_GET_Leaks->click();
        EXPECT_EQ(e->txt_HLS_Value.at(0)->text(), QStringLiteral("700"));
        // The 900 placed in the hidden box is gone: the read brings back the module's own 0190,
        // which is 400.
        EXPECT_EQ(e->txt_HLS_Value.at(2)->text(), QStringLiteral("400"));
    });
    EXPECT_EQ(ShownErrors(), QStringList());
}

// The editor opens on the stored profile without a radio exchange: a write with no read before it
// sends the shown inputs and leaves C and D, which the window hides, as the module holds them.
TEST_F(KEPLEditorProgramTest, ATwoInputModulesThresholdsWriteWithNoReadBefore)
{
    // No values are placed beforehand here; whatever the demo module holds for C and D is noted
    // now and must be found unchanged after the write.
    QStringList before;
    for (const char* name : {"HighLeakC", "HighLeakD", "LowLeakC", "LowLeakPeriodD"})
        before.append(Held(kPark, name));
    Open(kPark, [&](Editor* e) {
        ASSERT_TRUE(e->txt_HLS_Value.at(2)->isHidden());
        TypeShownThresholds(e, {"600", "12", "25", "40"});
        testsupport::prompts().clear();
        field->ClearModemCalls();
        // Nothing has been read since the editor opened, so the typed boxes are all the write has
        // to go by for A and B.
        QTest::mouseClick(e->cmd_SET_Leaks, Qt::LeftButton);
        EXPECT_EQ(Messages(), QStringList());
        EXPECT_GT(Calls(), 0);
    });
    // 600 is hexadecimal 0258, 25 is 19 and 40 is 28. The module's memory outlives the editor, so
    // it can be looked at after Open.
    EXPECT_EQ(Held(kPark, "HighLeakA"), QStringLiteral("0258"));
    EXPECT_EQ(Held(kPark, "HighLeakB"), QStringLiteral("0258"));
    EXPECT_EQ(Held(kPark, "LowLeakA"), QStringLiteral("19"));
    EXPECT_EQ(Held(kPark, "LowLeakPeriodB"), QStringLiteral("28"));
    QStringList after;
    for (const char* name : {"HighLeakC", "HighLeakD", "LowLeakC", "LowLeakPeriodD"})
        after.append(Held(kPark, name));
    EXPECT_EQ(after, before);
    EXPECT_EQ(ShownErrors(), QStringList());
}

// Writes whose values do not pass send nothing and say why.
TEST_F(KEPLEditorProgramTest, WritesThatFailTheirChecksSendNothing)
{
    const QString parameters = mdlResources::GetResString(20048);
    Open(kPark, [&](Editor* e) {
        // The rows run in order on one editor and build on each other: the second puts right the
        // upper threshold the first one spoiled, and the last settles the box the greyed row left
        // undecided. A row moved or taken out may change what its neighbours test.
        const struct
        {
            const char* why;
            std::function<void()> prepare;
            QPushButton* button;
            QStringList messages;
        } rows[] = {
            {"an upper threshold of 0 on input B",
             [&] {
                 for (int i = 0; i < 2; ++i) {
                     e->txt_HLS_Value.at(i)->setText(QStringLiteral("500"));
                     e->txt_HLS_Time.at(i)->setText(QStringLiteral("10"));
                     e->txt_LLS_Value.at(i)->setText(QStringLiteral("20"));
                     e->txt_LLS_Time.at(i)->setText(QStringLiteral("30"));
                 }
                 // Everything else on A and B is valid, so the single message must name the upper
                 // value of input B. The accepted range, 1 to 65535, leaves 0 just outside.
                 e->txt_HLS_Value.at(1)->setText(QStringLiteral("0"));
             },
             e->cmd_SET_Leaks,
             {"Upper threshold, Input B, Value must be a whole number between 1 and 65535 (inclusive)"}},
            {"a lower-threshold time of 12.5, in range but no whole number",
             [&] {
                 e->txt_HLS_Value.at(1)->setText(QStringLiteral("500"));
                 // Fills C and D with valid values too, so the fraction placed on input B below is
                 // the one value that can fail.
                 for (int i = 2; i < 4; ++i) {
                     e->txt_HLS_Value.at(i)->setText(QStringLiteral("500"));
                     e->txt_HLS_Time.at(i)->setText(QStringLiteral("10"));
                     e->txt_LLS_Value.at(i)->setText(QStringLiteral("20"));
                     e->txt_LLS_Time.at(i)->setText(QStringLiteral("30"));
                 }
                 // As a value read or pasted may stand.
                 e->txt_LLS_Time.at(1)->setText(QStringLiteral("12.5"));
             },
             e->cmd_SET_Leaks,
             {"Lower threshold, Input B, Beyond time must be a whole number between 1 and 255 (inclusive)"}},
            {"a data-log day of 29",
             [&] {
                 e->txt_DatalogPeriodMultiple->setText(QStringLiteral("2"));
                 // One above the highest accepted day, 28, while the multiple beside it is valid.
                 e->txtDatalogDayWeekMonth->setText(QStringLiteral("29"));
             },
             e->cmd_SET_DataLogParamsKEPL,
             {"Day must be a whole number between 0 and 28 (inclusive)"}},
            {"no repeater and no target",
             [&] {
                 e->cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentText(QStringLiteral("0"));
                 e->txt_Alarm_Alarm_Config_TARGET->clear();
                 // The flags are all ticked, which leaves the missing target as the reason for the
                 // refusal.
                 for (profiles::TriStateCheckBox* flag :
                      {e->chkAlarmWireCutAndReedFault, e->chkAlarmBatteryLife, e->chkAlarmLowleak,
                       e->chkAlarmHighleak})
                     flag->setValue(Qt::Checked);
             },
             e->cmd_SET_ALARM_CONFIG,
             {parameters}},
            {"a greyed activation box",
             [&] { e->chkTOUBucketsManagement.at(1)->setValue(Qt::PartiallyChecked); },
             e->cmd_Write_TOUParameter,
             {mdlResources::GetResString(30055)}},
            {"start hours 0, 6, 6",
             [&] {
                 // The click takes the activation box out of the greyed state left by the row
                 // before; otherwise that check would answer first and the hours would not be
                 // reached.
                 e->chkTOUBucketsManagement.at(1)->click();
                 e->cbo_Nb_TOUBuckets->setCurrentIndex(4);
                 // The third hour equals the second, and start hours must rise. The message ends
                 // with the number of the bucket at fault, counted from 1, hence the 3.
                 const int hours[] = {0, 6, 6, 18, 20, 22};
                 for (int k = 0; k < 6; ++k)
                     e->DTPTOUBucket.at(k)->setTime(QTime(hours[k], 0));
             },
             e->cmd_Write_TOUParameter,
             {mdlResources::GetResString(30056) + QStringLiteral("3")}},
        };
        for (const auto& row : rows) {
            row.prepare();
            // Cleared after prepare, so messages or calls caused by setting the controls are not
            // counted as the button's. The default answer is given again after the clearing.
            testsupport::prompts().clear();
            testsupport::prompts().setDefaultMsgBoxAnswer(1);
            field->ClearModemCalls();
            row.button->click();
            EXPECT_EQ(Calls(), 0) << row.why;
            EXPECT_EQ(Messages(), row.messages) << row.why;
        }
        // The data-log day 0 is taken; the activation box ticked or cleared lets the write go.
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(1);
        e->txtDatalogDayWeekMonth->setText(QStringLiteral("0"));
        field->ClearModemCalls();
        e->cmd_SET_DataLogParamsKEPL->click();
        EXPECT_GT(Calls(), 0);
        // Replaces the repeated 6, so the hours are 0, 6, 12, 18, 20 and 22 and pass the check.
        e->DTPTOUBucket.at(2)->setTime(QTime(12, 0));
        // The click goes to the other activation box this time; the two show one setting, so the
        // second must follow the first.
        e->chkTOUBucketsManagement.at(0)->click();
        EXPECT_EQ(e->chkTOUBucketsManagement.at(1)->checkState(),
                  e->chkTOUBucketsManagement.at(0)->checkState());
        field->ClearModemCalls();
        e->cmd_Write_TOUParameter->click();
        EXPECT_GT(Calls(), 0);
        // What the write stored may differ from the record's operation mode; nothing else is said.
        for (const QString& message : Messages())
            EXPECT_TRUE(message.startsWith(mdlResources::GetResString(30231).left(20)))
                << message.toStdString();
    });
    EXPECT_EQ(ShownErrors(), QStringList());
}

TEST_F(KEPLEditorProgramTest, TheBucketCountShowsItsRowsAndTheReadValuesAreScaled)
{
    Open(kPark, [&](Editor* e) {
        // The first entry of the list stands for two buckets.
        e->cbo_Nb_TOUBuckets->setCurrentIndex(0);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(!e->DTPTOUBucket.at(k)->isHidden(), k < 2) << k;
            EXPECT_EQ(!e->lblTOUBucketIndex.at(k)->isHidden(), k < 2) << k;
            // A row that is hidden must also be back at 0 o'clock and not keep the hour it had.
            if (k >= 2) {
                EXPECT_EQ(e->DTPTOUBucket.at(k)->time().hour(), 0) << k;
            }
        }
        EXPECT_EQ(e->lblTOUBucketIndex.at(5)->text(), QStringLiteral("nr 6"));
        // Measured in twips, the unit of the designed layout: with two rows shown the frame is one
        // picker's height plus 1050 high.
        EXPECT_EQ(twips::Height(e->fraTOUBuckets), twips::Height(e->DTPTOUBucket.at(0)) + 50 + 1000);
        // The rows sit one under the other at the designed row's left.
        for (int k = 1; k < 6; ++k) {
            // Positions are compared for all six rows, hidden ones included, so the rows must be
            // in place before a larger count brings them out.
            EXPECT_EQ(e->DTPTOUBucket.at(k)->x(), e->DTPTOUBucket.at(0)->x());
            EXPECT_GT(e->DTPTOUBucket.at(k)->y(), e->DTPTOUBucket.at(k - 1)->y());
        }
        e->cmd_Read_TOUBucket->click();
        QTreeWidgetItem* first = e->lstvwTOUBucketsIndex->topLevelItem(0);
        ASSERT_NE(first, nullptr);
        // The weight is taken from the module's field and not written into the test. The first
        // index is 10 pulses and the first bucket value 100, so at a weight of 10 the lists would
        // show 100 and 1000.
        const double weight = Normal(e, "ValueA");
        EXPECT_EQ(first->text(0), QStringLiteral("1"));
        EXPECT_EQ(vb::Val(first->text(1)), 10 * weight);
        EXPECT_EQ(vb::Val(e->lstvwTOUBuckets->topLevelItem(0)->text(1)), 100 * weight);
    });
    Open(kMill, [&](Editor* e) {
        // The text 1.5 expected below belongs to this unit code, so the unit is checked first; if
        // it changed, this line would say so before the scaled value fails.
        EXPECT_EQ(Normal(e, "UnitA"), 3);
        e->cmd_Read_TOUBucket->click();
        QTreeWidgetItem* first = e->lstvwTOUBucketsIndex->topLevelItem(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text(1), QStringLiteral("1.5"));
    });
    EXPECT_EQ(ShownErrors(), QStringList());
}

TEST_F(KEPLEditorProgramTest, TheEncoderCheckReportsEncodersThatDidNotInitialise)
{
    const QString errorA = QStringLiteral("Encoder initialization error on index A");
    // The module has one input, so a single message for index A is expected and none for B.
    Open(kDock, [&](Editor* e) {
        e->cmdInitEncoder->click();
        EXPECT_EQ(Messages(), QStringList({errorA}));
    });
    testsupport::prompts().clear();
    testsupport::prompts().setDefaultMsgBoxAnswer(1);
    // Only the status of A is set to ff. Mill has two inputs, so the single message also shows
    // that B is not reported along with it.
    ASSERT_TRUE(field->SetHeld(kMill, QStringLiteral("StatusEncoderA"), QStringLiteral("ff")));
    Open(kMill, [&](Editor* e) {
        e->cmdInitEncoder->click();
        EXPECT_EQ(Messages(), QStringList({errorA}));
        // The model boxes show the models of the meters wired to A and B.
        EXPECT_EQ(e->txtEncoderModel.at(1)->text(), QStringLiteral("Two-wire encoder"));
    });
    testsupport::prompts().clear();
    testsupport::prompts().setDefaultMsgBoxAnswer(1);
    // With the status of A at 00 the same check stays silent, which the comparison with an empty
    // list after Open confirms.
    ASSERT_TRUE(field->SetHeld(kMill, QStringLiteral("StatusEncoderA"), QStringLiteral("00")));
    Open(kMill, [&](Editor* e) {
        e->cmdGetEncoderInfo->click();
        EXPECT_EQ(e->txtEncoderModel.at(0)->text(), QStringLiteral("M-Bus encoder"));
        EXPECT_EQ(e->txtEncoderModel.at(1)->text(), QStringLiteral("Two-wire encoder"));
        e->cmdInitEncoder->click();
    });
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(ShownErrors(), QStringList());
}

TEST_F(KEPLEditorProgramTest, FailedReadsAreReportedAndLeaveTheControlsAsTheyWere)
{
    Open(kPark, [&](Editor* e) {
        // Read once while the module still answers, so the target box holds a real value that the
        // failed read could have wiped.
        e->cmd_GET_ALARM_CONFIG->click();
        const QString target = e->txt_Alarm_Alarm_Config_TARGET->text();
        // The module out of range: the exchange fails, the controls keep their values.
        field->SetSilent(kPark, true);
        e->cmd_GET_ALARM_CONFIG->click();
        EXPECT_EQ(e->txt_Alarm_Alarm_Config_TARGET->text(), target);
        EXPECT_TRUE(e->txt_DSP_RESULTS->toPlainText().contains(QStringLiteral("ERR")));
        // The failed alarm read above is judged by the log text; what it may have reported is
        // dropped, so that the list below holds the two bucket reads alone.
        display->shown.clear();
        e->cmd_Read_TOUParameter->click();
        e->cmd_Read_TOUBucket->click();
        QStringList numbers;
        // The word " empty" is added to the number of an error without description, so the
        // comparison demands the right numbers, in the order of the clicks, and a text with each.
        // The two are 101 and 102 above VB's vbObjectError, -2147221504.
        for (const auto& record : display->records())
            numbers.append(QString::number(record.number) + (record.description.isEmpty() ? " empty" : ""));
        EXPECT_EQ(numbers, QStringList({QStringLiteral("-2147221403"), QStringLiteral("-2147221402")}));
        field->SetSilent(kPark, false);
    });
}

// A description file that went missing or broken while the editor was open: the frame engine's
// message and nothing sent.
TEST_F(KEPLEditorProgramTest, ABrokenDescriptionFileGivesTheEnginesMessage)
{
    const QString file = platform::programFile(QStringLiteral("rivloKEPL.xml"));
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The whole file is kept in memory, both to cut the broken variant from it and to put the
    // original back after each row.
    const QByteArray content = original.readAll();
    original.close();
    const struct
    {
        const char* why;
        QByteArray content; // empty: the file removed
    } rows[] = {{"broken", content.left(content.size() / 2)}, {"missing", QByteArray()}};
    for (const auto& row : rows) {
        Open(kPark, [&](Editor* e) {
            // Removed only once the editor is up: the opening still uses the good file, and the
            // damage meets the next command.
            QFile::remove(file);
            if (!row.content.isEmpty()) {
                QFile broken(file);
                ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
                broken.write(row.content);
            }
            // The engine keeps the descriptions it has loaded; without this call the click would
            // go on with the good ones from memory.
            frames::ForgetFrameDescriptions();
            testsupport::prompts().clear();
            testsupport::prompts().setDefaultMsgBoxAnswer(1);
            field->ClearModemCalls();
            e->cmd_GET_ALARM_CONFIG->click();
            EXPECT_EQ(Calls(), 0) << row.why;
            EXPECT_EQ(Messages().size(), 1) << row.why;
        });
        // The restoring stands outside act, so it is also reached when an assertion in there has
        // failed. It comes before the next row, whose editor again has to open on a good file, and
        // the loaded descriptions are dropped once more to match.
        QFile::remove(file);
        QFile restored(file);
        ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
        restored.write(content);
        restored.close();
        frames::ForgetFrameDescriptions();
    }
}

TEST_F(KEPLEditorProgramTest, EveryTabIsSavedForBothProfilesInBothLanguages)
{
    for (const char* language : {"en", "fr"}) {
        // Set before the editor is opened, so that it is built with the texts of this language;
        // TearDown puts English back.
        mdlResources::lngLanguageID = QLatin1String(language) == QLatin1String("fr") ? 1036 : 1033;
        for (const QString* address : {&kPark, &kMill}) {
            const QString profile = address == &kPark ? QStringLiteral("pulse") : QStringLiteral("encoder");
            Open(*address, [&](Editor* e) {
                const QString stem = QStringLiteral("rzq-kepl-") + profile + QLatin1Char('-');
                const QString suffix = QLatin1Char('-') + QLatin1String(language);
                const struct
                {
                    // The index of the main page, the tab dialog inside it or null where the page
                    // has no inner tabs, and the word used for it in the picture's name.
                    int main;
                    platform::TabbedDialog* inner;
                    const char* name;
                } tabs[] = {
                    {0, e->SSTab2, "general"}, {1, e->SSTab4, "logging"}, {2, e->SSTab3, "alarms"},
                    {3, e->SSTab5, "buckets"}, {4, nullptr, "sampling"},
                };
                // Six buckets as the module holds them, their values read.
                e->cmd_Read_TOUParameter->click();
                e->cmd_Read_TOUBucket->click();
                for (const auto& tab : tabs) {
                    e->SSTab1->setCurrentIndex(tab.main);
                    // A page without inner tabs still gives one picture. The names come out like
                    // rzq-kepl-pulse-general0-en, so profile, page and language keep them apart.
                    const int pages = tab.inner ? tab.inner->count() : 1;
                    for (int p = 0; p < pages; ++p) {
                        if (tab.inner) tab.inner->setCurrentIndex(p);
                        EXPECT_TRUE(testsupport::saveArtifact(e, stem + QLatin1String(tab.name) +
                                                                     QString::number(p) + suffix));
                    }
                }
                e->SSTab1->setCurrentIndex(3);
                e->SSTab5->setCurrentIndex(0);
                // One more picture with the bucket list cut down to two rows, a state the six
                // buckets read from the module do not show.
                e->cbo_Nb_TOUBuckets->setCurrentIndex(0);
                EXPECT_TRUE(testsupport::saveArtifact(e, stem + QStringLiteral("buckets-2") + suffix));
            });
        }
    }
    EXPECT_EQ(ShownErrors(), QStringList());
}

} // namespace

namespace {

TEST_F(KEPLEditorProgramTest, OpenedAndReadTheBindingsCountAsClicks)
{
    // One litre on both inputs: weight code 5 ("1"), unit code 1 ("L").
    for (const char* name : {"WeightA", "WeightB"})
        ASSERT_TRUE(field->SetHeld(kPark, QLatin1String(name), QStringLiteral("5")));
    for (const char* name : {"UnitA", "UnitB"})
        ASSERT_TRUE(field->SetHeld(kPark, QLatin1String(name), QStringLiteral("1")));
    Open(kPark, [&](Editor* e) {
        // The binding's selection of the input count enables the write.
        EXPECT_TRUE(e->cmd_SET_OPERATING_MODE->isEnabled());
        // Before any read is clicked, the label of each shown input already joins the chosen
        // coefficient and unit, which shows that filling the boxes on opening also did the work of
        // a user's choice.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(e->lblPW.at(i)->text(), QStringLiteral("= ") + e->cmbCoefPulse.at(i)->currentText() +
                                                  QLatin1Char(' ') + e->cbxUnitPulse.at(i)->currentText())
                << i;
        // Emptied by hand, so the text found after the read must have been written by that read.
        e->lblPW.at(0)->clear();
        e->cmd_GetPulseWeight->click();
        EXPECT_EQ(e->lblPW.at(0)->text(), QStringLiteral("= 1 L"));
        EXPECT_EQ(e->lblPW.at(1)->text(), QStringLiteral("= 1 L"));
        // Reading the mode fills the controls again; the write must remain possible after it.
        e->cmd_GET_OPERATING_MODE->click();
        EXPECT_TRUE(e->cmd_SET_OPERATING_MODE->isEnabled());
    });
    EXPECT_EQ(ShownErrors(), QStringList());
}

// A two-input module shows nothing of inputs C and D: no meter model, no bucket value.
TEST_F(KEPLEditorProgramTest, ATwoInputModuleShowsNoInputsCAndD)
{
    Open(kPark, [&](Editor* e) {
        for (int i = 0; i < 4; ++i) {
            // The first two positions are inputs A and B, so index 2 and above must be hidden, the
            // box as well as its label.
            EXPECT_EQ(!e->cmbPulseInfo.at(i)->isHidden(), i < 2) << i;
            EXPECT_EQ(!e->lblPulseInfo.at(i)->isHidden(), i < 2) << i;
        }
        e->cmd_Read_TOUBucket->click();
        for (QTreeWidget* list : {e->lstvwTOUBucketsIndex, e->lstvwTOUBuckets}) {
            ASSERT_GT(list->topLevelItemCount(), 0);
            // Column 0 holds the bucket number and column 1 input A, which makes 3 and 4 the
            // columns of C and D.
            for (int column : {3, 4})
                EXPECT_TRUE(list->isColumnHidden(column)) << column;
            // Looks through every cell, the hidden columns included: 4294967295, the largest
            // 32-bit number, must not stand anywhere as if it were a reading.
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                for (int column = 0; column < list->columnCount(); ++column)
                    EXPECT_NE(list->topLevelItem(row)->text(column), QStringLiteral("4294967295"));
        }
        SelectPage(e, e->lstvwTOUBuckets);
        EXPECT_TRUE(testsupport::saveArtifact(e, QStringLiteral("kepl-two-inputs-buckets")));
    });
    EXPECT_EQ(ShownErrors(), QStringList());
}

} // namespace

namespace {

// The four writes of the General and sampling pages as a user makes them: each changed value is
// what the module then holds.
TEST_F(KEPLEditorProgramTest, TheFourWritesReachTheModuleAsClicked)
{
    // Each question whether the meter takes the module's pulse weight is answered Yes.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbYes);
    Open(kPark, [&](Editor* e) {
        // The clicks and keys below go through real mouse and keyboard events, so the window is
        // shown and made active for them to find visible controls and a focus.
        e->show();
        e->activateWindow();
        e->cmd_GET_OPERATING_MODE->click();
        e->cmd_GET_APPLICATIVE_STATUS->click();
        e->cmd_GetPulseWeight->click();
        e->cmd_Get_SamplingPeriod->click();

        // A two-input module says two devices; the write gives back what the module holds.
        EXPECT_EQ(e->cmbNbCounters->currentText(), QStringLiteral("2"));
        // Kept as the module holds it and compared after the write: the number of devices travels
        // with the operating mode and must come back unchanged.
        const QString devices = Held(kPark, "NbCounters");
        const QString mode = Held(kPark, "OperationMode");
        QRadioButton* weekly = e->Option1.at(2);
        // The option may sit on a page that is not in front, and its page has to be brought
        // forward before it can be clicked.
        SelectPage(e, weekly);
        QTest::mouseClick(weekly, Qt::LeftButton);
        QTest::mouseClick(e->cmd_SET_OPERATING_MODE, Qt::LeftButton);
        EXPECT_NE(Held(kPark, "OperationMode"), mode);
        EXPECT_EQ(Held(kPark, "NbCounters"), devices);

        const QString status = Held(kPark, "Status");
        SelectPage(e, e->chkBatteryLife);
        // Turns the box to whichever state it does not have, so the write changes the status
        // whatever the module held.
        e->chkBatteryLife->setValue(e->chkBatteryLife->Value() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QTest::mouseClick(e->cmd_SET_APPLICATIVE_STATUS, Qt::LeftButton);
        EXPECT_NE(Held(kPark, "Status"), status);

        // Ten litres on input A: weight code 6.
        SelectPage(e, e->cmbCoefPulse.at(0));
        const int ten = e->cmbCoefPulse.at(0)->findText(QStringLiteral("10"));
        ASSERT_GE(ten, 0);
        e->cmbCoefPulse.at(0)->setCurrentIndex(ten);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice; it is
        // emitted here so that the editor reacts as to a pick from the list.
        emit e->cmbCoefPulse.at(0)->activated(ten);
        // Five characters cover the sign, the number and the space after it, which leaves the unit
        // open.
        EXPECT_EQ(e->lblPW.at(0)->text().left(5), QStringLiteral("= 10 "));
        QTest::mouseClick(e->cmd_SetPulseWeight, Qt::LeftButton);
        EXPECT_EQ(Held(kPark, "WeightA"), QStringLiteral("6"));

        // Coefficient 20 typed, then left with Tab; the module held 12.
        SelectPage(e, e->cmb_SamplingPeriodCoef);
        QLineEdit* coefficient = e->cmb_SamplingPeriodCoef->lineEdit();
        QTest::mouseClick(coefficient, Qt::LeftButton);
        // Selects the 12 that was read, so the typed 20 replaces it and is not added to it.
        QTest::keyClick(coefficient, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(coefficient, QStringLiteral("20"));
        QTest::keyClick(coefficient, Qt::Key_Tab);
        QTest::mouseClick(e->cmd_Set_SamplingPeriod, Qt::LeftButton);
        // 20 is hexadecimal 14.
        EXPECT_EQ(Held(kPark, "Coef"), QStringLiteral("14"));
        EXPECT_TRUE(testsupport::saveArtifact(e, QStringLiteral("kepl-sampling-period-written")));
        e->hide();
    });
    // The meter of input A followed the written weight.
    EXPECT_EQ(
        apptest::scalar(QStringLiteral("SELECT MTS_POIDS_IMPULSION FROM MATERIELS INNER JOIN EQUIPEMENTS ON "
                                       "MTS_MFX_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO = '00512A10000F' AND "
                                       "MTS_INDEX = 'A'")),
        QStringLiteral("10"));
    const QString weightQuestion = mdlResources::GetResString(30238);
    // Two questions are allowed: the one about the operation mode, known by its beginning, and the
    // one about the pulse weight, known by its end because the text before it may differ from
    // meter to meter.
    for (const QString& message : Messages())
        EXPECT_TRUE(message.startsWith(mdlResources::GetResString(30231).left(20)) ||
                    message.endsWith(weightQuestion))
            << message.toStdString();
    EXPECT_EQ(ShownErrors(), QStringList());
}

// Log dates of zeros, and dates a write carried while not read, show "Date not initialized".
TEST_F(KEPLEditorProgramTest, LogDatesNotGivenShowDateNotInitializedAfterAWrite)
{
    const QString zeros(14, QLatin1Char('0'));
    ASSERT_TRUE(field->SetHeld(kPark, QStringLiteral("OperationMode"), QStringLiteral("0005")));
    ASSERT_TRUE(field->SetHeld(kPark, QStringLiteral("LastLoggedIndexDate"), zeros));
    ASSERT_TRUE(field->SetHeld(kPark, QStringLiteral("Date"), zeros));
    ASSERT_TRUE(field->SetHeld(kPark, QStringLiteral("LastLoggedExtendedIndexDate"), zeros));
    // Collects the dates that fail the rule, with the text of their picker, so one run names all
    // of them and not just the first.
    QStringList notShown;
    Open(kPark, [&](Editor* e) {
        e->cmd_GET_OPERATING_MODE->click();
        // The status is written without having been read in this editor, so the dates that go with
        // it are still unread at that point; the log reads come after it.
        e->cmd_SET_APPLICATIVE_STATUS->click();
        e->cmd_Get_Extended_Index->click();
        e->cmd_GET_Datalog->click();
        e->cmd_GET_BatteryLifeParams->click();
        // The log must have entries, so the missing date comes from the zeros and not from an
        // empty log.
        ASSERT_GT(e->ListView1.at(1)->topLevelItemCount(), 0);
        const struct
        {
            const char* name;
            QLabel* label;
            QDateTimeEdit* picker;
        } dates[] = {{"extended log", e->lblNoDate, e->DTPicker2},
                     {"data log", e->lblNoDate2, e->DTPicker3},
                     {"battery", e->lblNoDate3, e->DTPicker1}};
        // A date passes when its label is shown and its picker is hidden; either one alone puts it
        // on the list.
        for (const auto& date : dates)
            if (date.label->isHidden() || !date.picker->isHidden())
                notShown.append(QLatin1String(date.name) + QStringLiteral(": ") + date.picker->text());
        SelectPage(e, e->lblNoDate);
        EXPECT_TRUE(testsupport::saveArtifact(e, QStringLiteral("kepl-extended-log-date-not-given")));
        // A clock of zeros is no date: the box is empty, never the zero date.
        e->cmd_GET_DATE->click();
        // Trimmed, so a box that shows nothing but spaces counts as empty too.
        EXPECT_EQ(e->DTP_Date->text().trimmed(), QString());
        EXPECT_FALSE(e->DTP_Date->isEnabled());
        SelectPage(e, e->DTP_Date);
        EXPECT_TRUE(testsupport::saveArtifact(e, QStringLiteral("kepl-clock-date-not-given")));
    });
    EXPECT_EQ(notShown, QStringList());
    EXPECT_EQ(ShownErrors(), QStringList());
}

// The sampling-period read shows the module's coefficient in its list.
TEST_F(KEPLEditorProgramTest, TheSamplingPeriodReadShowsTheModulesCoefficient)
{
    QString coefficient, period;
    Open(kPark, [&](Editor* e) {
        // The page is brought forward before the read, so the picture taken below shows the
        // coefficient and its result.
        SelectPage(e, e->cmb_SamplingPeriodCoef);
        e->cmd_Get_SamplingPeriod->click();
        coefficient = e->cmb_SamplingPeriodCoef->currentText();
        period = e->txt_SamplingPeriodResult->text();
        EXPECT_TRUE(testsupport::saveArtifact(e, QStringLiteral("kepl-sampling-period-read")));
    });
    EXPECT_EQ(coefficient, QStringLiteral("12"));
    // The coefficient 12 with a unit of one minute makes 12 minutes, so this text also shows that
    // the unit was read along with it.
    EXPECT_EQ(period, QStringLiteral("12 min."));
    EXPECT_EQ(ShownErrors(), QStringList());
}
} // namespace
