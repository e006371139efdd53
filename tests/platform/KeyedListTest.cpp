#include "platform/KeyedList.h"
#include "platform/OrderedDictionary.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using platform::KeyedList;

TEST(KeyedList, KeysIgnoreCaseAndPositionsStartAtOne)
{
    KeyedList<int> list;
    ASSERT_TRUE(list.Add(10, QStringLiteral("Alpha")));
    ASSERT_TRUE(list.Add(20));
    ASSERT_TRUE(list.Add(30, QStringLiteral("gamma")));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(*list.Item(QStringLiteral("ALPHA")), 10);
    EXPECT_EQ(*list.Item(2), 20);
    EXPECT_FALSE(list.Item(0).has_value());
    EXPECT_FALSE(list.Item(4).has_value());
    EXPECT_FALSE(list.Item(QStringLiteral("beta")).has_value());
    EXPECT_EQ(list.values(), (QList<int>{10, 20, 30}));
}

TEST(KeyedList, DuplicateKeyAndBadPositionLeaveTheListAlone)
{
    KeyedList<int> list;
    list.Add(1, QStringLiteral("k"));
    vb::Err err;
    EXPECT_FALSE(list.Add(2, QStringLiteral("K"), 0, &err));
    EXPECT_EQ(err.number, vb::errDuplicateKey);
    err.clear();
    EXPECT_FALSE(list.Add(2, QString(), 5, &err));
    EXPECT_EQ(err.number, vb::errSubscript);
    EXPECT_EQ(list.Count(), 1);
}

TEST(KeyedList, InsertBeforeAndRemoveKeepKeysOnTheirItems)
{
    KeyedList<QString> list;
    list.Add(QStringLiteral("b"), QStringLiteral("kb"));
    list.Add(QStringLiteral("c"), QStringLiteral("kc"));
    list.Add(QStringLiteral("a"), QStringLiteral("ka"), 1);
    EXPECT_EQ(list.values(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("KC")), 3);
    EXPECT_TRUE(list.Remove(QStringLiteral("kb")));
    EXPECT_EQ(list.IndexOf(QStringLiteral("kc")), 2);
    EXPECT_EQ(*list.Item(QStringLiteral("ka")), QStringLiteral("a"));
    EXPECT_FALSE(list.Remove(QStringLiteral("kb")));
    QString out;
    vb::Err err;
    EXPECT_FALSE(list.ItemChecked(QStringLiteral("missing"), out, &err));
    EXPECT_EQ(err.number, vb::errInvalidCall);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
}

TEST(OrderedDictionary, KeysKeepCaseAndOrder)
{
    platform::OrderedDictionary d;
    EXPECT_TRUE(d.Add(QStringLiteral("b"), 1));
    EXPECT_TRUE(d.Add(QStringLiteral("B"), 2));
    EXPECT_TRUE(d.Add(QStringLiteral("a"), 3));
    vb::Err err;
    EXPECT_FALSE(d.Add(QStringLiteral("a"), 4, &err));
    EXPECT_EQ(err.number, vb::errDuplicateKey);
    EXPECT_EQ(d.Keys(), (QStringList{"b", "B", "a"}));
    EXPECT_FALSE(d.Item(QStringLiteral("z")).isValid());
    EXPECT_TRUE(d.Exists(QStringLiteral("z")));
    EXPECT_FALSE(d.Remove(QStringLiteral("nope"), &err));
    EXPECT_EQ(err.number, vb::errElementNotFound);
}
