/*
 * Covers the reading of logged results back from the database into sensors, one for each channel
 * of a module. Test rows go in as a list with its results, then a loader is called for a date
 * range or for the last values, and the sensors are turned into short texts to compare. Range
 * loads fill the logged results of a sensor, whereas last-value loads fill only its value.
 * Run-time errors reach the test through display.shown, with a null list returned. Packed states,
 * streamed reading and the export are checked as well.
 */
#include "WriterFixture.h"

#include "database/DatabaseConnection.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "model/colSensors.h"

namespace db = mdlDatabaseFunctions;

namespace {

// Owns one module, to which the lists belong unless a test names another device.
class ResultLoading : public dbtest::WriterTest
{
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        module = InsertDevice(2, QStringLiteral("0A6000000001"));
    }
    // One list with one result per value; the new list's key.
    qint32 AddList(const QString& channel, const QDateTime& created, const QStringList& values,
                   qint32 kind = 3, qint32 equipment = 0)
    {
        // An equipment of 0 stands for the module of the fixture. The kind defaults to 3, the one
        // the tests use for readings.
        Exec(QStringLiteral("INSERT INTO LISTES_DE_RESULTATS (LRS_TRES_ID, LRS_ORD_ID, LRS_ID_EQUIPEMENT, "
                            "LRS_INDEX_MATERIEL, LRS_DATE_CRE) VALUES (?, 0, ?, ?, ?)"),
             {Param(adInteger, kind), Param(adInteger, equipment ? equipment : module),
              Param(adChar, channel), Param(adDBTimeStamp, vb::FormatGeneralDate(created))});
        // The key is read back as the highest one, which holds because the list was inserted just
        // before. An empty set of values leaves a list without results, to which a test can add a
        // row of its own.
        const qint32 list = Scalar(QStringLiteral("SELECT MAX(LRS_ID) FROM LISTES_DE_RESULTATS")).toInt();
        for (const QString& value : values)
            Exec(QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_TDL_ID, RES_SUFFIXE, RES_VALEUR) "
                                "VALUES (?, 1, 'suffix', ?)"),
                 {Param(adInteger, list), Param(adChar, value)});
        return list;
    }
    // Each sensor as "name=value:result,result".
    static QStringList Describe(const std::shared_ptr<colSensors>& sensors)
    {
        // The list must not be null, so tests assert the load first where it could fail. A sensor
        // without logged results ends with the colon, as in A=3: after a last-value load.
        QStringList lines;
        for (const SensorRef& s : sensors->NewEnum()) {
            QStringList results;
            for (const auto& r : s->LoggedResultates->values())
                results.append(r->RES_VALEUR);
            lines.append(s->Name + QLatin1Char('=') + s->Value + QLatin1Char(':') +
                         results.join(QLatin1Char(',')));
        }
        return lines;
    }
    // Noon by default, so a list and a bound built for the same day carry the same instant.
    static QDateTime Day(int d, int h = 12) { return At(2012, 5, d, h, 0); }

    qint32 module = 0;
};

} // namespace

TEST_F(ResultLoading, UnpackingReversesThePacking)
{
    struct Case
    {
        const char* packed;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
    };
    // A9 is 1010 1001 in binary. The digits expected agree with taking the first from the low half
    // and the second from the high half, A at the lowest bit: A gives 1 and 0, B 0 and 1, C 0 and
    // 0, D 1 and 1. The single digit in L_0 gives zeros throughout, and the lower-case b is
    // accepted like a capital.
    for (const Case& c : {Case{"L_A9", "10", "01", "00", "11"}, Case{"L_0", "00", "00", "00", "00"},
                          Case{"L_FF", "11", "11", "11", "11"}}) {
        EXPECT_EQ(db::UnpackChannelState(QStringLiteral("A"), QLatin1String(c.packed)), QLatin1String(c.a));
        EXPECT_EQ(db::UnpackChannelState(QStringLiteral("b"), QLatin1String(c.packed)), QLatin1String(c.b));
        EXPECT_EQ(db::UnpackChannelState(QStringLiteral("C"), QLatin1String(c.packed)), QLatin1String(c.c));
        EXPECT_EQ(db::UnpackChannelState(QStringLiteral("D"), QLatin1String(c.packed)), QLatin1String(c.d));
    }
    // A channel outside A to D has no share in the state and gives an empty text.
    EXPECT_EQ(db::UnpackChannelState(QStringLiteral("E"), QStringLiteral("L_A9")), QString());
}

TEST_F(ResultLoading, TheRangeGroupsValuesByChannelWithBothBoundsInclusive)
{
    // The first and third days lie exactly on the bounds and must be kept, while the fourth is
    // outside. The lower-case a joins channel A, the unknown channel X is dropped, and the value
    // 99 belongs to another device.
    AddList(QStringLiteral("B"), Day(1), {QStringLiteral("5")});
    AddList(QStringLiteral("a"), Day(2), {QStringLiteral("6")});
    AddList(QStringLiteral("A"), Day(3), {QStringLiteral("7")});
    AddList(QStringLiteral("A"), Day(4), {QStringLiteral("8")});
    AddList(QStringLiteral("X"), Day(2), {QStringLiteral("9")});
    AddList(QStringLiteral("A"), Day(2), {QStringLiteral("99")}, 3,
            InsertDevice(2, QStringLiteral("0A6000000002")));
    const auto sensors = db::LoadLumoResultsFromDB(module, Day(1), Day(3), 3);
    ASSERT_TRUE(sensors);
    // A comes before B although the only row of B is older.
    EXPECT_EQ(Describe(sensors), (QStringList{"A=A:6,7", "B=B:5"}));
    const auto a = sensors->Item(QStringLiteral("A"));
    const auto first = a->LoggedResultates->values().first();
    // The suffix of a loaded result is the creation date of its list, not the stored word suffix,
    // and the list key is left at 0.
    EXPECT_EQ(first->RES_SUFFIXE, vb::FormatGeneralDate(Day(2)));
    EXPECT_EQ(first->RES_TDL_ID, 1);
    EXPECT_EQ(first->RES_LRS_ID, 0);
    EXPECT_TRUE(display.shown.isEmpty());

    const auto none = db::LoadLumoResultsFromDB(module, Day(10), Day(11), 3);
    ASSERT_TRUE(none) << "an empty range gives an empty list";
    EXPECT_EQ(none->Count(), 0);
}

TEST_F(ResultLoading, APackedStateOnAFeedsTheFourChannelsAndElsewhereStaysAsItIs)
{
    AddList(QStringLiteral("A"), Day(2), {QStringLiteral("L_A9")});
    AddList(QStringLiteral("B"), Day(2), {QStringLiteral("L_A9")});
    const auto sensors = db::LoadLumoResultsFromDB(module, Day(1), Day(3), 0);
    ASSERT_TRUE(sensors);
    // B receives 01, its share of the state stored on A, followed by its own row, which is kept as
    // the raw text L_A9.
    EXPECT_EQ(Describe(sensors), (QStringList{"A=A:10", "B=B:01,L_A9", "C=C:00", "D=D:11"}));
}

TEST_F(ResultLoading, KindZeroLoadsEveryKindAndThreeOnlyReadings)
{
    AddList(QStringLiteral("A"), Day(2), {QStringLiteral("1")});
    // Same channel and instant as the reading, so only the kind can separate the two rows.
    AddList(QStringLiteral("A"), Day(2), {QStringLiteral("alarm")}, 5);
    EXPECT_EQ(Describe(db::LoadLumoResultsFromDB(module, Day(1), Day(3), 0)), (QStringList{"A=A:1,alarm"}));
    EXPECT_EQ(Describe(db::LoadLumoResultsFromDB(module, Day(1), Day(3), 3)), (QStringList{"A=A:1"}));
}

TEST_F(ResultLoading, LastValuesWalkTheNewestRowsUpToTheRowsCount)
{
    AddList(QStringLiteral("A"), Day(1), {QStringLiteral("1")});
    AddList(QStringLiteral("B"), Day(1), {QStringLiteral("2")});
    AddList(QStringLiteral("A"), Day(2), {QStringLiteral("3")});
    AddList(QStringLiteral("B"), Day(2), {QStringLiteral("4")});
    AddList(QStringLiteral("A"), Day(3), {QStringLiteral("alarm")}, 5);
    // The count limits rows, not channels. Newest first, the readings are B=4, A=3, B=2 and A=1:
    // one row gives B alone, two give both, and with four the older values do not replace the
    // newer ones. The alarm on day 3 is the newest row of all but is not a reading.
    EXPECT_EQ(Describe(db::LoadLastLumoResultFromDB(module, 2)), (QStringList{"A=3:", "B=4:"}));
    EXPECT_EQ(Describe(db::LoadLastLumoResultFromDB(module, 1)), (QStringList{"B=4:"}));
    EXPECT_EQ(Describe(db::LoadLastLumoResultFromDB(module, 4)), (QStringList{"A=3:", "B=4:"}));
}

TEST_F(ResultLoading, LastValuesOfADataLoggerComeFromItsNewestList)
{
    AddList(QStringLiteral("A"), Day(1), {QStringLiteral("L_FF")});
    AddList(QStringLiteral("A"), Day(2), {QStringLiteral("L_A9")});
    // One packed row on A is enough for four channels. The older L_FF would have given 11 for each
    // of them, so none of its digits may show.
    EXPECT_EQ(Describe(db::LoadLastLumoResultFromDB(module, 4)),
              (QStringList{"A=10:", "B=01:", "C=00:", "D=11:"}));
}

TEST_F(ResultLoading, ANullValueIsARuntimeErrorShownWithNothingReturned)
{
    // The list is created empty, then given a result whose RES_VALEUR is left out and so is Null.
    const qint32 list = AddList(QStringLiteral("A"), Day(2), {});
    Exec(QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_TDL_ID) VALUES (?, 1)"),
         {Param(adInteger, list)});
    EXPECT_FALSE(db::LoadLumoResultsFromDB(module, Day(1), Day(3), 3));
    EXPECT_FALSE(db::LoadLastLumoResultFromDB(module, 4));
    // One entry for each failed load, and the last record in each names the loader that was
    // called.
    ASSERT_EQ(display.shown.size(), 2);
    EXPECT_EQ(display.shown[0].last().procedure, QStringLiteral("LoadLumoResultsFromDB"));
    EXPECT_EQ(display.shown[1].last().procedure, QStringLiteral("LoadLastLumoResultFromDB"));
}

namespace {

// Every member of the loaded readings, each result with its key, and what was shown.
QStringList Members(const std::shared_ptr<colSensors>& sensors,
                    const QList<QList<testsupport::ShownError>>& shown)
{
    QStringList lines;
    // A null list adds this line and then passes through the loop as an empty one, so the errors
    // shown are still appended.
    if (!sensors) lines.append(QStringLiteral("nothing"));
    for (const SensorRef& s : sensors ? sensors->NewEnum() : QList<SensorRef>()) {
        lines.append(s->Name + QLatin1Char('=') + s->Value);
        // Positions count from 1, for the items and for their keys alike.
        for (int i = 1; i <= s->LoggedResultates->Count(); ++i) {
            const auto r = *s->LoggedResultates->Item(i);
            lines.append(QStringList{s->LoggedResultates->KeyAt(i), r->RES_SUFFIXE,
                                     QString::number(r->RES_TDL_ID), r->RES_VALEUR,
                                     QString::number(r->RES_LRS_ID)}
                             .join(QLatin1Char('|')));
        }
    }
    for (const auto& list : shown)
        for (const testsupport::ShownError& record : list)
            lines.append(QStringLiteral("%1 %2 %3 %4")
                             .arg(record.number)
                             .arg(record.description, record.module, record.procedure));
    return lines;
}

} // namespace

// The readings are read straight from the engine's rows now, where a snapshot of the whole result
// held them before: every member comes out as it did, stored values of other kinds, Nulls and a
// failing row included.
TEST_F(ResultLoading, TheRangeLoadsTheSameStreamedAsFromASnapshot)
{
    // The packed state among the values of A also feeds B, C and D, so unpacking is compared in
    // both ways of reading.
    AddList(QStringLiteral("A"), Day(2), {QStringLiteral("6"), QStringLiteral("L_A9")});
    AddList(QStringLiteral("b"), Day(2), {QStringLiteral("7")});
    AddList(QStringLiteral("C"), Day(3, 0), {QStringLiteral("8")});
    AddList(QStringLiteral("X"), Day(2), {QStringLiteral("9")});
    const qint32 odd = AddList(QStringLiteral("D"), Day(2, 13), {QStringLiteral("10")});
    // Values written past the program's conversions: a number, a Null origin, a date typed as text.
    SideStatement(
        QStringLiteral("UPDATE RESULTATS SET RES_VALEUR=12.5, RES_TDL_ID=NULL WHERE RES_LRS_ID=%1").arg(odd));
    const qint32 typed = AddList(QStringLiteral("D"), Day(2, 14), {QStringLiteral("11")});
    SideStatement(
        QStringLiteral("UPDATE LISTES_DE_RESULTATS SET LRS_DATE_CRE='2012-05-02 14:00' WHERE LRS_ID=%1")
            .arg(typed));
    const qint32 failing = InsertDevice(2, QStringLiteral("0A6000000003"));
    const qint32 broken = AddList(QStringLiteral("A"), Day(2), {QStringLiteral("1")}, 3, failing);
    Exec(QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_TDL_ID) VALUES (?, 1)"),
         {Param(adInteger, broken)});

    // Runs one load with the chosen way of reading and returns all it produced. The switch belongs
    // to the connection class and not to this test, so it is put back to false after each load;
    // the errors shown are cleared first so that they come from this load alone.
    const auto load = [&](bool throughSnapshot, qint32 equipment, qint32 kind) {
        DatabaseConnection::SetRowsThroughSnapshot(throughSnapshot);
        display.shown.clear();
        const auto sensors = db::LoadLumoResultsFromDB(equipment, Day(1), Day(3), kind);
        DatabaseConnection::SetRowsThroughSnapshot(false);
        return Members(sensors, display.shown);
    };
    for (const qint32 kind : {0, 3}) {
        const QStringList snapshot = load(true, module, kind);
        EXPECT_EQ(load(false, module, kind), snapshot);
        // Two empty outcomes would also be equal, so the text is checked for content: the number
        // 12.5, a sensor B and a formatted date must be there. The bars around 9 match a whole
        // field, which shows that channel X was dropped.
        const QString all = snapshot.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QStringLiteral("|12.5|"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("B=B"))) << all.toStdString();
        EXPECT_TRUE(all.contains(vb::FormatGeneralDate(Day(2)))) << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("|9|"))) << all.toStdString();
    }
    const QStringList snapshot = load(true, failing, 3);
    EXPECT_EQ(load(false, failing, 3), snapshot);
    // A failed load must leave at least two lines, the word nothing and the error that was shown.
    ASSERT_GE(snapshot.size(), 2) << snapshot.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(snapshot.first(), QStringLiteral("nothing"));

    // Origins the whole number type does not hold as they are: a real rounds, one out of range
    // fails the load.
    const qint32 rounded = InsertDevice(2, QStringLiteral("0A6000000004"));
    const qint32 real = AddList(QStringLiteral("A"), Day(2), {QStringLiteral("5")}, 3, rounded);
    SideStatement(QStringLiteral("UPDATE RESULTATS SET RES_TDL_ID=2.5 WHERE RES_LRS_ID=%1").arg(real));
    const qint32 negative = AddList(QStringLiteral("B"), Day(2), {QStringLiteral("6")}, 3, rounded);
    SideStatement(QStringLiteral("UPDATE RESULTATS SET RES_TDL_ID=-3 WHERE RES_LRS_ID=%1").arg(negative));
    const QStringList origins = load(true, rounded, 3);
    EXPECT_EQ(load(false, rounded, 3), origins);
    const QString shown = origins.join(QLatin1Char('\n'));
    // A stored 2.5 has to come out as 2, so the half does not go up to 3, and the -3 on channel B
    // passes unchanged.
    EXPECT_TRUE(shown.contains(QStringLiteral("|2|5|"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("|-3|6|"))) << shown.toStdString();
    const qint32 over = InsertDevice(2, QStringLiteral("0A6000000005"));
    const qint32 large = AddList(QStringLiteral("A"), Day(2), {QStringLiteral("7")}, 3, over);
    // 40000 is above 32767, the largest signed 16-bit value, and must end in an overflow error,
    // not in a wrapped number.
    SideStatement(QStringLiteral("UPDATE RESULTATS SET RES_TDL_ID=40000 WHERE RES_LRS_ID=%1").arg(large));
    const QStringList overflow = load(true, over, 3);
    EXPECT_EQ(load(false, over, 3), overflow);
    EXPECT_EQ(overflow.first(), QStringLiteral("nothing"));
    EXPECT_TRUE(
        overflow.join(QLatin1Char('\n')).contains(QString::number(vb::errOverflow) + QLatin1Char(' ')))
        << overflow.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ResultLoading, TheExportNamesTheMeterOrSaysItIsMissing)
{
    // Only channel A gets a meter, so the row of channel B has to fall back to the text for a
    // missing one.
    Exec(QStringLiteral(
             "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF) VALUES (?, 'A', 'meter A')"),
         {Param(adInteger, module)});
    AddList(QStringLiteral("A"), Day(1), {QStringLiteral("1")});
    AddList(QStringLiteral("B"), Day(1), {QStringLiteral("2")});
    AddList(QStringLiteral("A"), Day(2), {QStringLiteral("3")});
    colErreurs errors;
    // The record set is reused: a second call returns the same pointer. A caller must therefore
    // not delete it, and should have finished with the rows before asking again.
    Recordset* rs = db::LoadResultsForExportTSVFromDB(errors);
    ASSERT_TRUE(rs) << errors.GetString().toStdString();
    QStringList rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows.append(rs->Fields(QStringLiteral("REF")).toString() + QLatin1Char('|') +
                    rs->Fields(QStringLiteral("EQP_ADRESSE_RADIO")).toString() + QLatin1Char('|') +
                    rs->Fields(QStringLiteral("RES_VALEUR")).toString());
    EXPECT_EQ(rows, (QStringList{"meter A|0A6000000001|1", "missing meter|0A6000000001|2",
                                 "meter A|0A6000000001|3"}));
    EXPECT_EQ(db::LoadResultsForExportTSVFromDB(errors), rs) << "one record set, reused";
}
