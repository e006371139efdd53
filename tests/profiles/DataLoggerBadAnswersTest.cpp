// Answers and input the data-logger editor cannot take: each ends its command in one error
// record and leaves the window as it was, and usable.
#include "DataLoggerFixture.h"

#include "support/UserInput.h"

#include "model/clsMdlApplicationStatus.h"
#include "platform/VbError.h"

#include <QTextEdit>

#include <functional>

namespace profilestest {
namespace {

using DataLoggerBadAnswers = DataLoggerTest;
using Window = profiles::frmDQXProfile;

// The number recorded when an answer cannot be parsed as XML, as opposed to 20942 for a
// well-formed answer that is refused.
constexpr int kNotXml = 20098;

// Each row gives one command an unusable answer, or one field an unusable value, and then checks
// the record, the results box, the messages and the markers put into the window. A normal command
// at the end shows that the window still works.
TEST_F(DataLoggerBadAnswers, EachEndsInOneRecordUnderItsCommandAndChangesNothing)
{
    struct Row
    {
        const char* what;
        // A pointer to member, because each row gets a window of its own that does not exist yet
        // when the table is built.
        QPushButton* Window::*button;
        // Null and empty differ here: the row "data log empty" does send an empty answer, which
        // counts as not XML.
        QString answer;   // answered once; a null text: the module answers itself
        QString typed;    // typed into the field the row names before the click
        QString error;    // "procedure: number"
        QString appended; // what the results box received
        QStringList messages;
        // Run after the click, to look at the fields this row's command would have filled.
        std::function<void(Window&)> check;
    };
    // Shared by the alarm rows. The target holds the marker typed before the click, while the
    // count and first repeater are still empty as in a new window. The row "alarm hops 4" carries
    // a valid first hop and target, so it also shows that the count is checked before any field is
    // filled.
    const auto unchangedAlarm = [](Window& w) {
        EXPECT_EQ(w.txt_Alarm_Alarm_Config_TARGET->text(), QStringLiteral("before"));
        EXPECT_EQ(w.cbo_Alarm_Alarm_Config_Nb_Rep->currentText(), QString());
        EXPECT_TRUE(w.txt_Alarm_Alarm_Config_REP1->text().isEmpty());
    };
    // Three numbers tell the failures apart: kNotXml for text that does not parse, 20942 for
    // another root or a hop count such as "x", 4 or 40000, and 13, Visual Basic's type mismatch,
    // for a missing hop count. The pulse row expects no record but a message box.
    const Row rows[] = {
        {"status not XML",
         &Window::cmd_GET_APPLICATIVE_STATUS,
         "<Status BatteryLife='True'",
         "",
         QStringLiteral("cmd_GET_APPLICATIVE_STATUS_Click: %1").arg(kNotXml),
         "",
         {},
         [](Window& w) {
             // The partly checked state is the one the box has before a status is read, so it
             // shows that nothing was taken over.
             EXPECT_EQ(w.chkBatteryLife->Value(), Qt::PartiallyChecked);
             // The model behind the window must not count as updated either, or later code would
             // take the failed read for a good one.
             EXPECT_FALSE(w.DatrixModule()->Profile()->ApplicationStatus()->isUpdated());
         }},
        {"inputs not XML",
         &Window::cmd_GetInputParameters,
         "<InputParameters LogOpen1='True' StableLapseInput1='3'",
         "",
         QStringLiteral("cmd_GetInputParameters_Click: %1").arg(kNotXml),
         "",
         {},
         [](Window& w) {
             EXPECT_EQ(w.chkSavingOpenContactDetection.at(0)->Value(), Qt::PartiallyChecked);
             EXPECT_EQ(w.tbxStabilityDurationInput.at(0)->text(), QStringLiteral("before"));
         }},
        {"outputs not XML",
         &Window::cmd_GetOutputParams,
         "PulseDurationOutput1='3'",
         "",
         QStringLiteral("cmd_GetOutputParams_Click: %1").arg(kNotXml),
         "",
         {},
         [](Window& w) { EXPECT_EQ(w.tbxImpulseDurationOutput.at(0)->text(), QStringLiteral("before")); }},
        // Well-formed answers of another root that hold the values the read takes: refused as
        // answers of another kind, not as malformed XML.
        {"status of another root",
         &Window::cmd_GET_APPLICATIVE_STATUS,
         "<InputParameters BatteryLife='True' />",
         "",
         "cmd_GET_APPLICATIVE_STATUS_Click: 20942",
         "",
         {},
         [](Window& w) { EXPECT_EQ(w.chkBatteryLife->Value(), Qt::PartiallyChecked); }},
        {"inputs of another root",
         &Window::cmd_GetInputParameters,
         "<Status LogOpen1='True' StableLapseInput1='3' />",
         "",
         "cmd_GetInputParameters_Click: 20942",
         "",
         {},
         [](Window& w) { EXPECT_EQ(w.tbxStabilityDurationInput.at(0)->text(), QStringLiteral("before")); }},
        {"outputs of another root",
         &Window::cmd_GetOutputParams,
         "<Status PulseDurationOutput1='3' />",
         "",
         "cmd_GetOutputParams_Click: 20942",
         "",
         {},
         [](Window& w) { EXPECT_EQ(w.tbxImpulseDurationOutput.at(0)->text(), QStringLiteral("before")); }},
        {"operating mode of another root",
         &Window::cmd_GET_OPERATING_MODE,
         "<Status BatteryLifeAlarm='True' />",
         "",
         "cmd_GET_OPERATING_MODE_Click: 20942",
         "",
         {},
         [](Window&) {}},
        {"alarm not XML",
         &Window::cmd_GET_ALARM_CONFIG,
         "<AlarmConfiguration AlarmsHops='1'",
         "",
         QStringLiteral("cmd_GET_ALARM_CONFIG_Click: %1").arg(kNotXml),
         "",
         {},
         unchangedAlarm},
        {"alarm hops missing",
         &Window::cmd_GET_ALARM_CONFIG,
         "<AlarmConfiguration FirstHop='00563C000302' />",
         "",
         "cmd_GET_ALARM_CONFIG_Click: 13",
         "",
         {},
         unchangedAlarm},
        {"alarm hops x",
         &Window::cmd_GET_ALARM_CONFIG,
         "<AlarmConfiguration AlarmsHops='x' />",
         "",
         "cmd_GET_ALARM_CONFIG_Click: 20942",
         "",
         {},
         unchangedAlarm},
        {"alarm hops 4",
         &Window::cmd_GET_ALARM_CONFIG,
         "<AlarmConfiguration AlarmsHops='4' FirstHop='00563C000302' DestinationForHops='001B2A0C4D5E' />",
         "",
         "cmd_GET_ALARM_CONFIG_Click: 20942",
         "",
         {},
         unchangedAlarm},
        {"alarm hops beyond 16 bits",
         &Window::cmd_GET_ALARM_CONFIG,
         "<AlarmConfiguration AlarmsHops='40000' />",
         "",
         "cmd_GET_ALARM_CONFIG_Click: 20942",
         "",
         {},
         unchangedAlarm},
        {"data log not XML",
         &Window::cmd_GET_DATALOG,
         "<Datalog><Record Date='x'/>",
         "",
         QStringLiteral("cmd_GET_DATALOG_Click: %1").arg(kNotXml),
         "",
         {},
         [](Window& w) { EXPECT_EQ(w.tbx_Get_Datalog->toPlainText(), QStringLiteral("before")); }},
        {"data log empty",
         &Window::cmd_GET_DATALOG,
         "",
         "",
         QStringLiteral("cmd_GET_DATALOG_Click: %1").arg(kNotXml),
         "",
         {},
         [](Window& w) { EXPECT_EQ(w.tbx_Get_Datalog->toPlainText(), QStringLiteral("before")); }},
        {"extended log not XML",
         &Window::cmd_Get_Extended_Datalog,
         "ExtendedDatalog",
         "",
         QStringLiteral("cmd_Get_Extended_Datalog_Click: %1").arg(kNotXml),
         "",
         // no success is said of a log that was not read
         {},
         [](Window& w) { EXPECT_EQ(w.tbx_Get_Extended_Datalog->toPlainText(), QStringLiteral("before")); }},
        // No run-time error any more: refused by name, as any duration out of range.
        {"pulse beyond 16 bits",
         &Window::cmd_SetOutputParams,
         QString(),
         "40000",
         "",
         "",
         {"Impulse duration [integer] (unit: 100ms), E must be a whole number between 1 and 20 (inclusive)"},
         [](Window& w) { EXPECT_EQ(w.tbxImpulseDurationOutput.at(1)->text(), QStringLiteral("1")); }},
    };
    // Records, prompts and window are renewed for each row, so that a failure is counted once and
    // no text carries over.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        display.shown.clear();
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        auto window = OpenLogger();
        testsupport::retype(window->txt_Alarm_Alarm_Config_TARGET, QStringLiteral("before"));
        // A marker longer than the box lets a user type: set.
        window->tbxStabilityDurationInput.at(0)->setText(QStringLiteral("before"));
        window->tbx_Get_Datalog->setPlainText(QStringLiteral("before"));
        window->tbx_Get_Extended_Datalog->setPlainText(QStringLiteral("before"));
        // Fills every duration with a valid value, so that in the pulse row the first box, set to
        // 40000 below, is the only one that can be refused.
        for (QLineEdit* box : window->tbxImpulseDurationOutput)
            Type(box, QStringLiteral("1"));
        // The marker, or a value beyond what the box's length lets a user type: set.
        window->tbxImpulseDurationOutput.at(0)->setText(row.typed.isEmpty() ? QStringLiteral("before")
                                                                            : row.typed);
        // Prepared after the window is open, so that the answer is there for the command clicked
        // below.
        if (!row.answer.isNull()) AnswerOnce(kValveLogger, row.answer);
        // Taken before the click, as the module's own value is the measure for whether the command
        // changed anything there.
        const QString heldPulse =
            field->Held(kValveLogger, QStringLiteral("OutputPulseDuration.PulseDurationOutput1"));
        // Applies the row's member pointer to this row's window; the parentheses around *window
        // are needed, since .* binds less tightly than the unary star but the operand should read
        // as one object.
        Click((*window).*row.button);
        EXPECT_EQ(ShownErrors(), row.error.isEmpty() ? QStringList() : QStringList({row.error}));
        // The module name is checked apart from the error text, which holds just the procedure and
        // the number.
        for (const auto& record : display.records())
            EXPECT_EQ(record.module, QStringLiteral("frmDQXProfile"));
        EXPECT_EQ(window->ResultsText(), row.appended);
        EXPECT_EQ(testsupport::prompts().messages(), row.messages);
        row.check(*window);
        // A row without an answer is refused in the window itself, before anything goes out to the
        // module.
        if (row.answer.isNull()) {
            EXPECT_TRUE(Sent().isEmpty());
        }
        EXPECT_EQ(field->Held(kValveLogger, QStringLiteral("OutputPulseDuration.PulseDurationOutput1")),
                  heldPulse);
        // Still usable.
        display.shown.clear();
        // The prepared answer was used up by the first click, so the module now answers for
        // itself. This holds for the operating mode row too, where the same command has just
        // failed.
        Click(window->cmd_GET_OPERATING_MODE);
        EXPECT_TRUE(display.records().isEmpty());
        // Compares just the end, which is enough to show that a complete answer arrived.
        EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("SendAlarm='False' />\r\n")));
    }
}

} // namespace
} // namespace profilestest
