// What the demo field's hubs keep of their own, read and written by raw frames: the scheduler
// parameters, the requested data kind, the friendly name and the clock. A frame of another form
// gets no answer.
#include "FieldFixture.h"

namespace drvtest {
namespace {

// Reads seven parameters: 10, the count 07, then a number and a length for each, such as 13 with
// its 06 bytes.
const QString kReadAll = QStringLiteral("10070101100111011201130614011501");

class HubFrames : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ASSERT_TRUE(Open());
    }

    // Folds the error into the result as <text>, so a table needs one expected string per row.
    // Answers are hexadecimal digits and cannot be taken for it. An empty answer without an error
    // stays an empty string, which the faulty hubs rely on.
    QString Exchange(const QString& frame, const QString& hub = kRootHub)
    {
        QString error;
        const QString answer = modem->RadioExchange(hub, frame, QString(), 16000, error);
        if (!error.isEmpty()) return QStringLiteral("<") + error + QStringLiteral(">");
        return answer;
    }
};

TEST_F(HubFrames, TheSchedulerParametersAreReadAndWritten)
{
    struct Case
    {
        const char* what;
        const char* frame;
        const char* answer;
    };
    // The rows share one hub and run in order, and the last reads what the others left. A write
    // gives number, length and value: 1101110103 sets parameter 11 to 03. Its answer gives a
    // status per parameter, 00 for taken and 01 for refused. A refused value still gets an answer,
    // but a count or length that does not fit gets none.
    const Case cases[] = {
        {"the demo's scheduler", "10070101100111011201130614011501",
         "90070101001001001101001201061306010709030200140102150101"},
        {"two parameters announced, one given", "1002110110", "<radio communication error>"},
        {"the type alone", "10011101", "9001110100"},
        {"a length that is not the parameter's", "10011102", "<radio communication error>"},
        {"stopped", "1101110103", "91011100"},
        {"a schedule", "110412010C13060F0C1A020E1E1401171501FF", "91041200130014001500"},
        {"a start that is no date, an hour above 23", "1102130631020D0100001401FF", "910213011401"},
        {"the read-only ones", "110201010110010A", "910201011001"},
        {"a parameter cut short", "1101130601", "<radio communication error>"},
        {"the demo's scheduler after the writes", "10070101100111011201130614011501",
         "900701010010010011010312010C13060F0C1A020E1E1401171501FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exchange(QLatin1String(c.frame)), QLatin1String(c.answer)) << c.what;
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("SchedulerType")), QStringLiteral("03"));
    // Held values are hexadecimal: 17 is hour 23. The refused FF left it as it was.
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("Hour")), QStringLiteral("17"));
}

TEST_F(HubFrames, TheConfiguredEndPointsAreTheTablesSize)
{
    EXPECT_EQ(Exchange(QStringLiteral("10011001")), QStringLiteral("9001100100"));
    // An entry is 40 digits: 8000 and 36 zeros. The frame below carries two of them, after which
    // parameter 10 reads 02.
    const QString entry = QStringLiteral("8000") + QString(36, QLatin1Char('0'));
    // Fatal on failure, since the count read next means nothing unless both entries were taken.
    ASSERT_EQ(
        Exchange(QStringLiteral("2602200100602A100013") + entry + QStringLiteral("200200672A100014") + entry),
        QStringLiteral("A600"));
    EXPECT_EQ(Exchange(QStringLiteral("10011001")), QStringLiteral("9001100102"));
    // A relay hub holds no table but has a scheduler of its own.
    EXPECT_EQ(Exchange(QStringLiteral("10011001"), kRelayHub), QStringLiteral("9001100100"));
    // The relay hub answers 03 where the root hub of the demo has 00, so the two schedulers are
    // separate.
    EXPECT_EQ(Exchange(QStringLiteral("10011101"), kRelayHub), QStringLiteral("9001110103"));
}

TEST_F(HubFrames, TheDataKindAndTheNameAreReadAndWritten)
{
    struct Case
    {
        const char* frame;
        const char* answer;
    };
    // Names travel as exactly 32 bytes filled up with blanks: four letters of Hall and 28 times
    // 20. These arrays must live as long as the table, which keeps only pointers into them.
    const QByteArray harbour = "94" + QByteArray("Harbour").leftJustified(32, ' ').toHex().toUpper();
    const QByteArray hall = "15" + QByteArray("Hall").toHex().toUpper() + QByteArray("20").repeated(28);
    const QByteArray stored = "94" + QByteArray("Hall").leftJustified(32, ' ').toHex().toUpper();
    // Left in lower case on purpose of the row: the hub takes such digits too. E9 is the Latin-1
    // code of the accented letter, and the held name shows it decoded and without the trailing
    // blanks.
    const QByteArray accented = "15" + QByteArray("Caf\xE9").toHex() + QByteArray("20").repeated(28);
    // The order matters, as each read checks the write before it. Kind 05 is refused with A301 and
    // 07 stays. A name shorter than 32 bytes, or a read with a byte too many, gets no answer.
    const Case cases[] = {
        {"22", "A20103"},
        {"230107", "A300"},
        {"22", "A20107"},
        {"230105", "A301"},
        {"2301", "<radio communication error>"},
        {"22", "A20107"},
        {"14", harbour.constData()},
        {hall.constData(), "9500"},
        {"14", stored.constData()},
        {"1548616C6C", "<radio communication error>"},
        {accented.constData(), "9500"},
        {"1400", "<radio communication error>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exchange(QLatin1String(c.frame)), QLatin1String(c.answer)) << c.frame;
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("FriendlyName")), QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("DataKind")), QStringLiteral("07"));
}

TEST_F(HubFrames, TheClockRunsWithTheFieldsFromWhereItWasSet)
{
    // Sunday 5 July 2009 08:03:09 on the field's clock; the demo hub runs two minutes ahead.
    EXPECT_EQ(Exchange(QStringLiteral("12")), QStringLiteral("92050709000805"));
    // The relay hub shows the field's own 08:03, so the lead of two minutes belongs to the root
    // hub alone.
    EXPECT_EQ(Exchange(QStringLiteral("12"), kRelayHub), QStringLiteral("92050709000803"));
    struct Case
    {
        const char* what;
        const char* frame;
        const char* answer;
    };
    // The date has no seconds: 0F0C1A020E1E is 15, 12, 2026, Tuesday, 14, 30. A complete frame
    // with an impossible date is refused with 9301, while one a byte short is not answered.
    const Case cases[] = {
        {"Tuesday 15 December 2026 14:30", "130F0C1A020E1E", "9300"},
        {"a wrong weekday", "130F0C1A030E1E", "9301"},
        {"31 February", "131F021A000E1E", "9301"},
        {"minute 60", "130F0C1A020E3C", "9301"},
        {"a date cut short", "130F0C1A020E", "<radio communication error>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exchange(QLatin1String(c.frame)), QLatin1String(c.answer)) << c.what;
    EXPECT_EQ(Exchange(QStringLiteral("12")), QStringLiteral("920F0C1A020E1E"));
    // Three hours and one minute on from 14:30 is 17:31, so the last two bytes become 11 and 1F
    // while the date stays.
    testsupport::clock().advance(3 * 3600 * 1000 + 60 * 1000);
    EXPECT_EQ(Exchange(QStringLiteral("12")), QStringLiteral("920F0C1A02111F"));
}

// A hub the field file makes answer some frames with a fixed text, and one it keeps silent.
class FaultyHubs : public HubFrames
{
protected:
    void SetUp() override
    {
        // The field is changed as text. A replacement that finds nothing changes nothing and
        // reports nothing, so these patterns must match the demo text exactly.
        QString text = QString::fromUtf8(testsupport::demoFieldText());
        text.replace(
            QStringLiteral("<Value name=\"SchedulerType\" value=\"00\"/>"),
            QStringLiteral("<Value name=\"SchedulerType\" value=\"00\"/><Answer frame=\"10\" value=\"9001\"/>"
                           "<Answer frame=\"1501\" value=\"\"/><Answer frame=\"15\" value=\"9501\"/>"));
        text.replace(QStringLiteral("name=\"Relay hub\""), QStringLiteral("name=\"Relay hub\" silent=\"1\""));
        // Calls the base directly and skips the SetUp of HubFrames, which would open the port on
        // the unchanged field. The changed field is installed first and the port opened after it.
        FieldTest::SetUp();
        field = testsupport::installField(text.toUtf8());
        ASSERT_TRUE(Open());
    }
};

TEST_F(FaultyHubs, TheFixedAnswersComeInsteadOfTheHubsOwnAndTheOtherFramesAreAnsweredAsEver)
{
    const QString name = QStringLiteral("15") + QStringLiteral("20").repeated(32);
    EXPECT_EQ(Exchange(kReadAll), QStringLiteral("9001"));
    // This frame matches both 1501 and 15. The one listed first wins, and its empty value counts
    // as an answer, so there is no error text.
    EXPECT_EQ(Exchange(QStringLiteral("15") + QStringLiteral("01") + QStringLiteral("20").repeated(31)),
              QString())
        << "the first answer whose digits match";
    // Starts with 1520, so 1501 does not match and the shorter 15 answers. A fixed answer matches
    // by the first digits of a frame, not by the whole of it.
    EXPECT_EQ(Exchange(name), QStringLiteral("9501"));
    EXPECT_EQ(field->Held(kRootHub, QStringLiteral("FriendlyName")), QStringLiteral("Harbour"))
        << "the hub kept nothing of the answered frame";
    EXPECT_EQ(Exchange(QStringLiteral("22")), QStringLiteral("A20103"));
    EXPECT_EQ(Exchange(QStringLiteral("12"), kRelayHub), QStringLiteral("<radio communication error>"));
}

TEST_F(HubFrames, AnAnswerWithoutFrameIsABadFieldFile)
{
    QString text = QString::fromUtf8(testsupport::demoFieldText());
    // Adds an answer that does not say which frame it is for. Loading has to fail, and the message
    // names the device by its address so that the entry can be found.
    text.replace(QStringLiteral("<Value name=\"Battery\" value=\"00\"/>"),
                 QStringLiteral("<Value name=\"Battery\" value=\"00\"/><Answer value=\"9001\"/>"));
    testsupport::installField(text.toUtf8());
    QString problem;
    EXPECT_FALSE(field->Load(problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("an answer without frame in 001C3B000201")))
        << problem.toStdString();
}

} // namespace
} // namespace drvtest
