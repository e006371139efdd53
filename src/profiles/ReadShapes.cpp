/*
 * Builds the rule tables that say which root and attributes a read takes from a driver's answer,
 * and turns a numeric answer into a list position. Shapes with fixed contents are function
 * statics, built on the first call and handed out by reference; the battery date shape is built
 * anew and returned by value because its attribute name comes from the caller. Rules made by
 * optional() end in false, while those for the battery counter and battery date end in true.
 */
#include "profiles/ReadShapes.h"

#include <QComboBox>
#include <QHash>

namespace profiles {

namespace {

// The largest count or index a module's 32 bits carry.
constexpr double kLargestWhole = 4294967295.0;

// Whole and Number rules pass both bounds; Date, Flag and Address rules leave them at 0.
AnswerRule optional(const char* name, AnswerRule::Kind kind, double low = 0, double high = 0)
{
    return {QLatin1String(name), kind, low, high, {}, false};
}

} // namespace

const AnswerShape& LevelOverflowShape()
{
    static const AnswerShape shape = {{QStringLiteral("LevelOverflow")},
                                      {optional("Count", AnswerRule::Whole, 0, kLargestWhole),
                                       optional("Date", AnswerRule::Date),
                                       {QStringLiteral("Sensor"),
                                        AnswerRule::Choice,
                                        0,
                                        0,
                                        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                         QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("2")},
                                        false},
                                       {QStringLiteral("Threshold"),
                                        AnswerRule::Choice,
                                        0,
                                        0,
                                        {QStringLiteral("High"), QStringLiteral("Low")},
                                        false},
                                       optional("Value", AnswerRule::Number, -kLargestWhole, kLargestWhole)}};
    return shape;
}

const AnswerShape& BatteryCounterShape()
{
    // Every family's driver answers under the counter's own name: another root is another answer.
    static const AnswerShape shape = {
        {QStringLiteral("BatteryLifeCounter")},
        {{QStringLiteral("BatteryLifeCounter"), AnswerRule::Whole, 0, kLargestWhole, {}, true}}};
    return shape;
}

AnswerShape BatteryDateShape(const QString& dateAttribute)
{
    AnswerShape shape = {{QStringLiteral("BatteryLifeDate")},
                         {{dateAttribute, AnswerRule::DateOrEmpty, 0, 0, {}, true}}};
    // When the caller's date attribute is itself BatteryLifeEndDetect, in whatever letter case, no
    // flag rule is added, so one attribute does not get both a date and a flag rule.
    if (dateAttribute.compare(QLatin1String("BatteryLifeEndDetect"), Qt::CaseInsensitive) != 0)
        shape.rules.append(optional("BatteryLifeEndDetect", AnswerRule::Flag));
    return shape;
}

const AnswerShape& HopAddressesShape()
{
    static const AnswerShape shape = {
        {QStringLiteral("AlarmConfiguration")},
        {optional("FirstHop", AnswerRule::Address), optional("SecondHop", AnswerRule::Address),
         optional("ThirdHop", AnswerRule::Address), optional("DestinationForHops", AnswerRule::Address)}};
    return shape;
}

const AnswerShape& RecordLogShape(const QString& root)
{
    // One shape per root, kept between calls: the first request for a root builds it, later ones
    // find it.
    static QHash<QString, AnswerShape> shapes;
    auto found = shapes.find(root);
    if (found == shapes.end())
        found = shapes.insert(root, {{root},
                                     {optional("Date", AnswerRule::Date),
                                      optional("*", AnswerRule::Number, -kLargestWhole, kLargestWhole)}});
    return *found;
}

bool PositionOf(const DriverAnswer& answer, const QString& name, const QComboBox* box, int offset,
                qint64& position, vb::Err& err)
{
    // The accepted range is the box's positions shifted by offset: with 5 entries and offset 1 it
    // runs from 1 to 5, and an answer of 5 becomes position 4. For an empty box the upper bound
    // lies below the lower one.
    if (!answer.Whole(name, offset, box->count() - 1 + offset, position, err)) return false;
    position -= offset;
    return true;
}

} // namespace profiles
