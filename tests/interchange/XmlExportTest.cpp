// The export of the database into an interchange file: the file's layout, the text form of the
// values, the meters' special cases, and what a failure leaves.
#include "InterchangeFixture.h"

#include "core/mdlResources.h"
#include "database/DatabaseConnection.h"
#include "database/InterchangeTables.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/mdlImportExportXML.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"

#include <QSet>

namespace ietest {
namespace {

namespace xmlExportTestXml = mdlImportExportXML;

// Families 17 and 18 of the delivered database carry the family bytes 50 and 51 (encoder meters).
constexpr qint32 kEncoderFamily = 17;

// Exports a prepared database and looks at the result in two ways: as raw bytes where layout and
// encoding matter, and as a parsed document where single values matter. Export does the second and
// hands back the root; the caller owns the document and keeps it alive while it uses the nodes.
class XmlExport : public InterchangeTest
{
protected:
    // The exported file, parsed.
    platform::XmlNode Export(platform::XmlDocument& doc)
    {
        const QString file = File(QStringLiteral("export.xml"));
        ExportTo(file);
        EXPECT_TRUE(doc.load(file)) << doc.parseError().reason.toStdString();
        return doc.documentElement();
    }
    // Weight and encoder codes are variants so that a test can store Null, which is a different
    // case from 0 or -1. Returns the key of the new row, by which the exported element is found
    // again.
    qint32 AddMeterRow(qint32 module, const QString& index, const QVariant& weight,
                       const QVariant& encoderType, const QVariant& encoderUnit)
    {
        Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_POIDS_IMPULSION, "
                            "MTS_TEN_ID, MTS_EUD_ID) VALUES (?, ?, 'R', ?, ?, ?)"),
             {Param(adInteger, module), Param(adChar, index), Param(adDouble, weight),
              Param(adInteger, encoderType), Param(adInteger, encoderUnit)});
        return LastId(QStringLiteral("MATERIELS"), QStringLiteral("MTS_ID"));
    }
    static QString Child(const platform::XmlNode& row, const char* name)
    {
        return row.selectSingleNode(QLatin1String(name)).text();
    }
};

// The checks work on bytes first, since a parser would hide line ends and blanks between elements.
TEST_F(XmlExport, TheFileIsLineOneThenTheRootWithOneElementPerTableAndNothingBetween)
{
    const QString file = File(QStringLiteral("layout.xml"));
    ExportTo(file);
    const QByteArray bytes = testsupport::readFile(file);
    EXPECT_TRUE(
        bytes.startsWith("<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<QUELLIS><TYPES_EQUIPEMENT>"))
        << bytes.left(120).toStdString();
    EXPECT_TRUE(bytes.endsWith("<ACCESS_LEVELS/></QUELLIS>"));
    EXPECT_FALSE(bytes.contains("DOCTYPE"));
    // The declaration has 43 characters and its CR LF two more, so position 45 is where the root
    // begins; from there on no line feed may follow.
    EXPECT_FALSE(bytes.mid(45).contains('\n'));
    EXPECT_FALSE(bytes.contains("> <"));
    // A table without rows is an empty element.
    EXPECT_TRUE(bytes.contains("<ZENTORS/>"));

    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load(file));
    QStringList tables;
    for (const platform::XmlNode& table : doc.documentElement().childNodes())
        tables.append(table.nodeName());
    // Positions count from 0, so SECTEURS at 3 is the fourth table. The progress test finds
    // COMMUNES at 4, right after it.
    EXPECT_EQ(tables.size(), 30);
    EXPECT_EQ(tables.at(3), QStringLiteral("SECTEURS"));
    EXPECT_EQ(doc.selectNodes(QStringLiteral("/QUELLIS/SECTEURS/SECTEUR")).size(), 1);
}

TEST_F(XmlExport, ValuesAreWrittenInTheirTextFormAndEveryColumnIsPresent)
{
    AddLabelledNetwork();
    // One flag is set and the other cleared, so both text forms of a yes/no column, 1 and 0,
    // appear in the same row. The pattern matches the gateway, whose name starts with
    // "Passerelle".
    Exec(QStringLiteral(
        "UPDATE EQUIPEMENTS SET EQP_SDP_MAJ = 1, EQP_SDP_INIT_SEARCH = 0 WHERE EQP_NOM LIKE 'Pass%'"));
    platform::XmlDocument doc;
    const platform::XmlNode root = Export(doc);
    // The row is looked up by its radio address because its name holds markup characters and
    // quotes that would be awkward inside the XPath.
    const platform::XmlNode gateway =
        root.selectSingleNode(QStringLiteral("EQUIPEMENTS/EQUIPEMENT[EQP_ADRESSE_RADIO='00C8000000A1']"));
    ASSERT_TRUE(gateway);
    EXPECT_EQ(Child(gateway, "EQP_NOM"), QStringLiteral("Passerelle <nord> & \"sud\""));
    EXPECT_EQ(Child(gateway, "EQP_COMM"), QStringLiteral("a <b> & 'c' \"d\""));
    EXPECT_EQ(Child(gateway, "EQP_DATE_CRE"), QStringLiteral("01/01/2009 00:00:00"));
    EXPECT_EQ(Child(gateway, "EQP_SDP_MAJ"), QStringLiteral("1"));
    EXPECT_EQ(Child(gateway, "EQP_SDP_INIT_SEARCH"), QStringLiteral("0"));
    // Null columns are written empty, never left out.
    EXPECT_EQ(gateway.childNodes().size(), 25);
    // The node is tested before its text: an empty text alone would not tell an empty element from
    // one that was left out.
    EXPECT_TRUE(gateway.selectSingleNode(QStringLiteral("EQP_CODE_POSTAL")));
    EXPECT_EQ(Child(gateway, "EQP_CODE_POSTAL"), QString());
    EXPECT_EQ(gateway.getAttribute(QStringLiteral("EQP_TEQ_ID")), QStringLiteral("1"));

    const platform::XmlNode history = root.selectSingleNode(QStringLiteral("HISTORIQUES/HISTORIQUE"));
    EXPECT_EQ(Child(history, "HIS_DATE"), QStringLiteral("05/03/2008 14:07:09"));
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("COMMUNES/COMMUNE[last()]/COM_LIBELLE")).text(),
              QStringLiteral("Besançon 中文"));
    // A Null identifier is an attribute with the empty value.
    const platform::XmlNode hop = root.selectSingleNode(QStringLiteral("CHEMINS_REPETEURS/CHEMIN_REPETEUR"));
    // hasAttribute is asked here, as an attribute that is absent could also read as an empty
    // value.
    EXPECT_TRUE(hop.hasAttribute(QStringLiteral("CRP_EQP_ID")));
    const platform::XmlNode meter = root.selectSingleNode(QStringLiteral("MATERIELS/MATERIEL"));
    ASSERT_TRUE(meter);
    EXPECT_TRUE(meter.hasAttribute(QStringLiteral("MTS_EPL_ID")));
    EXPECT_EQ(meter.getAttribute(QStringLiteral("MTS_EPL_ID")), QString());
}

// One database is exported twice. The first encoding has neither the euro sign nor Chinese
// characters, so they become decimal references; the second has codes for the Chinese ones and
// writes them as bytes.
TEST_F(XmlExport, MarkupAndCharactersTheEncodingLacksAreWrittenAsReferences)
{
    AddLabelledNetwork();
    const QString file = File(QStringLiteral("latin.xml"));
    ExportTo(file);
    const QByteArray bytes = testsupport::readFile(file);
    // Angle brackets and the ampersand are escaped, while the double quotes stay as they are,
    // which is legal in element text.
    EXPECT_TRUE(bytes.contains("Passerelle &lt;nord&gt; &amp; \"sud\""));
    // 8364 is the code point of the euro sign, 20AC in hexadecimal. The accented letters exist in
    // ISO-8859-1 and stay single bytes.
    EXPECT_TRUE(bytes.contains("R\xE9p\xE9teur l'\xE9t\xE9 &#8364;"));
    // 27700 and 34920 are the code points 6C34 and 8868. The literal is cut after \xE9 because the
    // c of "cole" is a hexadecimal digit and would extend the escape.
    EXPECT_TRUE(bytes.contains("&#27700;&#34920; \xE9"
                               "cole"));

    const QString chinese = File(QStringLiteral("gb.xml"));
    ExportTo(chinese, QStringLiteral("GB2312"));
    const QByteArray gb = testsupport::readFile(chinese);
    EXPECT_TRUE(gb.startsWith("<?xml version='1.0' encoding='GB2312'?>\r\n"));
    EXPECT_TRUE(gb.contains("\xCB\xAE\xB1\xED")) << "the two characters in their double-byte codes";
}

// Three meters separate the rules. An encoder meter of weight 0 is written as 1, one of weight
// Null stays empty, and a meter of an ordinary module keeps its 0. So the weight is replaced only
// when both the family and the zero are there. A code of -1 is written like Null, as an empty
// attribute.
TEST_F(XmlExport, MetersCarryTheirEncoderCodesEmptyForMinusOneAndEncoderWeightsAsOne)
{
    const qint32 encoderModule = AddModule(QStringLiteral("00052A100011"), QStringLiteral("encoder"));
    // AddModule gives no choice of family here, so the row is moved to the encoder family
    // afterwards, and its profile is cleared.
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_FMF_ID = ?, MFX_PROFILE = NULL WHERE MFX_EQP_ID = ?"),
         {Param(adInteger, kEncoderFamily), Param(adInteger, encoderModule)});
    const qint32 plainModule = AddModule(QStringLiteral("00052A100012"), QStringLiteral("plain"));
    // The -1 sits in the type column here and in the unit column of the next meter, so each column
    // is seen once with -1 and once with a real code.
    const qint32 encoderZero = AddMeterRow(encoderModule, QStringLiteral("A"), 0.0, -1, 7);
    const qint32 encoderNull = AddMeterRow(encoderModule, QStringLiteral("B"), vb::Null(), 3, -1);
    const qint32 plainZero = AddMeterRow(plainModule, QStringLiteral("A"), 0.0, vb::Null(), vb::Null());

    platform::XmlDocument doc;
    const platform::XmlNode root = Export(doc);
    // Finds a meter's element by its key. The lambda holds the root by reference and is usable
    // only within this test.
    auto meter = [&](qint32 id) {
        return root.selectSingleNode(QStringLiteral("MATERIELS/MATERIEL[@MTS_ID='%1']").arg(id));
    };
    EXPECT_EQ(meter(encoderZero).getAttribute(QStringLiteral("MTS_TEN_ID")), QString());
    EXPECT_EQ(meter(encoderZero).getAttribute(QStringLiteral("MTS_EUD_ID")), QStringLiteral("7"));
    EXPECT_EQ(Child(meter(encoderZero), "MTS_POIDS_IMPULSION"), QStringLiteral("1"));
    EXPECT_EQ(meter(encoderNull).getAttribute(QStringLiteral("MTS_TEN_ID")), QStringLiteral("3"));
    EXPECT_EQ(meter(encoderNull).getAttribute(QStringLiteral("MTS_EUD_ID")), QString());
    EXPECT_EQ(Child(meter(encoderNull), "MTS_POIDS_IMPULSION"), QString());
    EXPECT_EQ(Child(meter(plainZero), "MTS_POIDS_IMPULSION"), QStringLiteral("0"));
    EXPECT_EQ(meter(plainZero).getAttribute(QStringLiteral("MTS_TEN_ID")), QString());
}

// Every table renames the treatment, but only a table with rows opens a range. The number of
// ranges therefore equals the number of Init entries in the log, and Init:0 must not occur.
TEST_F(XmlExport, TheProgressNamesEachTableAndSetsARangeForTablesWithRows)
{
    ExportTo(File(QStringLiteral("progress.xml")));
    ASSERT_EQ(progress.treatments.size(), 1);
    const auto& shown = *progress.treatments.first();
    EXPECT_EQ(shown.name, QStringLiteral("Export XML"));
    ASSERT_EQ(shown.renames.size(), 30);
    EXPECT_EQ(shown.renames.at(4), QStringLiteral("Export XML ( Table : COMMUNES )"));
    EXPECT_TRUE(shown.ended);
    EXPECT_EQ(shown.ranges.size(), shown.log.filter(QStringLiteral("Init:")).size());
    EXPECT_FALSE(shown.log.contains(QStringLiteral("Init:0")));
    // The steps add up to the sum of the ranges, so the bar arrives at its end in each table: as
    // many steps are made as rows were announced.
    EXPECT_EQ(shown.steps, std::accumulate(shown.ranges.begin(), shown.ranges.end(), 0));
}

TEST_F(XmlExport, AnExistingFileIsReplaced)
{
    const QString file = File(QStringLiteral("again.xml"));
    // 200,000 bytes are meant to outlast the new content, so a file written over without being cut
    // would still show a run of x.
    testsupport::writeFile(file, QByteArray(200000, 'x'));
    ExportTo(file);
    const QByteArray bytes = testsupport::readFile(file);
    EXPECT_TRUE(bytes.startsWith("<?xml"));
    EXPECT_FALSE(bytes.contains("xxx"));
}

// The export reads a copy of the tables it writes, taken in one read transaction: the stored
// results, however many, are not copied, another program commits while the copy is read, and what
// it commits then is not in the copy.
TEST_F(XmlExport, TheCopyTheExportReadsHoldsItsTablesAloneAsOneStateAndNoLock)
{
    // Each row carries a text of at least 100 digits, so the 20,000 rows bring about two million
    // bytes into the results table. That weight is what makes the page comparison below tell
    // whether they were copied.
    SideStatement(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
                       "INSERT INTO RESULTATS (RES_LRS_ID, RES_VALEUR) SELECT 1, printf('%0100d', x) "
                       "FROM n"));
    // The list comes from the export's own order, so a table added there is covered here without a
    // change. Duplicates are removed because several entries may name one database table, and a
    // table is to be copied once.
    QStringList tables;
    for (const InterchangeTables::Table& table : InterchangeTables::ExportOrder())
        tables.append(QLatin1String(table.databaseTable));
    tables.removeDuplicates();
    DatabaseConnection copy(QStringLiteral("copy"));
    vb::Err err;
    ASSERT_TRUE(mdlDatabaseFunctions::SnapshotTables(copy, tables, &err)) << err.description.toStdString();
    Recordset pages;
    // main is the database file and temp is where the copy lives, so the two counts compare the
    // whole file with the copied part.
    ASSERT_TRUE(copy.Execute(QStringLiteral("PRAGMA main.page_count"), nullptr, &pages, nullptr, &err));
    const int filePages = vb::CStr(pages.Fields(0)).toInt();
    ASSERT_TRUE(copy.Execute(QStringLiteral("PRAGMA temp.page_count"), nullptr, &pages, nullptr, &err));
    const int copiedPages = vb::CStr(pages.Fields(0)).toInt();
    EXPECT_GT(copiedPages, 0);
    // The margin of four is wide on purpose: the results dominate the file, and a copy that
    // included them could not stay below a quarter of its pages.
    EXPECT_LT(copiedPages * 4, filePages) << copiedPages << " of " << filePages;

    // Committed at once, while the copy is open: the copy holds no lock, and keeps its own state.
    SideStatement(QStringLiteral("UPDATE SECTEURS SET SCT_LIBELLE = 'changed meanwhile'"));
    Recordset sectors;
    // SQLite looks up an unqualified name in temp before main, so this reads the copy. The old
    // label shows that the copy keeps the state it was taken in.
    ASSERT_TRUE(
        copy.Execute(QStringLiteral("SELECT SCT_LIBELLE FROM SECTEURS"), nullptr, &sectors, nullptr, &err));
    ASSERT_FALSE(sectors.Eof());
    EXPECT_NE(vb::CStr(sectors.Fields(0)), QStringLiteral("changed meanwhile"));
    // Read through the fixture's own connection, which does see the commit. Without this check the
    // old label above could also mean that the update had failed.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SCT_LIBELLE FROM SECTEURS")),
              QVariant(QStringLiteral("changed meanwhile")));
}

// The tables the export itself copies before it writes, seen as it reads their definitions: each
// table the file holds, once, and never the stored results.
TEST_F(XmlExport, TheExportCopiesTheTablesItWritesAndNotTheStoredResults)
{
    // Both results tables get a row, so that leaving them out of the copy is not merely the effect
    // of their being empty.
    Exec(QStringLiteral(
        "INSERT INTO LISTES_DE_RESULTATS (LRS_ID_EQUIPEMENT, LRS_INDEX_MATERIEL) VALUES (1, 'A')"));
    Exec(QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_VALEUR) VALUES (1, '1')"));
    QStringList copied;
    // The observer writes into a local list by reference, so it has to be taken off before this
    // test returns.
    DatabaseConnection::SetStatementObserver([&copied](const QString& sql, const QVariantList& values, bool) {
        // A table is recognised by the text of the statement that reads its definition, with its
        // name as the first bound value. A change in that wording leaves the list empty and fails
        // the comparison with the written tables.
        if (sql.contains(QLatin1String("FROM main.sqlite_master WHERE type = 'table' AND name = ?")))
            copied.append(values.value(0).toString());
    });
    platform::XmlDocument doc;
    const platform::XmlNode root = Export(doc);
    // Removed right after the export, so the statements of later checks and tests are not
    // recorded.
    DatabaseConnection::SetStatementObserver(nullptr);
    QStringList written;
    // Goes from the elements in the file back to their database tables, because the two names may
    // differ.
    for (platform::XmlNode table = root.firstChild(); table; table = table.nextSibling())
        for (const InterchangeTables::Table& carried : InterchangeTables::ExportOrder())
            if (table.nodeName() == QLatin1String(carried.tableElement))
                written.append(QLatin1String(carried.databaseTable));
    written.removeDuplicates();
    ASSERT_FALSE(written.isEmpty());
    // Duplicates are kept in the copied list so that this comparison of its size with that of the
    // set reveals a table copied twice.
    EXPECT_EQ(copied.size(), QSet<QString>(copied.begin(), copied.end()).size())
        << copied.join(' ').toStdString();
    EXPECT_EQ(QSet<QString>(copied.begin(), copied.end()), QSet<QString>(written.begin(), written.end()))
        << copied.join(' ').toStdString();
    for (const char* results : {"RESULTATS", "LISTES_DE_RESULTATS"})
        EXPECT_FALSE(copied.contains(QLatin1String(results), Qt::CaseInsensitive)) << results;
}

// A failure in one table does not stop the export: the other tables are written and the root is
// closed, so the file still parses, while the false result and the records tell that it is not
// complete.
TEST_F(XmlExport, ATableThatCannotBeReadIsLeftOutAndTheResultIsFalse)
{
    // The table is dropped through a side connection after the fixture has opened the database, so
    // it is the export that meets the gap.
    SideStatement(QStringLiteral("DROP TABLE CIVILITES"));
    const QString file = File(QStringLiteral("partial.xml"));
    colErreurs errors;
    EXPECT_FALSE(xmlExportTestXml::WriteXMLData(file, errors, QStringLiteral("ISO-8859-1")));
    ASSERT_GE(errors.Count(), 1);
    const QByteArray bytes = testsupport::readFile(file);
    EXPECT_FALSE(bytes.contains("CIVILITES"));
    EXPECT_TRUE(bytes.contains("<TYPES_ENERGIE>"));
    EXPECT_TRUE(bytes.endsWith("</QUELLIS>"));
}

// Two kinds of refusal are told apart. The empty path gives number 0 and a description of its own;
// the others give the numbers of the Basic file errors, 52 for a bad file name and 76 for a path
// not found.
TEST_F(XmlExport, PathsThatNameNoFileRecordWriteXMLDataAndWriteNothing)
{
    struct Case
    {
        const char* label;
        QString path;
        qint32 number;
    };
    const Case cases[] = {
        {"empty", QString(), 0},
        {"blanks", QStringLiteral("   "), 52},
        {"blank name", File(QStringLiteral("  ")), 52},
        {"missing folder", File(QStringLiteral("no/such/folder/x.xml")), 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Treatments and records would pile up over the cases, so both start empty for each one.
        progress.treatments.clear();
        colErreurs errors;
        EXPECT_FALSE(xmlExportTestXml::WriteXMLData(c.path, errors, QStringLiteral("ISO-8859-1")));
        ASSERT_EQ(errors.Count(), 1) << errors.GetString().toStdString();
        EXPECT_EQ(errors.Item(1)->lNumErreur(), c.number);
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlImportExportXML"));
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("WriteXMLData"));
        if (c.number == 0) {
            EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Invalid path"));
        } else {
            // Not asked for the empty path, which names nothing that could exist.
            EXPECT_FALSE(QFileInfo::exists(c.path));
        }
        // The treatment is started before the path is judged and is ended on the failing way out
        // too, so no progress display stays open.
        ASSERT_EQ(progress.treatments.size(), 1);
        EXPECT_EQ(progress.treatments.first()->log.first(), QStringLiteral("Start:Export XML"));
        EXPECT_EQ(progress.treatments.first()->log.last(), QStringLiteral("End"));
    }
    // A blank path taken literally would create a file named with blanks in the current folder;
    // the pattern finds names that begin with a blank.
    EXPECT_TRUE(QDir(QDir::currentPath()).entryList({QStringLiteral(" *")}).isEmpty());
}

TEST_F(XmlExport, APathNamingAFolderIsRecordedAndTheFolderStays)
{
    const QString folder = File(QStringLiteral("folder.xml"));
    // The folder bears the name of an ordinary export file, so nothing but the file system tells
    // the two apart. 75 is the Basic number for a path or file access error.
    ASSERT_TRUE(QDir().mkpath(folder));
    colErreurs errors;
    EXPECT_FALSE(xmlExportTestXml::WriteXMLData(folder, errors, QStringLiteral("ISO-8859-1")));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 75);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("WriteXMLData"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// The file holds exactly one sector: a database of another count is said at once, in the user's
// language, and the earlier file stays as it was.
TEST_F(XmlExport, ADatabaseWithoutExactlyOneSectorIsSaidAtOnceAndNothingIsWritten)
{
    const QString file = File(QStringLiteral("sectors.xml"));
    testsupport::writeFile(file, "earlier");
    // The cases build on one another and must keep their order: the first adds a second sector,
    // the second has no change and reuses that state in French, the third deletes both and so
    // reports 0.
    struct Case
    {
        const char* label;
        const char* change;
        qint32 language;
        QString said;
    };
    const Case cases[] = {
        {"two sectors", "INSERT INTO SECTEURS (SCT_ID, SCT_LIBELLE) VALUES (2, 'second')", 1033,
         QStringLiteral(
             "The database holds 2 sectors, and an interchange file holds exactly one: nothing was "
             "exported.")},
        {"two sectors, in French", nullptr, 1036,
         QStringLiteral(
             "La base de données contient 2 secteurs, et un fichier d'échange en contient exactement "
             "un : rien n'a été exporté.")},
        {"no sector", "DELETE FROM SECTEURS", 1033,
         QStringLiteral(
             "The database holds 0 sectors, and an interchange file holds exactly one: nothing was "
             "exported.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.change) SideStatement(QLatin1String(c.change));
        // The language is a global that the message is built from. It is set just for the call and
        // put back to 1033, English, before any check can leave the test.
        mdlResources::lngLanguageID = c.language;
        progress.treatments.clear();
        colErreurs errors;
        EXPECT_FALSE(xmlExportTestXml::WriteXMLData(file, errors, QStringLiteral("ISO-8859-1")));
        mdlResources::lngLanguageID = 1033;
        ASSERT_EQ(errors.Count(), 1) << errors.GetString().toStdString();
        EXPECT_EQ(errors.Item(1)->szDescription(), c.said);
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("WriteXMLData"));
        EXPECT_EQ(testsupport::readFile(file), QByteArray("earlier"));
        // No table was read: the progress names none.
        ASSERT_EQ(progress.treatments.size(), 1);
        // Two entries are the start and the end; a table's name or a range would make it longer.
        EXPECT_EQ(progress.treatments.first()->log.size(), 2)
            << progress.treatments.first()->log.join(' ').toStdString();
    }
}

} // namespace
} // namespace ietest
