/*
 * Checks the arithmetic of a single pulse weight, the list of a module's inputs and the functions
 * that look up and extend the list of known values. A weight is held as a small whole number and a
 * power-of-ten unit, and setM3Value searches for such a pair. PulseWeightAdd first puts a new
 * value into the global list and then sends an insert to the database, so the two can differ after
 * a failure. Tests of that list use a fixture which creates it anew and drops it afterwards.
 */
#include "model/clsPulseWeight.h"
#include "model/colMdlPulseWeight.h"
#include "model/colPulseWeightValues.h"
#include "model/mdlFunctions.h"
#include "model/mdlPulseWeight.h"
#include "platform/SystemLocale.h"
#include "support/FakeErrorDisplay.h"
#include "support/PulseWeightFakes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using testsupport::FakeErrorDisplay;
using testsupport::FakePulseWeightDatabase;

namespace {

// Starts with an empty list and no database. A test that wants inserts to succeed constructs the
// database fake itself, and a test without one exercises the missing database.
class PulseWeightValueList : public ::testing::Test
{
protected:
    void SetUp() override { mdlFunctions::PulseWeightValues = std::make_shared<colPulseWeightValues>(); }
    void TearDown() override { mdlFunctions::PulseWeightValues = nullptr; }

    static void add(qint32 id, double value, qint32 type)
    {
        auto item = std::make_shared<clsPulseWeightValue>();
        item->ID = id;
        item->Value = value;
        item->PWType = type;
        mdlFunctions::PulseWeightValues()->Add(item);
    }
};

} // namespace

TEST(PulseWeight, M3ValueTakesTheSmallestUnitGivingAWholeValueBelowSixteen)
{
    struct Case
    {
        double weight;
        quint8 value;
        quint8 unit;
    };
    // A weight is value * 10^(unit - 6). For 1 m3 both 1 in unit 6 and 10 in unit 5 would do, and
    // the smaller unit wins. 15 needs unit 6, because unit 5 would take 150. The ends are 1e-6
    // with unit 0 and 1e10 with unit 15.
    const Case cases[] = {{0.001, 10, 2}, {0.01, 10, 3}, {1, 10, 5},    {15, 15, 6},   {0.5, 5, 5},
                          {0, 0, 0},      {1e-6, 1, 0},  {1e9, 10, 14}, {1e10, 10, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        clsPulseWeight weight;
        vb::Err err;
        EXPECT_TRUE(weight.setM3Value(c.weight, &err));
        EXPECT_EQ(weight.Value, c.value);
        EXPECT_EQ(weight.Unit, c.unit);
        EXPECT_DOUBLE_EQ(weight.ValueToShow(), c.weight);
    }
}

TEST(PulseWeight, AWeightWithoutModuleFormIsError648)
{
    // 0.25 is 2.5 in unit 5 and 25 in unit 4, so it is either not whole or too large. 16 fails the
    // same way as 16 or 1.6. 1e-7 lies below unit 0, 1e11 would need unit 16, and a negative
    // weight has no form.
    for (const double weight : {0.25, 16.0, 1e-7, 1e11, -1.0}) {
        SCOPED_TRACE(weight);
        clsPulseWeight pulse;
        // A value set beforehand shows that a refused weight leaves the old one in place.
        pulse.Value = 7;
        vb::Err err;
        EXPECT_FALSE(pulse.setM3Value(weight, &err));
        EXPECT_EQ(err.number, 648);
        EXPECT_EQ(err.description, QStringLiteral("Incorrect m3 pulse weight value detected!"));
        EXPECT_EQ(pulse.Value, 7);
    }
}

TEST(PulseWeight, ANewPulseWeightShowsZero)
{
    clsPulseWeight weight;
    EXPECT_EQ(weight.Value, 0);
    // Unit 20 lies above the highest unit setM3Value gives, 15. With a value of 0 the shown weight
    // is still 0.
    EXPECT_EQ(weight.Unit, 20);
    EXPECT_EQ(weight.ModuleType, 0);
    EXPECT_EQ(weight.ValueToShow(), 0);
    weight.Value = 10;
    weight.Unit = 3;
    EXPECT_DOUBLE_EQ(weight.ValueToShow(), 0.01);
}

TEST(PulseWeight, TheInputListIsReadByLetter)
{
    colMdlPulseWeight weights;
    for (int i = 0; i < 4; ++i)
        weights.Add()->Value = quint8(i + 1);
    // Only the first letter counts, in either case, and gives the position: A is 1 and "Dx" is 4.
    // E would be the fifth of four, and "@", the character just before A, would be position 0, so
    // both find nothing.
    EXPECT_EQ(weights.Item(QStringLiteral("b"))->Value, 2);
    EXPECT_EQ(weights.Item(QStringLiteral("A"))->Value, 1);
    EXPECT_EQ(weights.Item(QStringLiteral("Dx"))->Value, 4);
    EXPECT_FALSE(weights.Item(QStringLiteral("E")));
    EXPECT_FALSE(weights.Item(QStringLiteral("@")));
    vb::Err err;
    EXPECT_FALSE(weights.Item(QString(), &err));
    EXPECT_EQ(err.number, 5);
    // Cleared so that the check below sees an error set by ItemAt and not the one left by Item.
    err.clear();
    EXPECT_FALSE(weights.ItemAt(5, &err));
    EXPECT_TRUE(err.isSet());

    ASSERT_TRUE(weights.Add(QStringLiteral("spare")));
    err.clear();
    // Keys ignore letter case, so this is a duplicate: error 457 is reported and the count stays
    // at 5.
    EXPECT_FALSE(weights.Add(QStringLiteral("SPARE"), &err));
    EXPECT_EQ(err.number, 457);
    EXPECT_EQ(weights.Count(), 5);
}

TEST_F(PulseWeightValueList, ExistsComparesExactlyAndCanKeepToTypeOne)
{
    add(1, 0.5, 0);
    add(2, 10, 1);
    EXPECT_TRUE(mdlPulseWeight::PulseWeightExists(0.5, false));
    // The value is in the list, but with type 0, and the second argument narrows the search to
    // type 1.
    EXPECT_FALSE(mdlPulseWeight::PulseWeightExists(0.5, true));
    EXPECT_TRUE(mdlPulseWeight::PulseWeightExists(10, true));
    // There is no tolerance, so a value a hundred-millionth away counts as missing.
    EXPECT_FALSE(mdlPulseWeight::PulseWeightExists(0.50000001, false));

    mdlFunctions::PulseWeightValues = nullptr;
    vb::Err err;
    EXPECT_FALSE(mdlPulseWeight::PulseWeightExists(0.5, false, &err));
    EXPECT_EQ(err.number, 91);
}

TEST_F(PulseWeightValueList, AddTakesTheNextIdAndInsertsTheValueAsText)
{
    struct Case
    {
        QList<qint32> ids;
        qint32 expectedId;
    };
    // The new id is one above the highest id, not above the count or the last one: 1, 7, 3 gives
    // 8. An empty list starts at 1.
    const Case cases[] = {{{}, 1}, {{1, 7, 3}, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedId);
        mdlFunctions::PulseWeightValues = std::make_shared<colPulseWeightValues>();
        for (const qint32 id : c.ids)
            add(id, id * 100.0, 1);
        FakePulseWeightDatabase database;
        EXPECT_TRUE(mdlPulseWeight::PulseWeightAdd(0.25));
        // Positions count from 1, so the added item is found one past the old size.
        const auto added = mdlFunctions::PulseWeightValues()->ItemAt(c.ids.size() + 1);
        ASSERT_TRUE(added);
        EXPECT_EQ(added->ID, c.expectedId);
        EXPECT_EQ(added->Value, 0.25);
        EXPECT_EQ(added->PWType, 0);
        ASSERT_EQ(database.statements.size(), 1);
        EXPECT_EQ(
            database.statements.at(0).sql,
            QStringLiteral("INSERT INTO POIDS_IMPULSION (POI_ID, POI_VALEUR, POI_TYPE) VALUES (?,?,?)"));
        const auto& parameters = database.statements.at(0).parameters;
        ASSERT_EQ(parameters.size(), 3);
        EXPECT_EQ(parameters.at(0).Name, QStringLiteral("POI_ID"));
        EXPECT_EQ(parameters.at(0).Value, QString::number(c.expectedId));
        EXPECT_EQ(parameters.at(1).Name, QStringLiteral("POI_VALEUR"));
        EXPECT_EQ(parameters.at(1).Value, QStringLiteral("0.25"));
        EXPECT_EQ(parameters.at(2).Name, QStringLiteral("POI_TYPE"));
        EXPECT_EQ(parameters.at(2).Value, QStringLiteral("0"));
    }
}

TEST_F(PulseWeightValueList, AddSendsTheValueInTheSystemsNumberFormat)
{
    // The value is turned into text by the system's locale, so the same 0.25 is sent with a
    // decimal comma here and with a point in the test above.
    platform::pinLocale("fr_FR");
    FakePulseWeightDatabase database;
    EXPECT_TRUE(mdlPulseWeight::PulseWeightAdd(0.25));
    ASSERT_EQ(database.statements.size(), 1);
    EXPECT_EQ(database.statements.at(0).parameters.at(1).Value, QStringLiteral("0,25"));
}

TEST_F(PulseWeightValueList, AFailedInsertKeepsTheValueAndShowsNothing)
{
    FakeErrorDisplay errors;
    FakePulseWeightDatabase database;
    database.failStatements = true;
    // False only says that the insert failed. The value went into the list before that and is not
    // taken out again.
    EXPECT_FALSE(mdlPulseWeight::PulseWeightAdd(3));
    EXPECT_TRUE(mdlPulseWeight::PulseWeightExists(3, false));
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST_F(PulseWeightValueList, WithoutADatabaseTheValueIsKeptAndTheFailureShown)
{
    FakeErrorDisplay errors;
    // No fake is constructed here, so there is nothing to take the statement. Unlike a refused
    // insert, this is shown to the user.
    EXPECT_FALSE(mdlPulseWeight::PulseWeightAdd(3));
    EXPECT_TRUE(mdlPulseWeight::PulseWeightExists(3, false));
    const auto records = errors.records();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0).number, 91);
    EXPECT_EQ(records.at(0).module, QStringLiteral("mdlPulseWeight"));
    EXPECT_EQ(records.at(0).procedure, QStringLiteral("PulseWeightAdd"));
}

TEST_F(PulseWeightValueList, AnIdBeyondSixteenBitsIsAnOverflow)
{
    FakeErrorDisplay errors;
    FakePulseWeightDatabase database;
    // The highest id a signed 16-bit number can hold. The next one, 32768, overflows before the
    // list or the database is touched, so neither has the value afterwards.
    add(32767, 1, 1);
    EXPECT_FALSE(mdlPulseWeight::PulseWeightAdd(3));
    EXPECT_FALSE(mdlPulseWeight::PulseWeightExists(3, false));
    EXPECT_TRUE(database.statements.isEmpty());
    ASSERT_EQ(errors.records().size(), 1);
    EXPECT_EQ(errors.records().at(0).number, 6);

    mdlFunctions::PulseWeightValues = nullptr;
    EXPECT_FALSE(mdlPulseWeight::PulseWeightAdd(3));
    // The display still holds the overflow from above, so the missing list is the second record.
    ASSERT_EQ(errors.records().size(), 2);
    EXPECT_EQ(errors.records().at(1).number, 91);
}
