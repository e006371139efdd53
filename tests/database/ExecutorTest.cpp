/*
 * Exercises the layer that runs SQL for the rest of the program: building parameters, converting
 * bound values, running statements and reading results. Parameters made by AddCommandParameter go
 * with a statement to ExecuteQueryString, which either fills a Recordset or adds a record to the
 * error list. The tests follow values in both directions, from text in the user's locale to the
 * stored form and back to typed values. They also cover statements written in another SQL dialect,
 * refused statements, and repeated use of the same statement text.
 */
#include "DatabaseFixture.h"

#include "platform/SystemLocale.h"
#include "platform/Vb.h"

using dbtest::DatabaseTest;
namespace db = mdlDatabaseFunctions;

TEST(CommandParameters, EmptyTextsAndDatesBindNullAndOtherTypesPassUnchanged)
{
    // One call of AddCommandParameter with its outcome; bound and size count only when the value
    // is accepted.
    struct Row
    {
        const char* what;
        qint32 type;
        QVariant value;
        bool accepted;
        QVariant bound;
        qint32 size;
    };
    // The size is the length of the text, but 1 for an empty one: abc gives 3, the number 12
    // becomes text of size 2, and an empty date gives 1 as well. Numbers and real dates have size
    // 0. Null is accepted for an integer but refused for text and dates, where an empty string is
    // the way to store Null.
    const QList<Row> rows = {
        {"text", adChar, QStringLiteral("abc"), true, QStringLiteral("abc"), 3},
        {"empty text", adChar, QString(), true, vb::Null(), 1},
        {"number as text", adChar, 12, true, QStringLiteral("12"), 2},
        {"Null text", adChar, vb::Null(), false, QVariant(), 0},
        {"empty date", adDBTimeStamp, QString(), true, vb::Null(), 1},
        {"date text", adDBTimeStamp, QStringLiteral("12/15/2008 10:30"), true,
         QDateTime(QDate(2008, 12, 15), QTime(10, 30)), 0},
        {"not a date", adDBTimeStamp, QStringLiteral("soon"), false, QVariant(), 0},
        {"Null date", adDBTimeStamp, vb::Null(), false, QVariant(), 0},
        {"Null integer", adInteger, vb::Null(), true, vb::Null(), 0},
        {"Empty integer", adInteger, vb::Empty(), true, vb::Empty(), 0},
        {"double", adDouble, 0.5, true, 0.5, 0},
    };
    for (const Row& row : rows) {
        Command command;
        vb::Err err;
        const bool ok =
            db::AddCommandParameter(command, QStringLiteral("COL"), row.type, adParamInput, row.value, &err);
        EXPECT_EQ(ok, row.accepted) << row.what;
        if (!ok) {
            EXPECT_TRUE(err.isSet()) << row.what;
            // A refused value must not leave a half-built parameter in the list, since that would
            // shift the values that follow it to the wrong markers.
            EXPECT_TRUE(command.Parameters.isEmpty()) << row.what;
            continue;
        }
        ASSERT_EQ(command.Parameters.size(), 1) << row.what;
        const CommandParameter& p = command.Parameters.first();
        EXPECT_EQ(p.Name, QStringLiteral("COL"));
        EXPECT_EQ(p.Type, row.type);
        EXPECT_EQ(p.Direction, adParamInput);
        EXPECT_EQ(p.Size, row.size) << row.what;
        // Null and Empty are compared by kind first, because they are distinct states; the values
        // themselves are compared only when there is a real one.
        EXPECT_EQ(vb::IsNull(p.Value), vb::IsNull(row.bound)) << row.what;
        EXPECT_EQ(vb::IsEmpty(p.Value), vb::IsEmpty(row.bound)) << row.what;
        if (!vb::IsNull(row.bound) && !vb::IsEmpty(row.bound)) {
            EXPECT_EQ(p.Value, row.bound) << row.what;
        }
    }
    Command command;
    db::AddCommandParameter(command, QStringLiteral("A"), adInteger, adParamInput, 1);
    db::AddCommandParameter(command, QStringLiteral("B"), adInteger, adParamInput, 2);
    db::ClearCommandParameters(command);
    EXPECT_TRUE(command.Parameters.isEmpty());
}

TEST(CommandParameters, NormalizeStringFieldForAccessQuotesForTheOriginalDialect)
{
    // An empty text becomes a pair of quotes, and a quote inside the text is doubled: a"b turns
    // into "a""b".
    EXPECT_EQ(db::NormalizeStringFieldForAccess(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(db::NormalizeStringFieldForAccess(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

TEST_F(DatabaseTest, ALabelWithQuotesSemicolonsOrKeywordsIsStoredAndReadBackExactly)
{
    ASSERT_TRUE(Open());
    // Each label holds something that would change the statement if the text were pasted into it:
    // quotes, semicolons, comment marks, question marks or whole statements. As bound values they
    // must come back character for character, outer blanks included.
    const QStringList labels = {
        QStringLiteral("O'Brien"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("a;b;c;"),
        QStringLiteral("'; DROP TABLE EQUIPEMENTS; --"),
        QStringLiteral("Robert\"); DELETE FROM EQUIPEMENTS WHERE (\"1\"=\"1"),
        QStringLiteral("SELECT * FROM TYPES_ENCODER WHERE ? = ?"),
        QStringLiteral("/* not a comment */ -- nor this"),
        QStringLiteral("Répéteur d'été ü 100%"),
        QStringLiteral("  leading and trailing  "),
    };
    for (const QString& label : labels) {
        Exec(QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_TEQ_ID, EQP_NOM, EQP_COMM) VALUES (?, ?, ?)"),
             {Param(adInteger, 2), Param(adChar, label), Param(adChar, label)});
        // Finds the row just inserted by its highest key, which works because the test adds one
        // row at a time.
        const QVariant id = Scalar(QStringLiteral("SELECT MAX(EQP_ID) AS MAXEQUIPEMENTID FROM EQUIPEMENTS"));
        Recordset rs = Query(QStringLiteral("SELECT EQP_NOM, EQP_COMM FROM EQUIPEMENTS WHERE EQP_ID = ?"),
                             {Param(adInteger, id)});
        ASSERT_EQ(rs.RecordCount(), 1) << label.toStdString();
        EXPECT_EQ(rs.Fields(QStringLiteral("EQP_NOM")), QVariant(label));
        EXPECT_EQ(rs.Fields(QStringLiteral("EQP_COMM")), QVariant(label));
        // Here the label is used in a condition, so the comparison has to treat it as plain data
        // too and find exactly one row.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_NOM = ?"),
                         {Param(adChar, label)}),
                  QVariant(1))
            << label.toStdString();
    }
    // One row per label also shows that neither the DROP nor the DELETE inside the labels was
    // carried out.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS")), QVariant(int(labels.size())));
}

TEST_F(DatabaseTest, TextBoundToNumericBooleanOrDateColumnsIsConvertedAsTheLocaleReadsIt)
{
    // A value bound under a given locale and the form it must take in the column.
    struct Row
    {
        const char* what;
        const char* locale;
        const char* column;
        qint32 type;
        QVariant value;
        QString stored; // as quote() shows it
    };
    // quote() reveals the stored type: 12.5 without quotes is a number, '0012' is text and keeps
    // its zeros. The single 0.1 must not become 0.10000000149, its value when widened to double.
    // 7/5/2009 in en_US and 05/07/2009 in fr_FR are the same day, 5 July. A Boolean column takes
    // -1 as 1, and Null as 0.
    const QList<Row> rows = {
        {"integer text", "en_US", "MTS_ORDER_NUMBER", adChar, QStringLiteral("12"), QStringLiteral("12")},
        {"decimal comma", "fr_FR", "MTS_POIDS_IMPULSION", adChar, QStringLiteral("12,5"),
         QStringLiteral("12.5")},
        {"decimal point", "en_US", "MTS_POIDS_IMPULSION", adChar, QStringLiteral("12.5"),
         QStringLiteral("12.5")},
        {"single", "en_US", "MTS_POIDS_IMPULSION", adSingle, 0.1f, QStringLiteral("0.1")},
        {"Boolean text", "en_US", "MTS_APPAIRE", adChar, QStringLiteral("True"), QStringLiteral("1")},
        {"Boolean false", "en_US", "MTS_APPAIRE", adChar, QStringLiteral("false"), QStringLiteral("0")},
        {"Boolean -1", "en_US", "MTS_APPAIRE", adInteger, -1, QStringLiteral("1")},
        {"Boolean Null", "en_US", "MTS_APPAIRE", adChar, QString(), QStringLiteral("0")},
        {"Boolean value", "en_US", "MTS_APPAIRE", adBoolean, true, QStringLiteral("1")},
        {"date text", "en_US", "MTS_DATE_CRE", adChar, QStringLiteral("7/5/2009 8:03:09 AM"),
         QStringLiteral("'2009-07-05 08:03:09'")},
        {"French date text", "fr_FR", "MTS_DATE_CRE", adChar, QStringLiteral("05/07/2009 08:03:09"),
         QStringLiteral("'2009-07-05 08:03:09'")},
        {"timestamp", "en_US", "MTS_DATE_CRE", adDBTimeStamp, QStringLiteral("12/15/2008 10:30"),
         QStringLiteral("'2008-12-15 10:30:00'")},
        {"number to text", "fr_FR", "MTS_REF", adDouble, 2.5, QStringLiteral("'2,5'")},
        {"text column", "en_US", "MTS_REF", adChar, QStringLiteral("0012"), QStringLiteral("'0012'")},
    };
    for (const Row& row : rows) {
        // The locale is pinned before the database is opened again, so each row runs from a new
        // start under its own locale and nothing carries over from the row before.
        platform::pinLocale(QString::fromLatin1(row.locale));
        db::ResetState();
        ASSERT_TRUE(Open());
        Exec(QStringLiteral("DELETE FROM MATERIELS"));
        // A column name cannot be bound as a value, so it is put into the text; the names come
        // from the table above.
        Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, %1) VALUES (?, ?, ?)")
                 .arg(QLatin1String(row.column)),
             {Param(adInteger, 1), Param(adChar, QStringLiteral("A")), Param(row.type, row.value)});
        EXPECT_EQ(Scalar(QStringLiteral("SELECT quote(%1) FROM MATERIELS").arg(QLatin1String(row.column))),
                  QVariant(row.stored))
            << row.what;
    }

    // Sets the locale explicitly, so that the refusal below does not depend on which row happened
    // to come last.
    platform::pinLocale(QStringLiteral("en_US"));
    colErreurs errors;
    Command command;
    db::AddCommandParameter(command, QStringLiteral("MTS_ORDER_NUMBER"), adChar, adParamInput,
                            QStringLiteral("abc"));
    // The text abc cannot be read as a number for this integer column, so the statement must fail
    // with one record instead of storing the text.
    EXPECT_FALSE(db::ExecuteQueryString(QStringLiteral("UPDATE MATERIELS SET MTS_ORDER_NUMBER=?"), errors,
                                        nullptr, &command.Parameters));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));
}

TEST_F(DatabaseTest, DateBoundsGivenAsTextCompareAsDatesAndIncludeBothEnds)
{
    ASSERT_TRUE(Open());
    // The three rows lie at 8:00 and 9:00 on 5 July and at 8:00 on 6 July.
    for (const char* when : {"7/5/2009 8:00:00 AM", "7/5/2009 9:00:00 AM", "7/6/2009 8:00:00 AM"})
        Exec(QStringLiteral("INSERT INTO LISTES_DE_RESULTATS (LRS_TRES_ID, LRS_ID_EQUIPEMENT, LRS_DATE_CRE) "
                            "VALUES (?,?,?)"),
             {Param(adInteger, 3), Param(adInteger, 9), Param(adChar, QString::fromLatin1(when))});
    struct Row
    {
        const char* from;
        const char* to;
        int count;
    };
    // The first range ends exactly on two rows and counts both. Starting one second later drops
    // the 8:00 row but reaches the one on 6 July, again 2. A bound without a time means midnight.
    // Compared as plain text, 7/5/2009 would sort after a stored 2009-07-05 and the counts would
    // be wrong.
    const QList<Row> rows = {
        {"7/5/2009 8:00:00 AM", "7/5/2009 9:00:00 AM", 2},
        {"7/5/2009 8:00:01 AM", "7/6/2009 8:00:00 AM", 2},
        {"7/1/2009", "12/31/2009", 3},
        {"7/6/2009 8:00:01 AM", "7/7/2009", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS WHERE LRS_ID_EQUIPEMENT = ? AND "
                                  "? <= LRS_DATE_CRE AND LRS_DATE_CRE <= ?"),
                   {Param(adInteger, 9), Param(adChar, QString::fromLatin1(row.from)),
                    Param(adChar, QString::fromLatin1(row.to))}),
            QVariant(row.count))
            << row.from << " .. " << row.to;
}

// Walks a Recordset through its whole life: position, end of data, access by name and by index,
// export as arrays, and the empty result.
TEST_F(DatabaseTest, AQueryGivesAStaticSnapshot)
{
    ASSERT_TRUE(Open());
    Recordset rs = Query(QStringLiteral("SELECT TEQ_ID,TEQ_LIBELLE FROM TYPES_EQUIPEMENT ORDER BY TEQ_ID"));
    ASSERT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_FALSE(rs.Bof());
    EXPECT_FALSE(rs.Eof());
    QList<int> ids;
    // The name is given in lower case although the column is TEQ_ID, so lookup must ignore case.
    // The loop leaves the cursor past the last row, which the next checks rely on.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        ids.append(rs.Fields(QStringLiteral("teq_id")).toInt());
    EXPECT_EQ(ids, QList<int>({1, 2, 3, 4}));
    vb::Err err;
    // There is no current row after the loop, so reading a field reports an error through err
    // rather than returning stale data.
    rs.Fields(0, &err);
    EXPECT_EQ(err.number, adErrNoCurrentRecord);
    err.clear();
    // Moving on from the end fails with the same number; the move that first reached the end was
    // no error.
    EXPECT_FALSE(rs.MoveNext(&err));
    EXPECT_EQ(err.number, adErrNoCurrentRecord);
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(1), QVariant(QStringLiteral("Concentrateur")));
    err.clear();
    // An unknown name gives an invalid value and its own error number, distinct from that of a
    // missing row.
    EXPECT_FALSE(rs.Fields(QStringLiteral("NO_SUCH_FIELD"), &err).isValid());
    EXPECT_EQ(err.number, adErrItemNotFound);

    // The outer list runs over columns and the inner one over rows: two columns of four values
    // here, so at(1).at(2) is the label of the third type.
    const QList<QVariantList> rows = rs.GetRows();
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(rows.at(0).size(), 4);
    EXPECT_EQ(rows.at(0).at(3), QVariant(4));
    EXPECT_EQ(rows.at(1).at(2), QVariant(QStringLiteral("Répéteur")));

    // Null is kept apart from Empty; Booleans and dates come back as such.
    Exec(QStringLiteral("UPDATE TOURNEES SET TRN_DATE_EXPORT=? WHERE TRN_ID=1"),
         {Param(adDBTimeStamp, QStringLiteral("7/5/2009 8:03:09 AM"))});
    // The odd blanks in the column list are deliberate; the fields must still be found under their
    // bare names.
    Recordset round =
        Query(QStringLiteral(" SELECT TRN_ID , TRN_LIBELLE, TRN_EXPORT, TRN_USER_EXPORT, "
                             "TRN_DATE_EXPORT, TRN_USER_IMPORT, TRN_DATE_IMPORT FROM TOURNEES"));
    ASSERT_EQ(round.RecordCount(), 1);
    EXPECT_TRUE(vb::IsNull(round.Fields(QStringLiteral("TRN_USER_EXPORT"))));
    EXPECT_FALSE(vb::IsEmpty(round.Fields(QStringLiteral("TRN_USER_EXPORT"))));
    EXPECT_EQ(round.Fields(QStringLiteral("TRN_EXPORT")), QVariant(false));
    EXPECT_EQ(round.Fields(QStringLiteral("TRN_DATE_EXPORT")),
              QVariant(QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9))));
    // The date comes back as a real date, and CStr writes it in the form of the locale, without
    // leading zeros.
    EXPECT_EQ(vb::CStr(round.Fields(QStringLiteral("TRN_DATE_EXPORT"))),
              QStringLiteral("7/5/2009 8:03:09 AM"));

    // A query without rows still gives an open Recordset that knows its two columns. Both Bof and
    // Eof are true, which is how callers recognise it.
    Recordset none = Query(QStringLiteral("SELECT * FROM ZENTORS"));
    EXPECT_TRUE(none.IsOpen());
    EXPECT_TRUE(none.Bof());
    EXPECT_TRUE(none.Eof());
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_EQ(none.FieldCount(), 2);
}

TEST_F(DatabaseTest, EveryStoredFormComesBackAsTheProgramReadsItsColumn)
{
    ASSERT_TRUE(Open());
    // Stores a whole number in a real column, to check below that it is read as 3.0 and not as an
    // integer.
    Exec(QStringLiteral("UPDATE POIDS_IMPULSION SET POI_VALEUR=3 WHERE POI_ID=1"));
    // Writes forms as literals that bound parameters would have converted: a date column holding a
    // word and a text column holding an empty string rather than Null.
    Exec(QStringLiteral("UPDATE TOURNEES SET TRN_DATE_IMPORT='soon', TRN_USER_IMPORT='', "
                        "TRN_LIBELLE='Tournée été', TRN_DATE_EXPORT='2009-07-05 08:03:09' WHERE TRN_ID=1"));
    struct Row
    {
        const char* what;
        QString sql;
        QVariant expected;
    };
    // The column's declared type decides the result, not the stored form alone. A renamed column
    // keeps its Boolean type, so the type must come from the source column. 5000000000 exceeds the
    // 32-bit limit of 2147483647 and comes back as a 64-bit value. A date column with an
    // unreadable text gives that text, and an empty text stays distinct from Null.
    const QList<Row> rows = {
        {"32-bit integer", QStringLiteral("SELECT 7"), QVariant(7)},
        {"wider integer", QStringLiteral("SELECT 5000000000"), QVariant(qlonglong(5000000000))},
        {"real", QStringLiteral("SELECT 2.5"), QVariant(2.5)},
        {"whole number in a real column",
         QStringLiteral("SELECT POI_VALEUR FROM POIDS_IMPULSION WHERE POI_ID=1"), QVariant(3.0)},
        {"Boolean column", QStringLiteral("SELECT TRN_EXPORT FROM TOURNEES"), QVariant(false)},
        {"renamed Boolean column", QStringLiteral("SELECT TRN_EXPORT AS SENT FROM TOURNEES"),
         QVariant(false)},
        {"date column", QStringLiteral("SELECT TRN_DATE_EXPORT FROM TOURNEES"),
         QVariant(QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9)))},
        {"date column holding no date", QStringLiteral("SELECT TRN_DATE_IMPORT FROM TOURNEES"),
         QVariant(QStringLiteral("soon"))},
        {"empty text", QStringLiteral("SELECT TRN_USER_IMPORT FROM TOURNEES"), QVariant(QString(""))},
        {"text beyond ASCII", QStringLiteral("SELECT TRN_LIBELLE FROM TOURNEES"),
         QVariant(QStringLiteral("Tournée été"))},
        {"bytes", QStringLiteral("SELECT X'00FF'"), QVariant(QByteArray("\x00\xff", 2))},
    };
    for (const Row& row : rows) {
        const QVariant value = Scalar(row.sql);
        // The types are compared as well, because QVariant treats 3 and 3.0 as equal and a wrong
        // type would go unnoticed.
        EXPECT_EQ(value.userType(), row.expected.userType()) << row.what;
        EXPECT_EQ(value, row.expected) << row.what;
        EXPECT_FALSE(vb::IsNull(value)) << row.what;
    }
    EXPECT_TRUE(vb::IsNull(Scalar(QStringLiteral("SELECT NULL"))));
    // GetRows is a second way to the data and has to convert dates just as Fields does.
    const QList<QVariantList> columns =
        Query(QStringLiteral("SELECT TRN_DATE_EXPORT FROM TOURNEES")).GetRows();
    ASSERT_EQ(columns.size(), 1);
    EXPECT_EQ(columns.at(0), QVariantList({QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9))}));
}

TEST_F(DatabaseTest, ARefusedStatementGivesOneRecordAndAClosedRecordset)
{
    ASSERT_TRUE(Open());
    // The last member says how many values are bound, which need not match the markers in the
    // statement.
    struct Row
    {
        const char* what;
        QString sql;
        int values;
    };
    // Two markers with one value and one marker with two values must both be refused, as must text
    // that holds a second statement after the semicolon.
    const QList<Row> rows = {
        {"missing table", QStringLiteral("SELECT * FROM NO_SUCH_TABLE"), 0},
        {"syntax", QStringLiteral("SELEC * FROM COMMUNES"), 0},
        {"too few values", QStringLiteral("SELECT * FROM COMMUNES WHERE COM_ID=? AND COM_LIBELLE=?"), 1},
        {"too many values", QStringLiteral("SELECT * FROM COMMUNES WHERE COM_ID=?"), 2},
        {"a second statement", QStringLiteral("SELECT * FROM COMMUNES; DELETE FROM COMMUNES"), 0},
    };
    for (const Row& row : rows) {
        CommandParameters values;
        for (int i = 0; i < row.values; ++i)
            values.append(Param(adInteger, 1));
        // List and Recordset are new for each row, so the single record and the closed state
        // belong to this statement.
        colErreurs errors;
        Recordset rs;
        EXPECT_FALSE(db::ExecuteQueryString(row.sql, errors, &rs, &values)) << row.what;
        EXPECT_FALSE(rs.IsOpen()) << row.what;
        ASSERT_EQ(errors.Count(), 1) << row.what;
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlDatabaseFunctions"));
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));
    }
    // The two delivered towns, untouched.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM COMMUNES")), QVariant(2));
}

TEST_F(DatabaseTest, ActionStatementsReportTheirRowsAffected)
{
    ASSERT_TRUE(Open());
    // Six pulse weights lie below 0.01. Marking them with type 0 and then deleting by that type
    // gives 6 both times, so the second count also confirms the first.
    EXPECT_EQ(Exec(QStringLiteral("UPDATE POIDS_IMPULSION SET POI_TYPE=? WHERE POI_VALEUR < ?"),
                   {Param(adInteger, 0), Param(adDouble, 0.01)}),
              6);
    EXPECT_EQ(Exec(QStringLiteral("DELETE FROM POIDS_IMPULSION WHERE POI_TYPE=0")), 6);
}

// Runs statement forms that SQLite does not accept, or reads differently, and checks that each has
// its intended effect on the rows.
TEST_F(DatabaseTest, TheOriginalDialectsFormsRunOnTheDatabase)
{
    ASSERT_TRUE(Open());
    // "DELETE * FROM"
    Exec(QStringLiteral(
        "INSERT INTO ZENTORS (ZQK_RADIO_ADDRESS, ZQK_REFERENCE) VALUES ('0139AABBCCDD', 'Z')"));
    // SQLite has no star in a DELETE, so the statement must be adapted before it is run; one
    // affected row shows that it still deletes.
    EXPECT_EQ(Exec(QStringLiteral("DELETE * FROM ZENTORS")), 1);

    // Double-quoted literals, and a double-quoted column that stays a column.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPES_EQUIPEMENT WHERE TEQ_LIBELLE = \"concentrateur\"")),
        QVariant(1));
    // The same quotes mean a column here: read as a literal, the result would be the text
    // TEQ_LIBELLE itself.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT \"TEQ_LIBELLE\" FROM TYPES_EQUIPEMENT WHERE TEQ_ID = 1")),
              QVariant(QStringLiteral("Concentrateur")));

    // "UPDATE ... INNER JOIN ... SET": the encoder meters lose their pulse weight.
    struct Module
    {
        int id;
        int family; // 17 is an encoder family (byte 50), 3 is not
        QVariant profile;
    };
    // One module for each outcome: module 1 is an encoder without a profile and qualifies, module
    // 2 is ruled out by its profile 01, and module 3 by its family. Each gets meters A and B with
    // a weight of 2.5.
    for (const Module& m :
         {Module{1, 17, vb::Null()}, Module{2, 17, QStringLiteral("01")}, Module{3, 3, vb::Null()}}) {
        Exec(
            QStringLiteral("INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_PROFILE) VALUES (?,?,?)"),
            {Param(adInteger, m.id), Param(adInteger, m.family), Param(adChar, vb::CStr(m.profile))});
        for (const char* input : {"A", "B"})
            Exec(QStringLiteral(
                     "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_POIDS_IMPULSION) VALUES (?,?,?)"),
                 {Param(adInteger, m.id), Param(adChar, QString::fromLatin1(input)), Param(adDouble, 2.5)});
    }
    // SQLite does not take a join between UPDATE and SET, so the joins have to be recast while
    // still picking the same meters.
    const QString update = QStringLiteral(
        "UPDATE MATERIELS INNER JOIN (MODULES_FINAUX INNER JOIN (FAM_MOD_FINAUX INNER JOIN "
        "PARAM_FAM_MOD_FINAUX ON "
        "FAM_MOD_FINAUX.FMF_ID=PARAM_FAM_MOD_FINAUX.PFF_FMF_ID) ON "
        "MODULES_FINAUX.MFX_FMF_ID=FAM_MOD_FINAUX.FMF_ID) "
        "ON MATERIELS.MTS_MFX_EQP_ID=MODULES_FINAUX.MFX_EQP_ID SET MTS_POIDS_IMPULSION=0 WHERE "
        "(MODULES_FINAUX.MFX_PROFILE IS NULL OR MODULES_FINAUX.MFX_PROFILE <> '01') AND "
        "(PARAM_FAM_MOD_FINAUX.PFF_CODE='VALOCTET' AND (PARAM_FAM_MOD_FINAUX.PFF_VALUE='50' OR "
        "PARAM_FAM_MOD_FINAUX.PFF_VALUE='51'))");
    // Only the two meters of module 1 satisfy both conditions.
    EXPECT_EQ(Exec(update), 2);
    Recordset rs = Query(QStringLiteral("SELECT MTS_MFX_EQP_ID, SUM(MTS_POIDS_IMPULSION) FROM MATERIELS "
                                        "GROUP BY MTS_MFX_EQP_ID ORDER BY MTS_MFX_EQP_ID"));
    ASSERT_EQ(rs.RecordCount(), 3);
    // Column 1 holds the sums per module: 0 for module 1, whose weights were cleared, and 2.5 +
    // 2.5 = 5 for the other two.
    EXPECT_EQ(rs.GetRows().at(1), QVariantList({0.0, 5.0, 5.0}));

    // A qualified assignment and a marker in the joins keep their values in place.
    EXPECT_EQ(Exec(QStringLiteral("UPDATE MATERIELS INNER JOIN MODULES_FINAUX ON MATERIELS.MTS_MFX_EQP_ID = "
                                  "MODULES_FINAUX.MFX_EQP_ID AND MODULES_FINAUX.MFX_FMF_ID = ? "
                                  "SET MATERIELS.MTS_LIBELLE = ? WHERE MATERIELS.MTS_INDEX = ?"),
                   {Param(adInteger, 3), Param(adChar, QStringLiteral("three")),
                    Param(adChar, QStringLiteral("B"))}),
              1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MTS_MFX_EQP_ID FROM MATERIELS WHERE MTS_LIBELLE = 'three'")),
              QVariant(3));
}

TEST_F(DatabaseTest, GetMaxValueAndTheExportRunner)
{
    ASSERT_TRUE(Open());
    colErreurs errors;
    // The odd starting value makes it visible whether the call has written its result.
    QVariant value = 99;
    EXPECT_TRUE(
        db::GetMaxValue(QStringLiteral("FAM_CONCENTRATEURS"), QStringLiteral("FMC_ID"), value, errors));
    EXPECT_EQ(value, QVariant(13));
    // An empty table is no error: the call succeeds and gives Null, so the caller has to handle
    // Null before computing a next key.
    EXPECT_TRUE(db::GetMaxValue(QStringLiteral("HISTORIQUES"), QStringLiteral("HIS_ID"), value, errors));
    EXPECT_TRUE(vb::IsNull(value));
    EXPECT_EQ(errors.Count(), 0);

    value = 99;
    // On failure the caller's value stays as it was, here 99, and one record is added.
    EXPECT_FALSE(db::GetMaxValue(QStringLiteral("NO_SUCH_TABLE"), QStringLiteral("X"), value, errors));
    EXPECT_EQ(value, QVariant(99));
    EXPECT_EQ(errors.Count(), 1);
    // The table name becomes part of the statement, so a name that carries a second statement must
    // be refused; the record is filed under GetMaxValue.
    EXPECT_FALSE(db::GetMaxValue(QStringLiteral("COMMUNES; DROP TABLE COMMUNES"), QStringLiteral("COM_ID"),
                                 value, errors));
    EXPECT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(2)->szFonction(), QStringLiteral("GetMaxValue"));

    Recordset rs;
    colErreurs exportErrors;
    // An empty query is turned down without a record, so the caller must look at the result and
    // not just at the error list.
    EXPECT_FALSE(db::XMLGetDatabaseValues(QString(), rs, exportErrors));
    EXPECT_EQ(exportErrors.Count(), 0);
    EXPECT_TRUE(db::XMLGetDatabaseValues(QStringLiteral("SELECT * FROM COMMUNES"), rs, exportErrors));
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_F(DatabaseTest, ReusedStatementsBindTheirNewValuesEveryTime)
{
    ASSERT_TRUE(Open());
    // This text is used again and again below with other values, after a hundred different texts
    // have gone through. For i = 0 the loop expects 0 + 1 = 1 and for i = 99 it expects 100, so a
    // mix-up between texts would show.
    const QString sql = QStringLiteral("SELECT TEQ_LIBELLE FROM TYPES_EQUIPEMENT WHERE TEQ_ID = ?");
    // More distinct texts than the cache holds, then the first one again.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 + POI_ID FROM POIDS_IMPULSION WHERE POI_ID = ?").arg(i),
                         {Param(adInteger, 1)}),
                  QVariant(i + 1));
    // The second round repeats the same texts once they have been used. Key 9 has no row, so the
    // empty result shows that nothing is left over from the value bound before it.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Scalar(sql, {Param(adInteger, 3)}), QVariant(QStringLiteral("Répéteur")));
        EXPECT_EQ(Scalar(sql, {Param(adInteger, 4)}), QVariant(QStringLiteral("Nodarra")));
        EXPECT_FALSE(Query(sql, {Param(adInteger, 9)}).RecordCount() > 0);
    }
}
