/*
 * Runs the functions that write access levels against a test database and reads the table back
 * through SQL. One helper flattens the rows to text, so an expected table is a plain list of
 * strings. The tests cover the four default levels, a default that collides with a stored row, a
 * single level written from an object, and the filling in of a level for modules that have none.
 * The last test looks at the trace file instead, and needs the log flag set before the connection
 * is opened.
 */
#include "ReferenceFixture.h"

#include "core/mdlMain.h"
#include "database/mdlDatabaseFunctionsAccessLevels.h"
#include "model/clsAccessLevel.h"
#include "platform/Vb.h"

#include <QFile>

using reftest::LoaderTest;
namespace db = mdlDatabaseFunctions;

namespace {

// Every access-level row as "id|label|range|attenuation".
QStringList Levels(Recordset rs)
{
    // Just the label gets a test for null and shows as "Null". A null range or attenuation goes
    // straight through vb::CStr and ends up as an empty part, as in "3|Taken||".
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.append(QStringList{vb::CStr(rs.Fields(0)),
                                vb::IsNull(rs.Fields(1)) ? QStringLiteral("Null") : vb::CStr(rs.Fields(1)),
                                vb::CStr(rs.Fields(2)), vb::CStr(rs.Fields(3))}
                        .join(QLatin1Char('|')));
    return rows;
}

// The order by id is needed because the tests compare whole lists, position by position.
const char* const kLevels = "SELECT ACCES_LEVEL_ID, ACCES_LEVEL_LIBELLE, RADIO_RANGE, SIGNAL_ATTENUATION "
                            "FROM ACCESS_LEVELS ORDER BY ACCES_LEVEL_ID";

} // namespace

TEST_F(LoaderTest, TheFourDefaultLevelsAreWrittenInEnglishWithRangeAndAttenuationZero)
{
    // The language id is set before the insert, so the English labels expected below must hold
    // with this id in force.
    mdlResources::lngLanguageID = 1036;
    ASSERT_TRUE(db::InsertDefaultAccessLevels());
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_EQ(Levels(Query(QString::fromLatin1(kLevels))),
              (QStringList{"1|Manhole (Peephole)|0|0", "2|Indoors|0|0", "3|Outdoors|0|0",
                           "4|Service Shaft (from low to best radio signal)|0|0"}));
}

TEST_F(LoaderTest, AFailedDefaultLevelKeepsTheOnesBeforeItAndShowsTheExecutorsRecord)
{
    // Id 3 is taken beforehand, so the third default insert collides. Levels 1 and 2 are in the
    // table by then and stay, and level 4 is not written after the failure.
    Exec(QStringLiteral(
        "INSERT INTO ACCESS_LEVELS (ACCES_LEVEL_ID, ACCES_LEVEL_LIBELLE) VALUES (3, 'Taken')"));
    EXPECT_FALSE(db::InsertDefaultAccessLevels());
    EXPECT_EQ(Levels(Query(QString::fromLatin1(kLevels))),
              (QStringList{"1|Manhole (Peephole)|0|0", "2|Indoors|0|0", "3|Taken||"}));
    // One display holding one record: the failure is shown once and not wrapped in further
    // records.
    ASSERT_EQ(display.shown.size(), 1);
    EXPECT_EQ(display.shown.first().size(), 1);
}

TEST_F(LoaderTest, ALevelIsWrittenWithItsValuesAndWithoutOneNothingIs)
{
    // The label is left unset, which the table must show as Null and not as an empty text. The
    // negative range and the fraction must come back unchanged.
    auto level = std::make_shared<clsAccessLevel>();
    level->lngAccessLevelId = 9;
    level->intRadioRange = -300;
    level->dblSignalAttenuation = 2.5;
    colErreurs errors;
    ASSERT_TRUE(db::AccessLevelAddNew(level, errors)) << errors.GetString().toStdString();
    EXPECT_EQ(Levels(Query(QString::fromLatin1(kLevels))), QStringList{"9|Null|-300|2.5"});

    // The same id again is refused by the table.
    EXPECT_FALSE(db::AccessLevelAddNew(level, errors));
    // The successful add left no record, so the one here belongs to the refused insert. It names
    // the executor of the statement, not AccessLevelAddNew.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));

    // Emptied so that Item(1) below is the record of the missing object. That case is caught in
    // AccessLevelAddNew itself, which therefore signs the record.
    errors.RemoveAll();
    EXPECT_FALSE(db::AccessLevelAddNew(nullptr, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), -2147221503);
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Invalid object !"));
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlDatabaseFunctions"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("AccessLevelAddNew"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_LEVELS")), QVariant(1));
}

TEST_F(LoaderTest, ModulesWithoutLevelGetLevelOneAndOthersKeepTheirs)
{
    // Null and 0 both count as no level and become 1, while 1, 2 and 4 stay. The modules get ids
    // 100 to 104 in this order, so sorting by id lines the results up with this list.
    const QList<QVariant> before = {vb::Null(), 0, 1, 2, 4};
    for (int i = 0; i < before.size(); ++i)
        Exec(QStringLiteral("INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_ACCESS_LEVEL_ID) VALUES (?, ?)"),
             {Param(adInteger, 100 + i),
              vb::IsNull(before.at(i))
                  ? CommandParameter{QStringLiteral("P"), adInteger, adParamInput, 0, vb::Null()}
                  : Param(adInteger, before.at(i))});
    colErreurs errors;
    ASSERT_TRUE(db::SetDefaultAccessLevel(errors));
    EXPECT_EQ(errors.Count(), 0);
    Recordset rs =
        Query(QStringLiteral("SELECT MFX_ACCESS_LEVEL_ID FROM MODULES_FINAUX ORDER BY MFX_EQP_ID"));
    QList<int> after;
    for (; !rs.Eof(); rs.MoveNext())
        after.append(rs.Fields(0).toInt());
    EXPECT_EQ(after, (QList<int>{1, 1, 1, 2, 4}));

    // Without a connection nothing runs and nothing fails.
    db::ResetState();
    EXPECT_TRUE(db::SetDefaultAccessLevel(errors));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(LoaderTest, TheLevelWriterIsTracedAndTheDirectStatementIsNot)
{
    const QString trace = mdlMain::GetInstallFolder() + QStringLiteral("/Log.txt");
    // The old connection is dropped and a new one opened with the log flag already on.
    db::ResetState();
    mdlFunctions::RunWithLogFile = true;
    ASSERT_TRUE(Open());
    auto level = std::make_shared<clsAccessLevel>();
    level->lngAccessLevelId = 1;
    level->strAccessLevelLibelle = QStringLiteral("Near");
    colErreurs errors;
    ASSERT_TRUE(db::AccessLevelAddNew(level, errors));
    ASSERT_TRUE(db::SetDefaultAccessLevel(errors));
    // The whole file is compared, so a second line for the statement of SetDefaultAccessLevel
    // would fail the test. The values stand in column order, "1;Near;0;0", where the two zeros are
    // the range and attenuation left unset on the object.
    const QString lines = QString::fromLatin1(testsupport::readFile(trace));
    EXPECT_EQ(lines, QStringLiteral("7/5/2009 8:03:09 AM : INSERT INTO ACCESS_LEVELS (ACCES_LEVEL_ID,"
                                    "ACCES_LEVEL_LIBELLE,RADIO_RANGE,SIGNAL_ATTENUATION) VALUES (?,?,?,?) "
                                    "(1;Near;0;0)\r\n"));
}
