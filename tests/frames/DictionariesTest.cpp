// The dictionaries of a description file: edition tests, type codes, texts, enumerations, fields.
#include "FramesFixture.h"

#include "core/mdlResources.h"
#include "frames/mdlKEPLDictionaries.h"
#include "frames/mdlXMLFunctions.h"
#include "model/colByteFields.h"
#include "model/colFields.h"
#include "model/colModuleEnumerations.h"

namespace frametest {
namespace {

// The address is 00, the type code as two hex digits, then 00000001; code 80 gives 005000000001.
// The editions are not exclusive: 80 and 81 are both KEPL and Rivlo, 96 is both NBX2 and Rivlo,
// and 82 belongs to none.
TEST(EditionTests, FollowTheDeviceTypeCode)
{
    struct Row
    {
        int code;
        bool kepl, nbx2, rivlo;
    };
    const Row rows[] = {{80, true, false, true},   {81, true, false, true},   {86, true, false, false},
                        {96, false, true, true},   {97, false, true, false},  {101, false, true, false},
                        {102, false, true, false}, {5, false, false, true},   {22, false, false, true},
                        {48, false, false, true},  {52, false, false, true},  {75, false, false, true},
                        {103, false, false, true}, {82, false, false, false}, {0, false, false, false}};
    for (const Row& row : rows) {
        // The padding keeps the code at two digits, so 5 becomes 05 and the digits after it stay
        // in place.
        const QString address = QStringLiteral("00") +
                                QString::number(row.code, 16).toUpper().rightJustified(2, QLatin1Char('0')) +
                                QStringLiteral("00000001");
        EXPECT_EQ(mdlKEPL::isKEPL(address), row.kepl) << row.code;
        EXPECT_EQ(mdlKEPL::isNBX2(address), row.nbx2) << row.code;
        EXPECT_EQ(mdlKEPL::isRivlo(address), row.rivlo) << row.code;
    }
}

// Letter case counts here, unlike in dictionary lookups. An unknown or empty name is answered with
// -1 and not with an error.
TEST(FieldTypeCodes, AreExactNames)
{
    EXPECT_EQ(mdlKEPL::GetFieldTypeCode(QStringLiteral("boolean")), 1);
    EXPECT_EQ(mdlKEPL::GetFieldTypeCode(QStringLiteral("numeric")), 2);
    EXPECT_EQ(mdlKEPL::GetFieldTypeCode(QStringLiteral("date")), 3);
    EXPECT_EQ(mdlKEPL::GetFieldTypeCode(QStringLiteral("enumeration")), 4);
    EXPECT_EQ(mdlKEPL::GetFieldTypeCode(QStringLiteral("array")), 5);
    EXPECT_EQ(mdlKEPL::GetFieldTypeCode(QStringLiteral("Numeric")), -1);
    EXPECT_EQ(mdlKEPL::GetFieldTypeCode(QString()), -1);
}

// A lookup succeeds just for a key that exists and has a value that is not empty, so callers can
// treat an empty parameter as one that was not given.
TEST(DictionaryHelpers, LookUpWithoutLetterCaseAndConvertBits)
{
    platform::OrderedDictionary dictionary;
    dictionary.Add(QStringLiteral("IndexMask"), QStringLiteral("0A"));
    dictionary.Add(QStringLiteral("Empty"), QString());
    QString value;
    EXPECT_TRUE(mdlKEPL::GetDictionaryValue(&dictionary, QStringLiteral("indexmask"), value));
    EXPECT_EQ(value, QStringLiteral("0A"));
    EXPECT_FALSE(mdlKEPL::GetDictionaryValue(&dictionary, QStringLiteral("Empty"), value));
    EXPECT_FALSE(mdlKEPL::GetDictionaryValue(&dictionary, QStringLiteral("Other"), value));
    // A null dictionary counts as one without entries, which suits callers that have no parameters
    // to pass.
    EXPECT_FALSE(mdlKEPL::GetDictionaryValue(nullptr, QStringLiteral("IndexMask"), value));

    // Each hex digit becomes four bits: A gives 1010 and 5 gives 0101. A text with an odd number
    // of digits, such as A alone, gives an empty result and not a padded one.
    EXPECT_EQ(mdlKEPL::HexToBinaryText(QStringLiteral("A5")), QStringLiteral("10100101"));
    EXPECT_EQ(mdlKEPL::HexToBinaryText(QStringLiteral("A")), QString());
    EXPECT_EQ(mdlKEPL::HexToBinaryText(QString()), QString());
}

const QString kTexts = QStringLiteral(
    "<Languages><English><des id='12' value='Twelve'/></English><French><des id='12' value='Douze'/></French>"
    "</Languages>");

// The three values cover the three ways to a text: des 12 is looked up by language, fixdes keeps
// the 12 as written, and Literal is no known id and so stands for itself.
TEST_F(FramesTest, EnumerationTextsFollowTheLanguageUnlessFixed)
{
    const FrameDescriptionRef file = parse(
        QStringLiteral("<rivlo><enumerations><enumeration id='Codes'><v value='3' des='12'/><v value='4' "
                       "des='12' fixdes='1'/>"
                       "<v value='5' des='Literal'/></enumeration><enumeration id='Empty'/></enumerations>") +
        kTexts + QStringLiteral("</rivlo>"));
    for (const qint32 language : {1033, 1036}) {
        // The language is a global, so it is set before the dictionaries are built. Both are built
        // again in each round, because the enumerations hold texts that were already chosen.
        mdlResources::lngLanguageID = language;
        const auto texts = mdlKEPL::GetXmlDescriptions(file->root);
        const auto enumerations = mdlKEPL::getXMLEnumerations(file->root, texts);
        // The enumeration without values is left out, so one remains of the two in the document.
        ASSERT_EQ(enumerations->Count(), 1);
        const auto codes = enumerations->Item(QStringLiteral("Codes"));
        EXPECT_EQ(codes->Keys(),
                  (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
        EXPECT_EQ(codes->value(QStringLiteral("3")).toString(),
                  language == 1036 ? QStringLiteral("Douze") : QStringLiteral("Twelve"));
        EXPECT_EQ(codes->value(QStringLiteral("4")).toString(), QStringLiteral("12"));
        EXPECT_EQ(codes->value(QStringLiteral("5")).toString(), QStringLiteral("Literal"));
    }
    EXPECT_TRUE(errors.shown.isEmpty());
}

// The document puts the sensor field first and Table before its Item, so both the order of the
// result and a link to a later field are put to the test.
TEST_F(FramesTest, FieldsCarryTheirEnumerationsArrayItemsAndSubFields)
{
    const FrameDescriptionRef file = parse(
        QStringLiteral(
            "<rivlo><enumerations><enumeration id='Modes'><v value='0' des='Off'/><v value='1' des='On'/>"
            "</enumeration></enumerations><fields>"
            "<byte id='Sensor' accessPulse='1' usedBy='sensor' field='numeric' size='4' des='x'/>"
            "<byte id='Mode' accessPulse='1' usedBy='module' field='enumeration' use='Modes' size='1' "
            "des='x' "
            "param='0A' default='01' Lsb='50'/>"
            "<byte id='Flags' accessPulse='1' usedBy='module' size='1' des='x' default='A5'>"
            "<bit offset='0' size='1'><compatibility><pulse id='Low' field='numeric' "
            "des='12'/></compatibility></bit>"
            "<bit offset='4' size='4'><compatibility><pulse id='High' field='enumeration' use='Modes' "
            "des='x'/>"
            "</compatibility></bit></byte>"
            "<byte id='Table' accessPulse='1' usedBy='module' field='array' fieldItem='Item' size='6' "
            "des='x'/>"
            "<byte id='Item' accessPulse='1' usedBy='module' field='numeric' size='2' des='x'/>"
            "</fields>") +
        kTexts + QStringLiteral("</rivlo>"));
    const auto texts = mdlKEPL::GetXmlDescriptions(file->root);
    const auto enumerations = mdlKEPL::getXMLEnumerations(file->root, texts);
    const auto fields =
        mdlKEPL::getFieldsXMLDictionary(file->root, QStringLiteral("pulse"), enumerations, texts);
    EXPECT_EQ(fields->ModuleType, QStringLiteral("pulse"));
    // This walk yields the top-level fields. The bit fields Low and High do not appear in it,
    // although Item finds them by id.
    QStringList order;
    for (const FieldRef& field : fields->NewEnum())
        order.append(field->XmlID);
    // Module fields first, then the sensor fields, each in document order.
    EXPECT_EQ(order, (QStringList{QStringLiteral("Mode"), QStringLiteral("Flags"), QStringLiteral("Table"),
                                  QStringLiteral("Item"), QStringLiteral("Sensor")}));
    // The attributes map to members: param to Offset, default to the first value, and Lsb to
    // LsbFilter.
    const FieldRef mode = fields->Item(QStringLiteral("Mode"));
    EXPECT_EQ(mode->Offset, QStringLiteral("0A"));
    EXPECT_EQ(mode->Value(), QStringLiteral("01"));
    EXPECT_EQ(mode->LsbFilter, QStringLiteral("50"));
    EXPECT_EQ(mode->Properties->value(QStringLiteral("Enumeration")).value<FieldPropertiesRef>(),
              enumerations->Item(QStringLiteral("Modes")));
    const FieldRef flags = fields->Item(QStringLiteral("Flags"));
    // A module byte made of bits has type 100, where the sensor one has 300.
    EXPECT_EQ(flags->fType, 100);
    ASSERT_EQ(flags->ByteDescription()->Count(), 2);
    // Bits are counted from the right. The default A5 is 10100101, so offset 4 with size 4 takes
    // the left half, 1010. For a bit field Offset holds this bit position, not a param offset.
    const FieldRef high = fields->Item(QStringLiteral("High"));
    EXPECT_EQ(high->Value(), QStringLiteral("1010"));
    EXPECT_EQ(high->Offset, QStringLiteral("4"));
    EXPECT_EQ(high->Size, 4);
    EXPECT_TRUE(high->Properties->Exists(QStringLiteral("Enumeration")));
    EXPECT_EQ(fields->Item(QStringLiteral("Low"))->Description, QStringLiteral("Twelve"));
    // Item stands after Table in the document, so the link can be made only once the later field
    // exists.
    EXPECT_EQ(fields->Item(QStringLiteral("Table"))
                  ->Properties->value(QStringLiteral("ArrayFieldItem"))
                  .value<FieldRef>(),
              fields->Item(QStringLiteral("Item")));
    EXPECT_TRUE(errors.shown.isEmpty());
}

// Each row breaks one definition. The error ends the pass that meets it, but what was added
// earlier stays and the other passes still run.
TEST_F(FramesTest, ABrokenDefinitionShowsOneErrorAndLeavesItsDictionaryIncomplete)
{
    struct Row
    {
        const char* name;
        const char* xml;
        int shownNumber;
        QStringList fields; // what the dictionary still holds
        int enumerations;
        int texts;
    };
    // In the first row the id a clashes with A, so C is not reached, while S is still read in the
    // sensor pass. An unknown enumeration leaves its field in the dictionary, but a size of 256
    // keeps the field out. A duplicate enumeration value loses both E and the later F, and a
    // duplicate text id keeps the first text and skips id 2.
    const QList<Row> rows = {
        {"duplicate field id",
         "<fields><byte id='A' accessPulse='1' usedBy='module' field='numeric' size='1' des='x'/>"
         "<byte id='a' accessPulse='1' usedBy='module' field='numeric' size='1' des='x'/>"
         "<byte id='C' accessPulse='1' usedBy='module' field='numeric' size='1' des='x'/>"
         "<byte id='S' accessPulse='1' usedBy='sensor' field='numeric' size='1' des='x'/></fields>",
         457,
         {QStringLiteral("A"), QStringLiteral("S")},
         0,
         0},
        {"an enumeration field whose use names no enumeration",
         "<fields><byte id='A' accessPulse='1' usedBy='module' field='enumeration' use='None' size='1' "
         "des='x'/>"
         "</fields>",
         5,
         {QStringLiteral("A")},
         0,
         0},
        {"a size above 255",
         "<fields><byte id='A' accessPulse='1' usedBy='module' field='numeric' size='256' des='x'/></fields>",
         6,
         {},
         0,
         0},
        {"a duplicate enumeration value",
         "<enumerations><enumeration id='E'><v value='1' des='a'/><v value='1' des='b'/></enumeration>"
         "<enumeration id='F'><v value='1' des='a'/></enumeration></enumerations>",
         457,
         {},
         0,
         0},
        {"a duplicate text id",
         "<Languages><English><des id='1' value='a'/><des id='1' value='b'/><des id='2' value='c'/></English>"
         "</Languages>",
         457,
         {},
         0,
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The list collects errors over the whole test, so it is emptied to count those of this
        // row alone.
        errors.shown.clear();
        const FrameDescriptionRef file =
            parse(QStringLiteral("<rivlo>") + QString::fromLatin1(row.xml) + QStringLiteral("</rivlo>"));
        // All three builders run on each row, although a row holds one section of the file. The
        // check for exactly one error therefore also shows that an absent section is accepted
        // quietly.
        const auto texts = mdlKEPL::GetXmlDescriptions(file->root);
        const auto enumerations = mdlKEPL::getXMLEnumerations(file->root, texts);
        const auto fields =
            mdlKEPL::getFieldsXMLDictionary(file->root, QStringLiteral("pulse"), enumerations, texts);
        ASSERT_EQ(errors.records().size(), 1);
        EXPECT_EQ(errors.records().first().number, row.shownNumber);
        EXPECT_EQ(errors.records().first().module, QStringLiteral("mdlKEPL"));
        QStringList ids;
        for (const FieldRef& field : fields->NewEnum())
            ids.append(field->XmlID);
        EXPECT_EQ(ids, row.fields);
        EXPECT_EQ(enumerations->Count(), row.enumerations);
        EXPECT_EQ(texts->Count(), row.texts);
    }
}

TEST_F(FramesTest, AnAttributeIsReadOnlyWhenThereIsOne)
{
    const FrameDescriptionRef file = parse(QStringLiteral("<rivlo ack='87' empty=''/>"));
    // The starting text makes it visible that an empty attribute is really read and overwrites the
    // variable.
    QString value = QStringLiteral("unchanged");
    EXPECT_TRUE(mdlXMLFunctions::GetAttributeValue(file->root, QStringLiteral("empty"), value));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_TRUE(mdlXMLFunctions::GetAttributeValue(file->root, QStringLiteral("ack"), value));
    EXPECT_EQ(value, QStringLiteral("87"));
    // Attribute names are matched with letter case, so Ack is not ack. A failed read leaves the
    // variable as it was, here at 87.
    EXPECT_FALSE(mdlXMLFunctions::GetAttributeValue(file->root, QStringLiteral("Ack"), value));
    EXPECT_EQ(value, QStringLiteral("87"));
    EXPECT_FALSE(mdlXMLFunctions::GetAttributeValue(platform::XmlNode(), QStringLiteral("ack"), value));
}

// The result says whether a search was made, not whether it found something. An unknown id still
// gives true with a null node, so a caller has to test the node too; an empty id gives false.
TEST_F(FramesTest, StructuresAreFoundByTheirId)
{
    const FrameDescriptionRef file = parse(QStringLiteral(
        "<rivlo><structures><structure id='S1'><rByte id='A'/></structure></structures></rivlo>"));
    platform::XmlNode node;
    EXPECT_TRUE(mdlKEPL::GetStructureNodeByID(file->root, QStringLiteral("S1"), node));
    EXPECT_EQ(node.getAttribute(QStringLiteral("id")), QStringLiteral("S1"));
    // The node still holds S1 from the search before, so this also shows that a search without a
    // match resets it.
    EXPECT_TRUE(mdlKEPL::GetStructureNodeByID(file->root, QStringLiteral("S2"), node));
    EXPECT_TRUE(node.isNull());
    EXPECT_FALSE(mdlKEPL::GetStructureNodeByID(file->root, QString(), node));
    // A quote in an id cannot change the selection.
    EXPECT_TRUE(mdlKEPL::GetStructureNodeByID(file->root, QStringLiteral("S1' or '1'='1"), node));
    EXPECT_TRUE(node.isNull());
    // This id mixes both kinds of quote, so neither kind could simply enclose it in a query. It
    // has to be taken as a plain id that matches nothing.
    EXPECT_TRUE(mdlKEPL::GetStructureNodeByID(file->root, QStringLiteral("S1\"' or \"1\"=\"1"), node));
    EXPECT_TRUE(node.isNull());
}

} // namespace
} // namespace frametest
