// The radio levels of the demo field: a gateway or a root hub answers the level at which it heard
// each device of its own along the route ("FF" for one it does not hear), the driver rejects what
// it cannot send; the pulse meters and hubs answer their internal level to their raw frames.
#include "FieldFixture.h"

#include "drivers/DriverErrorText.h"
#include "platform/VbError.h"

namespace drvtest {
namespace {

const QString kPlant = QStringLiteral("00302A100009");               // North, behind Bridge, level 170
const QString kRSSIFieldTestCellar = QStringLiteral("00282A10000B"); // North, behind Bridge, level 161
const QString kHarbour = QStringLiteral("00602A100013");             // root hub, direct, level 173
const QString kQuay = QStringLiteral("00672A100014"); // root hub, behind the relay hub, level 159

using ConcentratorLevels = GatewayFieldTest;

TEST_F(ConcentratorLevels, EachDeviceAskedGetsTheLevelItWasHeardWith)
{
    const struct
    {
        const char* what;
        QString concentrator;
        QStringList modules;
        QString route;
        const char* values;
    } cases[] = {
        {"a gateway's module direct", kGateway, {kSchool}, QString(), "C4"},
        {"two modules behind their relay", kGateway, {kPlant, kRSSIFieldTestCellar}, kRepeater2, "AA,A1"},
        {"a module on another route between them",
         kGateway,
         {kPlant, kSchool, kRSSIFieldTestCellar},
         kRepeater2,
         "AA,FF,A1"},
        {"the relay itself", kGateway, {kRepeater2}, QString(), "AB"},
        {"a module of another gateway", kGateway, {QStringLiteral("004B2A10000D")}, QString(), "FF"},
        {"a module unknown to the field", kGateway, {QStringLiteral("00052A1000FF")}, QString(), "FF"},
        {"a root hub's modules", kRootHub, {kHarbour, kRelayHub}, QString(), "AD,A3"},
        {"a root hub's module behind its relay hub", kRootHub, {kQuay}, kRelayHub, "9F"},
        {"a root hub asked for a gateway's module", kRootHub, {kSchool}, QString(), "FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString values = QStringLiteral("left over"), error;
        bool ok = false;
        vb::Err err;
        EXPECT_TRUE(cell->GetRSSIValues(c.concentrator, c.modules.join(QLatin1Char(',')), c.route, values,
                                        error, ok, &err));
        EXPECT_TRUE(ok);
        EXPECT_FALSE(err);
        EXPECT_EQ(values, QLatin1String(c.values));
    }
}

TEST_F(ConcentratorLevels, TheLevelAConcentratorLastHeardStaysApartFromTheLiveOne)
{
    ASSERT_TRUE(field->SetHeardLevel(kGateway, kSchool, 0x80));
    ASSERT_TRUE(field->SetHeardLevel(kRootHub, kHarbour, 0x70));
    EXPECT_FALSE(field->SetHeardLevel(kRepeater1, kSchool, 0x80)) << "a repeater keeps no levels";
    EXPECT_FALSE(field->SetHeardLevel(kGateway, kSchool, 256));
    ASSERT_TRUE(field->SetLevel(kRSSIFieldTestCellar, 0x20));
    EXPECT_EQ(field->LevelOf(kSchool), 196) << "the live level stays";
    EXPECT_EQ(field->HeardLevelOf(kGateway, kSchool), 0x80);
    EXPECT_EQ(field->HeardLevelOf(kGateway, kPlant), 170) << "none held: the live level";
    QString values, error;
    bool ok = false;
    EXPECT_TRUE(cell->GetRSSIValues(kGateway, kSchool, QString(), values, error, ok));
    EXPECT_EQ(values, QStringLiteral("80"));
    EXPECT_TRUE(cell->GetRSSIValues(kGateway, kPlant + QLatin1Char(',') + kRSSIFieldTestCellar, kRepeater2,
                                    values, error, ok));
    EXPECT_EQ(values, QStringLiteral("AA,20"));
    EXPECT_TRUE(cell->GetRSSIValues(kRootHub, kHarbour, QString(), values, error, ok));
    EXPECT_EQ(values, QStringLiteral("70"));
}

TEST_F(ConcentratorLevels, SilentOnesAndDevicesOfNoConcentratorGiveNoLevel)
{
    QString values, error;
    bool ok = false;
    // A silent relay: the devices behind it are not heard.
    ASSERT_TRUE(field->SetSilent(kRepeater2, true));
    EXPECT_TRUE(cell->GetRSSIValues(kGateway, kPlant, kRepeater2, values, error, ok));
    EXPECT_EQ(values, QStringLiteral("FF"));
    // A silent gateway, a relay hub and a repeater are no concentrators that answer.
    ASSERT_TRUE(field->SetSilent(kGateway, true));
    for (const QString& concentrator : {kGateway, kRelayHub, kRepeater1}) {
        SCOPED_TRACE(concentrator.toStdString());
        values = QStringLiteral("left over");
        EXPECT_FALSE(cell->GetRSSIValues(concentrator, kSchool, QString(), values, error, ok));
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, QStringLiteral("radio communication error"));
        EXPECT_EQ(values, QStringLiteral("left over"));
    }
}

TEST_F(ConcentratorLevels, TheDriverRejectsTheArgumentItCannotSend)
{
    const QByteArray fourteen = QStringList(14, kSchool).join(QLatin1Char(',')).toLatin1();
    const struct
    {
        const char* address;
        const char* modules;
        const char* route;
        quint32 number;
    } cases[] = {
        {"", "00052A100007", "", 0x101},
        {"00143A00010", "00052A100007", "", 0x201},
        {"00143A00010Z", "00052A100007", "", 0x301},
        {"00143A000101", "", "", 0x102},
        {"00143A000101", "00052A100007,00062A10000", "", 0x202},
        {"00143A000101", "00052A100007,00062A10000Z", "", 0x302},
        {"00143A000101", "00052A100007", "00563C00030", 0x203},
        {"00143A000101", "00052A100007", "00563C00030G", 0x303},
        {"00143A000101", "00052A100007",
         "00563C000302"
         "00613C000303"
         "00153C000301"
         "00153C000301",
         0x203},
        {"00143A000101", fourteen.constData(), "00563C000302", 0x80070057},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modules);
        QString values = QStringLiteral("left over"), error;
        bool ok = true;
        vb::Err err;
        EXPECT_FALSE(cell->GetRSSIValues(QLatin1String(c.address), QLatin1String(c.modules),
                                         QLatin1String(c.route), values, error, ok, &err));
        EXPECT_FALSE(ok);
        EXPECT_EQ(quint32(err.number), c.number);
        EXPECT_EQ(err.description, mdlVyxCom::DriverErrorText(c.number));
        EXPECT_EQ(values, QStringLiteral("left over"));
    }
    // Fourteen devices go without relay.
    QString values, error;
    bool ok = false;
    EXPECT_TRUE(cell->GetRSSIValues(kGateway, QString::fromLatin1(fourteen), QString(), values, error, ok));
    EXPECT_EQ(values, QStringList(14, QStringLiteral("C4")).join(QLatin1Char(',')));
}

// The raw frames of the internal level.
class InternalLevels : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ASSERT_TRUE(Open());
        field->SetTimeout(0);
    }
};

TEST_F(InternalLevels, PulseMetersAndHubsAnswerTheLevelTheyMeasureOnThemselves)
{
    const struct
    {
        QString address;
        const char* frame;
        QString path;
        const char* answer; // empty: no answer
        const char* error;
    } cases[] = {
        {kRivlo, "1001A501", QString(), "9001A5018E", ""},
        {kRivlo, "1001a501", QString(), "9001A5018E", ""},
        // A module that never measured holds 0.
        {kSchool, "1001A501", QString(), "9001A50100", ""},
        // A frame of the command it cannot take is refused.
        {kRivlo, "1001A502", QString(), "", "invalid parameter value : "},
        {kRivlo, "1001A50100", QString(), "", "invalid parameter value : "},
        // The hub: the level, the level it hears its upstream neighbour with, the battery byte.
        {kRootHub, "20", QString(), "A01C96B000", ""},
        {kRelayHub, "20", QString(), "A01C93A300", ""},
        {kRootHub, "2000", QString(), "", "radio communication error"},
        // A Calden knows no frame and says so; a module asked along a route it is not on does not hear.
        {QStringLiteral("00192A100002"), "1001A501", QString(), "", "function not implemented E_NOTIMPL"},
        {kPlant, "1001A501", QString(), "", "radio communication error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        SCOPED_TRACE(c.address.toStdString());
        QString error;
        const QString answer = modem->RadioExchange(c.address, QLatin1String(c.frame), c.path, 16000, error);
        EXPECT_EQ(answer, QLatin1String(c.answer));
        EXPECT_EQ(error, QLatin1String(c.error));
    }
    // Along its relay the module behind one answers too.
    QString error;
    ASSERT_TRUE(field->SetHeld(kPlant, QStringLiteral("InternalRSSI"), QStringLiteral("75")));
    EXPECT_EQ(modem->RadioExchange(kPlant, QStringLiteral("1001A501"), pathText({kRepeater2}), 16000, error),
              QStringLiteral("9001A5014B"));
    EXPECT_EQ(error, QString());
}

} // namespace
} // namespace drvtest
