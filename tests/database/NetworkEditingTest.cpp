/*
 * Checks the network editing functions on a concentrator whose paths are held both in memory and
 * in the database. A path leads to an end device through hops, each with a level and a relaying
 * device. CanRemoveObject asks whether a path uses a device, RAZModulesFinauxFils resets the
 * modules behind a relay, and ApplyRSSiChange stores signal levels and copies them to other hops
 * of the same device. The tests build paths with the helpers, call a function and compare the
 * objects, the rows and the error records. Rows and objects must agree before a call, so the
 * storing helpers fill both.
 */
#include "DeviceWriterFixture.h"

#include "database/ModuleFinalWriters.h"
#include "database/RepeteurWriters.h"
#include "database/mdlFunctionsNetworkEditing.h"
#include "model/ColCheminRepeteurs.h"

namespace db = mdlDatabaseFunctions;

namespace {

// Two kinds of path occur here: those built by NewPath exist in memory alone, with ids made up by
// the test, while those from StoredModule also have rows. A store on the first kind is how the
// tests provoke a failure.
class NetworkEditingTest : public dbtest::DeviceWriterTest
{
protected:
    static CheminRepeteurRef NewHop(const ObjectRef& device, qint16 level)
    {
        auto hop = std::make_shared<clsCheminRepeteur>();
        hop->intNiveau = level;
        hop->setObjEquipement(device);
        return hop;
    }
    // Relays are numbered from 1 in the order given, so {other, repeater} yields other at level 1
    // and repeater at level 2. An empty list leaves an empty hop collection, not a null one.
    static CheminReseauRef NewPath(qint32 id, const ObjectRef& end, const QList<ObjectRef>& relays)
    {
        auto path = std::make_shared<clsCheminReseau>();
        path->intChrId = id;
        path->setEquipementFinal(end);
        path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
        qint16 level = 0;
        for (const ObjectRef& relay : relays)
            path->CheminRepeteurs->Insert(NewHop(relay, ++level));
        return path;
    }
    // A module stored with its path under the parent, which joins the parent's paths.
    std::shared_ptr<clsModuleFinal> StoredModule(const std::shared_ptr<clsConcentrateur>& parent,
                                                 const QString& address)
    {
        auto m = NewModule(parent, address);
        colErreurs errors;
        // A nonfatal check, since ASSERT cannot be used in a function that returns a value. After
        // a failure the caller still gets the module, but without a usable row.
        EXPECT_TRUE(db::ModuleFinalAddNew(m, errors)) << errors.GetString().toStdString();
        return m;
    }
    // Compares object identity, so a second object for the same stored device would not be found.
    // Callers have to test for null before using the result. The parent's path collection must
    // exist.
    CheminReseauRef PathEndingAt(const std::shared_ptr<clsConcentrateur>& parent, const ObjectRef& end)
    {
        for (const CheminReseauRef& p : parent->CheminsReseaux->NewEnum())
            if (p->GetEquipementFinalReal() == end) return p;
        return nullptr;
    }
    // A stored hop row and the same hop in memory.
    void Relay(const CheminReseauRef& path, const ObjectRef& device, qint32 deviceId, qint16 level)
    {
        if (!path->CheminRepeteurs) path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
        path->CheminRepeteurs->Insert(NewHop(device, level));
        // The row needs the id of a path that is already stored, so this helper is meant for paths
        // from StoredModule and not for ones built by NewPath.
        AddHop(path->intChrId, deviceId, level);
    }
};

} // namespace

TEST_F(NetworkEditingTest, ADeviceMayBeRemovedOnlyWhenNoPathOfARealParentUsesIt)
{
    auto concentrator = std::make_shared<clsConcentrateur>();
    concentrator->lngEquipementId = 5;
    auto repeater = NewRepeater(QStringLiteral("0A6600000001"));
    repeater->lngEquipementId = 21;
    auto module = NewModule(concentrator, QStringLiteral("0A6000000001"));
    module->lngEquipementId = 22;
    auto hub = NewHub(0, QStringLiteral("0A1C00000001"));
    hub->Equipement()->lngEquipementId = 23;
    auto elsewhere = NewRepeater(QStringLiteral("0A6600000002"));
    elsewhere->lngEquipementId = 24;
    auto other = NewRepeater(QStringLiteral("0A6600000003"));
    other->lngEquipementId = 25;
    concentrator->CheminsReseaux = std::make_shared<colCheminReseaux>();
    // The repeater is placed at level 2 so that a check of the first hop alone would miss it.
    concentrator->CheminsReseaux->Insert(NewPath(1, module, {other, repeater}));
    concentrator->CheminsReseaux->Insert(NewPath(2, hub, {}));
    // Shares the very same paths but keeps its default equipment id. Any difference in the answer
    // therefore comes from the parent not being a real device, not from its paths.
    auto pseudo = std::make_shared<clsConcentrateur>();
    pseudo->CheminsReseaux = concentrator->CheminsReseaux;
    auto withoutPaths = std::make_shared<clsConcentrateur>();
    withoutPaths->lngEquipementId = 6;

    struct Case
    {
        const char* what;
        ObjectRef parent;
        ObjectRef device;
        bool canRemove;
    };
    // The hub appears twice, once as itself and once through the clsEquipement it exposes, because
    // callers may hold either and both must match the path's end.
    const QList<Case> cases = {
        {"a level-2 relay", concentrator, repeater, false},
        {"an end module", concentrator, module, false},
        {"a hub at the end of a path", concentrator, hub, false},
        {"a hub through its face", concentrator, hub->Equipement(), false},
        {"a device no path uses", concentrator, elsewhere, true},
        {"under Unassigned", pseudo, repeater, true},
        {"a parent without paths", withoutPaths, repeater, true},
        {"no parent", nullptr, repeater, true},
        {"no device", concentrator, nullptr, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that returns true without
        // setting the output fails the check.
        bool canRemove = !c.canRemove;
        colErreurs errors;
        EXPECT_TRUE(mdlFunctions::CanRemoveObject(c.parent, c.device, canRemove, errors)) << c.what;
        EXPECT_EQ(canRemove, c.canRemove) << c.what;
        EXPECT_EQ(errors.Count(), 0) << c.what;
    }

    // A parent that is no concentrator or root hub cannot be looked at.
    bool canRemove = false;
    colErreurs errors;
    // The parent passed here is a repeater. This is an error with a record, unlike a missing
    // parent, which simply allows the removal.
    EXPECT_FALSE(mdlFunctions::CanRemoveObject(other, repeater, canRemove, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlFunctions"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("CanRemoveObject"));
}

TEST_F(NetworkEditingTest, TheEndModulesBehindARelayAreStoredNeitherPairedNorConfigured)
{
    // The parent needs an empty collection before anything is stored, because the repeater and the
    // modules add their paths to it.
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000001"));
    concentrator->CheminsReseaux = std::make_shared<colCheminReseaux>();
    auto repeater = NewRepeater(QStringLiteral("0A6600000001"));
    colErreurs errors;
    ASSERT_TRUE(db::RepeteurAddNew(repeater, concentrator, errors)) << errors.GetString().toStdString();
    QList<std::shared_ptr<clsModuleFinal>> behind;
    for (int i = 1; i <= 3; ++i) {
        // Appending 1, 2 and 3 gives 0A6000000001 to 0A6000000003, a distinct radio address for
        // each module.
        auto m = StoredModule(concentrator, QStringLiteral("0A600000000%1").arg(i));
        const CheminReseauRef path = PathEndingAt(concentrator, m);
        ASSERT_TRUE(path);
        // Each path gets the same repeater as its first hop, which is what puts the module behind
        // it.
        Relay(path, repeater, repeater->lngEquipementId, 1);
        behind.append(m);
    }
    // The control case: same parent and same store, but no hop through the repeater, so it has to
    // stay paired.
    auto notBehind = StoredModule(concentrator, QStringLiteral("0A6000000009"));

    ASSERT_TRUE(mdlFunctions::RAZModulesFinauxFils(concentrator, repeater, errors))
        << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);
    for (const auto& m : behind) {
        EXPECT_FALSE(m->blnApere);
        EXPECT_TRUE(m->strDateApere.isEmpty());
        EXPECT_FALSE(m->blnConfMaj);
        EXPECT_TRUE(m->strIdEquipement.isEmpty());
        // The cleared texts arrive as Null and the flags as false. The friendly name is checked to
        // show that the reset leaves the module's other data in place.
        ExpectColumns(Row(QStringLiteral("MODULES_FINAUX"), QStringLiteral("MFX_EQP_ID"), m->lngEquipementId),
                      {{"MFX_APERE", false},
                       {"MFX_DATE_APERAGE", vb::Null()},
                       {"MFX_CONF_MAJ", false},
                       {"MFX_DATE_CONF_MAJ", vb::Null()},
                       {"MFX_ID_EQUIPEMENT", vb::Null()},
                       {"MFX_FRIENDLY_NAME", QStringLiteral("friendly")}});
    }
    EXPECT_TRUE(notBehind->blnApere);
    ExpectColumns(
        Row(QStringLiteral("MODULES_FINAUX"), QStringLiteral("MFX_EQP_ID"), notBehind->lngEquipementId),
        {{"MFX_APERE", true}, {"MFX_ID_EQUIPEMENT", QStringLiteral("00A1")}});

    // A device that no hop holds: nothing to store.
    const QStringList before = FullSnapshot();
    // notBehind ends a path but relays none, so it has no modules to reset. The comparison of the
    // whole snapshot shows that neither call wrote anything.
    EXPECT_TRUE(mdlFunctions::RAZModulesFinauxFils(concentrator, notBehind, errors));
    EXPECT_TRUE(mdlFunctions::RAZModulesFinauxFils(nullptr, repeater, errors));
    EXPECT_EQ(FullSnapshot(), before);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(NetworkEditingTest, TheResetGoesOnPastAFailedStoreAndStopsAtAHubAtTheEnd)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000001"));
    concentrator->CheminsReseaux = std::make_shared<colCheminReseaux>();
    auto repeater = NewRepeater(QStringLiteral("0A6600000001"));
    repeater->lngEquipementId = 40;
    auto unstored = NewModule(concentrator, QStringLiteral("0A6000000001"));
    // No row with id 999 has been stored, so writing this module has to fail.
    unstored->lngEquipementId = 999;
    // Inserted before the stored module so that the failure comes first and the reset has to carry
    // on past it to reach the other one.
    concentrator->CheminsReseaux->Insert(NewPath(1001, unstored, {repeater}));
    auto stored = StoredModule(concentrator, QStringLiteral("0A6000000002"));
    const CheminReseauRef storedPath = PathEndingAt(concentrator, stored);
    ASSERT_TRUE(storedPath);
    storedPath->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    storedPath->CheminRepeteurs->Insert(NewHop(repeater, 1));

    colErreurs errors;
    // One failed store is enough to make the overall result false, even though the remaining
    // module was written.
    EXPECT_FALSE(mdlFunctions::RAZModulesFinauxFils(concentrator, repeater, errors));
    EXPECT_GE(errors.Count(), 1);
    ExpectColumns(
        Row(QStringLiteral("MODULES_FINAUX"), QStringLiteral("MFX_EQP_ID"), stored->lngEquipementId),
        {{"MFX_APERE", false}});

    // A hub at the end of a path is not an end module. Reaching it raises a type mismatch, which
    // ends the run instead of being skipped.
    auto hub = NewHub(0, QStringLiteral("0A1C00000001"));
    hub->Equipement()->lngEquipementId = 41;
    concentrator->CheminsReseaux->Insert(NewPath(1003, hub, {repeater}));
    errors.RemoveAll();
    EXPECT_FALSE(mdlFunctions::RAZModulesFinauxFils(concentrator, repeater, errors));
    ASSERT_GE(errors.Count(), 1);
    // The unstored module fails again in this run and may leave records first, so the last one is
    // checked. Item counts from 1, which makes Count the index of the last record.
    const auto last = errors.Item(errors.Count());
    EXPECT_EQ(last->szModule(), QStringLiteral("mdlFunctions"));
    EXPECT_EQ(last->szFonction(), QStringLiteral("RAZModulesFinauxFils"));
    EXPECT_EQ(last->lNumErreur(), vb::errTypeMismatch);
}

TEST_F(NetworkEditingTest, ANewEndLevelIsStoredAndCopiedIntoTheHopsOfTheSameDevice)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000001"));
    concentrator->CheminsReseaux = std::make_shared<colCheminReseaux>();
    auto relayModule = StoredModule(concentrator, QStringLiteral("0A6000000001"));
    auto behind = StoredModule(concentrator, QStringLiteral("0A6000000002"));
    const CheminReseauRef own = PathEndingAt(concentrator, relayModule);
    const CheminReseauRef through = PathEndingAt(concentrator, behind);
    ASSERT_TRUE(own && through);
    // The same module is now the end of its own path and the first hop on the way to the other
    // module. This double role is what the copying is about.
    Relay(through, relayModule, relayModule->lngEquipementId, 1);
    // Neither module is left marked as changed, so it is the path marked below that makes the
    // function act.
    relayModule->blnHasChanged = false;
    behind->blnHasChanged = false;

    // 20.5 and 11.5 have exact binary forms, so the comparisons in memory and in SQL are not upset
    // by rounding.
    own->sinRSSIMf = 20.5f;
    own->blnRSSIMajMf = true;
    own->strDateRSSIMajMf = QStringLiteral("7/8/2014 9:10:00 AM");
    own->HasChanged = true;
    colErreurs errors;
    ASSERT_TRUE(mdlFunctions::ApplyRSSiChange(concentrator, own, errors)) << errors.GetString().toStdString();
    EXPECT_FALSE(own->HasChanged);
    const CheminRepeteurRef hop = through->CheminRepeteurs->ItemById(relayModule->lngEquipementId);
    EXPECT_FLOAT_EQ(hop->sinRSSI, 20.5f);
    EXPECT_TRUE(hop->blnRSSiMAJ);
    EXPECT_EQ(hop->strDateRSSIMAJ, own->strDateRSSIMajMf);
    // The date text reads as month/day/year, so 7/8/2014 is stored as 8 July 2014, 9:10.
    ExpectColumns(
        Row(QStringLiteral("CHEMIN_RESEAU"), QStringLiteral("CHR_ID"), own->intChrId),
        {{"CHR_RSSI_MF", 20.5}, {"CHR_RSSI_MAJ_MF", true}, {"CHR_DATE_RSSI_MAJ_MF", At(2014, 7, 8, 9, 10)}});
    ExpectColumns(Row(QStringLiteral("CHEMIN_REPETEUR"), QStringLiteral("CRP_CHR_ID"), through->intChrId),
                  {{"CRP_RSSI", 20.5}, {"CRP_RSSI_MAJ", true}});

    // A changed hop written with its path reaches the other paths' hops of that relay as well.
    auto repeater = NewRepeater(QStringLiteral("0A6600000001"));
    ASSERT_TRUE(db::RepeteurAddNew(repeater, concentrator, errors)) << errors.GetString().toStdString();
    repeater->blnHasChanged = false;
    // Level 2, since level 1 of this path is already taken by the relaying module.
    Relay(through, repeater, repeater->lngEquipementId, 2);
    const CheminRepeteurRef changed = through->CheminRepeteurs->ItemById(repeater->lngEquipementId);
    changed->sinRSSI = 11.5f;
    changed->blnRSSiMAJ = true;
    changed->HasChanged = true;
    through->HasChanged = true;
    ASSERT_TRUE(mdlFunctions::ApplyRSSiChange(concentrator, through, errors))
        << errors.GetString().toStdString();
    EXPECT_FALSE(changed->HasChanged);
    // The path that was passed in is skipped because its hop is the source of the value; the check
    // concerns the copies.
    for (const CheminReseauRef& p : concentrator->CheminsReseaux->NewEnum()) {
        if (!p->CheminRepeteurs || p == through) continue;
        if (const CheminRepeteurRef other = p->CheminRepeteurs->ItemById(repeater->lngEquipementId)) {
            EXPECT_FLOAT_EQ(other->sinRSSI, 11.5f) << "the repeater's own path";
            EXPECT_TRUE(other->blnRSSiMAJ);
        }
    }
    // Two rows: the hop added to the path above and the one on the repeater's own path, which was
    // created when the repeater was stored.
    EXPECT_EQ(Count(QStringLiteral("CHEMIN_REPETEUR"), QStringLiteral("CRP_EQP_ID=? AND CRP_RSSI=11.5"),
                    {Param(adInteger, repeater->lngEquipementId)}),
              2);
}

TEST_F(NetworkEditingTest, AFailedStoreMakesTheResultFalseAndTheLaterStoresStillRun)
{
    auto concentrator = StoredConcentrator(QStringLiteral("0A1400000001"));
    concentrator->CheminsReseaux = std::make_shared<colCheminReseaux>();
    auto repeater = NewRepeater(QStringLiteral("0A6600000001"));
    colErreurs errors;
    ASSERT_TRUE(db::RepeteurAddNew(repeater, concentrator, errors)) << errors.GetString().toStdString();
    auto unstored = NewModule(concentrator, QStringLiteral("0A6000000001"));
    unstored->lngEquipementId = 999;
    // Path and end module exist in memory alone, so their stores have nothing to update, while the
    // repeater on the way has a row and can be written.
    const CheminReseauRef path = NewPath(1077, unstored, {repeater});
    concentrator->CheminsReseaux->Insert(path);
    repeater->strNom = QStringLiteral("stored after the failure");
    repeater->blnHasChanged = true;

    EXPECT_FALSE(mdlFunctions::ApplyRSSiChange(concentrator, path, errors));
    EXPECT_GE(errors.Count(), 1);
    // The changed flag is cleared by a successful store and kept by a failed one, so the module
    // can be stored again later.
    EXPECT_TRUE(unstored->blnHasChanged);
    EXPECT_FALSE(repeater->blnHasChanged);
    ExpectColumns(Row(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"), repeater->lngEquipementId),
                  {{"EQP_NOM", QStringLiteral("stored after the failure")}});

    // Nothing to apply without parent or path; a parent whose paths are not loaded is a failure.
    errors.RemoveAll();
    EXPECT_TRUE(mdlFunctions::ApplyRSSiChange(concentrator, nullptr, errors));
    EXPECT_TRUE(mdlFunctions::ApplyRSSiChange(nullptr, path, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_FALSE(mdlFunctions::ApplyRSSiChange(std::make_shared<clsConcentrateur>(), path, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ApplyRSSiChange"));
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errObjectNotSet);
}
