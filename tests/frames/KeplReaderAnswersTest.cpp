// The KEPL log readers on answers told by a scripted PC modem: the data-log cells by input kind,
// the blocks and their separators, the index history's inputs and values, the leak entries' flag
// bytes, and every answer the readers refuse, each logged with the list left as it was.
#include "EditionFixture.h"

#include "core/mdlResources.h"
#include "frames/mdlKEPLReaders.h"
#include "model/clsModuleFinal.h"
#include "model/mdlKEPL.h"
#include "platform/PromptService.h"
#include "support/FakeFrameModem.h"

#include <QDate>

namespace frametest {
namespace {

// Day, month, year from 2000, a fourth byte, hour, minute and second, one byte each: 0F 06 0B is
// 15 June 2011 and 0E 1E 2D is 14:30:45. The leak test below expects that very date, where 03 has
// no part.
const QString kDate = QStringLiteral("0F060B030E1E2D");

// The data-log answer: 87, the input kind, 29 bytes, the date and the blocks after their count.
QString DataLogAnswer(const char* kind, int blocks, const QString& body)
{
    // 78 characters stand before the blocks: 2 + 2 + 58 + 14 + 2. The refused answer of 77
    // characters is therefore one short of an empty log. toUpper touches the count alone; the body
    // goes in as the case wrote it.
    return QStringLiteral("87") + QLatin1String(kind) + QString(58, QLatin1Char('0')) + kDate +
           QStringLiteral("%1").arg(blocks, 2, 16, QLatin1Char('0')).toUpper() + body;
}

// The index-history answer: 83, the kind, the word, 20 bytes, the date, 7 bytes, then the values.
QString HistoryAnswer(const char* kind, const char* word, const QString& values)
{
    // The values begin at character 77, after 2 + 2 + 4 + 40 + 14 + 14 = 76 characters.
    return QStringLiteral("83") + QLatin1String(kind) + QLatin1String(word) + QString(40, QLatin1Char('0')) +
           kDate + QString(14, QLatin1Char('0')) + values;
}

// The leak answer: 84, 23 bytes, then five entries (empty ones all zero).
QString LeakAnswer(const QStringList& entries)
{
    // The length is fixed: 48 characters here and five entries of 20 make 148, which is why 147
    // and 149 are refused below.
    QString answer = QStringLiteral("84") + QString(46, QLatin1Char('0'));
    // An entry is a flag byte, a two-byte value and a seven-byte date. Slots the case does not
    // give are filled with zeros, so the answer keeps its full length; a sixth entry would be left
    // out.
    for (int i = 0; i < 5; ++i)
        answer += i < entries.size() ? entries.at(i) : QString(20, QLatin1Char('0'));
    return answer;
}

// Each test scripts the modem's next answer, calls a reader of mdlKEPL directly with the reader's
// fields and the fake editor, then looks at the result, the error text, the list and the log box.
// The raw values set here fix the scaling that the expected cells are worked out from.
class KeplReaderAnswers : public EditionTest
{
protected:
    void SetUp() override
    {
        EditionTest::SetUp();
        // The profile is set before the reader is made, so the reader starts from a module that
        // already has it.
        Module(kKEPL2)->strProfile = QStringLiteral("01"); // pulse inputs A to D
        reader = EditionReader(kKEPL2);
        // Data logging on, two inputs; pulse weights 10 and 1, units 3 and 0.
        SetRaw(*reader, QStringLiteral("OperationMode"), QStringLiteral("0005"));
        // The first element spells out std::pair because the list's type is deduced from it; bare
        // braces give none. A unit raises ten to its raw value less 6: 03 gives 0.001, 06 gives 1.
        // C and D have values too, although the mode counts two inputs, because a history answer
        // may carry four.
        for (const auto& [id, raw] : {std::pair{"ValueA", "0A"},
                                      {"ValueB", "01"},
                                      {"UnitA", "03"},
                                      {"UnitB", "06"},
                                      {"ValueC", "01"},
                                      {"ValueD", "01"},
                                      {"UnitC", "06"},
                                      {"UnitD", "06"}})
            SetRaw(*reader, QLatin1String(id), QLatin1String(raw));
        SetUpLists();
    }
    // Each list holding a row of its own, and an empty log box.
    void SetUpLists()
    {
        // The old row and column make a refused answer visible: in an empty list, "left alone" and
        // "cleared" would look the same.
        for (EditionListKind kind :
             {EditionListKind::DataLog, EditionListKind::IndexHistory, EditionListKind::LeakEvents}) {
            List(kind).rows = {kUnchanged};
            List(kind).columns = {{QStringLiteral("old"), QStringLiteral("old"), 1}};
        }
        // Without this the log checks could be met by text of an earlier case.
        editor.log->clear();
    }
    // The list's rows, or kUnchanged when they are the ones it held before.
    QStringList Rows(EditionListKind kind) { return List(kind).joinedRows(); }

    // Answers are taken in the order they were scripted, and exchanges() keeps every frame sent
    // during the test, so first() and last() pick a call out of a whole loop.
    testsupport::FakeFrameModem modem;
    std::unique_ptr<clsRivlo> reader;
};

TEST_F(KeplReaderAnswers, DataLogCellsFollowTheInputKindAndTheBlocks)
{
    // A row is its cells joined by bars, so "100|3||" is four cells with C and D blank.
    struct Case
    {
        const char* what;
        QString answer;
        bool result;
        QStringList rows;
    };
    // The block opens with one entry count per input, here two for A, one for B and none for C and
    // D; the entries follow input by input. A holds 10 and 20, B holds 3. With weights 10 and 1
    // this gives the rows 100|3 and 200 alone.
    const QString twoOne = QStringLiteral("02010000") + Hex8(10) + Hex8(20) + Hex8(3);
    // Entries of an input go on from block to block: with A's 1 in the first block and A's 2 and
    // B's 7 in the second, B's first entry stands in the first row, giving 10|7 and 20. The first
    // block has no 87 of its own beyond the answer's; each later one needs it. The refused cases
    // each break one thing in an answer that is otherwise accepted.
    const Case cases[] = {
        {"pulses: entries times the pulse weight",
         DataLogAnswer("01", 1, twoOne),
         true,
         {"100|3||", "200|||"}},
        {"encoders: 1234 times 10^(3 - 6)",
         DataLogAnswer("02", 1, "01000000" + Hex8(1234)),
         true,
         {"1.234|||"}},
        {"an entry FFFFFFFF counts -1",
         DataLogAnswer("01", 1, QStringLiteral("01000000FFFFFFFF")),
         true,
         {"-10|||"}},
        {"another input kind leaves every cell blank", DataLogAnswer("03", 1, twoOne), true, {"|||", "|||"}},
        {"no block: the headers and no row", DataLogAnswer("01", 0, QString()), true, {}},
        {"a second block after 87 and its byte",
         DataLogAnswer("01", 2, "01000000" + Hex8(1) + "8701" + "01010000" + Hex8(2) + Hex8(7)),
         true,
         {"10|7||", "20|||"}},
        {"a second block not preceded by 87",
         DataLogAnswer("01", 2, "01000000" + Hex8(1) + "8601" + "01000000" + Hex8(2)), false, kUnchanged},
        {"a block's entries running past the answer", DataLogAnswer("01", 1, twoOne).chopped(2), false,
         kUnchanged},
        {"the answer twice", DataLogAnswer("01", 1, twoOne).repeated(2), false, kUnchanged},
        {"a byte after the last block", DataLogAnswer("01", 1, twoOne) + QStringLiteral("00"), false,
         kUnchanged},
        {"an answer of 77 characters", DataLogAnswer("01", 0, QString()).left(77), false, kUnchanged},
        {"an answer beginning 88", QStringLiteral("88") + DataLogAnswer("01", 0, QString()).mid(2), false,
         kUnchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted case leaves its own rows and headers, so the old ones are put back before
        // each case.
        SetUpLists();
        modem.answer(c.answer);
        QString error;
        EXPECT_EQ(mdlKEPL::GetDataLog(*reader, reader->Fields(), error, &editor), c.result);
        // A refused answer gives no text either; the caller learns of it by the result alone.
        // Compare the modem's error text, which is handed on.
        EXPECT_EQ(error, QString());
        EXPECT_EQ(Rows(EditionListKind::DataLog), c.rows);
        // The four headers stand even though the module counts two inputs, and the answer's date
        // goes to its picker. Neither is checked for a refusal, where the rows show that the list
        // was not touched.
        if (c.result) {
            EXPECT_EQ(List(EditionListKind::DataLog).headers(), (QStringList{"A", "B", "C", "D"}));
            EXPECT_EQ(editor.dates.value(EditionDatePicker::DTPicker3), mdlKEPL::HexToDate(kDate));
        }
        // Accepted or refused, the exchange is logged, upper-cased.
        EXPECT_TRUE(editor.logText().startsWith(QStringLiteral("  F()  : \"GetDataLog\"")));
        EXPECT_TRUE(editor.logText().contains(QLatin1Char('"') + c.answer.toUpper() + QLatin1Char('"')));
    }
    // Two inputs: the mask 03.
    EXPECT_EQ(modem.exchanges().first().frame, QStringLiteral("070300240000"));
    EXPECT_EQ(modem.exchanges().first().operation, QStringLiteral("RadioExchangeMultiFrame"));
    EXPECT_EQ(modem.exchanges().first().timeout, 16000);
}

// The second byte of the frame has one bit for each input. The low two bits of the mode are the
// count less one: 0006 gives 2, so three inputs and the mask 2^3 - 1 = 07.
TEST_F(KeplReaderAnswers, DataLogMaskFollowsTheInputCount)
{
    const std::pair<const char*, const char*> cases[] = {{"0004", "070100240000"},
                                                         {"0005", "070300240000"},
                                                         {"0006", "070700240000"},
                                                         {"0007", "070F00240000"}};
    for (const auto& [mode, frame] : cases) {
        SetRaw(*reader, QStringLiteral("OperationMode"), QLatin1String(mode));
        // An answer without blocks is accepted, so the loop tests the frame alone.
        modem.answer(DataLogAnswer("01", 0, QString()));
        QString error;
        EXPECT_TRUE(mdlKEPL::GetDataLog(*reader, reader->Fields(), error, &editor)) << mode;
        EXPECT_EQ(modem.exchanges().last().frame, QLatin1String(frame)) << mode;
    }
}

// The modem can fail in two ways: it returns an error text, or the call itself fails. The first
// hands the text on; the second goes through the error trap.
TEST_F(KeplReaderAnswers, DataLogFailuresOfTheModem)
{
    // A modem error text: refused, logged, the driver's text kept.
    modem.answerError(QStringLiteral("time-out"), DataLogAnswer("01", 0, QString()));
    QString error;
    EXPECT_FALSE(mdlKEPL::GetDataLog(*reader, reader->Fields(), error, &editor));
    EXPECT_EQ(error, QStringLiteral("time-out"));
    EXPECT_EQ(Rows(EditionListKind::DataLog), kUnchanged);
    EXPECT_TRUE(editor.logText().contains(QStringLiteral("  ERR  : \"time-out\"")));

    // A failing call: the message, the log, then the trapped record and text 30066.
    editor.log->clear();
    // The box's reply has to be scripted before the reader runs, since the message is opened
    // during the call.
    modem.failNext(440, QStringLiteral("port lost"));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    // Emptied so that the text checked below can only come from the second call.
    error.clear();
    EXPECT_FALSE(mdlKEPL::GetDataLog(*reader, reader->Fields(), error, &editor));
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Data logging is not activated or error reading Data logging.")});
    // The caller gets the general text, not "port lost".
    EXPECT_EQ(error, mdlResources::GetResString(30066));
    // ASSERT, because at(0) below needs a record to read.
    ASSERT_EQ(shownErrors.records().size(), 1);
    EXPECT_EQ(shownErrors.records().at(0).number, 440);
    EXPECT_EQ(shownErrors.records().at(0).module, QStringLiteral("mdlKEPL"));
    EXPECT_EQ(shownErrors.records().at(0).procedure, QStringLiteral("GetDataLog"));
    // The frame is in the log although no answer came back for it.
    EXPECT_TRUE(editor.logText().contains(QStringLiteral("=>[]   : \"070300240000\"")));
    EXPECT_EQ(Rows(EditionListKind::DataLog), kUnchanged);
}

TEST_F(KeplReaderAnswers, IndexHistoryInputsValuesAndRefusedAnswers)
{
    struct Case
    {
        const char* what;
        QString answer;
        bool result;
        QStringList rows;
    };
    // Two inputs: current indexes at characters 77 and 85, history at 93 (A) and 133 (B).
    const QString two = Hex8(100) + Hex8(7) + Hex8(1) + Hex8(2) + QStringLiteral("FFFFFFFF") + Hex8(4) +
                        Hex8(5) + Hex8(11) + Hex8(12) + Hex8(13) + Hex8(14) + Hex8(15);
    // The numbers 1 to 24 in order show where each value lands: 1 to 4 are the current indexes, 5
    // to 9 the history of A, 10 to 14 of B, 15 to 19 of C and 20 to 24 of D.
    QString four;
    for (int i = 1; i <= 24; ++i)
        four += Hex8(i);
    // The low two bits of the word are the input count less one: 0001 gives two, FFF3 gives four.
    // An entry FFFFFFFF leaves its cell blank here, where the data log counts it as -1. Index 80,
    // counted from 0, lies in A's current index: removing it shortens the frame by half a byte,
    // while the G keeps the length, so only a check of the digits can refuse it.
    const Case cases[] = {
        {"word 0001: two inputs, C and D blank",
         HistoryAnswer("01", "0001", two),
         true,
         {"current|1000|7||", "4th|10|11||", "8th|20|12||", "12th||13||", "16th|40|14||", "20th|50|15||"}},
        {"low bits 11: four inputs whatever the module counts",
         HistoryAnswer("02", "FFF3", four),
         true,
         {"current|0.001|2|3|4", "4th|0.005|10|15|20", "8th|0.006|11|16|21", "12th|0.007|12|17|22",
          "16th|0.008|13|18|23", "20th|0.009|14|19|24"}},
        {"another input kind: the labels only",
         HistoryAnswer("07", "0001", two),
         true,
         {"current||||", "4th||||", "8th||||", "12th||||", "16th||||", "20th||||"}},
        // A frame that does not hold exactly the inputs its word counts shows nothing of itself.
        {"56 characters", HistoryAnswer("01", "0001", QString()).left(56), false, kUnchanged},
        {"55 characters", HistoryAnswer("01", "0001", QString()).left(55), false, kUnchanged},
        {"one byte short", HistoryAnswer("01", "0001", two).chopped(2), false, kUnchanged},
        {"one byte long", HistoryAnswer("01", "0001", two) + QStringLiteral("00"), false, kUnchanged},
        {"a dropped digit", HistoryAnswer("01", "0001", two).remove(80, 1), false, kUnchanged},
        {"a non-hex digit", HistoryAnswer("01", "0001", two).replace(80, 1, QStringLiteral("G")), false,
         kUnchanged},
        {"the frame twice", HistoryAnswer("01", "0001", two).repeated(2), false, kUnchanged},
        {"an answer beginning 84", QStringLiteral("84") + HistoryAnswer("01", "0001", two).mid(2), false,
         kUnchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLists();
        modem.answer(c.answer);
        QString error;
        EXPECT_EQ(mdlKEPL::GetExtendedIndex(*reader, reader->Fields(), error, &editor), c.result);
        EXPECT_EQ(Rows(EditionListKind::IndexHistory), c.rows);
        EXPECT_TRUE(editor.logText().contains(QStringLiteral("\"GetExtendedIndex\"")));
        // The whole request is the one byte 03; the inputs are not asked for by mask as in the
        // data log.
        EXPECT_TRUE(editor.logText().contains(QStringLiteral("=>[]   : \"03\"")));
        if (c.result) {
            EXPECT_EQ(List(EditionListKind::IndexHistory).headers(), (QStringList{"", "A", "B", "C", "D"}));
        }
        // c is a reference into the array, so comparing addresses picks out the first case; with a
        // copy in the loop this would not hold.
        if (&c == &cases[0]) {
            EXPECT_EQ(editor.dates.value(EditionDatePicker::DTPicker2), mdlKEPL::HexToDate(kDate));
            EXPECT_DOUBLE_EQ(List(EditionListKind::IndexHistory).columns.at(1).width,
                             List(EditionListKind::IndexHistory).width / 5.1);
        }
    }
    // One plain exchange, where the data log uses the multi-frame operation.
    EXPECT_EQ(modem.exchanges().first().operation, QStringLiteral("RadioExchange"));
}

// In the flag byte bits 7-6 are the input, bit 1 tells residual from extreme and bit 0 occurs from
// disappears. C2 is 11 0000 10: input D, residual, disappears. The value 02B4 is 692; it is blank
// only when both low bits are 0, as in 40 and 3C.
TEST_F(KeplReaderAnswers, LeakEntriesByTheirFlagByte)
{
    const QString date = mdlKEPL::DateToDisplayText(QDateTime(QDate(2011, 6, 15), QTime(14, 30, 45)));
    struct Case
    {
        const char* what;
        QString answer;
        bool result;
        QStringList rows;
    };
    // A slot counts as empty when all of it is zero, not by its date: the entry whose date is all
    // F has a flag and a value and is shown, with the text 30240 as its date.
    const Case cases[] = {
        {"C2: input D, residual leak that disappears, with its rate",
         LeakAnswer({"C202B40F060B030E1E2D"}),
         true,
         {"D|Residual leak|dissapear|692|" + date}},
        {"40: input B, extreme leak that disappears, no value",
         LeakAnswer({"4002B40F060B030E1E2D"}),
         true,
         {"B|Extreme leak|dissapear||" + date}},
        {"01: input A, extreme leak that occurs",
         LeakAnswer({"0102B40F060B030E1E2D"}),
         true,
         {"A|Extreme leak|occur|692|" + date}},
        {"3C: bits 5-2 are not read",
         LeakAnswer({"3C02B40F060B030E1E2D"}),
         true,
         {"A|Extreme leak|dissapear||" + date}},
        {"a date of all F is no empty slot",
         LeakAnswer({"010001" + QString(14, 'F')}),
         true,
         {"A|Extreme leak|occur|1|" + mdlResources::GetResString(30240)}},
        {"only entries 2 and 5: two rows without a gap",
         LeakAnswer({QString(20, '0'), "8100050F060B030E1E2D", QString(20, '0'), QString(20, '0'),
                     "C300060F060B030E1E2D"}),
         true,
         {"C|Extreme leak|occur|5|" + date, "D|Residual leak|occur|6|" + date}},
        {"five empty slots: the headers only", LeakAnswer({}), true, {}},
        {"lower case is accepted",
         LeakAnswer({"0102b40f060b030e1e2d"}).toLower(),
         true,
         {"A|Extreme leak|occur|692|" + date}},
        {"147 characters", LeakAnswer({}).left(147), false, kUnchanged},
        {"149 characters", LeakAnswer({}) + "0", false, kUnchanged},
        {"an answer beginning 85", "85" + LeakAnswer({}).mid(2), false, kUnchanged},
        {"a non-hex last digit", LeakAnswer({"0102B40F060B030E1E2D"}).chopped(1) + "G", false, kUnchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpLists();
        modem.answer(c.answer);
        QString error;
        EXPECT_EQ(mdlKEPL::GetLeakEvents(*reader, reader->Fields(), error, &editor), c.result);
        EXPECT_EQ(Rows(EditionListKind::LeakEvents), c.rows);
        // The log holds the answer upper-cased, also for the case sent in lower case.
        EXPECT_TRUE(editor.logText().contains(QLatin1Char('"') + c.answer.toUpper() + QLatin1Char('"')));
        if (c.result) {
            EXPECT_EQ(List(EditionListKind::LeakEvents).headers(),
                      (QStringList{"Port", "Alarm", "Event", "Value", "Date"}));
        }
    }
    // The widths: the list's over 10.1, times 1, 2, 2, 2 and 3.
    SetUpLists();
    // Five empty slots are enough, since the columns are set even when no row follows.
    modem.answer(LeakAnswer({}));
    QString error;
    ASSERT_TRUE(mdlKEPL::GetLeakEvents(*reader, reader->Fields(), error, &editor));
    const testsupport::FakeEditionList& list = List(EditionListKind::LeakEvents);
    ASSERT_EQ(list.columns.size(), 5);
    // The factors add up to 10, so the columns take 10 / 10.1 of the list, just under its full
    // width.
    const double factors[] = {1, 2, 2, 2, 3};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(list.columns.at(i).width, list.width / 10.1 * factors[i]) << i;
}

TEST_F(KeplReaderAnswers, AnInvalidAddressSendsLogsAndShowsNothing)
{
    reader->ModuleFinal()->setStrAdresseRadio(QStringLiteral("12"));
    // A text is put in beforehand, because an empty one could not tell "left alone" from
    // "cleared".
    QString error = QStringLiteral("as it was");
    EXPECT_FALSE(mdlKEPL::GetDataLog(*reader, reader->Fields(), error, &editor));
    EXPECT_FALSE(mdlKEPL::GetExtendedIndex(*reader, reader->Fields(), error, &editor));
    EXPECT_FALSE(mdlKEPL::GetLeakEvents(*reader, reader->Fields(), error, &editor));
    EXPECT_EQ(error, QStringLiteral("as it was"));
    // calls() is checked rather than exchanges(), and no answer was scripted: none of the three
    // readers gets as far as the modem.
    EXPECT_TRUE(modem.calls().isEmpty());
    EXPECT_EQ(editor.logText(), QString());
}

TEST_F(KeplReaderAnswers, AnEditorWithoutListsIsATrappedErrorAfterTheLog)
{
    testsupport::FakeEditionEditor bare(false);
    // The answer is a valid one, so the failure comes from the editor and not from the frame.
    modem.answer(LeakAnswer({}));
    QString error;
    EXPECT_FALSE(mdlKEPL::GetLeakEvents(*reader, reader->Fields(), error, &bare));
    EXPECT_EQ(error, mdlResources::GetResString(30066));
    // The exchange is in the log already, so it is written before the reader turns to the list.
    EXPECT_TRUE(bare.logText().contains(QStringLiteral("\"GetLeakEvents\"")));
    ASSERT_EQ(shownErrors.records().size(), 1);
    EXPECT_EQ(shownErrors.records().at(0).number, 91);
    EXPECT_EQ(shownErrors.records().at(0).procedure, QStringLiteral("GetLeakEvents"));
}

} // namespace
} // namespace frametest
