/*
 * Drives the functions of platform::Registry against real files on disk: one JSON file per root,
 * located by rootFile() in the folder that ORVALIS_REGISTRY_DIR selects. Tests work from two
 * sides, either writing through the setters and reading back through the queries, or planting and
 * reading the file's bytes directly to see what the functions make of them. Many expectations name
 * exact key lists or missing keys, so they count on a registry folder that no earlier test has
 * filled. The later tests turn to unusable files, writers that run side by side, and the choice of
 * the folder itself.
 */
#include "platform/Registry.h"
#include "platform/FileWriteLock.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QLockFile>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <vector>

using platform::RegRoot;
using platform::RegType;
using platform::RegValue;
namespace Registry = platform::Registry;

namespace {

const RegRoot HKCU = RegRoot::HKEY_CURRENT_USER;
const RegRoot HKLM = RegRoot::HKEY_LOCAL_MACHINE;

QString text(const std::optional<RegValue>& v)
{
    return v ? v->text : QStringLiteral("<none>");
}

// One value to store and read back, with a short label that PrintTo puts into the test output.
struct TypedCase
{
    const char* what;
    RegValue value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypedCase. Without it a failing parameter would be printed as the raw bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.what;
}

class RegistryTyped : public ::testing::TestWithParam<TypedCase>
{
};

// Runs once for each TypedCase. All three members are compared, including the one the type has no
// use for: the "dword" case stores 25 with an empty text and must get back both the 25 and an
// empty text.
TEST_P(RegistryTyped, ValueReadsBackWithItsType)
{
    const RegValue& in = GetParam().value;
    ASSERT_TRUE(Registry::CreateKey(HKLM, QStringLiteral("SOFTWARE\\ODBC")));
    ASSERT_TRUE(Registry::SetValue(HKLM, QStringLiteral("SOFTWARE\\ODBC"), QStringLiteral("V"), in));
    const std::optional<RegValue> out =
        Registry::QueryValue(HKLM, QStringLiteral("SOFTWARE\\ODBC"), QStringLiteral("V"));
    // Stops here when nothing was found, because the lines below dereference the optional.
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->type, in.type);
    // QString compares null and empty as equal, so the "empty string" case passes whichever of the
    // two comes back.
    EXPECT_EQ(out->text, in.text);
    EXPECT_EQ(out->dword, in.dword);
}

// The cases sit at the edges: text outside ASCII, empty text, a %ProgramFiles% that must come back
// unexpanded, and the two ends of the unsigned 32-bit range. 0xFFFFFFFF is 4294967295, which a
// signed 32-bit conversion on the way to the file or back would spoil.
INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryTyped,
    ::testing::Values(
        TypedCase{"string", {RegType::String, QString::fromUtf8("Source de données par défaut"), 0}},
        TypedCase{"empty string", {RegType::String, QString(), 0}},
        TypedCase{"expand string", {RegType::ExpandString, QStringLiteral("%ProgramFiles%\\x"), 0}},
        TypedCase{"dword", {RegType::Dword, QString(), 25}},
        TypedCase{"dword zero", {RegType::Dword, QString(), 0}},
        TypedCase{"dword maximum", {RegType::Dword, QString(), 0xFFFFFFFFu}}));

// Setting an existing name replaces both data and type in place, so a number can become a string
// without a delete in between.
TEST(Registry, SettersAndOverwriteChangeTheType)
{
    const QString key = QStringLiteral("Software\\Jet");
    ASSERT_TRUE(Registry::CreateKey(HKCU, key));
    ASSERT_TRUE(Registry::SetDword(HKCU, key, QStringLiteral("Threads"), 3));
    EXPECT_EQ(Registry::QueryValue(HKCU, key, QStringLiteral("Threads"))->dword, 3u);
    ASSERT_TRUE(Registry::SetString(HKCU, key, QStringLiteral("Threads"), QStringLiteral("Yes")));
    const std::optional<RegValue> v = Registry::QueryValue(HKCU, key, QStringLiteral("Threads"));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->type, RegType::String);
    EXPECT_EQ(v->text, QStringLiteral("Yes"));
    // The unnamed value is the key's default value.
    ASSERT_TRUE(Registry::SetString(HKCU, key, QString(), QStringLiteral("default")));
    // The value was stored under a null QString and is looked up with an empty literal: both must
    // reach the same default value.
    EXPECT_EQ(text(Registry::QueryValue(HKCU, key, QStringLiteral(""))), QStringLiteral("default"));
    // Threads was set twice but is listed once and keeps its place. The default value shows up in
    // the list under its empty name.
    EXPECT_EQ(Registry::ValueNames(HKCU, key), (QStringList{"Threads", ""}));
}

// Keys and values are matched without regard to case, while the spelling used at creation is the
// one that listings return.
TEST(Registry, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("Software\\Quellis-Systems")));
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("SOFTWARE\\quellis-systems\\Settings")));
    EXPECT_TRUE(Registry::KeyExists(HKCU, QStringLiteral("software\\QUELLIS-SYSTEMS\\settings")));
    // The second CreateKey spelled the parent SOFTWARE. It must open the existing key, not add a
    // sibling, so the root still has a single child.
    EXPECT_EQ(Registry::SubKeys(HKCU, QString()), QStringList{"Software"});
    EXPECT_EQ(Registry::SubKeys(HKCU, QStringLiteral("software")), QStringList{"Quellis-Systems"});

    const QString key = QStringLiteral("Software\\Quellis-Systems\\Settings");
    ASSERT_TRUE(Registry::SetString(HKCU, key, QStringLiteral("DBQ"), QStringLiteral("a")));
    // Key path and value name both differ in case from the line above, so this has to overwrite
    // DBQ. A case-sensitive match would either fail on the path or leave two values behind.
    ASSERT_TRUE(Registry::SetString(HKCU, key.toUpper(), QStringLiteral("dbq"), QStringLiteral("b")));
    EXPECT_EQ(text(Registry::QueryValue(HKCU, key.toLower(), QStringLiteral("Dbq"))), QStringLiteral("b"));
    EXPECT_EQ(Registry::ValueNames(HKCU, key), QStringList{"DBQ"});
}

// The setters never create a key: the caller has to call CreateKey first. A refused write also
// leaves no trace in the tree.
TEST(Registry, SetOnAMissingKeyFails)
{
    const QString key = QStringLiteral("Software\\Missing");
    EXPECT_FALSE(Registry::SetString(HKCU, key, QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_FALSE(Registry::SetDword(HKCU, key, QStringLiteral("a"), 1));
    EXPECT_FALSE(Registry::SetValue(HKCU, key, QStringLiteral("a"), RegValue{RegType::ExpandString, "x", 0}));
    EXPECT_FALSE(Registry::KeyExists(HKCU, key));
    // The parent must not appear either, which would happen if a setter built the path before it
    // noticed the missing key.
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("Software")));
    EXPECT_FALSE(Registry::QueryValue(HKCU, key, QStringLiteral("a")).has_value());
    EXPECT_FALSE(Registry::DeleteValue(HKCU, key, QStringLiteral("a")));
    // A missing key gives an empty list, just as a key without children does. KeyExists is what
    // tells the two apart.
    EXPECT_TRUE(Registry::SubKeys(HKCU, key).isEmpty());
}

// CreateKey makes each missing level on the way down, and a single backslash at either end of the
// path is ignored.
TEST(Registry, CreateKeyBuildsTheWholePath)
{
    ASSERT_TRUE(
        Registry::CreateKey(HKLM, QStringLiteral("\\SOFTWARE\\ODBC\\ODBC.INI\\Demo\\Engines\\Jet\\")));
    // Checks the first two levels and the deepest one, spelled without the outer backslashes that
    // were used to create them.
    for (const char* path : {"SOFTWARE", "SOFTWARE\\ODBC", "SOFTWARE\\ODBC\\ODBC.INI\\Demo\\Engines\\Jet"})
        EXPECT_TRUE(Registry::KeyExists(HKLM, QString::fromLatin1(path))) << path;
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("SOFTWARE"))); // roots are apart
    // Creating what exists opens it, and creating beside it keeps creation order.
    EXPECT_TRUE(Registry::CreateKey(HKLM, QStringLiteral("software\\odbc")));
    ASSERT_TRUE(Registry::CreateKey(HKLM, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources")));
    ASSERT_TRUE(Registry::CreateKey(HKLM, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\Alpha")));
    // Demo came first, as part of the long path above, then the other two. Sorted order would have
    // put Alpha in front, so this list tells creation order from alphabetical order.
    EXPECT_EQ(Registry::SubKeys(HKLM, QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI")),
              (QStringList{"Demo", "ODBC Data Sources", "Alpha"}));
    // The root itself exists and holds values.
    EXPECT_TRUE(Registry::KeyExists(HKLM, QString()));
    // A lone backslash names the root, as the empty path does in the next check.
    EXPECT_TRUE(Registry::SetDword(HKLM, QStringLiteral("\\"), QStringLiteral("top"), 1));
    EXPECT_EQ(Registry::ValueNames(HKLM, QString()), QStringList{"top"});
}

// In these literals four backslashes stand for two in the path, which leaves an empty name between
// a and b. Such a path is refused by every function tried here and is not folded into a\b.
TEST(Registry, EmptyNameInsideAPathIsInvalid)
{
    EXPECT_FALSE(Registry::CreateKey(HKCU, QStringLiteral("a\\\\b")));
    // The path is refused as a whole: the valid first part a must not be left behind.
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("a")));
    // From here on a real a\b exists, so a function that collapsed the double backslash would find
    // it and the checks below would fail.
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("a\\b")));
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("a\\\\b")));
    EXPECT_FALSE(
        Registry::SetString(HKCU, QStringLiteral("a\\\\b"), QStringLiteral("v"), QStringLiteral("1")));
    // The riskiest case of folding: a tolerant DeleteKey would remove a\b, which the next line
    // shows is still there.
    EXPECT_FALSE(Registry::DeleteKey(HKCU, QStringLiteral("a\\\\b")));
    EXPECT_TRUE(Registry::KeyExists(HKCU, QStringLiteral("a\\b")));
}

// Deleting a key takes its values and all keys below it along, but leaves its siblings and its
// parent.
TEST(Registry, DeleteKeyRemovesItsSubtree)
{
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("a\\b\\c")));
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("a\\d")));
    ASSERT_TRUE(
        Registry::SetString(HKCU, QStringLiteral("a\\b\\c"), QStringLiteral("v"), QStringLiteral("1")));
    ASSERT_TRUE(Registry::SetString(HKCU, QStringLiteral("a\\b"), QStringLiteral("w"), QStringLiteral("2")));
    // The upper-case spelling shows that deletion finds its key without regard to case, as lookup
    // does.
    EXPECT_TRUE(Registry::DeleteKey(HKCU, QStringLiteral("A\\B")));
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("a\\b")));
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("a\\b\\c")));
    EXPECT_EQ(Registry::SubKeys(HKCU, QStringLiteral("a")), QStringList{"d"});
    // Created anew, the key is empty.
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("a\\b")));
    // The old a\b held the value w and the child c. An empty list proves that the new key did not
    // pick up the old values.
    EXPECT_TRUE(Registry::ValueNames(HKCU, QStringLiteral("a\\b")).isEmpty());
    EXPECT_FALSE(Registry::DeleteKey(HKCU, QStringLiteral("a\\missing")));
    EXPECT_FALSE(Registry::DeleteKey(HKCU, QString())); // the root stays
}

TEST(Registry, DeleteValue)
{
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("k")));
    ASSERT_TRUE(Registry::SetDword(HKCU, QStringLiteral("k"), QStringLiteral("One"), 1));
    ASSERT_TRUE(Registry::SetDword(HKCU, QStringLiteral("k"), QStringLiteral("Two"), 2));
    EXPECT_TRUE(Registry::DeleteValue(HKCU, QStringLiteral("k"), QStringLiteral("one")));
    // The first call has already removed the value, so a repeated delete reports false. The return
    // value therefore tells whether something was removed.
    EXPECT_FALSE(Registry::DeleteValue(HKCU, QStringLiteral("k"), QStringLiteral("one")));
    EXPECT_EQ(Registry::ValueNames(HKCU, QStringLiteral("k")), QStringList{"Two"});
}

// Nothing may be cached between calls, because other programs change the same files. The test
// plays such a program by writing to the root file directly.
TEST(Registry, EveryCallReadsTheFileAfresh)
{
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("Software\\S")));
    ASSERT_TRUE(Registry::SetString(HKCU, QStringLiteral("Software\\S"), QStringLiteral("Name"),
                                    QStringLiteral("old")));
    EXPECT_EQ(text(Registry::QueryValue(HKCU, QStringLiteral("Software\\S"), QStringLiteral("Name"))),
              QStringLiteral("old"));
    // Another process rewrites the file behind our back.
    testsupport::writeFile(Registry::rootFile(HKCU), R"({"keys": [{"name": "Software", "keys": [{"name": "S",
        "values": [{"name": "Name", "type": "REG_SZ", "data": "new"},
                   {"name": "Count", "type": "REG_DWORD", "data": 7}]}]}]})");
    // The planted file has no "root" member, unlike the files the registry writes itself, and is
    // still accepted.
    EXPECT_EQ(text(Registry::QueryValue(HKCU, QStringLiteral("software\\s"), QStringLiteral("name"))),
              QStringLiteral("new"));
    EXPECT_EQ(Registry::QueryValue(HKCU, QStringLiteral("Software\\S"), QStringLiteral("Count"))->dword, 7u);
    // A write builds on what the file holds now.
    ASSERT_TRUE(Registry::SetDword(HKCU, QStringLiteral("Software\\S"), QStringLiteral("More"), 8));
    // More is appended after the two values that only the planted file contained. A write from
    // remembered state would have dropped Count.
    EXPECT_EQ(Registry::ValueNames(HKCU, QStringLiteral("Software\\S")),
              (QStringList{"Name", "Count", "More"}));
    // A missing file counts as an empty root, so deleting it makes every key of that root
    // disappear on the next call.
    QFile::remove(Registry::rootFile(HKCU));
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("Software")));
}

// A type that RegValue does not cover gives no result from QueryValue, but its name stays listed
// and its data must survive writes to the same key.
TEST(Registry, ValuesOfOtherTypesAreKeptButNotRead)
{
    testsupport::writeFile(
        Registry::rootFile(HKCU),
        R"({"keys": [{"name": "k", "values": [{"name": "Blob", "type": "REG_BINARY", "data": "00ff"}]}]})");
    EXPECT_FALSE(Registry::QueryValue(HKCU, QStringLiteral("k"), QStringLiteral("Blob")).has_value());
    EXPECT_EQ(Registry::ValueNames(HKCU, QStringLiteral("k")), QStringList{"Blob"});
    ASSERT_TRUE(Registry::SetString(HKCU, QStringLiteral("k"), QStringLiteral("s"), QStringLiteral("1")));
    // Looks at the raw bytes because QueryValue cannot show this value. A write that rebuilt the
    // key from the readable values alone would lose the entry for good.
    EXPECT_TRUE(testsupport::readFile(Registry::rootFile(HKCU)).contains("REG_BINARY"));
    EXPECT_EQ(Registry::ValueNames(HKCU, QStringLiteral("k")), (QStringList{"Blob", "s"}));
}

TEST(Registry, FileBytesOfATreeStayTheSame)
{
    // Other programs read these files: the bytes written for a tree are pinned, both for the
    // parts read from the file and left alone and for the parts a write changed or added.
    testsupport::writeFile(Registry::rootFile(HKCU),
                           R"({"keys": [{"name": "Imported", "values": [
        {"name": "Blob", "type": "REG_BINARY", "data": "00ff"},
        {"name": "Count", "type": "REG_DWORD", "data": 7}]}]})");
    // Software is not in the planted file, so it is created behind Imported, and Quellis before
    // Other. The expected text below depends on this order of calls.
    const QString settings = QStringLiteral("Software\\Quellis\\Settings");
    ASSERT_TRUE(Registry::CreateKey(HKCU, settings));
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("Software\\Other\\Child")));
    // The escaped bytes are UTF-8 for é and €. In the file these two stay as plain UTF-8, while
    // the quotes, the backslash and the tab are written as JSON escapes.
    ASSERT_TRUE(
        Registry::SetString(HKCU, settings, QStringLiteral("Name"),
                            QString::fromUtf8("\xC3\xA9t\xC3\xA9 \"q\" back\\slash\ttab \xE2\x82\xAC")));
    ASSERT_TRUE(Registry::SetDword(HKCU, settings, QStringLiteral("Max"), 0xFFFFFFFFu));
    ASSERT_TRUE(Registry::SetValue(HKCU, settings, QStringLiteral("Path"),
                                   RegValue{RegType::ExpandString, QStringLiteral("%ProgramFiles%\\x"), 0}));
    ASSERT_TRUE(Registry::SetString(HKCU, settings, QString(), QStringLiteral("default")));
    ASSERT_TRUE(Registry::SetString(HKCU, QStringLiteral("software\\other"), QStringLiteral("gone"),
                                    QStringLiteral("x")));
    // Other loses its only value here and its only child on the next line. In the file it must
    // then be just its name, without empty "keys" or "values" arrays.
    ASSERT_TRUE(Registry::DeleteValue(HKCU, QStringLiteral("Software\\Other"), QStringLiteral("GONE")));
    ASSERT_TRUE(Registry::DeleteKey(HKCU, QStringLiteral("Software\\Other\\Child")));
    // Reaches the planted key by another spelling. The file keeps the name Imported, and More goes
    // behind the two values that were read from it.
    ASSERT_TRUE(Registry::SetDword(HKCU, QStringLiteral("imported"), QStringLiteral("More"), 8));
    ASSERT_TRUE(Registry::SetDword(HKCU, QString(), QStringLiteral("top"), 0));
    // Members of each object are in alphabetical order, while the arrays keep creation order. The
    // "root" member is added although the planted file had none, and 4294967295 is written as a
    // plain integer. The text ends with one newline, and the indentation counts too, since the
    // comparison is byte for byte.
    EXPECT_EQ(testsupport::readFile(Registry::rootFile(HKCU)), QByteArray(R"({
    "keys": [
        {
            "name": "Imported",
            "values": [
                {
                    "data": "00ff",
                    "name": "Blob",
                    "type": "REG_BINARY"
                },
                {
                    "data": 7,
                    "name": "Count",
                    "type": "REG_DWORD"
                },
                {
                    "data": 8,
                    "name": "More",
                    "type": "REG_DWORD"
                }
            ]
        },
        {
            "keys": [
                {
                    "keys": [
                        {
                            "name": "Settings",
                            "values": [
                                {
                                    "data": "été \"q\" back\\slash\ttab €",
                                    "name": "Name",
                                    "type": "REG_SZ"
                                },
                                {
                                    "data": 4294967295,
                                    "name": "Max",
                                    "type": "REG_DWORD"
                                },
                                {
                                    "data": "%ProgramFiles%\\x",
                                    "name": "Path",
                                    "type": "REG_EXPAND_SZ"
                                },
                                {
                                    "data": "default",
                                    "name": "",
                                    "type": "REG_SZ"
                                }
                            ]
                        }
                    ],
                    "name": "Quellis"
                },
                {
                    "name": "Other"
                }
            ],
            "name": "Software"
        }
    ],
    "root": "HKEY_CURRENT_USER",
    "values": [
        {
            "data": 0,
            "name": "top",
            "type": "REG_DWORD"
        }
    ]
}
)"));
}

// An empty answer from a broken file must not be mistaken for an empty root: a write on that basis
// would replace content that someone might still repair. So reads give nothing and writes are
// refused.
TEST(Registry, BrokenFileReadsEmptyAndIsNeverOverwritten)
{
    // Each entry breaks one rule: valid JSON, an object at the top, an array under "keys", a key
    // name that is present and not empty, a number from 0 to 4294967295 for REG_DWORD, a string
    // for REG_SZ, and a name for each value. 4294967296 is one past the range.
    const QByteArray broken[] = {
        "{not json",
        "[]",
        R"({"keys": 5})",
        R"({"keys": [{"name": ""}]})",
        R"({"keys": [{"values": []}]})",
        R"({"keys": [{"name": "k", "values": [{"name": "d", "type": "REG_DWORD", "data": "a"}]}]})",
        R"({"keys": [{"name": "k", "values": [{"name": "d", "type": "REG_DWORD", "data": -1}]}]})",
        R"({"keys": [{"name": "k", "values": [{"name": "d", "type": "REG_DWORD", "data": 4294967296}]}]})",
        R"({"keys": [{"name": "k", "values": [{"name": "s", "type": "REG_SZ", "data": 1}]}]})",
        R"({"keys": [{"name": "k", "values": [{"type": "REG_SZ", "data": "x"}]}]})",
    };
    const QString file = Registry::rootFile(HKCU);
    for (const QByteArray& content : broken) {
        // Puts the content into the failure message, as the loop gives no other hint which entry
        // failed.
        SCOPED_TRACE(content.toStdString());
        testsupport::writeFile(file, content);
        // Several entries do contain a well-formed key k with one bad value in it. The whole file
        // is rejected then, not just that value.
        EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("k")));
        EXPECT_TRUE(Registry::SubKeys(HKCU, QString()).isEmpty());
        EXPECT_FALSE(Registry::QueryValue(HKCU, QStringLiteral("k"), QStringLiteral("d")).has_value());
        EXPECT_FALSE(Registry::CreateKey(HKCU, QStringLiteral("k")));
        // The root path needs no new key, so this call could succeed without writing. It must
        // still report the broken file.
        EXPECT_FALSE(Registry::CreateKey(HKCU, QString()));
        EXPECT_FALSE(Registry::SetString(HKCU, QString(), QStringLiteral("v"), QStringLiteral("1")));
        EXPECT_FALSE(Registry::DeleteKey(HKCU, QStringLiteral("k")));
        EXPECT_EQ(testsupport::readFile(file), content);
        // The other root is its own file and goes on working.
        EXPECT_TRUE(Registry::CreateKey(HKLM, QStringLiteral("k")));
    }
}

// The read error here comes from the file system and not from the content, but the outcome is the
// same as for a broken file.
TEST(Registry, UnreadableFileReadsEmptyAndRefusesWrites)
{
    // A folder where the root file should be cannot be read, not even by root.
    ASSERT_TRUE(QDir().mkpath(Registry::rootFile(HKCU)));
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("k")));
    EXPECT_FALSE(Registry::CreateKey(HKCU, QStringLiteral("k")));
    // The folder is still in place, so the refused write did not swap it for a file.
    EXPECT_TRUE(QFileInfo(Registry::rootFile(HKCU)).isDir());
}

// Covers the read path and the write path, since CreateKey has to read the tree before it can
// change it. If either opened the FIFO with a plain blocking read, the test would hang instead of
// failing.
TEST(Registry, RootThatIsNotARegularFileReadsEmptyWithoutWaiting)
{
    // A FIFO nobody writes to would hold a plain read forever.
    ASSERT_TRUE(QDir().mkpath(Registry::folder()));
    // mkfifo makes no parent folders, hence the mkpath before it. It takes bytes, so the path goes
    // through QFile::encodeName.
    ASSERT_EQ(mkfifo(QFile::encodeName(Registry::rootFile(HKCU)).constData(), 0600), 0);
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("k")));
    EXPECT_FALSE(Registry::QueryValue(HKCU, QString(), QStringLiteral("v")).has_value());
    EXPECT_FALSE(Registry::CreateKey(HKCU, QStringLiteral("k")));
    EXPECT_FALSE(QFileInfo(Registry::rootFile(HKCU)).isFile());
}

// Zero bytes are not valid JSON, yet they count as an empty root and not as a broken file, so the
// write goes through.
TEST(Registry, EmptyFileIsAnEmptyRoot)
{
    testsupport::writeFile(Registry::rootFile(HKCU), "");
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("k")));
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("k")));
    EXPECT_TRUE(Registry::KeyExists(HKCU, QStringLiteral("k")));
}

// Neither new nor registry exists under the temporary folder. Reading copes with that, and the
// first write creates both levels.
TEST(Registry, MissingFolderIsCreatedOnFirstWrite)
{
    const QString dir = testsupport::tempDir() + QStringLiteral("/new/registry");
    // Set in the middle of the process: the calls below must pick up the new folder without any
    // restart or reset.
    qputenv("ORVALIS_REGISTRY_DIR", dir.toLocal8Bit());
    EXPECT_FALSE(Registry::KeyExists(HKCU, QStringLiteral("k")));
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("k")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/HKEY_CURRENT_USER.json")));
}

// Each write reads the file, changes the tree and writes it back. Two of these overlapping would
// lose one change, so the writers have to take turns over the whole cycle.
TEST(Registry, ConcurrentWritersLoseNothingAndLeaveNoDebris)
{
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("k")));
    const int threads = 4;
    const int each = 10;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop goes on changing it. each needs no capture,
        // being a constant known at compile time.
        writers.emplace_back([t] {
            for (int i = 0; i < each; ++i) {
                // The name is unique per thread and step, from v0_0 to v3_9, so no write covers
                // another and a lost one shows in the counts.
                const QString name = QStringLiteral("v%1_%2").arg(t).arg(i);
                Registry::SetDword(HKCU, QStringLiteral("k"), name, quint32(i));
                Registry::CreateKey(HKCU, QStringLiteral("k\\") + name);
            }
        });
    }
    for (std::thread& w : writers)
        w.join();
    // 4 threads with 10 steps make 40 values and 40 subkeys. The results of the calls inside the
    // threads are not looked at, so these counts also catch a write that failed.
    EXPECT_EQ(Registry::ValueNames(HKCU, QStringLiteral("k")).size(), threads * each);
    EXPECT_EQ(Registry::SubKeys(HKCU, QStringLiteral("k")).size(), threads * each);
    // No lock file and no temporary file stay behind.
    EXPECT_EQ(QDir(Registry::folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"HKEY_CURRENT_USER.json"});
}

// The lock file stands for another process. The order is what matters: take the lock, start the
// writer, see it waiting, change the file, release the lock.
TEST(Registry, WriterWaitsForTheLockHeldByAnotherProcess)
{
    ASSERT_TRUE(Registry::CreateKey(HKCU, QStringLiteral("k")));
    // The name has to be the one the writer locks, the root file's path plus ".lock". With another
    // name the writer would not wait at all.
    QLockFile lock(Registry::rootFile(HKCU) + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.tryLock(0));
    std::thread writer(
        [] { Registry::SetString(HKCU, QStringLiteral("k"), QStringLiteral("mine"), QStringLiteral("1")); });
    // The writer is seen waiting once it holds this process's turn of the writers: then even
    // another file's lock cannot be taken.
    const QString other = testsupport::tempDir() + QStringLiteral("/other.json");
    // Polls for up to 10 seconds. Each try makes a temporary FileWriteLock with no waiting time,
    // and it is gone again at the end of the expression, so a try that succeeds does not block the
    // writer for long.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform::FileWriteLock(other, 0).isLocked(); }, 10000));
    // While it waits, the other process rewrites the file. A writer that ignored the lock would
    // have written already and would lose its value now.
    testsupport::writeFile(
        Registry::rootFile(HKCU),
        R"({"keys": [{"name": "k", "values": [{"name": "theirs", "type": "REG_SZ", "data": "2"}]}]})");
    // Has to come before the join, which would otherwise wait for a writer that is itself waiting
    // for this lock.
    lock.unlock();
    writer.join();
    // theirs in front of mine shows that the writer read the file after it got the lock and added
    // to what it found.
    EXPECT_EQ(Registry::ValueNames(HKCU, QStringLiteral("k")), (QStringList{"theirs", "mine"}));
}

// The tag identifies the folder: equal for equal folders, different for another one, and 12
// characters long. The folder follows the environment variable at each step of this test.
TEST(Registry, FolderAndTag)
{
    EXPECT_EQ(Registry::folder(), QDir::cleanPath(testsupport::registryDir()));
    EXPECT_EQ(Registry::rootFile(HKLM), Registry::folder() + QStringLiteral("/HKEY_LOCAL_MACHINE.json"));
    const QString tag = Registry::folderTag();
    EXPECT_EQ(tag.size(), 12);
    EXPECT_EQ(Registry::folderTag(), tag);
    // The trailing slash is cleaned away before the tag is made, so both spellings give the same
    // tag.
    qputenv("ORVALIS_REGISTRY_DIR", (testsupport::registryDir() + QStringLiteral("/")).toLocal8Bit());
    EXPECT_EQ(Registry::folderTag(), tag); // the same folder spelled otherwise
    qputenv("ORVALIS_REGISTRY_DIR", (testsupport::tempDir() + QStringLiteral("/other")).toLocal8Bit());
    EXPECT_NE(Registry::folderTag(), tag);
    // Without the variable a default location applies. Only its ending and that it is absolute are
    // checked, as the front part depends on the machine.
    qunsetenv("ORVALIS_REGISTRY_DIR");
    EXPECT_TRUE(Registry::folder().endsWith(QStringLiteral("/OrvalisMonitor/registry")));
    EXPECT_TRUE(QDir::isAbsolutePath(Registry::folder()));
}

} // namespace
