// The command set's parameters, from the settings and the wizard's state, and the status byte's
// interpretation into result lines.
#include "sync/SynchronizationCommands.h"
#include "core/mdlResources.h"
#include "model/clsConcentrateur.h"
#include "model/mdlFunctions.h"
#include "sync/SynchronizationWizardState.h"

#include <gtest/gtest.h>

namespace {

struct Lines : SynchronizationResults
{
    void AddResultLine(const QString& text) override { lines.append(text); }
    QStringList lines;
};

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
        state.objConcentrateur->setStrAdresseRadio(QStringLiteral("0061000000a1"));
    }
    SynchronizationWizardState state;
};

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
        state.blnMode500mW = row.mode500mW;
        EXPECT_EQ(parametersOf(QLatin1String(row.command), state, QStringLiteral("00563C000310"),
                               QStringLiteral("00613C000312")),
                  row.expected);
    }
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

} // namespace
