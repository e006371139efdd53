// The interchange under bad and large files: faulty files refused by name with the database and
// the user's file as they were, a large network round trip, the import's bound kept by the export,
// and exports and the DTD onto a full file system.
#include "InterchangeFixture.h"

#include "core/mdlResources.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFunctionsDatabase.h"
#include "interchange/ImportChecks.h"
#include "interchange/mdlExportTSV.h"
#include "interchange/mdlImportExportXML.h"
#include "model/clsConcentrateur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/XmlDom.h"
#include "support/FakePromptService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <iostream>

namespace ietest {
namespace {

namespace xml = mdlImportExportXML;

// The base fixture for the tests below. It stores one small valid network, and a test alters the
// export of that network in one spot, so that a refusal can only come from that spot. FullDisk
// derives from it to run the exports on a file system with no room left.
class ImportFaults : public InterchangeTest
{
protected:
    // The order follows the keys: the path names the gateway and the module, the hop names the
    // path and the repeater, so each row exists before another refers to it. The meter takes input
    // A of the module, which leaves input B free for the cases that move a meter.
    void SetUp() override
    {
        InterchangeTest::SetUp();
        gateway = AddConcentrateur(QStringLiteral("00C8000000A1"), QStringLiteral("gateway"));
        repeater = AddRepeater(QStringLiteral("0A15000000F5"), QStringLiteral("repeater"));
        module = AddModule(QStringLiteral("00052A100007"), QStringLiteral("module"));
        AddMeter(module, QStringLiteral("A"), QStringLiteral("meter"));
        route = AddPath(gateway, module, -61, true);
        AddHop(route, repeater, 1, -70);
        // A history line with a key of its own gives the key cases a HISTORIQUE element to alter
        // without touching a device or a path that other rows refer to.
        Exec(QStringLiteral("INSERT INTO HISTORIQUES (HIS_EQP_ID, HIS_ADRESSE_RADIO) VALUES (?, 'old')"),
             {Param(adInteger, repeater)});
    }
    void TearDown() override
    {
        // The bound belongs to the process, not to the fixture, so one set by a test would still
        // hold in the next. It is cleared here even when a test stopped half way at a failed
        // assertion.
        platform::setXmlFileBound(0);
        InterchangeTest::TearDown();
    }

    // The current export changed through its DOM, written as UTF-8.
    QByteArray Changed(const std::function<void(platform::XmlDocument&)>& change)
    {
        // The database is exported afresh on each call, so the result reflects the rows stored at
        // that moment. Tests build their case lists first and take the database bytes to compare
        // with afterwards.
        platform::XmlDocument doc;
        EXPECT_TRUE(doc.loadBytes(Exported(QStringLiteral("base.xml"))));
        change(doc);
        // The root element alone is serialised, so whatever the export wrote before it is gone,
        // and a declaration naming UTF-8 is put in front to match the bytes. Without it the
        // accented or special characters of a changed file could be read in another encoding.
        return "<?xml version='1.0' encoding='UTF-8'?>\r\n" + doc.documentElement().xmlUtf8();
    }
    static void SetText(platform::XmlDocument& doc, const QString& xpath, const QString& text)
    {
        // The check on the node matters because an XPath that matches nothing would leave the
        // export as it was. The assertion returns from this helper only; the test goes on and then
        // also reports that the unaltered file was imported.
        platform::XmlNode node = doc.selectSingleNode(xpath);
        ASSERT_FALSE(node.isNull()) << xpath.toStdString();
        node.setText(text);
    }
    static void SetAttribute(platform::XmlDocument& doc, const QString& xpath, const QString& name,
                             const QString& value)
    {
        // Keys and references are attributes in the export, other columns are child elements,
        // which is why there are two helpers. An empty value leaves the attribute in place with no
        // text; it does not remove it.
        platform::XmlNode node = doc.selectSingleNode(xpath);
        ASSERT_FALSE(node.isNull()) << xpath.toStdString();
        node.setAttribute(name, value);
    }
    // The refusal shown, in that language, when the file of those bytes is imported: one window,
    // the import refused.
    QString RefusedIn(qint32 language, const QByteArray& bytes)
    {
        // The language is set before the import because the texts are made while it runs. 1033 is
        // English and 1036 French, the Windows language identifiers; 1033 is put back right after
        // the import so that the rest of the test runs in English.
        mdlResources::lngLanguageID = language;
        const QString file = testsupport::writeFile(File(QStringLiteral("refused.xml")), bytes);
        // Windows shown by an earlier import are dropped, so that the count of one and the text
        // returned belong to this file alone.
        display.shown.clear();
        EXPECT_FALSE(ImportFrom(file));
        mdlResources::lngLanguageID = 1033;
        EXPECT_EQ(display.shown.size(), 1);
        return ShownDescriptions().join('\n');
    }
    // The model loads from the database as the start-up loads it.
    bool ProgramStarts()
    {
        // The collections are created anew before each load, so a test may call this again and
        // again. It also means that any collection a test fetched earlier is no longer the
        // program's current one afterwards; a test that compares such objects must do so before it
        // calls this again.
        mdlFunctions::CreateGlobalCollections();
        colFlexGrids grids;
        colErreurs errors;
        const bool ok = mdlCollectionsFunctions::InitAllCollections(grids, errors);
        // The load's outcome is both recorded as an expectation and returned: callers that cannot
        // go on without a loaded network wrap the call in ASSERT_TRUE, the others let the test
        // continue.
        EXPECT_TRUE(ok) << errors.GetString().toStdString();
        return ok;
    }

    // Keys the database gave the rows of SetUp. They build the XPaths that pick a row in the
    // export and the row names expected in the refusals, so no test relies on fixed numbers for
    // them.
    qint32 gateway = 0;
    qint32 repeater = 0;
    qint32 module = 0;
    qint32 route = 0;
};

// The decimal text of a key, as it stands in the file's attributes and in the refusal's row name,
// for example "EQP_ID " followed by the number.
QString Id(qint32 id)
{
    return QString::number(id);
}

// Each case changes one thing in a good export and expects one window that names the place. The
// import must then have left no trace: the database bytes and the file bytes are equal to those
// before, nothing was cleared or reloaded, and the program still loads its network.
TEST_F(ImportFaults, FaultyFilesAreRefusedByTableKeyColumnAndValueLeavingDatabaseAndFileAsTheyWere)
{
    const QString bound = QString::number(ImportChecks::kMaxImportedKey);
    // The first key beyond the accepted range, 2000000001 with the bound of 2000000000 that the
    // messages quote. It still fits 32 bits, whose largest value is 2147483647, so it is refused
    // by the rule on keys and not because the number cannot be held.
    const QString past = QString::number(ImportChecks::kMaxImportedKey + 1);
    const QString moduleRow = QStringLiteral("//EQUIPEMENT[@EQP_ID='%1']").arg(module);
    const QString repeaterRow = QStringLiteral("//EQUIPEMENT[@EQP_ID='%1']").arg(repeater);
    // The entries of the last field are looked for one by one as parts of the text shown, in no
    // fixed order. Many cases add a piece of the reason after the value, which tells apart
    // refusals that name the same column.
    struct Case
    {
        const char* label;
        QByteArray file;
        QStringList named; // table, key, column, value
    };
    // The ranges behind the first cases: 16 bits hold -32768 to 32767, so 33000, -40000 and 70000
    // fall outside; 4294967296 is 2 to the power 32, which cut down to 32 bits would become 0 and
    // pass for a small number. The reference cases use ids such as 99 or 88888 that no row of the
    // file has, while the cases on a device's kind use ids that do exist.
    const QList<Case> cases = {
        {"customer number past 16 bits",
         Changed([&](auto& d) { SetText(d, QStringLiteral("//CONCENTRATEUR/CCR_NUM_CLIENT"), "33000"); }),
         {"CONCENTRATEURS", "CCR_EQP_ID " + Id(gateway), "CCR_NUM_CLIENT", "33000"}},
        {"hop count past 16 bits",
         Changed([&](auto& d) { SetText(d, moduleRow + "/EQP_SDP_MAX_HOP", "-40000"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(module), "EQP_SDP_MAX_HOP", "-40000"}},
        {"hop level past 16 bits",
         Changed([&](auto& d) { SetText(d, QStringLiteral("//CHEMIN_REPETEUR/CRP_NIVEAU"), "70000"); }),
         {"CHEMIN_REPETEUR", "CRP_CHR_ID " + Id(route), "CRP_NIVEAU", "70000"}},
        {"a number past 32 bits",
         Changed([&](auto& d) { SetAttribute(d, moduleRow, "EQP_STA_ID", "4294967296"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(module), "EQP_STA_ID", "4294967296"}},
        {"a key at the counter's end",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//HISTORIQUE"), "HIS_ID", "2147483647"); }),
         {"HISTORIQUES", "HIS_ID 2147483647", "HIS_ID", "2147483647"}},
        {"a key past the bound",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//HISTORIQUE"), "HIS_ID", past); }),
         {"HISTORIQUES", "HIS_ID " + past, "HIS_ID", past}},
        {"a negative key",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//HISTORIQUE"), "HIS_ID", "-5"); }),
         {"HISTORIQUES", "HIS_ID -5", "HIS_ID", "-5"}},
        {"a device key past the bound",
         Changed([&](auto& d) { SetAttribute(d, moduleRow, "EQP_ID", "2147483647"); }),
         {"EQUIPEMENTS", "EQP_ID 2147483647", "EQP_ID", "2147483647"}},
        {"no such sector",
         Changed([&](auto& d) { SetAttribute(d, moduleRow, "EQP_SCT_ID", "99"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(module), "EQP_SCT_ID", "99", "sector"}},
        {"an end module without its device",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//MODULE_FINAL"), "MFX_EQP_ID", "88888"); }),
         {"MODULES_FINAUX", "MFX_EQP_ID 88888", "MFX_EQP_ID", "88888", "device"}},
        {"a meter without its module",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//MATERIEL"), "MTS_MFX_EQP_ID", "77777"); }),
         {"MATERIELS", "MTS_ID ", "MTS_MFX_EQP_ID", "77777", "end module"}},
        {"a path whose parent is no concentrator or hub",
         Changed([&](auto& d) {
             // The module is a device of the file, so the reference itself resolves. What is
             // refused is its kind: a path starts at a concentrator or a hub.
             SetAttribute(d, QStringLiteral("//CHEMIN_RESEAU"), "CHR_CCR_EQP_ID", QString::number(module));
         }),
         {"CHEMIN_RESEAU", "CHR_ID " + Id(route), "CHR_CCR_EQP_ID", Id(module), "parent"}},
        {"a path ending on a concentrator",
         Changed([&](auto& d) {
             // The path's start and end become the same gateway here. The reason expected is about
             // the end's kind, which must be an end module or a hub.
             SetAttribute(d, QStringLiteral("//CHEMIN_RESEAU"), "CHR_MFX_EQP_ID", QString::number(gateway));
         }),
         {"CHEMIN_RESEAU", "CHR_ID " + Id(route), "CHR_MFX_EQP_ID", Id(gateway), "end module or hub"}},
        {"a path ending on a repeater",
         Changed([&](auto& d) {
             // A repeater may stand on a path as a hop, but not as its end.
             SetAttribute(d, QStringLiteral("//CHEMIN_RESEAU"), "CHR_MFX_EQP_ID", QString::number(repeater));
         }),
         {"CHEMIN_RESEAU", "CHR_ID " + Id(route), "CHR_MFX_EQP_ID", Id(repeater), "end module or hub"}},
        {"a concentrator row on a repeater",
         Changed([&](auto& d) {
             // The row in the concentrators' table now points at a device that exists but is a
             // repeater. A row in a kind's own table must belong to a device of that kind; the
             // next two cases turn the same rule round for repeaters and end modules.
             SetAttribute(d, QStringLiteral("//CONCENTRATEUR"), "CCR_EQP_ID", QString::number(repeater));
         }),
         {"CONCENTRATEURS", "CCR_EQP_ID " + Id(repeater), "CCR_EQP_ID", Id(repeater), "concentrator device"}},
        {"a repeater row on an end module",
         Changed([&](auto& d) {
             SetAttribute(d, QStringLiteral("//REPETEUR"), "RPT_EQP_ID", QString::number(module));
         }),
         {"REPETEURS", "RPT_EQP_ID " + Id(module), "RPT_EQP_ID", Id(module), "repeater device"}},
        {"an end-module row on a concentrator",
         Changed([&](auto& d) {
             // The end module's row is moved to the gateway, so the key the refusal names is the
             // gateway's, the one read in the file, not the module's.
             SetAttribute(d, QStringLiteral("//MODULE_FINAL"), "MFX_EQP_ID", QString::number(gateway));
         }),
         {"MODULES_FINAUX", "MFX_EQP_ID " + Id(gateway), "MFX_EQP_ID", Id(gateway), "end-module device"}},
        {"no such town",
         Changed([&](auto& d) { SetAttribute(d, moduleRow, "EQP_COM_ID", "99"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(module), "EQP_COM_ID", "99", "town"}},
        {"no such status",
         Changed([&](auto& d) { SetAttribute(d, moduleRow, "EQP_STA_ID", "99"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(module), "EQP_STA_ID", "99", "status"}},
        {"no such round",
         Changed([&](auto& d) { SetAttribute(d, moduleRow, "EQP_TRN_ID", "99"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(module), "EQP_TRN_ID", "99", "round"}},
        {"no such site",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//MODULE_FINAL"), "MFX_EPL_ID", "99"); }),
         {"MODULES_FINAUX", "MFX_EQP_ID " + Id(module), "MFX_EPL_ID", "99", "site"}},
        {"no such meter status",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//MATERIEL"), "MTS_STM_ID", "99"); }),
         {"MATERIELS", "MTS_ID ", "MTS_STM_ID", "99", "meter status"}},
        {"a hop without its path",
         Changed(
             [&](auto& d) { SetAttribute(d, QStringLiteral("//CHEMIN_REPETEUR"), "CRP_CHR_ID", "66666"); }),
         {"CHEMIN_REPETEUR", "CRP_CHR_ID 66666", "CRP_CHR_ID", "66666", "path"}},
        // A hop's device relays: the radio goes through no other.
        {"a hop on the path's own plain end module",
         Changed([&](auto& d) {
             // The single hop is moved from the repeater to the module the path ends on. Another
             // end module would be accepted there, as AHopOnAnotherEndModuleImports shows; only
             // the path's own end is excluded.
             SetAttribute(d, QStringLiteral("//CHEMIN_REPETEUR"), "CRP_EQP_ID", QString::number(module));
         }),
         {"CHEMIN_REPETEUR", "CRP_CHR_ID " + Id(route), "CRP_EQP_ID", Id(module), "path's own end module"}},
        {"a hop on a concentrator",
         Changed([&](auto& d) {
             // The gateway is the path's start and a device of the file, yet its kind cannot
             // relay, so the message lists the kinds that can.
             SetAttribute(d, QStringLiteral("//CHEMIN_REPETEUR"), "CRP_EQP_ID", QString::number(gateway));
         }),
         {"CHEMIN_REPETEUR", "CRP_CHR_ID " + Id(route), "CRP_EQP_ID", Id(gateway),
          "a repeater, a hub or an end module"}},
        {"an end module of no family",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//MODULE_FINAL"), "MFX_FMF_ID", "9999"); }),
         {"MODULES_FINAUX", "MFX_EQP_ID " + Id(module), "MFX_FMF_ID", "9999", "family"}},
        {"a concentrator of no family",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//CONCENTRATEUR"), "CCR_FMC_ID", "9999"); }),
         {"CONCENTRATEURS", "CCR_EQP_ID " + Id(gateway), "CCR_FMC_ID", "9999", "family"}},
        {"two devices on one radio address",
         Changed([&](auto& d) {
             // The repeater is given the module's address in lower case, 00052a100007 against
             // 00052A100007, so the two count as one address whatever the case of the letters. The
             // row named is the one with the higher key, hence the qMax in the expected text.
             SetText(d, QStringLiteral("//EQUIPEMENT[@EQP_ID='%1']/EQP_ADRESSE_RADIO").arg(repeater),
                     "00052a100007");
         }),
         {"EQUIPEMENTS", "EQP_ID " + Id(qMax(module, repeater)), "EQP_ADRESSE_RADIO", "radio address"}},
        // A radio address the program never stores: the device could not be reached.
        {"an empty radio address",
         Changed([&](auto& d) { SetText(d, repeaterRow + "/EQP_ADRESSE_RADIO", ""); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(repeater), "EQP_ADRESSE_RADIO", "12 hexadecimal digits"}},
        {"a radio address of 11 digits",
         Changed([&](auto& d) { SetText(d, repeaterRow + "/EQP_ADRESSE_RADIO", "0A15000000F"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(repeater), "EQP_ADRESSE_RADIO", "\"0A15000000F\"", "12 hexadecimal"}},
        {"a radio address of 13 digits",
         Changed([&](auto& d) { SetText(d, repeaterRow + "/EQP_ADRESSE_RADIO", "0A15000000F50"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(repeater), "EQP_ADRESSE_RADIO", "0A15000000F50", "12 hexadecimal"}},
        {"a radio address with a letter past F",
         Changed([&](auto& d) { SetText(d, repeaterRow + "/EQP_ADRESSE_RADIO", "0A15000000G5"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(repeater), "EQP_ADRESSE_RADIO", "0A15000000G5", "12 hexadecimal"}},
        {"a radio address between blanks",
         Changed([&](auto& d) { SetText(d, repeaterRow + "/EQP_ADRESSE_RADIO", " 0A15000000F5 "); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(repeater), "EQP_ADRESSE_RADIO", "\" 0A15000000F5 \"",
          "12 hexadecimal"}},
        {"a radio address between line breaks",
         Changed([&](auto& d) { SetText(d, moduleRow + "/EQP_ADRESSE_RADIO", "\r\n00052A100007\r\n"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(module), "EQP_ADRESSE_RADIO", "12 hexadecimal"}},
        {"no radio address",
         Changed([&](auto& d) {
             // The element is taken out altogether, where an earlier case only empties it. Both
             // must end in the same refusal, since a device without an address element is no more
             // reachable than one whose address is blank.
             platform::XmlNode address = d.selectSingleNode(repeaterRow + "/EQP_ADRESSE_RADIO");
             ASSERT_FALSE(address.isNull());
             address.parentNode().removeChild(address);
         }),
         {"EQUIPEMENTS", "EQP_ID " + Id(repeater), "EQP_ADRESSE_RADIO", "12 hexadecimal digits"}},
        {"a number column holding text",
         Changed([&](auto& d) { SetText(d, QStringLiteral("//MODULE_FINAL/MFX_RSSI"), "strong"); }),
         {"MODULES_FINAUX", "MFX_EQP_ID " + Id(module), "MFX_RSSI", "strong"}},
        // One rule for every key the engine would number: an empty one is refused.
        {"an empty meter key",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//MATERIEL"), "MTS_ID", ""); }),
         {"Table MATERIELS, row at position 1, column MTS_ID", "a key is a whole number"}},
        {"an empty path key",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//CHEMIN_RESEAU"), "CHR_ID", ""); }),
         {"Table CHEMIN_RESEAU, row at position 1, column CHR_ID", "a key is a whole number"}},
        {"an empty town key",
         Changed([&](auto& d) { SetAttribute(d, QStringLiteral("//COMMUNE[2]"), "COM_ID", ""); }),
         {"Table COMMUNES, row at position 2, column COM_ID", "a key is a whole number"}},
        {"a Yes/No column holding a word",
         Changed([&](auto& d) { SetText(d, QStringLiteral("//MATERIEL/MTS_APPAIRE"), "oui"); }),
         {"MATERIELS", "MTS_ID ", "MTS_APPAIRE", "\"oui\"", "not a Yes/No value"}},
        {"a Yes/No column holding 256 digits",
         Changed([&](auto& d) { SetText(d, QStringLiteral("//MATERIEL/MTS_APPAIRE"), QString(256, '9')); }),
         {"MATERIELS", "MTS_ID ", "MTS_APPAIRE", QString(256, '9'), "not a Yes/No value"}},
        {"a date column holding no date",
         Changed([&](auto& d) { SetText(d, moduleRow + "/EQP_DATE_CRE", "12/31/2009"); }),
         {"EQUIPEMENTS", "EQP_ID " + Id(module), "EQP_DATE_CRE", "12/31/2009",
          "not a date of the form day/month/year hours:minutes:seconds (05/03/2008 14:07:09)"}},
    };
    // Shows that the untouched network loads. A load that fails inside the loop can then be put
    // down to the import just tried.
    ASSERT_TRUE(ProgramStarts());
    // Taken after the case list is built and the network loaded, so nothing but the imports of the
    // loop lies between this copy and the comparisons.
    const QByteArray before = DatabaseBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString file = testsupport::writeFile(File(QStringLiteral("faulty.xml")), c.file);
        display.shown.clear();
        EXPECT_FALSE(ImportFrom(file));
        // A hard assertion, since the text read next is only meaningful when there is exactly one
        // window; several would let the expected names be gathered from different messages.
        ASSERT_EQ(display.shown.size(), 1);
        const QString shown = ShownDescriptions().join('\n');
        for (const QString& name : c.named)
            EXPECT_TRUE(shown.contains(name)) << name.toStdString() << " not in: " << shown.toStdString();
        // Compared with == inside EXPECT_TRUE so that a failure does not print the two whole
        // databases, as EXPECT_EQ would.
        EXPECT_TRUE(DatabaseBytes() == before);
        // An import that succeeds may write a document type into the user's file. A refused one
        // must not have done so, hence the comparison with the very bytes written above.
        EXPECT_TRUE(testsupport::readFile(file) == c.file);
        // No import has succeeded in this test, so both counters must still be at zero. Tests that
        // begin with a good import compare with a saved count instead.
        EXPECT_EQ(reload.clears + reload.reloads, 0);
        EXPECT_TRUE(ProgramStarts());
    }
}

// A value a row cannot do without, emptied by hand: an id the program always writes, a hand-held
// viewer's radio address, a label or pulse weight the loaders read; and values their columns'
// rules refuse. Each is refused by its table, row and column in both languages.
TEST_F(ImportFaults, EmptiedRequiredValuesAreRefusedByTableRowAndColumnInBothLanguages)
{
    // The hub brings a NODARRA row into the export, which a case below points at the wrong kind of
    // device; the viewer inserted next does the same for the ZENTOR element.
    const qint32 hub = AddHub(QStringLiteral("00E5000000B1"), QStringLiteral("hub"), 1);
    Exec(QStringLiteral(
        "INSERT INTO ZENTORS (ZQK_RADIO_ADDRESS, ZQK_REFERENCE) VALUES ('0B0000000001', 'viewer')"));
    const QString meter = Id(LastId(QStringLiteral("MATERIELS"), QStringLiteral("MTS_ID")));
    const QString moduleRow = QStringLiteral("//EQUIPEMENT[@EQP_ID='%1']").arg(module);
    const QString meterRow = QStringLiteral("//MATERIEL[@MTS_ID='%1']").arg(meter);
    // Any parameter row will do, and the lowest key picks the same one on each run. The key is
    // read from the database because this table is filled by the installation and not by SetUp.
    const QString parameter =
        Scalar(QStringLiteral("SELECT MIN(PFF_ID) FROM PARAM_FAM_MOD_FINAUX")).toString();
    const QString parameterRow = QStringLiteral("//PARAM_FAM_MOD_FINAUX[@PFF_ID='%1']").arg(parameter);
    const QString weight = Scalar(QStringLiteral("SELECT MIN(POI_ID) FROM POIDS_IMPULSION")).toString();
    const QString weightRow = QStringLiteral("//POIDS_IMPULSION[@POI_ID='%1']").arg(weight);
    // For columns the export writes as attributes: the attribute stays with an empty text, which
    // the import must treat as no value and not as the number 0.
    const auto empty = [&](const QString& row, const char* column) {
        return Changed([&](auto& d) { SetAttribute(d, row, QLatin1String(column), QString()); });
    };
    // The counterpart for columns written as child elements. The value may also be a text the
    // column's rule refuses, such as 7 for a count that runs from 0 to 6.
    const auto text = [&](const QString& node, const QString& value) {
        return Changed([&](auto& d) { SetText(d, node, value); });
    };
    // The table and the row are joined into one expected phrase, "Table %1, row %2", so they must
    // stand together in the message; the column and the reason are looked for apart.
    struct Case
    {
        const char* label;
        QByteArray file;
        QString table;
        QString row; // in English; the French names it alike but for "at position"
        QString column;
        QString english;
        QString french;
    };
    // These two texts are the short reason for an empty column. Cases that break another rule
    // carry their own wording in both languages.
    const QString noValue = QStringLiteral("no value");
    const QString aucune = QStringLiteral("aucune valeur");
    const QString meterKey = "MTS_ID " + meter;
    const QString moduleKey = "EQP_ID " + Id(module);
    // A row is named by its key where it has one. A hop whose path id is emptied has lost the very
    // key it is named by, so it is named by its place, "at position 1", as the viewer is. The
    // pulse weight of no type holds the word NULL, which counts as no value just as an empty text
    // does.
    const QList<Case> cases = {
        {"a meter of no module", empty(meterRow, "MTS_MFX_EQP_ID"), "MATERIELS", meterKey, "MTS_MFX_EQP_ID",
         noValue, aucune},
        {"a device of no sector", empty(moduleRow, "EQP_SCT_ID"), "EQUIPEMENTS", moduleKey, "EQP_SCT_ID",
         noValue, aucune},
        {"a device of a kind the file lacks", Changed([&](auto& d) {
             // The device itself is not touched: the kind with id 2, the one the module refers to,
             // is removed from the file. The refusal still falls on the device row, whose
             // reference now leads nowhere.
             platform::XmlNode kind = d.selectSingleNode(QStringLiteral("//TYPE_EQUIPEMENT[@TEQ_ID='2']"));
             ASSERT_FALSE(kind.isNull());
             kind.parentNode().removeChild(kind);
         }),
         "EQUIPEMENTS", moduleKey, "EQP_TEQ_ID", "no device kind of that id",
         "aucun type d'équipement de cet identifiant"},
        {"a device of no town", empty(moduleRow, "EQP_COM_ID"), "EQUIPEMENTS", moduleKey, "EQP_COM_ID",
         noValue, aucune},
        {"a device of no status", empty(moduleRow, "EQP_STA_ID"), "EQUIPEMENTS", moduleKey, "EQP_STA_ID",
         noValue, aucune},
        {"a device of no round", empty(moduleRow, "EQP_TRN_ID"), "EQUIPEMENTS", moduleKey, "EQP_TRN_ID",
         noValue, aucune},
        {"an end module of no site", empty(QStringLiteral("//MODULE_FINAL"), "MFX_EPL_ID"), "MODULES_FINAUX",
         "MFX_EQP_ID " + Id(module), "MFX_EPL_ID", noValue, aucune},
        {"an end module of no family", empty(QStringLiteral("//MODULE_FINAL"), "MFX_FMF_ID"),
         "MODULES_FINAUX", "MFX_EQP_ID " + Id(module), "MFX_FMF_ID", noValue, aucune},
        {"a path of no parent", empty(QStringLiteral("//CHEMIN_RESEAU"), "CHR_CCR_EQP_ID"), "CHEMIN_RESEAU",
         "CHR_ID " + Id(route), "CHR_CCR_EQP_ID", noValue, aucune},
        {"a family parameter of no family", empty(parameterRow, "PFF_FMF_ID"), "PARAM_FAM_MOD_FINAUX",
         "PFF_ID " + parameter, "PFF_FMF_ID", noValue, aucune},
        {"a hop of no path", empty(QStringLiteral("//CHEMIN_REPETEUR"), "CRP_CHR_ID"), "CHEMIN_REPETEUR",
         "at position 1", "CRP_CHR_ID", noValue, aucune},
        {"a hop on no device", empty(QStringLiteral("//CHEMIN_REPETEUR"), "CRP_EQP_ID"), "CHEMIN_REPETEUR",
         "CRP_CHR_ID " + Id(route), "CRP_EQP_ID", noValue, aucune},
        {"a history line of no device", empty(QStringLiteral("//HISTORIQUE"), "HIS_EQP_ID"), "HISTORIQUES",
         "HIS_ID ", "HIS_EQP_ID", noValue, aucune},
        {"a hand-held viewer of no radio address", text(QStringLiteral("//ZENTOR/ZQK_RADIO_ADDRESS"), ""),
         "ZENTORS", "at position 1", "ZQK_RADIO_ADDRESS", noValue, aucune},
        {"a device kind of no label", text(QStringLiteral("//TYPE_EQUIPEMENT[@TEQ_ID='2']/TEQ_LIBELLE"), ""),
         "TYPES_EQUIPEMENT", "TEQ_ID 2", "TEQ_LIBELLE", noValue, aucune},
        {"a pulse weight of no value", text(weightRow + "/POI_VALEUR", ""), "POIDS_IMPULSION",
         "POI_ID " + weight, "POI_VALEUR", noValue, aucune},
        {"a pulse weight of no type", text(weightRow + "/POI_TYPE", "NULL"), "POIDS_IMPULSION",
         "POI_ID " + weight, "POI_TYPE", noValue, aucune},
        // The ids a hub and a meter name, followed as every other.
        {"a hub row on a repeater", Changed([&](auto& d) {
             // The hub's row is moved to the repeater, a device that exists but is not a hub. The
             // row is named by the id it now carries, not by the hub's.
             SetAttribute(d, QStringLiteral("//NODARRA[@NQZ_EQP_ID='%1']").arg(hub), "NQZ_EQP_ID",
                          Id(repeater));
         }),
         "NODARRAS", "NQZ_EQP_ID " + Id(repeater), "NQZ_EQP_ID", "no hub device of that id is imported",
         "aucun équipement Nodarra de cet identifiant n'est importé"},
        {"a meter on no such site", Changed([&](auto& d) { SetAttribute(d, meterRow, "MTS_EPL_ID", "99"); }),
         "MATERIELS", meterKey, "MTS_EPL_ID", "no site of that id", "aucun emplacement de cet identifiant"},
        {"a meter of no such energy",
         Changed([&](auto& d) { SetAttribute(d, meterRow, "MTS_TNG_ID", "99"); }), "MATERIELS", meterKey,
         "MTS_TNG_ID", "no energy type of that id", "aucun type d'énergie de cet identifiant"},
        {"a meter on no such round", Changed([&](auto& d) { SetAttribute(d, meterRow, "MTS_TRN_ID", "99"); }),
         "MATERIELS", meterKey, "MTS_TRN_ID", "no round of that id", "aucune tournée de cet identifiant"},
        {"a meter in no such town", Changed([&](auto& d) { SetAttribute(d, meterRow, "MTS_COM_ID", "99"); }),
         "MATERIELS", meterKey, "MTS_COM_ID", "no town of that id", "aucune commune de cet identifiant"},
        // Values their columns' rules refuse.
        {"seven time-of-use buckets", text(QStringLiteral("//MODULE_FINAL/MFX_NB_TOU_BUCKETS"), "7"),
         "MODULES_FINAUX", "MFX_EQP_ID " + Id(module), "MFX_NB_TOU_BUCKETS", "outside 0 to 6",
         "hors de l'intervalle 0 à 6"},
        {"a Yes/No value of 1.5", text(meterRow + "/MTS_APPAIRE", "1.5"), "MATERIELS", meterKey,
         "MTS_APPAIRE", "not a Yes/No value", "pas une valeur Oui/Non"},
        {"a Yes/No value of 1e3", text(meterRow + "/MTS_APPAIRE", "1e3"), "MATERIELS", meterKey,
         "MTS_APPAIRE", "not a Yes/No value", "pas une valeur Oui/Non"},
    };
    // The network as it is imports: a meter's own site, town and energy may stay empty, and so may
    // a path's end.
    const QString asIs = File(QStringLiteral("as-is.xml"));
    // The control for all the cases: the same network, unaltered, must be accepted. Without it a
    // refusal could come from the hub or the viewer added above and the cases would prove nothing.
    ExportTo(asIs);
    ASSERT_TRUE(ImportFrom(asIs)) << ShownDescriptions().join('\n').toStdString();
    ASSERT_TRUE(ProgramStarts());
    // Taken after the good import, which replaces the rows and so may change the bytes of the
    // database file. A copy taken before it could not serve for the comparisons below.
    const QByteArray before = DatabaseBytes();
    // The good import has already moved these counters, so the loop checks that they stand still
    // instead of checking for zero.
    const int reloads = reload.clears + reload.reloads;
    for (const Case& c : cases) {
        for (const qint32 language : {1033, 1036}) {
            SCOPED_TRACE(std::string(c.label) + " " + std::to_string(language));
            const QString shown = RefusedIn(language, c.file);
            const bool english = language == 1033;
            QString row = c.row;
            // The key's column name and number are the same in both languages; only a row named by
            // its place needs turning, so "at position 1" becomes "à la position 1".
            if (!english) row.replace(QStringLiteral("at position"), QStringLiteral("à la position"));
            // For the viewer this gives "Table ZENTORS, row at position 1" in English and "Table
            // ZENTORS, ligne à la position 1" in French.
            const QString named =
                (english ? QStringLiteral("Table %1, row %2") : QStringLiteral("Table %1, ligne %2"))
                    .arg(c.table, row);
            const QString column =
                (english ? QStringLiteral("column ") : QStringLiteral("colonne ")) + c.column;
            for (const QString& part : {named, column, english ? c.english : c.french})
                EXPECT_TRUE(shown.contains(part)) << part.toStdString() << " not in: " << shown.toStdString();
            EXPECT_TRUE(DatabaseBytes() == before);
            EXPECT_EQ(reload.clears + reload.reloads, reloads);
        }
    }
    EXPECT_TRUE(ProgramStarts());
}

// What the checks of the imported rows let through, the program's own loads refuse before the
// commit: the file is refused by its row, nothing is stored, and the network the program shows
// stays the one it had, paths and all.
TEST_F(ImportFaults, FilesTheProgramCouldNotLoadAreRefusedByTheirRowAndTheProgramKeepsItsNetwork)
{
    // Removes the element at that path; the attribute named of its row element is given back.
    const auto remove = [](platform::XmlDocument& doc, const QString& xpath, const QString& keyOf,
                           const QString& key, QString& keyValue) {
        // The row's key is read from the file because the row is picked by its place, so the test
        // does not know the key beforehand. It is handed back through the last parameter for use
        // in the expected message.
        platform::XmlNode node = doc.selectSingleNode(xpath);
        ASSERT_FALSE(node.isNull()) << xpath.toStdString();
        keyValue = doc.selectSingleNode(keyOf).getAttribute(key);
        node.parentNode().removeChild(node);
    };
    // Filled while the case list below is being built. This works because a braced list is
    // evaluated from left to right: the Changed call of a case runs before the expected texts
    // after it are put together. Moving the texts ahead of the file in the struct would leave the
    // keys empty in them.
    QString moduleParameter;
    QString repeaterParameter;
    QString family;
    QString ignored;
    struct Case
    {
        const char* label;
        QByteArray file;
        QStringList named; // English, then French
        QStringList french;
    };
    // The first row of each table will do, since the rule is the same for all of its rows.
    const QString parameterRow = QStringLiteral("//PARAM_FAM_MOD_FINAUX[1]");
    const QString repeaterParameterRow = QStringLiteral("//PARAM_FAM_REPETEUR[1]");
    const QString familyRow = QStringLiteral("//FAM_MOD_FINAUX[1]");
    // These files pass the checks made on the rows one at a time; it is loading them that fails.
    // The two long meter indexes, of a thousand and a million characters, must end in the same
    // named refusal, so the length of a value does not change how it is reported.
    const QList<Case> cases = {
        {"a module family parameter without its type",
         Changed([&](auto& d) {
             remove(d, parameterRow + "/PFF_TYPE", parameterRow, "PFF_ID", moduleParameter);
         }),
         {"Table PARAM_FAM_MOD_FINAUX, row PFF_ID " + moduleParameter + ", column PFF_TYPE: no value"},
         {"Table PARAM_FAM_MOD_FINAUX, ligne PFF_ID " + moduleParameter +
          ", colonne PFF_TYPE : aucune valeur"}},
        {"a repeater family parameter without its code",
         Changed([&](auto& d) {
             remove(d, repeaterParameterRow + "/PFR_CODE", repeaterParameterRow, "PFR_ID", repeaterParameter);
         }),
         {"Table PARAM_FAM_REPETEURS, row PFR_ID " + repeaterParameter + ", column PFR_CODE: no value"},
         {"Table PARAM_FAM_REPETEURS, ligne PFR_ID " + repeaterParameter +
          ", colonne PFR_CODE : aucune valeur"}},
        {"a module family without its label",
         Changed([&](auto& d) { remove(d, familyRow + "/FMF_LIBELLE", familyRow, "FMF_ID", family); }),
         {"Table FAM_MOD_FINAUX, row FMF_ID " + family + ", column FMF_LIBELLE: no value"},
         {"Table FAM_MOD_FINAUX, ligne FMF_ID " + family + ", colonne FMF_LIBELLE : aucune valeur"}},
        {"a hop's repeater without its repeater row",
         Changed([&](auto& d) {
             // The repeater stays in EQUIPEMENTS with its kind, so the hop still refers to a
             // device of an accepted kind, but its row in REPETEURS is gone. The refusal names the
             // hop that goes through it. The key read back is not needed here, so it goes into a
             // variable nobody reads.
             remove(d, QStringLiteral("//REPETEUR[@RPT_EQP_ID='%1']").arg(repeater), parameterRow, "PFF_ID",
                    ignored);
         }),
         {"Table CHEMIN_REPETEUR, row CRP_CHR_ID " + Id(route) + ", column CRP_EQP_ID"},
         {"Table CHEMIN_REPETEUR, ligne CRP_CHR_ID " + Id(route) + ", colonne CRP_EQP_ID"}},
        {"a meter index of 1,000 characters",
         Changed([&](auto& d) { SetText(d, QStringLiteral("//MATERIEL/MTS_INDEX"), QString(1000, '7')); }),
         {"Table MATERIELS, row MTS_ID", "column MTS_INDEX"},
         {"Table MATERIELS, ligne MTS_ID", "colonne MTS_INDEX"}},
        {"a meter index of 1,000,000 characters",
         Changed([&](auto& d) { SetText(d, QStringLiteral("//MATERIEL/MTS_INDEX"), QString(1000000, '7')); }),
         {"Table MATERIELS, row MTS_ID", "column MTS_INDEX"},
         {"Table MATERIELS, ligne MTS_ID", "colonne MTS_INDEX"}},
    };
    ASSERT_TRUE(ProgramStarts());
    colErreurs errors;
    // The objects the program works with are held from here on, and the loop compares them as
    // handles. An equal network loaded again into new objects would not pass, which is what shows
    // that the trial load left the program's own collections alone.
    const auto concentrators = mdlFunctions::Concentrateurs();
    const auto shownGateway = concentrators->Item(Id(gateway));
    ASSERT_TRUE(shownGateway);
    // The start-up load does not give the test the gateway's paths, so they are loaded here, and
    // the single path of SetUp must be found. This makes the later count of one meaningful: paths
    // dropped by a refused import would show.
    ASSERT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(shownGateway, errors));
    const auto shownPaths = shownGateway->CheminsReseaux;
    ASSERT_EQ(shownPaths->Count(), 1);
    const QByteArray before = DatabaseBytes();
    for (const Case& c : cases) {
        for (const qint32 language : {1033, 1036}) {
            SCOPED_TRACE(std::string(c.label) + " " + std::to_string(language));
            // Set here as well as in RefusedIn because the text fetched on the next line must be
            // in the language of the refusal. RefusedIn puts English back when it ends.
            mdlResources::lngLanguageID = language;
            // The sentence is looked up by its id instead of being written out, so a reworded text
            // does not break this check. The table, row and column phrases are the ones spelled
            // out.
            const QString refused = mdlResources::GetResString(41428);
            const QString shown = RefusedIn(language, c.file);
            EXPECT_TRUE(shown.contains(refused)) << shown.toStdString();
            for (const QString& name : language == 1033 ? c.named : c.french)
                EXPECT_TRUE(shown.contains(name)) << name.toStdString() << " not in: " << shown.toStdString();
            EXPECT_TRUE(DatabaseBytes() == before);
            EXPECT_EQ(reload.clears + reload.reloads, 0);
            // The program's network is the one it showed, with the paths it had loaded.
            EXPECT_EQ(mdlFunctions::Concentrateurs(), concentrators);
            // The gateway is looked up again in the collection held, and must be the same object,
            // still with the same path collection and its one path.
            EXPECT_EQ(concentrators->Item(Id(gateway)), shownGateway);
            EXPECT_EQ(shownGateway->CheminsReseaux, shownPaths);
            EXPECT_EQ(shownPaths->Count(), 1);
        }
    }
    // Left until after the loop on purpose: this creates new global collections, so inside the
    // loop it would break the comparison with the objects held above.
    EXPECT_TRUE(ProgramStarts());
}

// The windows, the tree and the buttons the start-up fills after its loads read more of a row than
// the loads keep: what they would fail on is refused by its table, row and column as the loads'
// own faults are, in both languages, the database as it was. A database the start warns on but
// runs goes through export and import again, its warnings left to the reload after the commit.
TEST_F(ImportFaults, WhatEveryStartUpStepFailsOnIsRefusedByItsRowAndWhatItWarnsOnRoundTrips)
{
    // Settings that are out of form yet do not stop the program: an address part of 300 where 255
    // is the largest, a port of 123456 where 65535 is, an address of three parts, and a text of 60
    // characters. They are stored directly, so the export carries them as they are.
    Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_IPA_SS = '192.168.1.300', CCR_IPP_SS = '123456', "
                        "CCR_IPA_SM = '1.2.3', CCR_APN_SM = ? WHERE CCR_EQP_ID = ?"),
         {Param(adChar, QString(60, 'a')), Param(adInteger, gateway)});
    const QString warned = File(QStringLiteral("warned.xml"));
    ExportTo(warned);
    // Read before the import, because a successful import may add a document type to the file. The
    // second export is compared with these bytes, not with the file as it stands afterwards.
    const QByteArray warnedBytes = testsupport::readFile(warned);
    // From here the import must be silent: no error window, and no message after the question that
    // starts it. The warnings belong to the load that follows the commit.
    display.shown.clear();
    ASSERT_TRUE(ImportFrom(warned)) << ShownDescriptions().join('\n').toStdString();
    EXPECT_TRUE(display.shown.isEmpty()) << ShownDescriptions().join('\n').toStdString();
    EXPECT_TRUE(MessagesAfterTheQuestion().isEmpty()) << MessagesAfterTheQuestion().join('\n').toStdString();
    EXPECT_TRUE(Exported(QStringLiteral("warned-again.xml")) == warnedBytes);
    // The port comes back as the text that was stored, neither shortened nor corrected, although
    // it is no usable port.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CCR_IPP_SS FROM CONCENTRATEURS WHERE CCR_EQP_ID = ?"),
                     {Param(adInteger, gateway)}),
              QVariant(QStringLiteral("123456")));

    // A shorter form than in the test above: the rows here are picked by known ids, so no key has
    // to be handed back.
    const auto remove = [](platform::XmlDocument& doc, const QString& xpath) {
        platform::XmlNode node = doc.selectSingleNode(xpath);
        ASSERT_FALSE(node.isNull()) << xpath.toStdString();
        node.parentNode().removeChild(node);
    };
    const QString moduleRow = QStringLiteral("//EQUIPEMENT[@EQP_ID='%1']").arg(module);
    // Two parameters of a gateway family: the row with id 2 holds a byte position, the row with id
    // 1 a byte value. They follow different rules, so the cases below need both.
    const QString position = QStringLiteral("//PARAM_FAM_CONCENTRATEUR[@PFC_ID='2']/PFC_VALUE");
    const QString value = QStringLiteral("//PARAM_FAM_CONCENTRATEUR[@PFC_ID='1']/PFC_VALUE");
    const QString deviceStatus = QStringLiteral("EQP_ID ") + Id(module);
    struct Case
    {
        const char* label;
        QByteArray file;
        QStringList english; // table, row, column and reason
        QStringList french;
    };
    // Only the place is checked for an empty status, not the wording of the reason.
    const QStringList statusRow = {"Table EQUIPEMENTS", deviceStatus, "EQP_STA_ID"};
    // The range follows from the address: 12 hexadecimal digits make 6 bytes, so positions run
    // from 1 to 6. The cases try -1 below it, 7 as the first position past it, and a number of
    // 1,000 digits that no integer type can hold.
    const QStringList positionRow = {
        "Table PARAM_FAM_CONCENTRATEURS", "PFC_ID 2", "PFC_VALUE",
        "a byte position is a whole number of the radio address's bytes, 1 to 6"};
    const QStringList valueRow = {"Table PARAM_FAM_CONCENTRATEURS", "PFC_ID 1", "PFC_VALUE",
                                  "a byte value is written in hexadecimal digits"};
    const QString position_fr = QStringLiteral(
        "une position d'octet est un nombre entier parmi les octets de l'adresse radio, de 1 à 6");
    const QString value_fr = QStringLiteral("une valeur d'octet s'écrit en chiffres hexadécimaux");
    // An empty byte position and an empty byte value are told differently: the position is
    // reported as having no value, the value as not being written in hexadecimal digits. The
    // missing position element is reported like the empty one.
    const QList<Case> cases = {
        {"a device with an empty status",
         Changed([&](auto& d) { SetAttribute(d, moduleRow, "EQP_STA_ID", ""); }),
         statusRow,
         {"Table EQUIPEMENTS, ligne " + deviceStatus, "colonne EQP_STA_ID"}},
        {"a repeater with an empty family",
         Changed([&](auto& d) {
             // The reference to the family is emptied on the repeater's own row, so the refusal
             // names REPETEURS and not the device's row in EQUIPEMENTS.
             SetAttribute(d, QStringLiteral("//REPETEUR[@RPT_EQP_ID='%1']").arg(repeater), "RPT_FMR_ID", "");
         }),
         {"Table REPETEURS", "RPT_EQP_ID " + Id(repeater), "RPT_FMR_ID"},
         {"Table REPETEURS, ligne RPT_EQP_ID " + Id(repeater), "colonne RPT_FMR_ID"}},
        {"a gateway family's byte position missing",
         Changed([&](auto& d) { remove(d, position); }),
         QStringList{"Table PARAM_FAM_CONCENTRATEURS", "PFC_ID 2", "PFC_VALUE", "no value"},
         {"ligne PFC_ID 2, colonne PFC_VALUE : aucune valeur"}},
        {"a gateway family's byte position empty",
         Changed([&](auto& d) { SetText(d, position, ""); }),
         {"Table PARAM_FAM_CONCENTRATEURS", "PFC_ID 2", "PFC_VALUE", "no value"},
         {"ligne PFC_ID 2, colonne PFC_VALUE : aucune valeur"}},
        {"a gateway family's byte position of -1",
         Changed([&](auto& d) { SetText(d, position, "-1"); }),
         positionRow,
         {"ligne PFC_ID 2, colonne PFC_VALUE", position_fr}},
        {"a gateway family's byte position past the address",
         Changed([&](auto& d) { SetText(d, position, "7"); }),
         positionRow,
         {"ligne PFC_ID 2, colonne PFC_VALUE", position_fr}},
        {"a gateway family's byte position of 1,000 digits",
         Changed([&](auto& d) { SetText(d, position, QString(1000, '9')); }),
         positionRow,
         {"ligne PFC_ID 2, colonne PFC_VALUE", position_fr}},
        {"a gateway family's byte value that is no hexadecimal",
         Changed([&](auto& d) { SetText(d, value, "ZZ"); }),
         valueRow,
         {"ligne PFC_ID 1, colonne PFC_VALUE", value_fr}},
        {"a gateway family's byte value empty",
         Changed([&](auto& d) { SetText(d, value, ""); }),
         valueRow,
         {"ligne PFC_ID 1, colonne PFC_VALUE", value_fr}},
    };
    // The good import above has already replaced the rows, so the state to keep is the one from
    // this point on.
    const QByteArray before = DatabaseBytes();
    // The messages of the good import are dropped, since the loop counts them per import and
    // expects exactly one.
    testsupport::prompts().clear();
    for (const Case& c : cases) {
        for (const qint32 language : {1033, 1036}) {
            SCOPED_TRACE(std::string(c.label) + " " + std::to_string(language));
            mdlResources::lngLanguageID = language;
            const QString file = testsupport::writeFile(File(QStringLiteral("refused.xml")), c.file);
            display.shown.clear();
            // Saved for each import, because the good one at the top of the test has moved the
            // counters.
            const int reloads = reload.clears + reload.reloads;
            EXPECT_FALSE(ImportFrom(file));
            mdlResources::lngLanguageID = 1033;
            ASSERT_EQ(display.shown.size(), 1);
            const QString shown = ShownDescriptions().join('\n');
            for (const QString& name : language == 1033 ? c.english : c.french)
                EXPECT_TRUE(shown.contains(name)) << name.toStdString() << " not in: " << shown.toStdString();
            // The question alone was asked: the check's warnings were not shown under the lock.
            EXPECT_EQ(testsupport::prompts().messages().size(), 1)
                << MessagesAfterTheQuestion().join('\n').toStdString();
            // Emptied for the next round; otherwise its count would include this question.
            testsupport::prompts().clear();
            EXPECT_TRUE(DatabaseBytes() == before);
            EXPECT_EQ(reload.clears + reload.reloads, reloads);
        }
    }
    // The load the reload after the commit runs tells the warnings, and goes on.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    // The same load that tells the warnings must still succeed. A default answer was set because
    // it can show more than one message, and the port's warning is looked for in all of them
    // joined together.
    EXPECT_TRUE(ProgramStarts());
    EXPECT_TRUE(
        testsupport::prompts().messages().join('\n').contains(QStringLiteral("The IP Port given (123456)")))
        << testsupport::prompts().messages().join('\n').toStdString();
}

// An end module that relays for the modules of its parent is a hop as a repeater is.
TEST_F(ImportFaults, AHopOnAnotherEndModuleImports)
{
    // A second end module, which is not the end of the path, becomes its hop at level 2 behind the
    // repeater at level 1. This is the accepted side of the rule whose refused side is a hop on
    // the path's own end module.
    const qint32 relaying = AddModule(QStringLiteral("00602A100013"), QStringLiteral("relaying module"));
    AddHop(route, relaying, 2, -75);
    const QString file = File(QStringLiteral("relaying.xml"));
    ExportTo(file);
    ASSERT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
    // The import succeeding is not enough: the row must be there once, which shows that the hop
    // was stored and not dropped.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID = ?"),
                     {Param(adInteger, relaying)})
                  .toInt(),
              1);
}

// A meter moved by hand in the file: onto an input another meter of its module holds, or onto an
// input its module lacks (input B of a one-input pulse meter). Both are refused by the meter's row.
TEST_F(ImportFaults, AMeterOnAnInputInUseOrOnOneItsModuleLacksIsRefusedByItsRow)
{
    // The operation mode decides which inputs a module has. With 00000000 it has one, A, as the
    // message expected below says; with 00000001 the second module also has B, since the network
    // with a meter there imports.
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_OP_MODE = '00000000' WHERE MFX_EQP_ID = ?"),
         {Param(adInteger, module)});
    const qint32 twoInputs = AddModule(QStringLiteral("00162A100001"), QStringLiteral("two inputs"));
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_OP_MODE = '00000001' WHERE MFX_EQP_ID = ?"),
         {Param(adInteger, twoInputs)});
    AddMeter(twoInputs, QStringLiteral("A"), QStringLiteral("first"));
    AddMeter(twoInputs, QStringLiteral("B"), QStringLiteral("second"));
    // The meter on input B was the last one added, so the highest key is its own. Both cases alter
    // this row, and it is the one to be named.
    const QString second = Id(LastId(QStringLiteral("MATERIELS"), QStringLiteral("MTS_ID")));
    const QString secondRow = QStringLiteral("//MATERIEL[@MTS_ID='%1']").arg(second);
    // The network as it is imports.
    const QString asIs = File(QStringLiteral("as-is.xml"));
    // Confirms that meters on A and B of the second module are accepted as they stand, so the
    // refusals below come from the moves.
    ExportTo(asIs);
    ASSERT_TRUE(ImportFrom(asIs)) << ShownDescriptions().join('\n').toStdString();
    struct Case
    {
        const char* label;
        QByteArray file;
        QStringList named;
        QString english;
        QString french;
    };
    // Each case breaks one rule only. Setting the index to A puts two meters on one input of the
    // same module. Moving the meter to the first module leaves it on B, where no other meter
    // stands, so there is no duplicate: the input simply does not exist on that module.
    const QList<Case> cases = {
        {"a meter moved onto an input in use",
         Changed([&](auto& d) { SetText(d, secondRow + "/MTS_INDEX", "A"); }),
         {"MATERIELS", "MTS_ID " + second, "MTS_INDEX", "\"A\""},
         QStringLiteral("another row holds the same MTS_MFX_EQP_ID, MTS_INDEX"),
         QStringLiteral("une autre ligne a les mêmes MTS_MFX_EQP_ID, MTS_INDEX")},
        {"a meter moved onto input B of a one-input module",
         Changed([&](auto& d) { SetAttribute(d, secondRow, "MTS_MFX_EQP_ID", Id(module)); }),
         {"MATERIELS", "MTS_ID " + second, "MTS_INDEX", "\"B\""},
         QStringLiteral("its end module has no input B: its operation mode gives it 1 input(s), A to A"),
         QStringLiteral(
             "son module final n'a pas d'entrée B : son mode de fonctionnement lui donne 1 entrée(s), "
             "de A à A")},
    };
    const QByteArray before = DatabaseBytes();
    for (const Case& c : cases) {
        for (const qint32 language : {1033, 1036}) {
            SCOPED_TRACE(std::string(c.label) + " " + std::to_string(language));
            const QString shown = RefusedIn(language, c.file);
            // A copy, not a reference, because the French round rewrites the quoted values: the
            // quotes are cut off and guillemets put round the rest, so "A" in quotes becomes « A
            // ». The other names are the same in both languages.
            for (QString name : c.named) {
                // The French text quotes the value in guillemets.
                if (language == 1036 && name.startsWith(QLatin1Char('"')))
                    name = QStringLiteral("« %1 »").arg(name.mid(1, name.size() - 2));
                EXPECT_TRUE(shown.contains(name)) << name.toStdString() << " not in: " << shown.toStdString();
            }
            const QString& reason = language == 1033 ? c.english : c.french;
            EXPECT_TRUE(shown.contains(reason)) << reason.toStdString() << " not in: " << shown.toStdString();
            // "UNIQUE constraint" is the database engine's wording. Its absence shows that the
            // user gets the import's own explanation and not the engine's error.
            EXPECT_FALSE(shown.contains(QStringLiteral("UNIQUE constraint"))) << shown.toStdString();
            EXPECT_TRUE(DatabaseBytes() == before);
        }
    }
}

// The import's own reasons are texts of the language modules.
TEST_F(ImportFaults, TheReasonsOfARefusedValueSpeakTheUsersLanguage)
{
    // Here the whole sentence of a reason is compared in both languages, where the first test
    // looks only for a few words of it. A text changed in the language modules has to be changed
    // here too.
    const QString moduleRow = QStringLiteral("//EQUIPEMENT[@EQP_ID='%1']").arg(module);
    struct Case
    {
        const char* label;
        QByteArray file;
        QString english;
        QString french;
    };
    const QList<Case> cases = {
        {"no such sector", Changed([&](auto& d) { SetAttribute(d, moduleRow, "EQP_SCT_ID", "99"); }),
         QStringLiteral("no sector of that id is imported"),
         QStringLiteral("aucun secteur de cet identifiant n'est importé")},
        {"a hop on a concentrator", Changed([&](auto& d) {
             SetAttribute(d, QStringLiteral("//CHEMIN_REPETEUR"), "CRP_EQP_ID", QString::number(gateway));
         }),
         QStringLiteral("the device of a hop is a repeater, a hub or an end module other than the path's own "
                        "end module"),
         QStringLiteral(
             "l'équipement d'un saut est un répéteur, un Nodarra ou un module final autre que celui du "
             "chemin lui-même")},
        {"a key past the bound", Changed([&](auto& d) {
             // One past the bound is computed from the constant, but the expected sentences quote
             // 2000000000 in full. If the constant changes, those sentences must follow.
             SetAttribute(d, QStringLiteral("//HISTORIQUE"), "HIS_ID",
                          QString::number(ImportChecks::kMaxImportedKey + 1));
         }),
         QStringLiteral("a key lies between 1 and 2000000000"),
         QStringLiteral("une clé est comprise entre 1 et 2000000000")},
        {"a radio address of 11 digits", Changed([&](auto& d) {
             // One digit short of the 12 an address needs, with all digits valid, so that only the
             // length can be the reason.
             SetText(d, QStringLiteral("//EQUIPEMENT[@EQP_ID='%1']/EQP_ADRESSE_RADIO").arg(repeater),
                     "0A15000000F");
         }),
         QStringLiteral("a radio address is 12 hexadecimal digits"),
         QStringLiteral("une adresse radio compte 12 chiffres hexadécimaux")},
        {"a level past 16 bits",
         Changed([&](auto& d) { SetText(d, QStringLiteral("//CHEMIN_REPETEUR/CRP_NIVEAU"), "70000"); }),
         QStringLiteral("the value lies outside -32768 to 32767"),
         QStringLiteral("la valeur est hors de l'intervalle -32768 à 32767")},
    };
    // The languages are tried one after the other on the same file; since nothing is stored, the
    // same starting state serves for all the rounds.
    const QByteArray before = DatabaseBytes();
    for (const Case& c : cases) {
        for (const qint32 language : {1033, 1036}) {
            SCOPED_TRACE(std::string(c.label) + " " + std::to_string(language));
            const QString shown = RefusedIn(language, c.file);
            const QString& reason = language == 1033 ? c.english : c.french;
            EXPECT_TRUE(shown.contains(reason)) << reason.toStdString() << " not in: " << shown.toStdString();
            EXPECT_TRUE(DatabaseBytes() == before);
        }
    }
}

// An edited file's indentation around a number, a date or a Yes/No value is no part of it; free
// text is stored as written.
TEST_F(ImportFaults, BlanksAndLineBreaksAroundAReadValueAreNotStored)
{
    // One row, the module's, holds most of the values tested, so every query below can take the
    // same single parameter.
    const QString moduleRow = QStringLiteral("//EQUIPEMENT[@EQP_ID='%1']").arg(module);
    struct Case
    {
        QString xpath;
        const char* text;
        const char* query;
        QString stored;
    };
    // The first three values lose the blanks and line breaks round them: the hop count becomes 7,
    // the signal value -61.5, and the date 05/03/2008, read day first, becomes 5 March 2008. The
    // name is free text and keeps its two leading blanks and its final line break.
    const QList<Case> cases = {
        {moduleRow + "/EQP_SDP_MAX_HOP", "\r\n    7\r\n  ",
         "SELECT EQP_SDP_MAX_HOP FROM EQUIPEMENTS WHERE EQP_ID = ?", QStringLiteral("7")},
        {moduleRow + "/EQP_DATE_CRE", "\n 05/03/2008 14:07:09 \n",
         "SELECT EQP_DATE_CRE FROM EQUIPEMENTS WHERE EQP_ID = ?", QStringLiteral("2008-03-05 14:07:09")},
        {QStringLiteral("//MODULE_FINAL/MFX_RSSI"), "\t-61.5\n",
         "SELECT MFX_RSSI FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?", QStringLiteral("-61.5")},
        {moduleRow + "/EQP_NOM", "  module\n", "SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ID = ?",
         QStringLiteral("  module\n")},
    };
    // All four changes go into one file and one import, so reading one value cannot be shown to
    // depend on the others being clean.
    const QByteArray file = Changed([&](platform::XmlDocument& d) {
        for (const Case& c : cases)
            SetText(d, c.xpath, QString::fromLatin1(c.text));
    });
    ASSERT_TRUE(ImportFrom(testsupport::writeFile(File(QStringLiteral("indented.xml")), file)))
        << ShownDescriptions().join('\n').toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xpath.toStdString());
        const QVariant stored = Scalar(QLatin1String(c.query), {Param(adInteger, module)});
        // The driver may hand back a date as a date value or as text. A date value is written out
        // in the stored form first, so that one string comparison covers all four columns.
        const QString text = stored.typeId() == QMetaType::QDateTime
                                 ? stored.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : stored.toString();
        EXPECT_EQ(text, c.stored);
    }
}

// Dates once stored in the form of the user's locale must come back from an export and import as
// the same days, now in the form the program stores today. Both locales are tried because 3/5 and
// 5/3 are the same characters in another order: read by the wrong rule, 5 March would become 3 May
// without any error.
TEST_F(ImportFaults, PairingDatesAnEarlierBuildStoredInTheLocalesFormExportAndImportBackEqual)
{
    struct Case
    {
        const char* locale;
        QDate pairing; // a meter's pairing date
        QDate update;  // the module's SDP update date
    };
    // Days on both sides of the 12th: read either way round, or one way only.
    const Case cases[] = {{"en_US", QDate(2026, 3, 5), QDate(2025, 11, 25)},
                          {"en_US", QDate(2026, 12, 31), QDate(2025, 2, 10)},
                          {"fr_FR", QDate(2026, 3, 5), QDate(2025, 11, 25)},
                          {"fr_FR", QDate(2026, 12, 31), QDate(2025, 2, 10)}};
    const QTime time(14, 7, 9);
    // There is no condition on the row because SetUp stores a single meter; the date on the device
    // is set by key, since three devices share that table.
    const QString setPairing = QStringLiteral("UPDATE MATERIELS SET MTS_DATE_APPAIRAGE = ?");
    const QString setUpdate = QStringLiteral("UPDATE EQUIPEMENTS SET EQP_SDP_DATE_MAJ = ? WHERE EQP_ID = ?");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.pairing.toString(Qt::ISODate).toStdString());
        // The locale is fixed before anything is written or read, because it governs both the old
        // form put into the rows and the way the export must understand it.
        platform::pinLocale(QLatin1String(c.locale));
        const QString file = File(QStringLiteral("old-dates.xml"));
        // The rows as this build stores them, then as an earlier build did: the locale's form.
        Exec(setPairing, {Param(adChar, c.pairing.toString(Qt::ISODate) + " " + time.toString(Qt::ISODate))});
        Exec(setUpdate, {Param(adChar, c.update.toString(Qt::ISODate) + " " + time.toString(Qt::ISODate)),
                         Param(adInteger, module)});
        // The expected result, built by storing the dates in today's form first, for example
        // 2026-03-05 14:07:09. The rows are then overwritten with the locale's form, so that only
        // the dates' form differs between the two states.
        const QStringList stored = Rows();
        Exec(setPairing, {Param(adChar, vb::FormatGeneralDate(c.pairing, time))});
        Exec(setUpdate, {Param(adChar, vb::FormatGeneralDate(c.update, time)), Param(adInteger, module)});
        ExportTo(file);
        ASSERT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
        // The import put the rows back as they were in today's form: the same day, the same time,
        // and no other column touched.
        EXPECT_EQ(Rows(), stored);
        EXPECT_TRUE(ProgramStarts());
    }
}

// An accepted file is given the program's own document type after its first line and is otherwise
// left byte for byte. Each case states the exact bytes expected afterwards, and a second import
// must then change nothing more, so the addition is made once and not on each import.
TEST_F(ImportFaults, FilesTheImportOnceRefusedOrChangedAreReadWithoutChangeUntilTheySucceed)
{
    const QByteArray base = Exported(QStringLiteral("base.xml"));
    // The export is cut at its first line break: line1 is the XML declaration, rest is what
    // follows the break. Where base.mid(lineEnd) is used on a changed copy, the break itself is
    // kept, which is right because those files still have it.
    const int lineEnd = base.indexOf("\r\n");
    const QByteArray line1 = base.left(lineEnd);
    const QByteArray rest = base.mid(lineEnd + 2);
    const QByteArray docType = "<!DOCTYPE QUELLIS SYSTEM \"" + xml::GetDtdUri().toLatin1() + "\">";
    QByteArray freeText = base;
    freeText.replace("<EQP_NOM>module</EQP_NOM>", "<EQP_NOM>12/31/2009</EQP_NOM>");
    QByteArray uncarried = base;
    // Two rows go into the first table and one into the second, the numbers the message must
    // report. They are put in front of an element the export does contain, so the file stays in
    // order.
    uncarried.replace("<ACCESS_LEVELS",
                      "<TYPES_ENCODER><TYPE_ENCODER TEN_ID=\"1\"><TEN_LIBELLE>a</TEN_LIBELLE></TYPE_ENCODER>"
                      "<TYPE_ENCODER TEN_ID=\"2\"><TEN_LIBELLE>b</TEN_LIBELLE></TYPE_ENCODER></TYPES_ENCODER>"
                      "<ENCODER_UNITS><ENCODER_UD EUD_ID=\"1\"><EUD_LIBELLE>m3</EUD_LIBELLE></ENCODER_UD>"
                      "</ENCODER_UNITS><ACCESS_LEVELS");
    // Replacing bytes that are not found leaves the array unchanged without any sign. These checks
    // make sure that the altered files really are altered; otherwise a case would pass by
    // importing the plain export.
    ASSERT_TRUE(uncarried.contains("<TYPES_ENCODER>"));
    QByteArray next = base;
    // A replacement of zero bytes is an insertion: the element goes in front of the first
    // EQP_SDP_INIT_SEARCH in the file, so a single device carries it and the message must say "1
    // value".
    next.replace(next.indexOf("<EQP_SDP_INIT_SEARCH"), 0, "<EQP_NEXT>7</EQP_NEXT>");
    ASSERT_TRUE(next.contains("<EQP_NEXT>7</EQP_NEXT>"));
    ASSERT_TRUE(freeText.contains("<EQP_NOM>12/31/2009</EQP_NOM>"));
    // Written first and made read-only afterwards, as the helper could not write it otherwise. Its
    // expected content is the plain export: the import reads it and leaves out the document type.
    const QString readOnly = testsupport::writeFile(File(QStringLiteral("readonly.xml")), base);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    struct Case
    {
        const char* label;
        QString file;
        QByteArray afterwards; // the file once imported
        const char* message;   // shown after the import, or nothing
    };
    // The expected bytes follow one rule: a foreign document type is taken out, and a line break
    // with the program's own is put after the declaration. For the PUBLIC case, declaration,
    // break, foreign type, break, rest becomes declaration, break, own type, break, break, rest:
    // the breaks on both sides of the foreign one stay, hence the doubled one.
    const QList<Case> cases = {
        {"one line", testsupport::writeFile(File(QStringLiteral("one.xml")), line1 + rest),
         line1 + "\r\n" + docType + rest, nullptr},
        {"a PUBLIC document type",
         testsupport::writeFile(
             File(QStringLiteral("public.xml")),
             line1 + "\r\n<!DOCTYPE QUELLIS PUBLIC \"-//other//DTD x//EN\" \"other.dtd\">\r\n" + rest),
         line1 + "\r\n" + docType + "\r\n\r\n" + rest, nullptr},
        {"the document type on line 1",
         testsupport::writeFile(File(QStringLiteral("line1.xml")),
                                line1 + "<!DOCTYPE QUELLIS SYSTEM \"/elsewhere/x.dtd\">\r\n" + rest),
         line1 + "\r\n" + docType + "\r\n" + rest, nullptr},
        {"a read-only file", readOnly, base, nullptr},
        {"a date in free text", testsupport::writeFile(File(QStringLiteral("free.xml")), freeText),
         line1 + "\r\n" + docType + freeText.mid(lineEnd), nullptr},
        {"tables the import does not carry",
         testsupport::writeFile(File(QStringLiteral("uncarried.xml")), uncarried),
         line1 + "\r\n" + docType + uncarried.mid(lineEnd),
         "Not imported: TYPES_ENCODER (2 rows), ENCODER_UNITS (1 row)"},
        {"a device's EQP_NEXT", testsupport::writeFile(File(QStringLiteral("next.xml")), next),
         line1 + "\r\n" + docType + next.mid(lineEnd), "Not imported: EQP_NEXT of EQUIPEMENTS (1 value)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::prompts().clear();
        // An answer is queued only for the cases that expect a message after the import; the
        // others must finish without one.
        if (c.message) testsupport::prompts().answerMsgBox(platform::vbOK);
        ASSERT_TRUE(ImportFrom(c.file)) << ShownDescriptions().join('\n').toStdString();
        const QByteArray afterwards = testsupport::readFile(c.file);
        EXPECT_TRUE(afterwards == c.afterwards) << afterwards.left(400).toStdString();
        const QStringList messages = MessagesAfterTheQuestion();
        if (c.message) {
            // A hard assertion, because first() on the next lines needs a message to be there.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(
                messages.first().startsWith(QStringLiteral("Data imported successfully from XML file.")));
            // The start of the message tells that the import succeeded, the end what was left out,
            // with the count of rows or values. Free text between the two is not checked.
            EXPECT_TRUE(messages.first().endsWith(QLatin1String(c.message)))
                << messages.first().toStdString();
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        }
        // A file once given its document type is read as it is the next time.
        if (c.file != readOnly) {
            // What the import does not carry is still in the file, so the message comes again and
            // needs its answer again.
            if (c.message) testsupport::prompts().answerMsgBox(platform::vbOK);
            ASSERT_TRUE(ImportFrom(c.file));
            EXPECT_TRUE(testsupport::readFile(c.file) == c.afterwards);
        }
    }
    // The rows of the tables not carried were announced as left out, and indeed the label "a" is
    // nowhere in the table.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TYPES_ENCODER WHERE TEN_LIBELLE = 'a'")).toInt(),
              0);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A free text is stored as written.
    ASSERT_TRUE(ImportFrom(File(QStringLiteral("free.xml"))));
    // The file is imported again because later cases stored the plain name. The name looks like a
    // date with the month first, and must come back as exactly that text, not as a date turned
    // into another form.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EQP_NOM FROM EQUIPEMENTS WHERE EQP_ID = %1").arg(module)),
              QVariant(QStringLiteral("12/31/2009")));
}

// The copy of the DTD in the installation is replaced by the program's own on an import when it
// differs. Being valid is not enough: one of the three copies tried is merely longer by a comment.
TEST_F(ImportFaults, TheInstallationsDtdIsMadeTheProgramsOwnWhenItDiffers)
{
    const QString file = File(QStringLiteral("base.xml"));
    ExportTo(file);
    QByteArray own;
    vb::Err err;
    ASSERT_TRUE(xml::XMLDtdText(own, err));
    const QByteArray older = own + "<!-- older -->\r\n";
    // The three copies are one cut in half, one complete with a comment added, and one empty. The
    // first and last could not describe the file, yet the import must succeed, so it does not
    // depend on what was installed.
    for (const QByteArray& installed : {own.left(own.size() / 2), older, QByteArray()}) {
        testsupport::writeFile(xml::GetDtdPath(), installed);
        ASSERT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
        EXPECT_TRUE(testsupport::readFile(xml::GetDtdPath()) == own);
    }
}

// --- Large networks

// Copies of the template rows, one a number: each with its own key, address and name.
void Replicate(ImportFaults& test, qint32 count, qint32 templateModule, qint32 parent,
               const std::function<QString(const QString&)>& columnsOf,
               const std::function<void(const QString&)>& run)
{
    (void)test;
    // A counter running from 1 to the number asked for. Only the first statement needs it, to make
    // the devices; the later ones take their rows from the devices made.
    const QString n =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
            .arg(count);
    // All columns of the table but those the statement sets itself. Reading the columns from the
    // database means that one added to the table later is copied too, without a change here.
    auto others = [&](const QString& table, const QStringList& set) {
        QStringList columns = columnsOf(table).split(QLatin1Char(','));
        for (const QString& name : set)
            columns.removeAll(name);
        return columns;
    };
    QStringList eqp = others(QStringLiteral("EQUIPEMENTS"), {"EQP_ID", "EQP_ADRESSE_RADIO", "EQP_NOM"});
    // The device key is left out for the engine to assign. The address is a fixed part of 6 digits
    // and the counter in 6 hexadecimal ones, 12 in all: the copy numbered 24999 gets 00053A0061A7.
    // The fixed part differs from that of the fixture's modules, so no address is used twice.
    run(n +
        QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_ADRESSE_RADIO, EQP_NOM, %1) SELECT "
                       "printf('00053A%06X', i), 'bulk ' || i, %2 FROM n, EQUIPEMENTS t WHERE t.EQP_ID = %3")
            .arg(eqp.join(','), QStringLiteral("t.") + eqp.join(QStringLiteral(",t.")))
            .arg(templateModule));
    // The later statements recognise the copies by this name, so the devices must be inserted
    // first, and the template must not have a name that begins so.
    const QString bulk = QStringLiteral("e.EQP_NOM LIKE 'bulk %'");
    QStringList mfx = others(QStringLiteral("MODULES_FINAUX"), {"MFX_EQP_ID"});
    // Each copy joins the template's single row, which gives one end-module row per copy. The
    // statements for the meters and the paths work in the same way.
    run(QStringLiteral("INSERT INTO MODULES_FINAUX (MFX_EQP_ID, %1) SELECT e.EQP_ID, %2 FROM EQUIPEMENTS e, "
                       "MODULES_FINAUX t WHERE t.MFX_EQP_ID = %3 AND %4")
            .arg(mfx.join(','), QStringLiteral("t.") + mfx.join(QStringLiteral(",t.")))
            .arg(templateModule)
            .arg(bulk));
    QStringList mts = others(QStringLiteral("MATERIELS"), {"MTS_ID", "MTS_MFX_EQP_ID", "MTS_REF"});
    // The input is among the copied columns, so each new meter sits on the template meter's input,
    // but of its own module, and no input is used twice. The reference is made from the device key
    // to differ from one meter to the next.
    run(QStringLiteral(
            "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_REF, %1) SELECT e.EQP_ID, 'ref ' || e.EQP_ID, "
            "%2 FROM EQUIPEMENTS e, MATERIELS t WHERE t.MTS_MFX_EQP_ID = %3 AND %4")
            .arg(mts.join(','), QStringLiteral("t.") + mts.join(QStringLiteral(",t.")))
            .arg(templateModule)
            .arg(bulk));
    QStringList chr = others(QStringLiteral("CHEMIN_RESEAU"), {"CHR_ID", "CHR_MFX_EQP_ID", "CHR_CCR_EQP_ID"});
    // Each copy gets a path of its own from the given parent. The template's hop is not copied, so
    // these paths go straight from the parent to the module.
    run(QStringLiteral(
            "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, %1) SELECT %2, e.EQP_ID, %3 "
            "FROM EQUIPEMENTS e, CHEMIN_RESEAU t WHERE t.CHR_MFX_EQP_ID = %4 AND %5")
            .arg(chr.join(','))
            .arg(parent)
            .arg(QStringLiteral("t.") + chr.join(QStringLiteral(",t.")))
            .arg(templateModule)
            .arg(bulk));
}

// The whole content is compared, not just the number of rows: the network is exported, imported
// into a fresh installation, and each row must equal the one before. The template carries values
// that are easily spoiled on the way, such as characters with a meaning in XML, a date inside free
// text and numbers with decimals.
TEST_F(ImportFaults, AnExportOf25000ModulesImportsBackWithEveryCarriedColumnEqual)
{
    // The template: carried columns holding numbers with decimals, dates, free texts.
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_X_GPS = '45.10', EQP_COMM = 'note 12/31/2009 & <x>', "
                        "EQP_SDP_MAX_HOP = 7, EQP_DATE_CRE = ? WHERE EQP_ID = ?"),
         {Param(adDBTimeStamp, QDateTime(QDate(2009, 12, 31), QTime(23, 59, 58))), Param(adInteger, module)});
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_RSSI = -72.5, MFX_DATALOG_PERIOD = 15, "
                        "MFX_FRIENDLY_NAME = 'kitchen' WHERE MFX_EQP_ID = ?"),
         {Param(adInteger, module)});
    // The column names come from the database engine itself, as one text with commas, which is the
    // form Replicate splits.
    auto columnsOf = [this](const QString& table) {
        return Scalar(
                   QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('%1')").arg(table))
            .toString();
    };
    // The template counts as one of the modules, so 24,999 copies make the 25,000 checked next.
    Replicate(*this, 24999, module, gateway, columnsOf, [this](const QString& sql) { SideStatement(sql); });
    ASSERT_EQ(Count(QStringLiteral("MODULES_FINAUX")), 25000);
    ASSERT_EQ(Count(QStringLiteral("MATERIELS")), 25000);
    const QStringList before = Rows();

    QElapsedTimer timer;
    timer.start();
    const QString file = File(QStringLiteral("large.xml"));
    ExportTo(file);
    // restart gives the time of the export and starts the clock again. The time printed for the
    // import therefore includes setting up the fresh installation.
    const qint64 exported = timer.restart();
    const qint64 size = QFileInfo(file).size();
    // The rows must come from the file alone, so the import runs into an installation that does
    // not hold this network. If the set-up fails the test stops here, as the comparison would mean
    // nothing.
    ASSERT_NO_FATAL_FAILURE(FreshInstallation());
    ASSERT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
    const qint64 imported = timer.elapsed();
    const QStringList after = Rows();
    ASSERT_EQ(after.size(), before.size());
    // Stops at the first row that differs, with its number, instead of printing tens of thousands
    // of lines. The sizes were checked before, so the index is valid in both lists.
    for (int i = 0; i < after.size(); ++i)
        ASSERT_EQ(after.at(i), before.at(i)) << "row " << i;
    // The file must take less than half of what the import reads, which leaves room for a network
    // twice this size. The times printed below are for information and are not checked.
    EXPECT_LT(size * 2, platform::kMaxXmlFileBytes);
    std::cout << "25,000 modules: " << size << " bytes, export " << exported << " ms, import " << imported
              << " ms" << std::endl;
}

// The export keeps to the same bound as the import, so the program does not write a file it would
// then refuse to read. One byte under the file's size the export must fail and leave the earlier
// file; exactly at that size both directions must work.
TEST_F(ImportFaults, AnExportPastTheImportsBoundIsRefusedBeforeAnythingIsWritten)
{
    const QString file = File(QStringLiteral("export.xml"));
    ExportTo(file);
    const qint64 size = QFileInfo(file).size();
    // A short known text takes the place of the good export, so that any write to the file, even
    // one cut short, would show.
    testsupport::writeFile(file, "the earlier export");

    platform::setXmlFileBound(size - 1);
    colErreurs errors;
    EXPECT_FALSE(xml::WriteXMLData(file, errors, QStringLiteral("ISO-8859-1")));
    ASSERT_EQ(errors.Count(), 1);
    // The message names the bound itself, here one less than the file's size, so the user can see
    // how far the file may go.
    EXPECT_TRUE(errors.Item(1)->szDescription().contains(QString::number(size - 1)))
        << errors.Item(1)->szDescription().toStdString();
    EXPECT_EQ(testsupport::readFile(file), QByteArray("the earlier export"));
    // The pattern also matches names that continue after "export.xml", so a temporary file left
    // beside the target would be listed and fail the check.
    EXPECT_EQ(QDir(testsupport::tempDir()).entryList({QStringLiteral("export.xml*")}, QDir::Files),
              QStringList{QStringLiteral("export.xml")});

    // At the bound it is written, and the import reads it, again and again: the document type is
    // not written back into it when that would take it past the bound.
    platform::setXmlFileBound(size);
    ExportTo(file);
    EXPECT_EQ(QFileInfo(file).size(), size);
    EXPECT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
    // The size is unchanged after the import: a document type written into it would have made the
    // file longer than the bound, and the second import below would then be refused.
    EXPECT_EQ(QFileInfo(file).size(), size);
    EXPECT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
}

// --- A full file system

class FullDisk : public ImportFaults
{
protected:
    // The base comes first because it prepares the network. The small file system is then mounted
    // on a directory of its own, which keeps the database outside it and away from the lack of
    // room.
    void SetUp() override
    {
        ImportFaults::SetUp();
        mount = testsupport::tempDir() + QStringLiteral("/small");
        QDir().mkpath(mount);
        // Anything but an exit code of 0, including a command that could not be started, counts as
        // not mounted; the test then skips. A size of 128 kB is filled in a moment.
        mounted = QProcess::execute(QStringLiteral("mount"),
                                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                     QStringLiteral("size=128k"), QStringLiteral("tmpfs"), mount}) == 0;
    }
    void TearDown() override
    {
        // Unmounted before the base cleans up, as a directory cannot be removed while a file
        // system is mounted on it.
        if (mounted) QProcess::execute(QStringLiteral("umount"), {mount});
        ImportFaults::TearDown();
    }
    // Every byte taken but the free ones: written straight through until the file system refuses,
    // then given back. With bytes left, each write starts and the disk fills up during it.
    void Fill(qint64 free)
    {
        // Opened without a buffer, so each write reaches the file system at once and a short count
        // means that it is full. With a buffer the refusal would come later, when the file is
        // flushed.
        QFile filler(mount + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        // Blocks of 4096 bytes go fast but stop when a whole one no longer fits; single bytes then
        // take what remains.
        while (filler.write("f", 1) == 1) {
        }
        filler.close();
        QFile probe(mount + QStringLiteral("/probe"));
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // A new file can still be created on the full file system, but its first byte must be
        // refused. That shows that nothing was left over before the wanted amount is given back.
        ASSERT_NE(probe.write("p", 1), 1) << "the small file system still takes bytes";
        probe.remove();
        // The filler is cut shorter by the number of bytes to be free: with 4096 asked for, one
        // block is given back, and with 0 the size stays and the file system remains full.
        ASSERT_TRUE(filler.resize(filler.size() - free));
    }
    static void ExpectOneClearRecord(const colErreurs& errors, const QString& file)
    {
        // A hard assertion, because the record is read next; the collection counts its items from
        // 1. One record means that a failure is told once and not again by each layer it passes
        // through.
        ASSERT_EQ(errors.Count(), 1) << errors.GetString().toStdString();
        const QString text = errors.Item(1)->szDescription();
        // Number 75 is Visual Basic's "Path/File access error". The text must name the target the
        // user chose, and the system's reason, "No space left on device", must be kept in it.
        EXPECT_EQ(errors.Item(1)->lNumErreur(), 75);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Path/File access error '") + file + "'"))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("No space left on device"))) << text.toStdString();
    }

    QString mount;
    // False until the mount has succeeded, so a failed set-up neither runs the test on an ordinary
    // disk nor unmounts something it did not mount.
    bool mounted = false;
};

TEST_F(FullDisk, ExportsTheDtdAndTheCopyLeaveTheEarlierFileWholeWithOneClearRecord)
{
    if (!mounted) GTEST_SKIP() << "a small file system cannot be mounted here (mount -t tmpfs needs root)";
    Exec(QStringLiteral(
             "INSERT INTO LISTES_DE_RESULTATS (LRS_ID_EQUIPEMENT, LRS_INDEX_MATERIEL) VALUES (?, 'A')"),
         {Param(adInteger, module)});
    // The lines make the TSV larger than the most room left below: to pass 8192 bytes, 400 lines
    // need a little over 20 bytes each. With a few lines the export would fit and rightly succeed.
    for (int i = 0; i < 400; ++i)
        Exec(QStringLiteral(
                 "INSERT INTO RESULTATS (RES_LRS_ID, RES_SUFFIXE, RES_VALEUR) VALUES (?, 'day', '1')"),
             {Param(adInteger, LastId(QStringLiteral("LISTES_DE_RESULTATS"), QStringLiteral("LRS_ID")))});
    const QString xmlFile = mount + QStringLiteral("/network.xml");
    const QString tsvFile = mount + QStringLiteral("/results.tsv");
    const QString dtdFile = mount + QStringLiteral("/copy.dtd");
    // The earlier files are small and recognisable, and are written while there is still room.
    // After a failed export the target must hold exactly these bytes, so a new file may not be
    // written straight over the old one.
    const QByteArray earlierXml = "<?xml version='1.0'?><QUELLIS/>";
    const QByteArray earlierTsv = "N\tDate\r\n";
    const QByteArray earlierDtd = "<!ELEMENT QUELLIS EMPTY>\r\n";
    testsupport::writeFile(xmlFile, earlierXml);
    testsupport::writeFile(tsvFile, earlierTsv);
    testsupport::writeFile(dtdFile, earlierDtd);
    // Each file is larger than what is left: the write is cut short, or refused at once.
    for (const qint64 free : {qint64(0), qint64(4096), qint64(8192)}) {
        SCOPED_TRACE(free);
        // Without the old filler each round starts from the same state, and the new one is made to
        // leave exactly the room of this round.
        QFile::remove(mount + QStringLiteral("/filler"));
        // The assertions in Fill leave only that function. This wrapper stops the test as well,
        // since with room left the exports would succeed and the failures reported would mislead.
        ASSERT_NO_FATAL_FAILURE(Fill(free));

        // Each operation gets its own collection of errors, as each is expected to leave exactly
        // one record in it.
        colErreurs xmlErrors;
        EXPECT_FALSE(xml::WriteXMLData(xmlFile, xmlErrors, QStringLiteral("ISO-8859-1")));
        ExpectOneClearRecord(xmlErrors, xmlFile);
        colErreurs tsvErrors;
        EXPECT_FALSE(mdlExportTSV::WriteTSVData(tsvFile, tsvErrors));
        ExpectOneClearRecord(tsvErrors, tsvFile);
        colErreurs dtdErrors;
        EXPECT_FALSE(xml::WriteXMLDtd(dtdFile, dtdErrors));
        ExpectOneClearRecord(dtdErrors, dtdFile);
        // A database copy onto it says why too.
        colErreurs copyErrors;
        // The source of the copy is the database, outside the small file system, so it is the
        // target that has no room.
        EXPECT_FALSE(mdlFunctions::CopyFile(path, mount + QStringLiteral("/copy.mdb"), copyErrors));
        ASSERT_EQ(copyErrors.Count(), 1);
        EXPECT_TRUE(copyErrors.Item(1)->szDescription().contains(QStringLiteral("No space left on device")))
            << copyErrors.Item(1)->szDescription().toStdString();

        EXPECT_TRUE(testsupport::readFile(xmlFile) == earlierXml);
        EXPECT_TRUE(testsupport::readFile(tsvFile) == earlierTsv);
        EXPECT_TRUE(testsupport::readFile(dtdFile) == earlierDtd);
        // The four are the filler and the three earlier files. Neither a temporary file nor the
        // start of copy.mdb may remain, for it would take up the little room there is.
        EXPECT_EQ(QDir(mount).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 4);
    }

    // The next import validates: against the program's own DTD, whatever copy lies anywhere.
    const QString file = File(QStringLiteral("next.xml"));
    ExportTo(file);
    // The DTD put into the installation declares the root element as empty, so a file with any
    // table in it would not be valid by it. The import succeeds all the same, which shows that
    // this copy is not the one it checks against.
    testsupport::writeFile(xml::GetDtdPath(), earlierDtd);
    EXPECT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
}

} // namespace
} // namespace ietest
