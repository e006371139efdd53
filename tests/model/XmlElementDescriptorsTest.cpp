/*
 * Checks the collection of XML element descriptors that tells an export which query feeds which
 * table and row element. Add creates a descriptor under its table element name and gives it two
 * empty lists, one for attributes and one for child elements, which the caller fills afterwards.
 * The tests cover that independence, the order and keys of the collection, and the errors reported
 * through vb::Err.
 */
#include "model/clsXMLElement.h"
#include "model/colXMLElements.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

TEST(XmlElementDescriptors, AddSetsTheNamesAndTwoNewEmptyListsOfItsOwn)
{
    colXMLElements elements;
    const auto communes = elements.Add(QStringLiteral("SELECT * FROM COMMUNES"), QStringLiteral("COMMUNES"),
                                       QStringLiteral("COMMUNE"));
    const auto sectors = elements.Add(QStringLiteral("SELECT * FROM SECTEURS"), QStringLiteral("SECTEURS"),
                                      QStringLiteral("SECTEUR"));
    ASSERT_TRUE(communes && sectors);
    EXPECT_EQ(communes->strQueryString, QStringLiteral("SELECT * FROM COMMUNES"));
    EXPECT_EQ(communes->strTableElementName, QStringLiteral("COMMUNES"));
    EXPECT_EQ(communes->strRowElementName, QStringLiteral("COMMUNE"));
    ASSERT_TRUE(communes->colAttributes && communes->colElements);
    EXPECT_EQ(communes->colAttributes->Count(), 0);
    EXPECT_EQ(communes->colElements->Count(), 0);
    // Were the two lists one object, a column added as an attribute would turn up as a child
    // element too; were they shared between descriptors, COMMUNES would leak into SECTEURS.
    EXPECT_NE(communes->colAttributes, communes->colElements);
    EXPECT_NE(communes->colAttributes, sectors->colAttributes);

    // The builder fills the lists with their own Add, in binding order.
    communes->colAttributes->Add(QStringLiteral("COM_ID"), QStringLiteral("COM_ID"));
    communes->colElements->Add(QStringLiteral("COM_LIBELLE"), QStringLiteral("COM_LIBELLE"));
    EXPECT_EQ(communes->colAttributes->values(), QList<QString>{QStringLiteral("COM_ID")});
    EXPECT_EQ(sectors->colAttributes->Count(), 0);
}

TEST(XmlElementDescriptors, TheExportOrderIsTheOrderOfAddingAndKeysAreTheNamesAsGiven)
{
    colXMLElements elements;
    const QStringList tables = {QStringLiteral("TYPES_EQUIPEMENT"), QStringLiteral("EQUIPEMENTS"),
                                QStringLiteral("ACCESS_LEVELS")};
    // Only the table name is given, as it alone serves as the key; the empty query and row name
    // are accepted.
    for (const QString& table : tables)
        elements.Add(QString(), table, QString());
    ASSERT_EQ(elements.Count(), 3);
    QStringList order;
    // Walks the collection the way an export would; the names are deliberately not in alphabetical
    // order, so a sorted collection would fail.
    for (const auto& element : elements.NewEnum())
        order.append(element->strTableElementName);
    EXPECT_EQ(order, tables);
    // The key is the name itself: no "#" padding, letter case not counting.
    EXPECT_EQ(elements.Item(QStringLiteral("equipements")), elements.ItemAt(2));
    // Removing the second of three moves ACCESS_LEVELS from position 3 to 2.
    ASSERT_TRUE(elements.Remove(QStringLiteral("EQUIPEMENTS")));
    EXPECT_EQ(elements.ItemAt(2)->strTableElementName, QStringLiteral("ACCESS_LEVELS"));
}

TEST(XmlElementDescriptors, AMissingNameOrPositionIsAnErrorForTheCaller)
{
    colXMLElements elements;
    elements.Add(QString(), QStringLiteral("COMMUNES"), QStringLiteral("COMMUNE"));
    struct Case
    {
        const char* what;
        // Gives true on success. Calls that return a descriptor are compared with null, so every
        // row can be judged by the same false.
        std::function<bool(vb::Err*)> call;
        int number;
    };
    // "Communes" differs from the held "COMMUNES" in letter case only and is refused as a
    // duplicate with 457. Unknown names give 5, positions outside 1 to 1 give 9.
    const QList<Case> cases = {
        {"name not added",
         [&](vb::Err* e) { return elements.Item(QStringLiteral("SECTEURS"), e) != nullptr; }, 5},
        {"padded key",
         [&](vb::Err* e) { return elements.Item(QStringLiteral("COMMUNES#######"), e) != nullptr; }, 5},
        {"position 2", [&](vb::Err* e) { return elements.ItemAt(2, e) != nullptr; }, 9},
        {"same name again",
         [&](vb::Err* e) {
             return elements.Add(QString(), QStringLiteral("Communes"), QString(), e) != nullptr;
         },
         457},
        {"remove name not added", [&](vb::Err* e) { return elements.Remove(QStringLiteral("SECTEURS"), e); },
         5},
        {"remove position 0", [&](vb::Err* e) { return elements.RemoveAt(0, e); }, 9},
    };
    for (const Case& c : cases) {
        // A new Err per row, so a number left by the row before can't pass for this one's.
        vb::Err err;
        EXPECT_FALSE(c.call(&err)) << c.what;
        EXPECT_EQ(err.number, c.number) << c.what;
        // No failed call may add or remove anything, which is also what lets all rows share one
        // collection.
        EXPECT_EQ(elements.Count(), 1) << c.what;
    }
}
