// The interchange file's mapping of the tables and its DTD, and the look-ups of the module.
#include "InterchangeFixture.h"

#include "core/mdlMain.h"
#include "interchange/mdlImportExportXML.h"
#include "model/clsXMLElement.h"
#include "model/colXMLElements.h"
#include "platform/XmlDom.h"

namespace ietest {
namespace {

namespace xml = mdlImportExportXML;

using InterchangeFormat = InterchangeTest;

// The loop at the end holds each descriptor against the delivered database, so a mapped column
// that a table lacks fails here and not in an export.
TEST_F(InterchangeFormat, TheDescriptorsAreTheThirtyTablesInTheFilesOrderAndTheirQueriesRun)
{
    colXMLElements elements;
    colErreurs errors;
    ASSERT_TRUE(xml::InitXMLElements(elements, errors));
    ASSERT_EQ(elements.Count(), 30);
    QStringList names;
    for (const auto& element : elements.NewEnum())
        names.append(element->strTableElementName);
    // Position is checked at both ends of the list only: indexes 0 to 6 here and 26 to 29 below.
    // The nineteen names between them are held by the count of 30 and not by their order.
    EXPECT_EQ(names.mid(0, 7), QStringList({"TYPES_EQUIPEMENT", "STATUTS_EQUIPEMENT", "STATUTS_MATERIEL",
                                            "SECTEURS", "COMMUNES", "EMPLACEMENTS", "POIDS_IMPULSIONS"}));
    EXPECT_EQ(names.mid(26),
              QStringList({"CIVILITES", "TYPES_ENERGIE", "MODELES_MATERIEL", "ACCESS_LEVELS"}));

    // Asserted, since the checks below dereference it.
    const auto meters = elements.Item(QStringLiteral("MATERIELS"));
    ASSERT_TRUE(meters);
    EXPECT_EQ(meters->strRowElementName, QStringLiteral("MATERIEL"));
    // With the 34 child elements below, a meter maps 45 columns.
    EXPECT_EQ(meters->colAttributes->Count(), 11);
    EXPECT_EQ(meters->colElements->Count(), 34);
    EXPECT_EQ(meters->colElements->values().last(), QStringLiteral("MTS_ZQK_INDEX"));
    // The meters' query names its columns one by one, so a column added to the mapping has to be
    // added to the query as well. Only the start of the text is compared.
    EXPECT_TRUE(meters->strQueryString.startsWith(QStringLiteral("SELECT MTS_ID, MTS_MFX_EQP_ID,")));
    EXPECT_EQ(elements.Item(QStringLiteral("ZENTORS"))->strQueryString,
              QStringLiteral("SELECT * FROM ZENTORS"));
    // The element name and the table name differ here by the final S, so the query can't be
    // derived from the element name.
    EXPECT_EQ(elements.Item(QStringLiteral("POIDS_IMPULSIONS"))->strQueryString,
              QStringLiteral("SELECT * FROM POIDS_IMPULSION"));
    // With no attribute, whatever is mapped for this table travels as child elements.
    EXPECT_EQ(elements.Item(QStringLiteral("ZENTORS"))->colAttributes->Count(), 0);
    // Index 13 is the fourteenth element. The comparison is case-sensitive, so the lower-case o in
    // QoS has to stay.
    EXPECT_EQ(elements.Item(QStringLiteral("EQUIPEMENTS"))->colElements->values().at(13),
              QStringLiteral("EQP_SDP_F_MIN_QoS"));
    EXPECT_FALSE(
        elements.Item(QStringLiteral("EQUIPEMENTS"))->colElements->Contains(QStringLiteral("EQP_NEXT")));
    // The column is spelled with one S in ACCES, unlike the table's element name.
    EXPECT_EQ(elements.Item(QStringLiteral("ACCESS_LEVELS"))->colAttributes->values(),
              QStringList{QStringLiteral("ACCES_LEVEL_ID")});

    // Every query reads its table of the delivered database, with each mapped column.
    for (const auto& element : elements.NewEnum()) {
        // Field names are looked up without moving to a row, so the check doesn't ask for any
        // content.
        Recordset rs;
        ASSERT_TRUE(mdlDatabaseFunctions::XMLGetDatabaseValues(element->strQueryString, rs, errors))
            << element->strQueryString.toStdString() << errors.GetString().toStdString();
        for (const QString& column : element->colAttributes->values() + element->colElements->values())
            EXPECT_TRUE(rs.HasField(column)) << column.toStdString();
    }
}

// SECTEURS is the fourth descriptor, so filling stops there: the three before it are already added
// and nothing is rolled back.
TEST_F(InterchangeFormat, ATableElementNameAlreadyHeldIsRecordedAndTheEarlierDescriptorsStay)
{
    colXMLElements elements;
    colErreurs errors;
    // The query and the row name are dummies, so the clash comes from the table element name
    // alone.
    elements.Add(QStringLiteral("SELECT 1"), QStringLiteral("SECTEURS"), QStringLiteral("X"));
    EXPECT_FALSE(xml::InitXMLElements(elements, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 457);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlImportExportXML"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitXMLElements"));
    EXPECT_EQ(elements.Count(), 4); // the one given and the three before SECTEURS
}

TEST_F(InterchangeFormat, TheDtdHas355AsciiLinesEndedByCrLfInTheDeclaredOrder)
{
    const QString dtd = File(QStringLiteral("written.dtd"));
    colErreurs errors;
    ASSERT_TRUE(xml::WriteXMLDtd(dtd, errors)) << errors.GetString().toStdString();
    const QByteArray bytes = testsupport::readFile(dtd);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    // The text ends with a line feed, so the split leaves one empty piece after it. It is taken
    // off before the lines are counted, and each remaining line still carries its carriage return.
    EXPECT_TRUE(lines.takeLast().isEmpty());
    ASSERT_EQ(lines.size(), 355);
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r')) << line.toStdString();
        // Without the cast, a byte from 0x80 up would be negative where char is signed and would
        // pass the comparison.
        for (char c : line)
            ASSERT_TRUE(uchar(c) < 0x80) << line.toStdString();
    }
    EXPECT_TRUE(
        lines.at(0).startsWith("<!ELEMENT QUELLIS (TYPES_EQUIPEMENT,STATUTS_EQUIPEMENT,STATUTS_MATERIEL,"
                               "SECTEURS,COMMUNES,EMPLACEMENTS,POIDS_IMPULSIONS?,"));
    EXPECT_TRUE(lines.at(0).endsWith("TYPES_ENCODER?,ENCODER_UNITS?,ACCESS_LEVELS?)>\r"));
    EXPECT_EQ(lines.mid(1, 5), QList<QByteArray>({"<!ELEMENT TYPES_EQUIPEMENT (TYPE_EQUIPEMENT+)>\r",
                                                  "<!ELEMENT TYPE_EQUIPEMENT (TEQ_LIBELLE?)>\r",
                                                  "<!ATTLIST TYPE_EQUIPEMENT TEQ_ID (1|2|3|4) #REQUIRED>\r",
                                                  "<!ELEMENT TEQ_LIBELLE (#PCDATA)>\r",
                                                  "<!ELEMENT STATUTS_EQUIPEMENT (STATUT_EQUIPEMENT*)>\r"}));
    // No occurrence mark follows SECTEUR, so a valid file holds exactly one sector.
    EXPECT_TRUE(lines.contains("<!ELEMENT SECTEURS (SECTEUR)>\r"));
    // XML allows one declaration per element type, so a name written a second time would make the
    // DTD invalid.
    EXPECT_EQ(bytes.count("<!ELEMENT ZQK_RADIO_ADDRESS (#PCDATA)>"), 1);
    const int first = lines.indexOf("<!ATTLIST EQUIPEMENT EQP_COM_ID CDATA #REQUIRED>\r");
    // A missing line gives -1, which would turn the look-up below into index 4.
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.at(first + 5), QByteArray("<!ATTLIST EQUIPEMENT EQP_TEQ_ID (1|2|3|4) #REQUIRED>\r"));

    // An existing file is replaced.
    testsupport::writeFile(dtd, "old");
    ASSERT_TRUE(xml::WriteXMLDtd(dtd, errors));
    // Comparing all the bytes shows that the old text was not kept in front of the new, and that a
    // second write gives the same output.
    EXPECT_EQ(testsupport::readFile(dtd), bytes);
}

// One error collection serves both calls, so the second failure is item 2, counted from 1.
TEST_F(InterchangeFormat, ADtdWithoutPathOrFolderIsRecordedAndWritesNothing)
{
    colErreurs errors;
    EXPECT_FALSE(xml::WriteXMLDtd(QString(), errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 0);
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Invalid path"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("WriteXMLDtd"));

    const QString missing = File(QStringLiteral("no/such/folder/x.dtd"));
    EXPECT_FALSE(xml::WriteXMLDtd(missing, errors));
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(2)->szModule(), QStringLiteral("mdlImportExportXML"));
    EXPECT_EQ(errors.Item(2)->szFonction(), QStringLiteral("WriteXMLDtd"));
    // The missing folder is not created on the way.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(InterchangeFormat, TheDtdLiesInTheInstallationFolderUnderTheVersion)
{
    EXPECT_EQ(xml::GetDtdPath(), mdlMain::GetInstallFolder() + QStringLiteral("/OrvalisMonitor") +
                                     mdlMain::GetVersion(false) + ".dtd");
    // The version is spelled out here, so this literal has to change with the program's version.
    EXPECT_TRUE(xml::GetDtdPath().endsWith(QStringLiteral("/OrvalisMonitor4.5.3.dtd")));
}

TEST_F(InterchangeFormat, MembershipLooksForTheTextAmongTheListOnly)
{
    const QVariant ids = QStringList{QStringLiteral("12"), QStringLiteral("40")};
    EXPECT_TRUE(xml::IsValueInArray(ids, QStringLiteral("40")));
    // "4" is part of "40", so a search by substring would wrongly find it.
    EXPECT_FALSE(xml::IsValueInArray(ids, QStringLiteral("4")));
    EXPECT_FALSE(xml::IsValueInArray(QVariant(), QStringLiteral("40")));
    // A plain text is not a list, so even an equal value is not found.
    EXPECT_FALSE(xml::IsValueInArray(QVariant(QStringLiteral("40")), QStringLiteral("40")));
}

TEST_F(InterchangeFormat, TheRootIsFoundPastTheDocumentTypeAndChildrenByTheirExactName)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<!DOCTYPE QUELLIS SYSTEM \"x.dtd\"><QUELLIS><!--c--><SECTEURS/>"
                                           "<COMMUNES/></QUELLIS>")));
    colErreurs errors;
    const platform::XmlNode root = xml::GetDomDocumentNode(QStringLiteral("QUELLIS"), doc, errors);
    ASSERT_TRUE(root);
    // The document type node bears the name QUELLIS too, so only the node type tells that the root
    // was returned.
    EXPECT_EQ(root.nodeType(), platform::XmlNodeType::Element);
    EXPECT_FALSE(xml::GetDomDocumentNode(QString(), doc, errors));
    EXPECT_FALSE(xml::GetDomDocumentNode(QStringLiteral("quellis"), doc, errors));

    EXPECT_EQ(xml::GetXMLNodeChildByNodeName(QStringLiteral("COMMUNES"), root, errors).nodeName(),
              QStringLiteral("COMMUNES"));
    // Comments bear this name in the DOM, so the look-up goes through child nodes of other kinds
    // than elements as well.
    EXPECT_EQ(xml::GetXMLNodeChildByNodeName(QStringLiteral("#comment"), root, errors).nodeType(),
              platform::XmlNodeType::Comment);
    EXPECT_FALSE(xml::GetXMLNodeChildByNodeName(QStringLiteral("communes"), root, errors));
    EXPECT_FALSE(xml::GetXMLNodeChildByNodeName(QStringLiteral("ZENTORS"), root, errors));
    EXPECT_FALSE(xml::GetXMLNodeChildByNodeName(QString(), root, errors));
    // An empty or unknown name gives a null node and records nothing, so callers have to test the
    // node and not the error collection.
    EXPECT_EQ(errors.Count(), 0);
}

} // namespace
} // namespace ietest
