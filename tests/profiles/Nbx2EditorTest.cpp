// The NBX2 editor on the demo field's NBX2 modules: its opening, the bound controls in both
// languages, the inputs C and D, the backflow by profile byte, the round trips of its commands,
// its lists, the pulse-weight coding and the checks of its writes.
#include "EditionEditorFixture.h"

#include "core/mdlResources.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/TabbedDialog.h"

#include <QFile>

#include <functional>

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMultiHash>
#include <QTreeWidget>

namespace profilestest {
namespace {

using Nbx2Editor = EditionEditorTest;
using profiles::frmRZQProfileNBX2;

// Gives one string for each top-level row, its cells joined by "|", so a whole list can be
// compared at once or a row checked by its first cells. Child items are not visited, and an empty
// list gives an empty QStringList.
QStringList Rows(const QTreeWidget* list)
{
    QStringList rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells.append(list->topLevelItem(r)->text(c));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

TEST_F(Nbx2Editor, TheOpeningRunsGetProfileAndLogsIt)
{
    auto window = OpenNbx2(kHarbour);
    // The caption in the language with the module's name, as the other editors take it.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Meter Harbour profile"));
    EXPECT_EQ(window->LogControlName(), QStringLiteral("txt_DSP_RESULTS"));
    EXPECT_TRUE(LoggedCommands(*window).contains(QStringLiteral("GetProfile")))
        << window->txt_DSP_RESULTS->toPlainText().toStdString();
    // Each error the display recorded during the opening becomes a failure of its own, with its
    // procedure and text, so the output names the cause and not just a count.
    for (const auto& record : display.records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

// The threshold page has one control of each name and index: the binding and the writes find the
// boxes the user types into.
TEST_F(Nbx2Editor, EachThresholdControlExistsOnceAndIsTheOneBound)
{
    auto window = OpenNbx2(kHarbour);
    const char* const names[] = {"txt_HLS_TBM",  "lbl_HLS_TBM",   "imgTBMHint",
                                 "imgTimeHint",  "imgValueHint",  "txt_HLS_Value",
                                 "txt_HLS_Time", "txt_LLS_Value", "txt_LLS_Time"};
    for (const char* name : names) {
        // Grouped by the Index property. A control without one goes under -1, which keeps it apart
        // from the control at index 0; two controls under the same key are the duplicates this
        // test looks for.
        QMultiHash<int, QWidget*> byIndex;
        for (QWidget* control : window->findChildren<QWidget*>(QString::fromLatin1(name)))
            byIndex.insert(control->property("Index").isValid() ? control->property("Index").toInt() : -1,
                           control);
        // Without this check a name that matches no control would pass, as the loop over its
        // indexes would have nothing to run on.
        EXPECT_FALSE(byIndex.isEmpty()) << name;
        for (int index : byIndex.uniqueKeys())
            EXPECT_EQ(byIndex.count(index), 1) << name << "(" << index << ")";
    }
    // Neither of these names may have a control: the page has a high-leak time-between-measures
    // box but no low-leak twin.
    EXPECT_TRUE(window->findChildren<QWidget*>(QStringLiteral("txt_LLS_TBM")).isEmpty());
    EXPECT_TRUE(window->findChildren<QWidget*>(QStringLiteral("tbxPW")).isEmpty());
    // The Tag carries the element that ties the box to the module's TimeBetweenMeasures value, so
    // the box found by name is also the bound one.
    EXPECT_EQ(window->txt_HLS_TBM->property("Tag").toString(),
              QStringLiteral("<id pulse=\"TimeBetweenMeasures\" />"));
}

TEST_F(Nbx2Editor, AFailedGetProfileAddsALineBreakTheReasonAndALineBreakAndTheWindowStays)
{
    // The window and the direct Execute below share this reader, so the expected reason is the one
    // the silent module really gives and not a text fixed in the test.
    auto reader = Nbx2(kHarbour);
    ASSERT_TRUE(field->SetSilent(kHarbour, true));
    auto window = OpenNbx2(reader);
    const QString text = window->txt_DSP_RESULTS->toPlainText();
    QString reason;
    // Run again by hand only to obtain the reason. The window's text was taken before this, so the
    // second failure cannot add to it.
    ASSERT_FALSE(reader->Execute(QStringLiteral("GetProfile"), reason));
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n") + reason + QStringLiteral("\n"))) << text.toStdString();
    // The ending alone would also match if the reason had been logged twice in a row; the count
    // rules that out.
    EXPECT_EQ(text.count(reason + QStringLiteral("\n")), 1) << text.toStdString();
}

TEST_F(Nbx2Editor, InputsCAndDShowFromThreeInputsOn)
{
    // The two-input module hides C and D, while the three- and four-input ones both show them.
    // With three inputs the controls of D therefore show as well.
    const struct
    {
        const QString* address;
        bool shown;
    } cases[] = {{&kDune, false}, {&kLagoon, true}, {&kHarbour, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address->toStdString());
        auto window = OpenNbx2(*c.address);
        // The control arrays count from 0, so 2 and 3 are the inputs C and D. isHidden asks for
        // the control's own state and does not depend on the window or its page being on screen,
        // as isVisible would.
        for (int i : {2, 3})
            for (QWidget* control : {static_cast<QWidget*>(window->txt_HLS_Value.at(i)),
                                     static_cast<QWidget*>(window->txt_LLS_Time.at(i)),
                                     static_cast<QWidget*>(window->lblInputs.at(i)),
                                     static_cast<QWidget*>(window->cmbCoefPulse.at(i)),
                                     static_cast<QWidget*>(window->cbxUnitPulse.at(i))})
                EXPECT_EQ(!control->isHidden(), c.shown) << control->objectName().toStdString();
        EXPECT_EQ(!window->Label60.at(1)->isHidden(), c.shown);
        // Index 1 is input B, shown in all three cases: the hiding must not reach below index 2.
        EXPECT_FALSE(window->txt_HLS_Value.at(1)->isHidden());
    }
}

TEST_F(Nbx2Editor, BoundControlsTakeTheFilesTextsInBothLanguages)
{
    // 1033 and 1036 are the Windows language numbers of English (United States) and French
    // (France).
    const struct
    {
        qint32 language;
        const char* wireCut;
        const char* devices;
    } cases[] = {{1033, "Wire cut detection", "No. devices"},
                 {1036, "Détection de coupure de câble", "Nb. compteurs"}};
    for (const auto& c : cases) {
        // The language is set and the descriptions are forgotten before the window opens, because
        // the controls take their texts during the opening. Texts held from the pass before would
        // otherwise show in the wrong language.
        mdlResources::lngLanguageID = c.language;
        frames::ForgetFrameDescriptions();
        auto window = OpenNbx2(kHarbour);
        // The expected texts are UTF-8: read as Latin-1, each accented letter of the French ones
        // would become two characters and the comparison would fail.
        EXPECT_EQ(window->chkWireCutDetect->text(), QString::fromUtf8(c.wireCut));
        EXPECT_EQ(window->lblNbCounters->text(), QString::fromUtf8(c.devices));
        EXPECT_EQ(window->cmbNbCounters->toolTip(), QString::fromUtf8(c.devices));
        // The number of methods is the same in both languages, so a description that lost an entry
        // in one of them is noticed.
        EXPECT_EQ(window->cbxBackflowDetectionMethod->count(), 5);
        EXPECT_GT(window->cbxTimeSlotDuration->count(), 0);
        EXPECT_FALSE(window->Option1.at(0)->isHidden());
        // Hidden by their fragments: the value hints and the old event box.
        EXPECT_TRUE(window->txt_Alarms_Events_DSP_events->isHidden());
    }
}

TEST_F(Nbx2Editor, TheProfileByteChoosesTheBackflowMethodAndRead)
{
    const struct
    {
        const QString* address;
        bool available;
        int method;
        const char* read; // the records command the read runs, none when nullptr
    } cases[] = {{&kDune, true, 4, "GetReverseLeakByEvents"},
                 {&kLagoon, true, 3, "GetReverseLeakByMonthlyFlag"},
                 {&kReef, false, 2, nullptr},
                 {&kHarbour, false, 2, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address->toStdString());
        auto window = OpenNbx2(*c.address);
        // Tab 3 is the backflow page. It and the reverse-leak box follow the same availability,
        // but a method is selected even where backflow is not available: index 2 on both of those
        // modules.
        EXPECT_EQ(window->SSTab1->isTabEnabled(3), c.available);
        EXPECT_EQ(window->chkReverseLeak->isEnabled(), c.available);
        EXPECT_EQ(window->cbxBackflowDetectionMethod->currentIndex(), c.method);
        // The opening has already logged commands, so their number is taken before the click and
        // mid() then leaves only what the click added.
        const int logged = LoggedCommands(*window).size();
        window->cmd_GET_BACKFLOW->click();
        const QStringList commands = LoggedCommands(*window).mid(logged);
        if (c.read) {
            // The parameters are read first and the records second. The whole list is compared, so
            // an extra command or the other order fails.
            EXPECT_EQ(commands, (QStringList{"GetReverseLeakParams", QString::fromLatin1(c.read)}));
            EXPECT_GT(window->lstvwBackflow->topLevelItemCount(), 0);
        } else {
            // Without backflow the click must log nothing at all, not even the read of the
            // parameters.
            EXPECT_EQ(commands, QStringList());
        }
    }
}

TEST_F(Nbx2Editor, TheLeakListOfMeterHarbourShowsItsTwoEventsAndTheSameAfterAWrite)
{
    auto window = OpenNbx2(kHarbour);
    window->cmd_GET_LEAK_EVENTS->click();
    const QStringList first = Rows(window->lstvwLeakEvents);
    // An assertion and not an expectation, because at(0) and at(1) below need both rows to exist.
    ASSERT_EQ(first.size(), 2) << first.join(QLatin1Char('\n')).toStdString();
    // Only the first four cells are compared; what follows the number is left open.
    EXPECT_TRUE(first.at(0).startsWith(QStringLiteral("B|Extreme leak|occur|692|")))
        << first.at(0).toStdString();
    EXPECT_TRUE(first.at(1).startsWith(QStringLiteral("D|Residual leak|occur|16|")))
        << first.at(1).toStdString();
    // The status is read first, so the write sends back what the module holds. The leak list must
    // then be the same as before, row for row.
    window->cmd_GET_APPLICATIVE_STATUS->click();
    window->cmd_SET_APPLICATIVE_STATUS->click();
    window->cmd_GET_LEAK_EVENTS->click();
    EXPECT_EQ(Rows(window->lstvwLeakEvents), first);
}

TEST_F(Nbx2Editor, TheDataLogAndTheExtendedIndexFillTheirLists)
{
    auto window = OpenNbx2(kHarbour);
    window->cmd_GET_Datalog->click();
    EXPECT_GT(window->lstvwDataLogResults->topLevelItemCount(), 0);
    window->cmd_Get_Extended_Index->click();
    EXPECT_GT(window->lstvwExtendedIndexResults->topLevelItemCount(), 0);
    // The list was shown to be filled above, so its being empty after this click is the work of
    // the clearing.
    window->cmdClearResults->click();
    EXPECT_EQ(window->lstvwDataLogResults->topLevelItemCount(), 0);
}

TEST_F(Nbx2Editor, WritesRoundTripWithTheModule)
{
    auto window = OpenNbx2(kDune);
    // Leak thresholds.
    Type(window->txt_HLS_TBM, QStringLiteral("15"));
    // Each input gets its own limits, 1000 to 1003 and 20 to 23, so a value written to or read
    // from the wrong input would show.
    for (int i = 0; i < 4; ++i) {
        Type(window->txt_HLS_Value.at(i), QString::number(1000 + i));
        Type(window->txt_HLS_Time.at(i), QStringLiteral("4"));
        Type(window->txt_LLS_Value.at(i), QString::number(20 + i));
        Type(window->txt_LLS_Time.at(i), QStringLiteral("6"));
    }
    window->cmd_SET_Leaks->click();
    EXPECT_FALSE(Messages().contains(Text(20048)));
    // Two-byte values travel low byte first.
    EXPECT_EQ(Held(kDune, "HighLeakA"), QStringLiteral("E803"));
    // Input B is index 1, so its low limit is 20 + 1 = 21, which is 15 in hexadecimal.
    EXPECT_EQ(Held(kDune, "LowLeakB"), QStringLiteral("15"));
    EXPECT_EQ(Held(kDune, "TimeBetweenMeasures"), QStringLiteral("0F"));
    // The boxes are overwritten so that the 1000 expected below can only come from the read, not
    // from what was typed before the write.
    for (QLineEdit* box : window->txt_HLS_Value)
        Type(box, QStringLiteral("1"));
    window->cmd_GET_Leaks->click();
    EXPECT_EQ(window->txt_HLS_Value.at(0)->text(), QStringLiteral("1000"));
    EXPECT_EQ(window->txt_LLS_Value.at(1)->text(), QStringLiteral("21"));

    // Date.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 20, 10));
    window->DTP_Date->setDateTime(when);
    window->cmd_SET_DATE->click();
    // Day, month and year, one byte each in hexadecimal: 05, 03, and 24 as 18. The bytes after
    // them are not compared here; the read back below covers the time.
    EXPECT_EQ(Held(kDune, "Date").left(6), QStringLiteral("050318"));
    // Another date is put in the box, so the read has to bring the written one back, down to the
    // second.
    window->DTP_Date->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    window->cmd_GET_DATE->click();
    EXPECT_EQ(window->DTP_Date->dateTime(), when);

    // Time assignment.
    window->cmd_GetTimeAffectationParameters->click();
    window->cbxTimeSlotDuration->setCurrentIndex(2);
    window->cmd_SetTimeAffectationParameters->click();
    // Moved away from the written index 2, so that finding 2 again proves the read.
    window->cbxTimeSlotDuration->setCurrentIndex(0);
    window->cmd_GetTimeAffectationParameters->click();
    EXPECT_EQ(window->cbxTimeSlotDuration->currentIndex(), 2);
}

// Each write changes one control, is found on the module, and the next read shows it again after
// the control was changed back; each exchange is logged.
TEST_F(Nbx2Editor, EachWriteRoundTripsWithTheModuleAndIsLogged)
{
    // Logging by time increments: the increment's frame is enabled.
    Hold(kLagoon, "OperationMode", QStringLiteral("0006"));
    auto window = OpenNbx2(kLagoon);
    const QString relay = QStringLiteral("00153C000301");
    // The configuration is read before the route boxes are filled; a read afterwards would put the
    // module's values over them.
    window->cmd_GET_ALARM_CONFIG->click();
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("0"));
    // The write checks the route, so each box gets an address of twelve digits whether or not the
    // repeater count leaves it enabled.
    for (QLineEdit* box : {window->txt_Alarm_Alarm_Config_REP1, window->txt_Alarm_Alarm_Config_REP2,
                           window->txt_Alarm_Alarm_Config_REP3, window->txt_Alarm_Alarm_Config_TARGET})
        if (box->isEnabled())
            testsupport::retype(box, relay);
        else
            box->setText(relay); // a route box the count of 0 greys: no typing reaches it

    window->cmd_GET_APPLICATIVE_STATUS->click();
    window->cmd_Get_Datalog_Period->click();
    // Takes away the messages of the opening and the reads, so that each write below is judged by
    // its own.
    Messages();
    // For the data-log period the value written is the list entry at index 5, which reads 6; index
    // 0 is the other value. The lambdas refer to the window of this test and run only while it is
    // open.
    const struct
    {
        const char* name;
        QPushButton* read;
        QPushButton* write;
        std::function<void(bool)> change; // true: the value written, false: another one
        std::function<bool()> shows;      // the value written is shown
        const char* held;
        const char* command;
    } cases[] = {
        {"status", window->cmd_GET_APPLICATIVE_STATUS, window->cmd_SET_APPLICATIVE_STATUS,
         [&](bool on) { window->chkLowLeak->setCheckState(on ? Qt::Checked : Qt::Unchecked); },
         [&] { return window->chkLowLeak->checkState() == Qt::Checked; }, "Status", "SetStatus"},
        {"alarm configuration", window->cmd_GET_ALARM_CONFIG, window->cmd_SET_ALARM_CONFIG,
         [&](bool on) { window->chkAlarmHighleak->setCheckState(on ? Qt::Checked : Qt::Unchecked); },
         [&] { return window->chkAlarmHighleak->checkState() == Qt::Checked; }, "AlarmConfiguration",
         "SetAlarmConfiguration"},
        {"data-log period", window->cmd_Get_Datalog_Period, window->cmd_Set_Datalog_Period,
         [&](bool on) { window->cbo_DTLG_Param_DBTS_Coef->setCurrentIndex(on ? 5 : 0); },
         [&] { return window->cbo_DTLG_Param_DBTS_Coef->currentText() == QLatin1String("6"); }, "Coef",
         "SetDatalogPeriod"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A greyed box blocks the write of the alarm configuration, so these four are settled to
        // unchecked if they are grey. The high-leak box is not among them because its case sets it
        // itself.
        for (QCheckBox* box : {static_cast<QCheckBox*>(window->chkAlarmWireCutAndReedFault),
                               static_cast<QCheckBox*>(window->chkAlarmBatteryLife),
                               static_cast<QCheckBox*>(window->chkAlarmLowleak),
                               static_cast<QCheckBox*>(window->chkAlarmReverseLeak)})
            if (box->checkState() == Qt::PartiallyChecked) box->setCheckState(Qt::Unchecked);
        // Kept to show that the write changed the module. This needs a starting value that differs
        // from the written one: a module that already held it would fail the check below.
        const QString before = Held(kLagoon, c.held);
        c.change(true);
        c.write->click();
        EXPECT_EQ(Messages(), QStringList());
        EXPECT_NE(Held(kLagoon, c.held), before);
        // Looked at before the read is clicked, as the read logs a command of its own and would
        // then be the last.
        EXPECT_EQ(LoggedCommands(*window).last(), QString::fromLatin1(c.command));
        c.change(false);
        c.read->click();
        EXPECT_TRUE(c.shows());
    }
}

TEST_F(Nbx2Editor, TheOperatingModeShowsTheInputCountAndItsWriteKeepsIt)
{
    auto window = OpenNbx2(kLagoon);
    EXPECT_EQ(window->cmbNbCounters->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(window->cmd_SET_OPERATING_MODE->isEnabled());
    window->chkWireCutDetect->setCheckState(Qt::Checked);
    window->cmd_SET_OPERATING_MODE->click();
    // The write of the operating mode must leave the input count at 3, both on the module and,
    // after the read, in the list.
    EXPECT_EQ(Held(kLagoon, "NbCounters"), QStringLiteral("3"));
    // Changed back before the read, so the checked state below comes from the module.
    window->chkWireCutDetect->setCheckState(Qt::Unchecked);
    window->cmd_GET_OPERATING_MODE->click();
    EXPECT_EQ(window->chkWireCutDetect->checkState(), Qt::Checked);
    EXPECT_EQ(window->cmbNbCounters->currentText(), QStringLiteral("3"));
}

TEST_F(Nbx2Editor, ThePeriodTextFollowsTheCoefficientAndTheUnit)
{
    auto window = OpenNbx2(kHarbour);
    QComboBox* unit = window->cbo_DTLG_Param_DBTS_Unit;
    // findText gives -1 for a text it does not find, and setCurrentIndex(-1) would then just empty
    // the selection. Stopping here gives a clearer failure than a wrong period.
    ASSERT_GE(unit->findText(QStringLiteral("15 min.")), 0);
    window->cbo_DTLG_Param_DBTS_Coef->setCurrentIndex(window->cbo_DTLG_Param_DBTS_Coef->findText("6"));
    unit->setCurrentIndex(unit->findText(QStringLiteral("15 min.")));
    // 6 times 15 minutes is 90 minutes, shown as 1 hour and 30 minutes.
    EXPECT_EQ(window->txt_DTLG_Param_DBTS_Period->text(), QStringLiteral("1H30min."));
    unit->setCurrentIndex(unit->findText(QStringLiteral("1 min.")));
    // 6 times 1 minute: the hour is shown even when it is 0, and the minutes have two digits.
    EXPECT_EQ(window->txt_DTLG_Param_DBTS_Period->text(), QStringLiteral("0H06min."));
    // With no unit chosen there is no period, and the text of the last one must not stay.
    unit->setCurrentIndex(-1);
    EXPECT_TRUE(window->txt_DTLG_Param_DBTS_Period->text().isEmpty());
}

TEST_F(Nbx2Editor, PulseWeightsCodeIntoMantissaAndUnit)
{
    auto window = OpenNbx2(kHarbour);
    // One step of the code is a factor of ten. 0.5 at code 3 becomes 5 at code 2, 100 at code 3
    // becomes 10 at code 4, and 20 at code 6 becomes 2 at code 7. The last two weights have no
    // coding: they give a message and fall back to mantissa 1 with code 3, whatever unit was
    // chosen.
    const struct
    {
        const char* coefficient;
        int unit;
        const char* mantissa;
        const char* code;
        bool message;
    } cases[] = {{"0.5", 3, "5", "2", false},
                 {"100", 3, "10", "4", false},
                 {"20", 6, "2", "7", false},
                 {"0.25", 3, "1", "3", true},
                 {"1200000", 6, "1", "3", true}};
    QComboBox* coefficient = window->cmbCoefPulse.at(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coefficient);
        // A coefficient the list does not offer is added first; otherwise findText below would
        // give -1 and nothing would be selected.
        if (coefficient->findText(QString::fromLatin1(c.coefficient)) < 0)
            coefficient->addItem(QString::fromLatin1(c.coefficient));
        // The coefficient chosen while no unit is, then the unit: one coding.
        window->cbxUnitPulse.at(0)->setCurrentIndex(-1);
        coefficient->setCurrentIndex(coefficient->findText(QString::fromLatin1(c.coefficient)));
        // Drops what was shown up to here, so the check at the end sees only the message of the
        // one coding that the unit starts.
        Messages();
        window->cbxUnitPulse.at(0)->setCurrentIndex(c.unit);
        EXPECT_EQ(window->txtCoefPulse.at(0)->text(), QString::fromLatin1(c.mantissa));
        EXPECT_EQ(window->txtUnitPulse.at(0)->text(), QString::fromLatin1(c.code));
        // The whole list is compared: a refused weight is reported exactly once, and an accepted
        // one gives no message.
        EXPECT_EQ(Messages(), c.message ? QStringList{Text(30235)} : QStringList());
    }
}

TEST_F(Nbx2Editor, APulseWeightWriteReachesTheModuleAndTheMetersFollowTheChoice)
{
    // The meters are paired before the model is loaded and the window opened, so the window finds
    // them and can select their weights. The last argument is the stored unit: 2003 for the litre,
    // 2004 for the decalitre.
    Pair(kDune, "A", 1, 2003);
    Pair(kDune, "B", 1, 2004);
    colErreurs errors;
    ASSERT_TRUE(LoadModel(errors)) << errors.GetString().toStdString();
    auto window = OpenNbx2(kDune);
    // The meters' weights are selected: 1 L and 1 daL.
    EXPECT_EQ(window->cbxUnitPulse.at(1)->currentData().toInt(), 4);
    EXPECT_EQ(window->txtUnitPulse.at(1)->text(), QStringLiteral("4"));
    QComboBox* coefficient = window->cmbCoefPulse.at(0);
    if (coefficient->findText(QStringLiteral("100")) < 0) coefficient->addItem(QStringLiteral("100"));
    coefficient->setCurrentIndex(coefficient->findText(QStringLiteral("100")));
    window->cbxUnitPulse.at(0)->setCurrentIndex(3);
    // Checked before the write, so that a wrong coding stops the test here and is not sent to the
    // module.
    ASSERT_EQ(window->txtCoefPulse.at(0)->text(), QStringLiteral("10"));
    ASSERT_EQ(window->txtUnitPulse.at(0)->text(), QStringLiteral("4"));
    window->cmd_SET_PULSE_WEIGHT->click();
    EXPECT_EQ(Held(kDune, "WeightA"), QStringLiteral("10"));
    EXPECT_EQ(Held(kDune, "UnitA"), QStringLiteral("4"));
    // The store keeps the weight as it was chosen, 100 with the litre's 2003, while the module
    // holds the coded form, 10 with unit 4. Both mean 100 litres.
    EXPECT_EQ(StoredMeter(kDune, "A"), QStringLiteral("100 2003"));
    // Input B was not changed, so its meter must keep its weight.
    EXPECT_EQ(StoredMeter(kDune, "B"), QStringLiteral("1 2004"));
    // This text is shared state outside the window; once the write is done no meter command may be
    // left waiting in it.
    EXPECT_TRUE(mdlPulseWeight::strPulseMeterCommand.isEmpty());
    for (const auto& record : display.records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

TEST_F(Nbx2Editor, BadInputSendsNothing)
{
    auto window = OpenNbx2(kHarbour);
    // Greyed boxes would block the write by themselves. With all five settled, the cases below can
    // only be refused because of the route.
    for (QCheckBox* box :
         {static_cast<QCheckBox*>(window->chkAlarmWireCutAndReedFault),
          static_cast<QCheckBox*>(window->chkAlarmBatteryLife),
          static_cast<QCheckBox*>(window->chkAlarmLowleak), static_cast<QCheckBox*>(window->chkAlarmHighleak),
          static_cast<QCheckBox*>(window->chkAlarmReverseLeak)})
        box->setCheckState(Qt::Unchecked);
    const QString valid = QStringLiteral("00153C000301");
    // An empty repeater 1 is refused even when the count is 0. An invalid repeater 2 gives two
    // messages in this order: the one that names its number, then the general one.
    const struct
    {
        const char* name;
        const char* count;
        const char* rep1;
        const char* rep2;
        QStringList messages;
    } cases[] = {
        {"count 0, empty repeater 1", "0", "", "000000000000", {Text(20048)}},
        {"count 2, invalid repeater 2",
         "2",
         "00153C000301",
         "XYZ",
         {Text(20044).replace("%nr%", "2"), Text(20048)}},
    };
    // A route box the repeater count may leave disabled: set, as no typing reaches it.
    window->txt_Alarm_Alarm_Config_TARGET->setText(valid);
    // A route box the repeater count may leave disabled: set, as no typing reaches it.
    window->txt_Alarm_Alarm_Config_REP3->setText(valid);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QString::fromLatin1(c.count));
        // A route box the repeater count may leave disabled: set, as no typing reaches it.
        window->txt_Alarm_Alarm_Config_REP1->setText(QString::fromLatin1(c.rep1));
        // A route box the repeater count may leave disabled: set, as no typing reaches it.
        window->txt_Alarm_Alarm_Config_REP2->setText(QString::fromLatin1(c.rep2));
        Messages();
        // Cleared right before the click, so any call found afterwards belongs to the refused
        // write.
        field->ClearModemCalls();
        window->cmd_SET_ALARM_CONFIG->click();
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_TRUE(field->ModemCalls().isEmpty());
    }
    // A greyed box blocks the write.
    // A route box the repeater count may leave disabled: set, as no typing reaches it.
    window->txt_Alarm_Alarm_Config_REP1->setText(valid);
    // A route box the repeater count may leave disabled: set, as no typing reaches it.
    window->txt_Alarm_Alarm_Config_REP2->setText(valid);
    // The repeater count is still 2 from the last case and all the route boxes are valid now, so
    // the grey box is the only thing left to refuse.
    window->chkAlarmLowleak->setCheckState(Qt::PartiallyChecked);
    field->ClearModemCalls();
    window->cmd_SET_ALARM_CONFIG->click();
    EXPECT_EQ(Messages(), QStringList{Text(20048)});
    EXPECT_TRUE(field->ModemCalls().isEmpty());

    // The time between measurements, the first box checked: refused by name.
    for (int i = 0; i < 4; ++i) {
        // Acceptable values in all the other boxes, so that only the time between measurements can
        // be at fault.
        Type(window->txt_HLS_Value.at(i), QStringLiteral("100"));
        Type(window->txt_HLS_Time.at(i), QStringLiteral("2"));
        Type(window->txt_LLS_Value.at(i), QStringLiteral("10"));
        Type(window->txt_LLS_Time.at(i), QStringLiteral("2"));
    }
    // 0 and 256 lie just outside the range of 1 to 255, 2.5 is not a whole number, and the last
    // text is empty. All four give the same single message.
    for (const char* tbm : {"0", "2.5", "256", ""}) {
        SCOPED_TRACE(tbm);
        Type(window->txt_HLS_TBM, QString::fromLatin1(tbm));
        field->ClearModemCalls();
        window->cmd_SET_Leaks->click();
        EXPECT_EQ(
            Messages(),
            QStringList{"Time between measurements must be a whole number between 1 and 255 (inclusive)"});
        EXPECT_TRUE(field->ModemCalls().isEmpty());
    }
}

TEST_F(Nbx2Editor, AMonthlyReadSelectsTheFirstDayWhenTheTextIsEmptyAndAFailedOneLeavesIt)
{
    // Logging once a month: the month's frame is enabled.
    Hold(kHarbour, "OperationMode", QStringLiteral("000F"));
    auto window = OpenNbx2(kHarbour);
    ASSERT_TRUE(window->fr_DTLG_Param_DOAM->isEnabled());
    // Index -1 leaves the text empty, the state in which the read has to choose a day.
    window->cbo_DTLG_Param_DOAM_Day->setCurrentIndex(-1);
    window->cmd_Get_Monthly_Datalog->click();
    EXPECT_FALSE(window->cbo_DTLG_Param_DOAM_Day->currentText().isEmpty())
        << window->txt_DSP_RESULTS->toPlainText().toStdString();
    // Emptied again, because the read that worked has just filled it; the failed one must leave it
    // empty and not choose the first day.
    window->cbo_DTLG_Param_DOAM_Day->setCurrentIndex(-1);
    ASSERT_TRUE(field->SetSilent(kHarbour, true));
    window->cmd_Get_Monthly_Datalog->click();
    EXPECT_TRUE(window->cbo_DTLG_Param_DOAM_Day->currentText().isEmpty());
}

TEST_F(Nbx2Editor, AModuleOutOfRangeLeavesTheBoundControlsAsTheyWere)
{
    auto window = OpenNbx2(kHarbour);
    Type(window->txt_HLS_Value.at(0), QStringLiteral("77"));
    ASSERT_TRUE(field->SetSilent(kHarbour, true));
    window->cmd_GET_Leaks->click();
    // The typed 77 stays: a read without an answer neither empties the box nor puts back the
    // module's value.
    EXPECT_EQ(window->txt_HLS_Value.at(0)->text(), QStringLiteral("77"));
    // The module answers again, so the next read fails because of the answer's content and not
    // because of silence.
    ASSERT_TRUE(field->SetSilent(kHarbour, false));
    // An answer that does not decode.
    const QDateTime shown(QDate(2001, 2, 3), QTime(4, 5, 6));
    // A date that no other step sets, so any change made by the undecodable answer would be seen.
    window->DTP_Date->setDateTime(shown);
    ASSERT_TRUE(field->AnswerOnce(kHarbour, QStringLiteral("9101030712")));
    window->cmd_GET_DATE->click();
    EXPECT_EQ(window->DTP_Date->dateTime(), shown);
}

TEST_F(Nbx2Editor, ABrokenDescriptionFileGivesTheEnginesMessageAndTheWindowStays)
{
    // The reader is made while the description file is still whole, so the breakage meets only the
    // window and its commands.
    auto reader = Nbx2(kHarbour);
    QFile file(platform::programFile(QStringLiteral("rivloNBX2.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Two elements are opened and never closed, so this is not well-formed XML and the parser must
    // refuse it.
    file.write("<rivlo><properties>");
    file.close();
    // The file counts only when it is read again; descriptions held from before would hide the
    // breakage.
    frames::ForgetFrameDescriptions();
    Messages();
    auto window = OpenNbx2(reader);
    const QStringList messages = Messages();
    // Stops the test if there is no message, as at(0) below needs one.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.at(0).contains(QStringLiteral("rivloNBX2.xml"))) << messages.at(0).toStdString();
    EXPECT_TRUE(window->txt_DSP_RESULTS->toPlainText().contains(QStringLiteral("rivloNBX2.xml")));
    // A read the broken file cannot run is said once, in the read's name.
    display.shown.clear();
    window->cmd_GET_DATE->click();
    // Exactly one record is wanted, and first() on an empty list would not be valid, hence the
    // assertion.
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("cmd_GET_DATE_Click"));
}

// Every page of a two- and a four-input module, in English and in French, saved, each text
// fitting its control.
TEST_F(Nbx2Editor, EveryPageIsSavedWithEachTextFitting)
{
    for (const char* language : {"en", "fr"}) {
        // The language must be set before the descriptions are forgotten and the window opened, as
        // the texts are taken then.
        mdlResources::lngLanguageID = QLatin1String(language) == QLatin1String("fr") ? 1036 : 1033;
        frames::ForgetFrameDescriptions();
        for (const QString* address : {&kDune, &kHarbour}) {
            auto window = OpenNbx2(*address);
            // Gives for example "rzq-nbx2-two-en-", so the pages of each module and language are
            // saved under names of their own.
            const QString stem = QStringLiteral("rzq-nbx2-") + (address == &kDune ? "two-" : "four-") +
                                 QLatin1String(language) + QLatin1Char('-');
            // The pages as they show once read.
            for (QPushButton* read :
                 {window->cmd_GET_Leaks, window->cmd_GET_ALARM_CONFIG, window->cmd_GET_LEAK_EVENTS,
                  window->cmd_GET_BACKFLOW, window->cmd_GET_Datalog, window->cmd_Get_Extended_Index,
                  window->cmd_GET_APPLICATIVE_STATUS, window->cmd_GET_DATE, window->cmd_GET_BatteryLifeParams,
                  window->cmd_GetTimeAffectationParameters})
                read->click();
            // What the reads had to say is dropped; this test looks only at the pages.
            Messages();
            // Shown before the pages are saved, so the controls have their final sizes when the
            // texts are measured against them.
            window->show();
            QStringList cuts;
            SavePages(*window, stem, {{2, window->SSTab3, 4, "time-assignment"}, {3, nullptr, 0, "backflow"}},
                      &cuts);
            // The texts that do not fit are gathered over all pages of this window and reported
            // together, so one run lists them all.
            EXPECT_TRUE(cuts.isEmpty()) << stem.toStdString() << ":\n" << cuts.join('\n').toStdString();
        }
    }
}

} // namespace
} // namespace profilestest
