// An interchange table's rows bound in the forms the engine stores, straight from the reader's
// UTF-8, store what the executor's parameters store and refuse the same rows with the same words.
#include "TableFillFixture.h"

#include "database/XmlRowBinder.h"
#include "platform/SystemLocale.h"
#include "platform/XmlDom.h"
#include "platform/XmlTableReader.h"

namespace db = mdlDatabaseFunctions;

using dbtest::TableFillTest;

namespace {

// Every kind of column, each with the texts that take its shortest way and those read in full:
// free text with multi-byte characters and blanks, NULL in both cases, whole numbers plain,
// padded, with leading zeros and beyond nine digits, decimals with either separator, Yes/No as
// numbers and words, dates of the export's form with and without seconds and in other forms, a
// date kept in a text column, the columns whose empty value stands for none, missing children.
// The last rows are refused: a value its column cannot take, an empty key, a key met twice.
const char* const kRows =
    "<MATERIEL MTS_ID=\"1\" MTS_TEN_ID=\"\" MTS_EUD_ID=\"4\">"
    "<MTS_MFX_EQP_ID>12</MTS_MFX_EQP_ID><MTS_REF>Compteur d\xC3\xA9part \xE2\x82\xAC \xE6\xB0\xB4</MTS_REF>"
    "<MTS_LIBELLE>  Fa\xC3\xA7"
    "ade nord\n</MTS_LIBELLE><MTS_INDEX>NULL</MTS_INDEX><MTS_COMM>null</MTS_COMM>"
    "<MTS_APPAIRE>1</MTS_APPAIRE><MTS_POIDS_IMPULSION>2.5</MTS_POIDS_IMPULSION>"
    "<MTS_DATE_CRE>15/12/2008 10:30:05</MTS_DATE_CRE><MTS_DATE_MODIF>29/02/2024 23:59</MTS_DATE_MODIF>"
    "<MTS_DATE_APPAIRAGE>25/03/2008 14:07:09</MTS_DATE_APPAIRAGE><MTS_ORDER_NUMBER>-7</MTS_ORDER_NUMBER>"
    "</MATERIEL>"
    "<MATERIEL MTS_ID=\"2\" MTS_TEN_ID=\"NULL\" MTS_EUD_ID=\" 5\">"
    "<MTS_MFX_EQP_ID> 0012 </MTS_MFX_EQP_ID><MTS_REF></MTS_REF><MTS_LIBELLE>NULL </MTS_LIBELLE>"
    "<MTS_APPAIRE>0</MTS_APPAIRE><MTS_POIDS_IMPULSION>2,25</MTS_POIDS_IMPULSION>"
    "<MTS_DATE_CRE>2008-12-15 10:30</MTS_DATE_CRE><MTS_DATE_MODIF> 01/02/2003 00:00:00 </MTS_DATE_MODIF>"
    "<MTS_ORDER_NUMBER>-0</MTS_ORDER_NUMBER><ZQK_NB_REPETEURS>123456789</ZQK_NB_REPETEURS>"
    "</MATERIEL>"
    "<MATERIEL MTS_ID=\"3\"><MTS_APPAIRE>-1</MTS_APPAIRE><MTS_POIDS_IMPULSION>10</MTS_POIDS_IMPULSION>"
    "<MTS_MFX_EQP_ID>1234567890</MTS_MFX_EQP_ID><MTS_DATE_CRE>31/12/1999</MTS_DATE_CRE>"
    "<MTS_X_GPS>45.10</MTS_X_GPS><MTS_TEL>0612345678</MTS_TEL></MATERIEL>"
    "<MATERIEL MTS_ID=\"4\"><MTS_APPAIRE>True</MTS_APPAIRE><MTS_POIDS_IMPULSION>-0.001</MTS_POIDS_IMPULSION>"
    "<MTS_DATE_CRE>07/08/9999 00:01</MTS_DATE_CRE><MTS_REF>&lt;&amp;&gt; "
    "\xF0\x9F\x92\xA7</MTS_REF></MATERIEL>"
    "<MATERIEL MTS_ID=\"5\"><MTS_APPAIRE>False</MTS_APPAIRE><MTS_DATE_CRE>12/01/2030 13:00:00</MTS_DATE_CRE>"
    "<MTS_DATE_MODIF>NULL</MTS_DATE_MODIF></MATERIEL>"
    "<MATERIEL MTS_ID=\"6\"><MTS_POIDS_IMPULSION>abc</MTS_POIDS_IMPULSION></MATERIEL>"
    "<MATERIEL MTS_ID=\"7\"><MTS_APPAIRE>maybe</MTS_APPAIRE></MATERIEL>"
    "<MATERIEL MTS_ID=\"8\"><MTS_DATE_CRE>31/02/2008 10:00:00</MTS_DATE_CRE></MATERIEL>"
    "<MATERIEL MTS_ID=\"9\"><MTS_MFX_EQP_ID>99999999999</MTS_MFX_EQP_ID></MATERIEL>"
    "<MATERIEL MTS_ID=\"\"><MTS_REF>no key</MTS_REF></MATERIEL>"
    "<MATERIEL MTS_ID=\"1\"><MTS_REF>twice</MTS_REF></MATERIEL>";

const QStringList kChildren = {
    QStringLiteral("MTS_MFX_EQP_ID"),   QStringLiteral("MTS_REF"),
    QStringLiteral("MTS_LIBELLE"),      QStringLiteral("MTS_INDEX"),
    QStringLiteral("MTS_COMM"),         QStringLiteral("MTS_X_GPS"),
    QStringLiteral("MTS_APPAIRE"),      QStringLiteral("MTS_DATE_APPAIRAGE"),
    QStringLiteral("MTS_TEL"),          QStringLiteral("MTS_POIDS_IMPULSION"),
    QStringLiteral("MTS_DATE_CRE"),     QStringLiteral("MTS_DATE_MODIF"),
    QStringLiteral("MTS_ORDER_NUMBER"), QStringLiteral("ZQK_NB_REPETEURS"),
};
const QStringList kAttributes = {QStringLiteral("MTS_ID"), QStringLiteral("MTS_TEN_ID"),
                                 QStringLiteral("MTS_EUD_ID")};

class StoredBindingTest : public TableFillTest
{
protected:
    QString Insert() const
    {
        return QStringLiteral("INSERT INTO MATERIELS (") + (kAttributes + kChildren).join(QLatin1Char(',')) +
               QStringLiteral(") VALUES (") +
               QStringList(kAttributes.size() + kChildren.size(), QStringLiteral("?"))
                   .join(QLatin1Char(',')) +
               QLatin1Char(')');
    }

    // Every stored value with the engine's own type, read on a connection of its own.
    QStringList Stored()
    {
        QStringList rows;
        {
            QSqlDatabase side =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stored"));
            side.setDatabaseName(path);
            EXPECT_TRUE(side.open());
            QStringList columns;
            QSqlQuery names(side);
            EXPECT_TRUE(names.exec(QStringLiteral("SELECT name FROM pragma_table_info('MATERIELS')")));
            while (names.next())
                columns.append(
                    QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(names.value(0).toString()));
            QSqlQuery q(side);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT ") + columns.join(QStringLiteral(" || '|' || ")) +
                               QStringLiteral(" FROM MATERIELS ORDER BY MTS_ID")))
                << q.lastError().text().toStdString();
            while (q.next())
                rows.append(q.value(0).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("stored"));
        return rows;
    }

    static QStringList Records(const colErreurs& errors)
    {
        QStringList records;
        for (int i = 1; i <= errors.Count(); ++i)
            records.append(QString::number(errors.Item(i)->lNumErreur()) + QLatin1Char(' ') +
                           errors.Item(i)->szFonction() + QStringLiteral(": ") +
                           errors.Item(i)->szDescription());
        return records;
    }
};

} // namespace

TEST_F(StoredBindingTest, RowsBoundInTheirStoredFormsStoreWhatTheExecutorsParametersStore)
{
    const QByteArray table = QByteArrayLiteral("<MATERIELS>") + kRows + QByteArrayLiteral("</MATERIELS>");
    auto element = Element(QStringLiteral("MATERIEL"), kAttributes, &kChildren);
    for (const char* locale : {"en_US", "fr_FR"}) {
        platform::pinLocale(QLatin1String(locale));
        Exec(QStringLiteral("DELETE FROM MATERIELS"));
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.loadXML(QString::fromUtf8(table)));
        colErreurs throughParameters;
        EXPECT_FALSE(db::InsertXMLDomNodeIntoDatabase(nullptr, Insert(), doc.documentElement(), element.get(),
                                                      throughParameters));
        const QStringList parameters = Stored();

        Exec(QStringLiteral("DELETE FROM MATERIELS"));
        colErreurs stored;
        db::XmlRowInserter inserter;
        ASSERT_TRUE(inserter.Prepare(Insert(), element.get(), stored, db::XmlRowInserter::Binding::Stored));
        platform::XmlRowReader reader;
        int refused = 0;
        ASSERT_TRUE(
            reader.read("<?xml version=\"1.0\" encoding=\"UTF-8\"?><QUELLIS>", table, 0, table.size(),
                        "</QUELLIS>", platform::XmlStreamDecoding::Utf8,
                        [&](const platform::XmlRow& row) { refused += !inserter.Insert(row, stored); }));

        EXPECT_EQ(Stored(), parameters) << locale;
        EXPECT_EQ(Records(stored), Records(throughParameters)) << locale;
        // Five rows stored, every kind among them; the six refused each named once.
        EXPECT_EQ(parameters.size(), 5) << locale;
        EXPECT_EQ(refused, 6) << locale;
        EXPECT_EQ(stored.Count(), 6) << Records(stored).join(QLatin1Char('\n')).toStdString();
        const QString all = parameters.join(QLatin1Char('\n'));
        for (const char* type : {"integer:", "real:", "text:", "null:"})
            EXPECT_TRUE(all.contains(QLatin1String(type))) << type;
        EXPECT_TRUE(
            all.contains(QString::fromUtf8("text:'Compteur d\xC3\xA9part \xE2\x82\xAC \xE6\xB0\xB4'")));
        EXPECT_TRUE(all.contains(QStringLiteral("text:'2008-12-15 10:30:05'"))) << all.toStdString();
    }
}
