// The operating-mode and alarm-status codecs: bit texts against the drivers' XML, per family.
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include "core/mdlFinalModules.h"
#include "core/mdlFunctions.h"
#include "core/mdlResources.h"

#include <gtest/gtest.h>

using testsupport::FakeErrorDisplay;
using testsupport::ShownError;

namespace {

using Codec = QString (*)(const QString&);

// Gives the codec tests a fresh resource state with the language modules registered, and a display
// that collects the errors a codec shows. The codecs return only a text, so the display is what
// tells a refused input from a reported error.
class ProfileCodecs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mdlResources::ResetState();
        // A failed assertion in SetUp keeps the test body from running, so no codec is called
        // without the modules.
        ASSERT_TRUE(testsupport::registerLanguageModules());
    }
    // The resource state is shared by the whole process and must not reach the next test.
    void TearDown() override { mdlResources::ResetState(); }
    FakeErrorDisplay display;
};

// Gives the eight-character text the codecs expect, highest bit first and padded with zeros: 5
// becomes "00000101". Without the padding small values would be refused for their length.
QString bitsOf(int value)
{
    return QStringLiteral("%1").arg(value, 8, 2, QLatin1Char('0'));
}

// --- Bits to XML and back ---

struct RoundTrip
{
    // Names the test and, through PrintTo, the failure message.
    const char* family;
    Codec toXml;
    Codec toBits;
    // the positions that come back as "0" whatever they held (1 is the highest bit)
    int lostMask;
};

// GoogleTest finds this by the argument's type and prints the family name; without it a failure
// would show the raw bytes of the structure.
void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.family;
}

// ProfileCodecs already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class OperationModeRoundTrip : public ProfileCodecs, public ::testing::WithParamInterface<RoundTrip>
{
};

TEST_P(OperationModeRoundTrip, EveryBitTextComesBackSaveTheUnusedPositions)
{
    const RoundTrip& c = GetParam();
    // Eight bits allow only 256 texts, so all of them are tried, not a sample.
    for (int value = 0; value < 256; ++value) {
        const QString bits = bitsOf(value);
        const QString xml = c.toXml(bits);
        // Stops at the first text that gives no XML, since decoding an empty text would only add
        // noise to the failure.
        ASSERT_TRUE(xml.startsWith(QStringLiteral("<OperationModes"))) << qPrintable(bits);
        // The lost positions are cleared before comparing: for Temperature, 11111111 must come
        // back as 01111110.
        EXPECT_EQ(c.toBits(xml), bitsOf(value & ~c.lostMask)) << qPrintable(xml);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

// The mask records what a family's layout has no use for: nothing for a pulse meter, the first and
// last positions for Temperature, the upper four for the data logger. A codec that starts to use
// another position needs its mask changed here.
INSTANTIATE_TEST_SUITE_P(Families, OperationModeRoundTrip,
                         ::testing::Values(RoundTrip{"PulseMeter", mdlFinalModules::Get_OM_RZQ_XMLFromFrame,
                                                     mdlFinalModules::Get_OM_RZQ_FrameFromXML, 0},
                                           RoundTrip{"Temperature", mdlFinalModules::Get_OM_CQZ_XMLFromFrame,
                                                     mdlFinalModules::Get_OM_CQZ_FrameFromXML, 0b10000001},
                                           RoundTrip{"DataLogger", mdlFinalModules::Get_OM_DQX_XMLFromFrame,
                                                     mdlFinalModules::Get_OM_DQX_FrameFromXML, 0b11110000}),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                             return std::string(info.param.family);
                         });

struct BitsCase
{
    const char* name;
    Codec codec;
    const char* bits;
    const char* expected;
};

void PrintTo(const BitsCase& c, std::ostream* os)
{
    *os << c.name;
}

// Covers the direction from bits to XML with exact texts, which the round trip can't do: it would
// not notice two codecs that agree on a wrong attribute name.
class BitsToXml : public ProfileCodecs, public ::testing::WithParamInterface<BitsCase>
{
};

TEST_P(BitsToXml, WritesTheFamilyAttributesInOrder)
{
    const BitsCase& c = GetParam();
    // The text is compared whole, so the order of the attributes, the single quotes and the blank
    // before "/>" all count.
    EXPECT_EQ(c.codec(QString::fromLatin1(c.bits)), QString::fromLatin1(c.expected));
    EXPECT_TRUE(display.shown.isEmpty());
}

// The pulse meter row "10010111" reads as four flags 1, 0, 0, 1, then 01 for DatalogMode 1, then
// 11 for NbCounters 4, the count being the two-bit code plus one. A flag is set by any digit but
// zero, so 2 and 9 give True. The data logger reads just the last four positions, so "-1.01001"
// works as 1001. A text that isn't eight characters long or isn't numeric gives an empty result
// and no error on the display.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitsToXml,
    ::testing::Values(
        BitsCase{"PulseMeter", mdlFinalModules::Get_OM_RZQ_XMLFromFrame, "10010111",
                 "<OperationModes ReedDetect='True' HighLeakDetect='False' LowLeakDetect='False' "
                 "WireCutDetect='True' DatalogMode='1' NbCounters='4' />"},
        BitsCase{"PulseMeterAnyDigitButZeroIsSet", mdlFinalModules::Get_OM_RZQ_XMLFromFrame, "20090100",
                 "<OperationModes ReedDetect='True' HighLeakDetect='False' LowLeakDetect='False' "
                 "WireCutDetect='True' DatalogMode='1' NbCounters='1' />"},
        // a two-bit field that is no code adds no attribute at all
        BitsCase{"PulseMeterFieldOutsideTheCodes", mdlFinalModules::Get_OM_RZQ_XMLFromFrame, "10012211",
                 "<OperationModes ReedDetect='True' HighLeakDetect='False' LowLeakDetect='False' "
                 "WireCutDetect='True' NbCounters='4' />"},
        BitsCase{"Temperature", mdlFinalModules::Get_OM_CQZ_XMLFromFrame, "11011011",
                 "<OperationModes Reserve='False' CumulLevelDetect='True' LowLevelDetect='False' "
                 "HighLevelDetect='True' DatalogMode='2' DatalogLoop='True' />"},
        BitsCase{"DataLogger", mdlFinalModules::Get_OM_DQX_XMLFromFrame, "11110110",
                 "<OperationModes SendAlarm='False' DatalogMode='True' PeriodicalEmission='True' "
                 "BatteryLifeAlarm='False' />"},
        BitsCase{"DataLoggerIgnoresThePositionsItDoesNotUse", mdlFinalModules::Get_OM_DQX_XMLFromFrame,
                 "-1.01001",
                 "<OperationModes SendAlarm='True' DatalogMode='False' PeriodicalEmission='False' "
                 "BatteryLifeAlarm='True' />"},
        BitsCase{"TooShort", mdlFinalModules::Get_OM_RZQ_XMLFromFrame, "0010", ""},
        BitsCase{"TooLong", mdlFinalModules::Get_OM_CQZ_XMLFromFrame, "100101110", ""},
        BitsCase{"Empty", mdlFinalModules::Get_OM_DQX_XMLFromFrame, "", ""},
        BitsCase{"NotNumeric", mdlFinalModules::Get_OM_RZQ_XMLFromFrame, "1001011x", ""}),
    [](const ::testing::TestParamInfo<BitsCase>& info) { return std::string(info.param.name); });

// "-1001011" passes both the length and the numeric check, and fails only when its first position
// is converted to a flag. That is why it is reported as a type mismatch, while a text such as
// "1001011x" is turned away silently before any flag is read.
TEST_F(ProfileCodecs, ANonDigitInAFlagPositionIsShownAndGivesNothing)
{
    // numeric as a whole, but the sign stands where a flag is read
    EXPECT_EQ(mdlFinalModules::Get_OM_RZQ_XMLFromFrame(QStringLiteral("-1001011")), QString());
    // One display with one error in it is expected. These two are ASSERT checks because the line
    // below indexes into the lists.
    ASSERT_EQ(display.shown.size(), 1);
    ASSERT_EQ(display.shown.at(0).size(), 1);
    const ShownError& e = display.shown.at(0).at(0);
    EXPECT_EQ(e.number, vb::errTypeMismatch);
    EXPECT_EQ(e.module, QStringLiteral("mdlFinalModules"));
    EXPECT_EQ(e.procedure, QStringLiteral("Get_OM_RZQ_XMLFromFrame"));
}

// --- XML to bits ---

struct XmlCase
{
    const char* name;
    Codec codec;
    const char* xml;
    const char* expected;
    // When this is 0 the two names that follow are not looked at and may stay empty.
    int shownNumber; // 0: nothing shown
    // Where the error arose, which isn't always the codec itself: malformed XML is reported by the
    // attribute reader in mdlFunctions.
    const char* shownModule;
    const char* shownProcedure;
};

void PrintTo(const XmlCase& c, std::ostream* os)
{
    *os << c.name;
}

class XmlToBits : public ProfileCodecs, public ::testing::WithParamInterface<XmlCase>
{
};

// Checks the resulting bits and, separately, whether an error was shown, since an empty result
// occurs both with and without one.
TEST_P(XmlToBits, ReadsTheFamilyLayout)
{
    const XmlCase& c = GetParam();
    EXPECT_EQ(c.codec(QString::fromLatin1(c.xml)), QString::fromLatin1(c.expected));
    if (c.shownNumber == 0) {
        EXPECT_TRUE(display.shown.isEmpty());
        return;
    }
    ASSERT_EQ(display.shown.size(), 1);
    // A codec reads several attributes from the same XML, yet a bad one must lead to a single
    // error, not one for each attribute.
    ASSERT_EQ(display.shown.at(0).size(), 1);
    const ShownError& e = display.shown.at(0).at(0);
    EXPECT_EQ(e.number, c.shownNumber);
    EXPECT_EQ(e.module, QLatin1String(c.shownModule));
    EXPECT_EQ(e.procedure, QLatin1String(c.shownProcedure));
    // The wording is fixed only for the XML format error; for a type mismatch the number and the
    // place are enough.
    if (c.shownNumber == 20098) {
        EXPECT_EQ(e.description, QStringLiteral("Invalid XML string format"));
    }
}

// Encodes as 1, 0, 1, 0 for the flags, 10 for DatalogMode 2 and 10 for NbCounters 3, which is
// stored as 3 - 1 = 2. Together that is "10101010".
const char* const kRzqFull = "<OperationModes ReedDetect='True' HighLeakDetect='False' LowLeakDetect='True' "
                             "WireCutDetect='False' DatalogMode='2' NbCounters='3' />";

// Flags accept True and False in any letter case and any number, where nonzero is set, so '-1' and
// '2.5' both give 1. A numeric field outside its range adds no bits, so DatalogMode 7 or
// NbCounters 5 leaves six characters instead of eight. A missing attribute or a DatalogMode that
// isn't numeric empties the whole result silently, while a flag such as 'yes' is shown as a type
// mismatch. Temperature writes 0 in its first and last places even when Reserve is True.
INSTANTIATE_TEST_SUITE_P(
    OperationModes, XmlToBits,
    ::testing::Values(
        XmlCase{"PulseMeter", mdlFinalModules::Get_OM_RZQ_FrameFromXML, kRzqFull, "10101010", 0, "", ""},
        // the level names, when a pulse meter gives them, win over the leak names
        XmlCase{
            "PulseMeterLevelNamesFirst", mdlFinalModules::Get_OM_RZQ_FrameFromXML,
            "<OperationModes ReedDetect='0' HighLevelDetect='True' HighLeakDetect='False' "
            "LowLevelDetect='False' LowLeakDetect='True' WireCutDetect='1' DatalogMode='0' NbCounters='1' />",
            "01010000", 0, "", ""},
        XmlCase{"PulseMeterFlagsInAnyCaseAndNumbers", mdlFinalModules::Get_OM_RZQ_FrameFromXML,
                "<OperationModes ReedDetect='TRUE' HighLeakDetect='false' LowLeakDetect='-1' "
                "WireCutDetect='2.5' DatalogMode='3' NbCounters='4' />",
                "10111111", 0, "", ""},
        XmlCase{"PulseMeterCountersOutOfRange", mdlFinalModules::Get_OM_RZQ_FrameFromXML,
                "<OperationModes ReedDetect='True' HighLeakDetect='False' LowLeakDetect='True' "
                "WireCutDetect='False' DatalogMode='2' NbCounters='5' />",
                "101010", 0, "", ""},
        XmlCase{"PulseMeterDatalogModeOutOfRange", mdlFinalModules::Get_OM_RZQ_FrameFromXML,
                "<OperationModes ReedDetect='True' HighLeakDetect='False' LowLeakDetect='True' "
                "WireCutDetect='False' DatalogMode='7' NbCounters='3' />",
                "101010", 0, "", ""},
        XmlCase{"PulseMeterDatalogModeNotNumeric", mdlFinalModules::Get_OM_RZQ_FrameFromXML,
                "<OperationModes ReedDetect='True' HighLeakDetect='False' LowLeakDetect='True' "
                "WireCutDetect='False' DatalogMode='two' NbCounters='3' />",
                "", 0, "", ""},
        XmlCase{
            "PulseMeterMissingAttribute", mdlFinalModules::Get_OM_RZQ_FrameFromXML,
            "<OperationModes ReedDetect='True' HighLeakDetect='False' LowLeakDetect='True' DatalogMode='2' "
            "NbCounters='3' />",
            "", 0, "", ""},
        XmlCase{"PulseMeterBadFlag", mdlFinalModules::Get_OM_RZQ_FrameFromXML,
                "<OperationModes ReedDetect='yes' HighLeakDetect='False' LowLeakDetect='True' "
                "WireCutDetect='False' DatalogMode='2' NbCounters='3' />",
                "", vb::errTypeMismatch, "mdlFinalModules", "Get_OM_RZQ_FrameFromXML"},
        XmlCase{"PulseMeterMalformedXml", mdlFinalModules::Get_OM_RZQ_FrameFromXML,
                "<OperationModes ReedDetect='1'", "", 20098, "mdlFunctions", "GetAttributeValueFromXML"},
        XmlCase{"Temperature", mdlFinalModules::Get_OM_CQZ_FrameFromXML,
                "<OperationModes Reserve='True' CumulLevelDetect='True' LowLevelDetect='False' "
                "HighLevelDetect='True' DatalogMode='1' DatalogLoop='True' />",
                "01010110", 0, "", ""},
        XmlCase{"TemperatureWithoutDatalogLoop", mdlFinalModules::Get_OM_CQZ_FrameFromXML,
                "<OperationModes CumulLevelDetect='True' LowLevelDetect='False' HighLevelDetect='True' "
                "DatalogMode='1' />",
                "", 0, "", ""},
        XmlCase{"DataLogger", mdlFinalModules::Get_OM_DQX_FrameFromXML,
                "<OperationModes SendAlarm='True' DatalogMode='False' PeriodicalEmission='True' "
                "BatteryLifeAlarm='True' />",
                "00001011", 0, "", ""},
        XmlCase{"DataLoggerBadFlag", mdlFinalModules::Get_OM_DQX_FrameFromXML,
                "<OperationModes SendAlarm='True' DatalogMode='2' PeriodicalEmission='on' "
                "BatteryLifeAlarm='True' />",
                "", vb::errTypeMismatch, "mdlFinalModules", "Get_OM_DQX_FrameFromXML"}),
    [](const ::testing::TestParamInfo<XmlCase>& info) { return std::string(info.param.name); });

// A second set for the same test; its own prefix allows names such as "PulseMeter" to appear
// again. The pulse meter status uses all eight places in attribute order. The other families leave
// places fixed at 0: the Sensor row puts its three true attributes in places 1, 4 and 8, giving
// "10010001", and the DataLogger row uses 1, 2 and 7, giving "11000010". As with the modes, a
// missing attribute gives an empty text without an error, while a bad flag or broken XML is shown.
INSTANTIATE_TEST_SUITE_P(
    Statuses, XmlToBits,
    ::testing::Values(
        XmlCase{"PulseMeter", mdlFinalModules::Get_AppStatus_RZQ_FrameFromXML,
                "<Status ReverseLeak='True' ReedFaultBORWireCutD='False' ReedFaultAORWireCutC='True' "
                "HighLeak='False' "
                "LowLeak='True' WireCutB='False' WireCutA='True' BatteryLife='False' />",
                "10101010", 0, "", ""},
        XmlCase{"Temperature", mdlFinalModules::Get_AppStatus_CQZ_FrameFromXML,
                "<Status ResetDetected='1' LowLevelSensor2='0' HighLevelSensor2='1' LowLevelSensor1='0' "
                "HighLevelSensor1='1' DetectedSensors='1' BatteryLife='1' />",
                "10101101", 0, "", ""},
        XmlCase{
            "Sensor", mdlFinalModules::Get_AppStatus_PZQ_FrameFromXML,
            "<Status ResetDetected='True' LowLevelSensor='True' HighLevelSensor='False' SensorFault='False' "
            "BatteryLife='True' />",
            "10010001", 0, "", ""},
        XmlCase{
            "SensorFault", mdlFinalModules::Get_AppStatus_PZQ_FrameFromXML,
            "<Status ResetDetected='False' LowLevelSensor='False' HighLevelSensor='True' SensorFault='True' "
            "BatteryLife='False' />",
            "00001010", 0, "", ""},
        XmlCase{"DataLogger", mdlFinalModules::Get_AppStatus_DQX_FrameFromXML,
                "<Status ResetDetected='True' TORConflictDetect='True' InputUnstable='True' "
                "BatteryLife='False' />",
                "11000010", 0, "", ""},
        XmlCase{"DataLoggerWithoutInputUnstable", mdlFinalModules::Get_AppStatus_DQX_FrameFromXML,
                "<Status ResetDetected='True' TORConflictDetect='True' BatteryLife='False' />", "", 0, "",
                ""},
        XmlCase{"TemperatureBadFlag", mdlFinalModules::Get_AppStatus_CQZ_FrameFromXML,
                "<Status ResetDetected='1' LowLevelSensor2='0' HighLevelSensor2='1' LowLevelSensor1='0' "
                "HighLevelSensor1='1' DetectedSensors='maybe' BatteryLife='1' />",
                "", vb::errTypeMismatch, "mdlFinalModules", "Get_AppStatus_CQZ_FrameFromXML"},
        XmlCase{"SensorNotXml", mdlFinalModules::Get_AppStatus_PZQ_FrameFromXML, "Status ResetDetected=True",
                "", 20098, "mdlFunctions", "GetAttributeValueFromXML"}),
    [](const ::testing::TestParamInfo<XmlCase>& info) { return std::string(info.param.name); });

// The codec doesn't insist on the name or the level of the element that carries the attributes.
// Here the root has none of its own and the result is still "10000001", the first place for
// ResetDetected and the last for BatteryLife.
TEST_F(ProfileCodecs, AttributesAreFoundInChildElementsToo)
{
    // a status wrapped by a reader still encodes: attributes are found depth-first
    const QString wrapped = QStringLiteral("<Answer><Status ResetDetected='True' TORConflictDetect='False' "
                                           "InputUnstable='False' BatteryLife='True' />"
                                           "</Answer>");
    EXPECT_EQ(mdlFinalModules::Get_AppStatus_DQX_FrameFromXML(wrapped), QStringLiteral("10000001"));
}

} // namespace
