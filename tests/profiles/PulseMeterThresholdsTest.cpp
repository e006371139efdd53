/*
 * Drives the upper and lower threshold frames of the pulse-meter editor by filling their boxes and
 * clicking their read and write buttons. A typical test opens an editor on a demo module, fills a
 * Frame, clicks, then compares the requests sent, the results text, the boxes, the profile, the
 * module's own lists and what the simulated module holds. Refusals are looked for among the
 * message boxes, run-time failures among the error records. Requests, prompts and records pile up
 * between clicks, so a test empties them just before the click it measures.
 */
#include "PulseMeterFixture.h"

#include "core/mdlResources.h"
#include "drivers/Rivlo.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsMdlThreshold.h"
#include "model/colThreshold.h"
#include "platform/KeyedList.h"
#include "platform/ui/TabbedDialog.h"
#include "radio/clsLorvane.h"

#include "support/TestArtifacts.h"
#include "support/UserInput.h"

#include <QGroupBox>
#include <QLineEdit>

namespace profilestest {
namespace {

// How the profile comes to its count of inputs: the module's answer at opening, or no answer.
constexpr int kAsAnswered = -2;
// Doubles as the count the profile really reports when the module was silent at opening, so a test
// can compare NbCounters() with it directly. kAsAnswered is -2 because -1 is itself a count that a
// test puts in the module.
constexpr int kNeverRead = 0;

// The controls of one threshold frame, so that the same steps run on either kind. The pointers
// belong to the window, so a Frame must not be used after its window is gone.
struct Frame
{
    // Both lists go by input: position 0 is input A, 1 is B, and so on.
    QList<QLineEdit*> values, times;
    QLineEdit* interval;
    QPushButton *read, *write;
};

// The HLS controls make the upper frame and the LLS controls the lower one. The braces fill Frame
// by position, so a change in the order of its fields must be followed here.
Frame FrameOf(profiles::frmRZQProfile& window, bool high)
{
    if (high)
        return {window.txt_HLS_Value, window.txt_HLS_Time, window.txt_HLS_TBM,
                window.cmd_GET_HIGH_LEVEL_SENSOR, window.cmd_SET_HIGH_LEVEL_SENSOR};
    return {window.txt_LLS_Value, window.txt_LLS_Time, window.txt_LLS_TBM, window.cmd_GET_LOW_LEVEL_SENSOR,
            window.cmd_SET_LOW_LEVEL_SENSOR};
}

// Pasted whole as a user pastes (typed key by key, a leading "-" is filtered away before its digits
// arrive); a box the count of inputs greys takes its text set, as no typing reaches it.
void Enter(QLineEdit* box, const QString& text)
{
    if (box->isEnabled())
        testsupport::paste(box, text);
    else
        box->setText(text);
}

// Fills as many inputs as there are values; times must be at least as long, since it is read at
// the same positions. Boxes past the last value keep their text: two values on a four-input module
// leave C and D alone.
void Fill(const Frame& frame, const QStringList& values, const QStringList& times, const QString& interval)
{
    for (int i = 0; i < values.size(); ++i) {
        Enter(frame.values.at(i), values.at(i));
        Enter(frame.times.at(i), times.at(i));
    }
    Enter(frame.interval, interval);
}

// Adds to the shared fixture a way to choose which count of inputs the profile ends up with, as
// that count decides between the two-input and the four-input requests.
class PulseMeterThresholdsTest : public PulseMeterTest
{
protected:
    // The editor on the module, its count of inputs as the case gives it.
    std::unique_ptr<profiles::frmRZQProfile> OpenWithCounters(const QString& address, int counters)
    {
        // The module is silent just while the editor opens, so the profile gets no count, and
        // answers again afterwards so that the test's own clicks reach it.
        if (counters == kNeverRead) {
            field->SetSilent(address, true);
            auto window = OpenEditor(address);
            field->SetSilent(address, false);
            return window;
        }
        // The count has to be in the module before the editor opens, because the profile takes it
        // from the answer given at opening.
        if (counters != kAsAnswered) {
            EXPECT_TRUE(field->SetHeld(address, QStringLiteral("NbCounters"), QString::number(counters)));
        }
        return OpenEditor(address);
    }
};

// The cases cross the kind of threshold with the count of inputs and the type of module. A count
// never read gives the two-input element, a count of 3 gives the FourInputs one with all of A to
// D, and the type 5 module gets the Flowmeter element under the same operation name.
TEST_F(PulseMeterThresholdsTest, AWriteSendsItsKindsElementForTheInputsTheProfileCountsAndTheModuleKeepsIt)
{
    struct Case
    {
        const QString* address;
        int counters;
        bool high;
        QStringList values, times;
        const char* interval;
        // The operation, a space, then the request as sent; the loop cuts it at the first space to
        // get the request alone.
        const char* sent;
        // Names and contents of the module's store after the write. Levels and periods are held in
        // hexadecimal, a lower level on two digits and an upper one on four: 12 becomes 0C, 256
        // becomes 0100. The interval is held as decimal text, so 15 stays 15.
        QList<std::pair<const char*, const char*>> held;
    } cases[] = {
        {&kChurch,
         kNeverRead,
         false,
         {"12", "0"},
         {"3", "1"},
         "15",
         "SetLowLeak <LowLeak LowLeakA='12' LowLeakPeriodA='3' LowLeakB='0' LowLeakPeriodB='1' "
         "TimeBetweenMeasures='15' />",
         {{"LowLeakA", "0C"},
          {"LowLeakPeriodA", "03"},
          {"LowLeakB", "00"},
          {"LowLeak.TimeBetweenMeasures", "15"}}},
        {&kChurch,
         kAsAnswered,
         true,
         {"256", "65535"},
         {"255", "012"},
         "1",
         "SetHighLeak <HighLeak HighLeakA='256' HighLeakPeriodA='255' HighLeakB='65535' "
         "HighLeakPeriodB='012' "
         "TimeBetweenMeasures='1' />",
         {{"HighLeakA", "0100"}, {"HighLeakB", "FFFF"}, {"HighLeakPeriodB", "0C"}}},
        {&kPlant,
         kAsAnswered,
         false,
         {"1", "2", "3", "255"},
         {"4", "5", "6", "7"},
         "30",
         "SetFourInputsLowLeak <FourInputsLowLeak LowLeakA='1' LowLeakPeriodA='4' LowLeakB='2' "
         "LowLeakPeriodB='5' LowLeakC='3' LowLeakPeriodC='6' LowLeakD='255' LowLeakPeriodD='7' "
         "TimeBetweenMeasures='30' />",
         {{"LowLeakD", "FF"}, {"LowLeakPeriodC", "06"}, {"LowLeak.TimeBetweenMeasures", "30"}}},
        {&kPlant,
         3,
         true,
         {"10", "20", "30", "40"},
         {"1", "2", "3", "4"},
         "5",
         "SetFourInputsHighLeak <FourInputsHighLeak HighLeakA='10' HighLeakPeriodA='1' HighLeakB='20' "
         "HighLeakPeriodB='2' HighLeakC='30' HighLeakPeriodC='3' HighLeakD='40' HighLeakPeriodD='4' "
         "TimeBetweenMeasures='5' />",
         {{"HighLeakD", "0028"}, {"HighLeak.TimeBetweenMeasures", "5"}}},
        {&kSchool,
         kAsAnswered,
         false,
         {"9", "8"},
         {"2", "2"},
         "60",
         "SetLowLeak <LowLeakFlowmeter LowLeakA='9' LowLeakPeriodA='2' LowLeakB='8' LowLeakPeriodB='2' "
         "TimeBetweenMeasures='60' />",
         {{"LowLeakA", "09"}}},
        {&kSchool,
         kAsAnswered,
         true,
         {"900", "800"},
         {"2", "2"},
         "60",
         "SetHighLeak <HighLeakFlowmeter HighLeakA='900' HighLeakPeriodA='2' HighLeakB='800' "
         "HighLeakPeriodB='2' TimeBetweenMeasures='60' />",
         {{"HighLeakA", "0384"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // A new editor for each case, so that no box, list or profile value of the case before can
        // make a check pass.
        auto window = OpenWithCounters(*c.address, c.counters);
        const Frame frame = FrameOf(*window, c.high);
        Fill(frame, c.values, c.times, QString::fromLatin1(c.interval));
        // Drops the requests of the opening, leaving the write's as the one expected.
        scripted->requests.clear();
        Click(frame.write);
        // Keeps everything after the first space: "SetLowLeak <LowLeak LowLeakA='12' ..." gives
        // "<LowLeak LowLeakA='12' ...".
        const QString request = QString::fromLatin1(c.sent).section(QLatin1Char(' '), 1);
        EXPECT_EQ(Sent(), QStringList({QString::fromLatin1(c.sent)}));
        for (const auto& [name, value] : c.held)
            EXPECT_EQ(field->Held(*c.address, QLatin1String(name)), QLatin1String(value)) << name;
        // The results text ends with the request, after one line break for an upper write and
        // after two for a lower one.
        EXPECT_TRUE(window->ResultsText().endsWith(
            (c.high ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n")) + request))
            << window->ResultsText().right(300).toStdString();
        // The request is the profile's; the boxes and the module's list show it back, numbers as
        // numbers; the interval keeps what was typed.
        const auto thresholds = window->RivloModule()->Profile()->ThresholdData();
        // The module's list for the kind written, keyed by the input's letter and separate from
        // the profile's thresholds.
        const auto levels =
            c.high ? window->RivloModule()->HighThreshold() : window->RivloModule()->LowThreshold();
        for (int i = 0; i < c.values.size(); ++i) {
            // ItemAt counts from 1, the boxes from 0, hence i + 1: input A is item 1.
            const auto threshold = thresholds->Thresholds()->ItemAt(i + 1);
            ASSERT_NE(threshold, nullptr);
            EXPECT_EQ(c.high ? threshold->HighLevel : threshold->LowLevel, c.values.at(i).toDouble());
            // The text passes through a number on its way back, so a beyond time typed and sent as
            // "012" is shown as "12".
            EXPECT_EQ(frame.values.at(i)->text(), QString::number(c.values.at(i).toInt()));
            EXPECT_EQ(frame.times.at(i)->text(), QString::number(c.times.at(i).toInt()));
            EXPECT_EQ(levels->Item(QString(QLatin1Char('A' + i))), QString::number(c.values.at(i).toInt()));
        }
        EXPECT_EQ(c.high ? thresholds->TimeBetweenMeasuresH() : thresholds->TimeBetweenMeasuresL(),
                  QLatin1String(c.interval));
        EXPECT_EQ(frame.interval->text(), QLatin1String(c.interval));
        // A write that succeeds is silent: neither a message box nor an error record.
        EXPECT_TRUE(Messages().isEmpty());
        EXPECT_TRUE(display.records().isEmpty());
    }
}

// Each row varies input A or the interval and keeps input B valid, so a refusal can come from
// nothing but the value under test. Rows sit on both sides of the limits: 255 and 256 for a lower
// value, 65535 and 65536 for an upper one, 0 and 1 for a beyond time.
TEST_F(PulseMeterThresholdsTest, EachBoundIsCheckedBeforeAWriteAndARefusalSendsNothing)
{
    const char* const lowValue =
        "Lower threshold, Input A, Value must be a whole number between 0 and 255 (inclusive)";
    const char* const highValue =
        "Upper threshold, Input A, Value must be a whole number between 0 and 65535 (inclusive)";
    const char* const lowTime =
        "Lower threshold, Input A, Beyond time must be a whole number between 1 and 255 (inclusive)";
    const char* const highInterval =
        "Upper threshold, Time between measurements must be a whole number between 1 and 255 (inclusive)";
    struct Case
    {
        bool high;
        const char* value;
        const char* time;
        const char* interval;
        const char* refusal; // none: sent
    } cases[] = {
        {false, "255", "1", "15", nullptr},     {false, "256", "1", "15", lowValue},
        {false, "-4", "1", "15", lowValue},     {true, "256", "1", "15", nullptr},
        {true, "65535", "1", "15", nullptr},    {true, "65536", "1", "15", highValue},
        {true, "-4", "1", "15", highValue},     {false, "1", "0", "15", lowTime},
        {false, "1", "256", "15", lowTime},     {false, "1", "2.5", "15", lowTime},
        {false, "1", "255", "15", nullptr},     {true, "1", "1", "", highInterval},
        {true, "1", "1", "0", highInterval},    {true, "1", "1", "255", nullptr},
        {true, "1", "1", "2.5", highInterval},  {false, "1", "x", "15", lowTime},
        {true, "123456", "1", "15", highValue}, {false, "0", "1", "15", nullptr},
    };
    // One editor serves all the rows; Fill overwrites every box a row depends on, so an earlier
    // row, sent or refused, does not affect the next.
    auto window = OpenEditor(kChurch);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.high ? "high " : "low ") + c.value + " " + c.time + " " + c.interval);
        const Frame frame = FrameOf(*window, c.high);
        // Input B gets 1 and 1, which both kinds accept.
        Fill(frame, {QString::fromLatin1(c.value), QStringLiteral("1")},
             {QString::fromLatin1(c.time), QStringLiteral("1")}, QString::fromLatin1(c.interval));
        // Makes sure the box took the text whole. If "-4" had lost its sign or "123456" its last
        // digit, the check below would be about another value.
        EXPECT_EQ(frame.values.at(0)->text(), QLatin1String(c.value));
        scripted->requests.clear();
        // Called for its side effect: it empties the list of message boxes before the click.
        Messages();
        Click(frame.write);
        // An accepted row sends exactly one operation, a refused one none, and the refusal is the
        // one message shown.
        EXPECT_EQ(Operations().size(), c.refusal ? 0 : 1);
        EXPECT_EQ(Messages(), c.refusal ? QStringList({QString::fromLatin1(c.refusal)}) : QStringList());
    }
    // Two and a half with the French decimal separator is no whole beyond time either.
    platform::pinLocale(QStringLiteral("fr_FR"));
    Fill(FrameOf(*window, false), {QStringLiteral("1"), QStringLiteral("1")},
         {QStringLiteral("2,5"), QStringLiteral("1")}, QStringLiteral("15"));
    scripted->requests.clear();
    Click(window->cmd_SET_LOW_LEVEL_SENSOR);
    EXPECT_TRUE(Operations().isEmpty());
    // The last row's Messages() call emptied the list, so the one message counted here is this
    // refusal.
    EXPECT_EQ(Messages().size(), 1);
}

// Uses the four-input module on purpose: with no usable count, the two-input operations go out
// even though the module has four inputs.
TEST_F(PulseMeterThresholdsTest, ACountNeverReadOrOfMinusOneReadsTwoInputsAndMinusOneIsNotWritten)
{
    for (int counters : {kNeverRead, -1}) {
        SCOPED_TRACE(counters);
        auto window = OpenWithCounters(kPlant, counters);
        ASSERT_EQ(window->RivloModule()->Profile()->OperationMode()->NbCounters(), counters);
        scripted->requests.clear();
        Click(window->cmd_GET_HIGH_LEVEL_SENSOR);
        // The weights come first because the profile does not hold them yet, then the thresholds.
        EXPECT_EQ(Operations(), QStringList({"GetPulseWeight", "GetHighLeak"}));
        // The write below concerns a count of -1 alone. A count never read is written in the
        // two-input form, as the first case of the write test shows.
        if (counters != -1) continue;
        Fill(FrameOf(*window, false), {QStringLiteral("1"), QStringLiteral("1")},
             {QStringLiteral("1"), QStringLiteral("1")}, QStringLiteral("15"));
        scripted->requests.clear();
        Click(window->cmd_SET_LOW_LEVEL_SENSOR);
        EXPECT_TRUE(Operations().isEmpty());
        // This refusal is a line in the results text and not a message box, unlike the refusal of
        // a value out of bounds.
        EXPECT_TRUE(
            window->ResultsText().endsWith(QStringLiteral("\r\n") + mdlResources::GetResString(20934)));
        EXPECT_TRUE(Messages().isEmpty());
    }
}

// A threshold read needs the pulse weights for the text in front of each value, so the first read
// makes two calls and a later one, with the weights in the profile, makes one.
TEST_F(PulseMeterThresholdsTest, AReadShowsEachValueAfterItsInputsPulseWeightAndReadsTheWeightsOnce)
{
    struct Case
    {
        const QString* address;
        // The weight in cubic metres followed by a multiplication sign. Church's 10 L and 1 daL
        // are both 0.01; Plant's 100 L and 1 hL are both 0.1.
        QStringList weights;
        QStringList operations;
    } cases[] = {{&kChurch, {"0.01 * ", "0.01 * "}, {"GetPulseWeight", "GetLowLeak"}},
                 {&kPlant,
                  {"0.1 * ", "0.01 * ", "0.01 * ", "0.1 * "},
                  {"GetFourInputsPulseWeight", "GetFourInputsLowLeak"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address->toStdString());
        for (int i = 0; i < c.weights.size(); ++i) {
            // Gives each input its own level, so that a swap of inputs would show: A holds 10 as
            // "0a", B 11 as "0b", up to D with 13 as "0d".
            ASSERT_TRUE(field->SetHeld(*c.address, QStringLiteral("LowLeak") + QLatin1Char('A' + i),
                                       QStringLiteral("%1").arg(10 + i, 2, 16, QLatin1Char('0'))));
            ASSERT_TRUE(field->SetHeld(*c.address, QStringLiteral("LowLeakPeriod") + QLatin1Char('A' + i),
                                       QStringLiteral("02")));
        }
        auto window = OpenEditor(*c.address);
        // Remembered so that the text added by the click can be cut off the end of the results and
        // checked alone.
        const QString before = window->ResultsText();
        scripted->requests.clear();
        Click(window->cmd_GET_LOW_LEVEL_SENSOR);
        EXPECT_EQ(Operations(), c.operations);
        // The box shows the weights' answer, then the thresholds' as the module gave them.
        const bool four = c.weights.size() == 4;
        // Builds the answer expected in decimal, though the module was given hexadecimal. For two
        // inputs it reads LowLeakA='10', LowLeakPeriodA='2', LowLeakB='11', LowLeakPeriodB='2',
        // then the interval.
        QString leaks = four ? QStringLiteral("<FourInputsLowLeak") : QStringLiteral("<LowLeak");
        for (int i = 0; i < c.weights.size(); ++i)
            leaks +=
                QStringLiteral(" LowLeak%1='%2' LowLeakPeriod%1='2'").arg(QLatin1Char('A' + i)).arg(10 + i);
        // The test sets no interval; 15 is what the demo module already holds.
        leaks += QStringLiteral(" TimeBetweenMeasures='15' />");
        const QString added = window->ResultsText().mid(before.size());
        // The start and the end of the added text are checked apart, which fixes the order,
        // weights before thresholds, without spelling out the weights' answer.
        EXPECT_TRUE(added.startsWith(four ? QStringLiteral("\r\n<FourInputsPulseWeight")
                                          : QStringLiteral("\r\n<PulseWeight")))
            << added.toStdString();
        EXPECT_TRUE(added.endsWith(QStringLiteral(">\r\n") + leaks)) << added.toStdString();
        for (int i = 0; i < c.weights.size(); ++i) {
            // tbxPW holds a set of four boxes for each frame, so input i is at i and again at i +
            // 4. A read of the lower kind fills both sets.
            EXPECT_EQ(window->tbxPW.at(i)->text(), c.weights.at(i)) << i;
            EXPECT_EQ(window->tbxPW.at(i + 4)->text(), c.weights.at(i)) << i;
            EXPECT_EQ(window->txt_LLS_Value.at(i)->text(), QString::number(10 + i));
            EXPECT_EQ(window->txt_LLS_Time.at(i)->text(), QStringLiteral("2"));
            EXPECT_EQ(window->RivloModule()->LowThreshold()->Item(QString(QLatin1Char('A' + i))),
                      QString::number(10 + i));
        }
        EXPECT_EQ(window->txt_LLS_TBM->text(), QStringLiteral("15"));
        // The profile holds the weights now: one call, an empty line before the answer.
        scripted->requests.clear();
        // Taken again after the first read, so that the next check sees the second read's text
        // alone.
        const QString read = window->ResultsText();
        Click(window->cmd_GET_HIGH_LEVEL_SENSOR);
        EXPECT_EQ(Operations().size(), 1);
        EXPECT_TRUE(window->ResultsText().mid(read.size()).startsWith(QStringLiteral("\r\n\r\n<")));
        EXPECT_TRUE(display.records().isEmpty());
    }
}

// A module no one has written answers a read with what its own Set takes back: the Set after the
// read sends it without a refusal.
TEST_F(PulseMeterThresholdsTest, AReadOfAModuleNeverWrittenGivesWhatItsSetTakes)
{
    // No threshold is put into the module here, so the boxes show what it answers by default.
    auto window = OpenEditor(kChurch);
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "high" : "low");
        const Frame frame = FrameOf(*window, high);
        Click(frame.read);
        for (int i = 0; i < 2; ++i) {
            // From 1 to 255 is the range a write accepts for a beyond time; a default of 0 would
            // make the module's own answer unwritable.
            const int time = frame.times.at(i)->text().toInt();
            EXPECT_GE(time, 1) << i;
            EXPECT_LE(time, 255) << i;
        }
        // Cleared between the read and the write, so that what is counted below belongs to the
        // write.
        testsupport::prompts().clear();
        scripted->requests.clear();
        Click(frame.write);
        EXPECT_TRUE(testsupport::prompts().shown().isEmpty())
            << testsupport::prompts().shown().value(0).text.toStdString();
        EXPECT_EQ(Operations().size(), 1);
    }
    EXPECT_TRUE(display.records().isEmpty());
}

// Looks at what a write of the lower kind touches outside its own value boxes: the weights of both
// frames are shown, the upper values stay empty and the interval keeps its leading zero.
TEST_F(PulseMeterThresholdsTest, AWriteOfOneKindShowsTheWeightsInBothFramesAndLeavesTheIntervalAsTyped)
{
    auto window = OpenEditor(kChurch);
    // Puts the weights in the profile first, from which the write can show them in both frames.
    Click(window->cmd_GetPulseWeight);
    Fill(FrameOf(*window, false), {QStringLiteral("5"), QStringLiteral("6")},
         {QStringLiteral("3"), QStringLiteral("3")}, QStringLiteral("015"));
    Click(window->cmd_SET_LOW_LEVEL_SENSOR);
    // Inputs A and B in each set of four boxes; the others belong to inputs C and D.
    for (int i : {0, 1, 4, 5})
        EXPECT_EQ(window->tbxPW.at(i)->text(), QStringLiteral("0.01 * ")) << i;
    EXPECT_EQ(window->txt_LLS_TBM->text(), QStringLiteral("015"));
    EXPECT_TRUE(window->txt_HLS_Value.at(0)->text().isEmpty());
}

// Goes through the failures in the order a read can meet them: the weights' call, then the
// threshold call, then an answer that cannot be parsed. After each, what the profile, the lists
// and the boxes held must still be there.
TEST_F(PulseMeterThresholdsTest, FailuresLeaveProfileListsAndBoxesAsTheyWere)
{
    auto window = OpenEditor(kChurch);
    const auto profile = window->RivloModule()->Profile();
    // The weights' read fails: the thresholds are not read.
    field->SetSilent(kChurch, true);
    struct Failure
    {
        QPushButton* button;
        // The exact text the click adds, line breaks included, since the number of empty lines
        // differs from one button and one failure to another.
        const char* added;
    } weightFailures[] = {
        {window->cmd_GET_LOW_LEVEL_SENSOR, "\r\n\r\n\r\nDevice is not responding or weak connection"},
        {window->cmd_GET_HIGH_LEVEL_SENSOR, "\r\n\r\nDevice is not responding or weak connection"}};
    for (const Failure& f : weightFailures) {
        const QString before = window->ResultsText();
        scripted->requests.clear();
        Click(f.button);
        EXPECT_EQ(window->ResultsText().mid(before.size()), QLatin1String(f.added));
        // One request, the weights' read: its failure ends the handler before the thresholds are
        // asked for.
        EXPECT_EQ(Operations().size(), 1);
    }
    EXPECT_FALSE(profile->PulseWeight()->isUpdated());
    field->SetSilent(kChurch, false);
    // With the weights now in the profile, the clicks that follow go straight to the threshold
    // call, which is the one meant to fail next.
    Click(window->cmd_GetPulseWeight);

    // The threshold call fails: each form as the results table gives it.
    field->SetSilent(kChurch, true);
    // Valid values, so that the writes below pass the bound checks and fail on the radio; they are
    // also the texts that must survive the failures.
    Fill(FrameOf(*window, false), {QStringLiteral("5"), QStringLiteral("6")},
         {QStringLiteral("3"), QStringLiteral("3")}, QStringLiteral("15"));
    Fill(FrameOf(*window, true), {QStringLiteral("500"), QStringLiteral("600")},
         {QStringLiteral("3"), QStringLiteral("3")}, QStringLiteral("15"));
    const QString low = "<LowLeak LowLeakA='5' LowLeakPeriodA='3' LowLeakB='6' LowLeakPeriodB='3' "
                        "TimeBetweenMeasures='15' />";
    const QString high = "<HighLeak HighLeakA='500' HighLeakPeriodA='3' HighLeakB='600' HighLeakPeriodB='3' "
                         "TimeBetweenMeasures='15' />";
    const Failure callFailures[] = {
        {window->cmd_GET_LOW_LEVEL_SENSOR, "\r\n\r\n\r\nDevice is not responding or weak connection"},
        {window->cmd_GET_HIGH_LEVEL_SENSOR, "\r\n\r\n\r\nDevice is not responding or weak connection"},
    };
    for (const Failure& f : callFailures) {
        const QString before = window->ResultsText();
        Click(f.button);
        EXPECT_EQ(window->ResultsText().mid(before.size()), QLatin1String(f.added));
    }
    QString before = window->ResultsText();
    Click(window->cmd_SET_LOW_LEVEL_SENSOR);
    // The request is logged before the error, so a failed write still shows what was sent.
    EXPECT_EQ(window->ResultsText().mid(before.size()),
              "\r\n\r\n" + low + "\r\nDevice is not responding or weak connection");
    before = window->ResultsText();
    Click(window->cmd_SET_HIGH_LEVEL_SENSOR);
    EXPECT_EQ(window->ResultsText().mid(before.size()),
              "\r\n" + high + "\r\nDevice is not responding or weak connection");
    EXPECT_FALSE(profile->ThresholdData()->isUpdated());
    // The module's list has had no successful read or write, so input A is still empty, while the
    // box below keeps the 5 that was typed.
    EXPECT_EQ(window->RivloModule()->LowThreshold()->Item(QStringLiteral("A")), QString());
    EXPECT_EQ(window->txt_LLS_Value.at(0)->text(), QStringLiteral("5"));
    field->SetSilent(kChurch, false);

    // An answer that is no XML is refused once by the read, neither logged nor kept.
    AnswerOnce(kChurch, QStringLiteral("<LowLeak LowLeakA="));
    before = window->ResultsText();
    Click(window->cmd_GET_LOW_LEVEL_SENSOR);
    // Nothing is added to the results; the failure appears as a shown error carrying the handler's
    // name and number 20098.
    EXPECT_EQ(window->ResultsText(), before);
    EXPECT_EQ(ShownErrors(), QStringList({"cmd_GET_LOW_LEVEL_SENSOR_Click: 20098"}));
    EXPECT_FALSE(profile->ThresholdData()->isUpdated());
    EXPECT_EQ(window->txt_LLS_Value.at(0)->text(), QStringLiteral("5"));
}

// With no driver behind the radio object, each of the four handlers must end in exactly one error
// record that names the window and the handler, and must send nothing.
TEST_F(PulseMeterThresholdsTest, ARunTimeFailureIsOneRecordNamingTheWindowAndTheHandler)
{
    auto window = OpenEditor(kChurch);
    // Both frames are filled with acceptable values, otherwise the write handlers would stop at a
    // bound check with a message box before reaching the driver.
    Fill(FrameOf(*window, false), {QStringLiteral("5"), QStringLiteral("6")},
         {QStringLiteral("3"), QStringLiteral("3")}, QStringLiteral("15"));
    Fill(FrameOf(*window, true), {QStringLiteral("5"), QStringLiteral("6")},
         {QStringLiteral("3"), QStringLiteral("3")}, QStringLiteral("15"));
    // The driver cannot be made: every handler ends at its first call.
    clsLorvane::SetDriverCreator(clsLorvane::Family::Flow,
                                 [] { return std::shared_ptr<Lorvane::FamilyDriver>(); });
    QString message;
    // The empty creator takes effect while the port is opened. It is withdrawn on the next line,
    // yet the driver stays missing until the port is opened again at the end of the test.
    ASSERT_TRUE(gLorvane().InitPort(radiotest::kDemoPort, message)) << message.toStdString();
    clsLorvane::SetDriverCreator(clsLorvane::Family::Flow, nullptr);
    const std::pair<QPushButton*, const char*> handlers[] = {
        {window->cmd_GET_LOW_LEVEL_SENSOR, "cmd_GET_LOW_LEVEL_SENSOR_Click"},
        {window->cmd_SET_LOW_LEVEL_SENSOR, "cmd_SET_LOW_LEVEL_SENSOR_Click"},
        {window->cmd_GET_HIGH_LEVEL_SENSOR, "cmd_GET_HIGH_LEVEL_SENSOR_Click"},
        {window->cmd_SET_HIGH_LEVEL_SENSOR, "cmd_SET_HIGH_LEVEL_SENSOR_Click"}};
    for (const auto& [button, handler] : handlers) {
        SCOPED_TRACE(handler);
        // Emptied for each handler, so that the single record found is its own.
        display.shown.clear();
        testsupport::prompts().clear();
        scripted->requests.clear();
        Click(button);
        ASSERT_EQ(display.records().size(), 1);
        EXPECT_EQ(display.records().value(0).module, QStringLiteral("frmRZQProfile"));
        EXPECT_EQ(display.records().value(0).procedure, QLatin1String(handler));
        EXPECT_TRUE(Operations().isEmpty());
    }
    // Opening the port again, now that the creator is reset, gives the shared radio object a
    // working driver once more.
    ASSERT_TRUE(gLorvane().InitPort(radiotest::kDemoPort, message)) << message.toStdString();
}

// What the module takes of a write: all of it or nothing.
TEST_F(PulseMeterThresholdsTest, TheModuleKeepsAWriteWholeOrNotAtAll)
{
    // A request the two-input module would accept. Most cases below spoil one thing in it, so the
    // error can be put down to that change.
    const QString good = QStringLiteral("<LowLeak LowLeakA='7' LowLeakPeriodA='2' LowLeakB='8' "
                                        "LowLeakPeriodB='2' TimeBetweenMeasures='15' />");
    struct Case
    {
        const QString* address;
        QString request;
        // The element must suit the module's type, hence the plain one refused by the type 5
        // module and the Flowmeter one by the two-input module. The parameter errors come from a
        // level of 256, a period of 0 and a missing interval. Replacing "LowLeak " with its
        // trailing space changes the element name and no attribute.
        const char* error;
    } cases[] = {
        {&kSchool, good, "invalid XML request"},
        {&kChurch, QString(good).replace(QStringLiteral("LowLeak "), QStringLiteral("LowLeakFlowmeter ")),
         "invalid XML request"},
        {&kChurch, QString(good).replace(QStringLiteral("'8'"), QStringLiteral("'256'")),
         "invalid parameter value : "},
        {&kChurch,
         QString(good).replace(QStringLiteral("LowLeakPeriodB='2'"), QStringLiteral("LowLeakPeriodB='0'")),
         "invalid parameter value : "},
        {&kChurch, QString(good).replace(QStringLiteral(" TimeBetweenMeasures='15'"), QString()),
         "invalid parameter value : "},
        {&kChurch, QStringLiteral("<LowLeak LowLeakA="), "invalid XML request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        QString xml = c.request, error;
        bool success = false;
        // Calls the driver directly, because the editor's own checks would stop several of these
        // requests before they reached the module.
        EXPECT_FALSE(gLorvane().Flow()->SetLowLeak(*c.address, Meter(*c.address)->CheminRepeteurs(), xml,
                                                   error, success));
        EXPECT_EQ(error, QLatin1String(c.error));
        // Input A comes first and is valid in the spoiled parameter cases, so a module that stored
        // values as it went would hold 07 here.
        EXPECT_TRUE(field->Held(*c.address, QStringLiteral("LowLeakA")).isEmpty());
    }
}

// The threshold page of a four-input module after a read of both kinds, in English and in French.
TEST_F(PulseMeterThresholdsTest, TheThresholdPageIsSaved)
{
    for (const char* language : {"en", "fr"}) {
        // 1036 and 1033 are the Windows language identifiers of French and English. The choice is
        // made before either editor is opened, so both are built in that language.
        mdlResources::lngLanguageID = QLatin1String(language) == QLatin1String("fr") ? 1036 : 1033;
        auto window = OpenEditor(kPlant);
        window->SSTab1->setCurrentIndex(2);
        window->SSTab3->setCurrentIndex(0);
        Click(window->cmd_GET_LOW_LEVEL_SENSOR);
        Click(window->cmd_GET_HIGH_LEVEL_SENSOR);
        // isVisibleTo tells whether the box would show along with its window, so the check does
        // not need the window on screen. Index 3 is input D.
        EXPECT_TRUE(window->txt_HLS_Value.at(3)->isVisibleTo(window.get()));
        EXPECT_TRUE(
            testsupport::saveArtifact(window.get(), QLatin1String(language) == QLatin1String("en")
                                                        ? QStringLiteral("rzq-profile-thresholds")
                                                        : QStringLiteral("rzq-profile-thresholds-fr")));
        auto two = OpenEditor(kChurch);
        two->SSTab1->setCurrentIndex(2);
        two->SSTab3->setCurrentIndex(0);
        // Index 6 is input C in the second set of weight boxes. On a two-input module it must be
        // hidden, like the value box of input C below.
        EXPECT_FALSE(two->tbxPW.at(6)->isVisibleTo(two.get()));
        EXPECT_FALSE(two->txt_LLS_Value.at(2)->isVisibleTo(two.get()));
        EXPECT_TRUE(testsupport::saveArtifact(two.get(), QStringLiteral("rzq-profile-thresholds-two-") +
                                                             QLatin1String(language)));
    }
}

} // namespace
} // namespace profilestest
