/*
 * Checks which meters count as encoder meters, the reset of their pulse weight and the text shown
 * for an encoder type code. Each test inserts its own modules, meters or type rows and then calls
 * the database functions with an error collection. ResetState takes the connection away in the
 * middle of two tests, to show which answers depend on the database.
 */
#include "ReferenceFixture.h"

#include "database/mdlDatabaseFunctionsEncoderMeters.h"
#include "platform/Vb.h"

using reftest::LoaderTest;
namespace db = mdlDatabaseFunctions;

namespace {

class EncoderMeters : public LoaderTest
{
protected:
    // An end module of the family with its profile (Null for none) and one meter; the meter's id.
    qint32 AddMeter(qint32 module, qint32 family, const QVariant& profile)
    {
        Exec(QStringLiteral(
                 "INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_PROFILE) VALUES (?, ?, ?)"),
             {Param(adInteger, module), Param(adInteger, family), Param(adChar, vb::CStr(profile))});
        // The weight starts at 0.5, so a reset to 0 and a meter left alone can be told apart.
        Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_POIDS_IMPULSION) VALUES "
                            "(?, 'A', 0.5)"),
             {Param(adInteger, module)});
        // The meter just inserted has the highest id, as nothing else is inserted in between.
        return Scalar(QStringLiteral("SELECT MAX(MTS_ID) FROM MATERIELS")).toInt();
    }
    QVariant Weight(qint32 meter)
    {
        return Scalar(QStringLiteral("SELECT MTS_POIDS_IMPULSION FROM MATERIELS WHERE MTS_ID = ?"),
                      {Param(adInteger, meter)});
    }
};

// Families 17 and 18 carry the family bytes 50 and 51, family 19 the byte 60.
constexpr qint32 kByte50 = 17;
constexpr qint32 kByte51 = 18;
constexpr qint32 kByte60 = 19;

} // namespace

TEST_F(EncoderMeters, OnlyMetersOfEncoderFamiliesWithoutProfile01AreEncoderMeters)
{
    // A Null profile counts as different from 01. A plain SQL inequality would drop this row,
    // since a comparison with Null is not true.
    const qint32 noProfile = AddMeter(1, kByte50, vb::Null());
    const qint32 other = AddMeter(2, kByte51, QStringLiteral("02"));
    const qint32 profile01 = AddMeter(3, kByte50, QStringLiteral("01"));
    const qint32 notEncoder = AddMeter(4, kByte60, vb::Null());
    colErreurs errors;
    // The ids come back as a list of texts in ascending order, wrapped in a variant.
    EXPECT_EQ(db::GetEncoderMaterialsIDs(errors),
              QVariant(QStringList{QString::number(noProfile), QString::number(other)}));
    ASSERT_TRUE(db::SetEncoderMaterialsPulseWeight(errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(Weight(noProfile), QVariant(0.0));
    EXPECT_EQ(Weight(other), QVariant(0.0));
    EXPECT_EQ(Weight(profile01), QVariant(0.5));
    EXPECT_EQ(Weight(notEncoder), QVariant(0.5));
}

TEST_F(EncoderMeters, WithoutEncoderMetersOrConnectionTheListIsEmpty)
{
    AddMeter(1, kByte60, vb::Null());
    colErreurs errors;
    EXPECT_TRUE(vb::IsEmpty(db::GetEncoderMaterialsIDs(errors)));
    db::ResetState();
    EXPECT_TRUE(vb::IsEmpty(db::GetEncoderMaterialsIDs(errors)));
    // Without a connection there is nothing to reset, and that counts as success without an error.
    EXPECT_TRUE(db::SetEncoderMaterialsPulseWeight(errors));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(EncoderMeters, TheModelTextOfAnEncoderTypeCode)
{
    Exec(QStringLiteral("INSERT INTO TYPES_ENCODER (TEN_ID, TEN_LIBELLE) VALUES (7, ?)"),
         {Param(adChar, QStringLiteral("O'Neil; encoder"))});
    struct Case
    {
        qint32 code;
        const char* connected;
        const char* withoutConnection;
    };
    // From 512 up the text is computed: the code less 512, in hexadecimal with at least two
    // digits, so 543 gives 1F and 768 gives 100. Other codes are looked up in the table, and one
    // without a row is shown with at least four digits: 300 gives 012C. The negative code appears
    // as its 32-bit pattern.
    const Case cases[] = {
        {512, "SENSUS 00", "SENSUS 00"},
        {543, "SENSUS 1F", "SENSUS 1F"},
        {768, "SENSUS 100", "SENSUS 100"},
        {1, "Absolute encoder", "unknown model - 0001"},
        {7, "O'Neil; encoder", "unknown model - 0007"},
        {3, "unknown model - 0003", "unknown model - 0003"},
        {300, "unknown model - 012C", "unknown model - 012C"},
        {-1, "unknown model - FFFFFFFF", "unknown model - FFFFFFFF"},
    };
    colErreurs errors;
    for (const Case& c : cases)
        EXPECT_EQ(db::GetEncoderModel(c.code, errors), QString::fromUtf8(c.connected)) << c.code;
    EXPECT_EQ(errors.Count(), 0);
    // The computed texts stay the same without the database. Codes 1 and 7, which have rows, fall
    // back to the unknown form, and no error is added.
    db::ResetState();
    for (const Case& c : cases)
        EXPECT_EQ(db::GetEncoderModel(c.code, errors), QString::fromUtf8(c.withoutConnection)) << c.code;
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(EncoderMeters, ANullModelLabelIsAFailureWithAnEmptyText)
{
    Exec(QStringLiteral("INSERT INTO TYPES_ENCODER (TEN_ID, TEN_LIBELLE) VALUES (4, NULL)"));
    colErreurs errors;
    EXPECT_EQ(db::GetEncoderModel(4, errors), QString());
    ASSERT_EQ(errors.Count(), 1);
    // 94 is Visual Basic's "Invalid use of Null". A row with a Null label is thus an error, while
    // a missing row gives the unknown text.
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 94);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("GetEncoderModel"));
}
