// The import's refusals that name their cause, in English and in French, each leaving the
// database as it was; and two valid files that only the reader's own reading takes.
#include "InterchangeFixture.h"

#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "interchange/mdlImportExportXML.h"
#include "platform/AnsiText.h"
#include "platform/XmlDom.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>

namespace ietest {
namespace {

// Numbers given to mdlResources::lngLanguageID to choose the language of the messages. Refusal()
// sets one of them for a single import and then goes back to kEnglish.
constexpr qint32 kEnglish = 1033;
constexpr qint32 kFrench = 1036;

// Each test here builds a file and hands it to Refusal() or ImportFrom(), then looks for a
// fragment of the expected sentence in what was shown.
class ImportRefusals : public InterchangeTest
{
protected:
    // The refusal shown for the file, in the language given; the database is left as it was.
    QString Refusal(const QString& file, qint32 language)
    {
        mdlResources::lngLanguageID = language;
        // Emptied first, so that a text shown for an earlier file or language cannot satisfy the
        // check made on this one.
        display.shown.clear();
        // The comparison is made on the bytes of the database, not on its rows, so even a change
        // that leaves the same rows would be noticed.
        const QByteArray before = DatabaseBytes();
        const bool imported = ImportFrom(file);
        // Set back before the checks, so that whatever runs next is in English again. The French
        // sentences are still found afterwards, because their text was made while the import ran.
        mdlResources::lngLanguageID = kEnglish;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a method returning a QString.
        EXPECT_FALSE(imported);
        EXPECT_TRUE(DatabaseBytes() == before);
        return ShownDescriptions().join('\n');
    }
};

// The text whose ISO-2022-JP bytes spell "</COMMUNES>" and one more letter.
QString SpellingAClosingTag()
{
    // ESC $ B switches ISO-2022-JP to characters of two bytes, and ESC ( B switches back to ASCII.
    // The closing tag has 11 bytes, an odd number, so the X completes the last pair: 12 bytes give
    // six characters.
    QByteArray utf8;
    qsizetype failedAt = -1;
    EXPECT_TRUE(platform::encodedToUtf8("\x1b$B</COMMUNES>X\x1b(B", "ISO-2022-JP", utf8, failedAt));
    return QString::fromUtf8(utf8);
}

// The spoiled files are all written while the table is built, then each is imported once per
// language. The same file and database serve both runs, since a refusal must leave the database
// unchanged.
TEST_F(ImportRefusals, EachRefusalSaysWhatIsWrongAndWhereInEnglishAndFrenchAndChangesNothing)
{
    // The É puts a byte above 0x7F in the export. The US-ASCII case needs such a byte to be wrong
    // at all, and the 0x81 case overwrites this one.
    const qint32 id = AddRepeater(QStringLiteral("0A15000000F5"), QStringLiteral("Rue de l'Église"));
    const QByteArray latin1 = Exported(QStringLiteral("latin1.xml"));
    QByteArray ascii = latin1;
    // Only the declaration changes and the bytes stay as exported. The single quotes must match
    // those the export writes, or nothing is replaced and the file stays valid.
    ascii.replace("encoding='ISO-8859-1'", "encoding='US-ASCII'");
    // Looks for the first byte outside ASCII, the one the refusal has to name. The cast to uchar
    // matters where char is signed: 0xC9 would read as -55 and pass for ASCII.
    qsizetype accent = 0;
    while (accent < ascii.size() && uchar(ascii.at(accent)) < 0x80)
        ++accent;
    ASSERT_LT(accent, ascii.size());
    // Lines count from 1, so the line is the number of line feeds before the byte, plus one.
    const int accentLine = int(ascii.left(accent).count('\n')) + 1;
    // For the byte 0xC9, arg() gives "0xc9", toUpper() "0XC9" and the last replacement "0xC9":
    // capitals for the digits, but a small x.
    const QString accentByte =
        QStringLiteral("0x%1").arg(uint(uchar(ascii.at(accent))), 2, 16).toUpper().replace("0X", "0x");
    // A byte the code page such files are written in leaves undefined, on the accent's line.
    QByteArray undefined = latin1;
    // One byte replaces another, so no line moves. The escape \xC9 ends before the g only because
    // g is no hexadecimal digit; a name going on with a letter from a to f would be swallowed by
    // it.
    undefined[undefined.indexOf("\xC9glise")] = '\x81';
    const QByteArray firstLine = latin1.left(latin1.indexOf("\r\n") + 2);
    // QStringEncoder writes no byte-order mark unless asked to. The declaration is changed to
    // UTF-16 as well, so that the missing mark is what remains wrong.
    auto unmarked = [&](QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding);
        return QByteArray(encoder.encode(QString::fromLatin1(latin1).replace("ISO-8859-1", "UTF-16")));
    };
    // UTF-32 BE takes four bytes for each character. For ASCII these are three zeros and the
    // character itself, so '<' becomes 00 00 00 3C.
    QByteArray utf32be;
    for (const char c : QByteArray("<?xml version=\"1.0\" encoding=\"UTF-32\"?><QUELLIS/>"))
        utf32be += QByteArray(3, '\0') + c;
    // Past the parser's bound of ten million characters for one text, comment or value.
    const QByteArray longRun(10 * 1000 * 1000 + 10, 'x');
    QByteArray longComment = latin1;
    longComment.replace("<SECTEURS>", "<!--" + longRun + "--><SECTEURS>");
    // Counted in the export before the insertion: the comment starts where <SECTEURS> stood, and
    // the run holds no line break.
    const int commentLine = int(latin1.left(latin1.indexOf("<SECTEURS>")).count('\n')) + 1;
    QByteArray longAttribute = latin1;
    // The searched text is 20 characters long, its opening quote included, so the search from
    // rowAt + 20 starts in the value and finds the closing quote. EQP_ID="7" is then followed by a
    // space and the new attribute.
    const qsizetype rowAt = longAttribute.indexOf("<EQUIPEMENT EQP_ID=\"");
    longAttribute.insert(longAttribute.indexOf('"', rowAt + 20) + 1, " EQP_NOM_LONG=\"" + longRun + '"');

    // The expected texts are fragments, searched with contains(), so a case can leave out the
    // parts of the sentence it does not check, such as the file's name or the advice at its end.
    const struct
    {
        const char* label;
        QString file;
        QString english;
        QString french;
    } cases[] = {
        {"US-ASCII declared over accented bytes", Write("ascii.xml", ascii),
         QStringLiteral("The file declares the encoding US-ASCII, but its line %1 holds the byte %2")
             .arg(accentLine)
             .arg(accentByte),
         QStringLiteral("Le fichier déclare l'encodage US-ASCII, mais sa ligne %1 contient l'octet %2")
             .arg(accentLine)
             .arg(accentByte)},
        {"ISO-8859-1 holding the byte 0x81", Write("undefined.xml", undefined),
         QStringLiteral("The file declares the encoding ISO-8859-1, but its line %1 holds the byte 0x81")
             .arg(accentLine),
         QStringLiteral("Le fichier déclare l'encodage ISO-8859-1, mais sa ligne %1 contient l'octet 0x81")
             .arg(accentLine)},
        {"an empty file", Write("empty.xml", QByteArray()), QStringLiteral("The file is empty"),
         QStringLiteral("Le fichier est vide")},
        {"a file of only its first line", Write("first.xml", firstLine),
         QStringLiteral("The file ends at line 1 before its element QUELLIS"),
         QStringLiteral("Le fichier se termine à la ligne 1 avant son élément QUELLIS")},
        {"UTF-16 LE without its mark", Write("utf16le.xml", unmarked(QStringConverter::Utf16LE)),
         QStringLiteral("encoded in UTF-16 LE without a byte-order mark"),
         QStringLiteral("encodé en UTF-16 LE sans marque d'ordre des octets")},
        {"UTF-16 BE without its mark", Write("utf16be.xml", unmarked(QStringConverter::Utf16BE)),
         QStringLiteral("encoded in UTF-16 BE without a byte-order mark"),
         QStringLiteral("encodé en UTF-16 BE sans marque d'ordre des octets")},
        {"UTF-32 BE without its mark", Write("utf32be.xml", utf32be),
         QStringLiteral("encoded in UTF-32 BE without a byte-order mark"),
         QStringLiteral("encodé en UTF-32 BE sans marque d'ordre des octets")},
        {"a comment of ten million characters", Write("comment.xml", longComment),
         QStringLiteral(
             "Line %1: a comment, a text or an attribute value there is longer than the import reads")
             .arg(commentLine),
         QStringLiteral("Ligne %1 : un commentaire, un texte ou une valeur d'attribut y est plus long")
             .arg(commentLine)},
        {"an attribute value of ten million characters", Write("attribute.xml", longAttribute),
         QStringLiteral("is longer than the import reads (10000000 characters)"),
         QStringLiteral("plus long que ce que l'import lit (10000000 caractères)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString english = Refusal(c.file, kEnglish);
        EXPECT_TRUE(english.contains(c.english)) << english.toStdString();
        const QString french = Refusal(c.file, kFrench);
        EXPECT_TRUE(french.contains(c.french)) << french.toStdString();
    }
    // Read through SQL as well, which shows that the connection still works and sees the name
    // after all these refusals.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ID = %1").arg(id)),
              QVariant(QStringLiteral("Rue de l'Église")));
}

TEST_F(ImportRefusals, AFullDiskAndAReaderHoldingTheDatabaseAreNamedWithTheDatabaseAndChangeNothing)
{
    // This network includes a row of COMMUNES, whose label is lengthened below.
    AddLabelledNetwork();
    QByteArray bytes = Exported(QStringLiteral("network.xml"));
    const QString file = Write(QStringLiteral("network.xml"), bytes);
    // A label of eight megabytes: more than the database holds now.
    const qsizetype label = bytes.indexOf("<COM_LIBELLE>") + 13;
    // The searched tag has 13 characters. Were it missing, indexOf() would give -1 and the sum 12,
    // which this check stops before the run lands inside the first line.
    ASSERT_GE(label, 13);
    // 8,388,608 characters stay under the parser's bound of ten million, so the file is read and
    // the refusal comes from the database.
    bytes.insert(label, QByteArray(8 * 1024 * 1024, 'x'));
    const QString large = Write(QStringLiteral("large.xml"), bytes);
    const QString database = QFileInfo(path).absoluteFilePath();
    const QString folder = QFileInfo(database).absolutePath();

    // The engine refuses every page past the ones the database has now: the disk is full.
    const QVariant pages = Scalar(QStringLiteral("PRAGMA page_count"));
    // In SQLite this limit belongs to the connection that sets it, not to the file. It therefore
    // goes through mdlDatabaseFunctions and not through a connection opened by the test.
    colErreurs errors;
    ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
        QStringLiteral("PRAGMA max_page_count = %1").arg(pages.toInt()), errors));
    for (const qint32 language : {kEnglish, kFrench}) {
        const QString shown = Refusal(large, language);
        const QString expected =
            language == kEnglish
                ? QStringLiteral("The database %1 could not be written: the disk of its folder %2 is full.")
                : QStringLiteral("La base de données %1 n'a pas pu être écrite : le disque de son dossier %2 "
                                 "est plein.");
        // Both paths go in with one call of arg(), which does not look for markers in the text it
        // has just inserted: a folder with %2 in its name stays as it is.
        EXPECT_TRUE(shown.contains(expected.arg(database, folder))) << shown.toStdString();
        // Under its own number, told by the engine's code.
        bool diskFull = false;
        // A single record must carry both the number and the database's path; two records with one
        // each would not do.
        for (const auto& record : display.records())
            diskFull =
                diskFull || (record.number == vb::errDiskFull && record.description.contains(database));
        EXPECT_TRUE(diskFull);
    }
    // Lifts the limit again, since the last import of this test has to write to the same database.
    ASSERT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(QStringLiteral("PRAGMA max_page_count = 1073741823"),
                                                         errors));

    // Another program's write transaction keeps the import from taking the write lock.
    {
        // A connection under its own name is a separate client to SQLite, so its locks bind the
        // application's connection as another program's would. The inner block destroys it and its
        // query before removeDatabase(), which must not run while either is alive.
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        reader.setDatabaseName(path);
        ASSERT_TRUE(reader.open());
        QSqlQuery q(reader);
        // IMMEDIATE takes the write lock at once, without waiting for a first write. Others may
        // still read, so the import gets as far as its own attempt to write.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        for (const qint32 language : {kEnglish, kFrench}) {
            const QString shown = Refusal(file, language);
            const QString expected =
                language == kEnglish
                    ? QStringLiteral("The database %1 is in use by another program")
                    : QStringLiteral("La base de données %1 est utilisée par un autre programme");
            EXPECT_TRUE(shown.contains(expected.arg(database))) << shown.toStdString();
        }
        q.finish();
        EXPECT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        reader.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));

    // Another program's exclusive lock keeps the import from even counting the results.
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(path);
        ASSERT_TRUE(holder.open());
        QSqlQuery q(holder);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        for (const qint32 language : {kEnglish, kFrench}) {
            const QString shown = Refusal(file, language);
            // Longer than the sentence expected for the write lock, which is contained in this
            // one: the words after the comma tell the two refusals apart.
            const QString expected =
                language == kEnglish
                    ? QStringLiteral("The database %1 is in use by another program, which holds it locked")
                    : QStringLiteral(
                          "La base de données %1 est utilisée par un autre programme, qui la tient "
                          "verrouillée");
            EXPECT_TRUE(shown.contains(expected.arg(database))) << shown.toStdString();
        }
        // Refused before its question: the answers given for it stay unused.
        testsupport::prompts().clear();
        EXPECT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        holder.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    // The same file imports once the locks are gone, so the refusals above came from the locks and
    // not from its content.
    EXPECT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
}

TEST_F(ImportRefusals, ALoneQuoteInAnInstructionOfTheSubsetAndTextSpellingTagsInIso2022JpImport)
{
    const QString spelled = SpellingAClosingTag();
    ASSERT_FALSE(spelled.isEmpty());
    const qint32 id = AddRepeater(QStringLiteral("0A15000000F6"), spelled);
    const QByteArray utf8 = Exported(QStringLiteral("utf8.xml"), QStringLiteral("UTF-8"));
    QByteArray jis;
    // The declaration is changed on a copy before the conversion, so that it agrees with the bytes
    // that come out.
    ASSERT_TRUE(platform::utf8ToEncodingWithReferences(
        QByteArray(utf8).replace("encoding='UTF-8'", "encoding='ISO-2022-JP'"), "ISO-2022-JP", jis));
    // Checks the premise: if the name came out in any other form, the import would succeed without
    // meeting the difficult bytes.
    ASSERT_TRUE(jis.contains("</COMMUNES>X"));
    const int lineEnd = utf8.indexOf("\r\n");
    // One quote each, which no other pairs with; a comment over two lines keeps the lines counted.
    const auto withSubset = [&](const QByteArray& subset) {
        return utf8.left(lineEnd) + "\r\n<!DOCTYPE QUELLIS SYSTEM \"" +
               mdlImportExportXML::GetDtdUri().toLatin1() + "\" [" + subset + "]>" + utf8.mid(lineEnd);
    };
    const QByteArray quoted = withSubset("<?note it's the subset?>");
    const QByteArray doubleQuoted = withSubset("<?note the \" mark?>");
    const QByteArray commented = withSubset("<!-- the user's\r\nnote -->");
    const struct
    {
        const char* label;
        QByteArray bytes;
    } cases[] = {{"ISO-2022-JP text whose bytes spell a closing tag", jis},
                 {"a processing instruction of the subset with a lone apostrophe", quoted},
                 {"a processing instruction of the subset with a lone double quote", doubleQuoted},
                 {"a comment of the subset with a lone apostrophe", commented}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Overwritten before each import, so the name read back below can come only from the file
        // just imported.
        Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_NOM = 'changed' WHERE EQP_ID = %1").arg(id));
        ASSERT_TRUE(ImportFrom(Write(QStringLiteral("valid.xml"), c.bytes)))
            << ShownDescriptions().join('\n').toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ID = %1").arg(id)),
                  QVariant(spelled));
    }
    // A row the DTD refuses after such a subset is said on its own line.
    QByteArray refused = withSubset("<!-- the user's\r\nnote -->");
    const qsizetype row = refused.indexOf("<EQUIPEMENT ");
    ASSERT_GE(row, 0);
    refused.insert(refused.indexOf('>', row) + 1, "<BAD/>");
    // The count includes the line break inside the subset's comment. A reader that dropped the
    // comment together with its break would report one line too few.
    const int line = int(refused.left(row).count('\n')) + 1;
    const QString shown = Refusal(Write(QStringLiteral("refused.xml"), refused), kEnglish);
    EXPECT_TRUE(shown.contains(QStringLiteral("Line %1, EQUIPEMENT").arg(line))) << shown.toStdString();
}

// The parser reads the subset without its comments and processing instructions: one it would
// refuse is refused by its line, before the file is rewritten or anything imported.
TEST_F(ImportRefusals, ACommentOrInstructionOfTheSubsetThatNoParserTakesIsRefusedByItsLine)
{
    const QByteArray utf8 = Exported(QStringLiteral("utf8.xml"), QStringLiteral("UTF-8"));
    const int lineEnd = utf8.indexOf("\r\n");
    const struct
    {
        const char* label;
        QByteArray subset;
        QString english;
        QString french;
    } cases[] = {
        {"an XML declaration in the subset", "\r\n<?xml version='1.0'?>",
         QStringLiteral("Line 3: a processing instruction of the document type is named \"xml\""),
         QStringLiteral("Ligne 3 : une instruction de traitement du type de document est nommée « xml »")},
        {"an XML declaration in capitals", "<?XML version='1.0'?>",
         QStringLiteral("Line 2: a processing instruction of the document type is named \"XML\""),
         QStringLiteral("Ligne 2 : une instruction de traitement du type de document est nommée « XML »")},
        {"an instruction without a name", "\r\n\r\n<? note?>",
         QStringLiteral("Line 4: a processing instruction of the document type is named \"\""),
         QStringLiteral("Ligne 4 : une instruction de traitement du type de document est nommée «  »")},
        {"a comment holding two dashes", "\r\n<!-- a -- b -->",
         QStringLiteral("Line 3: a comment of the document type holds \"--\""),
         QStringLiteral("Ligne 3 : un commentaire du type de document contient « -- »")},
        {"a comment ending in a dash", "<!-- the user's note --->",
         QStringLiteral("Line 2: a comment of the document type holds \"--\" or ends in \"-\""),
         QStringLiteral("Ligne 2 : un commentaire du type de document contient « -- » ou finit par « - »")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The document type points elsewhere on purpose: had the import put in its own, the bytes
        // compared at the end of the loop would differ.
        const QByteArray bytes = utf8.left(lineEnd) +
                                 "\r\n<!DOCTYPE QUELLIS SYSTEM \"file:///elsewhere/other.dtd\" [" + c.subset +
                                 "]>" + utf8.mid(lineEnd);
        const QString file = Write(QStringLiteral("subset.xml"), bytes);
        const QString english = Refusal(file, kEnglish);
        EXPECT_TRUE(english.contains(c.english)) << english.toStdString();
        const QString french = Refusal(file, kFrench);
        EXPECT_TRUE(french.contains(c.french)) << french.toStdString();
        // Not rewritten with the installation's document type.
        EXPECT_TRUE(testsupport::readFile(file) == bytes);
    }
    // Comments and instructions the parser takes import.
    const QByteArray taken = utf8.left(lineEnd) + "\r\n<!DOCTYPE QUELLIS SYSTEM \"" +
                             mdlImportExportXML::GetDtdUri().toLatin1() +
                             "\" [<!-- a - b --><?xml-stylesheet href='x'?><?note?>]>" + utf8.mid(lineEnd);
    // The accepted neighbours of the refused forms: single dashes in a comment, a name that merely
    // begins with xml, and an instruction with nothing after its name.
    EXPECT_TRUE(ImportFrom(Write(QStringLiteral("taken.xml"), taken)))
        << ShownDescriptions().join('\n').toStdString();
}

} // namespace
} // namespace ietest
