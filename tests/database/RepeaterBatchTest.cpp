/*
 * Checks that a repeater loaded through a batch comes out exactly as when it is loaded alone. Ids
 * are first named to the batch with Want, then each is loaded twice, by GetRepeteurFromDb and by
 * LoadRepeater with the batch. Both outcomes are flattened to lists of text, so one comparison
 * covers the result, the members and the error records. Rows are added through the fixture and
 * then altered with plain SQL, which lets nulls, free text and values that fail to convert reach
 * both loaders.
 */
#include "NetworkFixture.h"

#include "core/colErreurs.h"
#include "database/RepeaterBatch.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsRepeteur.h"

using dbtest::NetworkTest;

namespace {

// Every member the repeater loader fills.
QStringList DescribeRepeater(const clsRepeteur& r)
{
    // The order of the entries only has to be the same for both loaders, as the lists are compared
    // with each other. Nine significant digits tell any two single-precision values apart, so even
    // a difference in the last bit of the RSSI shows.
    return dbtest::DescribeEquipement(r) + QStringList{dbtest::PointerText(r.FamilleHardware.get()),
                                                       r.strCodeEntree,
                                                       r.strCour,
                                                       r.strNiveau,
                                                       r.strPorte,
                                                       r.strPorteInterieure,
                                                       QString::number(double(r.sinInterRSSI), 'g', 9),
                                                       QString::number(r.blnIntRSSIMaj),
                                                       r.strDateRSSIMAJ,
                                                       r.strIdEquipement,
                                                       r.strFriendlyName,
                                                       QString::number(r.blnApere),
                                                       r.strDateApere};
}

// What a load gives: its result, the repeater's members or none, and the records it added.
QStringList LoadOutcome(bool result, const std::shared_ptr<clsRepeteur>& repeater, const colErreurs& errors)
{
    // A load that fails but leaves a half-filled object differs here from one that leaves none,
    // because the members are written whenever the pointer is set, whatever the result says.
    QStringList lines = {QStringLiteral("result %1").arg(result)};
    lines += repeater ? DescribeRepeater(*repeater) : QStringList{QStringLiteral("none")};
    for (const auto& record : errors.NewEnum())
        lines += {QString::number(record->lNumErreur()), record->szDescription(), record->szFonction()};
    return lines;
}

} // namespace

// Adds rows whose columns are overridden by SQL fragments, on top of the reference lists that the
// loaders need.
class RepeaterBatchTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        // The lists come after the base set-up and before any load, since a row naming a family
        // that is not held counts as failing.
        NetworkTest::SetUp();
        LoadReferenceLists();
    }
    qint32 Repeater(const QString& address, const char* equipment, const char* repeater)
    {
        // Both fragments are SET clauses pasted into the statement as they are, and an empty one
        // skips its update. A fragment must not hold a mark such as %1, because the second arg
        // call would fill it with the id.
        const qint32 id = AddRepeater(address, QStringLiteral("R"));
        if (*equipment)
            Exec(QStringLiteral("UPDATE EQUIPEMENTS SET %1 WHERE EQP_ID=%2").arg(equipment).arg(id));
        if (*repeater)
            Exec(QStringLiteral("UPDATE REPETEURS SET %1 WHERE RPT_EQP_ID=%2").arg(repeater).arg(id));
        return id;
    }
};

// Each id named gives once what the single loader gives, every member alike; a row that fails, an
// id asked again or never named is left to the single loader, which says why.
TEST_F(RepeaterBatchTest, EachIdNamedGivesOnceWhatTheSingleLoaderGives)
{
    const QList<qint32> ids = {
        Repeater(QStringLiteral("031500000001"),
                 "EQP_DATE_CRE='2024-03-05 14:30:05', EQP_COMM='é à ç', EQP_X_GPS='45.125', EQP_SDP_MAJ=1",
                 "RPT_CODE='A1', RPT_INTERN_RSSI=-81.25, RPT_INT_RSSI_MAJ=1, "
                 "RPT_DATE_RSSI_MAJ='2023-12-31 23:59:59', RPT_APERE=1, RPT_DATE_APERAGE='typed by hand', "
                 "RPT_FRIENDLY_NAME='Stairs'"),
        Repeater(QStringLiteral("031500000002"), "EQP_NOM=NULL, EQP_DATE_CRE=NULL, EQP_COM_ID=NULL",
                 "RPT_CODE=NULL, RPT_DATE_RSSI_MAJ=NULL, RPT_INTERN_RSSI=NULL"),
        // Rows that fail: a number that does not convert, a family that is not held.
        Repeater(QStringLiteral("031500000003"), "", "RPT_INTERN_RSSI='loud'"),
        Repeater(QStringLiteral("031500000004"), "", "RPT_FMR_ID=999"),
        AddModule(QStringLiteral("036000000005"), QStringLiteral("not a repeater")),
        99999,
    };
    // The batch lives through both loops, so what one call has consumed is gone for the next.
    RepeaterBatch batch;
    for (const qint32 id : ids)
        batch.Want(id);
    // Naming the first id a second time must not earn it a second answer; the Take after the loop
    // checks that.
    batch.Want(ids.first());
    for (const qint32 id : ids) {
        // Each loader gets its own collector and pointer, so the records of one cannot hide a
        // difference in the other.
        colErreurs alone;
        std::shared_ptr<clsRepeteur> single;
        const bool singleResult = mdlDatabaseFunctions::GetRepeteurFromDb(id, single, alone);
        colErreurs errors;
        std::shared_ptr<clsRepeteur> batched;
        const bool batchedResult = mdlDatabaseFunctions::LoadRepeater(&batch, id, batched, errors);
        EXPECT_EQ(LoadOutcome(batchedResult, batched, errors), LoadOutcome(singleResult, single, alone))
            << id;
    }
    // Answered once; then, like an id never named, declined.
    for (const qint32 id : {ids.first(), Repeater(QStringLiteral("031500000006"), "", "")}) {
        // The first id was consumed by LoadRepeater above, and the new repeater is created only
        // now, after the last Want.
        std::shared_ptr<clsRepeteur> repeater;
        EXPECT_FALSE(batch.Take(id, repeater)) << id;
    }
    // The table reached what it means to.
    colErreurs errors;
    // Two loaders that were wrong in the same way would still agree, so a few values are checked
    // against fixed text. The stored 2024-03-05 14:30:05 must read 3/5/2024 2:30:05 PM, month
    // first and without leading zeros.
    std::shared_ptr<clsRepeteur> first;
    ASSERT_TRUE(mdlDatabaseFunctions::GetRepeteurFromDb(ids.first(), first, errors) && first);
    EXPECT_EQ(QString(first->strDateCreation), QStringLiteral("3/5/2024 2:30:05 PM"));
    EXPECT_EQ(first->strCommentaire, QStringLiteral("é à ç"));
    std::shared_ptr<clsRepeteur> failing;
    // Index 2 is the row whose RSSI is the word loud. The collector is shared with the load of the
    // first id, so a count of one also shows that the good load recorded nothing.
    EXPECT_FALSE(mdlDatabaseFunctions::GetRepeteurFromDb(ids.at(2), failing, errors));
    EXPECT_EQ(errors.Count(), 1);
}
