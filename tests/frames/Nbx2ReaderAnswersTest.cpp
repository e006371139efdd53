// The NBX2 log and backflow readers on answers told by a scripted PC modem or held by the demo
// module: the columns by input count, entries left blank, failing commands and the list they
// leave, and the checks that stop the backflow readers before their records are asked for.
#include "EditionFixture.h"

#include "core/mdlResources.h"
#include "frames/mdlNBX2Backflow.h"
#include "frames/mdlNBX2Readers.h"
#include "model/mdlKEPL.h"
#include "platform/PromptService.h"
#include "support/FakeFrameModem.h"

namespace frametest {
namespace {

// A table of four entries counting up from first.
QString Table(int first)
{
    // Four entries of 8 digits: Table(10) holds 10, 11, 12 and 13.
    QString table;
    for (int i = 0; i < 4; ++i)
        table += Hex8(first + i);
    return table;
}

// The same pattern as a scripted conversation: Inputs sets how many inputs the module counts, the
// modem gets its answers in order, and Sent tells which commands the reader ran. The lists start
// with an old row and column, so a reader that fails must be seen to leave them.
class Nbx2ReaderAnswers : public EditionTest
{
protected:
    void SetUp() override
    {
        EditionTest::SetUp();
        reader = EditionReader(kNBX2);
        for (EditionListKind kind : {EditionListKind::DataLog, EditionListKind::IndexHistory,
                                     EditionListKind::LeakEvents, EditionListKind::Backflow}) {
            List(kind).rows = {kUnchanged};
            List(kind).columns = {{QStringLiteral("old"), QStringLiteral("old"), 1}};
        }
    }
    // The module's input count, as its operation mode says it.
    void Inputs(int n)
    {
        // The mode holds the count less one, so two inputs are 0001. One digit is added to 000, so
        // the raw value keeps its four digits for counts from 1 to 10.
        SetRaw(*reader, QStringLiteral("OperationMode"), QStringLiteral("000") + QString::number(n - 1));
    }
    QStringList Rows(EditionListKind kind) { return List(kind).joinedRows(); }
    QStringList Sent() const
    {
        // The frames in the order they were sent, which also shows a command that was not sent.
        QStringList frames;
        for (const testsupport::ModemRecord& call : modem.exchanges())
            frames.append(call.frame);
        return frames;
    }

    testsupport::FakeFrameModem modem;
    std::unique_ptr<clsRivlo> reader;
};

TEST_F(Nbx2ReaderAnswers, DataLogOfTwoInputsRunsOnlyTheFirstCommand)
{
    Inputs(2);
    // A's table comes first, 10 to 13, then B's four entries 7, empty, 9 and 9.
    modem.answer(QStringLiteral("A3") + Table(10) + Hex8(7) + QStringLiteral("FFFFFFFF") + Hex8(9) + Hex8(9));
    QString error;
    ASSERT_TRUE(mdlNBX2::GetDataLog(*reader, Working(*reader), error, &editor)) << error.toStdString();
    // The first command covers both inputs, so 24 is not sent; four inputs need it, as the next
    // test shows.
    EXPECT_EQ(Sent(), QStringList{QStringLiteral("23")});
    const testsupport::FakeEditionList& list = List(EditionListKind::DataLog);
    EXPECT_EQ(list.headers(), (QStringList{"A", "B"}));
    // Two inputs share the width equally.
    EXPECT_DOUBLE_EQ(list.columns.at(1).width, list.width / 2);
    // S = 16 and I = 4: four rows; B's empty entry leaves its cell blank.
    EXPECT_EQ(Rows(EditionListKind::DataLog), (QStringList{"10|7", "11|", "12|9", "13|9"}));
}

// Four inputs take two commands. The first is answered in full, yet nothing of it is shown: the
// list is filled only once both have been read.
TEST_F(Nbx2ReaderAnswers, DataLogWhoseSecondCommandFailsLeavesTheList)
{
    Inputs(4);
    modem.answer(QStringLiteral("A3") + Table(1) + Table(5));
    modem.answerError(QStringLiteral("no answer"));
    QString error;
    EXPECT_FALSE(mdlNBX2::GetDataLog(*reader, Working(*reader), error, &editor));
    EXPECT_EQ(Sent(), (QStringList{"23", "24"}));
    // The read that asked says the failure, once: the reader opens no box of its own.
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
    EXPECT_EQ(error, QStringLiteral("no answer"));
    EXPECT_EQ(Rows(EditionListKind::DataLog), kUnchanged);
    // The old header is still there as well, so the columns were not set up ahead of the second
    // command.
    EXPECT_EQ(List(EditionListKind::DataLog).headers(), QStringList{QStringLiteral("old")});
}

TEST_F(Nbx2ReaderAnswers, IndexHistoryOfThreeInputs)
{
    Inputs(3);
    // First the three current indexes, then the three of the end of month, then a table of four
    // for each input. The last seven bytes follow the tables and appear in no row.
    modem.answer(QStringLiteral("A5") + Hex8(100) + Hex8(200) + Hex8(300) + Hex8(90) + Hex8(190) +
                 QStringLiteral("FFFFFFFF") + Table(10) + Table(20) + Table(30) +
                 QStringLiteral("01060B030C0000"));
    QString error;
    ASSERT_TRUE(mdlNBX2::GetExtendedIndex(*reader, Working(*reader), error, &editor)) << error.toStdString();
    const testsupport::FakeEditionList& list = List(EditionListKind::IndexHistory);
    EXPECT_EQ(list.headers(), (QStringList{"", "A", "B", "C"}));
    // Three inputs and the label column make four equal widths.
    EXPECT_DOUBLE_EQ(list.columns.at(0).width, list.width / 4);
    // The tables come input by input but are shown across: the row t-1 takes the first entry of
    // each, 10, 20 and 30. C's end of month is FFFFFFFF and stays blank.
    EXPECT_EQ(Rows(EditionListKind::IndexHistory),
              (QStringList{"current(t)|100|200|300", "end of month|90|190|", "t-1|10|20|30", "t-2|11|21|31",
                           "t-3|12|22|32", "t-4|13|23|33"}));
}

// With a single command that fails, the text goes to the caller and the old row stays.
TEST_F(Nbx2ReaderAnswers, IndexHistoryWhoseCommandFailsLeavesTheList)
{
    Inputs(2);
    modem.answerError(QStringLiteral("no answer"));
    QString error;
    EXPECT_FALSE(mdlNBX2::GetExtendedIndex(*reader, Working(*reader), error, &editor));
    EXPECT_EQ(error, QStringLiteral("no answer"));
    EXPECT_EQ(Rows(EditionListKind::IndexHistory), kUnchanged);
}

TEST_F(Nbx2ReaderAnswers, LeakEventsOfErasedSlotsOrAFailingCommand)
{
    // Five slots of 20 digits, all F. Here that is an empty slot, while the KEPL reader takes
    // zeros for empty.
    modem.answer(QStringLiteral("A6") + QString(100, QLatin1Char('F')));
    QString error;
    ASSERT_TRUE(mdlNBX2::GetLeakEvents(*reader, Working(*reader), error, &editor));
    EXPECT_EQ(List(EditionListKind::LeakEvents).headers(),
              (QStringList{"Port", "Alarm", "Event", "Value", "Date"}));
    // The old row is gone too: an answer without entries is a successful read that empties the
    // list.
    EXPECT_TRUE(List(EditionListKind::LeakEvents).rows.isEmpty());

    // An entry with both types 0 shows no value; then a failing command leaves the list as it was.
    modem.answer(QStringLiteral("A6C002B40F060B030E1E2D") + QString(80, QLatin1Char('F')));
    // The flag C0 gives input D with both low bits 0, so the value 02B4 is not shown.
    ASSERT_TRUE(mdlNBX2::GetLeakEvents(*reader, Working(*reader), error, &editor));
    EXPECT_EQ(Rows(EditionListKind::LeakEvents),
              QStringList{QStringLiteral("D|Extreme leak|dissapear||") +
                          mdlKEPL::DateToDisplayText(mdlKEPL::HexToDate(QStringLiteral("0F060B030E1E2D")))});
    // Kept from the successful read, so that the failing one is compared with real rows and not
    // with the old one of SetUp.
    const QStringList shown = Rows(EditionListKind::LeakEvents);
    modem.answerError(QStringLiteral("no answer"));
    EXPECT_FALSE(mdlNBX2::GetLeakEvents(*reader, Working(*reader), error, &editor));
    EXPECT_EQ(error, QStringLiteral("no answer"));
    EXPECT_EQ(Rows(EditionListKind::LeakEvents), shown);
    EXPECT_EQ(List(EditionListKind::LeakEvents).headers(),
              (QStringList{"Port", "Alarm", "Event", "Value", "Date"}));
}

using Nbx2Backflow = EditionTest;

// Both backflow readers make the same two checks after reading the parameters: first the sensor
// type, then the status. A check that stops them shows its text in a message box and leaves an
// emptied list.
TEST_F(Nbx2Backflow, ChecksStopTheReadersBeforeTheirRecords)
{
    struct Case
    {
        const char* what;
        const char* sensors;
        const char* status;
        qint32 text;
    };
    // The third case has a sensor type that passes the first check, so its text can only come from
    // the status. The first two have a good status, so there it is the sensor type that stops the
    // reader.
    const Case cases[] = {
        {"sensor type 0", "00", "80", 30230},
        {"sensor type 1", "01", "80", 30230},
        {"no backflow detected", "02", "00", 20889},
    };
    for (const Case& c : cases) {
        for (const char* records : {"GetReverseLeakByEvents", "GetReverseLeakByMonthlyFlag"}) {
            SCOPED_TRACE(std::string(c.what) + " " + records);
            // The demo module has to hold the values before the reader is made and reads them.
            Hold(kNBX2, "BackflowSensorsType", QLatin1String(c.sensors));
            Hold(kNBX2, "Status", QLatin1String(c.status));
            auto reader = ReadReader(kNBX2);
            // Filled again on each pass, because the reader empties the list and the next pass
            // would otherwise prove nothing.
            List(EditionListKind::Backflow).rows = {kUnchanged};
            List(EditionListKind::Backflow).columns = {{QStringLiteral("old"), QStringLiteral("old"), 1}};
            // Messages of the pass before would break the comparison with a single text below.
            testsupport::prompts().clear();
            testsupport::prompts().answerMsgBox(platform::vbOK);
            QString error;
            const bool read =
                QLatin1String(records) == QLatin1String("GetReverseLeakByEvents")
                    ? mdlNBX2::GetReverseLeakByEvents(*reader, Working(*reader), error, &editor)
                    : mdlNBX2::GetReverseLeakByMonthlyFlag(*reader, Working(*reader), error, &editor);
            EXPECT_FALSE(read);
            EXPECT_EQ(testsupport::prompts().messages(), QStringList{mdlResources::GetResString(c.text)});
            EXPECT_EQ(Frames().size(), 1); // the parameters only
            // Unlike a failing read, which leaves the list as it was, a check that stops the
            // reader clears rows and columns.
            EXPECT_TRUE(List(EditionListKind::Backflow).rows.isEmpty());
            EXPECT_TRUE(List(EditionListKind::Backflow).columns.isEmpty());
            // The message box has told the user already, so the caller gets no second text.
            EXPECT_EQ(error, QString());
        }
    }
}

TEST_F(Nbx2Backflow, EventsByDurationsShowFiveColumns)
{
    Hold(kNBX2, "Status", QStringLiteral("80"));
    Hold(kNBX2, "OperationMode", QStringLiteral("0200")); // detection and backflow durations
    // An input code outside the enumeration, an end date of all F; then one without end date.
    Hold(kNBX2, "BackflowEvents",
         QStringLiteral("02") + "07" + "0040" + "03050B02020000" + QString(14, QLatin1Char('F')) + "0005" +
             "0006" + "01" + "0020" + "0A050B02010000" + QString(14, QLatin1Char('0')) + "0006" + "000B");
    // Made after the values are held, as above, so that the mode and the events are those of this
    // test.
    auto reader = ReadReader(kNBX2);
    QString error;
    ASSERT_TRUE(mdlNBX2::GetReverseLeakByEvents(*reader, Working(*reader), error, &editor))
        << error.toStdString();
    const testsupport::FakeEditionList& list = List(EditionListKind::Backflow);
    EXPECT_EQ(list.headers(), (QStringList{"Input", "Flowrate", "Detection duration", "Back-flow duration",
                                           "Date of end of back-flow "}));
    // The same shares as the KEPL leak list: they add up to 10 of 10.1.
    const double factors[] = {1, 2, 2, 2, 3};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(list.columns.at(i).width, list.width / 10.1 * factors[i]) << i;
    // One row for two events: the second, whose end date is all zeros, is left out. In the first,
    // the code 07 gives a blank input, 0040 is 64, the durations 0005 and 0006 are 5 and 6, and
    // the end date of all F gives the text 30240.
    EXPECT_EQ(List(EditionListKind::Backflow).joinedRows(),
              QStringList{QStringLiteral("|64|5|6|") + mdlResources::GetResString(30240)});
}

TEST_F(Nbx2Backflow, AFailingReadEndsTheReaderWithItsTextAndLeavesTheList)
{
    // This fixture has no scripted modem of its own, so the test brings one to make the read fail.
    testsupport::FakeFrameModem modem;
    auto reader = EditionReader(kNBX2);
    // Both values would pass the checks of the test above, so it is the failed read that stops the
    // reader, and a reader going on with the held values would be found out.
    SetRaw(*reader, QStringLiteral("BackflowSensorsType"), QStringLiteral("02"));
    SetRaw(*reader, QStringLiteral("Status"), QStringLiteral("80"));
    List(EditionListKind::Backflow).rows = {kUnchanged};
    // The parameters' read fails: the records are not asked for, nor are the held values shown.
    modem.answerError(QStringLiteral("no answer"));
    QString error;
    EXPECT_FALSE(mdlNBX2::GetReverseLeakByMonthlyFlag(*reader, Working(*reader), error, &editor));
    EXPECT_EQ(error, QStringLiteral("no answer"));
    // One exchange, the parameters' own; a second would be the request for the records.
    EXPECT_EQ(modem.exchanges().size(), 1);
    // The failure is told through the error text alone, where the checks open a box.
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
    EXPECT_EQ(List(EditionListKind::Backflow).rows, QList<QStringList>{kUnchanged});
}

} // namespace
} // namespace frametest
