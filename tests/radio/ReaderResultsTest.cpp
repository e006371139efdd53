/*
 * Checks the way of a reading from a reader into the database and back. A reader reads the
 * simulated field, its results are saved under the time of the test clock, and they are then
 * loaded again by period, as last values, or through the export query. The expected dates follow
 * from that clock, so it is set before each reading is taken and stored. One test goes the other
 * way and writes a data logger's outputs to the field, then checks the request sent and the states
 * held there.
 */
#include "ReaderFixture.h"

#include "database/mdlDatabaseFunctionsResults.h"
#include "model/clsFamilleModFinaux.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"

namespace radiotest {
namespace {

namespace db = mdlDatabaseFunctions;

class ReaderResults : public ReaderTest
{
protected:
    // One reading of the reader stored at that time.
    template <typename Reader> void StoreReadingAt(Reader& reader, const QDateTime& when)
    {
        // The stored list takes its date from this clock, and LoadResults later selects by that
        // date, so the clock has to be set first.
        testsupport::clock().setNow(when);
        ASSERT_EQ(reader.ReadDataFromEquipement(nullptr, false), QString());
        ASSERT_TRUE(db::SaveDeviceResultsToDB(&reader));
    }
    // Each sensor as "name:value@date,value@date".
    static QStringList Loaded(const std::shared_ptr<colSensors>& sensors)
    {
        QStringList lines;
        // A null collection gives a marker of its own, so that a test can tell it from an empty
        // one, which gives an empty list.
        if (!sensors) return {QStringLiteral("<nothing>")};
        for (const SensorRef& sensor : sensors->NewEnum()) {
            QStringList results;
            // After a load RES_SUFFIXE holds the date of the result's list, which is why it is
            // printed behind the @ sign.
            for (const auto& result : sensor->LoggedResultates->values())
                results.append(result->RES_VALEUR + QLatin1Char('@') + result->RES_SUFFIXE);
            lines.append(sensor->Name + QLatin1Char(':') + results.join(QLatin1Char(',')));
        }
        return lines;
    }
    // The times are whole days apart, so a bound of a period can fall exactly on the time of one
    // reading.
    static QDateTime Day(int d) { return QDateTime(QDate(2012, 5, d), QTime(12, 0)); }
    static QString Date(int d) { return vb::FormatGeneralDate(Day(d)); }
};

} // namespace

TEST_F(ReaderResults, DataLoggerOutputsGoOutInOneRequestWithTypeZeroAndLevelOne)
{
    auto logger = MakeReader<clsDatrix>(kDatrix);
    QString error = QStringLiteral("left over");
    // An input of -1 means on just as 1 does: both go out as '1'. The text left in error must be
    // emptied by a successful call.
    ASSERT_TRUE(logger->WriteOutputToEquipment(-1, 0, 1, 0, error));
    EXPECT_EQ(error, QString());
    ASSERT_EQ(scripted->requests.size(), 1);
    const drivers::DeviceRequest& sent = scripted->requests[0];
    EXPECT_EQ(sent.operation, QStringLiteral("SetOutput"));
    EXPECT_EQ(sent.address, kDatrix);
    EXPECT_EQ(sent.path, logger->CheminRepeteurs());
    EXPECT_EQ(sent.request, QStringLiteral("<Output Input1='1' Type1='0' Level1='1' Input2='0' Type2='0' "
                                           "Level2='1' Input3='1' Type3='0' Level3='1' Input4='0' Type4='0' "
                                           "Level4='1' />"));
    QStringList outputs;
    for (int i = 1; i <= 4; ++i)
        outputs.append(field->Held(kDatrix, QStringLiteral("Output%1").arg(i)));
    EXPECT_EQ(outputs, (QStringList{"1", "0", "1", "0"}));

    field->SetSilent(kDatrix, true);
    EXPECT_FALSE(logger->WriteOutputToEquipment(0, 0, 0, 0, error));
    EXPECT_EQ(error, QStringLiteral("radio communication error"));
}

TEST_F(ReaderResults, APackedStateLoadsBackIntoTheFourChannelsWithTheListsDate)
{
    for (const auto& [input, states] :
         {std::pair{"SensorA", "10"}, {"SensorB", "01"}, {"SensorC", "00"}, {"SensorD", "11"}})
        field->SetHeld(kDatrix, QLatin1String(input), QLatin1String(states));
    auto logger = MakeReader<clsDatrix>(kDatrix);
    // The four input states are stored as one result on channel A. Loading splits it into channels
    // A to D, each with the date of that one list.
    StoreReadingAt(*logger, Day(2));
    EXPECT_EQ(Stored(logger->ModuleFinal()), QStringList{"A=L_A9"});
    EXPECT_EQ(Loaded(logger->LoadResults(Day(1), Day(3))),
              (QStringList{"A:10@" + Date(2), "B:01@" + Date(2), "C:00@" + Date(2), "D:11@" + Date(2)}));
    EXPECT_EQ(Channels(logger->LoadLastResult()), (QStringList{"A=10", "B=01", "C=00", "D=11"}));
}

TEST_F(ReaderResults, APeriodHoldsBothItsBoundsAndKindZeroEveryList)
{
    auto probe = MakeReader<clsPresko05>(kPresko05);
    for (int d : {1, 2, 3, 4}) {
        // The value is the day's number, so the loaded values tell which days came back.
        field->SetHeld(kPresko05, QStringLiteral("Value"), QString::number(d));
        StoreReadingAt(*probe, Day(d));
    }
    // Days 2 and 3 lie exactly on the bounds and are kept; days 1 and 4 are left out.
    EXPECT_EQ(Loaded(probe->LoadResults(Day(2), Day(3), 3)), QStringList{"A:2@" + Date(2) + ",3@" + Date(3)});
    EXPECT_EQ(Loaded(probe->LoadResults(Day(2), Day(2))), QStringList{"A:2@" + Date(2)});

    // an alarm list of the module on the same day
    Exec(QStringLiteral("INSERT INTO LISTES_DE_RESULTATS (LRS_TRES_ID, LRS_ORD_ID, LRS_ID_EQUIPEMENT, "
                        "LRS_INDEX_MATERIEL, LRS_DATE_CRE) VALUES (5, 0, ?, 'A', ?)"),
         {Param(adInteger, probe->ModuleFinal()->lngEquipementId), Param(adDBTimeStamp, Date(2))});
    // MAX(LRS_ID) finds the list inserted just above, so no other list may be stored in between.
    // The suffix 'alarm' does not come back on loading: the list's date takes its place.
    Exec(QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_TDL_ID, RES_TDV_ID, RES_SUFFIXE, RES_VALEUR) "
                        "VALUES ((SELECT MAX(LRS_ID) FROM LISTES_DE_RESULTATS), 0, 26, 'alarm', '99')"));
    // Kind 0 also takes the list stored with type 5 and puts its 99 behind the reading's 2 in the
    // same channel, while kind 3 leaves it out.
    EXPECT_EQ(Loaded(probe->LoadResults(Day(2), Day(2), 0)),
              QStringList{"A:2@" + Date(2) + ",99@" + Date(2)});
    EXPECT_EQ(Loaded(probe->LoadResults(Day(2), Day(2), 3)), QStringList{"A:2@" + Date(2)});
}

TEST_F(ReaderResults, LastValuesWalkAsManyResultsAsTheFamilyHasMeters)
{
    auto probes = MakeReader<clsCalden>(kCalden);
    StoreReadingAt(*probes, Day(1));
    // The second reading gets values of its own, so a result taken from the older one would be
    // noticed.
    field->SetHeld(kCalden, QStringLiteral("Temp0"), QStringLiteral("7.5"));
    field->SetHeld(kCalden, QStringLiteral("Temp1"), QStringLiteral("8.5"));
    StoreReadingAt(*probes, Day(2));
    // the temperature family has two meters: the two newest results, B then A
    EXPECT_EQ(Channels(probes->LoadLastResult()), (QStringList{"A=7.5", "B=8.5"}));

    // With MAXMATERIELS at 1 the walk ends after the newest result, which is B's, so A is absent
    // although its value is stored.
    auto oneMeter = std::make_shared<clsFamilleModFinaux>();
    oneMeter->colParams = std::make_shared<colParamsModFinal>();
    oneMeter->colParams->Add(1, QStringLiteral("meters"), QStringLiteral("MAXMATERIELS"),
                             QStringLiteral("Entier"), QStringLiteral("1"));
    probes->ModuleFinal()->FamilleHardware = oneMeter;
    EXPECT_EQ(Channels(probes->LoadLastResult()), QStringList{"B=8.5"});
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(ReaderResults, AFamilyWithoutItsMeterCountShowsOneErrorAndGivesNoList)
{
    auto probe = MakeReader<clsPresko05>(kPresko05);
    StoreReadingAt(*probe, Day(1));
    // The parameter collection exists but is empty, so only the count is missing. The reading
    // stored before it ensures that the null list does not come from a database without results.
    auto bare = std::make_shared<clsFamilleModFinaux>();
    bare->colParams = std::make_shared<colParamsModFinal>();
    probe->ModuleFinal()->FamilleHardware = bare;
    EXPECT_FALSE(probe->LoadLastResult());
    ASSERT_EQ(display.shown.size(), 1);
    ASSERT_EQ(display.shown[0].size(), 1);
    EXPECT_EQ(display.shown[0][0].module, probe->Name());
    EXPECT_EQ(display.shown[0][0].procedure, QStringLiteral("LoadLastResult"));
}

TEST_F(ReaderResults, TheExportListsAReadingWithoutMeterInputAsMissingMeter)
{
    auto probe = MakeReader<clsPresko05>(kPresko05);
    StoreReadingAt(*probe, Day(1));
    colErreurs errors;
    Recordset* rs = db::LoadResultsForExportTSVFromDB(errors);
    // A null recordset is a failed query with its reasons in errors, whereas Eof would mean that
    // the reading was left out of the export.
    ASSERT_TRUE(rs) << errors.GetString().toStdString();
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields(QStringLiteral("REF")).toString(), QStringLiteral("missing meter"));
    EXPECT_EQ(rs->Fields(QStringLiteral("EQP_ADRESSE_RADIO")).toString(), kPresko05);
}

} // namespace radiotest
