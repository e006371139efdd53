// The command set's parameters, from the settings and the wizard's state, and the status byte's
// interpretation into result lines.
#include "sync/SynchronizationCommands.h"
#include "core/mdlResources.h"
#include "frames/FrameDescription.h"
#include "frames/clsXmlRadioCommand.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/colFields.h"
#include "model/mdlFunctions.h"
#include "support/FakeErrorDisplay.h"
#include "support/FakeFrameModem.h"
#include "support/TestEnvironment.h"
#include "sync/SynchronizationWizardState.h"

#include <gtest/gtest.h>

namespace {

// Checks how command parameters are built and how a synchronization status is turned into a result
// and display lines. The parameter tests flatten a built parameter set into one string, so names,
// values and order are compared together. The status tests collect result lines in a small
// recorder, first from status bytes handed in directly, then through a simulated modem exchange.
// That last path writes a frame description, queues an answer, runs a link command and then reads
// the status on the same context, whose fields carry over from one command to the next.
struct Lines : SynchronizationResults
{
    void AddResultLine(const QString& text) override { lines.append(text); }
    QStringList lines;
};

// Joins the set as key=value pairs in the order Keys() gives them, so a changed order fails a
// comparison just as a changed value does. A command without parameters gives an empty string. The
// result of the build is dereferenced at once, so an unknown command must still yield a set, not
// null.
QString parametersOf(const QString& command, const SynchronizationWizardState& state,
                     const QString& master = QString(), const QString& slave = QString())
{
    const auto parameters = SynchronizationCommands::BuildCommandParameters(command, master, slave, state);
    QStringList pairs;
    for (const QString& key : parameters->Keys())
        pairs.append(key + QLatin1Char('=') + parameters->value(key).toString());
    return pairs.join(QLatin1Char(' '));
}

class SynchronizationCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.objConcentrateur = std::make_shared<clsConcentrateur>();
        // Lower-case on purpose: the expected parameters hold 0061000000A10000, so the build has
        // to upper-case the address and append four zeros. ClassOfDevice is that same string
        // behind the digits 14.
        state.objConcentrateur->setStrAdresseRadio(QStringLiteral("0061000000a1"));
    }
    SynchronizationWizardState state;
};

// One row per command, all given the same two addresses. The master address appears only in the
// slave-to-master commands and the slave address only in the master-to-slave ones, and the forced
// variants drop the RSSI limits. The row "setsyncdate" expects nothing because command names are
// matched with regard to case.
TEST_F(SynchronizationCommandsTest, EachCommandCarriesItsParameters)
{
    const struct
    {
        const char* command;
        bool mode500mW;
        QString expected;
    } rows[] = {
        {"SetSDPInitialization", false,
         "SDPCommand=1 PDUIDinit=2 TransID=1 ParamLength=15 InitialLevel=1 FMinRSSI=6 FMaxTry=2 FRSSIStep=5 "
         "UMinRSSI=6 UMaxTry=2 URSSIStep=5 MaxNbRep=3 MaxNbSlave=8 CheckAlivePeriod=2D0 "
         "ClassOfDevice=140061000000A10000"},
        {"SetSDPConnectionSlaveToNetwork", false, "TargetFriendlyName=0061000000A10000 MaxNbSlave=8"},
        {"SetRepeaterInitialization", true, "RepeaterMode=03"},
        {"SetRepeaterInitialization", false, "RepeaterMode=02"},
        {"SetSlaveToMasterConnection", false,
         "TargetMasterAddress=00563C000310 MinRSSISlaveToMaster=7 MinRSSIMasterToSlave=7"},
        {"SetForcedSlaveToMasterConnection", false, "TargetMasterAddress=00563C000310"},
        {"SetMasterToSlaveConnection", false,
         "TargetSlaveAddress=00613C000312 MinRSSIMasterToSlave=7 MinRSSISlaveToMaster=7"},
        {"SetForcedMasterToSlaveConnection", false, "TargetSlaveAddress=00613C000312"},
        {"GetSynchronizationStatus", false, ""},
        {"Desynchronize", false, ""},
        {"setsyncdate", false, ""},
        {"Unknown", false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        // The rows share one state, so the flag is set for each of them; otherwise the 03 case
        // would carry over into the 02 case.
        state.blnMode500mW = row.mode500mW;
        EXPECT_EQ(parametersOf(QLatin1String(row.command), state, QStringLiteral("00563C000310"),
                               QStringLiteral("00613C000312")),
                  row.expected);
    }
    // Only the start of the text is compared, so the test does not fix the date's value or format.
    // No addresses are passed, as this command does not need them.
    EXPECT_TRUE(parametersOf(QStringLiteral("SetSyncDate"), state).startsWith(QLatin1String("SyncDate=")));
}

TEST_F(SynchronizationCommandsTest, TheSlaveCountComesFromTheSettingInHexadecimal)
{
    const struct
    {
        qint16 setting;
        const char* expected;
    } rows[] = {{20, "TargetFriendlyName=0061000000A10000 MaxNbSlave=14"},
                {0, "TargetFriendlyName=0061000000A10000 MaxNbSlave=0"}};
    for (const auto& row : rows) {
        // The wizard's state stays the same between rows; only this setting changes, so the count
        // must be read from it at build time. 20 is 1 * 16 + 4 and is written 14, while 0 is
        // written as a single digit without padding.
        mdlFunctions::MaxRoutedDevices = row.setting;
        EXPECT_EQ(parametersOf(QStringLiteral("SetSDPConnectionSlaveToNetwork"), state),
                  QLatin1String(row.expected));
    }
}

TEST(SynchronizationStatusByte, BitZeroIsSynchronizedAndBitFiveDisconnected)
{
    const QString synchronized = mdlResources::GetResString(30218);
    const QString connected = mdlResources::GetResString(30219);
    const QString disconnected = mdlResources::GetResString(30220);
    const QString notSynchronized = mdlResources::GetResString(30217);
    // Stops the test unless real English wording was loaded. If the lookup returned one common
    // text for the four ids, comparing lines could not tell the cases apart.
    ASSERT_EQ(synchronized, QStringLiteral("Synchronized"));
    const struct
    {
        const char* status;
        bool expected;
        QStringList lines;
    } rows[] = {
        {"01", true, {synchronized, connected}}, {"21", true, {synchronized, disconnected}},
        {"00", false, {notSynchronized}},        {"20", false, {notSynchronized}},
        {"", false, {notSynchronized}},          {"FF", true, {synchronized, disconnected}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status);
        Lines shown, quiet;
        // The last argument decides whether lines are added; the returned result must not depend
        // on it. 21 is binary 0010 0001: bit 0 gives synchronized and bit 5 replaces connected by
        // disconnected. With 20, bit 5 is set without bit 0, so just the not-synchronized line
        // appears. An empty status counts as not synchronized.
        EXPECT_EQ(
            SynchronizationCommands::InterpretSynchronizationStatus(shown, QLatin1String(row.status), true),
            row.expected);
        EXPECT_EQ(shown.lines, row.lines);
        EXPECT_EQ(
            SynchronizationCommands::InterpretSynchronizationStatus(quiet, QLatin1String(row.status), false),
            row.expected);
        EXPECT_TRUE(quiet.lines.isEmpty());
    }
}

// A link's answer carries the status too; the status read after it takes only its own answer's.
const char* const kStatusDescription = R"(<rivlo>
<properties>
  <command id='GetLink'><receive prefix='3004'/></command>
  <command id='GetSynchronizationStatus'><receive prefix='3000'/></command>
</properties>
<responses>
  <response command='3004' type='get' ack='B004'><rByte id='StatusSynchronization'/></response>
  <response command='3000' type='get' ack='B000'>%1</response>
</responses>
<fields>
  <byte id='Counters' accessPulse='1' usedBy='module' size='1' des='1' default='00'>
    <bit offset='0' size='2'><compatibility><pulse id='NbCounters' field='numeric' des='1'/></compatibility></bit>
  </byte>
  <byte id='StatusSynchronization' accessPulse='1' usedBy='module' field='numeric' size='1' des='1' default='00'/>
  <byte id='Level' accessPulse='1' usedBy='module' field='numeric' size='1' des='1' default='05'/>
</fields>
<Languages><English><des id='1' value='x'/></English></Languages>
</rivlo>)";

TEST(SynchronizationStatusRead, TakesTheStatusAnswersOwnFieldNotTheLinksBefore)
{
    const struct
    {
        const char* what;
        const char* response;
        const char* answer;
        bool synchronized;
        bool raised;
    } rows[] = {
        {"its own status", "<rByte id='StatusSynchronization'/>", "B00000", false, false},
        {"an answer without the field", "<rByte id='Level'/>", "B00042", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Both rows write the same description file with different content, so anything kept from
        // the previous row has to be dropped before the fields are set up.
        frames::ForgetFrameDescriptions();
        testsupport::writeFile(
            testsupport::programFolder() + QStringLiteral("/rivloKEPL.xml"),
            QString::fromLatin1(kStatusDescription).arg(QLatin1String(row.response)).toUtf8());
        testsupport::FakeErrorDisplay errors;
        testsupport::FakeFrameModem modem;
        clsXmlRadioCommand context;
        auto module = std::make_shared<clsModuleFinal>();
        module->setStrAdresseRadio(QStringLiteral("005000000001"));
        context.setModuleFinal(module);
        ASSERT_TRUE(context.InitFields());
        // The link leaves the module synchronized in the fields.
        modem.answer(QStringLiteral("B00401"));
        QString errorText;
        std::shared_ptr<FrameValueList> values;
        ASSERT_TRUE(SynchronizationCommands::Run(context, QStringLiteral("GetLink"), errorText, nullptr,
                                                 nullptr, values))
            << errorText.toStdString();
        // Makes sure the fields really hold 01 before the status is read. Without this leftover
        // value the second row would prove nothing.
        ASSERT_EQ(context.Fields()->Item(QStringLiteral("StatusSynchronization"))->Value(),
                  QStringLiteral("01"));
        modem.answer(QLatin1String(row.answer));
        Lines shown;
        vb::Err err;
        // In the first row B00000 is the acknowledgement B000 followed by 00, which overwrites the
        // 01. In the second, 42 goes to Level and the status field still holds 01 from the link;
        // the read must then return false and raise an error instead of reporting the old value.
        EXPECT_EQ(SynchronizationCommands::ReadSynchronizationStatus(shown, context, true, err),
                  row.synchronized);
        EXPECT_EQ(bool(err), row.raised);
    }
}

} // namespace
