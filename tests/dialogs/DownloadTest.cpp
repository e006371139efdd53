// The module-database download: the table of end modules in a gateway's E2PROM 3 replaces the
// gateway's network in the database, each concentrator's download either whole or undone by the
// copy of the database file, and the model rebuilt once at the end.
#include "PanelFixture.h"

#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "dialogs/frmParametersDownload.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "support/OtherResultWriter.h"

#include <QDir>
#include <QFileInfo>

namespace dialogstest {
namespace {

// These are ids of the program's message texts. Tests look them up through Text(), so the expected
// boxes follow the program's own wording and no sentence is written out here.
constexpr qint32 kTextPortClosed = 11001;
constexpr qint32 kTextNoneSelected = 11002;
constexpr qint32 kTextDownloaded = 11003;
constexpr qint32 kTextNotDownloaded = 11004;
constexpr qint32 kTextBadSignature = 11025;
constexpr qint32 kTextMissingZeros = 11026;
constexpr qint32 kTextTheRepeater = 11048;
constexpr qint32 kTextRepeatedIn = 11049;
constexpr qint32 kTextReloadFailed = 2017;
constexpr qint32 kTextTooShort = 20928;
constexpr qint32 kTextBadRepeaterCode = 20930;

// An address is twelve digits, and records carry no separators, so an address of another length
// would shift the fields behind it.
const QString kSchool = QStringLiteral("00052A100007"); // under Gateway North, direct
const QString kPlant = QStringLiteral("00302A100009");  // through the Bridge repeater
const QString kFarm = QStringLiteral("00342A10000A");
const QString kOven = QStringLiteral("00292A10000C");
const QString kBridge = QStringLiteral("00563C000302");
const QString kTower = QStringLiteral("00613C000303");
const QString kMill = QStringLiteral("00153C000301");
// Sixteen zero bytes follow the one signature byte, so they fill addresses 0001 to 0010 of the
// image and the record count starts at 0011.
const QString kZeros(32, QLatin1Char('0'));

QString Hex4(qint32 value)
{
    // Pads to four digits, as the header fields have a fixed width: 30 becomes 001E. A value above
    // FFFF would give five digits and shift the rest of the image.
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// One record: identifier, repeater code, end-module address, repeaters.
QString Record(const char* identifier, const char* code, const QString& module,
               const QStringList& repeaters = {})
{
    // Four digits of identifier, two of repeater code and twelve of address make 18 digits, or
    // nine bytes; each repeater adds twelve digits. Code and repeater list are not checked against
    // each other, which lets a test build a record that contradicts itself.
    return QLatin1String(identifier) + QLatin1String(code) + module + repeaters.join(QString());
}

// A table image from 0000: header, records, and the byte behind them (unless left out), the end
// address that of the last byte.
QString Table(qint32 count, const QString& records, bool byteBehind = true, const QString& signature = "55",
              const QString& zeros = kZeros)
{
    // The byte behind the records matters: a table whose last record ends with the frame's last
    // digit is refused as too short, so the well-formed tables here keep it.
    const QString body = records + (byteBehind ? QStringLiteral("00") : QString());
    // Two digits make a byte, and the 8 stands for the count and end address of four digits each.
    // One record without repeaters gives (2 + 32 + 8 + 20) / 2 = 31 bytes, so the end address is
    // 30, written 001E.
    const qint32 bytes = qint32((signature.size() + zeros.size() + 8 + body.size()) / 2);
    return signature + zeros + Hex4(count) + Hex4(bytes - 1) + body;
}

// Each test writes a table into the simulated gateway with Craft, or leaves the field's own,
// starts the command with RunDownload, then compares the boxes, the stored network and the reload
// count.
class Download : public PanelTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the name of the copy is built from the database name.
        // A copy left from before is removed, so that finding the file later proves that this run
        // made it.
        PanelTest::SetUp();
        tmpCopy = mdlDatabaseFunctions::GetDatabaseName() + QStringLiteral(".mdb.tmp");
        QFile::remove(tmpCopy);
    }

    // The gateway's E2PROM 3 holds this table from 0000 on.
    void Craft(const QString& gateway, const QString& image)
    {
        // ASSERT_TRUE leaves only this helper when it fails; the calling test carries on with the
        // field's former table.
        ASSERT_TRUE(field->SetHeld(gateway, QStringLiteral("3:0000"), image));
    }

    void RunDownload(const QStringList& selected)
    {
        // The selection comes before the clearing, so boxes, errors and reloads caused by
        // selecting are not counted as results of the download.
        SelectOnly(selected);
        ClearPrompts();
        errorWindow.shown.clear();
        reload.reloads = 0;
        // The button wants exactly one concentrator; the command itself takes any selection.
        if (selected.size() == 1)
            ASSERT_TRUE(ClickButton("cmdDownloadBDModules"));
        else
            panel().ButtonClick(QStringLiteral("cmdDownloadBDModules"));
        // The flag must be down again whatever the outcome, as this helper serves the refused and
        // failed downloads too.
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }

    // The stored paths of a concentrator: each end device's address, its identifier and its hops.
    QStringList Network(const QString& gateway)
    {
        // Each entry reads address, identifier, hops, parted by spaces. A directly reached device
        // has no hops, so its entry ends with a space, which the expected strings must keep.
        // Sorting by address makes the result independent of the order of storing.
        QStringList paths;
        // The LEFT JOIN keeps paths whose end device has no row in MODULES_FINAUX; they show an
        // empty identifier instead of dropping out of the list.
        Recordset rs =
            Query(QStringLiteral("SELECT CHR_ID, E.EQP_ADRESSE_RADIO, MFX_ID_EQUIPEMENT FROM CHEMIN_RESEAU "
                                 "INNER JOIN EQUIPEMENTS C ON CHR_CCR_EQP_ID = C.EQP_ID "
                                 "INNER JOIN EQUIPEMENTS E ON CHR_MFX_EQP_ID = E.EQP_ID "
                                 "LEFT JOIN MODULES_FINAUX ON MFX_EQP_ID = E.EQP_ID "
                                 "WHERE C.EQP_ADRESSE_RADIO=? ORDER BY E.EQP_ADRESSE_RADIO"),
                  {Param(adChar, gateway)});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList hops;
            // CRP_NIVEAU gives the order of the hops along the route, so two routes through the
            // same repeaters in different order compare as different.
            Recordset h = Query(QStringLiteral("SELECT EQP_ADRESSE_RADIO FROM CHEMIN_REPETEUR INNER JOIN "
                                               "EQUIPEMENTS ON CRP_EQP_ID = EQP_ID WHERE CRP_CHR_ID=? "
                                               "ORDER BY CRP_NIVEAU"),
                                {Param(adInteger, rs.Fields(0))});
            for (; !h.Eof(); h.MoveNext())
                hops.append(h.Fields(0).toString());
            paths.append(rs.Fields(1).toString() + QLatin1Char(' ') + rs.Fields(2).toString() +
                         QLatin1Char(' ') + hops.join(QLatin1Char(',')));
        }
        return paths;
    }

    QString tmpCopy;
};

TEST_F(Download, OfTwoConcentratorsTheFirstIsReplacedAndTheSecondWithABadSignatureKeptAsItWas)
{
    // North's table keeps two of its six end modules, reached directly. (A relay registered again
    // for North would leave the paths of others that it relays in.)
    const QString kBoiler = QStringLiteral("00062A100008");
    Craft(kGatewayNorth, Table(2, Record("0011", "00", kSchool) + Record("0012", "00", kBoiler)));
    // Only the signature differs from a well-formed table: 54 in place of 55. The rest is valid,
    // so the refusal can come from nothing else.
    Craft(kGatewaySouth, Table(1, Record("0001", "00", QStringLiteral("004B2A10000D")), true, "54"));
    const QStringList southBefore = Network(kGatewaySouth);
    ASSERT_EQ(southBefore.size(), 8);

    RunDownload({kGatewayNorth, kGatewaySouth});
    // The order of the boxes shows that the concentrators are handled one after the other: North's
    // success, then the reason for South's refusal, then its general failure message.
    EXPECT_EQ(Boxes(),
              (QStringList{Text(kTextDownloaded), Text(kTextBadSignature), Text(kTextNotDownloaded)}));
    EXPECT_EQ(Network(kGatewayNorth), (QStringList{kSchool + " 0011 ", kBoiler + " 0012 "}));
    EXPECT_EQ(Network(kGatewaySouth), southBefore);
    EXPECT_TRUE(QFileInfo::exists(tmpCopy)) << "the copy stays on disk";
    // One rebuild serves the whole selection, even though one of the two downloads failed.
    EXPECT_EQ(reload.reloads, 1);
    EXPECT_EQ(programEnd.ends, 0);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(Download, TheFieldsOwnTableGivesTheConcentratorItsEndModulesAndTheirRoutes)
{
    // South's stored network lacks the Greenhouse's path, which its table lists.
    const QString kGreenhouse = QStringLiteral("00332A100010");
    // The hops go first, because this statement finds them through the path row. Once that row was
    // deleted, the subquery would match nothing and the hops would stay behind.
    Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT CHR_ID FROM CHEMIN_RESEAU "
                        "INNER JOIN EQUIPEMENTS ON CHR_MFX_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO=?)"),
         {Param(adChar, kGreenhouse)});
    Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID = (SELECT EQP_ID FROM EQUIPEMENTS "
                        "WHERE EQP_ADRESSE_RADIO=?)"),
         {Param(adChar, kGreenhouse)});
    RunDownload({kGatewaySouth});
    EXPECT_EQ(Boxes(), QStringList{Text(kTextDownloaded)});
    // The first entry is the Greenhouse, whose path was deleted above, so it can only have come
    // from the table. The other entries show that the replaced network keeps direct and relayed
    // devices apart.
    EXPECT_EQ(Network(kGatewaySouth),
              (QStringList{"00332A100010 0004 " + kTower, "00362A100011 0005 ", "00372A100012 0006 " + kTower,
                           "004B2A10000D 0001 ", "00502A10000E 0002 " + kTower, "00502A100017 0008 ",
                           "00512A10000F 0003 " + kTower, "00512A100016 0007 "}));
    EXPECT_EQ(reload.reloads, 1);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(Download, ATableOfNoRecordLeavesTheConcentratorWithoutPaths)
{
    // Without paths at the start, the zero expected at the end would prove nothing.
    ASSERT_GT(PathCount(kGatewayNorth), 0);
    // The image holds the 21 bytes of header and one byte behind, so its end address is 0015. An
    // empty table is valid and clears the network; it is not taken for a failed read.
    Craft(kGatewayNorth, Table(0, QString()));
    RunDownload({kGatewayNorth});
    EXPECT_EQ(Boxes(), QStringList{Text(kTextDownloaded)});
    EXPECT_EQ(PathCount(kGatewayNorth), 0);
    EXPECT_EQ(reload.reloads, 1);
}

TEST_F(Download, MalformedTablesAreRefusedAndTheDatabaseFileIsCopiedBack)
{
    struct Case
    {
        const char* what;
        QString table;
        QString message;
        // A negative value leaves the end address that Table computed.
        qint32 endAddress = -1; // in place of the table's own
    };
    // Each table breaks one rule. The third has a good first record, so its failure comes after a
    // record was already read. In the fifth the count asks for a second record at digit 61, where
    // only the two digits of the closing byte are left. In the last, the records start at 0015 and
    // the first covers nine bytes up to 001D, so an end address of 0019 cuts it.
    const Case cases[] = {
        {"a wrong signature", Table(1, Record("0001", "00", kSchool), true, "54"), Text(kTextBadSignature)},
        {"a zero missing", Table(1, Record("0001", "00", kSchool), true, "55", kZeros.left(31) + "1"),
         Text(kTextMissingZeros)},
        {"a repeater code that is no count",
         Table(2, Record("0001", "00", kSchool) + Record("0002", "20", kPlant, {kBridge})),
         mdlResources::GetResString(kTextBadRepeaterCode, {QStringLiteral("%param%")},
                                    {QStringLiteral("20")})},
        {"a repeater listed twice", Table(1, Record("0004", "80", kFarm, {kBridge, kBridge})),
         Text(kTextTheRepeater) + kBridge + Text(kTextRepeatedIn) + kFarm},
        {"more records counted than given", Table(2, Record("0001", "00", kSchool)), Text(kTextTooShort)},
        {"a last record ending with the frame's last digit",
         Table(2, Record("0001", "00", kSchool) + Record("0003", "40", kPlant, {kBridge}), false),
         Text(kTextTooShort)},
        {"an end address inside the first record", Table(1, Record("0001", "00", kSchool)),
         Text(kTextTooShort), 0x15 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString table = c.table;
        // The end address follows 2 digits of signature, 32 zeros and 4 digits of count, hence
        // offset 38, counted from zero. Overwriting four digits with four keeps the length of the
        // image.
        if (c.endAddress >= 0) table.replace(38, 4, Hex4(c.endAddress));
        Craft(kGatewayNorth, table);
        // Taken anew for each case, so a change left by one case is not blamed on the next.
        const QStringList before = FullSnapshot();
        RunDownload({kGatewayNorth});
        EXPECT_EQ(Boxes(), (QStringList{c.message, Text(kTextNotDownloaded)}));
        EXPECT_EQ(FullSnapshot(), before) << "nothing stored half";
        // The engine's copy back holds every row; only its header's change counters are its own.
        EXPECT_EQ(testsupport::AllRows(tmpCopy),
                  testsupport::AllRows(mdlDatabaseFunctions::GetDatabaseName() + QStringLiteral(".mdb")));
        // The model is rebuilt after a refusal as well.
        EXPECT_EQ(reload.reloads, 1);
        EXPECT_TRUE(errorWindow.shown.isEmpty());
    }
}

TEST_F(Download, AFailedBackupCopyShowsItsOwnMessageAndLeavesTheConcentratorUnchanged)
{
    // A folder already bearing the copy's name keeps a file from being written there, so the
    // backup fails before the network is touched.
    ASSERT_TRUE(QDir().mkpath(tmpCopy)) << "a folder where the copy would go";
    const QStringList before = Network(kGatewayNorth);
    RunDownload({kGatewayNorth});
    EXPECT_EQ(Network(kGatewayNorth), before);
    ASSERT_FALSE(Boxes().isEmpty());
    // Only the beginning is compared, as more text may follow the fixed message.
    EXPECT_TRUE(Boxes().first().startsWith(Text(11038))) << Boxes().first().toStdString();
    // Neither of the two outcome messages may appear: with no copy to fall back on, the download
    // is not tried and the copy's own message stands alone.
    EXPECT_FALSE(Boxes().contains(Text(kTextDownloaded)));
    EXPECT_FALSE(Boxes().contains(Text(kTextNotDownloaded)));
    EXPECT_EQ(reload.reloads, 1);
}

TEST_F(Download, WithNoConcentratorSelectedTheListSaysSoAndTheModelIsStillRebuilt)
{
    RunDownload({});
    // This message goes to the error window, not to a message box, and nothing is exchanged with a
    // gateway.
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_EQ(errorWindow.descriptions().first(), QStringList{Text(kTextNoneSelected)});
    EXPECT_EQ(errorWindow.records().first().procedure, QStringLiteral("cmdDownloadBDModulesClick"));
    EXPECT_EQ(reload.reloads, 1);
    EXPECT_GE(RowOf(kGatewayNorth), 0) << "the grid filled again";
    EXPECT_TRUE(link->exchanges.isEmpty());
}

TEST_F(Download, WithThePortClosedOnlyTheMessageAppearsEvenWhileAPollRuns)
{
    // The row is selected while the port is still open, and the prompts are cleared after the
    // closing, so just the boxes of the two attempts are counted.
    SelectOnly({kGatewayNorth});
    mdlVyxCom::CloseCom();
    ClearPrompts();
    panel().ButtonClick(QStringLiteral("cmdDownloadBDModules"));
    // The second attempt calls the handler directly with polling started. It must give the same
    // box as the first, which shows that the closed port is reported ahead of the running poll.
    StartPeriodicPolling(true);
    colErreurs errors;
    EXPECT_FALSE(panel().cmdDownloadBDModulesClick(errors));
    ASSERT_EQ(testsupport::prompts().shown().size(), 2);
    for (const testsupport::ShownPrompt& box : testsupport::prompts().shown()) {
        EXPECT_EQ(box.text, Text(kTextPortClosed));
        EXPECT_EQ(box.title, Text(9000));
        EXPECT_EQ(box.style, platform::vbCritical);
    }
    // The message box is the whole report: the caller's error list stays empty, so nothing is
    // shown twice, and the model is not rebuilt.
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(reload.reloads, 0);
    EXPECT_TRUE(errorWindow.shown.isEmpty());
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(Download, AClearingOrReloadThatFailsIsShownAndEndsTheProgram)
{
    struct Case
    {
        const char* what;
        bool failClear, failReload;
        int reloads; // the reload runs only after the memory was cleared
    };
    // An attempted reload counts even when it fails, hence 1 in the second case. A failed clearing
    // stops the sequence before the reload, hence 0 in the first.
    for (const Case& c : {Case{"clearing", true, false, 0}, Case{"reload", false, true, 1}}) {
        SCOPED_TRACE(c.what);
        reload.failClear = c.failClear;
        reload.fail = c.failReload;
        reload.clears = reload.reloads = 0;
        programEnd.ends = 0;
        errorWindow.shown.clear();
        // The empty table makes the download itself succeed, so the one error shown belongs to the
        // rebuilding of the model.
        Craft(kGatewayNorth, Table(0, QString()));
        RunDownload({kGatewayNorth});
        EXPECT_EQ(reload.clears, 1);
        EXPECT_EQ(reload.reloads, c.reloads);
        ASSERT_EQ(errorWindow.shown.size(), 1);
        // The general message is the last description of the record; the cause may stand before
        // it.
        EXPECT_EQ(errorWindow.descriptions().first().last(), Text(kTextReloadFailed));
        EXPECT_EQ(programEnd.ends, 1);
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }
}

// The record parser alone, on frames as they stand.
TEST(DownloadRecordParser, RecordsAreTakenFieldByFieldAndTheRepeaterCodeIgnoresLetterCase)
{
    struct Case
    {
        const char* what;
        QString frame; // from the record on, after 42 digits of header
        bool ok;
        QString identifier, address;
        qint32 repeaters;
        QStringList route;
        qint32 next; // the position after the record
    };
    const QString tail = QStringLiteral("00");
    // The code gives the number of repeaters: 00 for none, 40 for one, c0 for three. A record
    // takes 18 digits plus 12 for each repeater, so three repeaters move the position by 54. Entry
    // 0 of the route stays empty and the repeaters start at 1.
    const Case cases[] = {
        {"no repeater", Record("0001", "00", kSchool) + tail, true, "0001", kSchool, 0, {""}, 43 + 18},
        {"three repeaters, code in small letters",
         Record("00aB", "c0", kPlant, {kBridge, kTower, kMill}) + tail,
         true,
         "00aB",
         kPlant,
         3,
         {"", kBridge, kTower, kMill},
         43 + 54},
        {"one repeater, code 40",
         Record("0002", "40", kPlant, {kBridge}) + tail,
         true,
         "0002",
         kPlant,
         1,
         {"", kBridge},
         43 + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString frame = QString(42, QLatin1Char('0')) + c.frame;
        // Positions count from 1, so the first digit behind the 42 of the header is 43. The count
        // starts at -1, so a parser that never sets it would fail the case without repeaters.
        qint32 position = 43, repeaters = -1;
        QString identifier, address;
        mdlFinalModules2::RouteArray route;
        bool ok = true;
        frmParametersDownload::ParseDWDRepeaterPath(frame, position, identifier, address, repeaters, route,
                                                    ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(identifier, c.identifier);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(repeaters, c.repeaters);
        EXPECT_EQ(route, c.route);
        EXPECT_EQ(position, c.next);
    }
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());

    // The parser never sets ok back.
    qint32 position = 43, repeaters = 0;
    // The record is a good one, yet ok must stay false. A caller can therefore pass the same flag
    // through many records and test it once, but has to set it to true before the first.
    QString identifier, address;
    mdlFinalModules2::RouteArray route;
    bool ok = false;
    frmParametersDownload::ParseDWDRepeaterPath(QString(42, QLatin1Char('0')) +
                                                    Record("0001", "00", kSchool) + tail,
                                                position, identifier, address, repeaters, route, ok);
    EXPECT_FALSE(ok);
}

TEST(DownloadRecordParser, TheRecordCountIsReadAsHexadecimal)
{
    vb::Err err;
    // The count begins at digit 35, behind 2 digits of signature and 32 zeros. The digits 001A
    // must give 26.
    EXPECT_EQ(frmParametersDownload::GetDWDFrameField35(Table(0x1A, QString()), &err), 0x1A);
    EXPECT_FALSE(err);
    // This frame ends at digit 34, just before the count. The result is then 0, the same as for an
    // empty table, so a caller has to look at err to tell the two apart.
    EXPECT_EQ(frmParametersDownload::GetDWDFrameField35(QStringLiteral("55") + kZeros, &err), 0);
    EXPECT_EQ(err.number, vb::errTypeMismatch) << "no digits there";
}

} // namespace
} // namespace dialogstest
