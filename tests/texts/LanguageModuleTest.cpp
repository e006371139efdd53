// The two language modules as built: created by ProgID from their registration, asked for texts
// and icons as the main program asks.
#include "support/TestEnvironment.h"

#include "core/clsResources.h"
#include "platform/InProcComponent.h"
#include "platform/Registry.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <climits>

namespace {

using platform::InProcComponent::CreateObject;

// Checks the built language modules from outside, through the objects and entry points they
// export. The fixture registers both modules and creates one object from each, in that order,
// since creation looks up the registration. Most tests then query these two objects for texts,
// icons or the language id and compare them with fixed values, with each other or with the data
// files. The last two tests call exported functions directly, to follow object lifetime and to
// read the version entries.
const QString kEnglishProgID = QStringLiteral("ZRMEnglish453.clsResourcesEnglish");
const QString kLanguageModuleTestFrenchProgID = QStringLiteral("ZRMFrench453.clsResourcesFrench");
// Ten number signs, which a module returns for an id that has no text. Scanning a table relies on
// it to tell gaps from entries.
const QString kMarker = QStringLiteral("##########");
constexpr qint32 kLastId = 31000; // beyond the last id of either table

// Gives the caller the object as its concrete type. EXPECT is used because the fatal ASSERT forms
// work only in functions returning void, so a failed creation returns null and the fixture does
// the stopping.
std::unique_ptr<clsResources> create(const QString& progID)
{
    vb::Err err;
    std::unique_ptr<platform::ComObject> object = CreateObject(progID, &err);
    EXPECT_FALSE(err.isSet()) << err.description.toStdString();
    auto* resources = dynamic_cast<clsResources*>(object.get());
    EXPECT_NE(resources, nullptr) << progID.toStdString();
    // Ownership moves only once the cast has succeeded. If it fails, the first pointer still owns
    // the object and frees it on return; releasing unconditionally would leak it, and not
    // releasing would free it twice.
    if (resources) object.release();
    return std::unique_ptr<clsResources>(resources);
}

// Every text of a module, by id.
QMap<qint32, QString> allTexts(const clsResources& module)
{
    QMap<qint32, QString> texts;
    // There is no listing call, so each id is tried in turn. Ids of zero and below are outside
    // this scan and are covered by the marker test.
    for (qint32 id = 1; id <= kLastId; ++id) {
        const QString text = module.GetResString(id);
        if (text != kMarker) texts.insert(id, text);
    }
    return texts;
}

// The placeholder tokens of a text, sorted: %name%, $name$ and %s.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression token(QStringLiteral("%[A-Za-z]\\w*%|\\$[A-Za-z]\\w*\\$|%s"));
    QStringList found;
    for (auto it = token.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorted because a translation may put its placeholders in another order. Repeats are kept, so
    // a token used twice in one language must be used twice in the other. The text of id 20847
    // gives %Data% and %SmallData%.
    found.sort();
    return found;
}

class LanguageModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::registerLanguageModules());
        english = create(kEnglishProgID);
        french = create(kLanguageModuleTestFrenchProgID);
        // A fatal failure here makes the framework skip the test body, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(english && french);
    }
    std::unique_ptr<clsResources> english;
    std::unique_ptr<clsResources> french;
};

TEST_F(LanguageModuleTest, TablesHoldTheirTextsAndEveryEnglishIdIsFrenchWithTheSamePlaceholders)
{
    const QMap<qint32, QString> en = allTexts(*english);
    const QMap<qint32, QString> fr = allTexts(*french);
    EXPECT_EQ(en.size(), 1474);
    EXPECT_EQ(fr.size(), 1480);
    EXPECT_EQ(en.firstKey(), 1);
    EXPECT_EQ(en.lastKey(), 30252);

    int compared = 0;
    for (auto it = en.cbegin(); it != en.cend(); ++it) {
        // Fatal, unlike the placeholder check below it: a missing translation ends the test at
        // once, while differing placeholders are collected over the whole table.
        ASSERT_TRUE(fr.contains(it.key())) << "id " << it.key() << " has no French text";
        EXPECT_EQ(placeholders(it.value()), placeholders(fr.value(it.key()))) << "id " << it.key();
        ++compared;
    }
    EXPECT_EQ(compared, 1474);
    // The comparison sees the tokens at all: a sample of them.
    EXPECT_EQ(placeholders(en.value(20847)),
              (QStringList{QStringLiteral("%Data%"), QStringLiteral("%SmallData%")}));
    EXPECT_EQ(placeholders(en.value(2025)), QStringList{QStringLiteral("$NomTel$")});
    EXPECT_EQ(placeholders(en.value(3007)), QStringList{QStringLiteral("%s")});

    QList<qint32> frenchOnly;
    for (auto it = fr.cbegin(); it != fr.cend(); ++it)
        if (!en.contains(it.key())) frenchOnly << it.key();
    // The map iterates by ascending id, so the list is sorted. These six account for the
    // difference between the tables: 1474 + 6 = 1480.
    EXPECT_EQ(frenchOnly, (QList<qint32>{239, 945, 20502, 20512, 20516, 20869}));
}

// The rows favour characters that are easily lost when texts are converted: the tab in 7009, line
// feed before carriage return in 2025, quotation marks in 20840, the trailing space in 391,
// leading spaces in 11006 and 11009, and the doubled ampersand in 20634.
TEST_F(LanguageModuleTest, EnglishTextsAreStoredExactly)
{
    struct Row
    {
        qint32 id;
        const char* text;
    };
    const Row rows[] = {
        {2020, "Invalid radio address!"},
        {121, "Unassigned"},
        {119, "Unassigned"},
        {120, "All concentrators"},
        {107, "OK"},
        {10101, "OK"},
        {7009, "No. of repeaters\tNo. of end-points"},
        {2025,
         "$NomTel$ is invalid! \n\r\n\rAttention, if one or more numbers are invalid, the entire series will "
         "be considered invalid!"},
        {20840, "Unknown repeater type for the street name \"%adr%\". Using Family ID 1 by default."},
        {20847, "The IP Port given (%Data%) is too big. Cut %SmallData% will be used."},
        {391, "Alarm Activation "},
        {11006, " in the database. Error message is:"},
        {11009,
         " exists in the Access database, it doesn't seem to be an end-point. A conflict occured while "
         "overwriting."},
        {20634, "I/O && alarms"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(english->GetResString(row.id), QString::fromUtf8(row.text)) << row.id;
}

// Accented letters show whether the texts went through the right encoding, since the expected
// strings are decoded as UTF-8. The last six rows are the ids that exist in French alone.
TEST_F(LanguageModuleTest, FrenchTextsAreStoredExactly)
{
    struct Row
    {
        qint32 id;
        const char* text;
    };
    const Row rows[] = {
        {1, "Concentrateur"},
        {3, "Module final"},
        {107, "Valider"},
        {108, "Annuler"},
        {113, "Quitter"},
        {119, "Non affectés"},
        {2020, "Adresse radio invalide !"},
        {9000, "Erreur"},
        {20940, "Veuillez arrêter l'interrogation périodique avant cette opération!"},
        {239, "Date lecture RSSI constructeur"},
        {945, "Afficher les Zentors"},
        {20502, "Tout désélectionner"},
        {20512, "&Tout sélectionner"},
        {20516, "Activé"},
        {20869, "Nom de point d'accès"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(french->GetResString(row.id), QString::fromUtf8(row.text)) << row.id;
    // The same layout characters as the English wording.
    EXPECT_TRUE(french->GetResString(7009).contains(QLatin1Char('\t')));
    EXPECT_TRUE(french->GetResString(2025).contains(QStringLiteral("\n\r\n\r")));
    // The two quotation marks enclose the inserted street name, so neither may be lost in
    // translation.
    EXPECT_EQ(french->GetResString(20840).count(QLatin1Char('"')), 2);
    EXPECT_TRUE(french->GetResString(11006).startsWith(QLatin1Char(' ')));
}

TEST_F(LanguageModuleTest, IdsWithoutTextGiveTheMarker)
{
    // 30253 is the first id after the last English text, and the extremes of the integer range
    // must not upset the lookup. The six French-only ids belong here too: the English module gives
    // the marker and does not borrow the other language's text.
    for (const qint32 id : {0, -5, -1, INT_MIN, 30253, 99999, INT_MAX, 239, 945, 20502, 20512, 20516, 20869})
        EXPECT_EQ(english->GetResString(id), kMarker) << id;
    for (const qint32 id : {0, -5, INT_MIN, 30253, INT_MAX})
        EXPECT_EQ(french->GetResString(id), kMarker) << id;
}

// The icons of both modules, as the picture table gives them.
struct IconRow
{
    // The resource name, also the base name of the data file for the icons compared with their
    // files.
    const char* name;
    bool icon; // false: bitmap
    int width;
    int height;
    bool inFrench;
};
// 27 rows, 19 icons and 8 bitmaps. Six of the bitmaps are marked as absent from the French module,
// which leaves the 21 counted at the end of the icon test.
const IconRow kIcons[] = {
    {"ADDCON", false, 64, 64, false},        {"ADDCONFIGFLOWMETER", true, 45, 46, true},
    {"ADDEQUIPEMENT", true, 45, 46, true},   {"ADDMODULE", false, 64, 64, false},
    {"CANCEL", true, 45, 46, true},          {"CELL", false, 64, 64, false},
    {"COMCLOSE", true, 45, 46, true},        {"COMMENTAIRE", true, 45, 46, true},
    {"COMOPEN", true, 45, 46, true},         {"DELCONFIGFLOWMETER", true, 45, 46, true},
    {"DELETE", true, 45, 46, true},          {"DELETEMODULES", true, 45, 46, true},
    {"DELMODULE", false, 64, 64, false},     {"DOWNCELL", false, 50, 50, false},
    {"ECRIREE2PROM", true, 45, 46, true},    {"ECRIREPARAMETRES", true, 45, 46, true},
    {"EFFACERECRAN", true, 45, 46, true},    {"EFFACERTABLE", true, 45, 46, true},
    {"EXECUTERSTAT", false, 48, 48, true},   {"IMPORTEXPORT", true, 48, 48, true},
    {"LIREE2PROM", true, 45, 46, true},      {"LIREPARAMETRES", true, 45, 46, true},
    {"LIRETABLEERREUR", true, 45, 46, true}, {"NOUVEAU", true, 45, 46, true},
    {"PORT", false, 64, 64, false},          {"RSSI", true, 45, 46, true},
    {"SAVE", false, 48, 48, true},
};

// Reads byte by byte order, not host order, and at any alignment, which matters as the fields sit
// at offsets such as 18. There is no bounds check: four bytes must exist from the given position.
quint32 le32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// The length of the picture file at the start of a resource, from its own header.
int pictureFileSize(const QByteArray& bytes, const IconRow& row)
{
    // The two formats keep their length differently. An icon has no total, so the end is worked
    // out as the image's offset plus its size; a bitmap states its file length at offset 2.
    if (row.icon) {
        // One directory entry: width, height, colours, reserved, planes, bit count, size, offset.
        EXPECT_EQ(le16(bytes, 2), 1);
        EXPECT_EQ(le16(bytes, 4), 1) << row.name << ": one image";
        // The directory entry starts at byte 6 and stores each dimension in a single byte. The
        // cast keeps values above 127 from turning negative where char is signed.
        EXPECT_EQ(quint8(bytes[6]), row.width) << row.name;
        EXPECT_EQ(quint8(bytes[7]), row.height) << row.name;
        EXPECT_EQ(le16(bytes, 12), 8) << row.name << ": 8 bits a pixel";
        return int(le32(bytes, 18) + le32(bytes, 14));
    }
    EXPECT_EQ(bytes.left(2), QByteArray("BM")) << row.name;
    EXPECT_EQ(int(le32(bytes, 18)), row.width) << row.name;
    EXPECT_EQ(int(le32(bytes, 22)), row.height) << row.name;
    EXPECT_EQ(le16(bytes, 28), 8) << row.name << ": 8 bits a pixel";
    // Compression 0 means plain rows of pixels, so the data size follows from the dimensions.
    EXPECT_EQ(le32(bytes, 30), 0u) << row.name << ": uncompressed";
    return int(le32(bytes, 2));
}

TEST_F(LanguageModuleTest, IconsAreWholePictureFilesPaddedToFourBytes)
{
    int english_count = 0;
    int french_count = 0;
    for (const IconRow& row : kIcons) {
        const QString name = QLatin1String(row.name);
        const QVariant data = english->GetResData(name, QStringLiteral("ICONES"));
        // Fatal, because the header is read at fixed offsets next and an empty array would be read
        // past its end.
        ASSERT_EQ(data.metaType().id(), QMetaType::QByteArray) << row.name;
        const QByteArray bytes = data.toByteArray();
        ++english_count;
        const int fileSize = pictureFileSize(bytes, row);
        EXPECT_EQ(bytes.size() % 4, 0) << row.name;
        // The remainder is the same for both formats. A 64 by 64 bitmap with 256 colours takes 14
        // + 40 + 1024 + 4096 = 5174 bytes, which is 2 more than a multiple of four, so two bytes
        // bring it to 5176. An icon's 22 bytes of headers leave the same remainder of 2.
        EXPECT_EQ(bytes.size() - fileSize, 2) << row.name << ": two bytes of padding";
        EXPECT_EQ(bytes.mid(fileSize), QByteArray(bytes.size() - fileSize, '\0')) << row.name;

        const QVariant frenchData = french->GetResData(name, QStringLiteral("ICONES"));
        if (row.inFrench) {
            ++french_count;
            EXPECT_EQ(frenchData.toByteArray(), bytes) << row.name << ": the same bytes in both modules";
        } else {
            // A missing resource is an invalid variant, not an empty byte array.
            EXPECT_FALSE(frenchData.isValid()) << row.name << " is not in the French module";
        }
    }
    EXPECT_EQ(english_count, 27);
    // Guards the table itself: a row dropped or marked wrongly would otherwise shrink the test
    // unnoticed.
    EXPECT_EQ(french_count, 21);
}

TEST_F(LanguageModuleTest, IconsAreTheDataFilesWithTheirPadding)
{
    for (const char* name : {"SAVE", "CANCEL", "IMPORTEXPORT", "DOWNCELL"}) {
        const QString base = testsupport::sourceDir() + QStringLiteral("/data/icons/") + QLatin1String(name);
        QByteArray file = testsupport::readFile(base + QStringLiteral(".ico"));
        // The name does not tell the format, so the bitmap is tried when no icon file was read.
        // The sample has two of each.
        if (file.isEmpty()) file = testsupport::readFile(base + QStringLiteral(".bmp"));
        ASSERT_FALSE(file.isEmpty()) << name;
        // The outer remainder covers files that already end on a boundary: a length of 5174 gives
        // 2, whereas a multiple of four gives 4 % 4 = 0 and not four extra bytes.
        const QByteArray expected = file + QByteArray((4 - file.size() % 4) % 4, '\0');
        EXPECT_EQ(english->GetResData(QLatin1String(name), QStringLiteral("ICONES")).toByteArray(), expected)
            << name;
    }
}

// Name and type must both match. The name with a trailing space shows that names are not trimmed,
// and a known name under another type finds nothing.
TEST_F(LanguageModuleTest, ResourcesThatAreNotThereAreEmpty)
{
    const struct
    {
        const char* name;
        const char* type;
    } rows[] = {
        {"", "ICONES"}, {"SAVE", "BITMAP"}, {"SAVE", ""}, {"NOSUCHICON", "ICONES"}, {"ADDCON ", "ICONES"}};
    for (const auto& row : rows) {
        EXPECT_FALSE(english->GetResData(QLatin1String(row.name), QLatin1String(row.type)).isValid())
            << row.name << "/" << row.type;
        EXPECT_FALSE(french->GetResData(QLatin1String(row.name), QLatin1String(row.type)).isValid());
    }
    // The lookup stays within one module: this bitmap exists in the English one, and the French
    // one does not fall back to it.
    EXPECT_FALSE(french->GetResData(QStringLiteral("ADDCON"), QStringLiteral("ICONES")).isValid());
    // Resource names are filed upper-case and found without regard to case, as the system's
    // resource lookup does.
    EXPECT_EQ(english->GetResData(QStringLiteral("save"), QStringLiteral("icones")),
              english->GetResData(QStringLiteral("SAVE"), QStringLiteral("ICONES")));
}

TEST_F(LanguageModuleTest, LanguageIdIsPlainStorage)
{
    EXPECT_EQ(english->LanguageID(), 0);
    EXPECT_EQ(french->LanguageID(), 0);
    english->setLanguageID(1036);
    EXPECT_EQ(english->LanguageID(), 1036);
    // Setting the id to another language leaves the texts alone; the wording depends on which
    // module made the object.
    EXPECT_EQ(english->GetResString(2020), QStringLiteral("Invalid radio address!"));
    EXPECT_EQ(french->LanguageID(), 0) << "objects are independent";
}

TEST_F(LanguageModuleTest, ModuleTellsWhetherObjectsAreAlive)
{
    // The entry point comes back untyped, so the cast has to match the signature the module
    // exports.
    auto canUnload = reinterpret_cast<platform::DllCanUnloadNowFunction>(
        platform::InProcComponent::ResolveEntryPoint(testsupport::englishModulePath(), "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), platform::InProcComponent::S_FALSE);
    // A second object shows that objects are counted. Releasing the fixture's own one is not
    // enough while this one lives, and the answer changes only after the last is gone. The French
    // object stays alive throughout without affecting it, as it belongs to the other module.
    std::unique_ptr<clsResources> second = create(kEnglishProgID);
    english.reset();
    EXPECT_EQ(canUnload(), platform::InProcComponent::S_FALSE);
    second.reset();
    EXPECT_EQ(canUnload(), platform::InProcComponent::S_OK);
}

TEST_F(LanguageModuleTest, VersionBlockDescribesEachModule)
{
    struct Expected
    {
        QString path;
        // Entries that must be present with these values. The module may hold more, since the
        // comparison runs over this map and not over the module's block.
        QMap<QString, QString> entries;
    };
    const Expected modules[] = {
        {testsupport::englishModulePath(),
         {{"FileVersion", "4.05.0003"},
          {"ProductVersion", "4.05.0003"},
          {"FileVersionNumber", "4.5.0.3"},
          {"FileDescription", "Orvalis Monitor - English module"},
          {"ProductName", "ZRM English"},
          {"InternalName", "ZRMEnglish4.5.3"},
          {"OriginalFilename", "ZRMEnglish4.5.3.so"},
          {"OLESelfRegister", ""},
          {"Translation", "0409 04B0"}}},
        {testsupport::frenchModulePath(),
         {{"FileVersion", "4.05.0003"},
          {"FileDescription", "Orvalis Monitor - French module"},
          {"ProductName", "ZRM French"},
          {"InternalName", "ZRMFrench4.5.3"},
          {"OriginalFilename", "ZRMFrench4.5.3.so"},
          {"OLESelfRegister", ""}}},
    };
    using VersionInfo = const char* const* (*)();
    for (const Expected& module : modules) {
        auto info = reinterpret_cast<VersionInfo>(
            platform::InProcComponent::ResolveEntryPoint(module.path, "DllVersionInfo"));
        ASSERT_NE(info, nullptr);
        QMap<QString, QString> block;
        // The block is a flat array of alternating names and values, ended by a null name, hence
        // the step of two.
        for (const char* const* entry = info(); entry[0]; entry += 2)
            block.insert(QString::fromUtf8(entry[0]), QString::fromUtf8(entry[1]));
        for (auto it = module.entries.cbegin(); it != module.entries.cend(); ++it) {
            // Presence is asserted first because value() returns an empty string for a missing
            // key, which would pass for an entry expected to be empty.
            ASSERT_TRUE(block.contains(it.key())) << it.key().toStdString();
            EXPECT_EQ(block.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

} // namespace
