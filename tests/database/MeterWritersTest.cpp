/*
 * Checks the writers that insert, update and delete meter rows in MATERIELS by calling them and
 * reading the stored columns back. A row is found by module id together with the meter's index,
 * not by the meter's own id. MaterielUpdate turns into an insert when no such row exists, so some
 * tests reach both paths through it. The outcome is the returned bool, and a refusal or failure
 * also leaves a record in the colErreurs passed in, which the tests check for count, number or
 * procedure name. The last test drives the update and the statement executor through
 * DatabasePulseWeightDatabase.
 */
#include "WriterFixture.h"

#include "database/DatabasePulseWeightDatabase.h"
#include "database/MaterielWriters.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

using dbtest::Column;
using dbtest::WriterTest;
namespace db = mdlDatabaseFunctions;

namespace {

// kModule + 1 serves as the second module where a test must show that rows of other modules are
// left alone.
constexpr qint32 kModule = 500;

class MeterWritersTest : public WriterTest
{
protected:
    // Module and index together form the key the writers use, so the result holds at most one row
    // unless a test stores the same pair twice. When nothing matches, the recordset is at Eof.
    Recordset MeterRow(qint32 module, const QString& index)
    {
        return Query(QStringLiteral("SELECT * FROM MATERIELS WHERE MTS_MFX_EQP_ID=? AND MTS_INDEX=?"),
                     {Param(adInteger, module), Param(adChar, index)});
    }
    // Counts rows whatever their index, so an update that wrongly added a second row would show
    // here even if MeterRow still found the right one.
    qint32 Meters(qint32 module)
    {
        return Count(QStringLiteral("MATERIELS"), QStringLiteral("MTS_MFX_EQP_ID=?"),
                     {Param(adInteger, module)});
    }
};

} // namespace

TEST_F(MeterWritersTest, AMeterWithoutRowIsInsertedWithItsTwentyOneColumns)
{
    // The id 77 is an arbitrary marker: it must neither steer the update towards an existing row
    // nor be replaced by the id the database assigns.
    auto meter = NewMeter(QStringLiteral("A"), QStringLiteral("REF-A"));
    meter->Identifiant = 77;
    colErreurs errors;
    // The table has no row for this module and index yet, so the update has to take its insert
    // path.
    ASSERT_TRUE(db::MaterielUpdate(kModule, meter.get(), errors)) << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    // The writers take a const clsMateriel*, so a caller that needs the new MTS_ID has to query
    // for it, as the next test does.
    EXPECT_EQ(meter->Identifiant, 77) << "the meter's own id is not read back";

    // The literal values are the ones NewMeter fills in; changing that helper means changing this
    // list. An order number of 40000 is above 32767, so it would be lost if the value passed
    // through a signed 16-bit integer on its way to the column.
    ExpectColumns(MeterRow(kModule, QStringLiteral("A")),
                  {
                      {"MTS_STM_ID", 3},
                      {"MTS_MFX_EQP_ID", kModule},
                      {"MTS_REF", QStringLiteral("REF-A")},
                      {"MTS_LIBELLE", QStringLiteral("label A")},
                      {"MTS_INDEX", QStringLiteral("A")},
                      {"MTS_APPAIRE", true},
                      // A date the locale reads goes in the stored date form.
                      {"MTS_DATE_APPAIRAGE", QStringLiteral("2010-03-04 00:00:00")},
                      {"MTS_TNG_ID", 2},
                      {"MTS_POIDS_IMPULSION", 2.5},
                      {"MTS_TRN_ID", 7},
                      {"MTS_ELECTROVANNE", QStringLiteral("water")},
                      {"MTS_ELECTROVANNE_GAZ", QStringLiteral("gas")},
                      {"MTS_TEN_ID", 4},
                      {"MTS_EUD_ID", 5},
                      {"MTS_ORDER_NUMBER", 40000},
                      {"ZQK_RADIO_ADDRESS", QStringLiteral("0A1B2C3D4E5F")},
                      {"ZQK_NB_REPETEURS", 2},
                      {"ZQK_REPEATER_1", QStringLiteral("R1")},
                      {"ZQK_REPEATER_2", QStringLiteral("R2")},
                      {"ZQK_REPEATER_3", QStringLiteral("R3")},
                      {"MTS_ZQK_INDEX", QStringLiteral("Z")},
                      // not among the columns written
                      {"MTS_EPL_ID", vb::Null()},
                      {"MTS_DATE_CRE", vb::Null()},
                  });
}

TEST_F(MeterWritersTest, AStoredMeterIsUpdatedInPlaceAndKeepsItsEnergyType)
{
    auto meter = NewMeter(QStringLiteral("B"), QStringLiteral("REF-B"));
    colErreurs errors;
    ASSERT_TRUE(db::MaterielInsert(kModule, meter.get(), errors));
    // The database id is kept so that the later comparison can tell an update in place from a
    // delete followed by a new insert, which would assign another MTS_ID.
    const QVariant id = Scalar(QStringLiteral("SELECT MTS_ID FROM MATERIELS WHERE MTS_INDEX='B'"));

    meter->Reference = QStringLiteral("REF-B2");
    meter->Libelle = QStringLiteral("relabelled");
    meter->Appaire = false;
    meter->Statut->Identifiant = 9;
    // Text that cannot be read as a date is stored unchanged instead of being refused or turned
    // into Null.
    meter->Date_Appairage = QStringLiteral("not a date either");
    // The insert stored energy type 2. The update does not write this column, so the 6 set here
    // must not arrive and MTS_TNG_ID is still expected to be 2.
    meter->lngTypeEnergie = 6;
    // Zero and empty text are treated differently: a numeric 0 is stored as 0, while a cleared
    // string becomes Null in its column. The members reset below cover both cases.
    meter->PoidsImpulsion = 0;
    meter->TourneeID = 70;
    meter->strElectrovanneEau.clear();
    meter->strElectrovanneGaz.clear();
    meter->lngTypeEncoderID = 0;
    meter->lngEncoderUnitID = 0;
    meter->intOrderNumber = 0;
    meter->strZentorRadioAddress.clear();
    meter->intZentorNbRepeaters = 0;
    meter->strZentorRepeater1.clear();
    meter->strZentorRepeater2.clear();
    meter->strZentorRepeater3.clear();
    meter->ZentorIndex.clear();
    ASSERT_TRUE(db::MaterielUpdate(kModule, meter.get(), errors)) << errors.GetString().toStdString();

    // One row means that the update matched the stored meter and did not fall through to the
    // insert.
    EXPECT_EQ(Meters(kModule), 1);
    ExpectColumns(MeterRow(kModule, QStringLiteral("B")),
                  {
                      {"MTS_ID", id},
                      {"MTS_REF", QStringLiteral("REF-B2")},
                      {"MTS_LIBELLE", QStringLiteral("relabelled")},
                      {"MTS_APPAIRE", false},
                      {"MTS_STM_ID", 9},
                      {"MTS_DATE_APPAIRAGE", QStringLiteral("not a date either")},
                      {"MTS_TNG_ID", 2},
                      {"MTS_POIDS_IMPULSION", 0.0},
                      {"MTS_TRN_ID", 70},
                      {"MTS_ELECTROVANNE", vb::Null()},
                      {"MTS_ELECTROVANNE_GAZ", vb::Null()},
                      {"MTS_TEN_ID", 0},
                      {"MTS_EUD_ID", 0},
                      {"MTS_ORDER_NUMBER", 0},
                      {"ZQK_RADIO_ADDRESS", vb::Null()},
                      {"ZQK_NB_REPETEURS", 0},
                      {"ZQK_REPEATER_1", vb::Null()},
                      {"ZQK_REPEATER_2", vb::Null()},
                      {"ZQK_REPEATER_3", vb::Null()},
                      {"MTS_ZQK_INDEX", vb::Null()},
                  });
}

// The window and the registration give the pairing date in the locale's general form; it is
// stored in one form, the same under every locale.
TEST_F(MeterWritersTest, APairingDateIsStoredInOneFormUnderEitherLocale)
{
    // 5 December is the telling case: as 12/5 or 05/12 it can be misread with day and month
    // swapped, which would store 2026-05-12. Day 17 cannot be a month, and its hour 14 checks the
    // afternoon. Midnight must still be stored with its 00:00:00.
    const struct
    {
        QDateTime when;
        const char* stored;
    } dates[] = {{QDateTime(QDate(2026, 12, 5), QTime(9, 10, 11)), "2026-12-05 09:10:11"},
                 {QDateTime(QDate(2026, 12, 17), QTime(14, 51, 30)), "2026-12-17 14:51:30"},
                 {QDateTime(QDate(2026, 1, 2), QTime(0, 0)), "2026-01-02 00:00:00"}};
    for (const char* locale : {"en_US", "fr_FR"}) {
        // Pinned before the meter is built, because the date text is formatted and later read back
        // by the writer under the same locale.
        platform::pinLocale(QLatin1String(locale));
        for (const auto& date : dates) {
            auto meter = NewMeter(QStringLiteral("D"), QStringLiteral("REF-D"));
            meter->Date_Appairage = vb::FormatGeneralDate(date.when);
            colErreurs errors;
            ASSERT_TRUE(db::MaterielInsert(kModule, meter.get(), errors)) << errors.GetString().toStdString();
            EXPECT_EQ(
                vb::CStr(MeterRow(kModule, QStringLiteral("D")).Fields(QStringLiteral("MTS_DATE_APPAIRAGE"))),
                QLatin1String(date.stored))
                << locale << ' ' << meter->Date_Appairage.Text().toStdString();
            // Second pass: the meter now carries the stored form itself, as it would after being
            // loaded, and writing it again must not alter it under either locale.
            meter->Date_Appairage = QLatin1String(date.stored);
            ASSERT_TRUE(db::MaterielUpdate(kModule, meter.get(), errors));
            EXPECT_EQ(
                vb::CStr(MeterRow(kModule, QStringLiteral("D")).Fields(QStringLiteral("MTS_DATE_APPAIRAGE"))),
                QLatin1String(date.stored))
                << "the stored form is kept";
            // Each turn inserts the same module and index again. Without this, MeterRow could
            // return the row of an earlier date.
            Exec(QStringLiteral("DELETE FROM MATERIELS"));
        }
    }
}

TEST_F(MeterWritersTest, AMeterWithoutReferenceOrWithoutObjectIsNotStored)
{
    // An empty reference means that there is no meter to store. The writers treat this as success
    // with nothing done, so callers may pass unused inputs without checking them first.
    auto blank = NewMeter(QStringLiteral("C"), QString());
    colErreurs errors;
    EXPECT_TRUE(db::MaterielUpdate(kModule, blank.get(), errors));
    EXPECT_TRUE(db::MaterielInsert(kModule, blank.get(), errors));
    // The update accepts a missing meter in the same way; MaterielDelete does not, as its own test
    // shows.
    EXPECT_TRUE(db::MaterielUpdate(kModule, nullptr, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(Count(QStringLiteral("MATERIELS")), 0);

    // A stored meter whose reference was emptied is left as it is by the update.
    auto stored = NewMeter(QStringLiteral("D"), QStringLiteral("REF-D"));
    ASSERT_TRUE(db::MaterielInsert(kModule, stored.get(), errors));
    // The update returns true here as well, so a caller cannot tell from the result that the new
    // label was not written.
    stored->Reference.clear();
    stored->Libelle = QStringLiteral("ignored");
    EXPECT_TRUE(db::MaterielUpdate(kModule, stored.get(), errors));
    ExpectColumns(MeterRow(kModule, QStringLiteral("D")),
                  {{"MTS_REF", QStringLiteral("REF-D")}, {"MTS_LIBELLE", QStringLiteral("label D")}});
}

TEST_F(MeterWritersTest, AMeterWithoutStatusIsRefusedWithARecord)
{
    auto meter = NewMeter(QStringLiteral("E"), QStringLiteral("REF-E"));
    meter->Statut.reset();
    // Both writers share one signature, so a table of function pointers runs the same checks on
    // each.
    struct Case
    {
        const char* procedure;
        bool (*writer)(qint32, const clsMateriel*, colErreurs&);
    };
    for (const Case& c :
         {Case{"MaterielInsert", &db::MaterielInsert}, Case{"MaterielUpdate", &db::MaterielUpdate}}) {
        // A fresh collection for each writer, as exactly one record is expected from each call.
        colErreurs errors;
        EXPECT_FALSE(c.writer(kModule, meter.get(), errors)) << c.procedure;
        ASSERT_EQ(errors.Count(), 1) << c.procedure;
        // Item counts from 1. The record names the procedure that was called, so a refusal during
        // the update is reported as MaterielUpdate even though no row exists and an insert would
        // have followed.
        EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errObjectNotSet) << c.procedure;
        EXPECT_EQ(errors.Item(1)->szFonction(), QLatin1String(c.procedure));
    }
    EXPECT_EQ(Count(QStringLiteral("MATERIELS")), 0);
}

TEST_F(MeterWritersTest, DeleteRemovesOnlyThatInputOfThatModule)
{
    colErreurs errors;
    ASSERT_TRUE(
        db::MaterielInsert(kModule, NewMeter(QStringLiteral("A"), QStringLiteral("R1")).get(), errors));
    ASSERT_TRUE(
        db::MaterielInsert(kModule, NewMeter(QStringLiteral("B"), QStringLiteral("R2")).get(), errors));
    // Same index A under the next module: a delete that ignored the module id would remove this
    // row too.
    ASSERT_TRUE(
        db::MaterielInsert(kModule + 1, NewMeter(QStringLiteral("A"), QStringLiteral("R3")).get(), errors));

    // The meter handed over has an empty reference and is a new object, which shows that the
    // delete needs just the module and the index.
    ASSERT_TRUE(db::MaterielDelete(kModule, NewMeter(QStringLiteral("A"), QString()).get(), errors));
    EXPECT_EQ(Meters(kModule), 1);
    EXPECT_EQ(Meters(kModule + 1), 1);
    EXPECT_FALSE(MeterRow(kModule, QStringLiteral("B")).Eof());

    // A meter that is not stored is no failure; no meter at all is.
    EXPECT_TRUE(db::MaterielDelete(kModule, NewMeter(QStringLiteral("Q"), QString()).get(), errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_FALSE(db::MaterielDelete(kModule, nullptr, errors));
    EXPECT_TRUE(HasProcedure(errors, QStringLiteral("MaterielDelete")));
}

TEST_F(MeterWritersTest, AFailedStatementReturnsFalseWithTheExecutorsRecord)
{
    // Makes inserts into MATERIELS fail inside the database. The update finds no row, tries the
    // insert and so runs into this failure.
    FailOn(QStringLiteral("NO_METER"), QStringLiteral("BEFORE INSERT"), QStringLiteral("MATERIELS"));
    colErreurs errors;
    EXPECT_FALSE(
        db::MaterielUpdate(kModule, NewMeter(QStringLiteral("A"), QStringLiteral("R")).get(), errors));
    // The record comes from the layer that ran the statement, and the writer passes the failure on
    // as false.
    EXPECT_TRUE(HasProcedure(errors, QStringLiteral("ExecuteQueryString")));
    EXPECT_EQ(Count(QStringLiteral("MATERIELS")), 0);
}

TEST_F(MeterWritersTest, ThePulseWeightStoreWritesThroughTheSameWriterAndExecutor)
{
    // The first call inserts the meter and the second finds that row and updates it, so the pulse
    // weight of 10 shows the update path.
    DatabasePulseWeightDatabase store;
    auto meter = NewMeter(QStringLiteral("A"), QStringLiteral("PW"));
    colErreurs errors;
    ASSERT_TRUE(store.MaterielUpdate(kModule, *meter, errors));
    meter->PoidsImpulsion = 10;
    ASSERT_TRUE(store.MaterielUpdate(kModule, *meter, errors));
    ExpectColumns(MeterRow(kModule, QStringLiteral("A")), {{"MTS_POIDS_IMPULSION", 10.0}});

    // The pairs stand in the order of the question marks. The label holds both kinds of quote,
    // which would break the statement if the value were pasted into its text instead of bound.
    ASSERT_TRUE(store.ExecuteQueryString(QStringLiteral("UPDATE MATERIELS SET MTS_LIBELLE=? WHERE MTS_REF=?"),
                                         {{QStringLiteral("MTS_LIBELLE"), QStringLiteral("it's \"quoted\"")},
                                          {QStringLiteral("MTS_REF"), QStringLiteral("PW")}},
                                         errors));
    ExpectColumns(MeterRow(kModule, QStringLiteral("A")),
                  {{"MTS_LIBELLE", QStringLiteral("it's \"quoted\"")}});
    // A statement the database rejects must come back as false with a record, not as an exception.
    EXPECT_FALSE(store.ExecuteQueryString(QStringLiteral("UPDATE NO_SUCH_TABLE SET X=?"),
                                          {{QStringLiteral("X"), QStringLiteral("1")}}, errors));
    EXPECT_TRUE(HasProcedure(errors, QStringLiteral("ExecuteQueryString")));
}
