// The data-logger editor's inputs and outputs page.
#include "DataLoggerFixture.h"

namespace profilestest {
namespace {

using DataLoggerInputsOutputs = DataLoggerTest;
using Window = profiles::frmDQXProfile;

// The attribute stems stand in the same order as the lists in Rows, and the tests pair them by
// index. Change one order and the other must follow: index 2 is LogOpenLapse here and
// chkSavingDelayOpenContact there.
const char* const kStems[] = {"LogOpen",   "LogClose",   "LogOpenLapse",   "LogCloseLapse",
                              "AlarmOpen", "AlarmClose", "AlarmOpenLapse", "AlarmCloseLapse"};

// Makes a table of the 32 flags: the first index is the kind of flag, the second the input counted
// from 0. The lists hold pointers, so a click through the table reaches the window's own box.
QList<QList<profiles::TriStateCheckBox*>> Rows(const Window& w)
{
    return {w.chkSavingOpenContactDetection, w.chkSavingClosingContactDetection,
            w.chkSavingDelayOpenContact,     w.chkSavingDelayClosingContact,
            w.chkAlarmOpenContactDetection,  w.chkAlarmClosingContactDetection,
            w.chkAlarmDelayOpenContact,      w.chkAlarmDelayClosingContact};
}

// A pattern that differs from box to box: ticked where row + input is odd.
bool Ticked(int row, int input)
{
    // Row 0, input 0 gives 0 and stays unticked; row 1, input 0 gives 1 and is ticked. So a
    // request begins LogOpen1='False' LogClose1='True', and two neighbours swapped would show.
    return (row + input) % 2 == 1;
}

// No box is left greyed afterwards, which an input write needs before it sends anything. Unticking
// a greyed box takes two clicks, and Set sees to that.
void SetAllFlags(const Window& w)
{
    const auto rows = Rows(w);
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 4; ++k)
            DataLoggerTest::Set(rows.at(r).at(k), Ticked(r, k));
}

// Needs four texts, one per box, because at() does not allow an index past the end. An empty text
// is a value too and clears the box.
void TypeDurations(const QList<QLineEdit*>& boxes, const QStringList& texts)
{
    for (int k = 0; k < 4; ++k)
        boxes.at(k)->setText(texts.at(k));
}

// Writes from one window, looks at what the module holds, then reads into a second window. Each
// side is checked on its own, so two errors that cancel each other out cannot pass.
TEST_F(DataLoggerInputsOutputs, FlagsAndDurationsAreWrittenReadBackAndFoundOnTheModule)
{
    auto window = OpenLogger();
    SetAllFlags(*window);
    // The limits 1 and 255 are among the values, as 1 and 20 are for the outputs below.
    TypeDurations(window->tbxStabilityDurationInput, {"1", "2", "255", "30"});
    Click(window->cmd_SetInputParameters);
    TypeDurations(window->tbxImpulseDurationOutput, {"1", "20", "7", "12"});
    Click(window->cmd_SetOutputParams);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({"Success", "Success"}));
    // The attributes count inputs from 1 and the pattern from 0, hence n - 1. For LogClose2, r is
    // 1 and n is 2: Ticked(1, 1) is false, so False is expected.
    for (int r = 0; r < 8; ++r)
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(field->Held(kValveLogger, QStringLiteral("InputParameters.%1%2").arg(kStems[r]).arg(n)),
                      Ticked(r, n - 1) ? QStringLiteral("True") : QStringLiteral("False"));
    EXPECT_EQ(field->Held(kValveLogger, QStringLiteral("InputParameters.StableLapseInput2")),
              QStringLiteral("2"));
    EXPECT_EQ(field->Held(kValveLogger, QStringLiteral("OutputPulseDuration.PulseDurationOutput2")),
              QStringLiteral("20"));
    // This request is written with double quotes, the input request below with single ones. The
    // comparisons are exact, so the difference has to be kept.
    EXPECT_EQ(LastRequest(QStringLiteral("SetOutputParams")),
              QStringLiteral("<OutputPulseDuration PulseDurationOutput1=\"1\" PulseDurationOutput2=\"20\" "
                             "PulseDurationOutput3=\"7\" PulseDurationOutput4=\"12\" />"));
    const QString input = LastRequest(QStringLiteral("SetInputParameters"));
    EXPECT_TRUE(input.startsWith(QStringLiteral("<InputParameters LogOpen1='False' LogClose1='True' ")))
        << input.toStdString();
    EXPECT_TRUE(input.endsWith(QStringLiteral("StableLapseInput1='1' StableLapseInput2='2' "
                                              "StableLapseInput3='255' StableLapseInput4='30' />")));

    // The results box shows the input request split before each input's flags and the durations.
    const QStringList lines = window->ResultsText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines.at(1), QStringLiteral("<InputParameters "));
    EXPECT_EQ(lines.at(2), QStringLiteral("LogOpen1='False' LogClose1='True' "));
    EXPECT_EQ(lines.at(3),
              QStringLiteral("LogOpenLapse1='False' LogCloseLapse1='True' AlarmOpen1='False' "
                             "AlarmClose1='True' AlarmOpenLapse1='False' AlarmCloseLapse1='True' "));
    EXPECT_EQ(lines.at(10),
              QStringLiteral("StableLapseInput1='1' StableLapseInput2='2' StableLapseInput3='255' "
                             "StableLapseInput4='30' />"));

    // A new window with its own reader: the values can only come from the module's answers.
    auto second = OpenLogger();
    Click(second->cmd_GetInputParameters);
    Click(second->cmd_GetOutputParams);
    const auto rows = Rows(*second);
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(rows.at(r).at(k)->Value(), Ticked(r, k) ? Qt::Checked : Qt::Unchecked) << r << " " << k;
    QStringList stability, pulses;
    for (int k = 0; k < 4; ++k) {
        stability.append(second->tbxStabilityDurationInput.at(k)->text());
        pulses.append(second->tbxImpulseDurationOutput.at(k)->text());
    }
    EXPECT_EQ(stability, QStringList({"1", "2", "255", "30"}));
    EXPECT_EQ(pulses, QStringList({"1", "20", "7", "12"}));
    EXPECT_TRUE(display.records().isEmpty());
}

// Both writes are clicked with nothing filled in. Each gives one message, although all flags are
// greyed and all four pulse boxes are empty, so a check stops at the first thing it finds.
TEST_F(DataLoggerInputsOutputs, RightAfterOpeningTheInputWriteIsRefused)
{
    auto window = OpenLogger();
    Click(window->cmd_SetInputParameters);
    Click(window->cmd_SetOutputParams);
    // The greyed flags are no box of their own; the empty first pulse duration is named.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList({kParameters, "Impulse duration [integer] (unit: 100ms), E must be a whole number "
                                        "between 1 and 20 (inclusive)"}));
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(window->ResultsText().isEmpty());
    // What the user types stays as typed, however long: the write says what it takes.
    QTest::keyClicks(window->tbxStabilityDurationInput.at(0), QStringLiteral("1234"));
    // Key events pass through a box's length limit and validator as a user's typing does, whereas
    // setText would skip a validator. That the text stays whole shows that the boxes themselves
    // hold nothing back.
    QTest::keyClicks(window->tbxImpulseDurationOutput.at(0), QStringLiteral("123"));
    EXPECT_EQ(window->tbxStabilityDurationInput.at(0)->text(), QStringLiteral("1234"));
    EXPECT_EQ(window->tbxImpulseDurationOutput.at(0)->text(), QStringLiteral("123"));
}

// One made-up answer carries the odd cases side by side, and the test then settles the greyed
// boxes one after another to find when the write goes through.
TEST_F(DataLoggerInputsOutputs, AReadGreysWhatIsNeitherTrueNorFalseAndAWriteWaitsForIt)
{
    auto window = OpenLogger();
    // Builds 31 of the 32 flags, leaving out AlarmCloseLapse3. Input 2 gets false and the others
    // TRUE; the replacements below then give input 1 its special values. LogOpen9 names no input
    // and must do no harm.
    QString answer = QStringLiteral("<InputParameters");
    for (int n = 1; n <= 4; ++n)
        for (const char* stem : kStems)
            if (QLatin1String(stem) != QLatin1String("AlarmCloseLapse") || n != 3)
                answer += QStringLiteral(" %1%2='%3'")
                              .arg(QLatin1String(stem))
                              .arg(n)
                              .arg(n == 2 ? "false" : "TRUE");
    answer += QStringLiteral(" StableLapseInput1='5' StableLapseInput3='7' LogOpen9='True' />");
    answer.replace(QStringLiteral("LogOpen1='TRUE'"), QStringLiteral("LogOpen1='true'"));
    answer.replace(QStringLiteral("LogClose1='TRUE'"), QStringLiteral("LogClose1='1'"));
    answer.replace(QStringLiteral("LogOpenLapse1='TRUE'"), QStringLiteral("LogOpenLapse1='yes'"));
    AnswerOnce(kValveLogger, answer);
    Click(window->cmd_GetInputParameters);
    EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\n") + answer + QStringLiteral("\r\n"));
    // true ticks, while 1, yes and the missing attribute leave their boxes greyed. False in small
    // letters unticks, and TRUE in capitals ticks.
    EXPECT_EQ(window->chkSavingOpenContactDetection.at(0)->Value(), Qt::Checked);
    EXPECT_EQ(window->chkSavingClosingContactDetection.at(0)->Value(), Qt::PartiallyChecked);
    EXPECT_EQ(window->chkSavingDelayOpenContact.at(0)->Value(), Qt::PartiallyChecked);
    EXPECT_EQ(window->chkAlarmOpenContactDetection.at(1)->Value(), Qt::Unchecked);
    EXPECT_EQ(window->chkAlarmDelayClosingContact.at(2)->Value(), Qt::PartiallyChecked);
    EXPECT_EQ(window->chkAlarmDelayClosingContact.at(3)->Value(), Qt::Checked);
    QStringList stability;
    for (QLineEdit* box : window->tbxStabilityDurationInput)
        stability.append(box->text());
    // The durations of inputs 2 and 4 are not in the answer, so their boxes are empty and not 0.
    EXPECT_EQ(stability, QStringList({"5", "", "7", ""}));

    scripted->requests.clear();
    Set(window->chkSavingClosingContactDetection.at(0), true);
    Set(window->chkSavingDelayOpenContact.at(0), false);
    // The durations are made valid here, so the refusal that follows can only come from the one
    // flag still greyed, AlarmCloseLapse3.
    TypeDurations(window->tbxStabilityDurationInput, {"5", "1", "7", "1"});
    Click(window->cmd_SetInputParameters);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({kParameters}));
    EXPECT_TRUE(Sent().isEmpty());
    Set(window->chkAlarmDelayClosingContact.at(2), true);
    Click(window->cmd_SetInputParameters);
    EXPECT_EQ(Sent().size(), 1);
    EXPECT_TRUE(LastRequest(QStringLiteral("SetInputParameters"))
                    .contains(QStringLiteral("AlarmCloseLapse3='True'")));

    // An empty answer says nothing: it is refused in one record and no box changes.
    QList<Qt::CheckState> flags;
    // Keeps the state of each flag before the bad answer, to be compared with the same walk over
    // the table afterwards.
    for (const auto& row : Rows(*window))
        for (auto* box : row)
            flags.append(box->Value());
    display.shown.clear();
    AnswerOnce(kValveLogger, QString());
    Click(window->cmd_GetInputParameters);
    QList<Qt::CheckState> after;
    for (const auto& row : Rows(*window))
        for (auto* box : row)
            after.append(box->Value());
    EXPECT_EQ(after, flags);
    EXPECT_EQ(window->tbxStabilityDurationInput.at(0)->text(), QStringLiteral("5"));
    EXPECT_EQ(ShownErrors(), QStringList({"cmd_GetInputParameters_Click: 20098"}));
}

// Only the second box gets the text under test, and the other three hold a valid 3. The message
// must therefore name the second box: B for the inputs, F for the outputs.
TEST_F(DataLoggerInputsOutputs, DurationsAreCheckedBeforeAnythingIsSent)
{
    struct Row
    {
        // Pointers to members let one table drive both writes: the boxes to fill and the button to
        // click.
        QList<QLineEdit*> Window::*boxes;
        QPushButton* Window::*button;
        QString text;
        bool sent;
    };
    const QString stability =
        QStringLiteral("Stability duration on input [integer] (unit: 100ms), B must be a "
                       "whole number between 1 and 255 (inclusive)");
    const QString pulse = QStringLiteral("Impulse duration [integer] (unit: 100ms), F must be a whole number "
                                         "between 1 and 20 (inclusive)");
    // The rows stand on both sides of each limit: 0 and 1, 255 and 256, 20 and 21. Fractions are
    // refused even when they lie within the range, as 2.5 does.
    const Row rows[] = {
        {&Window::tbxStabilityDurationInput, &Window::cmd_SetInputParameters, "0", false},
        {&Window::tbxStabilityDurationInput, &Window::cmd_SetInputParameters, "256", false},
        {&Window::tbxStabilityDurationInput, &Window::cmd_SetInputParameters, "x", false},
        {&Window::tbxStabilityDurationInput, &Window::cmd_SetInputParameters, "1", true},
        {&Window::tbxStabilityDurationInput, &Window::cmd_SetInputParameters, "255", true},
        {&Window::tbxStabilityDurationInput, &Window::cmd_SetInputParameters, "0.5", false},
        {&Window::tbxImpulseDurationOutput, &Window::cmd_SetOutputParams, "0", false},
        {&Window::tbxImpulseDurationOutput, &Window::cmd_SetOutputParams, "21", false},
        {&Window::tbxImpulseDurationOutput, &Window::cmd_SetOutputParams, "2.5", false},
        {&Window::tbxImpulseDurationOutput, &Window::cmd_SetOutputParams, "", false},
        {&Window::tbxImpulseDurationOutput, &Window::cmd_SetOutputParams, "1", true},
        {&Window::tbxImpulseDurationOutput, &Window::cmd_SetOutputParams, "20", true},
    };
    // One window serves all rows. The flags are set once, because neither a refused nor a
    // completed write changes them in a way that would hold back the next.
    auto window = OpenLogger();
    SetAllFlags(*window);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        // The window is kept, so the requests and messages of the row before must go, or the
        // counts below would add up.
        scripted->requests.clear();
        TypeDurations((*window).*row.boxes, {"3", row.text, "3", "3"});
        Click((*window).*row.button);
        const bool input = row.boxes == &Window::tbxStabilityDurationInput;
        EXPECT_EQ(testsupport::prompts().messages(), QStringList(row.sent ? "Success"
                                                                 : input  ? stability
                                                                          : pulse));
        // Asserted because first() below needs a list that is not empty.
        ASSERT_EQ(Sent().size(), row.sent ? 1 : 0);
        if (row.sent) {
            // Input requests use single quotes and output requests double ones, so either is
            // taken. The quotes are part of the search: a bare 1 would also be found in a name
            // such as LogOpen1.
            EXPECT_TRUE(Sent().first().contains(QLatin1Char('\'') + row.text + QLatin1Char('\'')) ||
                        Sent().first().contains(QLatin1Char('"') + row.text + QLatin1Char('"')));
        }
    }
}

// Both writes show the cause in the same message form but append differently: the input write adds
// the cause alone, the output write its request, a colon and then the cause.
TEST_F(DataLoggerInputsOutputs, AFailedWriteShowsTheCauseAndAppendsItsOwnForm)
{
    auto window = OpenLogger();
    SetAllFlags(*window);
    TypeDurations(window->tbxStabilityDurationInput, {"1", "1", "1", "1"});
    TypeDurations(window->tbxImpulseDurationOutput, {"1", "1", "1", "1"});
    // From here on the named operation fails with the given text, which must turn up unchanged in
    // the message and in the results box.
    scripted->failing.insert(QStringLiteral("SetInputParameters"), QStringLiteral("input refused"));
    scripted->failing.insert(QStringLiteral("SetOutputParams"), QStringLiteral("output refused"));
    Click(window->cmd_SetInputParameters);
    Click(window->cmd_SetOutputParams);
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList({"Error\r\nCause: input refused", "Error\r\nCause: output refused"}));
    // The mask leaves the icon bits of the message box style and drops the button bits, so the
    // check does not depend on which buttons are shown.
    EXPECT_EQ(testsupport::prompts().shown().at(0).style & 0x70, platform::vbCritical);
    EXPECT_EQ(
        window->ResultsText(),
        QStringLiteral("\r\ninput refused\r\n<OutputPulseDuration PulseDurationOutput1=\"1\" "
                       "PulseDurationOutput2=\"1\" PulseDurationOutput3=\"1\" PulseDurationOutput4=\"1\" />: "
                       "output refused"));
    // A failed read changes no field.
    scripted->failing.insert(QStringLiteral("GetOutputParams"), QStringLiteral("radio communication error"));
    Click(window->cmd_GetOutputParams);
    EXPECT_EQ(window->tbxImpulseDurationOutput.at(0)->text(), QStringLiteral("1"));
    // The read does not show the scripted text: a radio communication error appears as a device
    // that is not responding. The four line breaks' characters before it are the empty answer's
    // line and the one before the error.
    EXPECT_TRUE(window->ResultsText().endsWith(
        QStringLiteral("\r\n\r\nDevice is not responding or weak connection")));
}

} // namespace
} // namespace profilestest
