// The simulated field's synchronisation: repeaters and relaying end modules take the commands sent
// to them directly and keep their state; a link is made when the level reaches the minimums sent,
// a forced one always; the cascade frees the devices behind; a viewer answers along its route.
#include "FieldFixture.h"

namespace drvtest {
namespace {

const QString kPlaza = QStringLiteral("00563C000310");   // synchronized in the demo field
const QString kArcade = QStringLiteral("00653C000311");  // behind Plaza, level 190 (23 of 32)
const QString kOrchard = QStringLiteral("00663C000313"); // level 48 (6 of 32)
const QString kMeter = QStringLiteral("00602A100030");   // a relaying NBX2 end module
const QString kSynchronizationFieldTestRefused = QStringLiteral("invalid parameter value : ");
const QString kSynchronizationFieldTestSilent = QStringLiteral("radio communication error");

// Opens the modem before each test body. If Open() fails, the fatal assertion in SetUp makes
// GoogleTest skip the body, so no test goes on to use an unopened modem.
class SynchronizationField : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ASSERT_TRUE(Open());
    }
    // Blanks are stripped from the frame before it is sent, so the tests can space out its parts
    // for reading. The default empty path sends the command straight to the device; only the
    // cascade test gives one.
    QString Direct(const QString& address, const QString& frame, QString& error,
                   const QString& path = QString())
    {
        return modem->RadioExchangeDirect(address, QString(frame).remove(' '), path, 20000, error);
    }
    // Reads the state from the simulated field itself, not over the radio, so a right answer with
    // nothing kept behind it still fails.
    QString Held(const QString& address, const char* name) const
    {
        return field->Held(address, QLatin1String(name));
    }
};

TEST_F(SynchronizationField, EachCommandIsAnsweredAndKept)
{
    // Answers carry levels in hexadecimal: Arcade's 1717 is 23 twice, above the 07 sent, so the
    // link is made. Orchard's 0606 is 6 twice, below 07, so the answer has 04 in front of the
    // levels and no status is held.
    const struct
    {
        const char* what;
        QString address;
        const char* frame;
        QString answer;
        QString error;
        const char* status; // held afterwards
    } rows[] = {
        {"a synchronized repeater's status", kPlaza, "3000", "B00001", {}, "01"},
        {"a link below the minimums", kOrchard, "3004 00563C000310 07 07", "B004040606", {}, ""},
        {"the link forced", kOrchard, "3005 00563C000310", "B00500", {}, "01"},
        {"a link reaching the minimums", kArcade, "3004 00563C000310 07 07", "B004001717", {}, "01"},
        {"a slave linked to its master", kPlaza, "3006 00653C000311 07 07", "B006001919", {}, "01"},
        {"the transmit mode of a type 0x66", kOrchard, "3001 03", "B00100", {}, "01"},
        {"no transmit mode for a type 0x56", kPlaza, "3001 03", {}, kSynchronizationFieldTestSilent, "01"},
        {"the SDP connection", kMeter, "3003 00543A0001030000 08", "B00300", {}, "01"},
        {"a frame of the wrong length", kMeter, "3003 00", {}, kSynchronizationFieldTestRefused, "01"},
        {"desynchronized", kOrchard, "3008", "B00800", {}, "00"},
    };
    // The rows share one field and run in order, so each starts from what the earlier ones left.
    // Orchard is refused, then forced, given its transmit mode and last desynchronized; moving a
    // row changes the statuses expected of the others.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QString error;
        EXPECT_EQ(Direct(row.address, QLatin1String(row.frame), error), row.answer);
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(Held(row.address, "StatusSynchronization"), QLatin1String(row.status));
    }
    EXPECT_EQ(Held(kArcade, "Master"), kPlaza);
    EXPECT_EQ(Held(kPlaza, "Slaves"), kArcade);
    // Still held although the last row desynchronized Orchard: that command sets the status to 00
    // and leaves the transmit mode.
    EXPECT_EQ(Held(kOrchard, "TransmitMode"), QStringLiteral("03"));
    EXPECT_EQ(Held(kMeter, "NetworkName"), QStringLiteral("00543A0001030000"));
}

TEST_F(SynchronizationField, SdpSetUpAnswersItsErrorDescriptionWhenRefused)
{
    const QString frame = QStringLiteral("3002 01020115010602050602050308 02D0 14 00543A000103 0000");
    QString error;
    EXPECT_EQ(Direct(kArcade, frame, error), QStringLiteral("B0020300"));
    // What is kept is the whole frame after its 3002 command, joined without the blanks.
    EXPECT_EQ(Held(kArcade, "SDPParameters"),
              QStringLiteral("0102011501060205060205030802D01400543A0001030000"));
    // With an error text held, the same frame gets another answer: 4e4f is two bytes, so 02 stands
    // before it, and the digits come back in upper case.
    ASSERT_TRUE(field->SetHeld(kArcade, QStringLiteral("SDPError"), QStringLiteral("4e4f")));
    EXPECT_EQ(Direct(kArcade, frame, error), QStringLiteral("B00201024E4F"));
}

TEST_F(SynchronizationField, TheCascadeFreesTheDevicesBehindAndAFrameAlongAPathGoesUnheard)
{
    QString error;
    // Builds the chain Plaza, Arcade, Orchard. Both links are forced, so the signal levels play no
    // part, and they are asserted because the cascade below has nothing to follow without them.
    ASSERT_EQ(Direct(kArcade, QStringLiteral("3005 00563C000310"), error), QStringLiteral("B00500"));
    ASSERT_EQ(Direct(kOrchard, QStringLiteral("3005 00653C000311"), error), QStringLiteral("B00500"));
    // Arcade answers when addressed directly, as the line above showed, so the path through Plaza
    // is the only reason for this silence.
    EXPECT_EQ(Direct(kArcade, QStringLiteral("3000"), error, QStringLiteral("01") + kPlaza), QString());
    EXPECT_EQ(error, kSynchronizationFieldTestSilent);
    // Sent to Plaza alone, yet Orchard, two links away, must be freed as well.
    EXPECT_EQ(Direct(kPlaza, QStringLiteral("3009"), error), QStringLiteral("B00900"));
    for (const QString& device : {kPlaza, kArcade, kOrchard})
        EXPECT_EQ(Held(device, "StatusSynchronization"), QStringLiteral("00")) << device.toStdString();
}

TEST_F(SynchronizationField, AViewerAnswersAlongItsRoute)
{
    QString error;
    // The first viewer answers only with the route through Plaza and is silent without one; the
    // second answers with no route. An empty path is therefore wrong for the first device, not for
    // viewers as such.
    EXPECT_EQ(modem->RadioExchange(QStringLiteral("00392A100031"), QStringLiteral("32"),
                                   QStringLiteral("01") + kPlaza, 5000, error),
              QStringLiteral("B200"));
    EXPECT_EQ(
        modem->RadioExchange(QStringLiteral("00392A100031"), QStringLiteral("32"), QString(), 5000, error),
        QString());
    EXPECT_EQ(error, kSynchronizationFieldTestSilent);
    EXPECT_EQ(
        modem->RadioExchange(QStringLiteral("00392A100032"), QStringLiteral("32"), QString(), 5000, error),
        QStringLiteral("B200"));
}

} // namespace
} // namespace drvtest
