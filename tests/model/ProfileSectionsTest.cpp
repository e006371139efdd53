// The end-module profile: driver answers handed to the section their root names, decoded into
// typed fields, kept for serializing again and, with a record, encoded into it and stored.
#include "core/colErreurs.h"
#include "core/mdlFunctions.h"
#include "model/DriverAnswer.h"
#include "model/ModuleFinalWriter.h"
#include "model/clsMdlAlarmSettings.h"
#include "model/clsMdlApplicationStatus.h"
#include "model/clsMdlDatalogSettings.h"
#include "model/clsMdlDate.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsMdlThreshold.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/colThreshold.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"
#include "support/FakeErrorDisplay.h"
#include "support/InstalledSeam.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One call to the writer as it stood when it arrived. The pointer serves only to compare identity
// and owns nothing; the two texts are copies, so later changes to the record do not reach them.
struct Stored
{
    const clsModuleFinal* module;
    QString operationMode;
    QString alarmStatus;
};

// Stands in for the database behind the store. The tests read its list to learn whether a record
// was stored, how often, and with which texts, and can make the store fail.
class FakeWriter : public ModuleFinalWriter
{
public:
    FakeWriter() = default;
    // The seam member below is built from this object's own address, so a second object with a
    // copied member would be tied to the wrong writer. Deleting the copy operations also leaves
    // the class without moves.
    FakeWriter(const FakeWriter&) = delete;
    FakeWriter& operator=(const FakeWriter&) = delete;

    // The call is noted before its outcome is chosen, so a refused store also counts in the list.
    // AFailedStoreReachesOnlyTheLog relies on that to see one attempt.
    bool ModuleFinalUpdate(clsModuleFinal& module, colErreurs& errors) override
    {
        // Both texts are copied here, at the moment of the store. Comparing them later with the
        // record shows that it was encoded before the writer was called and not changed
        // afterwards.
        stored.append({&module, module.strOperationMode, module.strAlarmStatus});
        if (!succeed)
            errors.Add(0, QStringLiteral("disk full"), QStringLiteral("mdlDatabaseFunctions"),
                       QStringLiteral("ModuleFinalUpdate"), NowText());
        return succeed;
    }
    QList<Stored> stored;
    // Stores succeed unless a test clears this, which it must do before handing over the answer.
    bool succeed = true;

private:
    // Declared last so that the list and the flag already exist when the seam is given this
    // object, and so that the seam member is the first to be destroyed.
    testsupport::InstalledSeam<ModuleFinalWriter> m_installed{this};
};

// GoogleTest builds a new fixture for each test and each parameter, so the display starts with
// nothing shown. A test that loops over several answers has to clear it itself.
class Profile : public ::testing::Test
{
protected:
    // The one list shown holds one record with these names.
    void expectOneShown(qint32 number, const QString& module, const QString& procedure)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The two size
        // checks come first because the indexing below needs one list with one record in it.
        ASSERT_EQ(display.shown.size(), 1);
        ASSERT_EQ(display.shown.at(0).size(), 1);
        const testsupport::ShownError& e = display.shown.at(0).at(0);
        EXPECT_EQ(e.number, number);
        EXPECT_EQ(e.module, module);
        EXPECT_EQ(e.procedure, procedure);
    }
    testsupport::FakeErrorDisplay display;
};

// An end module whose address carries the type code.
std::shared_ptr<clsModuleFinal> moduleOfType(int typeCode)
{
    auto module = std::make_shared<clsModuleFinal>();
    // The type code is written as two zero-padded hex digits behind the leading 00, so 0x05
    // becomes 05 and 0x16 stays 16. The address is the only thing set here to tell the families
    // apart.
    module->setStrAdresseRadio(QStringLiteral("00%1000001A2").arg(typeCode, 2, 16, QLatin1Char('0')));
    return module;
}

platform::XmlDocument documentOf(const QString& text)
{
    platform::XmlDocument document;
    // ASSERT cannot be used in a function that returns a value. A text that does not load is
    // therefore reported with its content, and the document is returned all the same.
    EXPECT_TRUE(document.loadXML(text)) << qPrintable(text);
    return document;
}

QString attributeOf(const QString& xml, const char* name)
{
    return mdlFunctions::GetAttributeValueFromXML(xml, QLatin1String(name));
}

// The six sections seen from the profile, by field name.
struct SectionView
{
    // The route and kept cases refer to a section by this exact spelling, and the comparison is
    // case-sensitive.
    const char* name;
    // The section is fetched from the profile at each call, so a view also sees a section that a
    // setter has put in place of the first one.
    std::function<bool(const clsModuleProfile&)> isUpdated;
    std::function<QString(const clsModuleProfile&)> xml;
};

const QList<SectionView>& sectionViews()
{
    // Built once on first use and kept until the program ends, which is what lets viewOf hand out
    // references into it.
    static const QList<SectionView> kViews = {
        {"DatalogSettings", [](const clsModuleProfile& p) { return p.DatalogSettings()->isUpdated(); },
         [](const clsModuleProfile& p) { return p.DatalogSettings()->XML(); }},
        {"OperationMode", [](const clsModuleProfile& p) { return p.OperationMode()->isUpdated(); },
         [](const clsModuleProfile& p) { return p.OperationMode()->XML(); }},
        {"ApplicationStatus", [](const clsModuleProfile& p) { return p.ApplicationStatus()->isUpdated(); },
         [](const clsModuleProfile& p) { return p.ApplicationStatus()->XML(); }},
        {"ThresholdData", [](const clsModuleProfile& p) { return p.ThresholdData()->isUpdated(); },
         [](const clsModuleProfile& p) { return p.ThresholdData()->XML(); }},
        {"AlarmSettings", [](const clsModuleProfile& p) { return p.AlarmSettings()->isUpdated(); },
         [](const clsModuleProfile& p) { return p.AlarmSettings()->XML(); }},
        {"DateModule", [](const clsModuleProfile& p) { return p.DateModule()->isUpdated(); },
         [](const clsModuleProfile& p) { return p.DateModule()->XML(); }},
    };
    return kViews;
}

const SectionView& viewOf(const char* name)
{
    for (const SectionView& view : sectionViews())
        if (qstrcmp(view.name, name) == 0) return view;
    // A misspelt name fails the test here. The first view is returned only because a reference has
    // to refer to something, and its result no longer matters.
    ADD_FAILURE() << "no section " << name;
    return sectionViews().first();
}

// The flags alternate between True and False and the two numbers differ, so a layout that read a
// neighbouring attribute would tend to give another text. The temperature layout cannot use this
// answer, since it carries no Reserve, for one.
const char* const kPulseOperationMode =
    "<OperationModes ReedDetect='True' HighLeakDetect='False' "
    "LowLeakDetect='True' WireCutDetect='False' DatalogMode='2' NbCounters='3' />";
// Taken in the order written, with 3 as 11, the values give 0110111. The text expected from the
// temperature layout is these seven bits followed by one 0: 01101110.
const char* const kTemperatureOperationMode = "<OperationModes Reserve='False' CumulLevelDetect='True' "
                                              "LowLevelDetect='True' HighLevelDetect='False' DatalogMode='3' "
                                              "DatalogLoop='True' />";
// DatalogMode is a flag here, not a number, and the presence of PeriodicalEmission marks it as
// one. The four flags give 1101 in the order written, which the expected 00001101 holds behind
// four zeros.
const char* const kLoggerOperationMode = "<OperationModes SendAlarm='True' DatalogMode='True' "
                                         "PeriodicalEmission='False' BatteryLifeAlarm='True' />";
// Eight flags for eight bits: in the order written they read 0, 1, 0, 1, 1, 0, 0, 1, which is the
// expected 01011001.
const char* const kPulseStatus =
    "<Status ReverseLeak='False' ReedFaultBORWireCutD='True' "
    "ReedFaultAORWireCutC='False' HighLeak='True' LowLeak='True' WireCutB='False' "
    "WireCutA='False' BatteryLife='True' />";
// Seven flags, 1001010 in the order written. The expected text has one more 0 at its end:
// 10010100.
const char* const kTemperatureStatus =
    "<Status ResetDetected='True' LowLevelSensor2='False' "
    "HighLevelSensor2='False' LowLevelSensor1='True' HighLevelSensor1='False' "
    "DetectedSensors='True' BatteryLife='False' />";
// The level names carry no digit, unlike LowLevelSensor1 and HighLevelSensor1 above. The codec for
// the sensor modules reads them, but no flag of the status section does.
const char* const kSensorStatus =
    "<Status ResetDetected='False' LowLevelSensor='False' HighLevelSensor='True' "
    "SensorFault='True' BatteryLife='True' />";

// --- Dispatch by root ---

struct RouteCase
{
    const char* name;
    const char* answer;
    const char* section; // empty: no section takes it
};

// GoogleTest finds this through the parameter's type, so it has to stand in the same namespace.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileRouting : public Profile, public ::testing::WithParamInterface<RouteCase>
{
};

TEST_P(ProfileRouting, TheRootNamesTheOneSectionThatTakesTheAnswer)
{
    const RouteCase& c = GetParam();
    clsModuleProfile profile;
    // No record is passed, so nothing is encoded or stored and the test sees routing alone.
    profile.UpdateDates(QString::fromLatin1(c.answer), nullptr);
    // All six sections are checked, not just the expected one, so an answer that reached two of
    // them would fail. An empty section name equals none of the view names, and the same line then
    // demands that no section was updated.
    for (const SectionView& view : sectionViews())
        EXPECT_EQ(view.isUpdated(profile), qstrcmp(view.name, c.section) == 0) << view.name;
    EXPECT_TRUE(display.shown.isEmpty());
}

// Each root holds an attribute or a child, because an empty root is refused before routing and
// shows an error. The threshold roots carry two attributes, since a single one would break off
// inside a pair and be shown too. An unknown root with content, such as Index, is passed over
// without an error. The case names become part of the test names, so they must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Roots, ProfileRouting,
    ::testing::Values(
        RouteCase{"AlarmConfiguration", "<AlarmConfiguration A='1' />", "AlarmSettings"},
        RouteCase{"Status", "<Status A='1' />", "ApplicationStatus"},
        RouteCase{"DatalogPeriod", "<DatalogPeriod A='1' />", "DatalogSettings"},
        RouteCase{"WeeklyDatalog", "<WeeklyDatalog A='1' />", "DatalogSettings"},
        RouteCase{"MonthlyDatalog", "<MonthlyDatalog A='1' />", "DatalogSettings"},
        RouteCase{"OperationModes", "<OperationModes A='1' />", "OperationMode"},
        RouteCase{"HighLevelSensor", "<HighLevelSensor A='1' B='2' />", "ThresholdData"},
        RouteCase{"LowLevelSensor", "<LowLevelSensor A='1' B='2' />", "ThresholdData"},
        RouteCase{"HighLeak", "<HighLeak A='1' B='2' />", "ThresholdData"},
        RouteCase{"LowLeak", "<LowLeak A='1' B='2' />", "ThresholdData"},
        RouteCase{"HighLeakFlowmeter", "<HighLeakFlowmeter A='1' B='2' />", "ThresholdData"},
        RouteCase{"LowLeakFlowmeter", "<LowLeakFlowmeter A='1' B='2' />", "ThresholdData"},
        RouteCase{"FourInputsLowLeak", "<FourInputsLowLeak A='1' B='2' />", "ThresholdData"},
        RouteCase{"FourInputsHighLeak", "<FourInputsHighLeak A='1' B='2' />", "ThresholdData"},
        RouteCase{"Date", "<Date A='1' />", "DateModule"},
        RouteCase{"PrefixedRootByItsLocalName", "<q:Status xmlns:q='urn:q' q:A='1' />", "ApplicationStatus"},
        RouteCase{"DeclarationBeforeTheRoot", "<?xml version='1.0'?><Date DayNumber='2' />", "DateModule"},
        RouteCase{"LetterCaseCounts", "<status A='1' />", ""},
        RouteCase{"UnknownRoot", "<Index Value='12' />", ""},
        RouteCase{"ChildElementsDoNotRoute", "<Answer><Status A='1' /></Answer>", ""}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// An answer whose root holds nothing reaches no section, nor the record a section mirrors.
TEST_F(Profile, AnAnswerWhoseRootHoldsNothingIsRefusedAndKeepsTheRecord)
{
    FakeWriter writer;
    // PulseWeight is no root of the routing cases, yet it is refused in the same way as the
    // others. The check for an empty root therefore does not depend on whether a section would
    // take the answer.
    for (const char* root : {"AlarmConfiguration", "Status", "DatalogPeriod", "WeeklyDatalog",
                             "MonthlyDatalog", "OperationModes", "HighLevelSensor", "LowLevelSensor",
                             "HighLeak", "FourInputsHighLeak", "Date", "PulseWeight"}) {
        SCOPED_TRACE(root);
        // The display lives as long as the test, while the profile and the record are new in each
        // round. Without clearing, the second root would find two lists shown and fail
        // expectOneShown.
        display.shown.clear();
        clsModuleProfile profile;
        auto module = moduleOfType(0x16);
        // Both columns start with a text, so a store path that cleared or encoded them would be
        // noticed below.
        module->strAlarmStatus = QStringLiteral("kept");
        module->strOperationMode = QStringLiteral("11110000");
        // The refusal is visible to the caller as false, in addition to the error that is shown.
        EXPECT_FALSE(profile.UpdateDates(QStringLiteral("<%1 />").arg(QLatin1String(root)), module));
        for (const SectionView& view : sectionViews())
            EXPECT_FALSE(view.isUpdated(profile)) << view.name;
        expectOneShown(20942, QStringLiteral("clsModuleProfile"), QStringLiteral("UpdateDates"));
        EXPECT_EQ(module->strAlarmStatus, QStringLiteral("kept"));
        EXPECT_EQ(module->strOperationMode, QStringLiteral("11110000"));
    }
}

// An answer over the answer bound is not parsed at all.
TEST_F(Profile, AnAnswerOverTheBoundIsRefusedUnparsed)
{
    clsModuleProfile profile;
    // The padding alone has kMaxChars characters, so the markup around it takes the text over the
    // bound. The answer is otherwise well formed, with a known root and a readable flag, which
    // leaves its length as the reason for the refusal.
    const QString answer = QStringLiteral("<Status BatteryLife='True' Pad='") +
                           QString(DriverAnswer::kMaxChars, QLatin1Char('x')) + QStringLiteral("' />");
    EXPECT_FALSE(profile.UpdateDates(answer, nullptr));
    for (const SectionView& view : sectionViews())
        EXPECT_FALSE(view.isUpdated(profile)) << view.name;
    // The number is the one malformed text gives, so a caller cannot tell the two refusals apart
    // by it.
    expectOneShown(20098, QStringLiteral("clsModuleProfile"), QStringLiteral("UpdateDates"));
}

class MalformedAnswer : public Profile, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(MalformedAnswer, ShowsInvalidXmlAndChangesNothing)
{
    FakeWriter writer;
    clsModuleProfile profile;
    // An untouched profile gives the texts to compare with. The sections must still serialize as
    // new ones do, which a cleared update mark alone would not prove.
    const clsModuleProfile fresh;
    auto module = moduleOfType(0x16);
    module->strOperationMode = QStringLiteral("11110000");
    profile.UpdateDates(QString::fromLatin1(GetParam()), module);
    // The error is shown under the profile's name, since the text fails before any section has
    // been chosen.
    expectOneShown(20098, QStringLiteral("clsModuleProfile"), QStringLiteral("UpdateDates"));
    EXPECT_EQ(display.shown.at(0).at(0).description, QStringLiteral("Invalid XML string format"));
    for (const SectionView& view : sectionViews()) {
        EXPECT_FALSE(view.isUpdated(profile)) << view.name;
        EXPECT_EQ(view.xml(profile), view.xml(fresh)) << view.name;
    }
    EXPECT_EQ(module->strOperationMode, QStringLiteral("11110000"));
    EXPECT_TRUE(writer.stored.isEmpty());
}

// Each text breaks the XML rules in its own way: nothing at all, a tag left open, no markup, an
// end tag of another name, two roots, and one attribute given twice. The two-root text also shows
// the order of the checks: both its elements are empty, yet it gets 20098 for bad XML and not
// 20942 for an empty root.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedAnswer,
                         ::testing::Values("", "<OperationModes ReedDetect='True'", "OperationModes",
                                           "<Status></Date>", "<Status /><Date />",
                                           "<Status A='1' A='2' />"));

TEST_F(Profile, ASectionSetToNothingCannotTakeItsAnswer)
{
    clsModuleProfile profile;
    // The profile accepts a null section without complaint, and the error comes only when an
    // answer needs it. It is then shown as the profile's error and not the section's, as there is
    // no section to raise it.
    profile.setDateModule(nullptr);
    profile.UpdateDates(QStringLiteral("<Date DayNumber='1' />"), nullptr);
    expectOneShown(vb::errObjectNotSet, QStringLiteral("clsModuleProfile"), QStringLiteral("UpdateDates"));
    EXPECT_FALSE(profile.OperationMode()->isUpdated());
}

TEST_F(Profile, GetsGiveTheSectionsThemselvesAndSetsReplaceThem)
{
    clsModuleProfile profile;
    // The profile shares its section, so this pointer sees what later answers write without being
    // fetched again.
    const auto section = profile.AlarmSettings();
    profile.UpdateDates(QStringLiteral("<AlarmConfiguration AlarmsHops='2' />"), nullptr);
    EXPECT_EQ(section->AlarmsHops(), 2);
    auto replacement = std::make_shared<clsMdlAlarmSettings>();
    profile.setAlarmSettings(replacement);
    profile.UpdateDates(QStringLiteral("<AlarmConfiguration AlarmsHops='3' />"), nullptr);
    EXPECT_EQ(replacement->AlarmsHops(), 3);
    // After the replacement the old section is out of the profile's reach but still alive through
    // this pointer. It keeps the 2 of the first answer, while the 3 went to the new one.
    EXPECT_EQ(section->AlarmsHops(), 2);
}

TEST_F(Profile, AnAnswerChangesOnlyItsOwnProfilesSections)
{
    // Every section of a kind starts from one blank; what one profile is told stays its own.
    clsModuleProfile answered;
    clsModuleProfile blank;
    // Taken before the first answer, in the order date, threshold, data log. The comparisons below
    // go by these positions.
    const QString before[] = {blank.DateModule()->XML(), blank.ThresholdData()->XML(),
                              blank.DatalogSettings()->XML()};
    for (const char* answer : {"<Date DayNumber='1' />", "<HighLeak HighLeakA='3' HighLeakPeriodA='4' />",
                               "<DatalogPeriod Unit='1' />"})
        answered.UpdateDates(QString::fromLatin1(answer), nullptr);
    // The answered profile has to differ first; otherwise the equalities that follow would hold
    // even if the answers had changed nothing.
    EXPECT_NE(answered.DateModule()->XML(), before[0]);
    EXPECT_NE(answered.ThresholdData()->XML(), before[1]);
    EXPECT_NE(answered.DatalogSettings()->XML(), before[2]);
    EXPECT_EQ(blank.DateModule()->XML(), before[0]);
    EXPECT_EQ(blank.ThresholdData()->XML(), before[1]);
    EXPECT_EQ(blank.DatalogSettings()->XML(), before[2]);
    // A profile made after the answers starts from the same text, so the shared blank itself was
    // not written to.
    EXPECT_EQ(clsModuleProfile().ThresholdData()->XML(), before[1]);
}

// --- Answers with a record: each family's layout into the record, which is stored ---

struct FamilyCase
{
    const char* name;
    // Goes into the record's address through moduleOfType, and must fit two hex digits.
    int typeCode;
    const char* answer;
    const char* expectedOperationMode; // the record held "11111111" before
    const char* expectedAlarmStatus;   // the record held "11111111" before
};

void PrintTo(const FamilyCase& c, std::ostream* os)
{
    *os << c.name;
}

// The operating-mode and the status cases share this fixture and one test body. Each case names
// the expected text of both columns, so a change in the wrong column is caught as well.
class FamilyLayouts : public Profile, public ::testing::WithParamInterface<FamilyCase>
{
};

TEST_P(FamilyLayouts, TheRecordTakesItsFamilysBitTextAndIsStored)
{
    const FamilyCase& c = GetParam();
    FakeWriter writer;
    clsModuleProfile profile;
    auto module = moduleOfType(c.typeCode);
    // Both columns start filled with ones, which keeps three outcomes apart: encoded bits, the
    // empty text of a layout that lacked an attribute, and a column left alone.
    module->strOperationMode = module->strAlarmStatus = QStringLiteral("11111111");
    profile.UpdateDates(QString::fromLatin1(c.answer), module);
    EXPECT_EQ(module->strOperationMode, QLatin1String(c.expectedOperationMode));
    EXPECT_EQ(module->strAlarmStatus, QLatin1String(c.expectedAlarmStatus));
    // The record is stored once in every case, also when its family has no layout and the text did
    // not change.
    ASSERT_EQ(writer.stored.size(), 1);
    EXPECT_EQ(writer.stored.at(0).module, module.get());
    // The writer copied the texts when it was called. Equality with the record now means that the
    // column was filled before the store.
    EXPECT_EQ(writer.stored.at(0).operationMode, module->strOperationMode);
    EXPECT_EQ(writer.stored.at(0).alarmStatus, module->strAlarmStatus);
    EXPECT_TRUE(display.shown.isEmpty());
}

// Must be the same text that the test body puts into both columns beforehand.
const char* const kUnchanged = "11111111";

// A layout that finds its attributes writes eight bits. If one is missing, as when a temperature
// module is given the pulse answer, the column becomes empty. If the type has no layout, the
// column keeps 11111111. The names in the answer must match the layout of the type, so the answer
// is chosen by family and not by root, which is the same throughout.
INSTANTIATE_TEST_SUITE_P(
    OperationModes, FamilyLayouts,
    ::testing::Values(FamilyCase{"Rivlo", 0x16, kPulseOperationMode, "10101010", kUnchanged},
                      FamilyCase{"RivloUS", 0x30, kPulseOperationMode, "10101010", kUnchanged},
                      FamilyCase{"Rivlo4800", 0x34, kPulseOperationMode, "10101010", kUnchanged},
                      FamilyCase{"RivloSerialInterface", 0x4B, kPulseOperationMode, "10101010", kUnchanged},
                      FamilyCase{"VyxFlowmeter", 0x05, kPulseOperationMode, "10101010", kUnchanged},
                      FamilyCase{"VyxThermeter", 0x06, kTemperatureOperationMode, "01101110", kUnchanged},
                      FamilyCase{"CaldenPT100", 0x29, kTemperatureOperationMode, "01101110", kUnchanged},
                      FamilyCase{"CaldenDallasUS", 0x33, kTemperatureOperationMode, "01101110", kUnchanged},
                      // the sensor modules share the temperature layout for their operating mode
                      FamilyCase{"Presko05V", 0x22, kTemperatureOperationMode, "01101110", kUnchanged},
                      FamilyCase{"PreskoUS420mA", 0x36, kTemperatureOperationMode, "01101110", kUnchanged},
                      FamilyCase{"PreskoOhm", 0x3A, kTemperatureOperationMode, "01101110", kUnchanged},
                      FamilyCase{"Datrix", 0x1E, kLoggerOperationMode, "00001101", kUnchanged},
                      // an attribute the layout needs is missing: the empty text is stored
                      FamilyCase{"CaldenGivenAPulseAnswer", 0x19, kPulseOperationMode, "", kUnchanged},
                      FamilyCase{"RivloNBX2HasNoLayout", 0x60, kPulseOperationMode, kUnchanged, kUnchanged},
                      FamilyCase{"UnknownModule", 0xEE, kPulseOperationMode, kUnchanged, kUnchanged}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

// Type 0x3A shows that the two columns choose their layouts separately: its operating mode is read
// like a temperature module's, its status is not. The two Datrix cases differ only in
// InputUnstable. With it the text is 10000011, without it the whole text is empty and not just one
// bit.
INSTANTIATE_TEST_SUITE_P(
    Statuses, FamilyLayouts,
    ::testing::Values(FamilyCase{"Rivlo", 0x16, kPulseStatus, kUnchanged, "01011001"},
                      FamilyCase{"VyxFlowmeter", 0x05, kPulseStatus, kUnchanged, "01011001"},
                      FamilyCase{"CaldenPT1000", 0x28, kTemperatureStatus, kUnchanged, "10010100"},
                      FamilyCase{"VyxThermeter", 0x06, kTemperatureStatus, kUnchanged, "10010100"},
                      FamilyCase{"Presko420mA", 0x23, kSensorStatus, kUnchanged, "00001011"},
                      FamilyCase{"PreskoUS05V", 0x37, kSensorStatus, kUnchanged, "00001011"},
                      // unlike its operating mode, a sensor module's status has a layout of its own
                      FamilyCase{"PreskoOhm", 0x3A, kSensorStatus, kUnchanged, "00001011"},
                      FamilyCase{
                          "DatrixWithoutInputUnstable", 0x1E,
                          "<Status ResetDetected='True' TORConflictDetect='False' BatteryLife='True' />",
                          kUnchanged, ""},
                      FamilyCase{"Datrix", 0x1E,
                                 "<Status ResetDetected='True' TORConflictDetect='False' "
                                 "InputUnstable='True' BatteryLife='True' />",
                                 kUnchanged, "10000011"},
                      FamilyCase{"UnknownModule", 0xEE, kPulseStatus, kUnchanged, kUnchanged}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

TEST_F(Profile, WithoutARecordOnlyTheSectionChanges)
{
    // Installed although no store is expected: its empty list is the proof that nothing was
    // stored.
    FakeWriter writer;
    clsModuleProfile profile;
    profile.UpdateDates(QString::fromLatin1(kPulseOperationMode), nullptr);
    profile.UpdateDates(QString::fromLatin1(kPulseStatus), nullptr);
    EXPECT_TRUE(profile.OperationMode()->ReedDetect());
    EXPECT_TRUE(profile.ApplicationStatus()->HighLeak());
    EXPECT_TRUE(writer.stored.isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Profile, TheRecordIsStoredOnlyThroughTheSectionsThatMirrorItsColumns)
{
    FakeWriter writer;
    clsModuleProfile profile;
    auto module = moduleOfType(0x16);
    // The record is handed over with every answer, so its absence cannot be the reason for the
    // empty list. Of the six sections, only the operating mode and the status pass the record on
    // to the writer.
    for (const char* answer :
         {"<AlarmConfiguration AlarmsHops='1' />", "<Date DayNumber='1' />",
          "<HighLeak HighLeakA='3' HighLeakPeriodA='4' />", "<DatalogPeriod Unit='1' />"})
        profile.UpdateDates(QString::fromLatin1(answer), module);
    EXPECT_TRUE(writer.stored.isEmpty());
}

TEST_F(Profile, AFailedStoreReachesOnlyTheLog)
{
    FakeWriter writer;
    // The writer now returns false and adds an error to the collection it is given. That error
    // must not turn up on the display.
    writer.succeed = false;
    clsModuleProfile profile;
    auto module = moduleOfType(0x16);
    profile.UpdateDates(QString::fromLatin1(kPulseOperationMode), module);
    EXPECT_EQ(writer.stored.size(), 1);
    // Nothing is rolled back when the store fails: the record keeps the newly encoded text and the
    // section stays marked as updated.
    EXPECT_EQ(module->strOperationMode, QStringLiteral("10101010"));
    EXPECT_TRUE(profile.OperationMode()->isUpdated());
    EXPECT_TRUE(display.shown.isEmpty());
}

// The first of the pair is the answer, the second the class whose name the shown error must carry.
class StoreWithoutWriter : public Profile,
                           public ::testing::WithParamInterface<std::pair<const char*, const char*>>
{
};

TEST_P(StoreWithoutWriter, IsShownAsNotDoneNeverAsDone)
{
    // A writer left installed by something else would let the store succeed and make the test
    // pointless, so it stops here in that case.
    ASSERT_FALSE(ModuleFinalWriterSeam::installed());
    clsModuleProfile profile;
    auto module = moduleOfType(0x16);
    profile.UpdateDates(QString::fromLatin1(GetParam().first), module);
    // A missing writer is shown to the user, whereas a writer that reports failure is not. The
    // error comes from the section, which is where the store is attempted, and not from the
    // profile.
    expectOneShown(vb::errObjectNotSet, QString::fromLatin1(GetParam().second),
                   QStringLiteral("UpdateDates"));
}

INSTANTIATE_TEST_SUITE_P(Sections, StoreWithoutWriter,
                         ::testing::Values(std::make_pair(kPulseOperationMode, "clsMdlOperationMode"),
                                           std::make_pair(kPulseStatus, "clsMdlApplicationStatus")));

// --- What a section keeps of its answer ---

struct KeptCase
{
    const char* name;
    const char* answer;
    // Looked up through viewOf, so it must be one of the names listed there.
    const char* section;
    const char* otherSlot; // a slot of the section that the answer must leave in place, or empty
};

void PrintTo(const KeptCase& c, std::ostream* os)
{
    *os << c.name;
}

class SerializedAgain : public Profile, public ::testing::WithParamInterface<KeptCase>
{
};

TEST_P(SerializedAgain, KeepsEveryAttributeTheSectionDoesNotOwn)
{
    const KeptCase& c = GetParam();
    clsModuleProfile profile;
    profile.UpdateDates(QString::fromLatin1(c.answer), nullptr);
    const QString xml = viewOf(c.section).xml(profile);
    // Vendor and Firmware are attributes the sections have no field for. Finding them again means
    // that the answer itself is kept, and not a text rebuilt from the typed fields.
    EXPECT_EQ(attributeOf(xml, "Vendor"), QStringLiteral("kept"));
    EXPECT_EQ(attributeOf(xml, "Firmware"), QStringLiteral("2.1"));
    // An empty string has the terminating zero as its first character, so this is false for
    // sections that hold a single element.
    if (*c.otherSlot) {
        EXPECT_TRUE(xml.contains(QLatin1String(c.otherSlot))) << qPrintable(xml);
    }
    // and what is serialized loads again as the same answer
    platform::XmlDocument again;
    EXPECT_TRUE(again.loadXML(xml));
    EXPECT_TRUE(display.shown.isEmpty());
}

// The order of the attributes matters in the ThresholdData case. Its values are taken by position,
// and text found where a level or a time is read ends in a type mismatch, so the word kept has to
// stand last. The empty Date in the DateModule case keeps date reading out of the test.
INSTANTIATE_TEST_SUITE_P(
    Sections, SerializedAgain,
    ::testing::Values(
        KeptCase{"OperationMode", "<OperationModes Vendor='kept' ReedDetect='True' Firmware='2.1' />",
                 "OperationMode", ""},
        KeptCase{"ApplicationStatus", "<Status BatteryLife='True' Vendor='kept' Firmware='2.1' />",
                 "ApplicationStatus", ""},
        KeptCase{"AlarmSettings", "<AlarmConfiguration Vendor='kept' AlarmsHops='1' Firmware='2.1' />",
                 "AlarmSettings", ""},
        KeptCase{"DatalogSettings", "<WeeklyDatalog Vendor='kept' DayOfWeekOrMonth='3' Firmware='2.1' />",
                 "DatalogSettings", "<DatalogPeriod"},
        // decoded by position: the foreign attributes stand where no pair is read
        KeptCase{"ThresholdData", "<LowLeak LowLeakA='1' Firmware='2.1' Vendor='kept' />", "ThresholdData",
                 "<HighLevel"},
        KeptCase{"DateModule", "<Date Date='' DayNumber='1' Vendor='kept' Firmware='2.1' />", "DateModule",
                 ""}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// --- Operating-mode section ---

TEST_F(Profile, OperationModeFreshSection)
{
    clsMdlOperationMode section;
    EXPECT_FALSE(section.isUpdated());
    EXPECT_EQ(section.NbCounters(), 0);
    EXPECT_EQ(section.DatalogMode(), 0);
    EXPECT_FALSE(section.Reserve() || section.DatalogLoop() || section.HighLevelDetect() ||
                 section.LowLevelDetect() || section.WireCutDetect() || section.ReedDetect() ||
                 section.CumulLevelDetect() || section.BatteryLifeAlarm() || section.PeriodicalEmission() ||
                 section.DatalogModeDQX() || section.SendAlarm());
    // An attribute without a value reads as an empty text, so this line alone cannot show that the
    // attribute is there. The search for its name on the next line does.
    EXPECT_EQ(attributeOf(section.XML(), "CumulLevelDetect"), QString());
    EXPECT_TRUE(section.XML().contains(QLatin1String("CumulLevelDetect")));
}

TEST_F(Profile, OperationModeFieldsChangeOnlyWhenTheirAttributeHasAValue)
{
    clsModuleProfile profile;
    // Everything is set to true or to a number other than zero first, so that a field wrongly
    // cleared by the second answer would show.
    profile.UpdateDates(
        QStringLiteral("<OperationModes ReedDetect='True' HighLeakDetect='True' LowLeakDetect='True' "
                       "WireCutDetect='True' DatalogMode='3' NbCounters='4' DatalogLoop='True' />"),
        nullptr);
    const auto section = profile.OperationMode();
    // The answer said HighLeakDetect and LowLeakDetect. The leak names of the pulse meters fill
    // the same two fields as the level names.
    EXPECT_TRUE(section->HighLevelDetect());
    EXPECT_TRUE(section->LowLevelDetect());
    profile.UpdateDates(QStringLiteral("<OperationModes ReedDetect='' HighLeakDetect='' NbCounters='' "
                                       "DatalogMode='three' LowLevelDetect='False' />"),
                        nullptr);
    // Three ways of saying nothing leave a field as it was: an empty value, an absent attribute,
    // and for DatalogMode a text that is no number. Only LowLevelDetect had a usable value, and it
    // changed.
    EXPECT_TRUE(section->ReedDetect());
    EXPECT_TRUE(section->HighLevelDetect());
    EXPECT_FALSE(section->LowLevelDetect());
    EXPECT_TRUE(section->WireCutDetect());
    EXPECT_TRUE(section->DatalogLoop());
    EXPECT_EQ(section->DatalogMode(), 3);
    EXPECT_EQ(section->NbCounters(), 4);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Profile, OperationModeLevelNamesWinOverLeakNames)
{
    clsModuleProfile profile;
    profile.UpdateDates(
        QStringLiteral(
            "<OperationModes HighLevelDetect='False' HighLeakDetect='True' LowLeakDetect='True' />"),
        nullptr);
    // Both names are given for the high field and the level name's False wins, although the leak
    // name says True. For the low field only the leak name is there, so it is used.
    EXPECT_FALSE(profile.OperationMode()->HighLevelDetect());
    EXPECT_TRUE(profile.OperationMode()->LowLevelDetect());
}

TEST_F(Profile, DatalogModeFollowsPeriodicalEmission)
{
    clsModuleProfile profile;
    const auto section = profile.OperationMode();
    profile.UpdateDates(QStringLiteral("<OperationModes DatalogMode='2' />"), nullptr);
    EXPECT_EQ(section->DatalogMode(), 2);
    EXPECT_FALSE(section->DatalogModeDQX());
    // a data logger's "DatalogMode" is a flag: the mode number stays
    profile.UpdateDates(QString::fromLatin1(kLoggerOperationMode), nullptr);
    // It is the presence of PeriodicalEmission that counts, not its value: the answer has it as
    // False and DatalogMode still goes to the flag. The number therefore keeps the 2 of the answer
    // before.
    EXPECT_EQ(section->DatalogMode(), 2);
    EXPECT_TRUE(section->DatalogModeDQX());
    EXPECT_TRUE(section->SendAlarm());
    EXPECT_TRUE(section->BatteryLifeAlarm());
    EXPECT_FALSE(section->PeriodicalEmission());
    // without PeriodicalEmission the flag stays and the number follows again
    profile.UpdateDates(QStringLiteral("<OperationModes DatalogMode='0' />"), nullptr);
    EXPECT_EQ(section->DatalogMode(), 0);
    // The last answer wrote 0 to the number alone. The two fields share one attribute name but are
    // not kept in step.
    EXPECT_TRUE(section->DatalogModeDQX());
    EXPECT_TRUE(display.shown.isEmpty());
}

struct FlagCase
{
    const char* text;
    bool expected;
};

class FlagTexts : public Profile, public ::testing::WithParamInterface<FlagCase>
{
};

// Each case sends two answers. For 0.0 the first one sets the flag with True and the second must
// clear it, so a text that was silently ignored would fail and not pass by luck.
TEST_P(FlagTexts, AreWordsInAnyCaseOrNumbers)
{
    const FlagCase& c = GetParam();
    clsModuleProfile profile;
    // start from the opposite value, so that the case must change it
    profile.UpdateDates(QStringLiteral("<Status BatteryLife='%1' />").arg(c.expected ? "False" : "True"),
                        nullptr);
    profile.UpdateDates(QStringLiteral("<Status BatteryLife='%1' />").arg(QLatin1String(c.text)), nullptr);
    EXPECT_EQ(profile.ApplicationStatus()->BatteryLife(), c.expected) << c.text;
    EXPECT_TRUE(display.shown.isEmpty());
}

// A number counts as true unless it is zero, so -1 and 2.5 are true and 0.0 is false. Other words
// are not accepted: yes and sometimes give a type mismatch in the tests below.
INSTANTIATE_TEST_SUITE_P(Texts, FlagTexts,
                         ::testing::Values(FlagCase{"True", true}, FlagCase{"TRUE", true},
                                           FlagCase{"true", true}, FlagCase{"False", false},
                                           FlagCase{"fALSE", false}, FlagCase{"1", true},
                                           FlagCase{"0", false}, FlagCase{"-1", true}, FlagCase{"2.5", true},
                                           FlagCase{"0.0", false}));

TEST_F(Profile, ABadFlagStopsTheReadingButNotTheStore)
{
    FakeWriter writer;
    clsModuleProfile profile;
    // A type with the temperature layout, so that the record's codec looks at the same DatalogLoop
    // the section fails on.
    auto module = moduleOfType(0x29);
    profile.UpdateDates(
        QStringLiteral("<OperationModes Reserve='True' DatalogLoop='yes' HighLevelDetect='True' "
                       "LowLevelDetect='True' CumulLevelDetect='True' DatalogMode='1' />"),
        module);
    const auto section = profile.OperationMode();
    // Reserve was read before the bad flag and keeps its new value. The fields after it stay at
    // their defaults, so the section is left partly filled, and it still counts as updated.
    EXPECT_TRUE(section->Reserve());
    EXPECT_FALSE(section->DatalogLoop());
    EXPECT_EQ(section->DatalogMode(), 0);
    EXPECT_FALSE(section->HighLevelDetect());
    EXPECT_TRUE(section->isUpdated());
    // Two separate lists are shown for one answer, the section's own and then the codec's.
    // expectOneShown would fail here, so the records are checked one by one.
    ASSERT_EQ(display.shown.size(), 2);
    EXPECT_EQ(display.shown.at(0).at(0).number, vb::errTypeMismatch);
    EXPECT_EQ(display.shown.at(0).at(0).module, QStringLiteral("clsMdlOperationMode"));
    EXPECT_EQ(display.shown.at(0).at(0).procedure, QStringLiteral("UpdateInternalFields"));
    // the codec meets the same flag and shows it too; the record is stored all the same
    EXPECT_EQ(display.shown.at(1).at(0).procedure, QStringLiteral("Get_OM_CQZ_FrameFromXML"));
    // The codec gives up with an empty text, and that is what gets stored: the store does not wait
    // for a complete reading.
    EXPECT_EQ(module->strOperationMode, QString());
    EXPECT_EQ(writer.stored.size(), 1);
}

TEST_F(Profile, ANumberBeyondSixteenBitsIsAnOverflow)
{
    clsModuleProfile profile;
    profile.UpdateDates(QStringLiteral("<OperationModes NbCounters='40000' ReedDetect='True' />"), nullptr);
    // 40000 is a number, but above 32767, the largest a signed 16-bit field can hold. Unlike a
    // text such as three, which is passed over, it is an error and ends the reading, so ReedDetect
    // is not reached.
    expectOneShown(vb::errOverflow, QStringLiteral("clsMdlOperationMode"),
                   QStringLiteral("UpdateInternalFields"));
    EXPECT_EQ(profile.OperationMode()->NbCounters(), 0);
    EXPECT_FALSE(profile.OperationMode()->ReedDetect());
}

// --- Alarm-settings section ---

TEST_F(Profile, AlarmSettingsFreshSection)
{
    clsMdlAlarmSettings section;
    platform::XmlDocument templateDocument;
    // The expected text also goes through the DOM, so the comparison does not depend on how it
    // writes quotes or spaces. The template has no slot for AlarmWireCutAndReedFault,
    // AlarmReverseLeak, NbCall or NbLag, although the section has fields for them.
    templateDocument.loadXML(QStringLiteral(
        "<AlarmConfiguration AlarmLowLevelSensor1='' AlarmHighLevelSensor1='' AlarmBatteryLife='' "
        "AlarmLowLevelSensor2='' AlarmHighLevelSensor2='' AlarmsHops='' FirstHop='' SecondHop='' ThirdHop='' "
        "DestinationForHops='' AlarmNbRepeats='' AlarmDelayRepeats='' />"));
    EXPECT_EQ(section.XML(), templateDocument.xml());
    EXPECT_FALSE(section.isUpdated());
    EXPECT_FALSE(section.AlarmLowLevelSensor1() || section.AlarmHighLevelSensor1() ||
                 section.AlarmBatteryLife() || section.AlarmLowLevelSensor2() ||
                 section.AlarmHighLevelSensor2() || section.AlarmWireCutAndReedFault() ||
                 section.AlarmReverseLeak());
    EXPECT_EQ(section.AlarmsHops() + section.AlarmNbRepeats() + section.AlarmDelayRepeats() +
                  section.NbCall() + section.NbLag(),
              0);
    EXPECT_TRUE(section.FirstHop().isEmpty() && section.SecondHop().isEmpty() &&
                section.ThirdHop().isEmpty() && section.DestinationForHops().isEmpty());
}

TEST_F(Profile, AlarmSettingsReadEveryField)
{
    clsModuleProfile profile;
    // The flags are spelt in five different ways on purpose, among them 1 and -1. The hops are
    // read as text and not as numbers, so the leading zeros of the addresses and of 01 survive.
    profile.UpdateDates(
        QStringLiteral(
            "<AlarmConfiguration AlarmLowLevelSensor1='True' AlarmHighLevelSensor1='1' "
            "AlarmBatteryLife='true' AlarmLowLevelSensor2='TRUE' AlarmHighLevelSensor2='-1' AlarmsHops='2' "
            "FirstHop='0016000001A2' SecondHop='0016000001A3' ThirdHop='' DestinationForHops='01' "
            "AlarmNbRepeats='3' AlarmDelayRepeats='30' AlarmWireCutAndReedFault='True' "
            "AlarmReverseLeak='True' NbCall='4' NbLag='5' />"),
        nullptr);
    const auto s = profile.AlarmSettings();
    EXPECT_TRUE(s->AlarmLowLevelSensor1() && s->AlarmHighLevelSensor1() && s->AlarmBatteryLife() &&
                s->AlarmLowLevelSensor2() && s->AlarmHighLevelSensor2() && s->AlarmWireCutAndReedFault() &&
                s->AlarmReverseLeak());
    EXPECT_EQ(s->AlarmsHops(), 2);
    EXPECT_EQ(s->FirstHop(), QStringLiteral("0016000001A2"));
    EXPECT_EQ(s->SecondHop(), QStringLiteral("0016000001A3"));
    EXPECT_EQ(s->ThirdHop(), QString());
    EXPECT_EQ(s->DestinationForHops(), QStringLiteral("01"));
    EXPECT_EQ(s->AlarmNbRepeats(), 3);
    EXPECT_EQ(s->AlarmDelayRepeats(), 30);
    EXPECT_EQ(s->NbCall(), 4);
    EXPECT_EQ(s->NbLag(), 5);
    EXPECT_TRUE(s->isUpdated());
}

TEST_F(Profile, AlarmSettingsTakeTheLeakNamesWhenTheLevelNamesAreEmpty)
{
    clsModuleProfile profile;
    const auto s = profile.AlarmSettings();
    profile.UpdateDates(QStringLiteral("<AlarmConfiguration AlarmLowLeak='True' AlarmHighLeak='True' />"),
                        nullptr);
    // The first answer has no level names at all, so the leak names fill the fields. Both become
    // true, which lets the second answer show its effect by clearing them.
    EXPECT_TRUE(s->AlarmLowLevelSensor1());
    EXPECT_TRUE(s->AlarmHighLevelSensor1());
    profile.UpdateDates(
        QStringLiteral(
            "<AlarmConfiguration AlarmLowLevelSensor1='False' AlarmLowLeak='True' AlarmHighLevelSensor1='' "
            "AlarmHighLeak='False' />"),
        nullptr);
    // The low field has a level name with a value, so the True under the leak name is ignored. The
    // high field's level name is there but empty, which counts as not given, and the leak name's
    // False is taken.
    EXPECT_FALSE(s->AlarmLowLevelSensor1());
    EXPECT_FALSE(s->AlarmHighLevelSensor1());
}

TEST_F(Profile, AlarmHopsFollowTheAnswerWhileNumbersNeedAValue)
{
    clsModuleProfile profile;
    const auto s = profile.AlarmSettings();
    profile.UpdateDates(
        QStringLiteral("<AlarmConfiguration AlarmsHops='2' FirstHop='0016000001A2' NbCall='7' />"), nullptr);
    // FirstHop is cleared by its absence; AlarmsHops is kept, and a non-numeric one is passed over
    profile.UpdateDates(QStringLiteral("<AlarmConfiguration NbCall='many' SecondHop='0016000001A3' />"),
                        nullptr);
    // The second answer says nothing about FirstHop, and the text is gone. Numbers behave the
    // other way round: AlarmsHops is absent and NbCall is no number, yet both keep their earlier
    // values.
    EXPECT_EQ(s->FirstHop(), QString());
    EXPECT_EQ(s->SecondHop(), QStringLiteral("0016000001A3"));
    EXPECT_EQ(s->AlarmsHops(), 2);
    EXPECT_EQ(s->NbCall(), 7);
    EXPECT_TRUE(display.shown.isEmpty());
}

// --- Data-log section ---

TEST_F(Profile, DatalogSlotsAreReplacedOneByOne)
{
    clsModuleProfile profile;
    const auto s = profile.DatalogSettings();
    profile.UpdateDates(QStringLiteral("<DatalogPeriod DatalogStart='6' Unit='2' Coef='15' />"), nullptr);
    profile.UpdateDates(
        QStringLiteral("<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek='8' DayOfWeekOrMonth='3' />"), nullptr);
    // These come from the first answer. The weekly one replaced only its own slot, and the fields
    // are read from the slots together.
    EXPECT_EQ(s->DatalogStart(), 6);
    EXPECT_EQ(s->Unit(), 2);
    EXPECT_EQ(s->Coef(), 15);
    EXPECT_EQ(s->TimeOfDatalogIf1PerMonthOrWeek(), 8);
    EXPECT_EQ(s->DayOfWeekOrMonth(), 3);
    // the weekly values stay in force over a monthly answer
    profile.UpdateDates(
        QStringLiteral("<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek='9' DayOfWeekOrMonth='28' />"),
        nullptr);
    EXPECT_EQ(s->TimeOfDatalogIf1PerMonthOrWeek(), 8);
    EXPECT_EQ(s->DayOfWeekOrMonth(), 3);
    // until the weekly slot holds nothing
    profile.UpdateDates(
        QStringLiteral("<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek='' DayOfWeekOrMonth='' />"), nullptr);
    // The 9 and the 28 belong to the monthly answer sent earlier. It was kept in its slot while
    // the weekly values hid it, so it takes effect without being sent again.
    EXPECT_EQ(s->TimeOfDatalogIf1PerMonthOrWeek(), 9);
    EXPECT_EQ(s->DayOfWeekOrMonth(), 28);
    EXPECT_EQ(s->DatalogStart(), 6);
    const QString xml = s->XML();
    // Several elements stand in the serialized text, so the lookup is given the element name as
    // well as the attribute.
    EXPECT_EQ(
        mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("Coef"), QStringLiteral("DatalogPeriod")),
        QStringLiteral("15"));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Profile, ADatalogValueThatIsNoNumberStopsTheReading)
{
    clsModuleProfile profile;
    const auto s = profile.DatalogSettings();
    profile.UpdateDates(QStringLiteral("<DatalogPeriod DatalogStart='4' Unit='hours' Coef='12' />"), nullptr);
    // The data-log section is stricter than the operating mode, where a DatalogMode of three is
    // passed over: here a text in place of a number is an error.
    expectOneShown(vb::errTypeMismatch, QStringLiteral("clsMdlDatalogSettings"),
                   QStringLiteral("UpdateInternalFields"));
    // The start hour was read before the bad unit and stays. Unit and Coef keep their zeros,
    // although 12 would have been readable.
    EXPECT_EQ(s->DatalogStart(), 4);
    EXPECT_EQ(s->Unit(), 0);
    EXPECT_EQ(s->Coef(), 0);
    EXPECT_TRUE(s->isUpdated());
}

TEST_F(Profile, TheDatalogSectionIgnoresOtherRoots)
{
    clsMdlDatalogSettings section;
    const QString before = section.XML();
    // Called on the section directly, because the profile would not route this root to it. The
    // DatalogPeriod inside is only a child, so the section must leave it alone.
    section.UpdateDates(documentOf(QStringLiteral("<Datalog><DatalogPeriod Unit='1' /></Datalog>")));
    EXPECT_FALSE(section.isUpdated());
    EXPECT_EQ(section.XML(), before);
}

// --- Date section ---

struct DateCase
{
    const char* name;
    const char* locale;
    // True splits the text by its own pieces, false lets the system's locale decide which number
    // is the day.
    bool delocalized;
    // Expected as text: a delocalized day keeps its leading zero, as in 05, while one taken from
    // the system's reading has none.
    const char* day;
    const char* month;
};

void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.name;
}

class DateParts : public Profile, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(DateParts, SplitTheModulesClock)
{
    const DateCase& c = GetParam();
    // Pinned before the answer is read, since without delocalizing the locale decides what 05/12
    // means.
    platform::pinLocale(QLatin1String(c.locale));
    clsModuleProfile profile;
    const auto date = profile.DateModule();
    // Has to be set before the answer arrives, because the date is split while it is read.
    date->setDelocalized(c.delocalized);
    profile.UpdateDates(QStringLiteral("<Date Date='05/12/2008 14:07' DayOfWeek='Friday' DayNumber='5' />"),
                        nullptr);
    EXPECT_EQ(date->sDay(), QLatin1String(c.day));
    EXPECT_EQ(date->sMonth(), QLatin1String(c.month));
    EXPECT_EQ(date->sYear(), QStringLiteral("2008"));
    EXPECT_EQ(date->sHour(), QStringLiteral("14"));
    // The minute is 7 and not 07 in both modes, even in the delocalized one that keeps the zeros
    // of day and month.
    EXPECT_EQ(date->sMinute(), QStringLiteral("7"));
    EXPECT_EQ(date->sDate(), QStringLiteral("05/12/2008 14:07"));
    EXPECT_EQ(date->dtDate(),
              QDateTime(QDate(2008, QString::fromLatin1(c.month).toInt(), QString::fromLatin1(c.day).toInt()),
                        QTime(14, 7)));
    // Taken from the attribute and not worked out from the date: when the text is read as 12 May
    // 2008, a Monday, the number is still 5.
    EXPECT_EQ(date->DayNumber(), 5);
    EXPECT_TRUE(date->isUpdated());
    EXPECT_TRUE(display.shown.isEmpty());
}

// One text, 05/12/2008, gives two dates. The delocalized mode reads day 05 of month 12 under both
// locales. Otherwise a month-first system makes it 12 May and a day-first one 5 December.
INSTANTIATE_TEST_SUITE_P(
    Modes, DateParts,
    ::testing::Values(DateCase{"DelocalizedAsWritten", "en_US", true, "05", "12"},
                      DateCase{"DelocalizedWhateverTheLocale", "fr_FR", true, "05", "12"},
                      DateCase{"MonthFirstSystem", "en_US", false, "12", "5"},
                      DateCase{"DayFirstSystem", "fr_FR", false, "5", "12"}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

TEST_F(Profile, ADelocalizedDayAndMonthOutOfRangeRollOver)
{
    clsModuleProfile profile;
    const auto date = profile.DateModule();
    date->setDelocalized(true);
    // the system reads 31 December, the module's own pieces say day 12 of month 31
    profile.UpdateDates(QStringLiteral("<Date Date='12/31/2008 08:30' />"), nullptr);
    EXPECT_EQ(date->sDay(), QStringLiteral("12"));
    EXPECT_EQ(date->sMonth(), QStringLiteral("31"));
    // Month 31 counted from January 2008 is two years and seven months, 31 = 24 + 7, which gives
    // July 2010. The day stays 12. The text pieces checked above are not adjusted, so they and the
    // date value disagree.
    EXPECT_EQ(date->dtDate(), QDateTime(QDate(2010, 7, 12), QTime(8, 30)));
    EXPECT_TRUE(display.shown.isEmpty());
}

struct DayCase
{
    const char* locale;
    // Null leaves the attribute out of the answer altogether, which is a different case from a
    // text that is no number.
    const char* dayNumber; // attribute text, or null for none
    const char* dayOfWeek;
    int error; // 0 for none
};

// A null pointer must not be streamed as text, so a case without a day number is printed as
// (none).
void PrintTo(const DayCase& c, std::ostream* os)
{
    *os << c.locale << ' ' << (c.dayNumber ? c.dayNumber : "(none)");
}

class WeekDays : public Profile, public ::testing::WithParamInterface<DayCase>
{
};

TEST_P(WeekDays, AreNamedFromTheDayNumber)
{
    const DayCase& c = GetParam();
    platform::pinLocale(QLatin1String(c.locale));
    clsModuleProfile profile;
    // The empty Date makes the reading skip the date fields and go on to the day number.
    const QString answer =
        c.dayNumber ? QStringLiteral("<Date Date='' DayNumber='%1' />").arg(QLatin1String(c.dayNumber))
                    : QStringLiteral("<Date Date='' />");
    profile.UpdateDates(answer, nullptr);
    // Decoded as UTF-8, so that a locale's day names may hold letters outside ASCII.
    EXPECT_EQ(profile.DateModule()->DayOfWeek(), QString::fromUtf8(c.dayOfWeek));
    EXPECT_TRUE(profile.DateModule()->isUpdated());
    if (c.error == 0) {
        EXPECT_TRUE(display.shown.isEmpty());
    } else {
        expectOneShown(c.error, QStringLiteral("clsMdlDate"), QStringLiteral("UpdateInternalFields"));
    }
}

// Both 0 and 7 name Sunday. An absent number and the text Mon leave the field at its initial 0,
// hence Sunday again. 8 can be held but names no day, so naming it is an invalid call. 256 is one
// more than a byte can hold and overflows before any name is looked up. After either error the
// name stays empty.
INSTANTIATE_TEST_SUITE_P(
    Numbers, WeekDays,
    ::testing::Values(DayCase{"en_US", "0", "Sunday", 0}, DayCase{"en_US", "1", "Monday", 0},
                      DayCase{"en_US", "3", "Wednesday", 0}, DayCase{"en_US", "6", "Saturday", 0},
                      DayCase{"en_US", "7", "Sunday", 0}, DayCase{"en_US", nullptr, "Sunday", 0},
                      DayCase{"en_US", "Mon", "Sunday", 0}, DayCase{"fr_FR", "1", "lundi", 0},
                      DayCase{"en_US", "8", "", vb::errInvalidCall},
                      DayCase{"en_US", "256", "", vb::errOverflow}));

TEST_F(Profile, ADateAnswerWithoutDateKeepsTheDateFields)
{
    clsModuleProfile profile;
    const auto date = profile.DateModule();
    profile.UpdateDates(QStringLiteral("<Date Date='11/30/2009 22:15' DayNumber='1' />"), nullptr);
    profile.UpdateDates(QStringLiteral("<Date Date='' DayNumber='3' />"), nullptr);
    EXPECT_EQ(date->sDate(), QStringLiteral("11/30/2009 22:15"));
    EXPECT_EQ(date->sDay(), QStringLiteral("30"));
    EXPECT_EQ(date->dtDate(), QDateTime(QDate(2009, 11, 30), QTime(22, 15)));
    // Only the name follows the new number. The kept date, 30 November 2009, was a Monday, so the
    // two fields no longer describe the same day.
    EXPECT_EQ(date->DayOfWeek(), QStringLiteral("Wednesday"));
    // a later answer without a day number names the day it already has
    profile.UpdateDates(QStringLiteral("<Date Date='' />"), nullptr);
    EXPECT_EQ(date->DayNumber(), 3);
    EXPECT_EQ(date->DayOfWeek(), QStringLiteral("Wednesday"));
    EXPECT_TRUE(display.shown.isEmpty());
}

struct BadDateCase
{
    const char* text;
    bool delocalized;
    int error;
};

class BadDates : public Profile, public ::testing::WithParamInterface<BadDateCase>
{
};

// The date is read before the day number, so a bad one leaves both at their starting values. The
// text itself is not kept either, although the section counts as updated.
TEST_P(BadDates, StopTheReadingAndStillCountAsAnAnswer)
{
    const BadDateCase& c = GetParam();
    clsModuleProfile profile;
    const auto date = profile.DateModule();
    date->setDelocalized(c.delocalized);
    profile.UpdateDates(QStringLiteral("<Date Date='%1' DayNumber='2' />").arg(QLatin1String(c.text)),
                        nullptr);
    expectOneShown(c.error, QStringLiteral("clsMdlDate"), QStringLiteral("UpdateInternalFields"));
    EXPECT_EQ(date->sDate(), QString());
    EXPECT_EQ(date->DayNumber(), 0); // read after the date, so never reached
    EXPECT_TRUE(date->isUpdated());
}

// The same word fails in two ways. The system's conversion finds no date in it, a type mismatch,
// while the delocalized split finds no slash to cut at, an invalid call. 05-12-2008 fails at the
// same point for lack of slashes. 05/12/yy can be cut, but its year is no number.
INSTANTIATE_TEST_SUITE_P(Texts, BadDates,
                         ::testing::Values(BadDateCase{"yesterday", false, vb::errTypeMismatch},
                                           BadDateCase{"yesterday", true, vb::errInvalidCall},
                                           BadDateCase{"05-12-2008", true, vb::errInvalidCall},
                                           BadDateCase{"05/12/yy", true, vb::errTypeMismatch}));

TEST_F(Profile, TheDateSectionIgnoresOtherRoots)
{
    clsMdlDate section;
    const QString before = section.XML();
    // The attributes are ones a Date element would have, so only the root's name can keep the
    // section from reading them.
    section.UpdateDates(documentOf(QStringLiteral("<Time Date='05/12/2008 14:07' DayNumber='2' />")));
    EXPECT_FALSE(section.isUpdated());
    EXPECT_EQ(section.XML(), before);
    EXPECT_EQ(section.sDate(), QString());
    EXPECT_EQ(section.dtDate(), vb::ZeroDateTime());
}

// --- Threshold section ---

struct ThresholdCase
{
    const char* root;
    bool high;
    // Includes the interval when there is one, so a complete answer with an interval has an odd
    // count.
    int attributes;    // the element's attribute count
    bool interval;     // the last attribute is TimeBetweenMeasures
    // Not simply half the attributes: when the count breaks off inside a pair the objects are made
    // all the same, so 1 attribute gives 1 and 6 give 4.
    int thresholds;    // objects the section holds afterwards
    // True when the decoding asks for an attribute past the last one.
    bool pairCutShort; // an error record for UpdateInternalFields
};

void PrintTo(const ThresholdCase& c, std::ostream* os)
{
    *os << c.root << ' ' << c.attributes;
}

// The value of the attribute at a position: the interval is 15, the others position + 1.5.
double valueAt(const ThresholdCase& c, int position)
{
    // Past the end the answer is -1, the value a threshold has before an answer sets it. The test
    // can thus compare a missing attribute in the same way as one that is there.
    if (position >= c.attributes) return -1;
    return c.interval && position == c.attributes - 1 ? 15 : position + 1.5;
}

QString thresholdAnswer(const ThresholdCase& c)
{
    QString xml = QStringLiteral("<%1").arg(QLatin1String(c.root));
    // The names V0, V1 and so on are known to no section, so the values can only be found by
    // position. Three attributes with an interval give V0 as 1.5, V1 as 2.5 and then
    // TimeBetweenMeasures as 15.
    for (int p = 0; p < c.attributes; ++p) {
        if (c.interval && p == c.attributes - 1)
            xml += QStringLiteral(" TimeBetweenMeasures='15'");
        else
            xml += QStringLiteral(" V%1='%2'").arg(p).arg(valueAt(c, p));
    }
    return xml + QStringLiteral(" />");
}

class ThresholdPositions : public Profile, public ::testing::WithParamInterface<ThresholdCase>
{
};

TEST_P(ThresholdPositions, DecodeOnePairPerInput)
{
    const ThresholdCase& c = GetParam();
    clsModuleProfile profile;
    const auto section = profile.ThresholdData();
    profile.UpdateDates(thresholdAnswer(c), nullptr);
    const auto list = section->Thresholds();
    // Stops the test if the count is wrong, because the loop below fetches that many items.
    ASSERT_EQ(list->Count(), c.thresholds);
    for (int k = 1; k <= c.thresholds; ++k) {
        const auto t = list->ItemAt(k);
        // Items count from 1 and attributes from 0. The second threshold, k = 2, therefore has its
        // level at position 2 and its time at position 3: 3.5 and 4.5.
        const double level = valueAt(c, 2 * (k - 1)), beyond = valueAt(c, 2 * k - 1);
        EXPECT_EQ(c.high ? t->HighLevel : t->LowLevel, level) << k;
        EXPECT_EQ(c.high ? t->BeyondTimeHighLevel : t->BeyondTimeLowLevel, beyond) << k;
        // the other slot's values are those of a threshold no answer has set
        EXPECT_EQ(c.high ? t->LowLevel : t->HighLevel, -1) << k;
        EXPECT_EQ(c.high ? t->BeyondTimeLowLevel : t->BeyondTimeHighLevel, -1) << k;
    }
    const QString interval = c.interval ? QStringLiteral("15") : QString();
    EXPECT_EQ(c.high ? section->TimeBetweenMeasuresH() : section->TimeBetweenMeasuresL(), interval);
    EXPECT_EQ(c.high ? section->TimeBetweenMeasuresL() : section->TimeBetweenMeasuresH(), QString());
    EXPECT_TRUE(section->isUpdated());
    if (c.pairCutShort) {
        // The count of objects and the values read so far are checked above even in this case: an
        // answer that is too short still leaves its readable pairs in the section.
        expectOneShown(vb::errObjectNotSet, QStringLiteral("clsMdlThreshold"),
                       QStringLiteral("UpdateInternalFields"));
    } else {
        EXPECT_TRUE(display.shown.isEmpty());
    }
}

// Two attributes make one pair, 4 or 5 make two, 8 or 9 make four. With 7, three pairs are
// complete and the fourth takes the last attribute, the interval's 15, as its level and finds no
// time, so that stays -1. The same 15 is also reported as the interval. With 6 the fourth object
// finds neither value and both stay -1.
INSTANTIATE_TEST_SUITE_P(Counts, ThresholdPositions,
                         ::testing::Values(ThresholdCase{"HighLevelSensor", true, 2, false, 1, false},
                                           ThresholdCase{"HighLevelSensor", true, 3, true, 1, false},
                                           ThresholdCase{"HighLeakFlowmeter", true, 4, false, 2, false},
                                           ThresholdCase{"HighLeak", true, 5, true, 2, false},
                                           ThresholdCase{"FourInputsHighLeak", true, 8, false, 4, false},
                                           ThresholdCase{"FourInputsHighLeak", true, 9, true, 4, false},
                                           ThresholdCase{"LowLevelSensor", false, 3, true, 1, false},
                                           ThresholdCase{"LowLeak", false, 5, true, 2, false},
                                           ThresholdCase{"LowLeakFlowmeter", false, 5, true, 2, false},
                                           ThresholdCase{"FourInputsLowLeak", false, 9, true, 4, false},
                                           // a count that stops inside a pair
                                           ThresholdCase{"HighLevelSensor", true, 1, false, 1, true},
                                           ThresholdCase{"FourInputsHighLeak", true, 6, false, 4, true},
                                           ThresholdCase{"FourInputsLowLeak", false, 7, true, 4, true}));

TEST_F(Profile, HighAndLowSlotsFillTheSameThresholds)
{
    clsModuleProfile profile;
    const auto section = profile.ThresholdData();
    profile.UpdateDates(QStringLiteral("<HighLeak HighLeakA='100' HighLeakPeriodA='10' HighLeakB='200' "
                                       "HighLeakPeriodB='20' TimeBetweenMeasures='5' />"),
                        nullptr);
    profile.UpdateDates(
        QStringLiteral("<LowLeak LowLeakA='1' LowLeakPeriodA='60' LowLeakB='2' LowLeakPeriodB='70' "
                       "TimeBetweenMeasures='6' />"),
        nullptr);
    // a later high answer with fewer pairs updates only the first input
    profile.UpdateDates(
        QStringLiteral("<HighLevelSensor HighLevelSensor='150' BeyondTimeHighLevelSensor='15' "
                       "TimeBetweenMeasures='7' />"),
        nullptr);
    const auto list = section->Thresholds();
    ASSERT_EQ(list->Count(), 2);
    const auto a = list->ItemAt(1), b = list->ItemAt(2);
    // The first input's high pair comes from the last answer, its low pair from the second. Low
    // and high answers write into the same objects, matched by position.
    EXPECT_EQ(a->HighLevel, 150);
    EXPECT_EQ(a->BeyondTimeHighLevel, 15);
    EXPECT_EQ(a->LowLevel, 1);
    EXPECT_EQ(a->BeyondTimeLowLevel, 60);
    // The last answer had one pair, so the second input keeps 200 and 20 from the first.
    // Thresholds are not removed when an answer brings fewer of them.
    EXPECT_EQ(b->HighLevel, 200);
    EXPECT_EQ(b->BeyondTimeHighLevel, 20);
    EXPECT_EQ(b->LowLevel, 2);
    EXPECT_EQ(b->BeyondTimeLowLevel, 70);
    // Each slot has its own interval: the last high answer replaced 5 with 7, and the low one's 6
    // was not touched.
    EXPECT_EQ(section->TimeBetweenMeasuresH(), QStringLiteral("7"));
    EXPECT_EQ(section->TimeBetweenMeasuresL(), QStringLiteral("6"));
    // both slots are kept for serializing
    EXPECT_EQ(mdlFunctions::GetAttributeValueFromXML(section->XML(), QStringLiteral("LowLeakB")),
              QStringLiteral("2"));
    // The high slot holds one element, whichever root it came with. HighLevelSensor took the place
    // of HighLeak there, so the old attribute is gone from the text while the 200 read from the
    // same element lives on in the second threshold.
    EXPECT_EQ(mdlFunctions::GetAttributeValueFromXML(section->XML(), QStringLiteral("HighLeakA")), QString());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Profile, ThresholdValuesAreReadWithTheSystemsNumberSettings)
{
    // French settings use a comma as the decimal separator, so 12,5 must be read as 12.5. The
    // locale has to be pinned before the answer is read.
    platform::pinLocale(QStringLiteral("fr_FR"));
    clsModuleProfile profile;
    profile.UpdateDates(
        QStringLiteral("<HighLevelSensor HighLevelSensor='12,5' BeyondTimeHighLevelSensor='3' />"), nullptr);
    ASSERT_EQ(profile.ThresholdData()->Thresholds()->Count(), 1);
    EXPECT_EQ(profile.ThresholdData()->Thresholds()->ItemAt(1)->HighLevel, 12.5);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Profile, AThresholdThatIsNoNumberStopsTheDecoding)
{
    clsModuleProfile profile;
    const auto section = profile.ThresholdData();
    profile.UpdateDates(QStringLiteral("<HighLeak HighLeakA='100' HighLeakPeriodA='10' HighLeakB='high' "
                                       "HighLeakPeriodB='20' TimeBetweenMeasures='5' />"),
                        nullptr);
    expectOneShown(vb::errTypeMismatch, QStringLiteral("clsMdlThreshold"),
                   QStringLiteral("UpdateInternalFields"));
    // The second object exists although its level could not be read: it is added to the list
    // before its values are filled in, and holds -1.
    ASSERT_EQ(section->Thresholds()->Count(), 2);
    EXPECT_EQ(section->Thresholds()->ItemAt(1)->HighLevel, 100);
    EXPECT_EQ(section->Thresholds()->ItemAt(2)->HighLevel, -1);
    EXPECT_TRUE(section->isUpdated());
    // the section is ready for the next answer
    profile.UpdateDates(QStringLiteral("<LowLeak LowLeakA='1' LowLeakPeriodA='2' />"), nullptr);
    // A reading that broke off halfway leaves nothing behind that blocks the next one. The low
    // answer goes into the first threshold as usual.
    EXPECT_EQ(section->Thresholds()->ItemAt(1)->LowLevel, 1);
}

TEST_F(Profile, MoreThanAByteOfThresholdAttributesIsAnOverflow)
{
    QString answer = QStringLiteral("<FourInputsHighLeak");
    // The count of 256 is the smallest that does not fit a byte, whose largest value is 255.
    for (int p = 0; p < 256; ++p)
        answer += QStringLiteral(" V%1='%1'").arg(p);
    clsModuleProfile profile;
    profile.UpdateDates(answer + QStringLiteral(" />"), nullptr);
    expectOneShown(vb::errOverflow, QStringLiteral("clsMdlThreshold"),
                   QStringLiteral("UpdateInternalFields"));
    // The overflow comes from the count, before the first pair is decoded, so the list is still
    // empty.
    EXPECT_EQ(profile.ThresholdData()->Thresholds()->Count(), 0);
    EXPECT_TRUE(profile.ThresholdData()->isUpdated());
}

TEST_F(Profile, ThresholdSectionFreshAndIgnoringOtherRoots)
{
    clsMdlThreshold section;
    EXPECT_EQ(section.Thresholds()->Count(), 0);
    EXPECT_EQ(section.TimeBetweenMeasuresH(), QString());
    EXPECT_EQ(section.TimeBetweenMeasuresL(), QString());
    EXPECT_FALSE(section.isUpdated());
    // The profile would not route this root, so the section is called directly. The attributes
    // would make a complete pair if the root were accepted.
    section.UpdateDates(documentOf(QStringLiteral("<Threshold HighLeakA='1' HighLeakPeriodA='2' />")));
    section.UpdateInternalFields(); // outside UpdateDates no slot is selected
    EXPECT_FALSE(section.isUpdated());
    EXPECT_EQ(section.Thresholds()->Count(), 0);
}

TEST(ThresholdList, AddsKeyedAndUnkeyedInOrder)
{
    colThreshold list;
    // The arguments run from the low time to the high level, the reverse of the order in which the
    // fields are checked below. Four different numbers make a swapped pair visible.
    const auto a = list.Add(4, 3, 2, 1, QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->HighLevel, 1);
    EXPECT_EQ(a->BeyondTimeHighLevel, 2);
    EXPECT_EQ(a->LowLevel, 3);
    EXPECT_EQ(a->BeyondTimeLowLevel, 4);
    // An item added without a key can only be reached by its position.
    const auto second = list.Add(-1, -1, -1, -1, QString());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(QStringLiteral("A")), a);
    EXPECT_EQ(list.ItemAt(2), second);
    vb::Err err;
    EXPECT_EQ(list.Item(QStringLiteral("B"), &err), nullptr);
    EXPECT_EQ(err.number, vb::errInvalidCall);
    // The error object is used for two calls, so it is cleared to make sure the next number comes
    // from the second one.
    err.clear();
    // A key already in use is refused with an error and a null result, and the first item stays
    // under it.
    EXPECT_EQ(list.Add(0, 0, 0, 0, QStringLiteral("A"), &err), nullptr);
    EXPECT_EQ(err.number, vb::errDuplicateKey);
    EXPECT_TRUE(list.Remove(QStringLiteral("A")));
    // Positions close up after a removal: the item that was second is now first.
    EXPECT_EQ(list.ItemAt(1), second);
}

// --- Application-status section ---

TEST_F(Profile, ApplicationStatusFreshSection)
{
    clsMdlApplicationStatus section;
    EXPECT_FALSE(section.isUpdated());
    EXPECT_FALSE(section.BatteryLife() || section.DetectedSensors() || section.HighLevelSensor1() ||
                 section.LowLevelSensor1() || section.HighLevelSensor2() || section.LowLevelSensor2() ||
                 section.ResetDetected() || section.WireCutA() || section.WireCutB() ||
                 section.ReedFaultAORWireCutC() || section.ReedFaultBORWireCutD() || section.ReverseLeak() ||
                 section.LowLeak() || section.HighLeak());
    // Both lists start with four empty texts under the keys A to D, at positions 1 to 4.
    for (const auto& list : {section.HighThreshold(), section.LowThreshold()}) {
        ASSERT_EQ(list->Count(), 4);
        int position = 1;
        for (const char* key : {"A", "B", "C", "D"}) {
            EXPECT_EQ(list->KeyAt(position), QLatin1String(key));
            // The position is advanced here, after the key at the same place has been checked on
            // the line above.
            EXPECT_EQ(list->at(position++), QString());
        }
    }
    // Two lists with equal content must still be two objects, or a high threshold would also
    // appear as a low one.
    EXPECT_NE(section.HighThreshold(), section.LowThreshold());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Profile, AStatusAnswerChangesOnlyTheFlagsItCarries)
{
    clsModuleProfile profile;
    const auto s = profile.ApplicationStatus();
    profile.UpdateDates(QString::fromLatin1(kTemperatureStatus), nullptr);
    EXPECT_TRUE(s->LowLevelSensor1());
    EXPECT_TRUE(s->DetectedSensors());
    profile.UpdateDates(QString::fromLatin1(kPulseStatus), nullptr);
    EXPECT_TRUE(s->LowLeak());
    EXPECT_TRUE(s->HighLeak());
    EXPECT_TRUE(s->ReedFaultBORWireCutD());
    EXPECT_TRUE(s->BatteryLife());
    // The pulse answer has no attribute for these flags, so they keep what the temperature answer
    // set. A flag that is true may therefore stem from an older answer than the last.
    EXPECT_TRUE(s->LowLevelSensor1());
    EXPECT_TRUE(s->DetectedSensors());
    EXPECT_TRUE(s->ResetDetected());
    // a sensor module's level flags have names no flag of the section reads
    profile.UpdateDates(QString::fromLatin1(kSensorStatus), nullptr);
    // This flag is carried by the sensor answer, with the value False, so it is cleared.
    // HighLevelSensor is True in the same answer but lacks the digit, and HighLevelSensor1 stays
    // false.
    EXPECT_FALSE(s->ResetDetected());
    EXPECT_TRUE(s->BatteryLife());
    EXPECT_FALSE(s->HighLevelSensor1());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Profile, ABadStatusFlagStopsTheReadingButNotTheRecord)
{
    FakeWriter writer;
    clsModuleProfile profile;
    auto module = moduleOfType(0x16);
    profile.UpdateDates(
        QStringLiteral("<Status BatteryLife='True' DetectedSensors='sometimes' ResetDetected='True' />"),
        module);
    const auto s = profile.ApplicationStatus();
    // BatteryLife was read before the bad flag and holds its value; ResetDetected comes after it
    // and is not reached.
    EXPECT_TRUE(s->BatteryLife());
    EXPECT_FALSE(s->ResetDetected());
    // One list and not two, as with the bad operating-mode flag: the pulse layout does not get as
    // far as a bad flag here, because the answer lacks attributes it needs, and a missing
    // attribute shows no error.
    expectOneShown(vb::errTypeMismatch, QStringLiteral("clsMdlApplicationStatus"),
                   QStringLiteral("UpdateInternalFields"));
    // the pulse-meter layout misses its attributes: the empty text is stored
    EXPECT_EQ(module->strAlarmStatus, QString());
    EXPECT_EQ(writer.stored.size(), 1);
    EXPECT_TRUE(s->isUpdated());
}

TEST_F(Profile, ADeclarationBeforeTheAnswerHidesNoAttribute)
{
    FakeWriter writer;
    clsModuleProfile profile;
    auto module = moduleOfType(0x16);
    profile.UpdateDates(QStringLiteral("<?xml version='1.0'?>") + QString::fromLatin1(kPulseOperationMode),
                        module);
    // The declaration has an attribute of its own and the comment holds a colon. Neither may be
    // taken for the root or its attributes, by the section or by the codec that fills the record.
    profile.UpdateDates(QStringLiteral("<?xml version='1.0'?><!-- read at 10:00 -->") +
                            QString::fromLatin1(kPulseStatus),
                        module);
    profile.UpdateDates(QStringLiteral("<?xml version='1.0'?><AlarmConfiguration AlarmsHops='3' />"),
                        nullptr);
    profile.UpdateDates(QStringLiteral("<?xml version='1.0'?><Date Date='11/30/2009 22:15' />"), nullptr);
    EXPECT_TRUE(profile.OperationMode()->ReedDetect());
    // The same bits as without a declaration, for this column and for the status below, so the
    // codec also finds its attributes behind whatever stands before the root.
    EXPECT_EQ(module->strOperationMode, QStringLiteral("10101010"));
    EXPECT_TRUE(profile.ApplicationStatus()->HighLeak());
    EXPECT_EQ(module->strAlarmStatus, QStringLiteral("01011001"));
    EXPECT_EQ(profile.AlarmSettings()->AlarmsHops(), 3);
    EXPECT_EQ(profile.DateModule()->sDay(), QStringLiteral("30"));
    EXPECT_TRUE(display.shown.isEmpty());
}

} // namespace
