/*
 * Exercises the two-way conversion between a frame field's raw text and its typed value. Plain
 * fields keep raw text as hex digits, sub-fields keep theirs as binary digits, and a bit group
 * (type 100) has no text of its own once split: writing it spreads the bits over its sub-fields,
 * reading it joins them again. NormalValue converts raw to typed by fType and Size, setNormalValue
 * goes the other way, and both report failures through an optional vb::Err. The remaining tests
 * cover lookup and duplicate keys in the collections and what a cloned collection shares with its
 * source. Helper functions build the fields, sub-fields and enumerations the tests start from.
 */
#include "model/FieldValue.h"
#include "model/colByteFields.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"
#include "model/mdlKEPL.h"
#include "platform/Vb.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using testsupport::FakeErrorDisplay;

namespace {

// Builds numeric sub-fields (type 2) without a value from pairs of bit offset and bit count. They
// are numbered from 1 in list order, so Bit1 is also what ItemAt(1) returns.
std::shared_ptr<colByteFields>
subFields(std::initializer_list<std::pair<const char*, quint8>> offsetsAndSizes)
{
    auto subs = std::make_shared<colByteFields>();
    int n = 0;
    for (const auto& [offset, size] : offsetsAndSizes) {
        ++n;
        subs->Add(QString::fromLatin1(offset), QStringLiteral("Bit%1").arg(n), size,
                  QStringLiteral("Sub %1").arg(n), QString(), 2);
    }
    return subs;
}

// Type and size are set before the value, because setValue acts on them: a bit group pads to its
// size and hands its bits on. A group made here has no sub-fields yet, so its tests call
// setByteDescription before they give it a value.
FieldRef field(qint32 type, quint8 size, const QString& value = QString())
{
    auto f = std::make_shared<clsField>();
    f->XmlID = QStringLiteral("Field");
    f->Description = QStringLiteral("A field");
    f->fType = type;
    f->Size = size;
    f->setValue(value);
    return f;
}

// The codes go in as keys, and the conversions look values up among them. The texts only fill the
// entries; no test here reads them.
std::shared_ptr<platform::OrderedDictionary> enumeration(std::initializer_list<const char*> codes)
{
    auto dictionary = std::make_shared<platform::OrderedDictionary>();
    for (const char* code : codes)
        dictionary->Add(QString::fromLatin1(code), QStringLiteral("text of %1").arg(code));
    return dictionary;
}

// Describes one element of an array by type and size, without a value. Tests store it under the
// ArrayFieldItem property, where NormalValue looks for the way to cut up the raw text.
FieldRef arrayItem(qint32 type, quint8 size)
{
    auto item = std::make_shared<clsField>();
    item->fType = type;
    item->Size = size;
    return item;
}

// Unwraps a collection from a QVariant. If it holds none, the test is marked as failed and an
// empty list comes back, so callers can still use the result without a null check. EXPECT is
// needed here because ASSERT works only in functions that return void.
FieldValueListRef list(const QVariant& value)
{
    FieldValueListRef items = fieldvalue::ToList(value);
    EXPECT_TRUE(items) << "not a collection";
    return items ? items : std::make_shared<FieldValueList>();
}

} // namespace

TEST(FrameFields, ABitGroupFansItsValueOutAndRebuildsItFromItsSubFields)
{
    colFields fields;
    // Offsets count from the least significant bit. A5 is 1010 0101, so the sub-field at offset 0
    // gets the last digit, 1, and the one at offset 4 gets 1010. Putting them back gives 1010
    // 0001, which is A1: the group does not remember the A5 it was given.
    const FieldRef group =
        fields.Add(QStringLiteral("03"), QStringLiteral("Flags"), 1, QStringLiteral("Flags"),
                   QStringLiteral("A5"), 100, subFields({{"0", 1}, {"4", 4}}), QString());
    ASSERT_TRUE(group);
    const auto subs = group->ByteDescription();
    EXPECT_EQ(subs->ItemAt(1)->Value(), QStringLiteral("1"));
    EXPECT_EQ(subs->ItemAt(2)->Value(), QStringLiteral("1010"));
    // Bits 1 to 3 belong to no sub-field and come back as 0.
    EXPECT_EQ(group->Value(), QStringLiteral("A1"));
    // For a bit group the normal value is the same hex text as the raw one, not a number.
    EXPECT_EQ(group->NormalValue(), QVariant(QStringLiteral("A1")));

    // The group is rebuilt on each read, so a change to a sub-field shows at once: 0011 above 0001
    // reads as 31.
    subs->ItemAt(2)->setValue(QStringLiteral("0011"));
    EXPECT_EQ(group->Value(), QStringLiteral("31"));
}

TEST(FrameFields, ABitGroupPadsItsValueAndIgnoresAnEmptyOne)
{
    const FieldRef group = field(100, 2);
    // Size is in bytes, so this group spans 16 bits and four hex digits. The second sub-field
    // covers bits 12 to 15, the top digit.
    group->setByteDescription(subFields({{"0", 4}, {"12", 4}}));
    // The 5 is widened to 0005 before it is split. Bits 0 to 3 become 0101 and bits 12 to 15
    // become 0000, where without padding there would be no top digit to take.
    group->setValue(QStringLiteral("5"));
    EXPECT_EQ(group->ByteDescription()->ItemAt(1)->Value(), QStringLiteral("0101"));
    EXPECT_EQ(group->ByteDescription()->ItemAt(2)->Value(), QStringLiteral("0000"));
    EXPECT_EQ(group->Value(), QStringLiteral("0005"));
    // An empty value leaves the sub-fields as they are. It therefore cannot be used to clear a
    // group.
    group->setValue(QString());
    EXPECT_EQ(group->Value(), QStringLiteral("0005"));
    // A longer value is not cut, and one of odd length reaches no sub-field.
    group->setValue(QStringLiteral("ABCDE"));
    // The last digit, E, would have given 1110; 0101 is still the value from the 5 above.
    EXPECT_EQ(group->ByteDescription()->ItemAt(1)->Value(), QStringLiteral("0101"));
}

TEST(FrameFields, RawValueOfOtherTypesIsStoredAsItIs)
{
    const FieldRef numeric = field(2, 1, QStringLiteral("5"));
    // Unlike a bit group, a numeric field neither pads nor checks what it is given. The length
    // matters only on conversion, where one byte needs two hex digits.
    EXPECT_EQ(numeric->Value(), QStringLiteral("5"));
    EXPECT_FALSE(numeric->NormalValue().isValid()); // wrong length: Empty
    // No raw text at all converts to Null, which callers can tell apart from the Empty that a text
    // of the wrong length gives.
    numeric->setValue(QString());
    EXPECT_TRUE(vb::IsNull(numeric->NormalValue()));
}

TEST(FrameFields, TheInputValuesRefuseAllOnesOnlyThroughTheFieldInterface)
{
    colByteFields subs;
    const ByteFieldRef input =
        subs.Add(QStringLiteral("0"), QStringLiteral("ValueB"), 8, QString(), QStringLiteral("11111111"), 2);
    EXPECT_EQ(input->Value(), QStringLiteral("11111111"));
    // The same call is made through two static types. Through clsField, eight ones are turned into
    // eight zeros for this sub-field; through the sub-field's own type, and through Add, they are
    // kept. Code holding a FieldRef and code holding a ByteFieldRef can thus get different results
    // from setValue.
    clsField& face = *input;
    face.setValue(QStringLiteral("11111111"));
    EXPECT_EQ(input->Value(), QStringLiteral("00000000"));
    input->setValue(QStringLiteral("11111111"));
    EXPECT_EQ(input->Value(), QStringLiteral("11111111"));

    const ByteFieldRef lower =
        subs.Add(QStringLiteral("0"), QStringLiteral("valueb2"), 8, QString(), QString(), 2);
    // The replacement depends on the sub-field's name: this one has the same type and size and is
    // written through the same interface, yet keeps its ones.
    static_cast<clsField&>(*lower).setValue(QStringLiteral("11111111"));
    EXPECT_EQ(lower->Value(), QStringLiteral("11111111"));
    // Sub-fields have no sub-fields of their own.
    face.setByteDescription(std::make_shared<colByteFields>());
    EXPECT_FALSE(face.ByteDescription());
}

// Item searches the fields by name first and the sub-fields of type 100 groups as well, but not
// those of type 300. A name found nowhere gives a null reference.
TEST(FrameFields, ItemFindsSubFieldsOfBitGroupsButNotOfTheSensorPart)
{
    colFields fields;
    fields.Add(QStringLiteral("00"), QStringLiteral("Mode"), 1, QString(), QStringLiteral("00"), 2, nullptr,
               QString());
    auto moduleBits = std::make_shared<colByteFields>();
    moduleBits->Add(QStringLiteral("0"), QStringLiteral("Leak"), 1, QString(), QString(), 1);
    fields.Add(QStringLiteral("0A"), QStringLiteral("Alarms"), 1, QString(), QStringLiteral("00"), 100,
               moduleBits, QString());
    auto sensorBits = std::make_shared<colByteFields>();
    sensorBits->Add(QStringLiteral("0"), QStringLiteral("Overflow"), 1, QString(), QString(), 1);
    fields.Add(QStringLiteral("0B"), QStringLiteral("SensorAlarms"), 1, QString(), QStringLiteral("00"), 300,
               sensorBits, QString());

    // Names match without regard to case, and so do hex offsets: 0a finds the field added as 0A.
    EXPECT_EQ(fields.Item(QStringLiteral("mode"))->XmlID, QStringLiteral("Mode"));
    // The very object held by the group is returned, not a copy, so writing to it changes the
    // group's value.
    EXPECT_EQ(fields.Item(QStringLiteral("Leak")), moduleBits->Item(QStringLiteral("Leak")));
    EXPECT_FALSE(fields.Item(QStringLiteral("Overflow")));
    EXPECT_FALSE(fields.Item(QStringLiteral("Nowhere")));
    EXPECT_EQ(fields.GetItemByOffset(QStringLiteral("0a"))->XmlID, QStringLiteral("Alarms"));
    EXPECT_FALSE(fields.GetItemByOffset(QStringLiteral("0C")));
}

TEST(FrameFields, ASecondFieldOfAKeyIsRefused)
{
    colFields fields;
    fields.Add(QStringLiteral("00"), QStringLiteral("Mode"), 1, QString(), QStringLiteral("01"), 2, nullptr,
               QString());
    vb::Err err;
    // The offsets differ, so it is the name that clashes: MODE and Mode are one key. Error 457 is
    // the Visual Basic error for a key already in the collection. The first field stays with its
    // value 01, and the refused one leaves no trace in the count.
    EXPECT_FALSE(fields.Add(QStringLiteral("01"), QStringLiteral("MODE"), 1, QString(), QStringLiteral("02"),
                            2, nullptr, QString(), &err));
    EXPECT_EQ(err.number, 457);
    ASSERT_EQ(fields.Count(), 1);
    EXPECT_EQ(fields.ItemAt(1)->Value(), QStringLiteral("01"));

    colByteFields subs;
    subs.Add(QStringLiteral("0"), QStringLiteral("Bit"), 1, QString(), QString(), 1);
    // Cleared so that the 457 checked below cannot be the one left from the previous collection.
    err.clear();
    EXPECT_FALSE(subs.Add(QStringLiteral("1"), QStringLiteral("Bit"), 1, QString(), QString(), 1, &err));
    EXPECT_EQ(err.number, 457);
    EXPECT_EQ(subs.Count(), 1);

    colModuleEnumerations enumerations;
    const auto units = enumeration({"0", "1"});
    EXPECT_EQ(enumerations.Add(units, QStringLiteral("Units")), units);
    // An empty key is accepted here and simply adds an entry that no key leads to.
    EXPECT_TRUE(enumerations.Add(enumeration({"2"}), QString()));
    EXPECT_EQ(enumerations.Item(QStringLiteral("units")), units);
    err.clear();
    // A missing enumeration is reported through err as well as by the null result, unlike a
    // missing field above, which is looked up without one.
    EXPECT_FALSE(enumerations.Item(QStringLiteral("Modes"), &err));
    EXPECT_TRUE(err.isSet());
}

TEST(FrameFields, NullMembersListsTheFieldsStillWithoutValue)
{
    // NullMembers gives one entry for each sub-field without a value, as description and name in
    // brackets, joined by a carriage return and line feed. B3 holds 0, which counts as a value, so
    // only B2 and B4 are listed.
    const FieldRef group = field(100, 1);
    auto subs = std::make_shared<colByteFields>();
    subs->Add(QStringLiteral("0"), QStringLiteral("B1"), 1, QStringLiteral("First"), QStringLiteral("1"), 1);
    subs->Add(QStringLiteral("1"), QStringLiteral("B2"), 1, QStringLiteral("Second"), QString(), 1);
    subs->Add(QStringLiteral("2"), QStringLiteral("B3"), 1, QStringLiteral("Third"), QStringLiteral("0"), 1);
    subs->Add(QStringLiteral("3"), QStringLiteral("B4"), 1, QStringLiteral("Fourth"), QString(), 1);
    group->setByteDescription(subs);
    EXPECT_EQ(group->NullMembers(), QStringLiteral("Second (B2)\r\nFourth (B4)"));
    // Positions start at 1, so these are B2 and B4, the two that were still missing.
    subs->ItemAt(2)->setValue(QStringLiteral("0"));
    subs->ItemAt(4)->setValue(QStringLiteral("0"));
    EXPECT_EQ(group->NullMembers(), QString());

    const FieldRef plain = field(2, 1);
    // A field without sub-fields reports itself. The name in brackets is the XmlID that the helper
    // gives every field.
    plain->Description = QStringLiteral("Period");
    EXPECT_EQ(plain->NullMembers(), QStringLiteral("Period (Field)"));
    plain->setValue(QStringLiteral("0A"));
    EXPECT_EQ(plain->NullMembers(), QString());
}

TEST(FrameFields, RawToNormalByFieldType)
{
    // Stands in for the error display from the start, so the check after the loop covers every
    // case, including the unknown type 199, which must yield Empty without a message.
    FakeErrorDisplay errors;
    struct Case
    {
        qint32 type;
        quint8 size;
        const char* raw;
        QVariant expected;
    };
    // The size picks the numeric type: one byte gives quint8, two give qint32 and four give a
    // double, so 0100 becomes the integer 256. In the date, 0F, 06 and 0B are day 15, month 6 and
    // year 2011, and 0E and 1E are 14:30. Types 4 and 204 give the number as decimal text, 0A as
    // "10".
    const Case cases[] = {
        {-1, 2, "ABCD", QStringLiteral("ABCD")},
        {1, 1, "00", false},
        {1, 1, "01", true},
        {2, 1, "FF", QVariant::fromValue<quint8>(255)},
        {2, 2, "0100", QVariant::fromValue<qint32>(256)},
        {2, 4, "00000001", 1.0},
        {3, 6, "0F060B030E1E", QDateTime(QDate(2011, 6, 15), QTime(14, 30))},
        {4, 1, "0A", QStringLiteral("10")},
        {204, 1, "1F", QStringLiteral("31")},
        {199, 1, "07", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " raw " << c.raw);
        const FieldRef f = field(c.type, c.size, QString::fromLatin1(c.raw));
        const QVariant normal = f->NormalValue();
        // Comparing the values alone is not enough, since QVariant treats numbers of different
        // types as equal when their values match. This line pins the type itself.
        EXPECT_EQ(normal.metaType(), c.expected.metaType());
        EXPECT_EQ(normal, c.expected);
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

TEST(FrameFields, ArraysAndSensorValuesBecomeCollectionsKeyedByPosition)
{
    // For type 5 the size is that of the whole array: three bytes cut into 1-byte items gives
    // three entries with the keys 1 to 3, and 0C is the third, 12.
    const FieldRef array = field(5, 3, QStringLiteral("0A0B0C"));
    array->Properties->SetItem(QStringLiteral("ArrayFieldItem"), QVariant::fromValue(arrayItem(202, 1)));
    const FieldValueListRef items = list(array->NormalValue());
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(*items->Item(QStringLiteral("1")), QVariant::fromValue<quint8>(10));
    EXPECT_EQ(*items->Item(QStringLiteral("3")), QVariant::fromValue<quint8>(12));

    // Two sensors of two 1-byte items each, without keys, in frame order.
    const FieldRef perSensor = field(205, 2, QStringLiteral("01020304"));
    // For type 205 the size is that of one sensor's share. Four bytes at two per sensor make two
    // inner lists, 01 02 and 03 04, and each inner list is keyed from 1 again.
    perSensor->Properties->SetItem(QStringLiteral("ArrayFieldItem"), QVariant::fromValue(arrayItem(2, 1)));
    const FieldValueListRef sensors = list(perSensor->NormalValue());
    ASSERT_EQ(sensors->Count(), 2);
    EXPECT_EQ(sensors->KeyAt(1), QString());
    // The outer entries carry no key, so they can be reached only by position.
    const FieldValueListRef second = list(sensors->at(2));
    EXPECT_EQ(*second->Item(QStringLiteral("1")), QVariant::fromValue<quint8>(3));
    EXPECT_EQ(*second->Item(QStringLiteral("2")), QVariant::fromValue<quint8>(4));

    // Type 202 needs no item description: its own size is the width of each value, so 0001 and
    // 0002 become two integers.
    const FieldRef counters = field(202, 2, QStringLiteral("00010002"));
    const FieldValueListRef values = list(counters->NormalValue());
    ASSERT_EQ(values->Count(), 2);
    EXPECT_EQ(*values->Item(QStringLiteral("2")), QVariant::fromValue<qint32>(2));

    // Each sensor's part of a type 300 field stays hex text; it is not split into bits or turned
    // into a number.
    const FieldRef sensorBits = field(300, 1, QStringLiteral("0F80"));
    EXPECT_EQ(*list(sensorBits->NormalValue())->Item(QStringLiteral("2")), QVariant(QStringLiteral("80")));

    // With no raw text the result is Empty rather than an empty list, so callers must test it
    // before unwrapping.
    EXPECT_FALSE(field(5, 1)->NormalValue().isValid());
}

TEST(FrameFields, AnArrayWithoutItsItemDescriptionIsAnErrorForTheCaller)
{
    // There is raw text but no ArrayFieldItem property to say how to cut it. The result is Empty
    // and error 424, the Visual Basic "object required", goes to the caller.
    const FieldRef array = field(5, 2, QStringLiteral("0A0B"));
    vb::Err err;
    EXPECT_FALSE(array->NormalValue(&err).isValid());
    EXPECT_EQ(err.number, 424);
}

TEST(FrameFields, NormalToRawByFieldType)
{
    struct Case
    {
        qint32 type;
        quint8 size;
        QVariant normal;
        const char* raw;
    };
    // Numbers are padded to the size but not cut to it: 10 in two bytes is 000A, while 300 in one
    // byte is 12C. A date in seven bytes ends with the seconds, 2D for 45, and six bytes leave
    // them out. The text "Date not initialized" has a fixed raw form, again one byte shorter at
    // size 6. At size 5 a date writes an empty text.
    const Case cases[] = {
        {-1, 2, QStringLiteral("xyz"), "xyz"},
        {1, 1, true, "1"},
        {2, 2, 10, "000A"},
        {2, 1, 300, "12C"},
        {3, 7, QDateTime(QDate(2011, 6, 15), QTime(14, 30, 45)), "0F060B030E1E2D"},
        {3, 7, QStringLiteral("Date not initialized"), "1E0C6306000000"},
        {3, 6, QStringLiteral("Date not initialized"), "1E0C63060000"},
        {3, 5, QDateTime(QDate(2011, 6, 15), QTime(14, 30)), ""},
        {4, 4, 3, "0011"},              // not a code of the enumeration
        {202, 1, QVariant(), "before"}, // not a collection: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << int(c.size));
        // The starting text makes it visible whether a case wrote anything; only the last one
        // keeps it.
        const FieldRef f = field(c.type, c.size, QStringLiteral("before"));
        // Given to every case so one loop can serve them all; type 4 fails without it, as the test
        // on enumerations shows.
        f->Properties->SetItem(QStringLiteral("Enumeration"), QVariant::fromValue(enumeration({"1", "2"})));
        vb::Err err;
        EXPECT_TRUE(f->setNormalValue(c.normal, &err)) << err.description.toStdString();
        EXPECT_EQ(f->Value(), QString::fromLatin1(c.raw));
    }
}

TEST(FrameFields, EnumerationsWriteTheirCodeAndArraysAreNeverWritten)
{
    const FieldRef mode = field(4, 1);
    mode->Properties->SetItem(QStringLiteral("Enumeration"),
                              QVariant::fromValue(enumeration({"1", "3", "12"})));
    // The code may come as a number or as text. It is written in hex at the field's size, 12 as
    // 0C, and read back as decimal text.
    EXPECT_TRUE(mode->setNormalValue(3));
    EXPECT_EQ(mode->Value(), QStringLiteral("03"));
    EXPECT_EQ(mode->NormalValue(), QVariant(QStringLiteral("3")));
    EXPECT_TRUE(mode->setNormalValue(QStringLiteral("12")));
    EXPECT_EQ(mode->Value(), QStringLiteral("0C"));

    // Type 202 writes the list in order, each value padded to the field's size: 10 and 11 in one
    // byte each give 0A0B.
    auto perSensor = std::make_shared<FieldValueList>();
    perSensor->Add(10, QStringLiteral("1"));
    perSensor->Add(11, QStringLiteral("2"));
    const FieldRef counters = field(202, 1);
    EXPECT_TRUE(counters->setNormalValue(fieldvalue::FromList(perSensor)));
    EXPECT_EQ(counters->Value(), QStringLiteral("0A0B"));

    for (const qint32 type : {5, 205}) {
        const FieldRef array = field(type, 1, QStringLiteral("0A0B"));
        EXPECT_TRUE(array->setNormalValue(fieldvalue::FromList(perSensor)));
        EXPECT_EQ(array->Value(), QStringLiteral("0A0B")) << type;
    }

    vb::Err err;
    // The enumeration is needed even to decide whether 3 is a valid code, so without one the write
    // fails with 424 instead of storing the number.
    EXPECT_FALSE(field(4, 1)->setNormalValue(3, &err)); // no enumeration to look in
    EXPECT_EQ(err.number, 424);
}

TEST(FrameFields, SubFieldsConvertBinaryDigits)
{
    colByteFields subs;
    // Sub-field sizes count bits, and raw text is binary: 101 is 5, and 6 is written as 110. The
    // result is a qint32 even for three bits.
    const ByteFieldRef count =
        subs.Add(QStringLiteral("0"), QStringLiteral("Count"), 3, QString(), QStringLiteral("101"), 2);
    EXPECT_EQ(count->NormalValue(), QVariant::fromValue<qint32>(5));
    EXPECT_TRUE(count->setNormalValue(6));
    EXPECT_EQ(count->Value(), QStringLiteral("110"));

    const ByteFieldRef unit =
        subs.Add(QStringLiteral("3"), QStringLiteral("Unit"), 4, QString(), QStringLiteral("11"), 4);
    unit->Properties->SetItem(QStringLiteral("Enumeration"), QVariant::fromValue(enumeration({"1", "2"})));
    // Reading does not consult the enumeration: 11 gives "3" although only 1 and 2 are codes.
    // Writing does, and pads to the size, so 2 becomes 0010.
    EXPECT_EQ(unit->NormalValue(), QVariant(QStringLiteral("3")));
    EXPECT_TRUE(unit->setNormalValue(2));
    EXPECT_EQ(unit->Value(), QStringLiteral("0010"));
    // An unknown code still returns true, so success alone does not tell the caller that the value
    // was taken.
    EXPECT_TRUE(unit->setNormalValue(9)); // no such code: unchanged
    EXPECT_EQ(unit->Value(), QStringLiteral("0010"));

    const ByteFieldRef flag =
        subs.Add(QStringLiteral("7"), QStringLiteral("On"), 1, QString(), QStringLiteral("1"), 1);
    EXPECT_EQ(flag->NormalValue(), QVariant(true));
    vb::Err err;
    // A collection cannot become a single bit. The write fails with 13, the Visual Basic type
    // mismatch, and the old value stays.
    EXPECT_FALSE(flag->setNormalValue(fieldvalue::FromList(std::make_shared<FieldValueList>()), &err));
    EXPECT_EQ(err.number, 13);
    EXPECT_EQ(flag->Value(), QStringLiteral("1"));
}

TEST(FrameFields, ASensorSpecificSubFieldIsRefusedWithAWarning)
{
    // Two answers are queued because both the read and the write below show a message box.
    testsupport::prompts().answerMsgBox(platform::vbOK);
    testsupport::prompts().answerMsgBox(platform::vbOK);
    colByteFields subs;
    const ByteFieldRef bit =
        subs.Add(QStringLiteral("0"), QStringLiteral("Bit"), 1, QString(), QStringLiteral("1"), 201);
    EXPECT_FALSE(bit->NormalValue().isValid());
    vb::Err err;
    // The refused write also sets err, so the caller learns of it without relying on the message
    // box, and the sub-field keeps its 1.
    EXPECT_FALSE(bit->setNormalValue(false, &err));
    EXPECT_TRUE(err.isSet());
    EXPECT_EQ(bit->Value(), QStringLiteral("1"));
    const auto shown = testsupport::prompts().shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).text.startsWith(QStringLiteral("Sorry, we will not analyze")));
    EXPECT_EQ(shown.at(0).style, platform::vbExclamation);
}

TEST(FrameFields, ACloneCopiesBitGroupsAndSharesEverythingElse)
{
    auto source = std::make_shared<colFields>();
    source->ModuleType = QStringLiteral("encoder");
    auto bits = std::make_shared<colByteFields>();
    // 5A is 0101 1010, so Low holds 1010 and High holds 0101. The clone must arrive at the same
    // split in sub-fields of its own.
    bits->Add(QStringLiteral("0"), QStringLiteral("Low"), 4, QString(), QString(), 2);
    bits->Add(QStringLiteral("4"), QStringLiteral("High"), 4, QString(), QString(), 2);
    source->Add(QStringLiteral("00"), QStringLiteral("Group"), 1, QString(), QStringLiteral("5A"), 100, bits,
                QStringLiteral("ALL"));
    auto shared = std::make_shared<colByteFields>();
    source->Add(QStringLiteral("01"), QStringLiteral("Plain"), 1, QString(), QStringLiteral("07"), 2, shared,
                QString());
    source->ItemAt(1)->Properties->SetItem(QStringLiteral("Unit"), QStringLiteral("m3"));

    const auto clone = mdlKEPL::CloneFieldsCollection(source);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->ModuleType, QStringLiteral("encoder"));
    ASSERT_EQ(clone->Count(), 2);
    const FieldRef group = clone->Item(QStringLiteral("Group"));
    EXPECT_EQ(group->Value(), QStringLiteral("5A"));
    EXPECT_EQ(group->LsbFilter, QStringLiteral("ALL"));
    EXPECT_NE(group->ByteDescription(), bits);
    EXPECT_EQ(group->ByteDescription()->Item(QStringLiteral("High"))->Value(), QStringLiteral("0101"));

    // High becomes 1111 in the clone alone, which then reads 1111 1010, or FA. The source still
    // reads 5A, since a group's value lives in its sub-fields and these were copied.
    group->ByteDescription()->Item(QStringLiteral("High"))->setValue(QStringLiteral("1111"));
    EXPECT_EQ(group->Value(), QStringLiteral("FA"));
    EXPECT_EQ(source->Item(QStringLiteral("Group"))->Value(), QStringLiteral("5A"));

    // The sub-field collection of a field that is not a bit group is the same object in both.
    EXPECT_EQ(clone->Item(QStringLiteral("Plain"))->ByteDescription(), shared);
    // Properties are shared even for the copied group, so setting one on a clone changes the
    // source too. Code that needs its own properties must replace the dictionary rather than edit
    // it.
    group->Properties->SetItem(QStringLiteral("Unit"), QStringLiteral("litre"));
    EXPECT_EQ(source->ItemAt(1)->Properties->value(QStringLiteral("Unit")),
              QVariant(QStringLiteral("litre")));

    EXPECT_FALSE(mdlKEPL::CloneFieldsCollection(nullptr));
}
