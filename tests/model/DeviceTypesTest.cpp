/*
 * Checks how a radio address is turned into a type code, a model name and a data panel, and how
 * the family lists decide which hardware an address belongs to. The first tests hand addresses or
 * codes straight to mdlFunctions and need no set-up. The later ones run on FamilyTests, which puts
 * empty global lists in place; a test adds families that name a byte position and a byte value,
 * then asks GetFamilleHardware, CheckFamilleHardware or a model test such as isTeloma about an
 * address. Because the lists are global, what a search finds depends on the families added before
 * it and on their order.
 */
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlFunctionsDeviceTypes.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using mdlAdressRadioFunctions::CheckFamilleHardware;
using mdlAdressRadioFunctions::GetFamilleHardware;
using mdlAdressRadioFunctions::isDatrix;
using mdlAdressRadioFunctions::isKubra;
using mdlAdressRadioFunctions::isModari;
using mdlAdressRadioFunctions::isTeloma;
using testsupport::FakeErrorDisplay;

namespace {

// An address whose characters 3-4 are the code's two hexadecimal digits.
QString addressOfCode(qint32 code)
{
    // Pads to two digits, so code 5 gives 0005AABBCCDD. QString::arg writes hexadecimal letters in
    // lower case, so 0x1A gives 001aAABBCCDD.
    return QStringLiteral("00%1AABBCCDD").arg(code, 2, 16, QLatin1Char('0'));
}

} // namespace

// Ties a type code to the exact model name shown for it. A name can stand for two codes: 0x1C and
// 0x55 are both Nodarra, 0x54 and 0x64 both Kubra, so a code cannot be won back from its name.
TEST(DeviceTypes, EveryTypeCodeHasItsModelName)
{
    const struct
    {
        qint32 code;
        const char* name;
    } rows[] = {
        {0x05, "VyxFlowmeter"},
        {0x06, "VyxThermeter"},
        {0x12, "Modari_RS232"},
        {0x14, "Teloma"},
        {0x15, "Vocan"},
        {0x16, "Rivlo"},
        {0x19, "Calden Dallas"},
        {0x1A, "Plakon_CP"},
        {0x1B, "Modari_USB"},
        {0x1C, "Nodarra"},
        {0x1E, "Datrix"},
        {0x22, "Presko 0-5 V"},
        {0x23, "Presko 4-20 mA"},
        {0x28, "Calden PT1000"},
        {0x29, "Calden PT100"},
        {0x2E, "Plakon_RS232US"},
        {0x2F, "Plakon_TTLUS"},
        {0x30, "Rivlo US"},
        {0x31, "Modari_USBUS"},
        {0x33, "Calden Dallas US"},
        {0x34, "Rivlo 4800"},
        {0x36, "PreskoUS 4-20 mA"},
        {0x37, "PreskoUS 0-5V"},
        {0x39, "Zentor"},
        {0x3A, "Presko Ohm"},
        {0x4B, "Rivlo Serial Interface"},
        {0x50, "Rivlo QZV Halvern KEPL"},
        {0x51, "Rivlo sQZV Halvern KEPL"},
        {0x52, "Plakon_500mW_Halvern_KEPL"},
        {0x53, "Plakon_25mW_Halvern_KEPL"},
        {0x54, "Kubra"},
        {0x55, "Nodarra"},
        {0x56, "Vocan KEPL"},
        {0x60, "Rivlo NBX2"},
        {0x61, "Vocan NBX2"},
        {0x62, "Plakon_500mW_NBX2"},
        {0x63, "Plakon_25mW_NBX2"},
        {0x64, "Kubra"},
        {0x65, "Vocan NBX2 25mW"},
        {0x66, "Vocan II"},
        {0x67, "Rivlo TM418K"},
    };
    // The type code and the name are checked from the same address, so a failing row tells whether
    // the reading of the code or the name table is at stake.
    for (const auto& row : rows) {
        const QString address = addressOfCode(row.code);
        EXPECT_EQ(mdlFunctions::GetTypeFromRadioAddress(address), row.code) << address.toStdString();
        EXPECT_EQ(mdlFunctions::GetModuleTypeName(address), QString::fromLatin1(row.name))
            << address.toStdString();
        // The address built above mixes lower-case code digits with upper-case AABBCCDD. Lowering
        // it all must not change the name.
        EXPECT_EQ(mdlFunctions::GetModuleTypeName(address.toLower()), QString::fromLatin1(row.name));
    }
    // A row added or dropped above makes this fail until the count is brought in line.
    EXPECT_EQ(std::size(rows), 41u); // with the temporary address, 42 codes
    // Characters 3-4 alone read 16, which is the code of Rivlo. The longer prefix 011699 has to be
    // recognised first for this name to come out.
    EXPECT_EQ(mdlFunctions::GetModuleTypeName(QStringLiteral("011699A1B2C3")),
              QStringLiteral("Temporary NBX2 Vocan address"));
    // Probes both ends of the byte range, two gaps inside the table (0x13 and 0x1D) and 0x68, the
    // code just after the last known one.
    for (qint32 unknown : {0x00, 0x13, 0x1D, 0x68, 0xFF})
        EXPECT_EQ(mdlFunctions::GetModuleTypeName(addressOfCode(unknown)), QStringLiteral("Unknown Module"))
            << unknown;
    // An empty address reads as code 0, which has no model, so it needs no special handling by the
    // caller.
    EXPECT_EQ(mdlFunctions::GetModuleTypeName(QString()), QStringLiteral("Unknown Module"));
}

TEST(DeviceTypes, EachPanelListsItsModelsAndNoOther)
{
    using mdlFunctions::DataPanel;
    // The codes are decimal here and hexadecimal in the name table: 22 is 0x16 (Rivlo), 30 is 0x1E
    // (Datrix), 58 is 0x3A (Presko Ohm). No code stands in two lists, so the order of the panels
    // does not affect the expected value.
    const QList<std::pair<DataPanel, QList<qint32>>> panels = {
        {DataPanel::PulseMeters, {5, 22, 48, 52, 75, 80, 81, 96, 103}},
        {DataPanel::DataLoggers, {30}},
        {DataPanel::Voltage, {34, 55}},
        {DataPanel::Current, {35, 54}},
        {DataPanel::Temperature, {6, 25, 40, 41, 51}},
        {DataPanel::Tank, {58}},
    };
    // Walks the whole byte range and not just the listed codes, so a known model without a panel
    // is covered as well: 57, which is 0x39 (Zentor), must give None.
    for (qint32 code = 0; code <= 0xFF; ++code) {
        DataPanel expected = DataPanel::None;
        for (const auto& [panel, codes] : panels)
            if (codes.contains(code)) expected = panel;
        EXPECT_EQ(mdlFunctions::DataPanelOf(code), expected) << code;
    }
    // The temporary address reads as 71321, far above the loop's last code, and so needs a check
    // of its own.
    EXPECT_EQ(mdlFunctions::DataPanelOf(mdlFunctions::kTemporaryAddressTypeCode), DataPanel::None);
}

TEST(DeviceTypes, OnlyTheTwoNbx2RepeatersSwitchTheirMode)
{
    // 0x61 is Vocan NBX2 and 0x65 its 25mW variant. The other Vocan codes, 0x15, 0x56 and 0x66,
    // must answer false, so a new repeater code does not become switchable by its name.
    for (qint32 code = 0; code <= 0xFF; ++code)
        EXPECT_EQ(mdlFunctions::RepeaterModeSwitchable(code), code == 0x61 || code == 0x65) << code;
}

TEST(DeviceTypes, TypeCodeIsReadLeniently)
{
    // The first six characters are tried as the temporary address, 0x11699 or 71321, and otherwise
    // characters 3-4 give the code. In 0116A1B2C3D4 the six characters give 0x116A1, so the code
    // falls back to 0x16, which is 22. A character that is no digit ends the reading and what was
    // read so far counts: 1Z gives 1 and Z1 gives 0. No text in this table is an error.
    const struct
    {
        const char* address;
        qint32 code;
    } rows[] = {
        {"0A1B2C3D4E5F", 27},
        {"0a1b2c3d4e5f", 27},
        {"011699A1B2C3", 71321},
        {"011699", 71321},
        {"11699Z", 71321}, // five digits, then reading stops
        {"0116A1B2C3D4", 22},
        {"01169A000000", 22}, // 0x1169A is no temporary address
        {"001Z00000000", 1},  // reading stops at Z
        {"00Z100000000", 0},
        {"00 5AABBCCDD", 5}, // blanks are skipped
        {"00", 0},
        {"", 0},
        {"00FF", 255},
    };
    for (const auto& row : rows)
        EXPECT_EQ(mdlFunctions::GetTypeFromRadioAddress(QString::fromLatin1(row.address)), row.code)
            << row.address;
}

namespace {

// Fills the global family lists for one test and drops them afterwards.
class FamilyTests : public ::testing::Test
{
protected:
    // Runs before each test of the fixture. The lists are replaced and not merely emptied, so a
    // test meets no families but its own and may reuse ids such as 1 and 2.
    void SetUp() override
    {
        // repeater and hub families take their default comment from the texts
        mdlFunctions::FamillesConcentrateur = std::make_shared<colFamillesConcentrateur>();
        mdlFunctions::FamillesModFinaux = std::make_shared<colFamillesModFinaux>();
        mdlFunctions::FamillesRepeteur = std::make_shared<colFamillesRepeteur>();
        mdlFunctions::FamillesNodarras = std::make_shared<colFamillesNodarras>();
    }
    // GoogleTest calls this even when an ASSERT_ has ended the test early, so the global lists and
    // texts are put back in that case too.
    void TearDown() override
    {
        mdlFunctions::ReleaseGlobalCollections();
        mdlResources::ResetState();
    }

    // A family whose byte `position` (1-based) has the hexadecimal value; an empty text leaves the
    // parameter out.
    template <typename Families>
    static auto addFamily(Families& families, qint32 id, const QString& position, const QString& value)
    {
        // The parameter ids come from the family id, so family 7 gets 71 and 72 and two families
        // do not share one. POSOCTET holds the byte's position and VALOCTET the value it must
        // have; position 2 means characters 3-4 of the address. The four list types share the same
        // Add and colParams, which is why one template serves them all.
        auto family = families.Add(id, QStringLiteral("F%1").arg(id), QString());
        if (!position.isEmpty())
            family->colParams->Add(id * 10 + 1, QStringLiteral("byte"), QStringLiteral("POSOCTET"),
                                   QStringLiteral("Entier"), position);
        if (!value.isEmpty())
            family->colParams->Add(id * 10 + 2, QStringLiteral("value"), QStringLiteral("VALOCTET"),
                                   QStringLiteral("Texte"), value);
        return family;
    }
    // Looks the global up on every call. After a test has assigned a new list, call this again: a
    // reference taken earlier still means the old list.
    static colFamillesConcentrateur& concentrators() { return *mdlFunctions::FamillesConcentrateur(); }
};

} // namespace

TEST_F(FamilyTests, AGatewayFamilyRecognisesItsByteAndTheModelTestsFollow)
{
    // Byte 2 must be hexadecimal 14, the value isTeloma looks for. The first byte plays no part,
    // so both 0014 and 0114 have to match.
    auto gateway = addFamily(concentrators(), 5, QStringLiteral("2"), QStringLiteral("14"));
    colErreurs errors;
    for (const char* address : {"0014AABBCCDD", "0114AABBCCDD"}) {
        // Declared inside the loop, so the second address cannot pass on the family found for the
        // first.
        FamilleHardwareRef family;
        EXPECT_TRUE(GetFamilleHardware(QString::fromLatin1(address), 1, family, errors)) << address;
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<clsFamilleConcentrateur>>(family));
        // Compares pointers: the search hands out the family object of the list and not a copy.
        EXPECT_EQ(std::get<std::shared_ptr<clsFamilleConcentrateur>>(family), gateway);
        EXPECT_TRUE(isTeloma(QString::fromLatin1(address)));
        EXPECT_FALSE(isModari(QString::fromLatin1(address)));
        EXPECT_FALSE(isKubra(QString::fromLatin1(address)));
    }
    // Starts filled on purpose. A failed search does not clear the reference, so callers must go
    // by the return value and not by whether the reference holds something.
    FamilleHardwareRef kept = gateway;
    EXPECT_FALSE(
        GetFamilleHardware(QStringLiteral("1400AABBCCDD"), 1, kept, errors));     // byte 1 does not count
    EXPECT_EQ(std::get<std::shared_ptr<clsFamilleConcentrateur>>(kept), gateway); // left as it was
    EXPECT_FALSE(isTeloma(QStringLiteral("1400AABBCCDD")));
    // Finding no family is an ordinary answer and leaves no error record.
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(FamilyTests, ModelTestsByTheMatchingValue)
{
    // A model test takes two steps: some family must recognise the address, and then the value
    // that matched decides the model. Modari goes with 12 and 1B, Kubra with 54 and 64, Teloma
    // with 14. The row 1b shows that the case of the value does not matter.
    const struct
    {
        const char* value;
        bool modari, kubra, teloma;
    } rows[] = {
        {"14", false, false, true}, {"54", false, true, false}, {"64", false, true, false},
        {"1B", true, false, false}, {"12", true, false, false}, {"1b", true, false, false},
    };
    for (const auto& row : rows) {
        // A new list per row keeps the family of the row before from taking part and lets id 1 be
        // used again.
        mdlFunctions::FamillesConcentrateur = std::make_shared<colFamillesConcentrateur>();
        addFamily(concentrators(), 1, QStringLiteral("2"), QString::fromLatin1(row.value));
        // The code digits are the row's own value, so the family always recognises the address and
        // the outcome hangs on the model alone.
        const QString address = QStringLiteral("00%1AABBCCDD").arg(QString::fromLatin1(row.value));
        EXPECT_EQ(isModari(address), row.modari) << row.value;
        EXPECT_EQ(isKubra(address), row.kubra) << row.value;
        EXPECT_EQ(isTeloma(address), row.teloma) << row.value;
    }
    // no family recognises the address: no model at all
    EXPECT_FALSE(isModari(QStringLiteral("0099AABBCCDD")));
    // The list still holds the last row's family with value 1b, so 99 matches nothing.
    EXPECT_FALSE(isKubra(QStringLiteral("0099AABBCCDD")));
}

TEST_F(FamilyTests, ModelTestsRefuseMalformedAddressesBeforeTheByteTest)
{
    // Modari and Kubra families are present, so a refusal below comes from the form of the address
    // and not from a missing family. A proper address has 12 characters and no blank.
    addFamily(concentrators(), 1, QStringLiteral("2"), QStringLiteral("12"));
    addFamily(concentrators(), 2, QStringLiteral("2"), QStringLiteral("54"));
    addFamily(concentrators(), 3, QStringLiteral("1"), QStringLiteral("4E"));
    // Has to exist before the calls, because it records the error windows they would open.
    FakeErrorDisplay display;
    EXPECT_TRUE(isModari(QStringLiteral("0012AABBCCDD")));
    EXPECT_FALSE(isModari(QStringLiteral("0012AABBCCD")));  // 11 characters
    EXPECT_FALSE(isModari(QStringLiteral("0012AABB CDD"))); // a blank
    EXPECT_TRUE(isKubra(QStringLiteral("0054AABBCCDD")));
    EXPECT_FALSE(isKubra(QStringLiteral("0054AABB CDD")));
    EXPECT_FALSE(isKubra(QStringLiteral("0054AABBCCDD0")));
    // This text is 12 characters long, so its length does not give it away; the blank does.
    EXPECT_FALSE(isTeloma(QStringLiteral("Not affected"))); // refused before its "t " fails to read
    EXPECT_FALSE(isTeloma(QStringLiteral("0014")));
    // A malformed address is answered with a plain false, without an error window.
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(FamilyTests, EachKindSearchesItsOwnListAndTheFirstMatchWins)
{
    // Families 7 and 8 carry the same byte test and differ in id and name, so the one added first
    // must be found. The second argument of GetFamilleHardware picks the list: 1 for
    // concentrators, 2 for ModFinaux, 3 for Repeteur, 4 for Nodarras.
    addFamily(*mdlFunctions::FamillesModFinaux(), 7, QStringLiteral("2"), QStringLiteral("1E"));
    addFamily(*mdlFunctions::FamillesModFinaux(), 8, QStringLiteral("2"), QStringLiteral("1E"));
    addFamily(*mdlFunctions::FamillesRepeteur(), 3, QStringLiteral("2"), QStringLiteral("66"));
    addFamily(*mdlFunctions::FamillesNodarras(), 4, QStringLiteral("2"), QStringLiteral("55"));
    colErreurs errors;
    FamilleHardwareRef family;
    // ASSERT_TRUE and not EXPECT_TRUE, because std::get throws when the reference holds another
    // kind of family.
    ASSERT_TRUE(GetFamilleHardware(QStringLiteral("001EAABBCCDD"), 2, family, errors));
    EXPECT_EQ(std::get<std::shared_ptr<clsFamilleModFinaux>>(family)->lngFamilleID, 7);
    ASSERT_TRUE(GetFamilleHardware(QStringLiteral("0066AABBCCDD"), 3, family, errors));
    EXPECT_EQ(std::get<std::shared_ptr<clsFamilleRepeteur>>(family)->lngFamilleID, 3);
    ASSERT_TRUE(GetFamilleHardware(QStringLiteral("0055AABBCCDD"), 4, family, errors));
    EXPECT_EQ(std::get<std::shared_ptr<clsFamilleNodarra>>(family)->lngFamilleID, 4);
    // The same addresses matched above under their own kinds. Asked under another kind they are
    // not found, as the search does not go on to the other lists.
    EXPECT_FALSE(GetFamilleHardware(QStringLiteral("0055AABBCCDD"), 1, family, errors));
    EXPECT_FALSE(GetFamilleHardware(QStringLiteral("001EAABBCCDD"), 3, family, errors));
    EXPECT_EQ(errors.Count(), 0);

    EXPECT_TRUE(isDatrix(QStringLiteral("001EAABBCCDD")));
    EXPECT_FALSE(isDatrix(QStringLiteral("001EAABBCCD")));
    // Positions count from 1, so this removes family 7 and leaves 8. The byte 1E still matches,
    // which shows that the byte alone does not make a Datrix.
    mdlFunctions::FamillesModFinaux()->RemoveAt(1);
    EXPECT_FALSE(isDatrix(QStringLiteral("001EAABBCCDD"))); // family 8 matches but is no data logger
}

TEST_F(FamilyTests, AZeroValueNeverTakesPartAndTheParameterOrderDoesNotMatter)
{
    // Byte 2 of the address 0000AABBCCDD equals this value, and still the family must not match: a
    // zero value counts as no byte test at all.
    addFamily(concentrators(), 1, QStringLiteral("2"), QStringLiteral("00"));
    auto reversed = concentrators().Add(2, QStringLiteral("reversed"), QString());
    // The value comes before the position here, the reverse of addFamily, and the position is a
    // number instead of a text. Both forms must work.
    reversed->colParams->Add(1, QString(), QStringLiteral("VALOCTET"), QString(), QStringLiteral("14"));
    reversed->colParams->Add(2, QString(), QStringLiteral("POSOCTET"), QString(), 2);
    colErreurs errors;
    FamilleHardwareRef family;
    EXPECT_FALSE(GetFamilleHardware(QStringLiteral("0000AABBCCDD"), 1, family, errors));
    ASSERT_TRUE(GetFamilleHardware(QStringLiteral("0014AABBCCDD"), 1, family, errors));
    EXPECT_EQ(std::get<std::shared_ptr<clsFamilleConcentrateur>>(family), reversed);
    EXPECT_FALSE(isModari(QStringLiteral("0000AABBCCDD")));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(FamilyTests, ModelTestsCarryAHalfFoundByteTestIntoTheNextFamily)
{
    // Family 1 has a position without a value and family 2 a value without a position.
    // GetFamilleHardware judges each family by itself and finds nothing. isTeloma keeps position 2
    // from the first family, joins it with 14 from the second and answers true.
    addFamily(concentrators(), 1, QStringLiteral("2"), QString());
    addFamily(concentrators(), 2, QString(), QStringLiteral("14"));
    colErreurs errors;
    FamilleHardwareRef family;
    EXPECT_FALSE(GetFamilleHardware(QStringLiteral("0014AABBCCDD"), 1, family, errors));
    EXPECT_TRUE(isTeloma(QStringLiteral("0014AABBCCDD")));
}

TEST_F(FamilyTests, EmptyAddressUnknownKindAndUnreadableValues)
{
    addFamily(concentrators(), 1, QStringLiteral("2"), QStringLiteral("14"));
    colErreurs errors;
    FamilleHardwareRef family;
    // Kind 7 has no list, yet nothing is recorded: the empty address ends the search before the
    // kind is looked at.
    EXPECT_FALSE(GetFamilleHardware(QString(), 7, family, errors));
    EXPECT_EQ(errors.Count(), 0);

    // With an address given, the unknown kind does matter. It comes back as false plus one record
    // in errors, not as an exception.
    EXPECT_FALSE(GetFamilleHardware(QStringLiteral("0014AABBCCDD"), 7, family, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errObjectNotSet);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlAdressRadioFunction"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("GetFamilleHardware"));

    // the address byte at the family's position is no hexadecimal number
    errors.RemoveAll();
    EXPECT_FALSE(GetFamilleHardware(QStringLiteral("00ZZAABBCCDD"), 1, family, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errTypeMismatch);
    // No search in this test has succeeded so far, so the reference still holds nothing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(family));

    // a family value that is no number: the model tests show it at once, each under its module
    mdlFunctions::FamillesConcentrateur = std::make_shared<colFamillesConcentrateur>();
    addFamily(concentrators(), 1, QStringLiteral("2"), QStringLiteral("XY"));
    FakeErrorDisplay display;
    // The model tests have no error list to fill, so they open the error window themselves and
    // then answer false.
    EXPECT_FALSE(isModari(QStringLiteral("0014AABBCCDD")));
    EXPECT_FALSE(isKubra(QStringLiteral("0014AABBCCDD")));
    EXPECT_FALSE(isTeloma(QStringLiteral("0014AABBCCDD")));
    const auto shown = display.records();
    ASSERT_EQ(shown.size(), 3);
    // These names are compared as they stand: GetFamilleHardware records its module without the
    // final s, and isTeloma reports under mdlFunctions.
    EXPECT_EQ(shown[0].module, QStringLiteral("mdlAdressRadioFunctions"));
    EXPECT_EQ(shown[0].procedure, QStringLiteral("isModari"));
    EXPECT_EQ(shown[1].procedure, QStringLiteral("isKubra"));
    EXPECT_EQ(shown[2].module, QStringLiteral("mdlFunctions"));
    EXPECT_EQ(shown[2].procedure, QStringLiteral("isTeloma"));
    EXPECT_EQ(shown[2].number, vb::errTypeMismatch);
}

TEST_F(FamilyTests, CheckFamilleHardwareTellsFoundAndKeepsTheSearchRecords)
{
    // The return value says that the check ran, and found says whether a family matched. All three
    // calls return true, even the one with an unreadable byte, so testing the return value alone
    // is not enough.
    addFamily(concentrators(), 1, QStringLiteral("2"), QStringLiteral("14"));
    colErreurs errors;
    bool found = false;
    EXPECT_TRUE(CheckFamilleHardware(QStringLiteral("0014AABBCCDD"), 1, found, errors));
    EXPECT_TRUE(found);
    // The call before left found at true, so this also shows that a miss writes false.
    EXPECT_TRUE(CheckFamilleHardware(QStringLiteral("0015AABBCCDD"), 1, found, errors));
    EXPECT_FALSE(found);
    EXPECT_TRUE(CheckFamilleHardware(QStringLiteral("00ZZAABBCCDD"), 1, found, errors));
    EXPECT_FALSE(found);
    // The one record comes from the unreadable ZZ; the plain miss on 0015 added none.
    EXPECT_EQ(errors.Count(), 1);
}
