/*
 * Checks the two written forms of a radio address, twelve hexadecimal digits and decimal groups of
 * 5, 2 and 8 digits, with the conversion between them, the validity check and the checksum. The
 * conversion and checksum tests are driven by tables, each row stating the return value, the
 * result text and the record expected in the error list. A refused address leaves one record,
 * while an empty address or an unknown conversion mode fails without any. The fixtures keep the
 * message texts registered during each case, since the descriptions of records are compared with
 * them.
 */
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlLog.h"
#include "core/mdlResources.h"
#include "platform/PromptService.h"
#include "platform/VbError.h"
#include "support/RegisteredTexts.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace mdlAdressRadioFunctions;

namespace {

// Put into the result before each call, so that a result left alone can be told from one set to an
// empty text.
const QString kUnchanged = QStringLiteral("unchanged");
// Below zero because 0 is a real record number here, used for failures described by a resource
// text.
constexpr int kNoRecord = -1;

// Mode 2 turns hexadecimal into decimal, mode 1 decimal into hexadecimal; other modes are refused.
struct ConvertCase
{
    const char* name;
    QString address;
    qint32 mode;
    bool ok;
    QString result;     // on success
    int recordNumber;   // kNoRecord: the list stays empty
    qint32 text = 2020; // the description of a record of number 0, its %Address% the address
};

// The member is built before each case and destroyed after it, so the texts are there both for the
// call and for the expected description.
class ConvertAdressRadioTest : public ::testing::TestWithParam<ConvertCase>
{
    testsupport::RegisteredTexts m_texts;
};

} // namespace

TEST_P(ConvertAdressRadioTest, ConvertsOrRecordsTheFailure)
{
    const ConvertCase& c = GetParam();
    QString result = kUnchanged;
    colErreurs errors;
    EXPECT_EQ(ConvertAdressRadio(c.address, c.mode, result, errors), c.ok);
    EXPECT_EQ(result, c.ok ? c.result : kUnchanged);
    if (c.recordNumber == kNoRecord) {
        EXPECT_EQ(errors.Count(), 0);
        return;
    }
    ASSERT_EQ(errors.Count(), 1);
    // The error list counts from 1.
    const auto record = errors.Item(1);
    EXPECT_EQ(record->lNumErreur(), c.recordNumber);
    // Number 0 carries a resource text with the address filled in, in upper case however it was
    // given. Other numbers carry the standard description of that runtime error.
    EXPECT_EQ(record->szDescription(),
              c.recordNumber == 0
                  ? mdlResources::GetResString(c.text, {QStringLiteral("%Address%")}, {c.address.toUpper()})
                  : vb::errorDescription(c.recordNumber));
    EXPECT_EQ(record->szModule(), QStringLiteral("mdlFunctions"));
    EXPECT_EQ(record->szFonction(), QStringLiteral("ConvertAdressRadio"));
    EXPECT_FALSE(record->bErreurDatabase());
}

// 0123456789AB splits into 0123, 45 and 6789AB, which are 291, 69 and 6785451, padded to
// 00291-69-06785451. The middle group has two digits, so a third byte of 0x63 (99) is the highest
// with a decimal form and 0x64 (100) is refused. In the other direction the length must be 17 but
// the separators may be anything, and groups are not cut to size: 99999 is 1869F, which makes
// thirteen digits in all. A wrong length gives record 0, a character that is no digit a type
// mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertAdressRadioTest,
    ::testing::Values(
        ConvertCase{"HexToDecimal", "0123456789AB", 2, true, "00291-69-06785451", kNoRecord},
        ConvertCase{"DecimalToHex", "00291-69-06785451", 1, true, "0123456789AB", kNoRecord},
        ConvertCase{"HighestToDecimal", "FFFF63FFFFFF", 2, true, "65535-99-16777215", kNoRecord},
        ConvertCase{"HighestToHex", "65535-99-16777215", 1, true, "FFFF63FFFFFF", kNoRecord},
        ConvertCase{"LowestToDecimal", "000000000000", 2, true, "00000-00-00000000", kNoRecord},
        ConvertCase{"LowerCaseHexIsAccepted", "0a1b2c3d4e5f", 2, true, "02587-44-04017759", kNoRecord},
        ConvertCase{"HexComesOutUpperCase", "02587-44-04017759", 1, true, "0A1B2C3D4E5F", kNoRecord},
        ConvertCase{"SeparatorsAreNotLookedAt", "00291/69/06785451", 1, true, "0123456789AB", kNoRecord},
        ConvertCase{"WideGroupsStayWhole", "99999-12-12345678", 1, true, "1869F0CBC614E", kNoRecord},
        ConvertCase{"ThirdByte0x64HasNoDecimalForm", "12AB64CDEF01", 2, false, "", vb::errInvalidCall},
        ConvertCase{"ThirdByte0xFFHasNoDecimalForm", "12ABFFCDEF01", 2, false, "", vb::errInvalidCall},
        // A temporary address has none by design, and the record says so.
        ConvertCase{"TemporaryAddressSaysSo", "011699000314", 2, false, "", 0, 2196},
        ConvertCase{"TemporaryAddressInLowerCase", "011699abcdef", 2, false, "", 0, 2196},
        ConvertCase{"NonHexDigit", "0123456789AG", 2, false, "", vb::errTypeMismatch},
        ConvertCase{"BlankInHex", "0123 56789AB", 2, false, "", vb::errTypeMismatch},
        ConvertCase{"SignInHex", "-123456789AB", 2, false, "", vb::errTypeMismatch},
        ConvertCase{"NonNumericGroup", "ABCDE-69-06785451", 1, false, "", vb::errTypeMismatch},
        ConvertCase{"NegativeGroup", "-0001-69-06785451", 1, false, "", vb::errInvalidCall},
        ConvertCase{"ShortDecimal", "0123", 1, false, "", 0},
        ConvertCase{"ShortHex", "0123", 2, false, "", 0},
        ConvertCase{"HexGivenAsDecimal", "0123456789AB", 1, false, "", 0},
        ConvertCase{"DecimalGivenAsHex", "00291-69-06785451", 2, false, "", 0},
        ConvertCase{"EmptyDecimal", "", 1, false, "", kNoRecord},
        ConvertCase{"EmptyHex", "", 2, false, "", kNoRecord},
        ConvertCase{"UnknownMode", "0123456789AB", 3, false, "", kNoRecord},
        ConvertCase{"ModeZero", "00291-69-06785451", 0, false, "", kNoRecord}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

TEST(RadioAddress, EveryAddressWithADecimalFormConvertsBackToItself)
{
    // Each third byte is at most 0x63, as a higher one would be refused at the first step. The
    // last address has a final group of 43981, which comes back whole only if its leading zeros
    // are kept.
    const QStringList addresses = {"0123456789AB", "FFFF63FFFFFF", "000000000000", "a1b263d4e5f6",
                                   "71321400ABCD"};
    for (const QString& address : addresses) {
        colErreurs errors;
        QString decimal, hex;
        ASSERT_TRUE(ConvertAdressRadio(address, 2, decimal, errors)) << address.toStdString();
        // Five, two and eight digits with two separators.
        EXPECT_EQ(decimal.length(), 17);
        ASSERT_TRUE(ConvertAdressRadio(decimal, 1, hex, errors)) << decimal.toStdString();
        // Hexadecimal comes back in upper case whatever the input was, hence the conversion of the
        // expected text.
        EXPECT_EQ(hex, address.toUpper());
        EXPECT_EQ(errors.Count(), 0);
    }
}

TEST(RadioAddress, isValidRadioAddressAcceptsWhatConverts)
{
    const testsupport::RegisteredTexts texts;
    struct Row
    {
        QString address;
        bool valid;
    };
    // The check takes no mode, so both forms have to be accepted: twelve hexadecimal digits or
    // seventeen characters in decimal groups. Thirteen digits fit neither, even though
    // ConvertAdressRadio can produce that many from oversized groups.
    const QList<Row> rows = {
        {"0123456789AB", true},
        {"0a1b2c3d4e5f", true},
        {"FFFF63FFFFFF", true},
        {"12AB64CDEF01", false},
        {"0123456789AG", false},
        {"00291-69-06785451", true},
        {"00291/69/06785451", true},
        {"ABCDE-69-06785451", false},
        {"0123", false},
        {"", false},
        {"0123456789ABC", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(isValidRadioAddress(row.address), row.valid) << row.address.toStdString();
}

TEST(RadioAddress, isValidRadioAddressLeavesNoRecordEvenInTheLog)
{
    const testsupport::RegisteredTexts texts;
    // Both addresses below make ConvertAdressRadio record an error. With logging switched on, a
    // record that escaped from the validity check would create the log file. The switch is global,
    // so it is turned off again for the tests that follow.
    mdlLog::blnErrorLog = true;
    EXPECT_FALSE(isValidRadioAddress(QStringLiteral("12AB64CDEF01")));
    EXPECT_FALSE(isValidRadioAddress(QStringLiteral("0123")));
    mdlLog::blnErrorLog = false;
    EXPECT_FALSE(QFile::exists(testsupport::programFolder() + QStringLiteral("/OrvalisMonitor.log")));
}

namespace {

// Mode 1 gives the checksum of a hexadecimal address in hexadecimal, and mode 2 that of a decimal
// address in decimal. The other modes tried take a hexadecimal address and give decimal.
struct ChecksumCase
{
    const char* name;
    QString address;
    qint32 mode;
    bool ok;
    QString result;
    int recordNumber;   // kNoRecord: the list stays empty
    qint32 text = 2020; // the description of a record of number 0, its %Address% the address
};

class GetCRCAdressRadioTest : public ::testing::TestWithParam<ChecksumCase>
{
    testsupport::RegisteredTexts m_texts;
};

} // namespace

TEST_P(GetCRCAdressRadioTest, GivesTheChecksumText)
{
    const ChecksumCase& c = GetParam();
    QString result = kUnchanged;
    colErreurs errors;
    EXPECT_EQ(GetCRCAdressRadio(c.address, c.mode, result, errors), c.ok);
    // Compared after failures too, because they differ: a decimal address that cannot be converted
    // leaves "0", while a bad digit after the first byte leaves the caller's text alone.
    EXPECT_EQ(result, c.result);
    if (c.recordNumber == kNoRecord) {
        EXPECT_EQ(errors.Count(), 0);
        return;
    }
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), c.recordNumber);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlFunctions"));
}

// Decimal results are padded to three digits and hexadecimal ones are not: 43 is "043" or "2B",
// and zero is "000" or "0". The last byte is only XORed in, so 000000000001 gives 1. An empty
// address, or one whose first byte is not hexadecimal, succeeds with a bare "0" and no record. A
// later bad byte, or an address that ends before its twelfth digit, is a type mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetCRCAdressRadioTest,
    ::testing::Values(
        ChecksumCase{"Decimal", "0A1B2C3D4E5F", 0, true, "043", kNoRecord},
        ChecksumCase{"Hex", "0A1B2C3D4E5F", 1, true, "2B", kNoRecord},
        ChecksumCase{"OtherModeIsDecimal", "0A1B2C3D4E5F", 7, true, "043", kNoRecord},
        ChecksumCase{"LowerCase", "0a1b2c3d4e5f", 1, true, "2B", kNoRecord},
        ChecksumCase{"SecondAddress", "0123456789AB", 0, true, "083", kNoRecord},
        ChecksumCase{"SecondAddressHex", "0123456789AB", 1, true, "53", kNoRecord},
        // Both go through one of the two entries that differ from the polynomial's own table
        // (which would give 216 and 200).
        ChecksumCase{"Entry0x2F", "2F1234567890", 0, true, "172", kNoRecord},
        ChecksumCase{"Entry0x2FHex", "2F1234567890", 1, true, "AC", kNoRecord},
        ChecksumCase{"Entry0xD7", "D71234567890", 0, true, "172", kNoRecord},
        ChecksumCase{"Entry0xD7Hex", "D71234567890", 1, true, "AC", kNoRecord},
        ChecksumCase{"ZeroIsPadded", "000000000000", 0, true, "000", kNoRecord},
        ChecksumCase{"ZeroInHexHasOneDigit", "000000000000", 1, true, "0", kNoRecord},
        ChecksumCase{"LastByteIsXoredWithoutTableStep", "000000000001", 0, true, "001", kNoRecord},
        ChecksumCase{"CharactersAfterTheTwelfthAreIgnored", "0A1B2C3D4E5FZZ", 0, true, "043", kNoRecord},
        ChecksumCase{"DecimalAddress", "02587-44-04017759", 2, true, "043", kNoRecord},
        ChecksumCase{"DecimalAddressOfTheSecond", "00291-69-06785451", 2, true, "083", kNoRecord},
        ChecksumCase{"ShortDecimalAddress", "0123", 2, false, "0", 0},
        ChecksumCase{"NonNumericDecimalAddress", "ABCDE-69-06785451", 2, false, "0", vb::errTypeMismatch},
        ChecksumCase{"EmptyHex", "", 1, true, "0", kNoRecord},
        ChecksumCase{"EmptyDecimal", "", 2, true, "0", kNoRecord},
        ChecksumCase{"EmptyOtherMode", "", 0, true, "0", kNoRecord},
        ChecksumCase{"FirstByteNotHex", "ZZ1234567890", 0, true, "0", kNoRecord},
        ChecksumCase{"LaterByteNotHex", "0A1B2CXD4E5F", 0, false, kUnchanged, vb::errTypeMismatch},
        ChecksumCase{"ShorterThanTwelve", "0A1B2C3D4E", 1, false, kUnchanged, vb::errTypeMismatch}),
    [](const ::testing::TestParamInfo<ChecksumCase>& info) { return std::string(info.param.name); });

TEST(RadioAddress, TheChecksumOfADecimalAddressIsThatOfItsHexadecimalForm)
{
    // Each third byte is at most 0x63, so all of them have a decimal form to start from. The ones
    // beginning with 2F and D7 take the two special table entries along both routes.
    const QStringList addresses = {"0123456789AB", "2F1234567890", "D70000000000", "FFFF63FFFFFF",
                                   "12345600FF00"};
    for (const QString& hex : addresses) {
        colErreurs errors;
        QString decimal, fromHex, fromDecimal;
        ASSERT_TRUE(ConvertAdressRadio(hex, 2, decimal, errors));
        ASSERT_TRUE(GetCRCAdressRadio(hex, 0, fromHex, errors));
        ASSERT_TRUE(GetCRCAdressRadio(decimal, 2, fromDecimal, errors));
        // Holds because mode 2 must arrive at the same bytes as the hexadecimal text; a leading
        // zero lost in any group would shift them and change the checksum.
        EXPECT_EQ(fromDecimal, fromHex) << hex.toStdString();
        EXPECT_EQ(fromHex.length(), 3);
    }
}
