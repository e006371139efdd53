// The answer decoding: one table of outcomes over a small description, then a bounded random run
// over every response description of the edition files.
#include "FrameAnswerComposer.h"
#include "FramesFixture.h"

#include "core/mdlResources.h"
#include "frames/mdlKEPLDecoding.h"
#include "frames/mdlKEPLDictionaries.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"

#include <QMap>
#include <QRegularExpression>
#include <QWidget>

#include <random>

namespace frametest {
namespace {

// The rows below lean on exact values in here: Level starts at 05 with param 0A, Wide at 0000 with
// param 0B, and the ids Missing and Skipped name no field. Command 70 stands twice for the
// duplicate case. Acknowledgements from command 80 on do not follow the pattern of the earlier
// ones (10 gives 90, 20 gives A0), so a test must take the code from the ack attribute. Command 83
// is free, and the test of a response without ack relies on that.
const QString kDescription = QStringLiteral(R"(<rivlo>
<responses>
  <response command='10' type='get' ack='90'><rByte id='Level'/></response>
  <response command='11' type='get' ack='91'><rByte id='Wide'/><rByte id='Level'/></response>
  <response command='20' type='set' ack='A0'><statuses ReadSize='1' ok='00'/><Status ok='00' err='01'/></response>
  <response command='21' type='get' ack='A1'><rByte id='Level'/><Status ok='00' err='01'/></response>
  <response command='30' type='get' ack='B0'><values ReadSize='1'/></response>
  <response command='40' type='get' ack='C0'><rByte id='Sensor' offset='1' count='2'/></response>
  <response command='41' type='get' ack='C1'><rByte id='Sensor' count='1;2'/></response>
  <response command='42' type='get' ack='C2'><rByte id='Sensor' offset='3' count='2'/></response>
  <response command='50' type='get' ack='D0'><rStruct count='3'><rByte id='Table' size='2'/></rStruct></response>
  <response command='51' type='get' ack='D1'><rStruct count='3' invert='1'><rByte id='Table' size='2'/></rStruct></response>
  <response command='52' type='get' ack='D2'><rStruct countId='Level'><rByte id='Table' size='2'/><rByte pulse='Wide'/><rByte encoder='Skipped' count='1'/></rStruct></response>
  <response command='53' type='get' ack='D3'><rStruct defID='Pair'/><rStruct conditionField='Level' conditionValue='7'><rByte id='Wide'/></rStruct></response>
  <response command='60' type='get' ack='E0'><weird/><rByte id='Level'/><weird/></response>
  <response command='70' type='get' ack='F0'/>
  <response command='70' type='get' ack='F0'/>
  <response command='80' type='get' ack='87'><rByte id='Level'/></response>
  <response command='81' type='get' ack='88'><Value id='ErrorDescription' ReadSize='1'/><rByte id='Level'/></response>
  <response command='82' type='get' ack='89'><rByte id='Missing'/><rByte id='Level'/></response>
  <response command='84' type='get' ack='8A'><rByte id='Profile'/></response>
</responses>
<structures><structure id='Pair'><rByte id='Level'/><rByte id='Wide'/></structure></structures>
<fields>
  <byte id='Counters' accessPulse='1' usedBy='module' size='1' des='x' default='00'>
    <bit offset='0' size='2'><compatibility><pulse id='NbCounters' field='numeric' des='x'/></compatibility></bit>
  </byte>
  <byte id='Level' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' param='0A' default='05'/>
  <byte id='Wide' accessPulse='1' usedBy='module' field='numeric' size='2' des='x' param='0B' default='0000'/>
  <byte id='Profile' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' param='E7' default='01'/>
  <byte id='Table' accessPulse='1' usedBy='module' field='array' fieldItem='Item' size='2' des='x'/>
  <byte id='Item' accessPulse='1' usedBy='module' field='numeric' size='1' des='x'/>
  <byte id='Sensor' accessPulse='1' usedBy='sensor' field='numeric' size='2' des='x'/>
</fields>
</rivlo>)");

// One row is one answer decoded into a new module. A member left out at the end of a row falls
// back to its default, which is how most rows omit the field type; a new member belongs after it
// with a default of its own, or each row has to be extended.
struct DecodeCase
{
    const char* name;
    const char* key;
    const char* answer;
    // These go into the module before the request copy is made, so the request holds them too,
    // except for Level, which decodeAnswer sets to 33.
    QMap<QString, QString> before; // raw values set before the answer comes
    bool result;
    // Fields not listed here are not checked. Rows without a usable response description leave it
    // empty.
    QMap<QString, QString> after; // raw values expected afterwards
    // The window count is compared in every row, so 0 asserts that no error was shown; the number
    // is looked at when the count is above 0.
    int errorWindows;
    int errorNumber; // of the first window
    int messageBoxes;
    // The rows expect 205 when the structure has a fixed count or a filled count field, and 5 when
    // the count field is empty, although the bytes stored for one slot are the same 0102 in both.
    qint32 fieldType = 0; // of "Table" when not 0
};

// The list is built on the first call and lives until the program ends, so the references that the
// tests take into it stay valid. A row's position is its test parameter: inserting a row in the
// middle renumbers the tests after it.
const QList<DecodeCase>& decodeCases()
{
    // In B0010A0177 the answer has ack B0, one entry, offset 0A (Level), length 01 and value 77.
    // In B0020C01770A0166 the first offset 0C names no field, so the entry for Level behind it is
    // not reached, yet the result is true. For sensors, offset 1 and count 2 skip one slot of FFFF
    // and fill the next two; offset 3 and count 2 need a fifth slot, so the value grows from 16 to
    // 20 digits. With invert, the pairs 0102, 0304, 0506 are stored as 0506, 0304, 0102.
    static const QList<DecodeCase> cases = {
        {"an rByte takes its field's size", "10", "9042", {}, true, {{"Level", "42"}}, 0, 0, 0},
        {"an answer under 4 characters fails", "10", "904", {}, false, {{"Level", "05"}}, 0, 0, 0},
        {"a wrong acknowledgement fails and changes no field",
         "80",
         "8842",
         {},
         false,
         {{"Level", "05"}},
         0,
         0,
         0},
        {"a missing response description fails", "99", "9942", {}, false, {}, 0, 0, 0},
        {"a duplicated response description fails", "70", "F042", {}, false, {}, 0, 0, 0},
        {"an answer shorter than its fields fails and changes no field",
         "11",
         "9112",
         {},
         false,
         {{"Wide", "0000"}, {"Level", "05"}},
         0,
         0,
         0},
        {"a set answer with the ok status takes the request fields",
         "20",
         "A0010A0000",
         {{"Level", "09"}},
         true,
         {{"Level", "33"}},
         0,
         0,
         0},
        {"a set answer with the err status fails",
         "20",
         "A0010A0001",
         {{"Level", "09"}},
         false,
         {{"Level", "33"}},
         0,
         0,
         0},
        {"another status byte shows 223 with text 30068",
         "20",
         "A0010A0007",
         {{"Level", "09"}},
         false,
         {{"Level", "33"}},
         1,
         223,
         0},
        {"a status not on the last byte refuses the answer",
         "21",
         "A1420000",
         {},
         false,
         {{"Level", "05"}},
         1,
         224,
         0},
        {"a values entry sets the field at its offset",
         "30",
         "B0010A0177",
         {},
         true,
         {{"Level", "77"}},
         0,
         0,
         0},
        {"a values offset that names no field stops the element",
         "30",
         "B0020C01770A0166",
         {},
         true,
         {{"Level", "05"}},
         0,
         0,
         0},
        {"a length byte 0A fails that element", "30", "B0010A0A66", {}, true, {{"Level", "05"}}, 1, 13, 0},
        {"a values length beyond the answer fails",
         "30",
         "B0010A0266",
         {},
         false,
         {{"Level", "05"}},
         0,
         0,
         0},
        {"a sensor field of size 2 at offset 1 fills slots 2 and 3",
         "40",
         "C000010002",
         {},
         true,
         {{"Sensor", "FFFF00010002FFFF"}},
         0,
         0,
         0},
        {"a count list entry follows the number of counters (1)",
         "41",
         "C100010002",
         {{"Counters", "01"}},
         true,
         {{"Sensor", "00010002FFFFFFFF"}},
         0,
         0,
         0},
        {"a count list entry follows the number of counters (0)",
         "41",
         "C10001",
         {{"Counters", "00"}},
         true,
         {{"Sensor", "0001FFFFFFFFFFFF"}},
         0,
         0,
         0},
        {"slots beyond the fourth lengthen the value as written",
         "42",
         "C200010002",
         {},
         true,
         {{"Sensor", "FFFFFFFFFFFF00010002"}},
         0,
         0,
         0},
        {"an rStruct of count 3 fills three slots in frame order",
         "50",
         "D0010203040506",
         {},
         true,
         {{"Table", "010203040506"}},
         0,
         0,
         0,
         205},
        {"an rStruct with invert puts the first bytes in the last slot",
         "51",
         "D1010203040506",
         {},
         true,
         {{"Table", "050603040102"}},
         0,
         0,
         0,
         205},
        {"an rStruct counted by a field skips what does not apply",
         "52",
         "D20102AAAA99",
         {{"Level", "01"}},
         true,
         {{"Table", "0102"}, {"Wide", "AAAA"}},
         0,
         0,
         0,
         205},
        {"an rStruct counted by an empty field decodes once",
         "52",
         "D20102AAAA",
         {{"Level", ""}},
         true,
         {{"Table", "0102"}, {"Wide", "AAAA"}},
         0,
         0,
         0,
         5},
        {"a shared structure and a condition that holds",
         "53",
         "D3070123BBBB",
         {},
         true,
         {{"Level", "07"}, {"Wide", "BBBB"}},
         0,
         0,
         0},
        {"a condition that does not hold skips its structure",
         "53",
         "D3060123",
         {},
         true,
         {{"Level", "06"}, {"Wide", "0123"}},
         0,
         0,
         0},
        {"each unknown element shows text 30069 and decoding goes on",
         "60",
         "E042",
         {},
         true,
         {{"Level", "42"}},
         0,
         0,
         2},
        {"a Value element goes to the values list", "81", "88021234AB", {}, true, {{"Level", "AB"}}, 0, 0, 0},
        {"an rByte whose field does not exist fails that element only",
         "82",
         "8942",
         {},
         true,
         {{"Level", "42"}},
         1,
         91,
         0},
        {"a changed profile reaches the pulse-meter reader",
         "84",
         "8A02",
         {},
         true,
         {{"Profile", "02"}},
         0,
         0,
         0},
        {"lower-case answers are read in upper case", "10", "90ab", {}, true, {{"Level", "AB"}}, 0, 0, 0},
    };
    // A false result does not by itself mean unchanged fields. The set rows with status 01 and 07
    // fail with Level at 33, because the request fields were already taken over, while the rows
    // refused for their shape keep the old values. A true result in turn can come with an error
    // window, as for the length byte 0A and the missing field.
    return cases;
}

// The answer decoded for the module loaded from its description file, with request fields that
// hold what a set command wrote: 33 for "Level".
bool decodeAnswer(TestModule& module, const QString& key, const QString& answer)
{
    // The copy is made after the caller has prepared the module, so module and request differ in
    // Level alone. A result of 33 can then have come from nothing but the request.
    const auto request = mdlKEPL::CloneFieldsCollection(module.m_fields);
    request->Item(QStringLiteral("Level"))->setValue(QStringLiteral("33"));
    const FrameDescriptionRef file = frames::LoadFrameDescription(module.m_configPath);
    // A new list for each call, since an id that is already in the list makes the decoding fail.
    FrameValueList values;
    // The 1 is the length of the command code in bytes: the keys used here have two digits. The
    // random run below works it out from the key instead.
    return mdlKEPL::UpdateFieldsFromModuleResponse(file->root, answer, key, module, request, nullptr, values,
                                                   1, QString());
}

// The parameter is an index into decodeCases(), not the row itself.
class Decoding : public FramesTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(Decoding, GivesTheOutcomeOfTheAnswer)
{
    const DecodeCase& row = decodeCases().at(GetParam());
    SCOPED_TRACE(row.name);
    // An unknown element opens a message box, so the row with two of them needs an answer ready
    // before the decoding starts.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    TestModule module;
    // A failed load has to end the test here, as the lines below use m_fields without checking it.
    ASSERT_TRUE(module.load(writeDescription(kDescription)));
    // This must come before decodeAnswer, which copies these values into the request and decodes
    // against them, for example Counters 01 to choose the second entry of the count list '1;2'.
    for (auto it = row.before.begin(); it != row.before.end(); ++it)
        module.m_fields->Item(it.key())->setValue(it.value());
    EXPECT_EQ(decodeAnswer(module, QString::fromLatin1(row.key), QString::fromLatin1(row.answer)),
              row.result);
    for (auto it = row.after.begin(); it != row.after.end(); ++it)
        EXPECT_EQ(module.m_fields->Item(it.key())->Value(), it.value()) << qPrintable(it.key());
    // An assertion rather than an expectation: first() below must not run on an empty list.
    ASSERT_EQ(errors.shown.size(), row.errorWindows);
    if (row.errorWindows > 0) {
        EXPECT_EQ(errors.records().first().number, row.errorNumber);
    }
    // Message boxes are counted apart from error windows: the two unknown elements of command 60
    // give two boxes and no window.
    EXPECT_EQ(testsupport::prompts().shown().size(), row.messageBoxes);
    if (row.fieldType != 0) {
        EXPECT_EQ(module.m_fields->Item(QStringLiteral("Table"))->fType, row.fieldType);
    }
}

// The range excludes its end, so the indexes run from 0 to size - 1 and a row added to the table
// is run without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, Decoding, ::testing::Range(0, int(decodeCases().size())));

// Answers that cannot be the frame their description tells, for a get command (11: Wide, Level)
// and a set command (20: statuses, Status) whose well-formed answers are 91AAAA42 and A0010A0000.
struct MalformedCase
{
    const char* name;
    const char* key;
    // A QString and not a character pointer like the other two, because some answers hold a NUL,
    // at which a C string would end, or a letter outside ASCII.
    QString answer;
};

const QList<MalformedCase>& malformedCases()
{
    // The rows with a wrong character keep the full length of 8 or 10 characters, so the length
    // cannot be what refuses them. For instance 91AA, a NUL and A42 make 8, as does 91AAAA42. The
    // odd and overlong rows are the reverse: all their characters are hexadecimal digits and just
    // the length is wrong.
    static const QList<MalformedCase> cases = {
        {"get: a G", "11", QStringLiteral("91AAAG42")},
        {"get: a Z", "11", QStringLiteral("91ZAAA42")},
        {"get: a NUL", "11", QStringLiteral("91AA") + QChar(0) + QStringLiteral("A42")},
        {"get: an accented letter", "11", QStringLiteral("91AA\u00E9A42")},
        {"get: a minus sign", "11", QStringLiteral("91AA-142")},
        {"get: an odd digit count", "11", QStringLiteral("91AAAA420")},
        {"get: bytes after the last field", "11", QStringLiteral("91AAAA4200")},
        {"set: a G", "20", QStringLiteral("A0010AG000")},
        {"set: a Z", "20", QStringLiteral("A001ZA0000")},
        {"set: a NUL", "20", QStringLiteral("A0010A0") + QChar(0) + QStringLiteral("00")},
        {"set: an accented letter", "20", QStringLiteral("A0\u00E910A0000")},
        {"set: a minus sign", "20", QStringLiteral("A0010A-000")},
        {"set: an odd digit count", "20", QStringLiteral("A0010A00000")},
        {"set: bytes after the status", "20", QStringLiteral("A0010A000000")},
    };
    return cases;
}

// Like Decoding, the parameter is a row index, here into malformedCases().
class MalformedAnswer : public FramesTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(MalformedAnswer, FailsWithOneRecordAndChangesNoField)
{
    const MalformedCase& row = malformedCases().at(GetParam());
    SCOPED_TRACE(row.name);
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    TestModule module;
    ASSERT_TRUE(module.load(writeDescription(kDescription)));
    // 09 differs from the default 05, from the 33 in the request and from the 42 in the get
    // answers, so a field that was reset, replaced or partly decoded shows up in the comparison
    // below.
    module.m_fields->Item(QStringLiteral("Level"))->setValue(QStringLiteral("09"));
    EXPECT_FALSE(decodeAnswer(module, QString::fromLatin1(row.key), row.answer));
    EXPECT_EQ(module.m_fields->Item(QStringLiteral("Level"))->Value(), QStringLiteral("09"));
    EXPECT_EQ(module.m_fields->Item(QStringLiteral("Wide"))->Value(), QStringLiteral("0000"));
    // Exactly one record: a refused answer must not be reported again by a caller further up. The
    // assertion also guards the first() calls that follow.
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().first().number, 224);
    EXPECT_EQ(errors.records().first().procedure, QStringLiteral("UpdateFieldsFromFrame"));
    // The expected text hangs on the row's name: a name ending in "after the status" expects
    // 30071, all others 30065. Renaming that row changes what is tested. The set answer with an
    // odd digit count also runs past its status, but expects 30065.
    const qint32 text =
        QString::fromLatin1(row.name).endsWith(QLatin1String("after the status")) ? 30071 : 30065;
    EXPECT_EQ(errors.records().first().description, mdlResources::GetResString(text));
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedAnswer, ::testing::Range(0, int(malformedCases().size())));

// Set answers (command 20, written value 33 over 09): only one that ends in the ok status succeeds.
struct SetStatusCase
{
    const char* name;
    const char* answer;
    bool result;
    // 33 means that the request fields were taken over, 09 that the answer was refused before that
    // step.
    const char* level;
    int errorNumber; // 0 for none
    qint32 text;     // of the record, when there is one and it is not 223's
};

// These rows share one fixture in a loop, so what one row leaves behind has to be cleared by hand.
TEST_F(FramesTest, OnlyASetAnswerEndingInTheOkStatusSucceeds)
{
    // After ack A0 come the count 01, the entry 0A with its status 00, and the final status.
    // A0010A0001 is complete and reports an error, so it fails without a record and Level is 33.
    // A0010A000100 has the same bytes plus one more, and is refused as a whole with Level still
    // 09. A0010A00 ends after the entry and is refused the same way.
    const SetStatusCase rows[] = {
        {"ok", "A0010A0000", true, "33", 0, 0},
        {"error", "A0010A0001", false, "33", 0, 0},
        {"error plus a byte", "A0010A000100", false, "09", 224, 30071},
        {"status missing", "A0010A00", false, "09", 224, 30065},
        {"unknown status", "A0010A0007", false, "33", 223, 0},
    };
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    for (const SetStatusCase& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the records of an earlier row would be counted in the next one.
        errors.shown.clear();
        // An accepted set answer swaps the module's field collection, so a module cannot be used
        // for two rows.
        TestModule module;
        ASSERT_TRUE(module.load(writeDescription(kDescription)));
        module.m_fields->Item(QStringLiteral("Level"))->setValue(QStringLiteral("09"));
        EXPECT_EQ(decodeAnswer(module, QStringLiteral("20"), QString::fromLatin1(row.answer)), row.result);
        EXPECT_EQ(module.m_fields->Item(QStringLiteral("Level"))->Value(), QString::fromLatin1(row.level));
        if (row.errorNumber == 0) {
            EXPECT_TRUE(errors.records().isEmpty());
            // There is no record to look at, and first() on an empty list would be invalid.
            continue;
        }
        ASSERT_EQ(errors.records().size(), 1);
        EXPECT_EQ(errors.records().first().number, row.errorNumber);
        // For 223 the text has the status byte and the command filled in; the test of the decoding
        // details compares that one.
        if (row.text != 0) {
            EXPECT_EQ(errors.records().first().description, mdlResources::GetResString(row.text));
        }
    }
}

// A file without the ack is refused at load; a description built in memory still has the guard.
TEST_F(FramesTest, AResponseWithoutAckShowsItsError)
{
    TestModule module;
    // The module is loaded from the complete description. The altered one is handed to the
    // decoding by its root alone, which is how it gets past the check at load.
    ASSERT_TRUE(module.load(writeDescription(kDescription)));
    QString xml = kDescription;
    xml.replace(QStringLiteral("<response command='10' type='get' ack='90'>"),
                QStringLiteral("<response command='83' type='get'>"));
    const FrameDescriptionRef file = parse(xml);
    const auto request = mdlKEPL::CloneFieldsCollection(module.m_fields);
    FrameValueList values;
    // The answer has the minimum of four characters, so it is not refused for being too short
    // before the missing ack is noticed.
    EXPECT_FALSE(mdlKEPL::UpdateFieldsFromModuleResponse(file->root, QStringLiteral("0042"),
                                                         QStringLiteral("83"), module, request, nullptr,
                                                         values, 1, QString()));
    EXPECT_EQ(module.m_fields->Item(QStringLiteral("Level"))->Value(), QStringLiteral("05"));
    ASSERT_EQ(errors.shown.size(), 1);
    EXPECT_EQ(errors.records().first().number, 94);
}

// The steps share one module, request, value list and error list, so their order counts: an error
// stays in the list for the later steps, and the value list keeps what an earlier answer added.
TEST_F(FramesTest, DecodingDetailsOfStatusValuesAndProfile)
{
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    TestModule module;
    ASSERT_TRUE(module.load(writeDescription(kDescription)));
    const FrameDescriptionRef file = frames::LoadFrameDescription(module.m_configPath);
    const auto request = mdlKEPL::CloneFieldsCollection(module.m_fields);
    FrameValueList values;

    // The unknown status names the byte and the command.
    EXPECT_FALSE(mdlKEPL::UpdateFieldsFromModuleResponse(file->root, QStringLiteral("A00007"),
                                                         QStringLiteral("20"), module, request, nullptr,
                                                         values, 1, QString()));
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().first().description,
              mdlResources::GetResString(30068,
                                         {QStringLiteral("%sTempStatus%"), QStringLiteral("%command%")},
                                         {QStringLiteral("07"), QStringLiteral("20")}));
    EXPECT_EQ(errors.records().first().procedure, QStringLiteral("UpdateFieldsFromFrame"));

    // An accepted set answer replaces the fields by a copy of what was written.
    const auto before = module.m_fields;
    EXPECT_TRUE(mdlKEPL::UpdateFieldsFromModuleResponse(file->root, QStringLiteral("A00000"),
                                                        QStringLiteral("20"), module, request, nullptr,
                                                        values, 1, QString()));
    EXPECT_NE(module.m_fields, before);
    // Were the module to hold the request itself, a later change to the request would alter the
    // module's fields as well.
    EXPECT_NE(module.m_fields, request);

    // A Value element's pair, and the text of the unknown element.
    EXPECT_TRUE(mdlKEPL::UpdateFieldsFromModuleResponse(file->root, QStringLiteral("88021234AB"),
                                                        QStringLiteral("81"), module, request, nullptr,
                                                        values, 1, QString()));
    // The entry is tested before it is dereferenced in the next line.
    ASSERT_TRUE(values.Item(QStringLiteral("ErrorDescription")));
    EXPECT_EQ(*values.Item(QStringLiteral("ErrorDescription")), QStringLiteral("1234"));
    // A second answer with the same id cannot add it twice.
    EXPECT_FALSE(mdlKEPL::UpdateFieldsFromModuleResponse(file->root, QStringLiteral("88021234AB"),
                                                         QStringLiteral("81"), module, request, nullptr,
                                                         values, 1, QString()));
    // last() and not first(), because the record of the unknown status is still at the front.
    EXPECT_EQ(errors.records().last().number, 457);

    // The profile byte is taken like any other field by a module that is no pulse-meter reader
    // (what a reader does with a change is the reader's test).
    EXPECT_TRUE(mdlKEPL::UpdateFieldsFromModuleResponse(file->root, QStringLiteral("8A02"),
                                                        QStringLiteral("84"), module, request, nullptr,
                                                        values, 1, QString()));
    EXPECT_EQ(module.m_fields->Item(QStringLiteral("Profile"))->Value(), QStringLiteral("02"));

    // Positions count from 1 and are held within the list: 0 gives the first entry, 2 the second
    // and 9 the last. An empty list gives -1, which no count could be.
    EXPECT_EQ(mdlKEPL::GetListEntryByIndex(QStringLiteral("1;2;3"), 0), 1);
    EXPECT_EQ(mdlKEPL::GetListEntryByIndex(QStringLiteral("1;2;3"), 2), 2);
    EXPECT_EQ(mdlKEPL::GetListEntryByIndex(QStringLiteral("1;2;3"), 9), 3);
    EXPECT_EQ(mdlKEPL::GetListEntryByIndex(QString(), 2), -1);
}

// Every value the decoding leaves in a frame field is made of hexadecimal digits (sub-fields of
// binary ones): nothing but bytes of the answer and the "F" of empty slots reaches it.
void expectClean(const colFields& fields)
{
    // The pattern accepts an empty value and rejects lower-case digits, so it also checks that
    // answers are stored in upper case.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]*$"));
    for (const FieldRef& field : fields.NewEnum())
        EXPECT_TRUE(hex.match(field->Value()).hasMatch())
            << qPrintable(field->XmlID + QLatin1Char('=') + field->Value());
}

// The run does not predict the outcome of a single answer. It checks that each one can be decoded
// to an end and that the fields hold nothing but hexadecimal digits afterwards.
TEST_F(FramesTest, ARandomRunOverEveryResponseNeverReadsPastTheAnswer)
{
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    // The seed is fixed and the numbers are reduced with % instead of a library distribution,
    // whose results differ between implementations, so a failing run can be repeated.
    std::mt19937 random(20240611);
    const QString hexDigits = QStringLiteral("0123456789ABCDEF");
    // decoded adds up the boolean results, one for each accepted answer.
    int decoded = 0, runs = 0;
    const QStringList files = {editionFile(QStringLiteral("rivloKEPL.xml")),
                               editionFile(QStringLiteral("rivloNBX2.xml")),
                               editionFile(QStringLiteral("rivlo.xml")), writeDescription(kDescription)};
    // Read by the same index as files, so the two lists must keep the same length and order.
    const QStringList profiles = {QStringLiteral("pulse"), QStringLiteral("pulse"), QStringLiteral("old"),
                                  QStringLiteral("pulse")};
    for (int f = 0; f < files.size(); ++f) {
        // memory is filled to compose answers from; fresh keeps its loaded values and serves as
        // the template for each run.
        TestModule memory, fresh;
        ASSERT_TRUE(memory.load(files.at(f), profiles.at(f)));
        ASSERT_TRUE(fresh.load(files.at(f), profiles.at(f)));
        const FrameDescriptionRef file = frames::LoadFrameDescription(files.at(f));
        FillModuleMemory(*memory.m_fields, file->root, 7);
        for (const platform::XmlNode& response :
             file->root.selectNodes(QStringLiteral("responses/response"))) {
            const QString key = response.getAttribute(QStringLiteral("command"));
            const QString ack = response.getAttribute(QStringLiteral("ack"));
            // A well-formed answer of the module, to be cut and spoilt below.
            const QString whole = ComposeAnswer(file->root, key + QStringLiteral("00"), key.size() / 2,
                                                *memory.m_fields, QString());
            // Eighty runs give each of the four kinds of answer twenty turns.
            for (int run = 0; run < 80; ++run) {
                QString answer;
                switch (run % 4) {
                case 0: // random bytes after the acknowledgement
                    answer = ack;
                    // From 0 to 79 digits: nothing after the acknowledgement is possible, and so
                    // is half a byte.
                    for (int i = int(random() % 80); i > 0; --i)
                        answer += hexDigits.at(int(random() % 16));
                    break;
                case 1: // the module's answer cut short
                    // The + 1 lets the cut fall at the full length too, and avoids a remainder by
                    // zero when the composed answer is empty.
                    answer = whole.left(int(random() % (whole.size() + 1)));
                    break;
                case 2: // the module's answer with a byte changed
                    answer = whole;
                    // A remainder by zero is undefined, hence the check. One digit is replaced,
                    // and the new digit may equal the old one, so some of these answers are still
                    // intact.
                    if (!answer.isEmpty())
                        answer[int(random() % answer.size())] = hexDigits.at(int(random() % 16));
                    break;
                default: // the module's answer lengthened by odd digits
                    // Adds 0 to 6 digits, so the result may be unchanged, half a byte too long or
                    // up to three bytes too long.
                    answer = whole + hexDigits.left(int(random() % 7));
                    break;
                }
                TestModule module;
                // A copy of the loaded fields puts each run at the same start without reading the
                // description again, and keeps one answer from affecting the next.
                module.m_fields = mdlKEPL::CloneFieldsCollection(fresh.m_fields);
                const auto request = mdlKEPL::CloneFieldsCollection(module.m_fields);
                FrameValueList values;
                // The result is counted and not checked, since a spoilt answer may still be a
                // valid one.
                decoded +=
                    mdlKEPL::UpdateFieldsFromModuleResponse(file->root, answer, key, module, request, nullptr,
                                                            values, quint8(key.size() / 2), QString());
                ++runs;
                if (module.m_fields) expectClean(*module.m_fields);
            }
        }
    }
    // The limit needs at least 51 responses at 80 runs each. If the selection of responses came
    // back empty, the loops would pass without testing anything.
    EXPECT_GT(runs, 4000);
    // If all answers were refused, the accepting path would not have been exercised.
    EXPECT_GT(decoded, 0);
}

} // namespace
} // namespace frametest

namespace frametest {
namespace {

// Every field's value by its id.
QMap<QString, QString> fieldValues(const colFields& fields)
{
    // A snapshot of values, independent of the collection, so it can be compared after the
    // collection has changed or been replaced.
    QMap<QString, QString> values;
    for (const FieldRef& field : fields.NewEnum())
        values.insert(field->XmlID, field->Value());
    return values;
}

struct EditionFile
{
    const char* file;
    const char* profile;
};

// Each response of the three editions, its module's answer cut after every byte: an answer the
// decoding refuses leaves every field as it was, since the next write would send it.
TEST_F(FramesTest, ACutAnswerLeavesEveryFieldAsItWas)
{
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    // The profile has to fit its file: rivlo.xml is loaded with "old", the other two with "pulse".
    const EditionFile editions[] = {
        {"rivloKEPL.xml", "pulse"}, {"rivloNBX2.xml", "pulse"}, {"rivlo.xml", "old"}};
    for (const EditionFile& edition : editions) {
        const QString path = editionFile(QString::fromLatin1(edition.file));
        const QString profile = QString::fromLatin1(edition.profile);
        TestModule memory, fresh;
        ASSERT_TRUE(memory.load(path, profile));
        ASSERT_TRUE(fresh.load(path, profile));
        const FrameDescriptionRef file = frames::LoadFrameDescription(path);
        FillModuleMemory(*memory.m_fields, file->root, 7);
        // One snapshot serves all cuts of an edition, because each cut starts from a copy of the
        // same fresh fields.
        const QMap<QString, QString> before = fieldValues(*fresh.m_fields);
        int refused = 0;
        for (const platform::XmlNode& response :
             file->root.selectNodes(QStringLiteral("responses/response"))) {
            const QString key = response.getAttribute(QStringLiteral("command"));
            const QString ack = response.getAttribute(QStringLiteral("ack"));
            const QString whole = ComposeAnswer(file->root, key + QStringLiteral("00"), key.size() / 2,
                                                *memory.m_fields, QString());
            // Starts with one byte after the acknowledgement and grows by one byte, or two digits,
            // stopping short of the whole. An answer such as 91AAAA42 would be tried as 91AA and
            // 91AAAA. An answer with no more than one byte after its ack gives no cuts.
            for (qsizetype length = ack.size() + 2; length < whole.size(); length += 2) {
                SCOPED_TRACE(qPrintable(QString::fromLatin1(edition.file) + QLatin1Char(' ') + key +
                                        QStringLiteral(" cut to ") + QString::number(length)));
                TestModule module;
                module.m_fields = mdlKEPL::CloneFieldsCollection(fresh.m_fields);
                const auto request = mdlKEPL::CloneFieldsCollection(module.m_fields);
                FrameValueList values;
                // A cut that is accepted is passed over: the rule tested here concerns refused
                // answers.
                if (mdlKEPL::UpdateFieldsFromModuleResponse(file->root, whole.left(length), key, module,
                                                            request, nullptr, values, quint8(key.size() / 2),
                                                            QString()))
                    continue;
                ++refused;
                // Checked first because the next line dereferences it.
                ASSERT_TRUE(module.m_fields);
                // The maps are equal only if all ids and values agree, so a single field written
                // before the refusal is enough to fail.
                EXPECT_EQ(fieldValues(*module.m_fields), before);
            }
        }
        // Without a refused cut the comparison above would not have run for this edition.
        EXPECT_GT(refused, 0) << edition.file;
    }
}

} // namespace
} // namespace frametest
