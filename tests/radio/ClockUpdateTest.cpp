// The clock of every concentrator of a list set by the raw clock frame on the demo field: one
// frame each in list order, the one answer that confirms it, and a record for every other.
#include "ConcentratorFixture.h"

#include "radio/mdlVyxComClock.h"

namespace radiotest {
namespace {

// Checks how the clocks of a list of concentrators are set by raw radio frames. The set-up puts a
// third gateway into the demo field and reopens the port, and List builds the concentrators that a
// test hands to UpdateConcentratorDate. The outcome is read in three places: the calls the field
// logged, the error records added and the clock value the field holds afterwards. Time comes from
// the test clock, which a silent gateway moves on by its time-out, so expected frames are computed
// from that clock.
const QString kGatewayEast = QStringLiteral("00143A000103");
// Expected both for a gateway that stays silent and for one whose answer is wrong; the two cases
// differ in the description of the record.
constexpr qint32 kRecordNumber = -2147221004;

class ClockUpdate : public ConcentratorTest
{
protected:
    void SetUp() override
    {
        ConcentratorTest::SetUp();
        // A third gateway beside the demo's two.
        QString text = QString::fromUtf8(testsupport::demoFieldText());
        const QString south = QStringLiteral("<Teloma address=\"") + kGatewaySouth;
        ASSERT_TRUE(text.contains(south));
        text.replace(south, QStringLiteral("<Teloma address=\"") + kGatewayEast +
                                QStringLiteral("\" name=\"Gateway East\" level=\"170\"/>\n  ") + south);
        // The field is replaced after the base set-up has opened the port, so the port must be
        // opened again on the new field. Calls logged up to then are dropped, so that the expected
        // counts of three calls or none cover the tested call alone.
        UseField(text.toUtf8());
        ASSERT_TRUE(OpenHolderPort());
        field->ClearModemCalls();
    }

    static colConcentrateurs List(const QStringList& addresses)
    {
        colConcentrateurs list;
        qint32 id = 0;
        for (const QString& address : addresses) {
            auto concentrator = std::make_shared<clsConcentrateur>();
            // Ids run 1, 2, 3 in list order, so no two records of one list share an id.
            concentrator->lngEquipementId = ++id;
            concentrator->setStrAdresseRadio(address);
            EXPECT_TRUE(list.Insert(concentrator));
        }
        return list;
    }
};

TEST_F(ClockUpdate, ClockFramesCarryTheDateAndTimeByteByByte)
{
    struct Case
    {
        QDateTime when;
        const char* frame;
    };
    // After 91 come day, month, year less 2000, weekday with Sunday as 0, hour, minute and second,
    // each as two hex digits. Monday 29 February 2016 at 23:59:59 gives 1D 02 10 01 17 3B 3B. The
    // other rows cover a Sunday, a Saturday in year 00 and the year byte 63 of 2099.
    const Case cases[] = {
        {QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9)), "9105070900080309"},
        {QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59)), "911D021001173B3B"},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)), "9101010006000000"},
        {QDateTime(QDate(2099, 12, 31), QTime(12, 0, 1)), "911F0C63040C0001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdlVyxCom::ClockFrame(c.when), QLatin1String(c.frame)) << c.when.toString().toStdString();
}

TEST_F(ClockUpdate, EveryConcentratorGetsItsFrameAndASilentOneIsRecorded)
{
    ASSERT_TRUE(field->SetSilent(kGatewaySouth, true));
    colErreurs errors;
    const QDateTime start = testsupport::clock().Now();
    EXPECT_FALSE(
        mdlVyxCom::UpdateConcentratorDate(List({kGatewayNorth, kGatewaySouth, kGatewayEast}), errors));
    // Each frame carries the time it is sent at: the third one after the second's time-out.
    EXPECT_EQ(testsupport::clock().Now(), start.addMSecs(16000));
    const QString frames[] = {mdlVyxCom::ClockFrame(start), mdlVyxCom::ClockFrame(start),
                              mdlVyxCom::ClockFrame(testsupport::clock().Now())};
    ASSERT_EQ(field->ModemCalls().size(), 3);
    const QString order[] = {kGatewayNorth, kGatewaySouth, kGatewayEast};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(field->ModemCalls()[i].operation, QStringLiteral("RadioExchange"));
        EXPECT_EQ(field->ModemCalls()[i].arguments.mid(0, 3), (QVariantList{order[i], frames[i], QString()}))
            << i;
        // The fourth argument is the time-out in milliseconds, the same 16000 by which the silent
        // gateway moved the clock.
        EXPECT_EQ(field->ModemCalls()[i].arguments.value(3), QVariant(16000));
    }
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), kRecordNumber);
    EXPECT_EQ(errors.Item(1)->szDescription(), kGatewaySouth + QLatin1Char(' ') + kShownRadioError);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlVyxCom"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("UpdateConcentratorDate"));
    // The third one was set although the second failed; it runs on the clock service's time.
    EXPECT_EQ(field->Held(kGatewayEast, QStringLiteral("Clock")),
              testsupport::clock().Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    EXPECT_EQ(field->Held(kGatewaySouth, QStringLiteral("Clock")), QStringLiteral("2009-07-01 00:00:00"));
    EXPECT_TRUE(Boxes().isEmpty()) << "no message, no progress window";
    EXPECT_TRUE(progress.treatments.isEmpty());
    EXPECT_TRUE(mainWindow.pointers.isEmpty()) << "no pointer change";
}

TEST_F(ClockUpdate, OnlyAHundredCharactersBeginning11Confirm)
{
    struct Case
    {
        const char* what;
        QString answer;
        bool confirmed;
    };
    // Length and prefix must both fit: 2 + 98 characters confirm, while 2 + 97 and 2 + 99 fail
    // although they begin with 11 too. An empty answer counts as a wrong frame, so its description
    // ends right after the colon and the blank.
    const Case cases[] = {
        {"100 beginning 11", QStringLiteral("11") + QString(98, QLatin1Char('0')), true},
        {"100 beginning 12", QStringLiteral("12") + QString(98, QLatin1Char('0')), false},
        {"99 beginning 11", QStringLiteral("11") + QString(97, QLatin1Char('0')), false},
        {"101 beginning 11", QStringLiteral("11") + QString(99, QLatin1Char('0')), false},
        {"nothing", QString(), false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(field->AnswerOnce(kGatewayNorth, c.answer));
        colErreurs errors;
        EXPECT_EQ(mdlVyxCom::UpdateConcentratorDate(List({kGatewayNorth}), errors), c.confirmed) << c.what;
        if (c.confirmed) {
            EXPECT_EQ(errors.Count(), 0) << c.what;
            continue;
        }
        ASSERT_EQ(errors.Count(), 1) << c.what;
        EXPECT_EQ(errors.Item(1)->lNumErreur(), kRecordNumber);
        EXPECT_EQ(errors.Item(1)->szDescription(),
                  kGatewayNorth + QStringLiteral(" Wrong response frame: ") + c.answer)
            << c.what;
    }
    // The gateway's own answer confirms.
    colErreurs errors;
    // Each prepared answer was used up by its own pass of the loop, so here the field answers by
    // itself.
    EXPECT_TRUE(mdlVyxCom::UpdateConcentratorDate(List({kGatewayNorth, kGatewayEast}), errors))
        << errors.GetString().toStdString();
}

TEST_F(ClockUpdate, AnEmptyListSendsNothing)
{
    colErreurs errors;
    EXPECT_TRUE(mdlVyxCom::UpdateConcentratorDate(colConcentrateurs(), errors));
    EXPECT_TRUE(field->ModemCalls().isEmpty());
    EXPECT_EQ(errors.Count(), 0);
}

} // namespace
} // namespace radiotest
