// Interchange rows bound to their columns, each value by its column's kind, and inserted.
#include "TableFillFixture.h"

#include "database/XmlRowBinder.h"
#include "database/XmlValueReader.h"
#include "platform/SystemLocale.h"
#include "platform/XmlDom.h"

namespace db = mdlDatabaseFunctions;

using dbtest::TableFillTest;

// Each case pins a locale, wraps its text in a small document and binds the one child by the
// column's kind. The kind decides whether the text is rewritten at all, and the locale decides the
// form it is rewritten to.
TEST_F(TableFillTest, NodeValuesAreRewrittenByTheKindOfTheirColumnOnly)
{
    constexpr ColumnKind N = ColumnKind::Real;
    constexpr ColumnKind I = ColumnKind::Integer;
    constexpr ColumnKind D = ColumnKind::DateTime;
    constexpr ColumnKind T = ColumnKind::Text;
    constexpr ColumnKind B = ColumnKind::Boolean;
    struct Case
    {
        const char* locale;
        ColumnKind kind;
        const char* text;
        const char* bound; // null: refused
    };
    // A real takes the locale's decimal sign whichever sign it came with: 12.5 and 12,5 both give
    // 12.5 under en_US and 12,5 under fr_FR. A date is read day first under either locale and
    // written in the locale's form. That is why 12/31/2009 is refused even under en_US: there is
    // no month 31. The NULL word in either letter case gives an empty string.
    const QList<Case> cases = {
        {"en_US", N, "NULL", ""},
        {"en_US", T, "null", ""},
        {"en_US", N, "", ""},
        {"en_US", N, "12.5", "12.5"},
        {"en_US", N, "12,5", "12.5"},
        {"fr_FR", N, "12.5", "12,5"},
        {"fr_FR", N, "12,5", "12,5"},
        {"en_US", I, "42", "42"},
        {"fr_FR", I, "-7", "-7"},
        {"en_US", D, "15/12/2008 10:30", "12/15/2008 10:30:00 AM"},
        {"fr_FR", D, "15/12/2008 10:30", "15/12/2008 10:30:00"},
        {"en_US", D, "2008-12-15 10:30", "2008-12-15 10:30"},
        // Free text is never rewritten: names, references, phone numbers, addresses, passwords.
        {"en_US", T, "12/31/2009", "12/31/2009"},
        {"fr_FR", T, "15/12/2008 10:30", "15/12/2008 10:30"},
        {"fr_FR", T, "10.5", "10.5"},
        {"en_US", T, "45.10", "45.10"},
        {"en_US", T, "abc 1.5", "abc 1.5"},
        {"en_US", B, "1", "1"},
        {"fr_FR", ColumnKind::Unknown, "10.5", "10.5"},
        // Blanks and line breaks around a value that is read are no part of it; free text keeps them.
        {"en_US", I, " 42 ", "42"},
        {"en_US", I, "\r\n  42\r\n", "42"},
        {"fr_FR", N, "\n 12.5 \n", "12,5"},
        {"en_US", D, "\r\n\t15/12/2008 10:30 ", "12/15/2008 10:30:00 AM"},
        {"en_US", B, " 1\n", "1"},
        {"en_US", T, " name\n", " name\n"},
        // A value its column's rewrite cannot read is refused.
        {"en_US", N, "abc 1.5", nullptr},
        {"en_US", I, "12/31/2009", nullptr},
        {"en_US", D, "soon", nullptr},
        {"en_US", D, "12/31/2009", nullptr},
        {"fr_FR", D, "12/31/2009 10:30:00", nullptr},
    };
    for (const Case& c : cases) {
        // Pinned again for each case because neighbouring cases use different locales.
        platform::pinLocale(QLatin1String(c.locale));
        platform::XmlDocument doc;
        // The text goes into the markup as it is, so a case must not contain characters that XML
        // reserves. A document that does not load ends the whole test.
        ASSERT_TRUE(doc.loadXML(QStringLiteral("<R><V>%1</V></R>").arg(QLatin1String(c.text))));
        QString bound;
        // A fresh error for each case, so the description checked below can only come from this
        // call.
        vb::Err err;
        const bool ok = db::XMLNodeValueToDbString(doc.documentElement().firstChild(), c.kind, bound, &err);
        if (!c.bound) {
            EXPECT_FALSE(ok) << c.text << " gave " << bound.toStdString();
            // A date refused says the form it expects.
            if (c.kind == D) {
                EXPECT_EQ(err.description, QStringLiteral("not a date of the form day/month/year "
                                                          "hours:minutes:seconds (05/03/2008 14:07:09)"))
                    << c.text;
            }
            // A refused case has no expected value, so the comparison below must be skipped.
            continue;
        }
        // These are expectations, not assertions, so one wrong case does not hide the ones after
        // it.
        EXPECT_TRUE(ok) << c.text << ": " << err.description.toStdString();
        EXPECT_EQ(bound, QString::fromUtf8(c.bound)) << c.locale << ' ' << c.text;
    }
}

// A date kept in a text column goes in the stored date form under any locale; a text both orders
// read as two dates, or neither as one, is refused naming the column and the text.
TEST_F(TableFillTest, ADateInATextColumnIsStoredInOneFormAndAnAmbiguousOneIsRefusedByName)
{
    struct Case
    {
        const char* element;
        const char* text;
        const char* bound; // null: refused
    };
    // An order is accepted when only one reading is possible: 17/12/2026 must be day first,
    // 12/17/2026 month first. 07/07/2026 passes because both orders give the same day, while
    // 05/12/2026 could be 5 December or 12 May and is refused. AM or PM does not settle the order,
    // as 12/5/2026 9:10:11 AM shows. Text that is not shaped like a date, such as 42, is kept, but
    // 31/31/2026 has the shape without being a date and is refused.
    const Case cases[] = {
        {"MTS_DATE_APPAIRAGE", "2026-12-05 09:10:11", "2026-12-05 09:10:11"},
        {"MTS_DATE_APPAIRAGE", "2026-12-05", "2026-12-05 00:00:00"},
        {"mts_date_appairage", "17/12/2026 14:51:30", "2026-12-17 14:51:30"},
        {"MTS_DATE_APPAIRAGE", "12/17/2026 2:51:20 PM", "2026-12-17 14:51:20"},
        {"MTS_DATE_APPAIRAGE", "12/17/2026 12:05:00 AM", "2026-12-17 00:05:00"},
        {"MTS_DATE_APPAIRAGE", "17.12.2026 14:51", "2026-12-17 14:51:00"},
        {"MTS_DATE_APPAIRAGE", "17-12-26", "2026-12-17 00:00:00"},
        {"MTS_DATE_APPAIRAGE", "2026/12/05 08:00:00", "2026-12-05 08:00:00"},
        {"MTS_DATE_APPAIRAGE", "07/07/2026 10:00:00", "2026-07-07 10:00:00"},
        {"EQP_SDP_DATE_MAJ", "13/01/2027", "2027-01-13 00:00:00"},
        {"MTS_DATE_APPAIRAGE", "NULL", ""},
        {"MTS_DATE_APPAIRAGE", "", ""},
        {"MTS_DATE_APPAIRAGE", "42", "42"},
        {"MTS_DATE_APPAIRAGE", "paired by hand", "paired by hand"},
        {"EQP_SDP_DATE_MAJ", "not a date 12/15/2008", "not a date 12/15/2008"},
        {"MTS_DATE_APPAIRAGE", "05/12/2026 09:10:11", nullptr},
        {"MTS_DATE_APPAIRAGE", "12/5/2026 9:10:11 AM", nullptr},
        {"EQP_SDP_DATE_MAJ", "01/02/2027", nullptr},
        {"MTS_DATE_APPAIRAGE", "31/31/2026", nullptr},
        {"MTS_DATE_APPAIRAGE", "17/12/2026 25:00:00", nullptr},
        {"MTS_DATE_APPAIRAGE", "12/17/2026 13:00:00 PM", nullptr},
    };
    // The same expectations serve both locales, which is what proves that the stored form does not
    // depend on them.
    for (const char* locale : {"en_US", "fr_FR"}) {
        platform::pinLocale(QLatin1String(locale));
        for (const Case& c : cases) {
            platform::XmlDocument doc;
            // The element carries the column's name, the only thing telling the binder that this
            // text column holds a date, since the kind passed is plain Text. Both arguments are
            // given in one call, so a percent sign in the text is not taken for a placeholder.
            ASSERT_TRUE(doc.loadXML(
                QStringLiteral("<R><%1>%2</%1></R>").arg(QLatin1String(c.element), QLatin1String(c.text))));
            // A default string would equal the expected empty one, so a call that succeeded
            // without setting the value would pass for the NULL and empty cases. This starting
            // text exposes it.
            QString bound = QStringLiteral("untouched");
            vb::Err err;
            const bool ok =
                db::XMLNodeValueToDbString(doc.documentElement().firstChild(), ColumnKind::Text, bound, &err);
            if (c.bound) {
                EXPECT_TRUE(ok) << locale << ' ' << c.text << ": " << err.description.toStdString();
                EXPECT_EQ(bound, QLatin1String(c.bound)) << locale << ' ' << c.text;
                continue;
            }
            EXPECT_FALSE(ok) << locale << ' ' << c.text << " gave " << bound.toStdString();
            EXPECT_EQ(err.number, vb::errInvalidCall);
            // A table can hold many dates, so the message must carry both the column and the text
            // to lead the user to the refused one.
            EXPECT_TRUE(err.description.contains(QLatin1String(c.element)) &&
                        err.description.contains(QLatin1String(c.text)))
                << err.description.toStdString();
        }
    }
}

TEST_F(TableFillTest, AttributesAndChildrenAreFoundWithoutLetterCaseAndMissingOnesGiveTheirDefaults)
{
    platform::XmlDocument doc;
    // The row mixes letter cases on purpose, has two children that differ only in case, and holds
    // the NULL word in both cases as attributes.
    ASSERT_TRUE(doc.loadXML(
        QStringLiteral("<ROW a=\"1\" empty=\"\" upper=\"NULL\" lower=\"null\" mts_ten_id=\"NULL\">"
                       "<child>x</child><CHILD>second</CHILD><n>null</n><NQZ_TCD_ID>5</NQZ_TCD_ID></ROW>")));
    const platform::XmlNode row = doc.documentElement();
    struct Case
    {
        const char* column;
        const char* attribute;
        const char* child;
    };
    // Every name is looked up both as attribute and as child. In an attribute only the upper-case
    // NULL counts as empty, so lower gives "null", whereas the child n holding null gives an empty
    // string. MTS_TEN_ID is present but NULL and MTS_EUD_ID is absent, and both default to -1.
    // NQZ_TPR_ID defaults to -1 as a child only when asked for in upper case. Of the two children
    // named child, the first one wins.
    for (const Case& c :
         {Case{"A", "1", ""}, Case{"EMPTY", "", ""}, Case{"UPPER", "", ""}, Case{"lower", "null", ""},
          Case{"MTS_TEN_ID", "-1", ""}, Case{"MTS_EUD_ID", "-1", ""}, Case{"Child", "", "x"},
          Case{"N", "", ""}, Case{"NQZ_TPR_ID", "", "-1"}, Case{"NQZ_TCD_ID", "", "5"},
          Case{"nqz_tpr_id", "", ""}}) {
        EXPECT_EQ(db::GetXMLAttributeValue(QLatin1String(c.column), row), QLatin1String(c.attribute))
            << c.column;
        QString value;
        vb::Err err;
        // An absent child is not an error: the call still succeeds and gives the default.
        EXPECT_TRUE(db::GetXMLChildValue(QLatin1String(c.column), row, ColumnKind::Text, value, &err))
            << c.column;
        EXPECT_EQ(value, QLatin1String(c.child)) << c.column;
    }
}

TEST_F(TableFillTest, ATableNodeBecomesRowsWithAttributesThenChildrenBoundAsText)
{
    platform::XmlDocument doc;
    // The comment between the rows is there to be skipped: it must become neither a row nor a
    // progress step.
    ASSERT_TRUE(doc.loadXML(
        QStringLiteral("<SECTEURS>"
                       "<SECTEUR SCT_ID=\"21\"><SCT_LIBELLE>North</SCT_LIBELLE><SCT_COMM>NULL</SCT_COMM>"
                       "<SCT_DATE_EXPORT>15/12/2008 10:30</SCT_DATE_EXPORT></SECTEUR>"
                       "<!-- not a row -->"
                       "<SECTEUR SCT_ID=\"22\"><SCT_LIBELLE>South</SCT_LIBELLE></SECTEUR>"
                       "</SECTEURS>")));
    // Values are bound by position, attributes first and then children, so this order has to
    // follow the column list of the INSERT below.
    const QStringList children = {QStringLiteral("SCT_LIBELLE"), QStringLiteral("SCT_COMM"),
                                  QStringLiteral("SCT_DATE_EXPORT")};
    auto element = Element(QStringLiteral("SECTEUR"), {QStringLiteral("SCT_ID")}, &children);
    colErreurs errors;
    ASSERT_TRUE(db::InsertXMLDomNodeIntoDatabase(
        &progress,
        QStringLiteral("INSERT INTO SECTEURS (SCT_ID,SCT_LIBELLE,SCT_COMM,SCT_DATE_EXPORT) VALUES (?,?,?,?)"),
        doc.documentElement(), element.get(), errors))
        << errors.GetString().toStdString();
    // The range is set once, to the two rows, and each row then makes one step.
    EXPECT_EQ(progress.shown().ranges, QList<qint32>{2});
    EXPECT_EQ(progress.shown().steps, 2);
    ExpectWholeRow(Row(QStringLiteral("SECTEURS"), QStringLiteral("SCT_ID"), 21),
                   {{"SCT_ID", 21},
                    {"SCT_LIBELLE", QStringLiteral("North")},
                    {"SCT_DATE_EXPORT", At(2008, 12, 15, 10, 30)}},
                   "first row");
    // This row has no SCT_COMM or SCT_DATE_EXPORT element. It is inserted all the same, with both
    // placeholders still given a value.
    ExpectWholeRow(Row(QStringLiteral("SECTEURS"), QStringLiteral("SCT_ID"), 22),
                   {{"SCT_ID", 22}, {"SCT_LIBELLE", QStringLiteral("South")}}, "second row");

    // An empty child list: the row's own text is the one value.
    ASSERT_TRUE(
        doc.loadXML(QStringLiteral("<CIVILITES><CIV_LIBELLE>Dr</CIV_LIBELLE><CIV_LIBELLE>NULL</CIV_LIBELLE>"
                                   "</CIVILITES>")));
    // The address of an empty list makes Element create an empty child collection, whereas a null
    // pointer would leave the collection unset.
    const QStringList none;
    element = Element(QStringLiteral("CIV_LIBELLE"), {}, &none);
    // The progress display is optional: null is passed here and the rows are still inserted.
    ASSERT_TRUE(db::InsertXMLDomNodeIntoDatabase(
        nullptr, QStringLiteral("INSERT INTO CIVILITES (CIV_LIBELLE) VALUES (?)"), doc.documentElement(),
        element.get(), errors))
        << errors.GetString().toStdString();
    // The second row held NULL. A null and an empty QString compare equal, so this line shows that
    // no text was stored, not which of the two it was.
    EXPECT_EQ(Civilities(), (QStringList{QStringLiteral("Dr"), QString()}));
}

TEST_F(TableFillTest, ARowThatFailsIsRecordedAndTheNextRowsAreStillInserted)
{
    // The second row repeats id 1, so the engine itself refuses it once the statement runs.
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(
        QStringLiteral("<T><R CIV_ID=\"1\" CIV_LIBELLE=\"a\"/><R CIV_ID=\"1\" CIV_LIBELLE=\"dup\"/>"
                       "<R CIV_ID=\"2\" CIV_LIBELLE=\"b\"/></T>")));
    auto element =
        Element(QStringLiteral("R"), {QStringLiteral("CIV_ID"), QStringLiteral("CIV_LIBELLE")}, nullptr);
    colErreurs errors;
    EXPECT_FALSE(db::InsertXMLDomNodeIntoDatabase(
        &progress, QStringLiteral("INSERT INTO CIVILITES (CIV_ID,CIV_LIBELLE) VALUES (?,?)"),
        doc.documentElement(), element.get(), errors));
    ASSERT_EQ(errors.Count(), 1);
    // The record comes from the procedure that runs the statement, which shows that the row was
    // bound and only failed in the database. Items are numbered from 1.
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ExecuteQueryString"));
    EXPECT_EQ(Civilities(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The failed row counts as a step too, so the display still reaches the end of its range of
    // three.
    EXPECT_EQ(progress.shown().steps, 3);
}

TEST_F(TableFillTest, AMissingNodeOrDescriptionIsRefusedAndANodeWithoutRowsInsertsNothing)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<T/>")));
    auto element = Element(QStringLiteral("R"), {QStringLiteral("CIV_ID")}, nullptr);
    const QString sql = QStringLiteral("INSERT INTO CIVILITES (CIV_ID) VALUES (?)");
    colErreurs errors;
    // A default-constructed node stands for a table the document does not hold.
    EXPECT_FALSE(
        db::InsertXMLDomNodeIntoDatabase(&progress, sql, platform::XmlNode(), element.get(), errors));
    EXPECT_TRUE(Has(errors, 0, Text(2016), QStringLiteral("InsertXMLDomNodeIntoDatabase")));
    // Emptied so that the count below speaks only for the call on the node without rows.
    errors.RemoveAll();
    EXPECT_TRUE(
        db::InsertXMLDomNodeIntoDatabase(&progress, sql, doc.documentElement(), element.get(), errors));
    EXPECT_EQ(errors.Count(), 0);
    // Neither call so far has reached the point of announcing a number of rows.
    EXPECT_TRUE(progress.shown().ranges.isEmpty());

    // The node now has a row, so the only thing wrong with the next call is the null descriptor.
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<T><R CIV_ID=\"1\"/></T>")));
    EXPECT_FALSE(db::InsertXMLDomNodeIntoDatabase(&progress, sql, doc.documentElement(), nullptr, errors));
    EXPECT_TRUE(Has(errors, vb::errObjectNotSet, vb::errorDescription(vb::errObjectNotSet),
                    QStringLiteral("InsertXMLDomNodeIntoDatabase")));
    EXPECT_EQ(Count(QStringLiteral("CIVILITES")), 0);
}

TEST_F(TableFillTest, AnInsertNamingNoTableOrColumnOfTheSchemaRunsNothing)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<T><R A=\"1\"/><R A=\"2\"/></T>")));
    auto element = Element(QStringLiteral("R"), {QStringLiteral("A")}, nullptr);
    // Each statement breaks the accepted shape in its own way: an unknown table or column, a
    // second statement behind a semicolon, a subquery in place of a question mark, two columns for
    // one value, the engine's own schema table, a SELECT as source, and a statement that is no
    // INSERT.
    const QStringList statements = {
        QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (?)"),
        QStringLiteral("INSERT INTO CIVILITES (NO_SUCH_COLUMN) VALUES (?)"),
        QStringLiteral("INSERT INTO CIVILITES (CIV_ID) VALUES (?); DROP TABLE CIVILITES"),
        QStringLiteral("INSERT INTO CIVILITES (CIV_ID) VALUES ((SELECT 1))"),
        QStringLiteral("INSERT INTO CIVILITES (CIV_ID,CIV_LIBELLE) VALUES (?)"),
        QStringLiteral("INSERT INTO sqlite_master (name) VALUES (?)"),
        QStringLiteral("INSERT INTO CIVILITES SELECT * FROM CIVILITES"),
        QStringLiteral("DELETE FROM CIVILITES"),
    };
    const QStringList before = FullSnapshot();
    for (const QString& sql : statements) {
        colErreurs errors;
        EXPECT_FALSE(
            db::InsertXMLDomNodeIntoDatabase(&progress, sql, doc.documentElement(), element.get(), errors))
            << sql.toStdString();
        EXPECT_TRUE(HasProcedure(errors, QStringLiteral("InsertXMLDomNodeIntoDatabase")))
            << sql.toStdString();
        // No record from the running procedure means the statement was turned down before
        // execution, not refused by the engine.
        EXPECT_FALSE(HasProcedure(errors, QStringLiteral("ExecuteQueryString"))) << sql.toStdString();
        EXPECT_EQ(FullSnapshot(), before) << sql.toStdString();
    }
    // The display is shared by all the refused calls, so a single step in one of them would show
    // here.
    EXPECT_EQ(progress.shown().steps, 0);
    // The table name is compared without letter case, as the engine does.
    colErreurs errors;
    // The document and descriptor are the ones refused above, so the refusals came from the
    // statements alone. The attribute A fills civ_id by position: the names need not agree.
    EXPECT_TRUE(db::InsertXMLDomNodeIntoDatabase(&progress,
                                                 QStringLiteral("insert into civilites (civ_id) values (?)"),
                                                 doc.documentElement(), element.get(), errors))
        << errors.GetString().toStdString();
    EXPECT_EQ(Count(QStringLiteral("CIVILITES")), 2);
}

// The row counters were 16-bit: a table of more than 32767 rows ended in an overflow.
TEST_F(TableFillTest, ATableOfMoreThan32767RowsIsInsertedWhole)
{
    // Just above 32767, the highest signed 16-bit number. In such a counter 33000 would wrap to
    // -32536.
    constexpr int kRows = 33000;
    QString xml = QStringLiteral("<HISTORIQUES>");
    // The longest row, with a five-digit id, takes 34 characters, so 40 for each leaves room for
    // the enclosing element too and the string is not reallocated while it grows.
    xml.reserve(kRows * 40);
    for (int i = 1; i <= kRows; ++i)
        xml += QStringLiteral("<H HIS_ID=\"%1\" HIS_EQP_ID=\"7\"/>").arg(i);
    xml += QStringLiteral("</HISTORIQUES>");
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(xml));
    auto element =
        Element(QStringLiteral("H"), {QStringLiteral("HIS_ID"), QStringLiteral("HIS_EQP_ID")}, nullptr);
    colErreurs errors;
    // One transaction around the rows only keeps the test quick; the operation opens none.
    ASSERT_TRUE(db::BeginTransaction(errors));
    EXPECT_TRUE(db::InsertXMLDomNodeIntoDatabase(
        &progress, QStringLiteral("INSERT INTO HISTORIQUES (HIS_ID,HIS_EQP_ID) VALUES (?,?)"),
        doc.documentElement(), element.get(), errors))
        << errors.GetString().toStdString();
    // The caller's transaction must still be open after the fill, or the commit below would have
    // nothing to end.
    EXPECT_TRUE(db::InTransaction());
    ASSERT_TRUE(db::CommitTransaction(errors));
    EXPECT_EQ(Count(QStringLiteral("HISTORIQUES")), kRows);
    // Together with the count, the highest id shows that the last rows went in under their own
    // numbers.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(HIS_ID) FROM HISTORIQUES")), QVariant(kRows));
    EXPECT_EQ(progress.shown().ranges, QList<qint32>{kRows});
    EXPECT_EQ(progress.shown().steps, kRows);
}
