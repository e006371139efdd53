/*
 * Checks the translation of Jet SQL into SQLite's dialect, without any database. Each case pairs a
 * Jet statement with the expected SQLite text and with what is expected of its parameter markers:
 * their order, the column each belongs to and that column's kind. One parameterized test runs
 * every case against a small hand-made schema, from which the translator learns the kinds. A last
 * test covers the two flags raised for a second statement and for a change of schema.
 */
#include "database/JetSql.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Holds just enough columns for the cases. A column left out on purpose, such as X, has to come
// back with the kind Unknown.
SchemaKinds Schema()
{
    SchemaKinds kinds;
    kinds.AddColumn(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"), ColumnKind::Integer);
    kinds.AddColumn(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_NOM"), ColumnKind::Text);
    kinds.AddColumn(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_DATE_CRE"), ColumnKind::DateTime);
    kinds.AddColumn(QStringLiteral("MATERIELS"), QStringLiteral("MTS_ID"), ColumnKind::Integer);
    kinds.AddColumn(QStringLiteral("MATERIELS"), QStringLiteral("MTS_APPAIRE"), ColumnKind::Boolean);
    kinds.AddColumn(QStringLiteral("MATERIELS"), QStringLiteral("MTS_POIDS_IMPULSION"), ColumnKind::Real);
    kinds.AddColumn(QStringLiteral("MATERIELS"), QStringLiteral("MTS_MFX_EQP_ID"), ColumnKind::Integer);
    kinds.AddColumn(QStringLiteral("MATERIELS"), QStringLiteral("ZQK_RADIO_ADDRESS"), ColumnKind::Text);
    kinds.AddColumn(QStringLiteral("ZENTORS"), QStringLiteral("ZQK_RADIO_ADDRESS"), ColumnKind::Text);
    kinds.AddColumn(QStringLiteral("FAM_MOD_FINAUX"), QStringLiteral("FMF_LIBELLE"), ColumnKind::Text);
    // The same name with two kinds: only the table tells.
    kinds.AddColumn(QStringLiteral("T1"), QStringLiteral("SHARED"), ColumnKind::Integer);
    kinds.AddColumn(QStringLiteral("T2"), QStringLiteral("SHARED"), ColumnKind::DateTime);
    return kinds;
}

using K = ColumnKind;

// One statement to translate and everything expected of the result. The three lists have one entry
// for each marker, and all are empty for a statement without markers.
struct Case
{
    const char* what;
    QString jet;
    QString sqlite;
    // Relates the markers of the SQLite text to those of the Jet text, counted from 0. It is 0, 1,
    // 2 while the order is unchanged; {1, 0, 2} means that the first two markers changed places,
    // so their values must be bound the other way round.
    QList<int> bindOrder;
    // Listed in the order of the markers in the Jet text, even where the translation moves them,
    // and without the table or alias that qualified the column.
    QStringList columns;
    // Follows the same order as the columns. The kind depends on the table as well as the name:
    // with FROM T2 a bare SHARED is a DateTime, while T1.SHARED is an Integer.
    QList<ColumnKind> kinds;
};

// GoogleTest finds this function through the namespace of Case, so the two must stay together;
// without it a parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class Translation : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(Translation, GivesTheSQLiteTextAndTheColumnOfEveryMarker)
{
    const Case& c = GetParam();
    const JetSql::Translation tr = JetSql::Translate(c.jet, Schema());
    EXPECT_EQ(tr.sql, c.sqlite);
    // The expected count is taken from the column list, so a case states its number of markers
    // only once.
    EXPECT_EQ(tr.markerCount, int(c.columns.size()));
    EXPECT_EQ(tr.bindOrder, c.bindOrder);
    EXPECT_EQ(tr.markerColumn, c.columns);
    EXPECT_EQ(tr.markerKind, c.kinds);
    // No case holds a second statement. The joined update that ends in a semicolon shows that a
    // closing one alone does not raise the flag.
    EXPECT_FALSE(tr.trailingText);
}

// SQLite has no DELETE * and no UPDATE of a join. The star is cut, which leaves two spaces, and
// the join moves into a subquery on rowid. In that case the SET marker overtakes the one of the ON
// clause, hence {1, 0, 2}; the SET columns also lose their table name, which SQLite does not
// accept there. A double-quoted text that is neither a column nor an alias becomes a single-quoted
// literal: "it's ""x""" turns into 'it''s "x"'.
INSTANTIATE_TEST_SUITE_P(
    JetSql, Translation,
    ::testing::Values(
        Case{"insert list",
             QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID,MTS_APPAIRE, MTS_POIDS_IMPULSION) "
                            "VALUES (?,?,?)"),
             QStringLiteral(
                 "INSERT INTO MATERIELS (MTS_MFX_EQP_ID,MTS_APPAIRE, MTS_POIDS_IMPULSION) VALUES (?,?,?)"),
             {0, 1, 2},
             {QStringLiteral("MTS_MFX_EQP_ID"), QStringLiteral("MTS_APPAIRE"),
              QStringLiteral("MTS_POIDS_IMPULSION")},
             {K::Integer, K::Boolean, K::Real}},
        Case{"update and where",
             QStringLiteral("UPDATE EQUIPEMENTS SET EQP_NOM=?, EQP_DATE_CRE = ? WHERE EQP_ID=?"),
             QStringLiteral("UPDATE EQUIPEMENTS SET EQP_NOM=?, EQP_DATE_CRE = ? WHERE EQP_ID=?"),
             {0, 1, 2},
             {QStringLiteral("EQP_NOM"), QStringLiteral("EQP_DATE_CRE"), QStringLiteral("EQP_ID")},
             {K::Text, K::DateTime, K::Integer}},
        Case{"marker before its column, alias, IN and BETWEEN",
             QStringLiteral(
                 "SELECT * FROM EQUIPEMENTS AS E WHERE ? <= E.EQP_DATE_CRE AND EQP_ID IN (?, ?) AND "
                 "EQP_ID BETWEEN ? AND ? AND EQP_NOM LIKE ?"),
             QStringLiteral(
                 "SELECT * FROM EQUIPEMENTS AS E WHERE ? <= E.EQP_DATE_CRE AND EQP_ID IN (?, ?) AND "
                 "EQP_ID BETWEEN ? AND ? AND EQP_NOM LIKE ?"),
             {0, 1, 2, 3, 4, 5},
             {QStringLiteral("EQP_DATE_CRE"), QStringLiteral("EQP_ID"), QStringLiteral("EQP_ID"),
              QStringLiteral("EQP_ID"), QStringLiteral("EQP_ID"), QStringLiteral("EQP_NOM")},
             {K::DateTime, K::Integer, K::Integer, K::Integer, K::Integer, K::Text}},
        Case{"a name of two kinds",
             QStringLiteral("SELECT * FROM T2 WHERE SHARED = ? AND T1.SHARED = ? AND X = ?"),
             QStringLiteral("SELECT * FROM T2 WHERE SHARED = ? AND T1.SHARED = ? AND X = ?"),
             {0, 1, 2},
             {QStringLiteral("SHARED"), QStringLiteral("SHARED"), QStringLiteral("X")},
             {K::DateTime, K::Integer, K::Unknown}},
        Case{"delete star",
             QStringLiteral("DELETE * FROM MATERIELS WHERE MTS_ID=?"),
             QStringLiteral("DELETE  FROM MATERIELS WHERE MTS_ID=?"),
             {0},
             {QStringLiteral("MTS_ID")},
             {K::Integer}},
        Case{"delete table star",
             QStringLiteral("DELETE MATERIELS.* FROM MATERIELS"),
             QStringLiteral("DELETE  FROM MATERIELS"),
             {},
             {},
             {}},
        Case{"double-quoted literal and column",
             QStringLiteral(
                 "SELECT \"EQP_NOM\" AS \"Name\" FROM EQUIPEMENTS WHERE EQP_NOM = \"it's \"\"x\"\"\""),
             QStringLiteral("SELECT \"EQP_NOM\" AS \"Name\" FROM EQUIPEMENTS WHERE EQP_NOM = 'it''s \"x\"'"),
             {},
             {},
             {}},
        Case{"markers and quotes inside literals and comments stay",
             QStringLiteral("SELECT '?', \"a?\" FROM EQUIPEMENTS -- ? \"b\"\nWHERE EQP_ID = ?"),
             QStringLiteral("SELECT '?', 'a?' FROM EQUIPEMENTS -- ? \"b\"\nWHERE EQP_ID = ?"),
             {0},
             {QStringLiteral("EQP_ID")},
             {K::Integer}},
        Case{"update with joins",
             QStringLiteral(
                 "UPDATE MATERIELS INNER JOIN EQUIPEMENTS ON MATERIELS.MTS_MFX_EQP_ID = EQUIPEMENTS.EQP_ID "
                 "AND EQUIPEMENTS.EQP_NOM = ? SET MATERIELS.MTS_APPAIRE = ?, MTS_POIDS_IMPULSION=0 WHERE "
                 "EQUIPEMENTS.EQP_ID = ?;"),
             QStringLiteral(
                 "UPDATE MATERIELS SET MTS_APPAIRE = ?, MTS_POIDS_IMPULSION=0 WHERE rowid IN (SELECT "
                 "MATERIELS.rowid FROM MATERIELS INNER JOIN EQUIPEMENTS ON MATERIELS.MTS_MFX_EQP_ID = "
                 "EQUIPEMENTS.EQP_ID AND EQUIPEMENTS.EQP_NOM = ? WHERE EQUIPEMENTS.EQP_ID = ?)"),
             {1, 0, 2},
             {QStringLiteral("EQP_NOM"), QStringLiteral("MTS_APPAIRE"), QStringLiteral("EQP_ID")},
             {K::Text, K::Boolean, K::Integer}},
        Case{
            "update with aliased joins and no where",
            QStringLiteral(
                "UPDATE (MATERIELS AS M INNER JOIN EQUIPEMENTS AS E ON M.MTS_MFX_EQP_ID = E.EQP_ID) "
                "SET M.MTS_POIDS_IMPULSION = ?"),
            QStringLiteral("UPDATE MATERIELS SET MTS_POIDS_IMPULSION = ? WHERE rowid IN (SELECT M.rowid FROM "
                           "(MATERIELS AS M INNER JOIN EQUIPEMENTS AS E ON M.MTS_MFX_EQP_ID = E.EQP_ID))"),
            {0},
            {QStringLiteral("MTS_POIDS_IMPULSION")},
            {K::Real}}));

TEST(JetSql, TellsTrailingStatementsAndSchemaChanges)
{
    const SchemaKinds kinds = Schema();
    // Any statement after the first semicolon raises the flag.
    EXPECT_TRUE(JetSql::Translate(QStringLiteral("SELECT 1; DROP TABLE EQUIPEMENTS"), kinds).trailingText);
    // Blanks, further semicolons and a comment are not a statement, so they do not count as
    // trailing text.
    EXPECT_FALSE(JetSql::Translate(QStringLiteral("SELECT 1;  ; -- end"), kinds).trailingText);
    // A semicolon inside a literal does not end the statement.
    EXPECT_FALSE(JetSql::Translate(QStringLiteral("SELECT ';' FROM EQUIPEMENTS"), kinds).trailingText);
    // Written in lower case to show that the keyword is recognized whatever its case.
    EXPECT_TRUE(JetSql::Translate(QStringLiteral("create table X (A INTEGER)"), kinds).changesSchema);
    EXPECT_FALSE(JetSql::Translate(QStringLiteral("SELECT * FROM EQUIPEMENTS"), kinds).changesSchema);
}
