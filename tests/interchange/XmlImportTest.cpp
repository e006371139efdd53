// The XML import through the window's Import button: round trips in both encodings and locales,
// the document type line, hostile and broken files refused before anything changes, and failures
// after the backup that leave the database as it was.
#include "InterchangeFixture.h"

#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/XmlImport.h"
#include "interchange/mdlImportExportXML.h"
#include "platform/SystemLocale.h"
#include "radio/mdlGlobalVars.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <cstdlib>

namespace ietest {
namespace {

namespace xml = mdlImportExportXML;

// Drives the import from the button click to the stored rows and the file on disk. Most tests
// export a database, alter the bytes, write them back with Write and run ImportFrom, then compare
// rows, database bytes, backup and displayed errors with what they were before. The display,
// progress and reload recorders are shared by all imports of a test, so loops clear the parts they
// check. Two tests form a pair in which the second starts this same program as a child that ends
// in the middle of an import.
constexpr qint32 kXmlImportTestEncoderFamily = 17; // its family byte is 50

// Built at each call, as the path belongs to the installation the fixture has set up. It has no
// line end, so the callers decide what follows it.
QByteArray DocTypeLine()
{
    return "<!DOCTYPE QUELLIS SYSTEM \"" + xml::GetDtdUri().toLatin1() + "\">";
}

// The fixture has the same name as the class that performs the import. Inside this namespace the
// bare name means the fixture, and the importer has to be written with a leading "::".
class XmlImport : public InterchangeTest
{
protected:
    // Swaps the last four characters, the dot and a three-letter extension, for .bak, so the
    // backup lies beside the database under the same base name.
    QString BackupPath() const { return path.left(path.size() - 4) + QStringLiteral(".bak"); }
    QVariant Value(const QString& sql) { return Scalar(sql); }
};

// Equal rows show that nothing was lost on the way in, and equal bytes that a second way out
// writes the same text. Both are tried with a point and with a comma as decimal sign, since the
// file may depend on neither.
TEST_F(XmlImport, ARoundTripKeepsEveryRowAndTheSecondExportIsTheFirstByteForByte)
{
    const struct
    {
        const char* locale;
        const char* encoding;
    } cases[] = {{"en_US", "ISO-8859-1"}, {"en_US", "GB2312"}, {"fr_FR", "ISO-8859-1"}, {"fr_FR", "GB2312"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.encoding);
        platform::pinLocale(QLatin1String(c.locale));
        // A fatal assertion inside a helper leaves only the helper; this wrapper makes the test
        // stop as well instead of going on with half an installation.
        ASSERT_NO_FATAL_FAILURE(FreshInstallation());
        AddLabelledNetwork();
        const QStringList before = Rows();
        const QByteArray first = Exported(QStringLiteral("first.xml"), QLatin1String(c.encoding));

        // A new installation removes the labelled network, so the rows compared next can only come
        // from the file.
        ASSERT_NO_FATAL_FAILURE(FreshInstallation());
        ASSERT_TRUE(ImportFrom(File(QStringLiteral("first.xml"))))
            << ShownDescriptions().join('\n').toStdString();
        EXPECT_EQ(Rows(), before);
        // Compared inside EXPECT_TRUE so that a difference does not print two whole files.
        EXPECT_TRUE(Exported(QStringLiteral("second.xml"), QLatin1String(c.encoding)) == first);
        EXPECT_TRUE(display.shown.isEmpty());
    }
}

// One encoder module carries all the special values. Its missing access level comes back as 1 and
// its weight of 0.5 as 0. The second pass then starts from a weight of 0, which the export writes
// as 1 for an encoder, and the import has to turn that into 0 again.
TEST_F(XmlImport, TheImportEmptiesTheResultsCorrectsEncoderWeightsAndAccessLevelsAndRewritesOnlyNumberColumns)
{
    const qint32 encoder = AddModule(QStringLiteral("00052A100011"), QStringLiteral("encoder"));
    Exec(QStringLiteral(
             "UPDATE MODULES_FINAUX SET MFX_FMF_ID = ?, MFX_ACCESS_LEVEL_ID = NULL WHERE MFX_EQP_ID = ?"),
         {Param(adInteger, kXmlImportTestEncoderFamily), Param(adInteger, encoder)});
    Exec(QStringLiteral(
             "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_POIDS_IMPULSION, MTS_STM_ID) "
             "VALUES (?, 'A', 'R', 0.5, 1)"),
         {Param(adInteger, encoder)});
    // Both texts could be mistaken for a number and a date. A conversion would drop the final zero
    // of 45.10 or reorder the date.
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_X_GPS = '45.10', EQP_COMM = '5/3/2008' WHERE EQP_ID = ?"),
         {Param(adInteger, encoder)});
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_RSSI = -72.5 WHERE MFX_EQP_ID = ?"),
         {Param(adInteger, encoder)});
    // A stored result and its list have to exist first, otherwise the two counts of 0 after the
    // import would show nothing. They count for the first locale; by the second pass the tables
    // are already empty.
    Exec(QStringLiteral(
             "INSERT INTO LISTES_DE_RESULTATS (LRS_ID_EQUIPEMENT, LRS_INDEX_MATERIEL) VALUES (?, 'A')"),
         {Param(adInteger, encoder)});
    Exec(QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_VALEUR) VALUES (?, '1')"),
         {Param(adInteger, LastId(QStringLiteral("LISTES_DE_RESULTATS"), QStringLiteral("LRS_ID")))});

    for (const char* locale : {"en_US", "fr_FR"}) {
        SCOPED_TRACE(locale);
        // The export and the import run under the same locale, and the stored number must be -72.5
        // in both passes.
        platform::pinLocale(QLatin1String(locale));
        const QString file = File(QStringLiteral("%1.xml").arg(QLatin1String(locale)));
        ExportTo(file);
        ASSERT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
        EXPECT_EQ(Count(QStringLiteral("RESULTATS")), 0);
        EXPECT_EQ(Count(QStringLiteral("LISTES_DE_RESULTATS")), 0);
        EXPECT_EQ(Value(QStringLiteral("SELECT MTS_POIDS_IMPULSION FROM MATERIELS")), QVariant(0.0));
        EXPECT_EQ(Value(QStringLiteral("SELECT MFX_ACCESS_LEVEL_ID FROM MODULES_FINAUX WHERE MFX_EQP_ID = %1")
                            .arg(encoder)),
                  QVariant(1));
        // Free texts stay as written; a number column reads its number under either locale.
        EXPECT_EQ(Value(QStringLiteral("SELECT EQP_X_GPS FROM EQUIPEMENTS WHERE EQP_ID = %1").arg(encoder)),
                  QVariant(QStringLiteral("45.10")));
        EXPECT_EQ(Value(QStringLiteral("SELECT EQP_COMM FROM EQUIPEMENTS WHERE EQP_ID = %1").arg(encoder)),
                  QVariant(QStringLiteral("5/3/2008")));
        EXPECT_EQ(
            Value(QStringLiteral("SELECT MFX_RSSI FROM MODULES_FINAUX WHERE MFX_EQP_ID = %1").arg(encoder)),
            QVariant(-72.5));
    }
}

// The DTD does not exist until an import needs it, and the assertion before the import makes sure
// that it is this import which writes it.
TEST_F(XmlImport, TheFirstImportWritesTheDtdAndGivesTheFileItsDocumentTypeAsLineTwo)
{
    AddLabelledNetwork();
    const QByteArray exported = Exported(QStringLiteral("file.xml"));
    ASSERT_FALSE(QFile::exists(xml::GetDtdPath()));
    ASSERT_TRUE(ImportFrom(File(QStringLiteral("file.xml")))) << ShownDescriptions().join('\n').toStdString();

    const QByteArray dtd = testsupport::readFile(xml::GetDtdPath());
    EXPECT_EQ(dtd.count("\r\n"), 355);
    const int lineEnd = exported.indexOf("\r\n");
    // The expected file is the export with one line inserted after the declaration. The + 2 skips
    // the CR LF that the expression has already written itself.
    const QByteArray expected =
        exported.left(lineEnd) + "\r\n" + DocTypeLine() + "\r\n" + exported.mid(lineEnd + 2);
    EXPECT_TRUE(testsupport::readFile(File(QStringLiteral("file.xml"))) == expected);
    // The path holds the product folder's blank; the document type names it as a URI.
    EXPECT_TRUE(xml::GetDtdPath().contains(QLatin1Char(' ')));
    // A blank is not allowed in a URI, hence the %20; the file must not carry the plain path.
    EXPECT_TRUE(DocTypeLine().contains("file:///") && DocTypeLine().contains("%20"));
    EXPECT_FALSE(DocTypeLine().contains(' ' + QByteArray("OrvalisMonitor")));
}

// A line that names exactly this DTD leaves the file untouched. Otherwise the old one, if there is
// one, is cut out and CR LF plus the new line are inserted right behind the declaration, before
// whatever line end stood there.
TEST_F(XmlImport, TheDocumentTypeLineIsKeptOnlyWhenItNamesThisInstallationsDtd)
{
    const QByteArray exported = Exported(QStringLiteral("base.xml"));
    const int lineEnd = exported.indexOf("\r\n");
    const QByteArray line1 = exported.left(lineEnd);
    const QByteArray rest = exported.mid(lineEnd + 2);
    const QByteArray current = line1 + "\r\n" + DocTypeLine() + "\r\n" + rest;
    // Only the letter case of one name differs, which is enough for the line to count as another
    // path.
    const QByteArray otherCase = DocTypeLine().replace("OrvalisMonitor", "orvalismonitor");
    // An old line goes without its line end: an empty line stays after the new one.
    const QByteArray replaced = line1 + "\r\n" + DocTypeLine() + "\r\n\r\n" + rest;
    // In the LF case the inserted text brings its own CR LF in front, and the file's single LF
    // then ends the new line; the rest keeps its LF line ends. In the "none" case the same
    // insertion yields CR LF on both sides, which is why its result equals the first case.
    const struct
    {
        const char* label;
        QByteArray file;
        QByteArray rewritten;
    } cases[] = {
        {"this installation's", current, current},
        {"none", exported, current},
        {"another path",
         line1 + "\r\n<!DOCTYPE QUELLIS SYSTEM \"/elsewhere/OrvalisMonitor4.5.2.dtd\">\r\n" + rest, replaced},
        {"other letter case", line1 + "\r\n" + otherCase + "\r\n" + rest, replaced},
        {"line ends LF", line1 + "\n" + rest, line1 + "\r\n" + DocTypeLine() + "\n" + rest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString file = Write(QStringLiteral("doctype.xml"), c.file);
        ASSERT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
        // Read after the import, since the import itself rewrites the file the user chose.
        const QByteArray rewritten = testsupport::readFile(file);
        EXPECT_TRUE(rewritten == c.rewritten) << rewritten.left(300).toStdString();
    }
}

TEST_F(XmlImport, ProgressNamesEachTableAndACommentInATableAddsNoRow)
{
    QByteArray bytes = Exported(QStringLiteral("commented.xml"));
    const qint32 communes = Count(QStringLiteral("COMMUNES"));
    // The comment is a child node of the table without being a row; a loop that took every child
    // for a row would add one or fail.
    bytes.replace("<COMMUNES>", "<COMMUNES><!-- no row -->");
    ASSERT_TRUE(ImportFrom(Write(QStringLiteral("commented.xml"), bytes)))
        << ShownDescriptions().join('\n').toStdString();
    EXPECT_EQ(Count(QStringLiteral("COMMUNES")), communes);

    // Other treatments may run during an import, so the one with the import's title is picked out
    // of the list.
    QStringList names;
    for (const auto& treatment : progress.treatments)
        if (treatment->name == QLatin1String("Import XML")) names = treatment->renames;
    ASSERT_EQ(names.size(), 30);
    // The export starts with TYPES_EQUIPEMENT, the import with TOURNEES: both name 30 tables, but
    // the import follows an order of its own.
    EXPECT_EQ(names.first(), QStringLiteral("Import XML ( Table : TOURNEES )"));
    EXPECT_EQ(names.last(), QStringLiteral("Import XML ( Table : POIDS_IMPULSIONS )"));
}

// Byte 80 is the euro sign in Windows-1252 and a control character in strict ISO-8859-1, so it
// tells the two readings apart.
TEST_F(XmlImport, AFileDeclaredLatin1IsReadAsWindows1252)
{
    const qint32 id = AddRepeater(QStringLiteral("0A15000000F5"), QStringLiteral("EURO-HERE"));
    QByteArray bytes = Exported(QStringLiteral("euro.xml"));
    // The bytes are put in after the export. Had the name held a euro sign in the database, the
    // exporter would have written it as a numeric reference and the raw byte would not be tested.
    bytes.replace("EURO-HERE", "\x80 \xE9");
    ASSERT_TRUE(ImportFrom(Write(QStringLiteral("euro.xml"), bytes)))
        << ShownDescriptions().join('\n').toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ID = %1").arg(id)),
              QVariant(QStringLiteral("€ é")));
}

TEST_F(XmlImport, ATableOfMoreThan32767RowsRoundTrips)
{
    // 32767 is the largest signed 16-bit number, so 33,000 rows go past any counter of that size.
    // The rows hang on this repeater, whose key the insert needs.
    const qint32 repeater = AddRepeater(QStringLiteral("0A15000000F5"), QStringLiteral("history"));
    SideStatement(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
                       "INSERT INTO HISTORIQUES (HIS_EQP_ID, HIS_ADRESSE_RADIO) SELECT %1, "
                       "printf('0A15%08X', i) FROM n")
            .arg(repeater));
    // Makes sure that the bulk insert took place before the slow round trip relies on it.
    ASSERT_EQ(Count(QStringLiteral("HISTORIQUES")), 33000);
    const QStringList before = Rows();
    ExportTo(File(QStringLiteral("big.xml")));
    ASSERT_NO_FATAL_FAILURE(FreshInstallation());
    ASSERT_TRUE(ImportFrom(File(QStringLiteral("big.xml")))) << ShownDescriptions().join('\n').toStdString();
    EXPECT_EQ(Count(QStringLiteral("HISTORIQUES")), 33000);
    EXPECT_EQ(Rows(), before);
}

// The byte-order mark decides before the declaration; bytes declared ISO-8859-1 that hold UTF-8
// text, a UTF-32 file and a row the DTD refuses are refused naming where, the database unchanged.
TEST_F(XmlImport, EncodingsByTheirMarkAndRefusalsThatSayWhere)
{
    // The capital É is byte C9 in ISO-8859-1 but the pair C3 89 in UTF-8, and the euro sign takes
    // three bytes there. This one name therefore serves the cases about wrong declarations and
    // about the byte C9.
    const QString name = QStringLiteral("Rue de l'Église €");
    const qint32 id = AddRepeater(QStringLiteral("0A15000000F5"), name);
    const QByteArray utf8 = Exported(QStringLiteral("utf8.xml"), QStringLiteral("UTF-8"));
    const QByteArray latin1 = Exported(QStringLiteral("latin1.xml"));
    const qsizetype declarationEnd = utf8.indexOf("?>") + 2;
    const QByteArray body = utf8.mid(declarationEnd);
    // Puts another declaration before the unchanged UTF-8 body, so what a file claims and what it
    // holds can be varied separately.
    auto declared = [&](const QByteArray& declaration) { return declaration + body; };
    // Encodes the whole text anew, declaration included, and writes the byte-order mark first,
    // because the importer is to recognise the file by it.
    auto utf16 = [&](const QByteArray& text, QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(QString::fromUtf8(text)));
    };
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray isoDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    const QByteArray underLatin1 = declared(isoDeclaration);
    // The line of a position is the number of line feeds before it plus one; the same rule gives
    // the other expected line numbers.
    const int utf8Line = int(underLatin1.left(underLatin1.indexOf("Rue de l")).count('\n')) + 1;
    // A child the DTD does not declare, in the repeater's row.
    const QByteArray rowTag = "<EQUIPEMENT EQP_ID=\"" + QByteArray::number(id) + "\"";
    QByteArray refusedRow = latin1;
    const qsizetype rowAt = refusedRow.indexOf(rowTag);
    ASSERT_GE(rowAt, 0);
    // The position just after the row's opening tag, so the undeclared element becomes the first
    // child inside the row.
    const qsizetype childAt = refusedRow.indexOf('>', rowAt) + 1;
    refusedRow.insert(childAt, "<BAD/>");
    const int badLine = int(refusedRow.left(childAt).count('\n')) + 1;
    // ISO-8859-8 has no byte 0xC9: the parser fails on the block that holds it, the import names
    // the byte's own line.
    QByteArray hebrew = QByteArray(latin1).replace("encoding='ISO-8859-1'", "encoding='ISO-8859-8'");
    const qsizetype capitalE = hebrew.indexOf('\xC9');
    ASSERT_GE(capitalE, 0);
    const int capitalLine = int(hebrew.left(capitalE).count('\n')) + 1;
    ASSERT_GT(capitalLine, 1);

    // An empty refusal means that the file must import. Where a case has no declaration, the body
    // is taken from its first "<", since the line end after the removed declaration would
    // otherwise lead the file. The UTF-32 mark is given with its length because it contains zero
    // bytes. It also begins with FF FE, the mark of UTF-16 LE, so it has to be told apart by all
    // four bytes.
    const struct
    {
        const char* label;
        QByteArray bytes;
        QString refusal; // empty: imported
    } cases[] = {
        {"UTF-16 LE with its mark, declared ISO-8859-1", utf16(underLatin1, QStringConverter::Utf16LE), {}},
        {"UTF-16 BE with its mark, declared UTF-16",
         utf16(declared("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), QStringConverter::Utf16BE),
         {}},
        {"UTF-16 LE with its mark, no declaration",
         utf16(body.mid(body.indexOf('<')), QStringConverter::Utf16LE),
         {}},
        {"a UTF-8 mark under an ISO-8859-1 declaration", bom + underLatin1, {}},
        {"a UTF-8 mark under a UTF-8 declaration", bom + utf8, {}},
        {"a UTF-8 mark under a GB2312 declaration",
         bom + declared("<?xml version=\"1.0\" encoding=\"GB2312\"?>"),
         {}},
        {"a UTF-8 mark without a declaration", bom + body.mid(body.indexOf('<')), {}},
        {"UTF-8 bytes under an ISO-8859-1 declaration", underLatin1,
         QStringLiteral("line %1 holds UTF-8 text: it seems to be encoded in UTF-8").arg(utf8Line)},
        {"UTF-32 with its mark", QByteArray("\xFF\xFE\x00\x00", 4) + QByteArray(40, '\0'),
         QStringLiteral("The file is encoded in UTF-32 LE")},
        {"a byte the declared single-byte encoding lacks", hebrew,
         QStringLiteral("The file declares the encoding ISO-8859-8, but its line %1 holds the byte 0xC9")
             .arg(capitalLine)},
        {"a row the DTD refuses", refusedRow,
         QStringLiteral("Line %1, EQUIPEMENT EQP_ID=\"%2\": ").arg(badLine).arg(id)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        display.shown.clear();
        const QString file = Write(QStringLiteral("encoded.xml"), c.bytes);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
            EXPECT_EQ(Value(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ID = %1").arg(id)),
                      QVariant(name));
            // Its document type was written back in the file's own encoding: it imports again as it is.
            EXPECT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
            continue;
        }
        // Taken here and not before the loop, as the cases that import change the database file.
        const QByteArray before = DatabaseBytes();
        EXPECT_FALSE(ImportFrom(file));
        const QString shown = ShownDescriptions().join('\n');
        // Only a part of the message is compared, up to the place it names; the parser's own words
        // after it are left open.
        EXPECT_TRUE(shown.contains(c.refusal)) << shown.toStdString();
        EXPECT_TRUE(DatabaseBytes() == before);
        // A refused file does not get a document type line either; it stays as the user supplied
        // it.
        EXPECT_TRUE(testsupport::readFile(file) == c.bytes);
    }
}

// Without the window: markup that only looks like a table's tags (in a comment, a processing
// instruction, a CDATA section) leaves every table where the parser found it.
TEST_F(XmlImport, TablesAreFoundByTheirMarkupWhateverLooksLikeATagInTheText)
{
    AddLabelledNetwork();
    QByteArray bytes = Exported(QStringLiteral("markup.xml"));
    // 13 is the length of the opening tag, so this is where its text starts. If the tag were not
    // found, the sum would be 12 and the next assertion would stop the test.
    const qsizetype label = bytes.indexOf("<COM_LIBELLE>") + 13;
    ASSERT_GE(label, 13);
    bytes.replace(label, bytes.indexOf("</COM_LIBELLE>", label) - label,
                  "<![CDATA[a</COMMUNES><TOURNEES>b]]>");
    // The comment holds a closing and an opening tag and the processing instruction another
    // opening tag, all just before the real table.
    bytes.replace("<SECTEURS>", "<!-- </SECTEURS> <TOURNEES> --><?note <COMMUNES>?><SECTEURS>");
    // Taken before COMMUNES is emptied, so the row counts at the end match only if the import
    // brings all its rows back. Only the counts are compared, because one label was changed in the
    // file.
    const QStringList before = Rows();
    Exec(QStringLiteral("DELETE FROM COMMUNES"));

    // The importer reports into this collection, which is declared first so that it outlives it.
    colErreurs errors;
    ::XmlImport import(errors);
    ASSERT_TRUE(import.Run(Write(QStringLiteral("markup.xml"), bytes)))
        << (errors.Count() ? errors.Item(1)->szDescription().toStdString() : std::string());
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM COMMUNES WHERE COM_LIBELLE = 'a</COMMUNES><TOURNEES>b'")),
        QVariant(1));
    EXPECT_EQ(Rows().size(), before.size());
    // Well-formed data wrongly taken for another table would leave something to report here.
    EXPECT_TRUE(import.NotImported().isEmpty()) << import.NotImported().toStdString();
}

// --- Refused before anything changes

TEST_F(XmlImport, BrokenAndHostileFilesAreRefusedBeforeTheBackupWithTheirReason)
{
    // Each file is one change to a good export, so its refusal can be traced to that change. The
    // table of cases runs Write as it is built, and all files exist before the first import.
    const QByteArray base = Exported(QStringLiteral("base.xml"));
    const int lineEnd = base.indexOf("\r\n");
    const QByteArray line1 = base.left(lineEnd);
    const QByteArray rest = base.mid(lineEnd + 2);
    const QByteArray gb = Exported(QStringLiteral("gb.xml"), QStringLiteral("GB2312"));
    // A document type line with an internal subset, before the rest.
    auto withSubset = [&](const QByteArray& subset, const QByteArray& body) {
        // The system identifier names the real DTD path, so the subset in brackets is what these
        // cases differ by.
        return line1 + "\r\n<!DOCTYPE QUELLIS SYSTEM \"" + xml::GetDtdPath().toLocal8Bit() + "\" [" + subset +
               "]>\r\n" + body;
    };
    // An external entity points at this file. Its content is a marker: it must not turn up in any
    // message shown to the user.
    const QString secret = Write(QStringLiteral("secret.txt"), "SECRET-CONTENT");
    QByteArray deep = rest;
    deep.replace("<COMMUNES>",
                 "<COMMUNES>" + QByteArray("<a>").repeated(10000) + QByteArray("</a>").repeated(10000));
    // Each entity calls the one before it ten times. a1 stands for 10 copies of "lol", a2 for 100,
    // and a9 for a thousand million, about 3 GB of text out of a few hundred bytes.
    QByteArray bomb = "<!ENTITY a0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        bomb += "<!ENTITY a" + QByteArray::number(i) + " \"" +
                QByteArray("&a" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    QByteArray withBomb = rest;
    withBomb.replace("<TEQ_LIBELLE>", "<TEQ_LIBELLE>&a9;");
    QByteArray manyReferences = rest;
    // No nesting here: 5,000 references to a text of 10,000 characters make 50 million characters,
    // so a limit on depth alone would not catch it.
    manyReferences.replace("<TEQ_LIBELLE>", "<TEQ_LIBELLE>" + QByteArray("&big;").repeated(5000));
    QByteArray external = rest;
    external.replace("<TEQ_LIBELLE>", "<TEQ_LIBELLE>&ext;");
    QByteArray missingAttribute = rest;
    const int commune = missingAttribute.indexOf("<COMMUNE COM_ID=\"");
    // Cuts from the blank after "<COMMUNE", 8 characters in, to the quote that closes the value.
    // The search for that quote starts at 17, just past the opening one.
    missingAttribute.remove(commune + 8, missingAttribute.indexOf('"', commune + 17) + 1 - (commune + 8));
    QByteArray invalidGb = gb;
    // D6 begins a two-byte character in GB2312, and FF cannot be its second byte.
    invalidGb.replace("<TEQ_LIBELLE>", "<TEQ_LIBELLE>\xD6\xFF");
    QByteArray unknownEncoding = base;
    unknownEncoding.replace("ISO-8859-1", "X-NO-SUCH-CODE");
    QByteArray notWellFormed = base;
    notWellFormed.replace("</COMMUNES>", "</COMMUNE>");
    QByteArray unknownElement = base;
    unknownElement.replace("<QUELLIS>", "<QUELLIS><UNKNOWN/>");

    // The export refuses a database of two sectors: the file is made by hand.
    QByteArray twoSectors = base;
    twoSectors.replace("</SECTEURS>", "<SECTEUR SCT_ID=\"2\"/></SECTEURS>");

    const QString folder = File(QStringLiteral("folder.xml"));
    QDir().mkpath(folder);

    // The reason is searched without regard to letter case. An empty reason is contained in any
    // text, so for those cases only the separate check that something was said counts.
    const struct
    {
        const char* label;
        QString file;
        const char* reason;
    } cases[] = {
        {"two sectors", Write("two.xml", twoSectors), "SECTEURS"},
        {"unknown element", Write("unknown.xml", unknownElement), "UNKNOWN"},
        {"row without a required attribute", Write("attr.xml", line1 + "\r\n" + missingAttribute), "COM_ID"},
        {"truncated", Write("truncated.xml", base.left(base.size() / 2)), ""},
        {"not well-formed", Write("notwell.xml", notWellFormed), "COMMUNE"},
        {"nested 10,000 deep", Write("deep.xml", line1 + "\r\n" + deep), "depth"},
        {"nested entity bomb", Write("bomb.xml", withSubset(bomb, withBomb)), "entit"},
        {"one entity referenced 5,000 times",
         Write("many.xml", withSubset("<!ENTITY big \"" + QByteArray(10000, 'x') + "\">", manyReferences)),
         "entit"},
        {"external entity naming a file",
         Write("file.xml",
               withSubset("<!ENTITY ext SYSTEM \"file://" + secret.toLocal8Bit() + "\">", external)),
         "entit"},
        {"external entity naming a network address",
         Write("net.xml", withSubset("<!ENTITY ext SYSTEM \"http://127.0.0.1:9/x\">", external)), "entit"},
        {"internal subset declaring an attribute default",
         Write("default.xml", withSubset("<!ATTLIST COMMUNE COM_ID CDATA \"1\">", missingAttribute)),
         "declares elements, attributes"},
        {"GB2312 over bytes invalid in it", Write("badgb.xml", invalidGb), ""},
        {"unknown encoding name", Write("encoding.xml", unknownEncoding), "X-NO-SUCH-CODE"},
        {"empty file", Write("empty.xml", QByteArray()), ""},
        {"no such file", File(QStringLiteral("missing.xml")), "Invalid path"},
        {"a folder", folder, "Invalid path"},
    };
    // One snapshot serves all cases: since none of them may change the database, a change in one
    // would show in the next as well.
    const QByteArray before = DatabaseBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        display.shown.clear();
        EXPECT_FALSE(ImportFrom(c.file));
        ASSERT_EQ(display.shown.size(), 1);
        const QByteArray file = testsupport::readFile(c.file);
        const QStringList shown = ShownDescriptions();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_FALSE(shown.join(' ').trimmed().isEmpty());
        EXPECT_TRUE(shown.join(' ').contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << shown.join('\n').toStdString();
        // Checked for every case, though only the external entity could bring the text in.
        EXPECT_FALSE(shown.join(' ').contains(QStringLiteral("SECRET-CONTENT")));
        EXPECT_TRUE(DatabaseBytes() == before);
        // No backup at all shows that the refusal came before the point where the import starts to
        // touch the database.
        EXPECT_FALSE(QFile::exists(BackupPath()));
        // The sum counts both ways of refreshing the main window; neither is wanted when the data
        // has not changed.
        EXPECT_EQ(reload.clears + reload.reloads, 0);
        // The user's file is only read.
        EXPECT_TRUE(testsupport::readFile(c.file) == file);
    }
    // What the parser says in English of an entity bomb and of an encoding it lacks is said in the
    // user's language.
    const struct
    {
        const char* label;
        const char* english;
        const char* french;
    } translated[] = {
        {"nested entity bomb", "The file declares or references entities",
         "Le fichier déclare ou appelle des entités"},
        {"unknown encoding name", "The file is encoded in X-NO-SUCH-CODE, which the import does not read",
         "Le fichier est encodé en X-NO-SUCH-CODE, que l'import ne lit pas"},
    };
    for (const auto& t : translated) {
        SCOPED_TRACE(t.label);
        for (const auto& c : cases) {
            // Labels are compared as strings, because two equal literals need not share one
            // address.
            if (qstrcmp(c.label, t.label) != 0) continue;
            for (const qint32 language : {1033, 1036}) {
                // Set for the one import and reset straight after it, so the next case and the
                // next test start in English.
                mdlResources::lngLanguageID = language;
                display.shown.clear();
                EXPECT_FALSE(ImportFrom(c.file));
                mdlResources::lngLanguageID = 1033;
                const QString shown = ShownDescriptions().join('\n');
                EXPECT_TRUE(shown.contains(QString::fromUtf8(language == 1033 ? t.english : t.french)))
                    << shown.toStdString();
            }
        }
    }
}

TEST_F(XmlImport, AnEmptyInternalSubsetIsAccepted)
{
    const QByteArray base = Exported(QStringLiteral("base.xml"));
    const int lineEnd = base.indexOf("\r\n");
    // Opens the line before its final ">" and puts empty brackets there. They declare nothing, in
    // contrast to the subsets refused above.
    const QByteArray file =
        base.left(lineEnd) + "\r\n" + DocTypeLine().replace("\">", "\" []>") + "\r\n" + base.mid(lineEnd + 2);
    EXPECT_TRUE(ImportFrom(Write(QStringLiteral("subset.xml"), file)))
        << ShownDescriptions().join('\n').toStdString();
}

TEST_F(XmlImport, AFailureBeforeTheBackupNeverCopiesAnOlderBackupBack)
{
    const QByteArray older = "an older backup";
    // A backup from an earlier import already lies there. Restoring it after an early failure
    // would replace current data by old data, so both the database and this file must stay the
    // same.
    testsupport::writeFile(BackupPath(), older);
    const QByteArray before = DatabaseBytes();
    EXPECT_FALSE(ImportFrom(Write(QStringLiteral("broken.xml"), "<?xml version='1.0'?>\r\n<QUELLIS>")));
    EXPECT_TRUE(DatabaseBytes() == before);
    EXPECT_EQ(testsupport::readFile(BackupPath()), older);
}

// --- Failures after the backup

TEST_F(XmlImport, OneFailingRowLetsTheOthersRunThenLeavesTheDatabaseAsItWas)
{
    AddLabelledNetwork();
    const qint32 module = AddModule(QStringLiteral("00052A100012"), QStringLiteral("second"));
    AddMeter(module, QStringLiteral("A"), QStringLiteral("second meter"));
    const QByteArray base = Exported(QStringLiteral("base.xml"));
    // The trailing blank keeps the search from stopping at the table's own tag, MATERIELS. The +
    // 11 below is the length of the closing tag, so the row is taken whole.
    const int firstMeter = base.indexOf("<MATERIEL ");
    const QByteArray meterRow =
        base.mid(firstMeter, base.indexOf("</MATERIEL>", firstMeter) + 11 - firstMeter);
    QByteArray duplicate = base;
    // Two identical rows follow each other, and the second meets the key that the first has just
    // inserted.
    duplicate.replace(meterRow, meterRow + meterRow);
    QByteArray mismatch = base;
    // 14 characters are the attribute with its value; replacing by position changes only the first
    // row that has it.
    mismatch.replace(mismatch.indexOf("EQP_SCT_ID=\"1\""), 14, "EQP_SCT_ID=\"abc\"");
    QByteArray emptyKey = base;
    emptyKey.replace("<SECTEUR SCT_ID=\"1\"", "<SECTEUR SCT_ID=\"\"");

    const struct
    {
        const char* label;
        QByteArray file;
        const char* reason;
    } cases[] = {
        {"a duplicate key in MATERIELS", duplicate, "another row holds the same MTS_ID"},
        {"abc in EQP_SCT_ID", mismatch, "EQP_SCT_ID"},
        {"an empty SCT_ID", emptyKey, "SCT_ID"},
    };
    // Bytes and rows are both kept: the bytes show that the file on disk is the same, the rows
    // what the open connection sees.
    const QByteArray before = DatabaseBytes();
    const QStringList rows = Rows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        display.shown.clear();
        progress.treatments.clear();
        EXPECT_FALSE(ImportFrom(Write(QStringLiteral("failing.xml"), c.file)));
        const QStringList shown = ShownDescriptions();
        // One failing row gives one message, although the import went on through the remaining
        // rows and tables.
        ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
        EXPECT_TRUE(shown.first().contains(QLatin1String(c.reason))) << shown.first().toStdString();
        // Every table was still tried, each row of it.
        std::shared_ptr<testsupport::Treatment> import;
        // Finds this import's progress. The list was cleared at the start of the case, so no
        // earlier import can be mistaken for it.
        for (const auto& treatment : progress.treatments)
            if (treatment->name == QLatin1String("Import XML")) import = treatment;
        ASSERT_TRUE(import);
        EXPECT_EQ(import->renames.size(), 30);
        // The steps reach the sum of all ranges, which they could not if the import had stopped at
        // the row that failed.
        EXPECT_EQ(import->steps, std::accumulate(import->ranges.begin(), import->ranges.end(), 0));
        EXPECT_TRUE(DatabaseBytes() == before);
        EXPECT_EQ(Rows(), rows);
        // The rollback has to be complete before control returns; an open transaction would hold
        // up the next writer.
        EXPECT_FALSE(mdlDatabaseFunctions::InTransaction());
        EXPECT_EQ(reload.clears + reload.reloads, 0);
    }
}

// Only bytes are examined, no import takes place. The line may follow the declaration or open the
// file, and may carry a subset, but the path must match letter by letter. In the last case the
// right line is present and still does not count, since the declaration before it has no end.
TEST_F(XmlImport, CheckDocTypeTellsWhetherTheFileNamesExactlyThisInstallationsDtd)
{
    const QByteArray declaration = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n";
    const QByteArray root = "<QUELLIS/>";
    QByteArray otherCase = DocTypeLine();
    otherCase.replace(".dtd", ".DTD");
    const struct
    {
        const char* what;
        QByteArray bytes;
        bool named;
    } cases[] = {
        {"this installation's line", declaration + DocTypeLine() + root, true},
        {"without a declaration", DocTypeLine() + root, true},
        {"with an internal subset", declaration + DocTypeLine().chopped(1) + " []>" + root, true},
        {"no document type", declaration + root, false},
        {"another installation's DTD", declaration + "<!DOCTYPE QUELLIS SYSTEM \"/elsewhere/x.dtd\">" + root,
         false},
        {"the path in other letter case", declaration + otherCase + root, false},
        {"a declaration that does not end", "<?xml version='1.0'" + DocTypeLine() + root, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmImportExportXML::CheckDocType(c.bytes), c.named) << c.what;
}

TEST_F(XmlImport, AFailedImportUndoesOnlyItsOwnWritesAndNeverCopiesTheBackupBack)
{
    QByteArray bytes = Exported(QStringLiteral("base.xml"));
    // An empty key makes one row fail, so the import gets past its backup and has to undo its
    // writes.
    bytes.replace("<SECTEUR SCT_ID=\"1\"", "<SECTEUR SCT_ID=\"\"");
    const QStringList rows = Rows();
    // A backup that is gone, or that differs from the database, changes nothing.
    progress.onStep = [this] { QFile::remove(BackupPath()); };
    EXPECT_FALSE(ImportFrom(Write(QStringLiteral("failing.xml"), bytes)));
    ASSERT_EQ(display.shown.size(), 1);
    // If the import tried to restore from the removed backup, the failed copy would be recorded
    // under that procedure.
    for (const testsupport::ShownError& record : display.records())
        EXPECT_NE(record.procedure, QStringLiteral("CopyFile"));
    EXPECT_EQ(Rows(), rows);
    EXPECT_FALSE(QFileInfo::exists(BackupPath()));
}

// The validation reads beside the rows: a file it refuses is refused with its words alone, however
// its rows fare, and the last import's backup stays as it was; a valid file whose row is refused
// leaves the new backup alone.
TEST_F(XmlImport, AFileTheValidationRefusesSaysOnlyWhyWhateverItsRowsDoAndKeepsTheLastBackup)
{
    const QByteArray bytes = Exported(QStringLiteral("base.xml"));
    const QByteArray badRow = QByteArray(bytes).replace("<SECTEUR SCT_ID=\"1\"", "<SECTEUR SCT_ID=\"\"");
    // Guards the replacement: if the text were not found, both files would be equal and the
    // comparisons below would prove nothing.
    ASSERT_NE(badRow, bytes);
    // The document type line, with an internal subset and an entity's reference in a row.
    const auto withEntity = [](const QByteArray& file) {
        // The entity is declared in the subset and used in the first column that allows it. Its
        // text is harmless and short, so the file is refused for using an entity and not for its
        // size.
        const qsizetype lineEnd = file.indexOf("\r\n");
        QByteArray rest = file.mid(lineEnd + 2);
        rest.replace("<TEQ_LIBELLE>", "<TEQ_LIBELLE>&e;");
        return file.left(lineEnd) + "\r\n<!DOCTYPE QUELLIS SYSTEM \"" + xml::GetDtdPath().toLocal8Bit() +
               "\" [<!ENTITY e \"x\">]>\r\n" + rest;
    };
    // Inserts before the last closing tag, so a reader going from top to bottom has handled the
    // rows by the time it meets the addition.
    const auto endingWith = [](const QByteArray& file, const QByteArray& last) {
        QByteArray changed = file;
        changed.insert(changed.lastIndexOf("</QUELLIS>"), last);
        return changed;
    };
    const struct
    {
        const char* what;
        QByteArray alone; // the validation's fault alone
        QByteArray both;  // the same with a row the import refuses, before it
    } cases[] = {
        {"an element the DTD does not know, last", endingWith(bytes, "<UNKNOWN/>"),
         endingWith(badRow, "<UNKNOWN/>")},
        {"a general entity declared and referenced", withEntity(bytes), withEntity(badRow)},
        {"markup that does not close", bytes.left(bytes.size() - 12), badRow.left(badRow.size() - 12)},
    };
    // The rows taken here are the reference for all the cases and for the last import, since none
    // of these files may be accepted.
    const QStringList rows = Rows();
    const QByteArray lastBackup = "the last import's backup";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each case, so one that replaced the backup cannot affect the next.
        testsupport::writeFile(BackupPath(), lastBackup);
        display.shown.clear();
        EXPECT_FALSE(ImportFrom(Write(QStringLiteral("alone.xml"), c.alone)));
        // The messages of the first file are the measure for the second: the row that also fails
        // there must add nothing and change nothing.
        const QStringList alone = ShownDescriptions();
        ASSERT_EQ(alone.size(), 1) << alone.join('\n').toStdString();
        display.shown.clear();
        EXPECT_FALSE(ImportFrom(Write(QStringLiteral("both.xml"), c.both)));
        EXPECT_EQ(ShownDescriptions(), alone);
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(testsupport::readFile(BackupPath()), lastBackup);
        // No .kept file may be left beside the backup once the import is over, whichever way it
        // ended.
        EXPECT_FALSE(QFileInfo::exists(BackupPath() + QStringLiteral(".kept")));
    }
    // The row alone: the file is valid, and the backup taken before the rows is the new one.
    display.shown.clear();
    EXPECT_FALSE(ImportFrom(Write(QStringLiteral("row.xml"), badRow)));
    ASSERT_EQ(ShownDescriptions().size(), 1);
    EXPECT_TRUE(ShownDescriptions().first().contains(QLatin1String("SCT_ID")))
        << ShownDescriptions().first().toStdString();
    // Here the file itself is valid and only a row failed, so the older backup has given way to
    // the one taken by this import.
    EXPECT_NE(testsupport::readFile(BackupPath()), lastBackup);
    EXPECT_FALSE(QFileInfo::exists(BackupPath() + QStringLiteral(".kept")));
    EXPECT_EQ(Rows(), rows);
}

TEST_F(XmlImport, TheImportHoldsTheRadioAndNoWindowTakesInputMeanwhile)
{
    const QString file = File(QStringLiteral("busy.xml"));
    ExportTo(file);
    // The window is shown so that the simulated click and key have a visible target.
    Window().show();
    QList<bool> busy;
    // Runs inside the import at every progress step, which is the moment when a user could click.
    // The state is recorded each time, while the input is sent only at the first step.
    progress.onStep = [&] {
        busy.append(mdlGlobalVars::blnRadioBusy());
        // A click on Export would ask for a file; a key would type into the path box.
        if (busy.size() == 1) {
            QTest::mouseClick(Window().cmdExport, Qt::LeftButton);
            QTest::keyClick(Window().txtExportPath, Qt::Key_A);
        }
    };
    ASSERT_TRUE(ImportFrom(file));
    ASSERT_FALSE(busy.isEmpty());
    // One step without the flag would be a gap in which other work could take the radio.
    EXPECT_FALSE(busy.contains(false));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    // A click that had got through would have asked for a file name and left a message.
    EXPECT_TRUE(MessagesAfterTheQuestion().isEmpty());
    EXPECT_EQ(Window().txtExportPath->text(), QString());
    // Once the import is over, the window takes input again.
    QTest::keyClick(Window().txtExportPath, Qt::Key_A);
    EXPECT_EQ(Window().txtExportPath->text(), QStringLiteral("a"));

    // A click while the radio is busy imports nothing and tells the user to wait.
    mdlGlobalVars::blnRadioBusy() = true;
    const int clears = reload.clears;
    display.shown.clear();
    testsupport::prompts().clear();
    // An answer is prepared so that the message box returns at once instead of waiting for a user.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    Window().txtImportPath->setText(file);
    Window().cmdImport->click();
    // The count of clears is unchanged, so the click did not even begin an import.
    EXPECT_EQ(reload.clears, clears);
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{QStringLiteral("Please wait...")});
    // The flag is shared by the whole process; left set, it would turn away the imports of later
    // tests.
    mdlGlobalVars::blnRadioBusy() = false;
}

// The child's half of the next test: the import of the parent's file into the parent's database,
// ended by the process's own exit in the middle of the inserts, with the engine's pages written to
// the file before the end or (when told) none.
constexpr int kChildExit = 3;
// The parent passes its folder in the first variable; the second, by merely being set, asks the
// child not to force pages out.
const char* const kChildRoot = "ORVALIS_IMPORT_CHILD_ROOT";
const char* const kChildKeepsPages = "ORVALIS_IMPORT_CHILD_KEEPS_PAGES";

// In an ordinary run the variable is absent and this test skips itself. Started by its partner, it
// works on the parent's database and leaves through _Exit in every case that reaches the import.
TEST_F(XmlImport, ChildImportEndingMidway)
{
    const QString root = qEnvironmentVariable(kChildRoot);
    if (root.isEmpty())
        GTEST_SKIP() << "run by AProcessEndingInTheMiddleOfTheInsertsLeavesTheContentAsBefore";
    colErreurs errors;
    // The fixture has already opened a database of the child's own. It is closed before the
    // environment is redirected, so that Open finds the parent's.
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    qputenv("ORVALIS_REGISTRY_DIR", (root + QStringLiteral("/registry")).toLocal8Bit());
    qputenv("ProgramFiles", (root + QStringLiteral("/ProgramFiles")).toLocal8Bit());
    ASSERT_TRUE(Open());
    int steps = 0;
    const bool keepPages = qEnvironmentVariableIsSet(kChildKeepsPages);
    progress.onStep = [&] {
        // A small page cache makes the engine write the changed pages to the file before the commit.
        if (mdlDatabaseFunctions::InTransaction() && steps == 0 && !keepPages) {
            vb::Err err;
            // With room for two pages, SQLite has to write changed pages out while the transaction
            // is still open. The condition on steps makes this happen once, before the first
            // counted step.
            mdlDatabaseFunctions::ExecuteDirect(QStringLiteral("PRAGMA cache_size = 2"), nullptr, &err);
        }
        // Steps count only inside the transaction. Without forced pages 200 are enough; otherwise
        // 20,000 of the 30,000 history rows leave ample changes to spill. _Exit runs no
        // destructors and no exit handlers, so nothing rolls back or closes the database.
        if (mdlDatabaseFunctions::InTransaction() && ++steps == (keepPages ? 200 : 20000))
            std::_Exit(kChildExit);
    };
    ImportFrom(root + QStringLiteral("/big.xml"));
    // Reached only if the import ended before the limit. The code 0 differs from kChildExit, and
    // the parent then fails instead of passing on a completed import.
    std::_Exit(0);
}

// Ended after the engine wrote pages to the log or before: the next opening reads the content as
// before the import, and its close leaves no log beside the file.
TEST_F(XmlImport, AProcessEndingInTheMiddleOfTheInsertsLeavesTheContentAsBefore)
{
    const qint32 repeater = AddRepeater(QStringLiteral("0A15000000F5"), QStringLiteral("history"));
    SideStatement(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                       "INSERT INTO HISTORIQUES (HIS_EQP_ID, HIS_ADRESSE_RADIO) SELECT %1, "
                       "printf('0A15%08X', i) FROM n")
            .arg(repeater));
    // The file is made while the 30,000 rows are there, which gives the child enough inserts to be
    // stopped among them.
    ExportTo(File(QStringLiteral("big.xml")));
    // The file imports into another state than the one the process leaves.
    Exec(QStringLiteral("DELETE FROM HISTORIQUES WHERE HIS_ID > 10"));
    // Ten history rows remain. Had the child's import been kept, or only part of it, the number of
    // rows would differ.
    const QStringList rows = Rows();
    colErreurs errors;
    for (const bool pagesWritten : {true, false}) {
        SCOPED_TRACE(pagesWritten ? "pages written" : "no page written");
        // The parent lets go of the database so that the child is its only user.
        mdlDatabaseFunctions::CloseDatabaseConnection(errors);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kChildRoot), testsupport::tempDir());
        if (!pagesWritten) environment.insert(QLatin1String(kChildKeepsPages), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // Starts this same test program with a filter for the child's half alone.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=XmlImport.ChildImportEndingMidway")});
        // The limit is ten minutes in milliseconds, which leaves room for slow machines.
        ASSERT_TRUE(child.waitForFinished(600000));
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
        // Tells an end in the middle of the inserts from a finished import, which gives 0, and
        // from a failed assertion in the child.
        ASSERT_EQ(child.exitCode(), kChildExit) << "the child did not end in the middle of the inserts";
        // The pages written went to the log, never to the file; the log's uncommitted frames are
        // no one's at the next opening.
        const QString log = path + QStringLiteral("-wal");
        // Asked only where pages were forced out; in the other round the log may be empty or
        // absent.
        if (pagesWritten) {
            EXPECT_GT(QFileInfo(log).size(), 0) << "no page reached the log";
        }

        ASSERT_TRUE(Open());
        // The comparison comes after a fresh opening, which is when SQLite reads the log and
        // ignores frames without a commit.
        EXPECT_EQ(Rows(), rows);
        // Closed, the database is one whole file again.
        mdlDatabaseFunctions::CloseDatabaseConnection(errors);
        // Closing the last connection folds the log into the database and removes both side files,
        // so copying the single file is enough again.
        EXPECT_FALSE(QFile::exists(log));
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
        // Opened again because the next round closes it first and the fixture expects an open
        // database at the end.
        ASSERT_TRUE(Open());
    }
}

} // namespace
} // namespace ietest
