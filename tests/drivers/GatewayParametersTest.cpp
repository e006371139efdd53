// The gateway's call parameters and error table on the demo field: what is written is kept and
// read back, a value the gateway does not take keeps nothing, and a short answer is handed on as
// short as it came.
#include "FieldFixture.h"

#include "drivers/FieldOperations.h"
#include "platform/VbError.h"

namespace drvtest {
namespace {

// Eighteen hexadecimal digits, nine bytes. The refusal test shows that sixteen digits, or a G
// among them, are not taken.
const QString kFixed = QStringLiteral("404040404040404000");

class GatewayParametersTest : public GatewayFieldTest
{
protected:
    struct Parameters
    {
        QString gsm, pin;
        QStringList numbers;
        QString fixed, service;
    };

    // Returns what GetParameters returns and drops its separate ok flag. The fields of read go in
    // as the output arguments, so a test can fill them beforehand and see whether a failed read
    // touched them.
    bool Read(const QString& address, Parameters& read, QString& error)
    {
        bool ok = false;
        return cell->GetParameters(address, read.gsm, read.pin, read.numbers, read.fixed, read.service, error,
                                   ok);
    }
};

TEST_F(GatewayParametersTest, WrittenParametersAreKeptAndReadBack)
{
    // Seven semicolons make eight places, and the empty ones count. 91,333 is therefore the third
    // number and 81,888 the eighth, with four empty places between them.
    QString numbers = QStringLiteral("81,111;;91,333;;;;;81,888");
    QString error;
    bool ok = false;
    ASSERT_TRUE(cell->SetParameters(kSouth, QStringLiteral("91,33612345678"), QStringLiteral("0012"), numbers,
                                    kFixed, QStringLiteral("91,"), error, ok))
        << error.toStdString();
    EXPECT_TRUE(ok);
    // Looks at what the gateway stores before reading back, so that a mistake made alike in
    // writing and in reading cannot cancel itself out. The stored names count from one: Number3 is
    // the third place of the list.
    EXPECT_EQ(field->Held(kSouth, QStringLiteral("Pin")), QStringLiteral("0012"));
    EXPECT_EQ(field->Held(kSouth, QStringLiteral("Number3")), QStringLiteral("91,333"));

    Parameters read;
    ASSERT_TRUE(Read(kSouth, read, error)) << error.toStdString();
    EXPECT_EQ(read.gsm, QStringLiteral("91,33612345678"));
    EXPECT_EQ(read.pin, QStringLiteral("0012"));
    EXPECT_EQ(read.numbers, (QStringList{"81,111", "", "91,333", "", "", "", "", "81,888"}));
    EXPECT_EQ(read.fixed, kFixed);
    // A service number of a prefix alone is taken and comes back unchanged, whereas an entirely
    // empty one is refused in the test of refused values.
    EXPECT_EQ(read.service, QStringLiteral("91,"));
}

TEST_F(GatewayParametersTest, AGatewayNeverWrittenAnswersEightEmptyNumbers)
{
    Parameters read;
    // Filled beforehand, so the empty string expected below proves that a successful read
    // overwrites the field.
    read.gsm = QStringLiteral("kept?");
    QString error;
    ASSERT_TRUE(Read(kSouth, read, error));
    EXPECT_EQ(read.gsm, QString());
    EXPECT_EQ(read.pin, QString());
    // Numbers never written come back as eight empty entries, not as an empty list, so code that
    // indexes the places finds all eight.
    EXPECT_EQ(read.numbers, QStringList(8, QString()));

    ASSERT_TRUE(Read(kGateway, read, error));
    EXPECT_EQ(read.gsm, QStringLiteral("91,33612345678")) << "the demo's own";
    // Index 1 is the second number, as the list counts from zero.
    EXPECT_EQ(read.numbers.at(1), QStringLiteral("81,0612345678"));
}

TEST_F(GatewayParametersTest, AValueTheGatewayDoesNotTakeKeepsNothing)
{
    struct Refused
    {
        const char* what;
        const char* gsm;
        const char* pin;
        const char* numbers;
        const char* fixed;
        const char* service;
    };
    // Valid values shared by the rows. Each row spoils exactly one argument and keeps the rest
    // acceptable, so the refusal can come only from that one. A new row should do the same.
    const char* numbers = "81,1;;;;;;;";
    const char* fixed = "404040404040404000";
    const Refused cases[] = {
        {"a PIN of two digits", "91,1", "12", numbers, fixed, "91,"},
        {"a PIN of nine digits", "91,1", "123456789", numbers, fixed, "91,"},
        {"a PIN with a letter", "91,1", "12a4", numbers, fixed, "91,"},
        {"seven numbers", "91,1", "1234", "81,1;;;;;;", fixed, "91,"},
        {"nine numbers", "91,1", "1234", "81,1;;;;;;;;", fixed, "91,"},
        {"a number without prefix", "91,1", "1234", "0612;;;;;;;", fixed, "91,"},
        {"a number with a blank", "91,1", "1234", "81,06 12;;;;;;;", fixed, "91,"},
        {"an unknown prefix", "71,1", "1234", numbers, fixed, "91,"},
        {"a short fixed block", "91,1", "1234", numbers, "4040404040404040", "91,"},
        {"a fixed block not hexadecimal", "91,1", "1234", numbers, "40404040404040400G", "91,"},
        {"no service number", "91,1", "1234", numbers, fixed, ""},
    };
    for (const Refused& c : cases) {
        QString list = QString::fromLatin1(c.numbers), error;
        // Starts as true so that the check below proves the refused call sets it to false.
        bool ok = true;
        EXPECT_FALSE(cell->SetParameters(kGateway, QString::fromLatin1(c.gsm), QString::fromLatin1(c.pin),
                                         list, QString::fromLatin1(c.fixed), QString::fromLatin1(c.service),
                                         error, ok))
            << c.what;
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, drivers::kRefusedValue) << c.what;
        // No row restores the gateway, so these demo values must survive all the calls. A single
        // partly stored write would also fail the rows after it. Checking the GSM number, the PIN
        // and the first number shows that valid arguments are not kept when another one is
        // refused.
        EXPECT_EQ(field->Held(kGateway, QStringLiteral("GsmNumber")), QStringLiteral("91,33612345678"))
            << c.what;
        EXPECT_EQ(field->Held(kGateway, QStringLiteral("Pin")), QStringLiteral("3947")) << c.what;
        EXPECT_EQ(field->Held(kGateway, QStringLiteral("Number1")), QStringLiteral("91,33698765432"))
            << c.what;
    }
}

TEST_F(GatewayParametersTest, AShortAnswerIsHandedOnAsItCame)
{
    // Number2 is present but empty and counts as an entry, while Number4 is absent and ends the
    // list, so Number5 is dropped: three entries come out. The missing fixed block and service
    // number do not make the read fail.
    ASSERT_TRUE(
        field->AnswerOnce(kGateway, QStringLiteral("<Parameters GsmNumber='91,1' Pin='' Number1='81,1' "
                                                   "Number2='' Number3='81,3' Number5='81,5' />")));
    Parameters read;
    QString error;
    ASSERT_TRUE(Read(kGateway, read, error));
    EXPECT_EQ(read.numbers, (QStringList{"81,1", "", "81,3"})) << "up to the first one missing";

    // Another element and a cut-off one are both invalid answers. The read must then leave its
    // outputs as they were, which the refilled gsm shows.
    for (const char* answer : {"<Other />", "<Parameters"}) {
        ASSERT_TRUE(field->AnswerOnce(kGateway, QString::fromLatin1(answer)));
        read.gsm = QStringLiteral("kept");
        EXPECT_FALSE(Read(kGateway, read, error)) << answer;
        EXPECT_EQ(error, QStringLiteral("invalid answer of the concentrator"));
        EXPECT_EQ(read.gsm, QStringLiteral("kept"));
    }
}

TEST_F(GatewayParametersTest, TheErrorTableAsTheGatewayHoldsIt)
{
    struct Table
    {
        const char* what;
        const char* held;   // nullptr: as the demo has it
        const char* answer; // nullptr: the gateway's own
        const QString& address;
        int count;
        const char* first;
    };
    // The order of the rows matters: the table set by one row stays in the gateway. The demo's own
    // table has to be read before the rows that replace it on the same gateway.
    const Table cases[] = {
        {"the demo's table", nullptr, nullptr, kGateway, 29, "2"},
        {"a gateway that counted nothing", nullptr, nullptr, kSouth, 29, "0"},
        {"thirty values", "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30",
         nullptr, kGateway, 30, "1"},
        {"an empty value inside", "7;;9", nullptr, kGateway, 3, "7"},
        {"an empty table", nullptr, "<ErrorTable Values='' />", kGateway, 0, nullptr},
    };
    for (const Table& c : cases) {
        if (c.held) {
            ASSERT_TRUE(field->SetHeld(c.address, QStringLiteral("ErrorTable"), QString::fromLatin1(c.held)));
        }
        if (c.answer) {
            ASSERT_TRUE(field->AnswerOnce(c.address, QString::fromLatin1(c.answer)));
        }
        QStringList values;
        QString error;
        bool ok = false;
        ASSERT_TRUE(cell->GetErrorTable(c.address, values, error, ok))
            << c.what << ": " << error.toStdString();
        // The count follows the answer and is not fixed at 29. In 7;;9 the empty value keeps its
        // place, which gives three entries, but an empty Values gives none at all rather than one
        // empty entry.
        EXPECT_EQ(values.size(), c.count) << c.what;
        if (c.first) {
            EXPECT_EQ(values.value(0), QString::fromLatin1(c.first)) << c.what;
        }
    }

    // A missing Values attribute is an invalid answer, unlike the present but empty one above. The
    // list passed in keeps its old content.
    ASSERT_TRUE(field->AnswerOnce(kGateway, QStringLiteral("<ErrorTable />")));
    QStringList values{QStringLiteral("kept")};
    QString error;
    bool ok = true;
    EXPECT_FALSE(cell->GetErrorTable(kGateway, values, error, ok));
    EXPECT_EQ(error, QStringLiteral("invalid answer of the concentrator"));
    EXPECT_EQ(values, QStringList{QStringLiteral("kept")});
}

TEST_F(GatewayParametersTest, ARejectedAddressSendsNothing)
{
    // Taken before the three calls. The same tick count at the end shows that the address is
    // checked before any time is spent on the radio.
    const qint64 before = testsupport::clock().TickCount();
    QString numbers = QStringLiteral(";;;;;;;"), error, text;
    QStringList list;
    bool ok = true;
    vb::Err err;
    // Eleven digits, one short. The other arguments are acceptable, so the address alone decides.
    // The three calls cover a wrong length, an empty address and a wrong digit, and each has its
    // own error number.
    EXPECT_FALSE(cell->SetParameters(QStringLiteral("00143A00010"), QString(), QStringLiteral("1234"),
                                     numbers, kFixed, QStringLiteral("91,"), error, ok, &err));
    EXPECT_EQ(err.number, 0x201);
    // Emptied between the calls, so that a number left from the call before cannot pass for the
    // new one.
    err.clear();
    // One variable serves for four outputs, which is harmless here because the test does not look
    // at them.
    EXPECT_FALSE(cell->GetParameters(QString(), text, text, list, text, text, error, ok, &err));
    EXPECT_EQ(err.number, 0x101);
    err.clear();
    EXPECT_FALSE(cell->GetErrorTable(QStringLiteral("00143A00010G"), list, error, ok, &err));
    EXPECT_EQ(err.number, 0x301);
    EXPECT_EQ(err.description, QStringLiteral("Param 1: invalid hexadecimal value"));
    EXPECT_EQ(testsupport::clock().TickCount(), before) << "no exchange waited for";
}

TEST_F(GatewayParametersTest, ASilentGatewayGivesTheRadioError)
{
    ASSERT_TRUE(field->SetSilent(kGateway, true));
    Parameters read;
    QString error;
    // The text of the modem's time-out must come through the parameter call unchanged, not as an
    // invalid answer.
    EXPECT_FALSE(Read(kGateway, read, error));
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
}

} // namespace
} // namespace drvtest
