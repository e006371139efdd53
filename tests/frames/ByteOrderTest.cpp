// The byte order of two-byte values, one table for both directions: the value a set command sends
// and the value a "values" answer leaves in the field.
#include "FramesFixture.h"

#include "frames/mdlKEPLDecoding.h"
#include "frames/mdlKEPLDictionaries.h"
#include "frames/mdlKEPLRequest.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"

namespace frametest {
namespace {

// One result serves both directions: swapping two bytes is its own reverse, so the digits sent and
// the digits stored are the same.
struct ByteOrderCase
{
    const char* name;
    const char* filter;
    const char* address;
    int size;
    const char* value;
    const char* result; // sent, and stored from the same digits in an answer
};

// A swap turns 3412 into 1234 and needs three things: a filter that matches, a module address and
// exactly four digits. The filter is searched as text, so 50 is found inside 150, and case does
// not matter. The last two rows match through ALL and stay as they are because of their length.
const ByteOrderCase kCases[] = {
    {"a filter holding 50 on a module of type 80", "50", "005000000001", 2, "3412", "1234"},
    {"the code found anywhere in the filter", "4B;150", "005000000001", 2, "3412", "1234"},
    {"ALL", "ALL", "006100000001", 2, "3412", "1234"},
    {"all in lower case", "all", "006100000001", 2, "3412", "1234"},
    {"a filter in lower case", "5a", "005A00000001", 2, "3412", "1234"},
    {"the code without its leading zero", "5", "000500000001", 2, "3412", "1234"},
    {"an empty module address", "50", "", 2, "3412", "3412"},
    {"an empty filter", "", "005000000001", 2, "3412", "3412"},
    {"another module's code", "51", "005000000001", 2, "3412", "3412"},
    {"a value of 6 digits", "ALL", "005000000001", 3, "341256", "341256"},
    {"a value of 2 digits", "ALL", "005000000001", 1, "34", "34"},
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct; without it a failing row would be printed as raw bytes.
void PrintTo(const ByteOrderCase& row, std::ostream* out)
{
    *out << row.name;
}

// The size goes to %1 and the filter to %2, so the calls to arg must keep this order. Field A has
// param 0A, the offset that the set command names, which ties the command to the field.
QString byteOrderTestDescription(const ByteOrderCase& row)
{
    return QStringLiteral(
               "<rivlo><properties><c id='SetA'><receive prefix='12'><params><param "
               "offset='0A'/></params></receive>"
               "</c></properties><responses><response command='30' type='get' ack='B0'><values ReadSize='1'/>"
               "</response></responses><fields>"
               "<byte id='Counters' accessPulse='1' usedBy='module' size='1' des='x' default='00'><bit "
               "offset='0' "
               "size='2'><compatibility><pulse id='NbCounters' field='numeric' "
               "des='x'/></compatibility></bit></byte>"
               "<byte id='A' accessPulse='1' usedBy='module' field='numeric' des='x' param='0A' size='%1' "
               "Lsb='%2'/>"
               "</fields></rivlo>")
        .arg(row.size)
        .arg(QString::fromLatin1(row.filter));
}

class ByteOrder : public FramesTest, public ::testing::WithParamInterface<ByteOrderCase>
{
};

TEST_P(ByteOrder, SwapsOnlyFourDigitsForListedModules)
{
    const ByteOrderCase& row = GetParam();
    SCOPED_TRACE(row.name);
    const QString address = QString::fromLatin1(row.address);
    const QString value = QString::fromLatin1(row.value);
    TestModule module;
    ASSERT_TRUE(module.load(writeDescription(byteOrderTestDescription(row))));
    // Set after loading, so that the row's address is the one in force. It is also passed to both
    // calls below.
    module.m_address = address;
    const FrameDescriptionRef file = frames::LoadFrameDescription(module.m_configPath);
    const FieldRef field = module.m_fields->Item(QStringLiteral("A"));
    field->setValue(value);

    QString errorText;
    const QString frame = mdlKEPL::getFrameForFunction(file->root, QStringLiteral("SetA"), errorText,
                                                       module.m_fields, 1, nullptr, address);
    // For the first row this is 12010A, the size 02 and then 1234.
    EXPECT_EQ(frame, QStringLiteral("12010A") +
                         QString::number(row.size).rightJustified(2, QLatin1Char('0')) +
                         QString::fromLatin1(row.result));

    // Cleared so that the second half cannot pass on what the first left: in the rows without a
    // swap the value set above equals the expected result.
    field->setValue(QString());
    FrameValueList values;
    // The answer carries the row's digits unswapped; the swap has to happen while they are stored.
    const QString answer =
        QStringLiteral("B0010A") + QString::number(row.size).rightJustified(2, QLatin1Char('0')) + value;
    EXPECT_TRUE(mdlKEPL::UpdateFieldsFromModuleResponse(file->root, answer, QStringLiteral("30"), module,
                                                        module.m_fields, nullptr, values, 1, address));
    EXPECT_EQ(field->Value(), QString::fromLatin1(row.result));
    EXPECT_TRUE(errors.shown.isEmpty());
}

// Without this line the test above would have no rows to run. The generated names carry only the
// row number, which is why the test traces the row's name.
INSTANTIATE_TEST_SUITE_P(Rows, ByteOrder, ::testing::ValuesIn(kCases));

} // namespace
} // namespace frametest
