/*
 * Checks sensors, the collection that holds them and the result lists, all through their public
 * members. Sensors are built by a small helper, then added, inserted, looked up and removed; a
 * FakeErrorDisplay alive during those calls collects the errors they show. Refusals are driven
 * from a table, so that Add and Insert are held to the same numbers and texts. The result list
 * test fills a reading and an alarm and reads their results back by position.
 */
#include "core/mdlDate.h"
#include "model/clsResultList.h"
#include "model/colFields.h"
#include "model/colSensors.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using testsupport::FakeErrorDisplay;

namespace {

// Builds a sensor through NameValue. An empty name or value goes through here without complaint;
// the refusal is expected only when the sensor is added to a collection.
SensorRef sensor(const char* name, const char* value)
{
    auto s = std::make_shared<clsSensor>();
    s->NameValue(QString::fromLatin1(name), QString::fromLatin1(value));
    return s;
}

// One row of the refusal table: the sensor offered and the error it must cause. A null description
// means that only the number, module and procedure are compared, not the text.
struct BrokenSensor
{
    const char* name;
    SensorRef sensor;
    int number;
    const char* description;
};

} // namespace

TEST(Sensors, ANewSensorHasEmptyListsAndTexts)
{
    clsSensor s;
    ASSERT_TRUE(s.LoggedResultates);
    ASSERT_TRUE(s.Fields);
    EXPECT_EQ(s.LoggedResultates->Count(), 0);
    EXPECT_EQ(s.Fields->Count(), 0);
    EXPECT_TRUE(s.Name.isEmpty());
    EXPECT_TRUE(s.HighLevelSensor.isEmpty());
    EXPECT_EQ(s.BucketsNumber, 0);
    for (const qint32 bucket : s.BucketsValues())
        EXPECT_EQ(bucket, 0);
}

TEST(Sensors, BucketsAreCopiedInAndOut)
{
    clsSensor s;
    // Eight values are given, one more than the seven compared below, and the call still succeeds.
    ASSERT_TRUE(s.setBucketsValues({1, 2, 3, 4, 5, 6, 7, 8}));
    auto copy = s.BucketsValues();
    // Writing to the returned buckets must not reach the sensor, so its first bucket still reads 1
    // afterwards.
    copy[0] = 99;
    EXPECT_EQ(s.BucketsValues()[0], 1);
    EXPECT_EQ(s.BucketsValues()[6], 7);

    vb::Err err;
    // Too short a list fails with error 9, but only after its values were written: 10, 20, 30
    // replace 1, 2, 3, while 4 to 7 stay. A caller can't take failure to mean that nothing
    // changed.
    EXPECT_FALSE(s.setBucketsValues({10, 20, 30}, &err));
    EXPECT_EQ(err.number, 9);
    const clsSensor::Buckets expected = {10, 20, 30, 4, 5, 6, 7};
    EXPECT_EQ(s.BucketsValues(), expected);
}

TEST(Sensors, AddAndInsertRefuseBrokenSensorsAndShowWhy)
{
    // The last row offers "a" while "A" is held, so names that differ only in letter case count as
    // the same key and give 457.
    const BrokenSensor cases[] = {
        {"nothing", nullptr, 91, "Object variable not set – object in sensors list is a null object"},
        {"no value", sensor("B", ""), 5,
         "Invalid procedure call – missing Name or Value for the current sensor"},
        {"no name", sensor("", "12"), 5,
         "Invalid procedure call – missing Name or Value for the current sensor"},
        {"name held", sensor("a", "99"), 457, nullptr},
    };
    for (const char* procedure : {"Add", "Insert"}) {
        for (const BrokenSensor& c : cases) {
            SCOPED_TRACE(testing::Message() << procedure << ": " << c.name);
            // A fresh collection per row keeps one refusal from affecting the next.
            colSensors sensors;
            const SensorRef first = sensor("A", "1.5");
            ASSERT_EQ(sensors.Add(first), first);
            // Created after the first sensor went in, so the single record expected below can only
            // come from the refused call.
            FakeErrorDisplay errors;
            if (QLatin1String(procedure) == QLatin1String("Add"))
                EXPECT_FALSE(sensors.Add(c.sensor));
            else
                sensors.Insert(c.sensor);
            // A refusal must leave the held sensor in place, the same object and not a
            // replacement.
            EXPECT_EQ(sensors.Count(), 1);
            EXPECT_EQ(sensors.Item(QStringLiteral("A")), first);
            const auto records = errors.records();
            ASSERT_EQ(records.size(), 1);
            EXPECT_EQ(records.at(0).number, c.number);
            if (c.description) {
                EXPECT_EQ(records.at(0).description, QString::fromUtf8(c.description));
            }
            EXPECT_EQ(records.at(0).module, QStringLiteral("colSensors"));
            EXPECT_EQ(records.at(0).procedure, QLatin1String(procedure));
        }
    }
}

TEST(Sensors, LookUpsAndRemovalsOfMissingSensorsAreQuiet)
{
    FakeErrorDisplay errors;
    colSensors sensors;
    // Emptying a collection that is already empty must show no error either.
    sensors.RemoveAll();
    sensors.Add(sensor("A", "1"));
    sensors.Insert(sensor("B", "2"));
    sensors.Add(sensor("C", "3"));
    // Positions count from 1 and Insert without a position appends, so A, B, C are 1, 2, 3; 4 and
    // 9 lie outside.
    EXPECT_EQ(sensors.ItemAt(2)->Name, QStringLiteral("B"));
    EXPECT_FALSE(sensors.Item(QStringLiteral("D")));
    EXPECT_FALSE(sensors.ItemAt(4));
    sensors.Remove(QStringLiteral("D"));
    sensors.RemoveAt(9);
    EXPECT_EQ(sensors.Count(), 3);
    // The lower-case key removes "B", and C moves up from position 3 to 2.
    sensors.Remove(QStringLiteral("b"));
    EXPECT_EQ(sensors.ItemAt(2)->Name, QStringLiteral("C"));
    sensors.RemoveAll();
    EXPECT_EQ(sensors.Count(), 0);
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST(ResultLists, AReadingAndAnAlarmHoldTheirResultsInProductionOrder)
{
    struct Item
    {
        qint16 origin, kind, withoutValue;
        const char* value;
    };
    struct Case
    {
        const char* name;
        qint32 listKind;
        const char* input;
        QList<Item> items;
    };
    // The items stand in the order in which they are added, which is also the order the test
    // expects back.
    const Case cases[] = {
        {"reading", 3, "A", {{1, -1111, 0, "1234.5"}, {1, -1111, 0, "L_0A1F"}}},
        {"alarm", 5, "", {{0, 7, 0, "12"}, {0, 8, 1, ""}, {0, 47, 0, "15/06/2011 14:30"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsResultList list;
        ASSERT_TRUE(list.Results);
        EXPECT_EQ(list.Results->Count(), 0);
        EXPECT_EQ(list.LRS_DATE_CRE, mdlDate::ZeroDate());
        list.LRS_TRES_ID = c.listKind;
        list.LRS_ID_EQUIPEMENT = 42;
        list.LRS_INDEX_MATERIEL = QString::fromLatin1(c.input);
        for (const Item& item : c.items) {
            auto result = std::make_shared<clsResult>();
            result->RES_TDL_ID = item.origin;
            result->RES_TDV_ID = item.kind;
            result->RES_EST_TVL = item.withoutValue;
            result->RES_VALEUR = QString::fromLatin1(item.value);
            result->RES_SUFFIXE = QStringLiteral("15/06/2011 14:30");
            list.Results->Add(result);
        }
        // Stops here on a wrong count, since the loop below reads by position.
        ASSERT_EQ(list.Results->Count(), c.items.size());
        for (int i = 0; i < c.items.size(); ++i) {
            // Results are added without a key, so each key is empty and position is the way to
            // reach them; i + 1 turns the loop's count from 0 into the collection's count from 1.
            EXPECT_TRUE(list.Results->KeyAt(i + 1).isEmpty());
            const auto& result = list.Results->at(i + 1);
            EXPECT_EQ(result->RES_TDV_ID, c.items.at(i).kind);
            EXPECT_EQ(result->RES_VALEUR, QString::fromLatin1(c.items.at(i).value));
            EXPECT_EQ(result->RES_LRS_ID, 0); // set only when the list is saved
        }
        EXPECT_EQ(list.LRS_ID, 0);
        EXPECT_EQ(list.LRS_ORD_ID, 0);

        // Results is a replaceable shared pointer: once another collection is assigned, the list
        // shows that one, here empty, instead of the filled one.
        const auto replaced = std::make_shared<ResultCollection>();
        list.Results = replaced;
        EXPECT_EQ(list.Results->Count(), 0);
    }
}
