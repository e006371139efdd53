/*
 * These tests build small radio networks as database rows and compare the reports read from them,
 * text for text, with results worked out by hand. The fixture's helpers insert devices, paths and
 * repeater hops; hubs also go into a global collection, because the per-hub report needs them
 * there as well as in the rows. A test first lays out its network, then calls the report
 * functions, which return success as a bool, write their text to one argument and collect failures
 * in another. Beyond the ordinary counts and percentages, the cases cover empty tables, stale
 * levels, hubs in a ring and a query that fails.
 */
#include "DeviceWriterFixture.h"

#include "database/NetworkStatistics.h"
#include "model/colNodarrasBD.h"

namespace db = mdlDatabaseFunctions;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Swaps the global hub collection for an empty one during each test, so hubs added by one test
// can't show up in the next.
class NetworkStatisticsTest : public dbtest::DeviceWriterTest
{
protected:
    void SetUp() override
    {
        DeviceWriterTest::SetUp();
        // The shared pointer itself is kept, not a copy of the contents, so TearDown puts back the
        // very same collection object.
        m_savedHubs = mdlFunctions::Nodarras();
        mdlFunctions::Nodarras = std::make_shared<colNodarrasBD>();
    }
    void TearDown() override
    {
        // Restored before the base class tears down, in the reverse order of SetUp.
        mdlFunctions::Nodarras = m_savedHubs;
        DeviceWriterTest::TearDown();
    }

    // Families: 1 and 2 are the older line, 3 any other.
    qint32 Module(const QString& address, qint32 family, const QVariant& internal = vb::Null(),
                  bool internalMaj = false)
    {
        const qint32 id = InsertDevice(2, address);
        // The name is built from the address, so a line of the level list can be traced to its
        // module: 0A6000000001 is listed as "Name 0A6000000001".
        Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_NOM=? WHERE EQP_ID=?"),
             {Param(adChar, QStringLiteral("Name ") + address), Param(adInteger, id)});
        // The internal level and its flag matter for families 1 and 2, where the percentage is
        // taken against that level. The defaults, Null and false, suit family 3, whose modules
        // count as measured without them.
        Exec(QStringLiteral(
                 "INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_INTERN_RSSI, MFX_INT_RSSI_MAJ) "
                 "VALUES (?, ?, ?, ?)"),
             {Param(adInteger, id), Param(adInteger, family), Param(adSingle, internal),
              Param(adBoolean, internalMaj)});
        return id;
    }
    qint32 Hub(const QString& name, const QString& address)
    {
        const qint32 id = InsertDevice(4, address);
        Exec(QStringLiteral("INSERT INTO NODARRAS (NQZ_EQP_ID, NQZ_ROLE) VALUES (?, 1)"),
             {Param(adInteger, id)});
        // The name is set on the model object alone and isn't passed to the rows, so a report that
        // prints "Hub one" has found the hub in the collection by way of its id.
        auto hub = clsNodarraDB::Create();
        hub->Equipement()->lngEquipementId = id;
        hub->Equipement()->strNom = name;
        hub->Equipement()->setStrAdresseRadio(address);
        mdlFunctions::Nodarras()->Insert(hub);
        return id;
    }
    // The end may be a hub as well as a module; that is how one hub is placed behind another.
    qint32 EndPath(qint32 parent, qint32 end, float rssi = 0, bool measured = false)
    {
        Exec(QStringLiteral(
                 "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF, CHR_RSSI_MAJ_MF) "
                 "VALUES (?, ?, ?, ?)"),
             {Param(adInteger, parent), Param(adInteger, end), Param(adSingle, rssi),
              Param(adBoolean, measured)});
        // Reads back the id of the row just inserted, which Hop needs. This relies on the newest
        // path having the highest id and on nothing else inserting paths in between.
        return Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt();
    }
    // The level is the repeater's position on the path, counted from 1 at the concentrator's side.
    // A path through two repeaters needs two calls, with levels 1 and 2.
    void Hop(qint32 path, qint32 device, qint32 level, float rssi = 0, bool measured = false)
    {
        Exec(QStringLiteral(
                 "INSERT INTO CHEMIN_REPETEUR (CRP_CHR_ID, CRP_EQP_ID, CRP_NIVEAU, CRP_RSSI, CRP_RSSI_MAJ) "
                 "VALUES (?, ?, ?, ?, ?)"),
             {Param(adInteger, path), Param(adInteger, device), Param(adInteger, level),
              Param(adSingle, rssi), Param(adBoolean, measured)});
    }

    // The network every report below is read from:
    //   C - M1 (50 %), M2 (75 %), M3 (15.625 %), O1 (older line, 25 %), O2 (older line, internal level stale)
    //   C - R1 - M4 (100 %);  C - R1 - R2 - M5 (25 %);  R1's own path without end
    //   H1 - M6 (37.5 %), M7 (51 %), H2;  H2 - M8 (not measured)
    void BuildNetwork()
    {
        const qint32 c = InsertDevice(1, QStringLiteral("0A1400000001"));
        const qint32 r1 = InsertDevice(3, QStringLiteral("0A6600000001"));
        const qint32 r2 = InsertDevice(3, QStringLiteral("0A6600000002"));
        // For family 3 the full scale is 32, so 16 gives 16 / 32 = 50 %.
        EndPath(c, Module(QStringLiteral("0A6000000001"), 3), 16, true);
        EndPath(c, Module(QStringLiteral("0A6000000002"), 3), 24, true);
        EndPath(c, Module(QStringLiteral("0A6000000003"), 3), 5, true);
        // The older line is measured against its own internal level: 10 / 40 = 25 %, where the
        // fixed scale of 32 would give 31.25 %.
        EndPath(c, Module(QStringLiteral("0A05000000F1"), 1, 40.0f, true), 10, true);
        // 2 / 40 would be 5 % and the lowest of the network, but the internal level's flag is
        // false. The minimum of 16 % expected later shows that the module is left out.
        EndPath(c, Module(QStringLiteral("0A06000000F2"), 2, 40.0f, false), 2, true);
        const qint32 toM4 = EndPath(c, Module(QStringLiteral("0A6000000004"), 3), 32, true);
        Hop(toM4, r1, 1, 20, true);
        const qint32 toM5 = EndPath(c, Module(QStringLiteral("0A6000000005"), 3), 8, true);
        Hop(toM5, r1, 1);
        Hop(toM5, r2, 2);
        // Inserted directly because EndPath would bind an end. With a hop but no end, this path
        // must not add to the count of modules behind one repeater.
        Exec(QStringLiteral("INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID) VALUES (?)"), {Param(adInteger, c)});
        Hop(Scalar(QStringLiteral("SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU")).toInt(), r1, 1);
        h1 = Hub(QStringLiteral("Hub one"), QStringLiteral("0A1C00000001"));
        h2 = Hub(QStringLiteral("Hub two"), QStringLiteral("0A1C00000002"));
        EndPath(h1, Module(QStringLiteral("0A6000000006"), 3), 12, true);
        EndPath(h1, Module(QStringLiteral("0A6000000007"), 3), 16.32f, true);
        // This hub as an end counts among the three ends of Hub one, but not among the modules one
        // hub away.
        EndPath(h1, h2);
        EndPath(h2, Module(QStringLiteral("0A6000000008"), 3));
    }

    // The header lines exactly, the body lines in any order (the provider's).
    static void ExpectReport(const QString& text, const QStringList& header, const QStringList& body)
    {
        // An ASSERT here leaves only this helper, not the calling test, which goes on with its
        // next statement.
        ASSERT_TRUE(text.endsWith(kCrLf)) << text.toStdString();
        // The closing line break is cut off first, since splitting with it would add an empty last
        // line to the body.
        QStringList lines = text.left(text.size() - 2).split(kCrLf);
        ASSERT_GE(lines.size(), header.size()) << text.toStdString();
        EXPECT_EQ(lines.mid(0, header.size()), header);
        QStringList rest = lines.mid(header.size());
        QStringList expected = body;
        // Sorting both lists ignores the order but still notices a missing, extra or repeated
        // line.
        rest.sort();
        expected.sort();
        EXPECT_EQ(rest, expected);
    }

    // Device ids of the two hubs, 0 until BuildNetwork has run.
    qint32 h1 = 0;
    qint32 h2 = 0;

private:
    std::shared_ptr<colNodarrasBD> m_savedHubs;
};

} // namespace

TEST_F(NetworkStatisticsTest, TheSixReportsOfAKnownNetwork)
{
    BuildNetwork();
    colErreurs errors;
    QString text;

    // The lowest valid level is M3's 5 / 32 = 15.625 %, shown rounded as 16.
    ASSERT_TRUE(db::NiveauRSSIMinimal(errors, text));
    EXPECT_EQ(text, Text(7000) + QStringLiteral("16 %"));
    EXPECT_EQ(text, QStringLiteral("Minimum RSSI is 16 %"));

    // The five are M1, M2, M3, O1 and O2. M4 and M5 also belong to the concentrator's paths but
    // are reached through repeaters.
    ASSERT_TRUE(db::NbModulesReliesAuConcentrateur(errors, text));
    EXPECT_EQ(text, QStringLiteral("There is 5End-points directly linked to a concentrator/Modari"));

    ASSERT_TRUE(db::NbModulesReliesAuNodarra(errors, text));
    ExpectReport(text, {Text(30097), QString(), QStringLiteral("Nodarra\t\t\tNo. of end-points")},
                 {QStringLiteral("Hub one (0A1C00000001)\t3"), QStringLiteral("Hub two (0A1C00000002)\t1")});

    qint16 threshold = 50;
    // M2 (75 %), M4 (100 %) and M7 (51 %) lie above the threshold, M8 has no measurement and O2's
    // internal level is stale. M6's 37.5 % is shown as 38.
    ASSERT_TRUE(db::ListEuipementsParRSSI(threshold, errors, text));
    ExpectReport(text, {Text(7006) + QStringLiteral(" 50%"), QString(), Text(7007)},
                 {QStringLiteral("Name 0A6000000001\t\t0A6000000001\t\tRivlo\t\t50"),
                  QStringLiteral("Name 0A6000000003\t\t0A6000000003\t\tRivlo\t\t16"),
                  QStringLiteral("Name 0A05000000F1\t\t0A05000000F1\t\tVyxFlowmeter\t\t25"),
                  QStringLiteral("Name 0A6000000005\t\t0A6000000005\t\tRivlo\t\t25"),
                  QStringLiteral("Name 0A6000000006\t\t0A6000000006\t\tRivlo\t\t38")});

    // The nine paths without a repeater are the five direct ones of the concentrator and the four
    // of the hubs, including the one that ends at H2. M4 has one repeater and M5 two.
    ASSERT_TRUE(db::NbModulesReliesADesRepeteurs(errors, text));
    EXPECT_EQ(text, Text(7008) + kCrLf + kCrLf + Text(7009) + kCrLf +
                        QStringLiteral("0\t\t9\r\n1\t\t1\r\n2\t\t1\r\n"));

    // Counted by hubs passed, repeaters ignored: seven modules hang on the concentrator, M6 and M7
    // are behind one hub, and M8 is behind two.
    ASSERT_TRUE(db::NbModulesReliesADesNodarras(errors, text));
    EXPECT_EQ(text, Text(30100) + kCrLf + kCrLf + Text(30101) + QLatin1Char('\t') + Text(30098) + kCrLf +
                        QStringLiteral("0\t\t\t7\r\n1\t\t\t2\r\n2\t\t\t1\r\n"));
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
}

TEST_F(NetworkStatisticsTest, AnEmptyNetworkGivesTheTextsForNothingFound)
{
    colErreurs errors;
    QString text;
    ASSERT_TRUE(db::NiveauRSSIMinimal(errors, text));
    EXPECT_EQ(text, QStringLiteral("Unable to calculate minimum RSSI level"));
    ASSERT_TRUE(db::NbModulesReliesAuConcentrateur(errors, text));
    EXPECT_EQ(text, Text(7002) + QStringLiteral("0") + Text(7003));
    ASSERT_TRUE(db::NbModulesReliesAuNodarra(errors, text));
    EXPECT_EQ(text, Text(30099));
    qint16 threshold = 50;
    ASSERT_TRUE(db::ListEuipementsParRSSI(threshold, errors, text));
    EXPECT_EQ(text, Text(7005) + QStringLiteral(" 50 %\r\n"));
    // Without paths this report closes with a text of its own, while the hub report below still
    // writes a line for level 0 with a count of 0.
    ASSERT_TRUE(db::NbModulesReliesADesRepeteurs(errors, text));
    EXPECT_EQ(text, Text(7008) + kCrLf + kCrLf + Text(7009) + kCrLf + Text(7010));
    ASSERT_TRUE(db::NbModulesReliesADesNodarras(errors, text));
    EXPECT_EQ(text, Text(30100) + kCrLf + kCrLf + Text(30101) + QLatin1Char('\t') + Text(30098) + kCrLf +
                        QStringLiteral("0\t\t\t0\r\n"));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(NetworkStatisticsTest, TheMinimumIsTheLowestMeasuredLevelInPercent)
{
    struct Case
    {
        const char* what;
        QList<float> levels;              // ends of paths of other families, all measured
        QList<QPair<float, float>> older; // older line: level, internal level (both measured)
        // Kept as text because the leading zero is part of the result: 7 % must read "07", yet
        // zero itself reads "0".
        const char* minimum;
    };
    // Worked values: 64 / 32 would be 200 % and is held at 100; 2.304 / 32 is 7.2 %, shown as 07;
    // 10 / 40 is 25 %, below 75 and 50; 4 / 40 is 10 %, below the 50 % of the other family.
    const QList<Case> cases = {
        {"half of full scale", {16}, {}, "50"},
        {"full scale and beyond", {64}, {}, "100"},
        {"a single digit gets a zero before it", {2.304f}, {}, "07"},
        {"zero", {0, 8}, {}, "0"},
        {"older line only: the lowest replaces the first", {}, {{30, 40}, {10, 40}, {20, 40}}, "25"},
        {"an older level lower than the others", {16}, {{4, 40}}, "10"},
    };
    for (const Case& c : cases) {
        // Removing the paths is enough to separate the cases: modules of earlier cases stay in
        // their tables, but no path leads to them any more.
        Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU"));
        const qint32 parent = InsertDevice(1, QStringLiteral("0A1400000001"));
        int n = 0;
        for (float level : c.levels)
            EndPath(parent, Module(QStringLiteral("0A60000000%1").arg(++n), 3), level, true);
        for (const auto& [level, internal] : c.older)
            EndPath(parent, Module(QStringLiteral("0A05000000%1").arg(++n), 1, internal, true), level, true);
        colErreurs errors;
        QString text;
        ASSERT_TRUE(db::NiveauRSSIMinimal(errors, text)) << c.what;
        EXPECT_EQ(text, Text(7000) + QLatin1String(c.minimum) + QStringLiteral(" %")) << c.what;
    }
}

TEST_F(NetworkStatisticsTest, TheListTakesALevelAtTheThresholdAndNeverAStaleOlderOne)
{
    const qint32 parent = InsertDevice(1, QStringLiteral("0A1400000001"));
    EndPath(parent, Module(QStringLiteral("0A6000000001"), 3), 16, true);     // 50 %
    EndPath(parent, Module(QStringLiteral("0A6000000002"), 3), 16.32f, true); // 51 %
    EndPath(parent, Module(QStringLiteral("0A6000000003"), 3), 4, true);      // 12.5 %, to the even 12
    EndPath(parent, Module(QStringLiteral("0A6000000004"), 3), 1, false);     // not measured
    EndPath(parent, Module(QStringLiteral("0A05000000F1"), 1, 40.0f, false), 1, true);
    colErreurs errors;
    QString text;
    qint16 threshold = 50;
    // The limit is inclusive, so 50 % is listed and 51 % is not. Judged by their numbers alone,
    // the last two modules would be listed too, at 1 / 32 and 1 / 40; their flags keep them out.
    ASSERT_TRUE(db::ListEuipementsParRSSI(threshold, errors, text));
    ExpectReport(text, {Text(7006) + QStringLiteral(" 50%"), QString(), Text(7007)},
                 {QStringLiteral("Name 0A6000000001\t\t0A6000000001\t\tRivlo\t\t50"),
                  QStringLiteral("Name 0A6000000003\t\t0A6000000003\t\tRivlo\t\t12")});
    // Just below the lowest valid level of 12.5 %, so nothing is left to list and the text for an
    // empty result comes instead.
    threshold = 11;
    ASSERT_TRUE(db::ListEuipementsParRSSI(threshold, errors, text));
    EXPECT_EQ(text, Text(7005) + QStringLiteral(" 11 %\r\n"));
}

TEST_F(NetworkStatisticsTest, AHubLevelWithoutModulesGivesNoLineAndAHubOutsideTheModelIsAFailure)
{
    const qint32 c = InsertDevice(1, QStringLiteral("0A1400000001"));
    EndPath(c, Module(QStringLiteral("0A6000000001"), 3));
    const qint32 first = Hub(QStringLiteral("first"), QStringLiteral("0A1C00000001"));
    const qint32 second = Hub(QStringLiteral("second"), QStringLiteral("0A1C00000002"));
    EndPath(first, second);
    EndPath(second, Module(QStringLiteral("0A6000000002"), 3));
    colErreurs errors;
    QString text;
    ASSERT_TRUE(db::NbModulesReliesADesNodarras(errors, text));
    // The first hub's only path ends at the second hub, so level 1 has no module and gets no line,
    // and the walk still goes on to level 2.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n0\t\t\t1\r\n2\t\t\t1\r\n"))) << text.toStdString();

    // Only the model is emptied; the hub rows and their paths remain, so the report meets a hub id
    // that it can't find in the collection.
    mdlFunctions::Nodarras()->RemoveAll();
    EXPECT_FALSE(db::NbModulesReliesAuNodarra(errors, text));
    EXPECT_TRUE(Has(errors, vb::errObjectNotSet, vb::errorDescription(vb::errObjectNotSet),
                    QStringLiteral("NbModulesReliesAuNodarra")));
}

// The ring a - b - a never runs out of further hubs, and no module ends it. The report must come
// back with a recorded overflow error instead of running on for ever.
TEST_F(NetworkStatisticsTest, HubsThatEndEachOthersPathsEndTheWalkWithAnOverflow)
{
    const qint32 c = InsertDevice(1, QStringLiteral("0A1400000001"));
    const qint32 a = Hub(QStringLiteral("a"), QStringLiteral("0A1C00000001"));
    const qint32 b = Hub(QStringLiteral("b"), QStringLiteral("0A1C00000002"));
    EndPath(c, a);
    EndPath(a, b);
    EndPath(b, a);
    colErreurs errors;
    QString text;
    EXPECT_FALSE(db::NbModulesReliesADesNodarras(errors, text));
    EXPECT_TRUE(Has(errors, vb::errOverflow, vb::errorDescription(vb::errOverflow),
                    QStringLiteral("NbModulesReliesADesNodarras")));
}

TEST_F(NetworkStatisticsTest, AFailingQueryIsRecordedAndTheReportFails)
{
    BuildNetwork();
    {
        // A second connection to the same database file renames the path table, so the program's
        // own connection stays open and its next query on that table fails.
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
        side.setDatabaseName(path);
        ASSERT_TRUE(side.open());
        QSqlQuery q(side);
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE CHEMIN_RESEAU RENAME TO CHEMINS")));
    }
    // The block above has to end first: Qt expects no QSqlDatabase or QSqlQuery object to be using
    // a connection when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("side"));
    using Report = bool (*)(colErreurs&, QString&);
    const QList<QPair<const char*, Report>> reports = {
        {"NiveauRSSIMinimal", db::NiveauRSSIMinimal},
        {"NbModulesReliesAuConcentrateur", db::NbModulesReliesAuConcentrateur},
        {"NbModulesReliesAuNodarra", db::NbModulesReliesAuNodarra},
        {"NbModulesReliesADesRepeteurs", db::NbModulesReliesADesRepeteurs},
        {"NbModulesReliesADesNodarras", db::NbModulesReliesADesNodarras},
    };
    for (const auto& [name, report] : reports) {
        // A new error list for each report, so an entry left by one can't satisfy the check on the
        // next.
        colErreurs errors;
        QString text;
        EXPECT_FALSE(report(errors, text)) << name;
        EXPECT_TRUE(HasProcedure(errors, QStringLiteral("ExecuteQueryString"))) << name;
    }
    // The level list is called separately because its extra threshold argument doesn't fit the
    // Report signature.
    colErreurs errors;
    QString text;
    qint16 threshold = 50;
    EXPECT_FALSE(db::ListEuipementsParRSSI(threshold, errors, text));
}
