/*
 * Checks the single error record and the ordered list that holds such records. The record tests
 * set fields and compare the text form, while the list tests add records and then find them again
 * by position or key. Records leave the list as shared handles, so a test can compare handles to
 * prove identity and can go on reading a record after the list has let it go. One helper fills a
 * list from descriptions and another reads the descriptions back, which turns a check on order
 * into a comparison of two string lists.
 */
#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Passed to Add as the time, and also expected from AddRuntime and AddBusiness, which take no time
// argument; it must therefore equal the clock the test environment gives.
const QString kNow = QStringLiteral("7/5/2009 8:03:09 AM");

// The records differ in their description alone, so that is what tells them apart. No key is
// passed, which leaves the position as the way to reach them.
colErreurs ListOfDescriptions(const QStringList& descriptions)
{
    colErreurs list;
    for (const QString& d : descriptions)
        list.Add(1, d, QStringLiteral("mdlTest"), QStringLiteral("Test"), kNow, false);
    return list;
}

QStringList Descriptions(const colErreurs& list)
{
    QStringList out;
    // The walk follows list order, which the removal tests rely on.
    for (const auto& record : list.NewEnum())
        out << record->szDescription();
    return out;
}

} // namespace

TEST(clsErreur, NewRecordIsZeroEmptyAndFalse)
{
    // Const on purpose: the getters and ToString must work on a record that can't be changed.
    const clsErreur record;
    EXPECT_EQ(record.lNumErreur(), 0);
    EXPECT_TRUE(record.szNumErreurOracle().isEmpty());
    EXPECT_TRUE(record.szDescription().isEmpty());
    EXPECT_TRUE(record.szModule().isEmpty());
    EXPECT_TRUE(record.szFonction().isEmpty());
    EXPECT_TRUE(record.szDateHeure().isEmpty());
    EXPECT_FALSE(record.bErreurDatabase());
    // The last line ends in CR LF too, and an empty value leaves its label with nothing after the
    // colon.
    EXPECT_EQ(record.ToString(),
              QStringLiteral("NumError:0\r\nNumErreurOracle:\r\nDescription:\r\nModule:\r\n"
                             "Fonction:\r\nDateHeure:\r\nErreurDatabase:False\r\n"));
}

TEST(clsErreur, ToStringWritesSevenLabelledLines)
{
    struct Row
    {
        qint32 number;
        QString oracle;
        bool database;
        QString expected;
    };
    // The second row has a large negative number, which must be written with its sign and not as
    // an unsigned value.
    const QList<Row> rows = {
        {13, QString(), false,
         QStringLiteral("NumError:13\r\nNumErreurOracle:\r\nDescription:Type mismatch\r\nModule:mdlMain\r\n"
                        "Fonction:Main\r\nDateHeure:7/5/2009 8:03:09 AM\r\nErreurDatabase:False\r\n")},
        {-2147217900, QStringLiteral("ORA-00942"), true,
         QStringLiteral(
             "NumError:-2147217900\r\nNumErreurOracle:ORA-00942\r\nDescription:Type mismatch\r\n"
             "Module:mdlMain\r\nFonction:Main\r\nDateHeure:7/5/2009 8:03:09 AM\r\nErreurDatabase:True\r\n")},
    };
    for (const Row& row : rows) {
        clsErreur record;
        record.setLNumErreur(row.number);
        record.setSzNumErreurOracle(row.oracle);
        record.setSzDescription(QStringLiteral("Type mismatch"));
        record.setSzModule(QStringLiteral("mdlMain"));
        record.setSzFonction(QStringLiteral("Main"));
        record.setSzDateHeure(kNow);
        record.setBErreurDatabase(row.database);
        // The number is added to the message because it tells which row failed.
        EXPECT_EQ(record.ToString(), row.expected) << row.number;
    }
}

TEST(colErreurs, AddStoresEveryFieldAndSharesTheRecordWithTheList)
{
    colErreurs list;
    const auto record =
        list.Add(53, QStringLiteral("File not found"), QStringLiteral("clsDBOperator"),
                 QStringLiteral("Open"), kNow, true, QStringLiteral("-1605"), QStringLiteral("db"));
    // Stops here on a null handle, since the checks below read through it.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->lNumErreur(), 53);
    EXPECT_EQ(record->szDescription(), QStringLiteral("File not found"));
    EXPECT_EQ(record->szModule(), QStringLiteral("clsDBOperator"));
    EXPECT_EQ(record->szFonction(), QStringLiteral("Open"));
    EXPECT_EQ(record->szDateHeure(), kNow);
    EXPECT_TRUE(record->bErreurDatabase());
    EXPECT_EQ(record->szNumErreurOracle(), QStringLiteral("-1605"));
    EXPECT_EQ(list.Count(), 1);
    // Compares handles, not contents: the list must hand back the very object that Add returned.
    // Positions start at 1.
    EXPECT_EQ(list.Item(1), record);
    // Stored under "db" and asked for as "DB": upper and lower case make no difference in keys.
    EXPECT_EQ(list.Item(QStringLiteral("DB")), record);
}

TEST(colErreurs, RuntimeAndBusinessRecordsCarryTheTimeOfNow)
{
    colErreurs list;
    const auto runtime =
        list.AddRuntime(vb::makeErr(vb::errTypeMismatch), QStringLiteral("mdlMain"), QStringLiteral("Main"));
    const auto business =
        list.AddBusiness(QStringLiteral("Invalid radio address!"), QStringLiteral("mdlFunctions"),
                         QStringLiteral("ConvertAdressRadio"));
    // Number and description both come from the Err passed in, here error 13.
    EXPECT_EQ(runtime->lNumErreur(), 13);
    EXPECT_EQ(runtime->szDescription(), QStringLiteral("Type mismatch"));
    EXPECT_EQ(runtime->szDateHeure(), kNow);
    EXPECT_FALSE(runtime->bErreurDatabase());
    // A business error has a message but no error number, so its number stays 0.
    EXPECT_EQ(business->lNumErreur(), 0);
    EXPECT_EQ(business->szDescription(), QStringLiteral("Invalid radio address!"));
    EXPECT_EQ(business->szModule(), QStringLiteral("mdlFunctions"));
    EXPECT_EQ(business->szFonction(), QStringLiteral("ConvertAdressRadio"));
    EXPECT_EQ(business->szDateHeure(), kNow);
}

TEST(colErreurs, AKeyAlreadyHeldKeepsItsFirstRecordAndTheNewOneIsStillListed)
{
    colErreurs list;
    const auto first = list.Add(1, QStringLiteral("first"), QString(), QString(), kNow, false, QString(),
                                QStringLiteral("k"));
    // "K" counts as the key "k" already held. The second record is appended all the same, but the
    // key goes on leading to the first, so the second is reached by its position, 2.
    const auto second = list.Add(2, QStringLiteral("second"), QString(), QString(), kNow, false, QString(),
                                 QStringLiteral("K"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(QStringLiteral("k")), first);
    EXPECT_EQ(list.Item(2), second);
}

TEST(colErreurs, GetStringJoinsDescriptionsWithCrLf)
{
    struct Row
    {
        QStringList descriptions;
        QString expected;
    };
    // An empty description adds no text of its own, and a separator goes in only once some text is
    // there. For "", "A", "", "B" the result grows from "" to "A", then "A\r\n", then
    // "A\r\n\r\nB"; two empty descriptions give an empty string.
    const QList<Row> rows = {
        {{}, QString()},
        {{QStringLiteral("A")}, QStringLiteral("A")},
        {{QStringLiteral("first"), QStringLiteral("second")}, QStringLiteral("first\r\nsecond")},
        {{QString(), QStringLiteral("A"), QString(), QStringLiteral("B")}, QStringLiteral("A\r\n\r\nB")},
        {{QString(), QString()}, QString()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ListOfDescriptions(row.descriptions).GetString(), row.expected)
            << row.descriptions.join('|').toStdString();
}

TEST(colErreurs, ItemAndRemoveOfWhatTheListDoesNotHoldGiveAndDoNothing)
{
    colErreurs list = ListOfDescriptions({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // With three records the valid positions are 1 to 3. Outside them Item gives null and raises
    // nothing, and the same goes for an unknown key.
    EXPECT_EQ(list.Item(5), nullptr);
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);
    EXPECT_EQ(list.Item(QStringLiteral("missing")), nullptr);
    list.Remove(QStringLiteral("missing"));
    // Position 4 is the first one past the end, and 0 the last one before the start.
    list.Remove(4);
    list.Remove(0);
    EXPECT_EQ(Descriptions(list), (QStringList{"a", "b", "c"}));
}

TEST(colErreurs, RemoveByPositionOrKeyKeepsTheOrderOfTheRest)
{
    colErreurs list = ListOfDescriptions({QStringLiteral("a"), QStringLiteral("b")});
    list.Add(3, QStringLiteral("c"), QString(), QString(), kNow, false, QString(), QStringLiteral("keyC"));
    list.Add(4, QStringLiteral("d"), QString(), QString(), kNow);
    // Takes out "b", so "c" moves from position 3 to 2. Its key must still find it after the move,
    // which the removal by key then shows.
    list.Remove(2);
    EXPECT_EQ(Descriptions(list), (QStringList{"a", "c", "d"}));
    list.Remove(QStringLiteral("KEYC"));
    EXPECT_EQ(Descriptions(list), (QStringList{"a", "d"}));
    // The key goes away together with its record.
    EXPECT_EQ(list.Item(QStringLiteral("keyC")), nullptr);
}

TEST(colErreurs, RemoveAllEmptiesTheListAndDoesNothingOnAnEmptyOne)
{
    colErreurs empty;
    empty.RemoveAll();
    EXPECT_EQ(empty.Count(), 0);

    colErreurs list = ListOfDescriptions({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Takes a handle of its own before the list is emptied.
    const auto kept = list.Item(2);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Item(1), nullptr);
    EXPECT_TRUE(list.GetString().isEmpty());
    // A record a caller still holds outlives its removal from the list.
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->szDescription(), QStringLiteral("b"));
}
