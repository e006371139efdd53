// The description file and the request it gives, as one table: each row a description, the call
// and what comes out (the frame, the error text, the fields built, the error windows shown).
#include "FramesFixture.h"

#include "core/mdlResources.h"
#include "frames/mdlKEPLDictionaries.h"
#include "frames/mdlKEPLExecute.h"
#include "frames/mdlKEPLRequest.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"
#include "platform/OrderedDictionary.h"

#include <QMap>

namespace frametest {
namespace {

// Both languages hold ids 12 and 7 with different words, so an expected text such as Twelve also
// shows which language was read.
const QString kLanguages =
    QStringLiteral("<Languages><English><des id='12' value='Twelve'/><des id='7' value='Seven'/></English>"
                   "<French><des id='12' value='Douze'/><des id='7' value='Sept'/></French></Languages>");

// The pieces are pasted in as raw XML: commands become children of properties, bytes become
// children of fields, and extra lands between fields and Languages. The text list is appended to
// every description, so a des of 12 or 7 can be resolved in each row.
QString description(const QString& commands, const QString& bytes, const QString& extra = QString())
{
    return QStringLiteral("<rivlo><properties>") + commands + QStringLiteral("</properties><fields>") +
           bytes + QStringLiteral("</fields>") + extra + kLanguages + QStringLiteral("</rivlo>");
}

// An expected field: its type code and description, or absent.
struct FieldExpectation
{
    const char* id;
    // When false, Item has to give an empty reference for this id, and the type and text below are
    // not compared.
    bool present;
    // Numeric is 2 for a module field and 202 for a sensor field, a sensor byte made of bits is
    // 300, and a type name that is not known gives -1.
    qint32 type;
    const char* text;
};

// Rows fill this struct by position, so a member added in the middle shifts the meaning of the
// values after it in each row.
struct RequestCase
{
    const char* name;
    const char* commands;
    const char* bytes;
    const char* command;
    // Names are matched without letter case: the row that passes level fills the arg whose ID is
    // Level. An arg with no parameter of its name adds nothing to the frame, as Absent shows.
    QMap<QString, QString> parameters;
    // Each key has to be the id of a field that the description really builds, because the test
    // calls setValue directly on what Item returns.
    QMap<QString, QString> values; // raw values given to fields before the build
    // With 0 a params entry sends its offset and size. With 1 its value follows, and a field
    // without a value becomes an error text instead of a frame.
    quint8 setFlag;
    // Empty in all rows, so each expected frame starts with the prefix of its receive element.
    const char* address;
    // Compared exactly, letter case included. In 12020A0212340b0156 the prefix 12 and the count 02
    // come first, then 0A 02 1234 and 0b 01 56. The offset 0b finds the field whose param is 0B,
    // but goes out as the command spells it.
    const char* frame;
    qint32 errorTextId; // 0: none; -1: the literal below
    const char* errorLiteral;
    // Error texts and error windows are separate outcomes: a row that expects a window expects an
    // empty error text, and a row that expects a text expects no window.
    int errorWindows;
    QList<FieldExpectation> fields;
};

// The two fields differ in usedBy, which decides where the mask goes. For the sensor field the
// mask comes first: 22, 000F, then 0001000200030004. For the module field it comes last: 22, 1234,
// FFFF. The IndexMask parameter F replaces the default FFFF and is padded to the same four digits.
const char* kIndexBytes =
    "<byte id='Index' accessPulse='1' usedBy='sensor' field='numeric' size='2' des='Index'/>"
    "<byte id='Volume' accessPulse='1' usedBy='module' field='numeric' size='2' des='Volume'/>";

// The list is a local static because the suite registration below asks for its size during static
// initialisation. It is built on that first call, whatever the order of the other globals, and
// references to its rows stay valid until the program ends.
const QList<RequestCase>& requestCases()
{
    // An arg is padded on the left to two digits per byte but is not cut: size 2 turns 5 into 0005
    // and leaves 123456 as it is. A get command sends no values, so A and B give 11, the count 02,
    // 0A 02 and 0B 01.
    static const QList<RequestCase> cases = {
        {"duplicate command ids give text 30073",
         "<c id='GetA'><receive prefix='10'/></c><d id='GetA'><receive prefix='11'/></d>",
         "",
         "GetA",
         {},
         {},
         0,
         "",
         "",
         30073,
         "",
         0,
         {}},
        {"a missing command gives text 30072",
         "<c id='GetA'><receive prefix='10'/></c>",
         "",
         "GetB",
         {},
         {},
         0,
         "",
         "",
         30072,
         "",
         0,
         {}},
        {"a command without args or params gives its prefix alone",
         "<c id='GetA'><receive prefix='1001'/></c>",
         "",
         "GetA",
         {},
         {},
         0,
         "",
         "1001",
         0,
         "",
         0,
         {}},
        {"a byte without the access attribute of the profile gives no field",
         "<c id='SetA'><receive prefix='12'><args><param ID='Hidden'/></args></receive></c>",
         "<byte id='Hidden' accessEncoder='1' usedBy='module' field='numeric' size='1' des='x'/>"
         "<byte id='Other' accessPulse='1' usedBy='nobody' field='numeric' size='1' des='x'/>",
         "SetA",
         {},
         {},
         1,
         "",
         "",
         -1,
         "Undefined parameter: Hidden",
         0,
         {{"Hidden", false, 0, ""}, {"Other", false, 0, ""}}},
        {"des: a text id found, one not found, a literal text",
         "<c id='GetA'><receive prefix='10'/></c>",
         "<byte id='Known' accessPulse='1' usedBy='module' field='numeric' size='1' des='12'/>"
         "<byte id='Unknown' accessPulse='1' usedBy='module' field='numeric' size='1' des='13'/>"
         "<byte id='Literal' accessPulse='1' usedBy='module' field='numeric' size='1' des='Flow rate'/>",
         "GetA",
         {},
         {},
         0,
         "",
         "10",
         0,
         "",
         0,
         {{"Known", true, 2, "Twelve"}, {"Unknown", true, 2, "13"}, {"Literal", true, 2, "Flow rate"}}},
        {"type names: Numeric gives -1, a sensor numeric 202, a sensor byte with bits 300",
         "<c id='GetA'><receive prefix='10'/></c>",
         "<byte id='Capital' accessPulse='1' usedBy='module' field='Numeric' size='1' des='x'/>"
         "<byte id='PerSensor' accessPulse='1' usedBy='sensor' field='numeric' size='1' des='x'/>"
         "<byte id='SensorBits' accessPulse='1' usedBy='sensor' size='1' des='x'><bit offset='0' size='1'>"
         "<compatibility><pulse id='Flag' field='boolean' des='7'/></compatibility></bit></byte>"
         "<byte id='NoPulseBits' accessPulse='1' usedBy='module' size='1' des='x'><bit offset='0' size='1'>"
         "<compatibility><encoder id='Flag2' field='boolean' des='x'/><pulse id='NoType' "
         "des='x'/></compatibility>"
         "</bit></byte>",
         "GetA",
         {},
         {},
         0,
         "",
         "10",
         0,
         "",
         0,
         {{"Capital", true, -1, "x"},
          {"PerSensor", true, 202, "x"},
          {"SensorBits", true, 300, "x"},
          {"NoPulseBits", false, 0, ""},
          {"Flag2", false, 0, ""}}},
        {"an arg of size 2 gets 0005 from 5",
         "<c id='SetA'><receive prefix='30'><args><arg ID='Level' size='2'/><arg ID='Absent' "
         "size='1'/></args>"
         "</receive></c>",
         "",
         "SetA",
         {{"level", "5"}},
         {},
         1,
         "",
         "300005",
         0,
         "",
         0,
         {}},
        {"an arg of size 2 keeps 123456 whole",
         "<c id='SetA'><receive prefix='30'><args><arg ID='Level' size='2'/></args></receive></c>",
         "",
         "SetA",
         {{"Level", "123456"}},
         {},
         1,
         "",
         "30123456",
         0,
         "",
         0,
         {}},
        {"mask FFFF with IndexMask F gives 000F, before a sensor field's value",
         "<c id='SetIndex'><receive prefix='22'><args DefautMaskValue='FFFF'><param "
         "ID='Index'/></args></receive>"
         "</c>",
         kIndexBytes,
         "SetIndex",
         {{"IndexMask", "F"}},
         {{"Index", "0001000200030004"}},
         1,
         "",
         "22000F0001000200030004",
         0,
         "",
         0,
         {}},
        {"mask FFFF after a module field's value",
         "<c id='SetVolume'><receive prefix='22'><args DefautMaskValue='FFFF'><param "
         "ID='Volume'/></args></receive>"
         "</c>",
         kIndexBytes,
         "SetVolume",
         {},
         {{"Volume", "1234"}},
         1,
         "",
         "221234FFFF",
         0,
         "",
         0,
         {}},
        {"a param of args without value gives text 30074",
         "<c id='SetVolume'><receive prefix='22'><args><param ID='Volume'/></args></receive></c>",
         kIndexBytes,
         "SetVolume",
         {},
         {},
         1,
         "",
         "",
         30074,
         "",
         0,
         {}},
        {"a get command with two params sends the count 02 and each offset and size",
         "<c id='GetAB'><receive prefix='11'><params><param offset='0A'/><param "
         "offset='0B'/></params></receive>"
         "</c>",
         "<byte id='A' accessPulse='1' usedBy='module' field='numeric' size='2' des='x' param='0A'/>"
         "<byte id='B' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' param='0B'/>",
         "GetAB",
         {},
         {{"A", "1234"}, {"B", "56"}},
         0,
         "",
         "11020A020B01",
         0,
         "",
         0,
         {}},
        {"a set command sends each offset, size and value",
         "<c id='SetAB'><receive prefix='12'><params><param offset='0A'/><param "
         "offset='0b'/></params></receive>"
         "</c>",
         "<byte id='A' accessPulse='1' usedBy='module' field='numeric' size='2' des='x' param='0A'/>"
         "<byte id='B' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' param='0B'/>",
         "SetAB",
         {},
         {{"A", "1234"}, {"B", "56"}},
         1,
         "",
         "12020A0212340b0156",
         0,
         "",
         0,
         {}},
        {"a set parameter without value gives text 30075",
         "<c id='SetA'><receive prefix='12'><params><param offset='0A'/></params></receive></c>",
         "<byte id='A' accessPulse='1' usedBy='module' field='numeric' size='2' des='Volume' param='0A'/>",
         "SetA",
         {},
         {},
         1,
         "",
         "",
         30075,
         "",
         0,
         {}},
        {"a params offset that names no field shows one error window and sends nothing",
         "<c id='GetA'><receive prefix='11'><params><param offset='0A'/><param "
         "offset='0C'/></params></receive></c>",
         "<byte id='A' accessPulse='1' usedBy='module' field='numeric' size='2' des='x' param='0A'/>",
         "GetA",
         {},
         {},
         0,
         "",
         "",
         0,
         "",
         1,
         {}},
        {"an arg whose size is no number shows one error window and sends nothing",
         "<c id='SetA'><receive prefix='30'><args><arg ID='Level' size='two'/></args></receive></c>",
         "",
         "SetA",
         {{"Level", "5"}},
         {},
         1,
         "",
         "",
         0,
         "",
         1,
         {}},
        {"a command without receive shows one error window",
         "<c id='GetA'/>",
         "",
         "GetA",
         {},
         {},
         0,
         "",
         "",
         0,
         "",
         1,
         {}},
    };
    return cases;
}

// The parameter is an index into the table and not a row, so the test framework has a plain number
// to copy and print.
class DescriptionRequest : public FramesTest, public ::testing::WithParamInterface<int>
{
};

// The steps depend on each other: texts feed the enumerations, both feed the fields, and raw
// values must be in the fields before the frame is built from them.
TEST_P(DescriptionRequest, BuildsWhatTheDescriptionGives)
{
    const RequestCase& row = requestCases().at(GetParam());
    // The generated test name holds just the index, so the trace puts the row's name into each
    // failure message.
    SCOPED_TRACE(row.name);
    const FrameDescriptionRef file =
        parse(description(QString::fromUtf8(row.commands), QString::fromUtf8(row.bytes)));
    const auto texts = mdlKEPL::GetXmlDescriptions(file->root);
    const auto enumerations = mdlKEPL::getXMLEnumerations(file->root, texts);
    // The profile name pulse selects what is read: a byte needs accessPulse, and inside a bit the
    // pulse element counts. A byte with accessEncoder alone, or one used by nobody, gives no
    // field.
    const auto fields =
        mdlKEPL::getFieldsXMLDictionary(file->root, QStringLiteral("pulse"), enumerations, texts);
    for (const FieldExpectation& expected : row.fields) {
        const FieldRef field = fields->Item(QString::fromLatin1(expected.id));
        // A mismatch ends this row at once, since the lines after it would either use an empty
        // reference or check a field that should not exist.
        ASSERT_EQ(bool(field), expected.present) << expected.id;
        if (!field) continue;
        EXPECT_EQ(field->fType, expected.type) << expected.id;
        EXPECT_EQ(field->Description, QString::fromUtf8(expected.text)) << expected.id;
    }
    for (auto it = row.values.begin(); it != row.values.end(); ++it)
        fields->Item(it.key())->setValue(it.value());
    // The dictionary is passed even when it is empty. The call with a null pointer instead is
    // covered by the tests after this one.
    platform::OrderedDictionary parameters;
    for (auto it = row.parameters.begin(); it != row.parameters.end(); ++it)
        parameters.Add(it.key(), it.value());

    QString errorText;
    bool failed = false;
    const QString frame =
        mdlKEPL::getFrameForFunction(file->root, QString::fromLatin1(row.command), errorText, fields,
                                     row.setFlag, &parameters, QString::fromLatin1(row.address), &failed);
    EXPECT_EQ(frame, QString::fromLatin1(row.frame));
    QString expectedText;
    if (row.errorTextId == -1) expectedText = QString::fromUtf8(row.errorLiteral);
    // A resource text can hold placeholders that start with a percent sign and are filled in by
    // the call. The part before the first one is kept and compared as a prefix, so the filled-in
    // names do not matter here.
    if (row.errorTextId > 0)
        expectedText = mdlResources::GetResString(row.errorTextId).section(QLatin1Char('%'), 0, 0);
    // An empty expectation needs its own branch, because startsWith with an empty text is true for
    // any error text.
    if (expectedText.isEmpty())
        EXPECT_TRUE(errorText.isEmpty()) << qPrintable(errorText);
    else
        EXPECT_TRUE(errorText.startsWith(expectedText)) << qPrintable(errorText);
    EXPECT_EQ(errors.shown.size(), row.errorWindows);
    // The flag goes with the error window and not with the error text: a missing command gives
    // text 30072 and leaves failed false.
    EXPECT_EQ(failed, row.errorWindows > 0);
}

// The end of the range is exclusive, so the indexes run from 0 to size minus 1 and a new row is
// picked up without a change here. A row inserted in the middle renumbers the tests after it.
INSTANTIATE_TEST_SUITE_P(Rows, DescriptionRequest, ::testing::Range(0, int(requestCases().size())));

// The two commands take different paths: SetA needs a value for a params offset, SetB for a param
// inside args. The second path names the empty bit fields of the byte, F1 and F2, and not the byte
// itself.
TEST_F(FramesTest, MissingValueTextsNameTheEmptyFields)
{
    const FrameDescriptionRef file = parse(description(
        QStringLiteral("<c id='SetA'><receive prefix='12'><params><param offset='0A'/></params></receive></c>"
                       "<c id='SetB'><receive prefix='22'><args><param ID='Flags'/></args></receive></c>"),
        QStringLiteral("<byte id='A' accessPulse='1' usedBy='module' field='numeric' size='2' des='Volume' "
                       "param='0A'/>"
                       "<byte id='Flags' accessPulse='1' usedBy='module' size='1' des='x'>"
                       "<bit offset='0' size='1'><compatibility><pulse id='F1' field='boolean' des='First'/>"
                       "</compatibility></bit><bit offset='1' size='1'><compatibility>"
                       "<pulse id='F2' field='boolean' des='Second'/></compatibility></bit></byte>")));
    // Without a text dictionary a des is kept as written, so Volume, First and Second reach the
    // messages unchanged.
    const auto fields =
        mdlKEPL::getFieldsXMLDictionary(file->root, QStringLiteral("pulse"), nullptr, nullptr);
    QString errorText;
    // The set flag is 1 because a missing value matters just when values are sent. The failed
    // pointer is left out, which the call allows.
    mdlKEPL::getFrameForFunction(file->root, QStringLiteral("SetA"), errorText, fields, 1, nullptr,
                                 QString());
    EXPECT_EQ(errorText, QStringLiteral("Parameter Value Missing:\r\nVolume (A) missing!"));
    // The same variable serves both calls, so it is emptied to keep the first message out of the
    // second check.
    errorText.clear();
    mdlKEPL::getFrameForFunction(file->root, QStringLiteral("SetB"), errorText, fields, 1, nullptr,
                                 QString());
    // The fields are separated by a line break, the first one has a leading space, and the word
    // missing stands once at the end. The comparison is exact, so a change in spacing fails here.
    EXPECT_EQ(errorText, QStringLiteral("Argument Value Missing:\r\n First (F1)\r\nSecond (F2) missing!"));
}

TEST_F(FramesTest, TimeOutsComeFromTheCommand)
{
    // Twice is defined by a c and a d element: commands are matched by id whatever their element
    // name, so this counts as a duplicate.
    const FrameDescriptionRef file = parse(description(
        QStringLiteral("<c id='Slow' timeOut='45000'><receive prefix='10'/></c>"
                       "<c id='Default' timeOut='default'><receive prefix='11'/></c><c id='None'><receive "
                       "prefix='12'/></c><c id='Twice'/><d id='Twice'/>"),
        QString()));
    QString errorText;
    EXPECT_EQ(mdlKEPL::GetCommandTimeout(file->root, QStringLiteral("Slow"), errorText), 45000);
    // The word default and an absent attribute both end in 16000, without an error text.
    EXPECT_EQ(mdlKEPL::GetCommandTimeout(file->root, QStringLiteral("Default"), errorText), 16000);
    EXPECT_EQ(mdlKEPL::GetCommandTimeout(file->root, QStringLiteral("None"), errorText), 16000);
    EXPECT_TRUE(errorText.isEmpty());
    // A duplicate id gives 0 together with the error text, so a caller can tell it from the
    // fallback of 16000.
    EXPECT_EQ(mdlKEPL::GetCommandTimeout(file->root, QStringLiteral("Twice"), errorText), 0);
    EXPECT_EQ(errorText, mdlResources::GetResString(30073));
}

// The count of params is sent as two hex digits, whose highest value is FF, or 255. One more has
// to fail instead of wrapping round to 00.
TEST_F(FramesTest, MoreThan255ParamsCannotBeCountedInOneByte)
{
    QString params;
    // 256 is the smallest count that does not fit. All entries repeat offset 0A, which names a
    // real field, so nothing but the count can cause the error.
    for (int i = 0; i < 256; ++i)
        params += QStringLiteral("<param offset='0A'/>");
    const FrameDescriptionRef file = parse(description(
        QStringLiteral("<c id='GetA'><receive prefix='11'><params>") + params +
            QStringLiteral("</params></receive></c>"),
        QStringLiteral("<byte id='A' accessPulse='1' usedBy='module' field='numeric' size='1' des='x' "
                       "param='0A'/>")));
    const auto fields =
        mdlKEPL::getFieldsXMLDictionary(file->root, QStringLiteral("pulse"), nullptr, nullptr);
    QString errorText;
    bool failed = false;
    EXPECT_TRUE(mdlKEPL::getFrameForFunction(file->root, QStringLiteral("GetA"), errorText, fields, 0,
                                             nullptr, QString(), &failed)
                    .isEmpty());
    EXPECT_TRUE(failed);
    // This must stop the test when the list is empty, because first() on the next line needs an
    // element. Number 6 is also what a field size above 255 gives.
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().first().number, 6);
}

// A file that is absent and one that cannot be parsed look the same to the caller: false, no
// document, and one text that differs by the path alone.
TEST_F(FramesTest, AMissingOrBrokenDescriptionFileGivesText30003WithItsPath)
{
    const QString missing = testsupport::tempDir() + QStringLiteral("/absent.xml");
    // The properties element is still open when rivlo is closed, so the text is not well-formed
    // XML.
    const QString broken =
        writeDescription(QStringLiteral("<rivlo><properties></rivlo>"), QStringLiteral("b.xml"));
    for (const QString& path : {missing, broken}) {
        // Declared inside the loop so that each path starts with an empty reference and text, and
        // nothing is carried over from the first.
        FrameDescriptionRef file;
        QString errorText;
        EXPECT_FALSE(mdlKEPL::LoadXmlConfig(path, file, errorText));
        EXPECT_FALSE(file);
        EXPECT_EQ(errorText, QStringLiteral("The XML document '") + path +
                                 QStringLiteral("' is not properly formatted!"));
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

} // namespace
} // namespace frametest
