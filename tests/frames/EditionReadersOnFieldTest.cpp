// The editions' log readers against the demo field's pulse meters: what the profile editor's lists
// show equals what the modules hold, the KEPL data log read across the frames of its answer, and
// the checks that stop a reader before anything is sent.
#include "EditionFixture.h"

#include "core/mdlResources.h"
#include "frames/mdlKEPLReaders.h"
#include "frames/mdlNBX2Backflow.h"
#include "frames/mdlNBX2Readers.h"
#include "model/mdlKEPL.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

#include <QDate>
#include <QLocale>

namespace frametest {
namespace {

// The entries of a held table, 8 digits each, in decimal; an all-F one blank.
QStringList Decimals(const QString& hex, double factor = 1)
{
    QStringList out;
    // Stops at the last complete group of eight digits, so an empty table gives an empty list and
    // a shorter tail is ignored.
    for (int i = 0; i + 8 <= hex.size(); i += 8) {
        const QString piece = hex.mid(i, 8);
        // The blank mark is tested before the conversion, because the signed cast would turn it
        // into -1. The factor is the pulse weight: 0000000A with a factor of 10 gives 100.
        out.append(piece == QLatin1String("FFFFFFFF")
                       ? QString()
                       : vb::CStr(QVariant(double(qint32(piece.toUInt(nullptr, 16))) * factor)));
    }
    return out;
}

// A row past the end gives an empty cell, so columns of different lengths can be joined into one
// list without reading outside them.
QString Cell(const QStringList& column, int row)
{
    return row < column.size() ? column.at(row) : QString();
}

// Expected dates pass through the program's own decoding and display functions. The tests using it
// thus check which entry a date comes from, not how a date is written.
QString DateText(const char* frameDate)
{
    return mdlKEPL::DateToDisplayText(mdlKEPL::HexToDate(QLatin1String(frameDate)));
}

using EditionReadersOnField = EditionTest;

TEST_F(EditionReadersOnField, KeplDataLogReadAcrossItsFramesEqualsWhatTheModuleLogged)
{
    // Data logging on, the module's two inputs; pulse weights 10 and 1.
    Hold(kKEPL2, "OperationMode", QStringLiteral("0005"));
    // The weights differ on purpose. With 10 on A and 1 on B, a reader that mixed up the inputs or
    // left out the multiplication would give other numbers. They are held before the reader is
    // made, because it starts from what the module holds.
    Hold(kKEPL2, "WeightA", QStringLiteral("10"));
    Hold(kKEPL2, "WeightB", QStringLiteral("1"));
    auto reader = ReadReader(kKEPL2);
    QString error;
    ASSERT_TRUE(mdlKEPL::GetDataLog(*reader, reader->Fields(), error, &editor))
        << error.toStdString() << shownErrors.descriptions().value(0).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(error, QString());
    EXPECT_EQ(Frames(), QStringList{QStringLiteral("070300240000")});
    // One request but an answer of several frames, so a single multi-frame call is expected,
    // carrying the reader's own repeater path.
    EXPECT_EQ(ModemCalls(), QStringList{QStringLiteral("RadioExchangeMultiFrame(path='") +
                                        reader->CheminRepeteurs() + QStringLiteral("')")});

    const QStringList a = Decimals(Held(kKEPL2, "DatalogA"), 10);
    const QStringList b = Decimals(Held(kKEPL2, "DatalogB"));
    // Also guards the loop below: with fewer entries the expected rows would fill up with blanks
    // and the comparison would prove less.
    ASSERT_EQ(a.size(), 8); // more than one frame holds
    QStringList expected;
    // The two closing bars stand for columns C and D, which are present in the list but empty
    // because the module has two inputs.
    for (int i = 0; i < 8; ++i)
        expected.append(Cell(a, i) + QLatin1Char('|') + Cell(b, i) + QStringLiteral("||"));
    const testsupport::FakeEditionList& list = List(EditionListKind::DataLog);
    EXPECT_EQ(list.joinedRows(), expected);
    EXPECT_EQ(list.headers(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_TRUE(list.reportView);
    EXPECT_DOUBLE_EQ(list.columns.at(0).width, list.width / 4.2);
    EXPECT_EQ(editor.dates.value(EditionDatePicker::DTPicker3),
              QDateTime(QDate(2011, 6, 15), QTime(14, 30, 45)));
    // The exchange in the editor's log box, the request as sent.
    EXPECT_TRUE(editor.logText().contains(QStringLiteral("\"GetDataLog\"")));
    EXPECT_TRUE(editor.logText().contains(QStringLiteral("\"070300240000\"")));
}

TEST_F(EditionReadersOnField, KeplDataLogStopsBeforeSendingWhenLoggingIsOffOrTheInputCountIsWrong)
{
    auto reader = ReadReader(kKEPL2); // the demo module does not log
    // Two answers are queued in advance, one for the box of each call. Both calls must return
    // false without a request being sent.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    QString error;
    EXPECT_FALSE(mdlKEPL::GetDataLog(*reader, reader->Fields(), error, &editor));
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Data logging is not activated.")});

    // Turns logging on in the reader's field, so that the second call gets past the first check
    // and reaches the one on the input count.
    SetRaw(*reader, QStringLiteral("OperationMode"), QStringLiteral("0005"));
    const FieldRef counters = reader->Fields()->Item(QStringLiteral("NbCounters"));
    // The size is set before the value, and the assertion makes sure that 4 was taken. Otherwise
    // the call would run with the earlier count and the test would say nothing about the check.
    counters->Size = 3;
    ASSERT_TRUE(counters->setNormalValue(4));
    EXPECT_FALSE(mdlKEPL::GetDataLog(*reader, reader->Fields(), error, &editor));
    EXPECT_EQ(testsupport::prompts().messages().value(1), QStringLiteral("Wrong value NbCounters = 4"));
    // The last three checks cover what a late stop would leave behind: a request sent, an entry in
    // the editor's log, or columns already set up in the list.
    EXPECT_EQ(Frames(), QStringList());
    EXPECT_EQ(editor.logText(), QString());
    EXPECT_TRUE(List(EditionListKind::DataLog).columns.isEmpty());
}

TEST_F(EditionReadersOnField, KeplIndexHistoryShowsTheCurrentIndexesAndTheLoggedValues)
{
    // Pulse weights 1 and 1: the indexes as the module counts them.
    Hold(kKEPL2, "WeightA", QStringLiteral("1"));
    Hold(kKEPL2, "WeightB", QStringLiteral("1"));
    auto reader = ReadReader(kKEPL2);
    QString error;
    ASSERT_TRUE(mdlKEPL::GetExtendedIndex(*reader, reader->Fields(), error, &editor)) << error.toStdString();
    EXPECT_EQ(Frames(), QStringList{QStringLiteral("03")});
    // The current index comes first and the logged table follows, which puts them in the order of
    // the six row labels. The loop reads both lists at each row, so the history has to supply five
    // entries.
    const QStringList a = QStringList{Held(kKEPL2, "IndexA")} + Decimals(Held(kKEPL2, "IndexHistoryA"));
    const QStringList b = QStringList{Held(kKEPL2, "IndexB")} + Decimals(Held(kKEPL2, "IndexHistoryB"));
    const char* labels[] = {"current", "4th", "8th", "12th", "16th", "20th"};
    QStringList expected;
    for (int row = 0; row < 6; ++row)
        expected.append(QLatin1String(labels[row]) + QLatin1Char('|') + a.at(row) + QLatin1Char('|') +
                        b.at(row) + QStringLiteral("||"));
    EXPECT_EQ(List(EditionListKind::IndexHistory).joinedRows(), expected);
    EXPECT_EQ(List(EditionListKind::IndexHistory).headers(), (QStringList{"", "A", "B", "C", "D"}));
    EXPECT_EQ(editor.dates.value(EditionDatePicker::DTPicker2), QDateTime(QDate(2011, 6, 1), QTime(12, 0)));
}

// Each row joins port, alarm, event, value and date. The two rows expected are the whole list, so
// an unused slot that produced a row would fail the comparison.
TEST_F(EditionReadersOnField, KeplLeakEventsListTheUsedSlots)
{
    auto reader = ReadReader(kKEPL2);
    QString error;
    ASSERT_TRUE(mdlKEPL::GetLeakEvents(*reader, reader->Fields(), error, &editor)) << error.toStdString();
    EXPECT_EQ(Frames(), QStringList{QStringLiteral("04")});
    EXPECT_EQ(List(EditionListKind::LeakEvents).joinedRows(),
              (QStringList{QStringLiteral("A|Extreme leak|occur|692|") + DateText("0F060B030E1E2D"),
                           QStringLiteral("D|Residual leak|dissapear|10|") + DateText("14060B010A0000")}));
    EXPECT_EQ(List(EditionListKind::LeakEvents).headers(),
              (QStringList{"Port", "Alarm", "Event", "Value", "Date"}));
}

TEST_F(EditionReadersOnField, Nbx2DataLogOfFourInputsEqualsTheTablesTheModuleHolds)
{
    auto reader = ReadReader(kNBX2);
    QString error;
    ASSERT_TRUE(mdlNBX2::GetDataLog(*reader, Working(*reader), error, &editor)) << error.toStdString();
    // The tables arrive through two separate exchanges here, unlike the KEPL log with its one
    // request and many frames.
    EXPECT_EQ(Frames(), (QStringList{"23", "24"}));
    QList<QStringList> inputs;
    // Three inputs have a table to compare. The fourth column still exists in the list, and the
    // bar that ends each expected row stands for its empty cell.
    for (const char* name : {"DatalogA", "DatalogB", "DatalogC"})
        inputs.append(Decimals(Held(kNBX2, name)));
    QStringList expected;
    for (int row = 0; row < 4; ++row)
        expected.append(inputs[0].at(row) + QLatin1Char('|') + inputs[1].at(row) + QLatin1Char('|') +
                        inputs[2].at(row) + QLatin1Char('|'));
    const testsupport::FakeEditionList& list = List(EditionListKind::DataLog);
    EXPECT_EQ(list.joinedRows(), expected);
    EXPECT_EQ(list.headers(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_DOUBLE_EQ(list.columns.at(3).width, list.width / 4);
    // The engine logged both exchanges in the editor's box.
    EXPECT_TRUE(editor.logText().contains(QStringLiteral("\"GetDatalogCD\"")));
}

TEST_F(EditionReadersOnField, Nbx2IndexHistoryJoinsTheThreeTablesOfEachInput)
{
    auto reader = ReadReader(kNBX2);
    QString error;
    ASSERT_TRUE(mdlNBX2::GetExtendedIndex(*reader, Working(*reader), error, &editor)) << error.toStdString();
    const char* labels[] = {"current(t)", "end of month", "t-1", "t-2", "t-3", "t-4"};
    QList<QStringList> inputs;
    for (const char letter : {'A', 'B', 'C', 'D'}) {
        const QString l(QLatin1Char{letter});
        // The converted name is a temporary that lives until the end of the statement, long enough
        // for the call. Keeping the pointer in a variable for later use would leave it dangling.
        const QString index = Held(kNBX2, ("Index" + l).toLatin1().constData());
        const QString endOfMonth = Held(kNBX2, ("EndMonthIndex" + l).toLatin1().constData());
        const QString logged = Held(kNBX2, ("ExtendedDatalog" + l).toLatin1().constData());
        // An input always contributes six entries: the index, the end-of-month index and four
        // logged values. When nothing is held, the two indexes read 0 but the logged cells stay
        // blank, and the fixed length keeps the row loop within bounds.
        inputs.append(QStringList{index.isEmpty() ? QStringLiteral("0") : index,
                                  endOfMonth.isEmpty() ? QStringLiteral("0") : endOfMonth} +
                      (logged.isEmpty() ? QStringList(4, QString()) : Decimals(logged)));
    }
    QStringList expected;
    for (int row = 0; row < 6; ++row) {
        QStringList cells{QLatin1String(labels[row])};
        for (const QStringList& input : inputs)
            cells.append(input.at(row));
        expected.append(cells.join(QLatin1Char('|')));
    }
    EXPECT_EQ(List(EditionListKind::IndexHistory).joinedRows(), expected);
    EXPECT_EQ(List(EditionListKind::IndexHistory).headers(), (QStringList{"", "A", "B", "C", "D"}));
    EXPECT_DOUBLE_EQ(List(EditionListKind::IndexHistory).columns.at(0).width,
                     List(EditionListKind::IndexHistory).width / 5);
}

TEST_F(EditionReadersOnField, Nbx2LeakEventsDecodeEachEntryThroughItsSubFields)
{
    auto reader = ReadReader(kNBX2);
    QString error;
    ASSERT_TRUE(mdlNBX2::GetLeakEvents(*reader, Working(*reader), error, &editor)) << error.toStdString();
    // The entries as the module holds them: input B, an extreme leak that occurs, and input D, a
    // residual leak that occurs; the erased slots after them leave no row.
    EXPECT_EQ(List(EditionListKind::LeakEvents).joinedRows(),
              (QStringList{QStringLiteral("B|Extreme leak|occur|692|") + DateText("1E060B040F0000"),
                           QStringLiteral("D|Residual leak|occur|16|") + DateText("02070B06080F00")}));
}

// An acknowledged set replaces the module's fields by a copy; the leak list still decodes each entry
// through the sub-fields the entry sets, not twice the same row.
TEST_F(EditionReadersOnField, Nbx2LeakEventsAfterAnAcknowledgedSetListEachEntryOnce)
{
    auto reader = ReadReader(kNBX2);
    QString error;
    ASSERT_TRUE(reader->Execute(QStringLiteral("SetOperationMode"), error)) << error.toStdString();
    // Working is called after the set, so the reader of the leak list gets the fields as the
    // acknowledged command left them. The expected rows are the same as without a set.
    ASSERT_TRUE(mdlNBX2::GetLeakEvents(*reader, Working(*reader), error, &editor)) << error.toStdString();
    EXPECT_EQ(List(EditionListKind::LeakEvents).joinedRows(),
              (QStringList{QStringLiteral("B|Extreme leak|occur|692|") + DateText("1E060B040F0000"),
                           QStringLiteral("D|Residual leak|occur|16|") + DateText("02070B06080F00")}));
}

TEST_F(EditionReadersOnField, Nbx2BackflowEventsSkipTheEventWithoutEndDate)
{
    // Held before the reader is made, so that the reader starts with this status.
    Hold(kNBX2, "Status", QStringLiteral("80"));
    auto reader = ReadReader(kNBX2);
    QString error;
    ASSERT_TRUE(mdlNBX2::GetReverseLeakByEvents(*reader, Working(*reader), error, &editor))
        << error.toStdString();
    ASSERT_EQ(Frames().size(), 2);
    // Only the start of the first request is fixed by the test, while the second is compared in
    // full.
    EXPECT_TRUE(Frames().at(0).startsWith(QLatin1String("1103")));
    EXPECT_EQ(Frames().at(1), QStringLiteral("27"));
    const testsupport::FakeEditionList& list = List(EditionListKind::Backflow);
    EXPECT_EQ(list.headers(),
              (QStringList{"Input", "Flowrate", "Back-flow date", "Date of end of back-flow "}));
    ASSERT_EQ(list.rows.size(), 2);
    // The first cell names the input and is left out of the comparison. Two rows in the list mean
    // that the event without an end date added none, not even an incomplete one.
    EXPECT_EQ(list.rows.at(0).mid(1),
              (QStringList{"16", DateText("03050B02020000"), DateText("03050B02041E00")}));
    EXPECT_EQ(list.rows.at(1).mid(1),
              (QStringList{"48", DateText("14050B05170000"), DateText("15050B06010000")}));
}

TEST_F(EditionReadersOnField, Nbx2MonthlyBackflowFlagsMarkTheirMonths)
{
    Hold(kNBX2, "Status", QStringLiteral("80"));
    // Month names are counted back from the present month, so the clock is fixed before the reader
    // is made. Row 0 is then March 2026 and row 12 is March 2025.
    testsupport::clock().setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    auto reader = ReadReader(kNBX2);
    QString error;
    ASSERT_TRUE(mdlNBX2::GetReverseLeakByMonthlyFlag(*reader, Working(*reader), error, &editor))
        << error.toStdString();
    const testsupport::FakeEditionList& list = List(EditionListKind::Backflow);
    // Two inputs of fourteen rows: the current month, twelve earlier ones and an empty row. A
    // takes rows 0 to 13 and B takes 14 to 27.
    ASSERT_EQ(list.rows.size(), 28);
    EXPECT_FALSE(list.fullRowSelect);
    EXPECT_EQ(list.headers(), (QStringList{"Input", "Month", "Backflow"}));
    const QString detected = mdlResources::GetResString(20588),
                  notDetected = mdlResources::GetResString(20690);
    // Input A: 4002 marks the current month (digit 2 is not read).
    EXPECT_EQ(list.rows.at(0),
              (QStringList{reader->Fields()->Item(QStringLiteral("MonthlyFlagsOnReverseFlowA"))->Description,
                           QStringLiteral("March 2026"), detected}));
    // The row number within an input's block is the number of months back, so rows 1 to 12 are A's
    // earlier months. None of them may be marked, since A's flag stands for the current month.
    for (int m = 1; m < 13; ++m)
        EXPECT_EQ(list.rows.at(m).value(2), notDetected) << m;
    EXPECT_EQ(list.rows.at(12).value(1), QStringLiteral("March 2025"));
    EXPECT_EQ(list.rows.at(13), (QStringList{"", "", ""}));
    // Input B: 2000 marks twelve months back.
    EXPECT_EQ(list.rows.at(14).value(2), notDetected);
    // Row 26 is 14 + 12, B's entry for twelve months back. Its first cell is empty because the
    // input's description stands just on the first row of its block.
    EXPECT_EQ(list.rows.at(26), (QStringList{"", "March 2025", detected}));
}

} // namespace
} // namespace frametest
