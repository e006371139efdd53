// The interchange fills only the tables it carries: not the engine's own tables (one row in
// sqlite_sequence made every later device add fail), not the read-only encoder types, not the
// results, which it never holds.
#include "DeviceWriterFixture.h"

#include "database/ConcentrateurWriters.h"
#include "database/XmlRowBinder.h"
#include "model/clsXMLElement.h"
#include "platform/XmlDom.h"

namespace db = mdlDatabaseFunctions;

namespace {

// Drives InsertXMLDomNodeIntoDatabase with one small XML row and a matching INSERT, so that a test
// only has to name a table, its columns and their values.
class InterchangeTablesTest : public dbtest::DeviceWriterTest
{
protected:
    // One row whose attributes are the columns.
    bool Insert(const QString& table, const QStringList& columns, const QStringList& values,
                colErreurs& errors)
    {
        // The values are pasted in without escaping, so a case must not use quotes, ampersands or
        // angle brackets. Columns SCT_ID and SCT_LIBELLE with an empty value and "s" give <R
        // SCT_ID="" SCT_LIBELLE="s"/>. A missing value is written as an empty attribute.
        QString row = QStringLiteral("<R");
        for (int i = 0; i < columns.size(); ++i)
            row +=
                QLatin1Char(' ') + columns.at(i) + QStringLiteral("=\"") + values.value(i) + QLatin1Char('"');
        row += QStringLiteral("/>");
        platform::XmlDocument doc;
        // The row is wrapped in a T element because the insertion receives the parent node, with
        // the name of its row elements given separately as R.
        EXPECT_TRUE(doc.loadXML(QStringLiteral("<T>") + row + QStringLiteral("</T>")));
        clsXMLElement element;
        element.strRowElementName = QStringLiteral("R");
        // Each attribute bears the name of its column, so the map from one to the other pairs
        // every name with itself.
        element.colAttributes = std::make_shared<XmlNameList>();
        for (const QString& column : columns)
            element.colAttributes->Add(column, column);
        // One marker for each column, in the same order, as in INSERT INTO SECTEURS
        // (SCT_ID,SCT_LIBELLE) VALUES (?,?).
        QStringList markers;
        for (int i = 0; i < columns.size(); ++i)
            markers.append(QStringLiteral("?"));
        const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                            columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                            markers.join(QLatin1Char(',')) + QLatin1Char(')');
        return db::InsertXMLDomNodeIntoDatabase(nullptr, sql, doc.documentElement(), &element, errors);
    }

    QStringList ColumnsOf(const QString& table)
    {
        QStringList columns;
        for (Recordset rs =
                 Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {Param(adChar, table)});
             !rs.Eof(); rs.MoveNext())
            columns.append(rs.Fields(0).toString());
        return columns;
    }
};

TEST_F(InterchangeTablesTest, TablesTheInterchangeDoesNotCarryAreRefusedWithARecordAndNothingChanges)
{
    struct Case
    {
        const char* table;
        QStringList columns;
        QStringList values;
    };
    // The sequence table appears in both cases because SQLite ignores the case of table names, so
    // a check that compared them exactly would let the second spelling through. AUTOINCREMENT
    // numbers past the stored seq: 2147483647 would make the next EQP_ID 2147483648, which no
    // longer fits a qint32.
    const Case cases[] = {
        {"sqlite_sequence",
         {QStringLiteral("name"), QStringLiteral("seq")},
         {QStringLiteral("EQUIPEMENTS"), QStringLiteral("2147483647")}},
        {"SQLITE_SEQUENCE",
         {QStringLiteral("name"), QStringLiteral("seq")},
         {QStringLiteral("EQUIPEMENTS"), QStringLiteral("2147483647")}},
        {"sqlite_master",
         {QStringLiteral("type"), QStringLiteral("name")},
         {QStringLiteral("table"), QStringLiteral("X")}},
        {"TYPES_ENCODER",
         {QStringLiteral("TEN_ID"), QStringLiteral("TEN_LIBELLE")},
         {QStringLiteral("9999"), QStringLiteral("forged")}},
        {"RESULTATS", {QStringLiteral("RES_LRS_ID")}, {QStringLiteral("1")}},
        {"LISTES_DE_RESULTATS", {QStringLiteral("LRS_TRES_ID")}, {QStringLiteral("1")}},
    };
    // Taken once, before the first case, so a change left behind by one case also fails those
    // after it.
    const QStringList before = FullSnapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        colErreurs errors;
        EXPECT_FALSE(Insert(QLatin1String(c.table), c.columns, c.values, errors));
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InsertXMLDomNodeIntoDatabase"));
        // The record repeats the table name in the spelling of the statement, upper case included.
        EXPECT_TRUE(errors.Item(1)->szDescription().contains(QLatin1String(c.table)));
        EXPECT_EQ(FullSnapshot(), before);
    }
    // The devices are still added as before.
    colErreurs errors;
    // Adding a concentrator needs a new equipment number, so it would fail if one of the refused
    // rows had reached the sequence table.
    EXPECT_TRUE(db::ConcentrateursAddNew(NewConcentrator(QStringLiteral("0A1400000001")), errors, 0))
        << errors.GetString().toStdString();
}

TEST_F(InterchangeTablesTest, EveryTableTheInterchangeCarriesIsStillAccepted)
{
    // These 30 tables are the ones emptied before an import, less the two results tables.
    const char* const carried[] = {
        "TOURNEES",
        "TYPES_EQUIPEMENT",
        "SECTEURS",
        "COMMUNES",
        "EMPLACEMENTS",
        "FAM_CONCENTRATEURS",
        "PARAM_FAM_CONCENTRATEURS",
        "FAM_NODARRAS",
        "PARAM_FAM_NODARRAS",
        "FAM_REPETEURS",
        "PARAM_FAM_REPETEURS",
        "FAM_MOD_FINAUX",
        "PARAM_FAM_MOD_FINAUX",
        "STATUTS_EQUIPEMENT",
        "STATUTS_MATERIEL",
        "CIVILITES",
        "TYPES_ENERGIE",
        "MODELES_MATERIEL",
        "ACCESS_LEVELS",
        "EQUIPEMENTS",
        "HISTORIQUES",
        "CONCENTRATEURS",
        "NODARRAS",
        "ZENTORS",
        "MODULES_FINAUX",
        "MATERIELS",
        "REPETEURS",
        "CHEMIN_RESEAU",
        "CHEMIN_REPETEUR",
        "POIDS_IMPULSION",
    };
    for (const char* table : carried) {
        SCOPED_TRACE(table);
        // An empty list would mean that the name above is not a table of this database, and
        // first() below needs at least one column.
        const QStringList columns = ColumnsOf(QLatin1String(table));
        ASSERT_FALSE(columns.isEmpty());
        // A key far from the delivered rows; whatever the engine says of the row, the check let it through.
        colErreurs errors;
        // The lower-case name checks that the acceptance ignores case as well. The return value is
        // left unread on purpose: a row with a single column may break a constraint of its table,
        // and only a record from the check itself counts as a refusal.
        Insert(QString::fromLatin1(table).toLower(), {columns.first()}, {QStringLiteral("987654")}, errors);
        EXPECT_FALSE(HasProcedure(errors, QStringLiteral("InsertXMLDomNodeIntoDatabase")))
            << errors.GetString().toStdString();
    }
}

} // namespace

// The engine numbers a Null key of an INTEGER PRIMARY KEY itself, with AUTOINCREMENT or without:
// the row of the file would be stored under a number it never had, so it is refused, named by its
// position, whichever the table.
TEST_F(InterchangeTablesTest, AnEmptyKeyThatTheEngineWouldNumberFailsItsRowWithARecord)
{
    struct Case
    {
        const char* table;
        QStringList columns;
        QStringList values;
        bool refused;
    };
    // A key counts as empty both as an empty attribute and as the word NULL, and whether its
    // column comes first or second. The COMMUNES row with key 77 is the counterpart that must go
    // in.
    const Case cases[] = {
        {"SECTEURS",
         {QStringLiteral("SCT_ID"), QStringLiteral("SCT_LIBELLE")},
         {QString(), QStringLiteral("s")},
         true},
        {"COMMUNES",
         {QStringLiteral("COM_LIBELLE"), QStringLiteral("COM_ID")},
         {QStringLiteral("c"), QStringLiteral("NULL")},
         true},
        {"COMMUNES",
         {QStringLiteral("COM_ID"), QStringLiteral("COM_LIBELLE")},
         {QStringLiteral("77"), QStringLiteral("c")},
         false},
        // A key the engine numbers itself (AUTOINCREMENT) is refused empty like any other.
        {"EQUIPEMENTS",
         {QStringLiteral("EQP_ID"), QStringLiteral("EQP_NOM")},
         {QString(), QStringLiteral("e")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.values.join(',').toStdString());
        // Rows are counted instead of comparing snapshots because the accepted case does change
        // its table: the count grows by one there and stays the same for a refused row.
        const qint32 before =
            Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.table)).toInt();
        colErreurs errors;
        EXPECT_EQ(Insert(QLatin1String(c.table), c.columns, c.values, errors), !c.refused)
            << errors.GetString().toStdString();
        const qint32 after = Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.table)).toInt();
        EXPECT_EQ(after, before + (c.refused ? 0 : 1));
        // The checks below read the refusal's record, which an accepted row does not have.
        if (!c.refused) continue;
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InsertXMLDomNodeIntoDatabase"));
        const QString refusal = errors.Item(1)->szDescription();
        // Positions count from 1, and the document holds a single row, hence position 1 in each
        // message.
        EXPECT_TRUE(refusal.contains(QStringLiteral("Table %1, row at position 1, column ").arg(c.table)))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("a key is a whole number"))) << refusal.toStdString();
    }
}
