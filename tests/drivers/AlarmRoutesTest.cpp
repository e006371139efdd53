// The alarm relay route through a gateway of the demo field: the devices of the gateway reached
// along the route keep it there and answer, the others answer nothing; the driver rejects what it
// cannot send, naming the argument.
#include "FieldFixture.h"

#include "drivers/DriverErrorText.h"
#include "platform/VbError.h"

namespace drvtest {
namespace {

const QString kPlant = QStringLiteral("00302A100009");  // behind Repeater Bridge
const QString kCellar = QStringLiteral("00282A10000B"); // behind Repeater Bridge

using AlarmRoutes = GatewayFieldTest;

TEST_F(AlarmRoutes, TheDevicesReachedAlongTheRouteKeepItAndAnswer)
{
    // The modules, codes and answers correspond by position. The route is a run of twelve-digit
    // addresses, and an empty one means that the device is reached directly.
    struct Case
    {
        const char* what;
        QStringList modules;
        const char* route;
        const char* codes;
        const char* answers;
    };
    // A device that does not answer keeps an empty place between the commas: in the second case
    // the middle module is not on the route, so the answers are "A3,,A3" and the third one still
    // lines up with its module.
    const Case cases[] = {
        {"two modules behind their relay", {kPlant, kCellar}, "00563C000302", "FF,FF", "A3,A3"},
        {"a module on another route, between them",
         {kPlant, kSchool, kCellar},
         "00563C000302",
         "FF,FF,FF",
         "A3,,A3"},
        {"the relay itself, reached directly, as a Vocan II", {kRepeater2}, "", "02", "00"},
        {"a module of another gateway", {QStringLiteral("004B2A10000D")}, "", "FF", ""},
        {"a module direct, without code", {kSchool}, "", "", "A3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both results start with the wrong value, so a driver that left them untouched would
        // fail, also in the case that expects an empty answer.
        QString answers = QStringLiteral("left over"), error;
        bool ok = false;
        vb::Err err;
        EXPECT_TRUE(cell->SetAlarmRelayRoute(kGateway, c.modules.join(QLatin1Char(',')),
                                             QLatin1String(c.route), QLatin1String(c.codes), answers, error,
                                             ok, &err));
        EXPECT_TRUE(ok);
        EXPECT_FALSE(err);
        EXPECT_EQ(answers, QLatin1String(c.answers));
    }
    // The field keeps the routes across the cases above, so these checks see the sum of all the
    // calls. The lower-case address shows that the lookup ignores case.
    EXPECT_EQ(field->AlarmRouteOf(kGateway, kPlant), QStringLiteral("00563C000302"));
    EXPECT_EQ(field->AlarmRouteOf(kGateway, kCellar.toLower()), QStringLiteral("00563C000302"));
    // A direct pairing is stored with an empty route, so the text of the route alone cannot prove
    // that one is stored; HasAlarmRoute is asked as well. The module of the other gateway got no
    // route, neither here nor at kSouth.
    EXPECT_TRUE(field->HasAlarmRoute(kGateway, kSchool));
    EXPECT_EQ(field->AlarmRouteOf(kGateway, kSchool), QString());
    EXPECT_TRUE(field->HasAlarmRoute(kGateway, kRepeater2));
    EXPECT_FALSE(field->HasAlarmRoute(kGateway, QStringLiteral("004B2A10000D")));
    EXPECT_FALSE(field->HasAlarmRoute(kSouth, QStringLiteral("004B2A10000D")));

    // A silent relay leaves the devices behind it out of reach; a silent gateway answers nothing.
    ASSERT_TRUE(field->SetSilent(kRepeater2, true));
    QString answers, error;
    bool ok = false;
    // The call still succeeds when the device does not answer; the silence shows in the empty
    // answer and not in the result.
    EXPECT_TRUE(cell->SetAlarmRelayRoute(kGateway, kPlant, QStringLiteral("00563C000302"),
                                         QStringLiteral("FF"), answers, error, ok));
    EXPECT_EQ(answers, QString());
    ASSERT_TRUE(field->SetSilent(kGateway, true));
    // With the gateway itself silent the call fails as a whole: false, ok cleared and an error
    // text, where the silent relay above gave true.
    EXPECT_FALSE(
        cell->SetAlarmRelayRoute(kGateway, kSchool, QString(), QStringLiteral("FF"), answers, error, ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
}

TEST_F(AlarmRoutes, AGatewayToldToRefuseADevicesRouteLeavesItUnpaired)
{
    // The refusal is arranged before the call. The two attempts after it are turned down and must
    // not disturb it.
    ASSERT_TRUE(field->RefuseAlarmRoute(kGateway, kCellar));
    EXPECT_FALSE(field->RefuseAlarmRoute(kRepeater2, kCellar)) << "only a gateway keeps routes";
    EXPECT_FALSE(field->RefuseAlarmRoute(kGateway, QStringLiteral("00052A1000FF")));
    QString answers, error;
    bool ok = false;
    EXPECT_TRUE(cell->SetAlarmRelayRoute(kGateway, kPlant + QLatin1Char(',') + kCellar,
                                         QStringLiteral("00563C000302"), QStringLiteral("FF,FF"), answers,
                                         error, ok));
    EXPECT_TRUE(ok);
    // A refusal is an answer of its own, FF, and not the empty place of a silent device. The first
    // module's pairing stands although the second one was refused in the same call.
    EXPECT_EQ(answers, QStringLiteral("A3,FF"));
    EXPECT_TRUE(field->HasAlarmRoute(kGateway, kPlant));
    EXPECT_FALSE(field->HasAlarmRoute(kGateway, kCellar));
}

TEST_F(AlarmRoutes, TheDriverRejectsTheArgumentItCannotSend)
{
    struct Case
    {
        const char* address;
        const char* modules;
        const char* route;
        const char* codes;
        // The low byte is the position of the argument, counted from 1, and the byte above it the
        // kind of error: 1 empty, 2 wrong length, 3 not hexadecimal. So 0x304 is a fourth
        // argument, the codes, with a character that is no hexadecimal digit.
        quint32 number;
    };
    // The two long lists are named variables because the cases keep bare pointers into them. There
    // are as many codes as modules, so a mismatch between the two cannot be what is refused.
    const QByteArray fourteen = QStringList(14, kSchool).join(QLatin1Char(',')).toLatin1();
    const QByteArray fourteenCodes = QStringList(14, QStringLiteral("FF")).join(QLatin1Char(',')).toLatin1();
    // The checks go beyond the first item of a list: "00062A10000" is the second address and one
    // digit short. A route of four relays has the wrong length although each address in it is
    // complete, and so have the codes when two modules come with one code.
    const Case cases[] = {
        {"", "00052A100007", "", "FF", 0x101},
        {"00143A000101", "", "", "", 0x102},
        {"00143A000101", "00052A100007,00062A10000", "", "FF,FF", 0x202},
        {"00143A000101", "00052A100007,00062A10000Z", "", "FF,FF", 0x302},
        {"00143A000101", "00052A100007", "00563C00030", "FF", 0x203},
        {"00143A000101", "00052A100007", "00563C00030G", "FF", 0x303},
        {"00143A000101", "00052A100007",
         "00563C000302"
         "00613C000303"
         "00153C000301"
         "00153C000301",
         "FF", 0x203},
        {"00143A000101", "00052A100007,00062A100008", "", "FF", 0x204},
        {"00143A000101", "00052A100007", "", "F", 0x204},
        {"00143A000101", "00052A100007", "", "GG", 0x304},
        {"00143A000101", fourteen.constData(), "00563C000302", fourteenCodes.constData(), 0x80070057},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modules);
        QString answers, error;
        // Starts as true to show that a rejected call clears it.
        bool ok = true;
        vb::Err err;
        EXPECT_FALSE(cell->SetAlarmRelayRoute(QLatin1String(c.address), QLatin1String(c.modules),
                                              QLatin1String(c.route), QLatin1String(c.codes), answers, error,
                                              ok, &err));
        EXPECT_FALSE(ok);
        // Compared as unsigned, since 0x80070057 does not fit a positive signed 32-bit number.
        EXPECT_EQ(quint32(err.number), c.number);
        EXPECT_EQ(err.description, mdlVyxCom::DriverErrorText(c.number));
    }
}

} // namespace
} // namespace drvtest
