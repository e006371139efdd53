/*
 * Tests how settings and the ODBC data source entry are stored, by calling mdlRegistryFunctions
 * and then comparing its answers with direct reads through platform::Registry. The
 * RegistrySettings group works below HKEY_CURRENT_USER in a key named after the program version.
 * The DataSource group works below HKEY_LOCAL_MACHINE, in the list of source names and in the key
 * of the source itself. Several tests seed the registry directly first, and others assert that a
 * key or entry is absent, so they need an empty registry when they start. The failure tests
 * redirect the store before their first write.
 */
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "platform/Registry.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using platform::RegRoot;
using platform::RegType;
using platform::RegValue;
namespace Registry = platform::Registry;

namespace {

const QString kSection = QStringLiteral("Settings");
// Written out in full instead of being built from SettingsKey(), so that seeding and checking do
// not depend on the function under test. It is that key plus the section name, and both version
// strings must change together.
const QString kSectionKey = QStringLiteral("Software\\Quellis-Systems\\Orvalis Monitor 4.5.3\\Settings");
// A source has two parts: a value under this key, named after the source, and a key of its own
// beside it, kOwnKey.
const QString kDataSources = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources");
const QString kName = QStringLiteral("Orvalis Monitor 4.5.3");
const QString kOwnKey = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Orvalis Monitor 4.5.3");

// Makes every write of the registry stand-in fail: its folder lies below a plain file.
void BreakRegistry()
{
    // No folder can be created below a regular file, so a path that continues past it cannot come
    // into being. Call this before the writes that are meant to fail.
    const QString blocker = testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/blocker"), "x");
    qputenv("ORVALIS_REGISTRY_DIR", (blocker + QStringLiteral("/registry")).toLocal8Bit());
}

} // namespace

TEST(RegistrySettings, TheSettingsKeyCarriesTheVersion)
{
    EXPECT_EQ(mdlRegistryFunctions::SettingsKey(),
              QStringLiteral("Software\\Quellis-Systems\\Orvalis Monitor 4.5.3"));
}

TEST(RegistrySettings, GetSettingGivesTheStoredTextOrTheDefault)
{
    // The key and the value are separate columns because a missing key and an existing key without
    // the value are two ways to reach the default.
    struct Row
    {
        const char* what;
        bool keyExists;
        std::optional<RegValue> value; // stored under "VALUE" when given
        QString expected;
    };
    // An empty string counts as not stored and gives the default, while a dword of 0 is a real
    // value and gives "0". Numbers come back as decimal text, and "%TEMP%" comes back unexpanded.
    const QList<Row> rows = {
        {"no key", false, std::nullopt, QStringLiteral("dflt")},
        {"key without the value", true, std::nullopt, QStringLiteral("dflt")},
        {"empty string", true, RegValue{RegType::String, QString(), 0}, QStringLiteral("dflt")},
        {"string", true, RegValue{RegType::String, QStringLiteral("5000"), 0}, QStringLiteral("5000")},
        {"expandable string", true, RegValue{RegType::ExpandString, QStringLiteral("%TEMP%"), 0},
         QStringLiteral("%TEMP%")},
        {"dword", true, RegValue{RegType::Dword, QString(), 7}, QStringLiteral("7")},
        {"dword zero", true, RegValue{RegType::Dword, QString(), 0}, QStringLiteral("0")},
    };
    for (const Row& row : rows) {
        // The rows share one key, so what the previous row stored must go first. The result is not
        // checked, since the key may not exist yet.
        Registry::DeleteKey(RegRoot::HKEY_CURRENT_USER, kSectionKey);
        if (row.keyExists) {
            ASSERT_TRUE(Registry::CreateKey(RegRoot::HKEY_CURRENT_USER, kSectionKey));
        }
        if (row.value) {
            ASSERT_TRUE(Registry::SetValue(RegRoot::HKEY_CURRENT_USER, kSectionKey, QStringLiteral("VALUE"),
                                           *row.value));
        }
        // Value names compare without letter case.
        EXPECT_EQ(mdlRegistryFunctions::GetSetting(QStringLiteral("Value"), kSection, QStringLiteral("dflt")),
                  row.expected)
            << row.what;
    }
}

TEST(RegistrySettings, SaveSettingCreatesTheSectionAndStoresAString)
{
    // Shows that the key found after the call was created by SaveSetting and was not there before.
    ASSERT_FALSE(Registry::KeyExists(RegRoot::HKEY_CURRENT_USER, kSectionKey));
    EXPECT_TRUE(mdlRegistryFunctions::SaveSetting(QStringLiteral("POSVERTICALBAR"), QStringLiteral("5000"),
                                                  kSection));
    EXPECT_TRUE(Registry::KeyExists(RegRoot::HKEY_CURRENT_USER, kSectionKey));
    // Reads the raw value because GetSetting also turns a dword into text, so a round trip alone
    // could not tell which type was stored.
    const auto stored =
        Registry::QueryValue(RegRoot::HKEY_CURRENT_USER, kSectionKey, QStringLiteral("POSVERTICALBAR"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, RegType::String);
    EXPECT_EQ(stored->text, QStringLiteral("5000"));
    EXPECT_EQ(
        mdlRegistryFunctions::GetSetting(QStringLiteral("POSVERTICALBAR"), kSection, QStringLiteral("1")),
        QStringLiteral("5000"));
}

TEST(RegistrySettings, SaveSettingOverwritesOneValueAndLeavesTheOthers)
{
    ASSERT_TRUE(
        mdlRegistryFunctions::SaveSetting(QStringLiteral("MaxHop"), QStringLiteral("3"), "SDPSettings"));
    ASSERT_TRUE(
        mdlRegistryFunctions::SaveSetting(QStringLiteral("FMinQoS"), QStringLiteral("6"), "SDPSettings"));
    // Second write of the same name: "3" must give way to "5", while FMinQoS next to it keeps "6".
    EXPECT_TRUE(
        mdlRegistryFunctions::SaveSetting(QStringLiteral("MaxHop"), QStringLiteral("5"), "SDPSettings"));
    // The default "0" differs from both stored texts, so falling back to it could not pass for a
    // successful read.
    EXPECT_EQ(mdlRegistryFunctions::GetSetting(QStringLiteral("MaxHop"), "SDPSettings", "0"),
              QStringLiteral("5"));
    EXPECT_EQ(mdlRegistryFunctions::GetSetting(QStringLiteral("FMinQoS"), "SDPSettings", "0"),
              QStringLiteral("6"));
    // Sections are apart: the same name elsewhere is not found.
    EXPECT_EQ(mdlRegistryFunctions::GetSetting(QStringLiteral("MaxHop"), kSection, "none"),
              QStringLiteral("none"));
}

TEST(RegistrySettings, SaveSettingReportsAFailedWriteAndGetSettingFallsBackToTheDefault)
{
    // Must come before SaveSetting, which would otherwise find a writable store.
    BreakRegistry();
    EXPECT_FALSE(
        mdlRegistryFunctions::SaveSetting(QStringLiteral("LanguageID"), QStringLiteral("1036"), kSection));
    // The default 1033 differs from the 1036 that was refused, so this also shows that nothing of
    // the failed write can be read back.
    EXPECT_EQ(
        mdlRegistryFunctions::GetSetting(QStringLiteral("LanguageID"), kSection, QStringLiteral("1033")),
        QStringLiteral("1033"));
}

TEST(RegistrySettings, ANewVersionFindsNoneOfThePreviousVersionsSettings)
{
    // Differs from kSectionKey in the version alone, 4.5.2 against 4.5.3. As the version is part
    // of the path, the 1036 stored here stays out of reach and the lookup ends at the default
    // 1033.
    const QString previous = QStringLiteral("Software\\Quellis-Systems\\Orvalis Monitor 4.5.2\\Settings");
    ASSERT_TRUE(Registry::CreateKey(RegRoot::HKEY_CURRENT_USER, previous));
    ASSERT_TRUE(
        Registry::SetString(RegRoot::HKEY_CURRENT_USER, previous, QStringLiteral("LanguageID"), "1036"));
    EXPECT_EQ(
        mdlRegistryFunctions::GetSetting(QStringLiteral("LanguageID"), kSection, QStringLiteral("1033")),
        QStringLiteral("1033"));
}

TEST(DataSource, CheckDataSourceWritesTheWholeEntryWhenItIsMissing)
{
    // CheckDataSource writes only when the name is not listed, so the rest of the test means
    // nothing if an entry is already there.
    ASSERT_FALSE(mdlRegistryFunctions::DataSourceExists(kName));
    colErreurs errors;
    EXPECT_TRUE(mdlRegistryFunctions::CheckDataSource(kName, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(mdlRegistryFunctions::DataSourceExists(kName));

    const QString jet = kOwnKey + QStringLiteral("\\Engines\\Jet");
    // The expected path follows the test's own program files folder, and the file name is the
    // source name plus ".mdb".
    const QString database =
        testsupport::programFilesDir() +
        QStringLiteral("/Quellis-Systems/Orvalis Monitor/Database/Orvalis Monitor 4.5.3.mdb");
    // One expected value. The type decides which of the last two fields is compared; the other is
    // a filler.
    struct Expected
    {
        QString path;
        QString name;
        RegType type;
        QString text;
        quint32 dword;
    };
    // One row for the list of sources, seven for the source's own key and five for its Jet key.
    // Empty texts such as UID must exist as values too, not merely read as empty.
    const QList<Expected> table = {
        {kDataSources, kName, RegType::String, QStringLiteral("Microsoft Access Driver (*.mdb)"), 0},
        {kOwnKey, QStringLiteral("Driver"), RegType::String,
         QStringLiteral("C:\\WINNT\\System32\\odbcjt32.dll"), 0},
        {kOwnKey, QStringLiteral("DBQ"), RegType::String, database, 0},
        {kOwnKey, QStringLiteral("Description"), RegType::String,
         QStringLiteral("Source de données par défaut"), 0},
        {kOwnKey, QStringLiteral("DriverId"), RegType::Dword, QString(), 25},
        {kOwnKey, QStringLiteral("FIL"), RegType::String, QStringLiteral("MS Access;"), 0},
        {kOwnKey, QStringLiteral("SafeTransactions"), RegType::Dword, QString(), 0},
        {kOwnKey, QStringLiteral("UID"), RegType::String, QString(), 0},
        {jet, QStringLiteral("ImplicitCommitSync"), RegType::String, QString(), 0},
        {jet, QStringLiteral("MaxBufferSize"), RegType::Dword, QString(), 2048},
        {jet, QStringLiteral("PageTimeout"), RegType::Dword, QString(), 5},
        {jet, QStringLiteral("Threads"), RegType::Dword, QString(), 3},
        {jet, QStringLiteral("UserCommitSync"), RegType::String, QStringLiteral("Yes"), 0},
    };
    for (const Expected& e : table) {
        const auto value = Registry::QueryValue(RegRoot::HKEY_LOCAL_MACHINE, e.path, e.name);
        // Stops the test here, because the lines below dereference the optional.
        ASSERT_TRUE(value) << e.name.toStdString();
        EXPECT_EQ(value->type, e.type) << e.name.toStdString();
        if (e.type == RegType::Dword)
            EXPECT_EQ(value->dword, e.dword) << e.name.toStdString();
        else
            EXPECT_EQ(value->text, e.text) << e.name.toStdString();
    }
    // The loop finds missing or wrong values but not surplus ones; these counts do. A value added
    // to the entry needs a new row above and a higher count here.
    EXPECT_EQ(Registry::ValueNames(RegRoot::HKEY_LOCAL_MACHINE, kOwnKey).size(), 7);
    EXPECT_EQ(Registry::ValueNames(RegRoot::HKEY_LOCAL_MACHINE, jet).size(), 5);
}

TEST(DataSource, TheDataSourceIsWrittenOnceAndFoundAfterwards)
{
    colErreurs errors;
    ASSERT_TRUE(mdlRegistryFunctions::CheckDataSource(kName, errors));
    // Puts in a path that CheckDataSource would not write itself, so a second writing of the entry
    // would show as a changed DBQ.
    ASSERT_TRUE(Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, kOwnKey, QStringLiteral("DBQ"), "moved.db"));
    EXPECT_TRUE(mdlRegistryFunctions::CheckDataSource(kName, errors));
    EXPECT_EQ(Registry::QueryValue(RegRoot::HKEY_LOCAL_MACHINE, kOwnKey, QStringLiteral("DBQ"))->text,
              QStringLiteral("moved.db"));
    EXPECT_EQ(errors.Count(), 0);
}

TEST(DataSource, AListedNameIsEnoughEvenWithoutItsOwnKey)
{
    ASSERT_TRUE(Registry::CreateKey(RegRoot::HKEY_LOCAL_MACHINE, kDataSources));
    // The text "x" names no driver: the check looks for a non-empty text under the name and does
    // not judge its content.
    ASSERT_TRUE(Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, kDataSources, kName, QStringLiteral("x")));
    colErreurs errors;
    EXPECT_TRUE(mdlRegistryFunctions::CheckDataSource(kName, errors));
    EXPECT_FALSE(Registry::KeyExists(RegRoot::HKEY_LOCAL_MACHINE, kOwnKey));
}

TEST(DataSource, DataSourceExistsOnlyForANonEmptyTextUnderItsName)
{
    // The store step is a function so that it runs after the list key has been reset, not while
    // the table is being built.
    struct Row
    {
        const char* what;
        std::function<void()> store;
        bool exists;
    };
    // A dword under the right name does not count, even when it is not zero, because a text is
    // required. The last row finds the name although it was stored in upper case.
    const QList<Row> rows = {
        {"nothing", [] {}, false},
        {"another name",
         [] { Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, kDataSources, "Other 1.0", "x"); }, false},
        {"empty text",
         [] { Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, kDataSources, kName, QString()); }, false},
        {"number", [] { Registry::SetDword(RegRoot::HKEY_LOCAL_MACHINE, kDataSources, kName, 1); }, false},
        {"name in another letter case",
         [] {
             Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, kDataSources, kName.toUpper(), "SQL Server");
         },
         true},
    };
    for (const Row& row : rows) {
        // Each row starts from a list key that exists but is empty, so a value from an earlier row
        // cannot decide a later one.
        Registry::DeleteKey(RegRoot::HKEY_LOCAL_MACHINE, kDataSources);
        Registry::CreateKey(RegRoot::HKEY_LOCAL_MACHINE, kDataSources);
        row.store();
        EXPECT_EQ(mdlRegistryFunctions::DataSourceExists(kName), row.exists) << row.what;
    }
}

TEST(DataSource, AnEmptyListedTextCountsAsMissingAndTheEntryIsWritten)
{
    ASSERT_TRUE(Registry::CreateKey(RegRoot::HKEY_LOCAL_MACHINE, kDataSources));
    ASSERT_TRUE(Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, kDataSources, kName, QString()));
    colErreurs errors;
    EXPECT_TRUE(mdlRegistryFunctions::CheckDataSource(kName, errors));
    EXPECT_TRUE(mdlRegistryFunctions::DataSourceExists(kName));
    // The own key is absent when the name is listed with a non-empty text, so finding DBQ proves
    // that the empty text led to a full write.
    EXPECT_TRUE(Registry::QueryValue(RegRoot::HKEY_LOCAL_MACHINE, kOwnKey, QStringLiteral("DBQ")));
}

TEST(DataSource, WriteDataSourceSkipsWhatCannotBeWrittenWithoutAnError)
{
    BreakRegistry();
    colErreurs errors;
    // True does not mean that the entry was stored: values that cannot be written are passed over
    // and no error is recorded. DataSourceExists below tells what really happened.
    EXPECT_TRUE(mdlRegistryFunctions::WriteDataSource(kName, QStringLiteral("/nowhere/db.mdb"), errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_FALSE(mdlRegistryFunctions::DataSourceExists(kName));
}

TEST(DataSource, WriteDataSourceStoresTheGivenPath)
{
    colErreurs errors;
    // The test does not create this file; the path is expected back exactly as given.
    const QString path = testsupport::tempDir() + QStringLiteral("/data/other.mdb");
    EXPECT_TRUE(mdlRegistryFunctions::WriteDataSource(QStringLiteral("Test Source"), path, errors));
    EXPECT_EQ(Registry::QueryValue(RegRoot::HKEY_LOCAL_MACHINE,
                                   QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Test Source"),
                                   QStringLiteral("DBQ"))
                  ->text,
              path);
    EXPECT_TRUE(mdlRegistryFunctions::DataSourceExists(QStringLiteral("Test Source")));
    // The entry goes under the name passed in, so the program's usual source stays unlisted.
    EXPECT_FALSE(mdlRegistryFunctions::DataSourceExists(kName));
}
