// The GPRS capability by firmware version and the two GPRS server sets of a gateway's E2PROM 1:
// how each value is encoded and where it goes, how the sets read back, the mandatory values, and
// a read or write stopped half way.
#include "ConcentratorFixture.h"

#include "radio/mdlVyxComGPRS.h"

namespace radiotest {
namespace {

// Where the write sends the eleven values, in its order.
const QStringList kWriteOrder = {"1201", "1265", "1274", "1297", "12BF", "1341",
                                 "1233", "1279", "1288", "12F1", "1319"};

// The tests set values on the record north, run the write or read through Write and Read, then
// compare the requests recorded by link with the bytes held by field. Checking both sides shows
// what was asked for as well as what ended up in the gateway.
class GprsParameters : public ConcentratorTest
{
protected:
    void SetUp() override
    {
        ConcentratorTest::SetUp();
        north = Concentrator(kGatewayNorth);
        // A fatal failure in SetUp keeps the test body from running, so the tests use north
        // without checking it again.
        ASSERT_NE(north, nullptr);
        // The service set every write needs.
        north->setStrAccessPointSS(QStringLiteral("internet"));
        // The padded form is exactly 15 characters, the whole width of the address field, which
        // leaves no room for a terminator.
        north->setStrIPAddressSS(QStringLiteral("192.168.010.020"));
        north->setStrIPPortSS(QStringLiteral("8080"));
        north->setStrIDTeloma(QStringLiteral("NORTH01"));
    }

    bool Write()
    {
        // The treatment lives for this call, while shown belongs to the fixture, so the step count
        // can still be read afterwards. A test that counts steps over several runs has to replace
        // shown between them.
        testsupport::FakeProgressTreatment treatment(shown);
        return mdlVyxCom::WriteParametersGPRS(north, treatment);
    }
    bool Read(QString& text)
    {
        testsupport::FakeProgressTreatment treatment(shown);
        return mdlVyxCom::ReadParametersGPRS(north, text, treatment);
    }

    // The bytes the gateway holds from start on (FF where never written).
    QString Held(const QString& start, qint32 length) const
    {
        QString data;
        // The start is hexadecimal and the length decimal, counted in bytes: start "1201" with
        // length 4 looks up "1:1201" to "1:1204" and gives eight hex digits.
        for (qint32 i = 0; i < length; ++i) {
            const QString byte = field->Held(
                kGatewayNorth,
                QStringLiteral("1:%1").arg(start.toInt(nullptr, 16) + i, 4, 16, QLatin1Char('0')).toUpper());
            data += byte.isEmpty() ? QStringLiteral("FF") : byte;
        }
        return data;
    }

    // The request of the write at that address: its length and data.
    QString SentAt(const char* start, const char* attribute) const
    {
        // The first request at the address wins, so a test that writes repeatedly must clear the
        // requests first. For an address that was not sent, the returned text fails the comparison
        // and names the address.
        for (int i = 0; i < link->requests.size(); ++i)
            if (Sent(i, "Address") == QLatin1String(start)) return Sent(i, attribute);
        return QStringLiteral("<nothing sent at %1>").arg(QLatin1String(start));
    }

    QStringList Addresses() const
    {
        QStringList addresses;
        for (int i = 0; i < link->requests.size(); ++i)
            addresses.append(Sent(i, "Address"));
        return addresses;
    }

    std::shared_ptr<clsConcentrateur> north;
    std::shared_ptr<testsupport::Treatment> shown = std::make_shared<testsupport::Treatment>();
};

// The expected results fit a rule on the number that leads the first two characters, which must be
// 2: "2A00" and " 2x" give 2, while "2001" gives 20, "1200" gives 12 and "AB02" gives none.
TEST_F(GprsParameters, GprsByFirmwareVersion)
{
    struct Case
    {
        const char* firmware;
        bool supported;
    };
    const Case cases[] = {
        {"0201", true},  {"2A00", true},  {"0299", true},  {"02", true},    {" 2x", true},
        {"0105", false}, {"1200", false}, {"2001", false}, {"0301", false}, {"AB02", false},
    };
    for (const Case& c : cases) {
        north->strFirmware = QString::fromLatin1(c.firmware);
        // The text is filled beforehand so that the check below proves the call empties it, for
        // unsupported versions too.
        QString error = QStringLiteral("left over");
        EXPECT_EQ(mdlVyxCom::IsGPRSSupported(north, error), c.supported) << '"' << c.firmware << '"';
        EXPECT_EQ(error, QString());
    }
    EXPECT_TRUE(link->exchanges.isEmpty()) << "a record holding a version is not asked again";

    // An empty version is asked for and kept; a gateway that does not tell gives no GPRS.
    north->strFirmware = QStringLiteral("  ");
    // Blanks count as an empty version here. The answer is kept in the record in memory, while the
    // stored column stays at 0.
    QString error;
    EXPECT_TRUE(mdlVyxCom::IsGPRSSupported(north, error));
    EXPECT_EQ(north->strFirmware, QStringLiteral("0203"));
    EXPECT_EQ(link->exchanges, QStringList{QStringLiteral("GetFirmware")});
    EXPECT_EQ(StoredColumn(kGatewayNorth, "CCR_MAJ").toInt(), 0) << "nothing stored";

    const auto south = Concentrator(kGatewaySouth);
    EXPECT_FALSE(mdlVyxCom::IsGPRSSupported(south, error));
    EXPECT_EQ(south->strFirmware, QStringLiteral("0105"));
    // The version must be emptied again, because the earlier call left "0203" in the record and a
    // held version would be used without asking the silent gateway.
    north->strFirmware.clear();
    ASSERT_TRUE(field->SetSilent(kGatewayNorth, true));
    EXPECT_FALSE(mdlVyxCom::IsGPRSSupported(north, error));
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
    EXPECT_EQ(north->strFirmware, QString());
}

// Only the service user name and password are added to the values of SetUp. The maintenance set
// stays empty, so one write shows both filled and empty fields.
TEST_F(GprsParameters, EachValueIsWrittenAtItsPlaceInItsEncoding)
{
    north->strUserIDSS = QStringLiteral("user");
    north->strPasswordSS = QStringLiteral("pw");
    ASSERT_TRUE(Write());
    EXPECT_EQ(Addresses(), kWriteOrder);
    EXPECT_EQ(shown->steps, 11);
    // The length is the decimal count of bytes sent and the data their hex digits. "internet" has
    // 8 characters and a closing 0D, hence 9 bytes; port 8080 goes out as "08080", hence
    // 3038303830 with no terminator.
    struct Value
    {
        const char* what;
        const char* start;
        const char* length;
        const char* data;
    };
    const Value values[] = {
        {"internet and its terminator", "1201", "9", "696E7465726E65740D"},
        {"the address without terminator", "1265", "15", "3139322E3136382E3031302E303230"},
        {"the port of five digits", "1274", "5", "3038303830"},
        {"a user name", "1297", "5", "757365720D"},
        {"a password", "12BF", "3", "70770D"},
        {"the prompt", "1341", "8",
         "4E4F5254483031"
         "0D"},
        {"no maintenance access point: the terminator alone", "1233", "1", "0D"},
        {"no maintenance address: 15 zero bytes", "1279", "15", "000000000000000000000000000000"},
        {"no maintenance port: 5 zero bytes", "1288", "5", "0000000000"},
        {"no maintenance user", "12F1", "1", "0D"},
        {"no maintenance password", "1319", "1", "0D"},
    };
    // The request and the gateway's memory are compared separately, so a right request stored at a
    // wrong place would still fail.
    for (const Value& v : values) {
        EXPECT_EQ(SentAt(v.start, "Length"), QLatin1String(v.length)) << v.what;
        EXPECT_EQ(SentAt(v.start, "Data").toUpper(), QLatin1String(v.data)) << v.what;
        EXPECT_EQ(Held(QLatin1String(v.start), QString::fromLatin1(v.length).toInt()), QLatin1String(v.data))
            << v.what;
    }

    // Read back, the values stop at their terminator; the passwords show as asterisks.
    QString text;
    ASSERT_TRUE(Read(text));
    const QStringList lines = text.split(kCrLf);
    EXPECT_EQ(lines.value(2), QStringLiteral("Access point name 1 : internet"));
    EXPECT_EQ(lines.value(5), QStringLiteral("User name 1 : user"));
    EXPECT_EQ(lines.value(6), QStringLiteral("Password 1 : ****"));
    EXPECT_EQ(lines.value(9), QStringLiteral("Access point name 2 : "));
    // An empty password shows no asterisks, while the two characters of "pw" show four, so the
    // asterisks do not give the length away.
    EXPECT_EQ(lines.value(13), QStringLiteral("Password 2 : "));
    EXPECT_FALSE(text.contains(QLatin1String("pw")));
}

// The user name is longer than its 40 bytes, the password fills them exactly, and the prompt fills
// its 10 bytes. The fields lie close together: 1297 plus 40 bytes is 12BF, where the password
// starts, so one byte too many would damage the neighbour.
TEST_F(GprsParameters, AValueTooLongForItsFieldStaysInsideIt)
{
    north->strUserIDSS = QString(45, QLatin1Char('u'));
    north->strPasswordSS = QString(40, QLatin1Char('p'));
    north->setStrIDTeloma(QStringLiteral("ABCDEFGHIJ"));
    ASSERT_TRUE(Write());
    EXPECT_EQ(SentAt("1297", "Length"), QStringLiteral("40")) << "cut to the field";
    EXPECT_EQ(SentAt("12BF", "Length"), QStringLiteral("40")) << "a full field goes without its terminator";
    EXPECT_EQ(SentAt("1341", "Length"), QStringLiteral("10"));
    EXPECT_EQ(Held(QStringLiteral("12BF"), 40), QString(40, QLatin1Char('p')).toLatin1().toHex().toUpper());
    QString text;
    ASSERT_TRUE(Read(text));
    // The line end right after the 40th character matters: with no terminator in the field, the
    // read has to stop at the field's width or the password's bytes would follow the name.
    EXPECT_TRUE(text.contains(QStringLiteral("User name 1 : ") + QString(40, QLatin1Char('u')) + kCrLf));
    EXPECT_TRUE(text.contains(QStringLiteral("Teloma prompt : ABCDEFGHIJ") + kCrLf));
}

TEST_F(GprsParameters, TheSetsAreReadInThreeBlocks)
{
    // No write comes first, so the service values in the report are those the gateway already
    // holds. The initial text shows that a successful read replaces the caller's string and does
    // not append to it.
    QString text = QStringLiteral("replaced");
    ASSERT_TRUE(Read(text));
    QStringList blocks;
    for (int i = 0; i < link->requests.size(); ++i)
        blocks.append(Sent(i, "Address") + QLatin1Char('+') + Sent(i, "Length"));
    // Each block spans neighbouring fields. From 1201, 140 bytes hold two access points of 50, two
    // addresses of 15 and two ports of 5; from 1297, 80 bytes hold the first user name and
    // password; from 12F1, 90 bytes hold the second pair and the 10 bytes of the prompt.
    EXPECT_EQ(blocks, (QStringList{"1201+140", "1297+80", "12F1+90"}));
    EXPECT_EQ(shown->steps, 3);
    EXPECT_TRUE(text.startsWith(QLatin1String("GPRS parameters\r\n\r\nAccess point name 1 : internet\r\n")));
    EXPECT_TRUE(text.contains(QLatin1String("Teloma prompt : NORTH01\r\n\r\nAccess point name 2 : \r\n")));
    EXPECT_TRUE(text.endsWith(QLatin1String("Password 2 : \r\n")));

    // Never written, the maintenance set reads empty; a service access point of "FF" bytes does not.
    ASSERT_TRUE(field->SetHeld(kGatewayNorth, QStringLiteral("1:1201"), QString(100, QLatin1Char('F'))));
    // The 100 hex digits are 50 bytes, the whole access point field from 1201 to 1232. In the
    // service set they come back as 50 characters of code FF, whereas the same bytes in the
    // maintenance set read as empty.
    ASSERT_TRUE(Read(text));
    EXPECT_TRUE(text.contains(QStringLiteral("Access point name 1 : ") + QString(50, QChar(0xFF)) + kCrLf));
    EXPECT_TRUE(text.contains(QLatin1String("Access point name 2 : \r\n")));
    // The same with zero bytes.
    ASSERT_TRUE(field->SetHeld(kGatewayNorth, QStringLiteral("1:1233"), QString(100, QLatin1Char('0'))));
    ASSERT_TRUE(Read(text));
    EXPECT_TRUE(text.contains(QLatin1String("Access point name 2 : \r\n")));
}

TEST_F(GprsParameters, AMissingServiceValueStopsTheWriteBeforeAnyExchange)
{
    struct Case
    {
        const char* what;
        // Each change starts from a complete set and spoils it, so the message can be traced to
        // the value that was taken away.
        std::function<void(clsConcentrateur&)> change;
        const char* text; // nullptr: written
    };
    const Case cases[] = {
        {"no access point", [](clsConcentrateur& c) { c.setStrAccessPointSS(QString()); },
         "Access point name for the Service Server isn't present. Unable to write GPRS parameters."},
        {"no address", [](clsConcentrateur& c) { c.setStrIPAddressSS(QString()); },
         "IP address Service Server isn't available. Unable to write GPRS parameters."},
        {"no port", [](clsConcentrateur& c) { c.setStrIPPortSS(QString()); },
         "IP port for the Service Server isn't available. Unable to write GPRS parameters."},
        {"no prompt", [](clsConcentrateur& c) { c.setStrIDTeloma(QString()); },
         "Teloma prompt isn't present. Unable to write GPRS parameters."},
        {"no port and no prompt: the prompt is looked at last",
         [](clsConcentrateur& c) {
             // With both values missing, the order of the checks decides which message appears.
             // Expecting the port's message pins the port check before the prompt check.
             c.setStrIDTeloma(QString());
             c.setStrIPPortSS(QString());
         },
         "IP port for the Service Server isn't available. Unable to write GPRS parameters."},
        {"an access point of blanks counts as one",
         [](clsConcentrateur& c) { c.setStrAccessPointSS(QStringLiteral("  ")); }, nullptr},
    };
    for (const Case& c : cases) {
        // Write works on north, so this case depends on Concentrator giving the same record for
        // the same gateway. The four values are set again because the previous case may have
        // emptied one.
        const auto gateway = Concentrator(kGatewayNorth);
        gateway->setStrAccessPointSS(QStringLiteral("internet"));
        gateway->setStrIPAddressSS(QStringLiteral("10.0.0.1"));
        gateway->setStrIPPortSS(QStringLiteral("80"));
        gateway->setStrIDTeloma(QStringLiteral("N"));
        c.change(*gateway);
        // Requests and prompts pile up over the cases, and both are counted below, so each case
        // must start with empty lists.
        link->requests.clear();
        testsupport::prompts().clear();
        EXPECT_EQ(Write(), c.text == nullptr) << c.what;
        if (c.text) {
            EXPECT_TRUE(link->requests.isEmpty()) << c.what;
            // Exactly one prompt is expected even when two values are missing, since the write
            // stops at the first. The fatal check also protects the indexing that follows.
            ASSERT_EQ(testsupport::prompts().shown().size(), 1) << c.what;
            EXPECT_EQ(testsupport::prompts().shown()[0].text, QString::fromLatin1(c.text)) << c.what;
            EXPECT_EQ(testsupport::prompts().shown()[0].style, platform::vbCritical);
            EXPECT_EQ(testsupport::prompts().shown()[0].title, QStringLiteral("Error"));
        } else {
            EXPECT_EQ(link->requests.size(), 11) << c.what;
        }
    }
    EXPECT_TRUE(errorWindow.shown.isEmpty()) << "a missing value is no error record";
}

TEST_F(GprsParameters, AFailedWriteStopsTheSequenceAndShowsItsOwnRecord)
{
    // The failure is tied to the address 1341, not to a request count, so the five writes before
    // it go through normally.
    link->failWhen = [](const drivers::DeviceRequest& request, QString& error) {
        if (drivers::RootAttribute(request.request, QStringLiteral("Address")) != QLatin1String("1341"))
            return false;
        error = QStringLiteral("line busy");
        return true;
    };
    // The byte AA marks the start of the maintenance access point, the seventh write. Had the
    // sequence gone on, "maint" would have replaced it with 6D.
    ASSERT_TRUE(field->SetHeld(kGatewayNorth, QStringLiteral("1:1233"), QStringLiteral("AA")));
    north->setStrAccessPointSS(QStringLiteral("web"));
    north->setStrAccessPointSM(QStringLiteral("maint"));
    EXPECT_FALSE(Write());
    EXPECT_EQ(Addresses(), kWriteOrder.mid(0, 6)) << "the prompt is the sixth; nothing of set 2 follows";
    // "web" is 77 65 62 and its terminator 0D, four bytes that were written before the failure and
    // are not rolled back.
    EXPECT_EQ(Held(QStringLiteral("1201"), 4), QStringLiteral("7765620D"))
        << "what came before stays written";
    EXPECT_EQ(Held(QStringLiteral("1233"), 1), QStringLiteral("AA"));
    // The step of the failed write is counted as well, so the total is six and not five.
    EXPECT_EQ(shown->steps, 6);
    ASSERT_EQ(errorWindow.shown.size(), 1);
    ASSERT_EQ(errorWindow.shown[0].size(), 1);
    EXPECT_EQ(errorWindow.shown[0][0].number, 1);
    EXPECT_EQ(errorWindow.shown[0][0].description, QStringLiteral("line busy"));
    EXPECT_EQ(errorWindow.shown[0][0].module, QStringLiteral("mdlVyxCom"));
    EXPECT_EQ(errorWindow.shown[0][0].procedure, QStringLiteral("WriteParametersGPRS"));
}

// The second of the three blocks fails, so one block has already been read when the read gives up.
TEST_F(GprsParameters, AFailedBlockStopsTheReadAndShowsItsOwnRecord)
{
    struct Case
    {
        const char* what;
        const char* error;
        int shownLists;
        int steps;
    };
    // A failure with an empty error text still makes the read return false, but then no error list
    // is shown.
    const Case cases[] = {
        {"with the driver's text", "line busy", 1, 2},
        {"without one", "", 0, 2},
    };
    for (const Case& c : cases) {
        link->failWhen = [&](const drivers::DeviceRequest& request, QString& error) {
            if (drivers::RootAttribute(request.request, QStringLiteral("Address")) != QLatin1String("1297"))
                return false;
            error = QString::fromLatin1(c.error);
            return true;
        };
        errorWindow.shown.clear();
        // A new treatment record per case keeps the expected count at 2; the steps of the first
        // case would otherwise add to the second.
        shown = std::make_shared<testsupport::Treatment>();
        QString text = QStringLiteral("the caller's");
        EXPECT_FALSE(Read(text)) << c.what;
        // The caller's string stays as it was although the first block had arrived, so a partial
        // report does not get out.
        EXPECT_EQ(text, QStringLiteral("the caller's")) << c.what;
        EXPECT_EQ(shown->steps, c.steps) << c.what;
        // The size is checked fatally before the first list is indexed, because in the case
        // without a text there is none.
        ASSERT_EQ(errorWindow.shown.size(), c.shownLists) << c.what;
        if (c.shownLists) {
            EXPECT_EQ(errorWindow.shown[0][0].number, 666);
            EXPECT_EQ(errorWindow.shown[0][0].description, QStringLiteral("line busy"));
            EXPECT_EQ(errorWindow.shown[0][0].procedure, QStringLiteral("ReadParametersGPRS"));
        }
    }
}

} // namespace
} // namespace radiotest
