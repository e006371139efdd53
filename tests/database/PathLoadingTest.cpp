/*
 * Checks how the network paths of one parent (a concentrator, a root hub or the "Unassigned"
 * concentrator) are read from the database into objects shared through the global collections of
 * mdlFunctions. The usual route is to write rows with the fixture's Add helpers, load the parents,
 * call db::GetAllCheminsReseaux parent by parent, then compare ids, hop order, object identity,
 * error records and progress treatments. Rows have to be stored before that call, because a
 * parent's paths are read once and later rows stay unseen. A device reached by several paths is
 * one object, and the parent loaded last whose path ends on it becomes its parent. A load that
 * fails returns false but keeps the paths it had read.
 */
#include "NetworkFixture.h"

#include "platform/Vb.h"

#include "database/DatabaseConnection.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsAccessLevel.h"
#include "model/clsConcentrateur.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"

#include <functional>

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

// The static helpers turn paths and hops into plain lists of ids or levels, so that a whole
// collection, its order included, is compared in one expectation.
class PathLoading : public NetworkTest
{
protected:
    // The parents loaded into new collections: the previous case's network goes.
    bool LoadParentsAfresh()
    {
        // A parent that has been read is not read again, so a looping test needs new parent
        // objects as well as new rows. The old collections are released before new ones are
        // created, and the reference lists are filled before the parents are loaded.
        mdlFunctions::ReleaseGlobalCollections();
        mdlFunctions::CreateGlobalCollections();
        LoadReferenceLists();
        return LoadParents();
    }
    static std::shared_ptr<clsConcentrateur> Concentrator(qint32 id)
    {
        // Looks in the current global collection, so a pointer taken before LoadParentsAfresh is
        // not the object this returns afterwards.
        return mdlFunctions::Concentrateurs()->ItemById(id);
    }
    // The ids of the hop devices of a path, in hop order, and their levels.
    static QList<qint32> HopIds(const CheminReseauRef& path)
    {
        // A path without hops has a null CheminRepeteurs, which gives an empty list here; the
        // result alone does not tell a null collection from an empty one. The order is that of the
        // collection, not sorted here, so a comparison also checks the loader's ordering.
        QList<qint32> ids;
        if (path->CheminRepeteurs)
            for (const auto& hop : path->CheminRepeteurs->NewEnum())
                ids.append(hop->objEquipement()->lngEquipementId);
        return ids;
    }
    // Unlike HopIds this dereferences CheminRepeteurs unchecked, so it may be called only for a
    // path that has hops.
    static QList<qint16> HopLevels(const CheminReseauRef& path)
    {
        QList<qint16> levels;
        for (const auto& hop : path->CheminRepeteurs->NewEnum())
            levels.append(hop->intNiveau);
        return levels;
    }
    // The collection must not be null: a parent whose paths were not loaded has to be caught by an
    // assertion before this call.
    static QList<qint32> PathIds(const std::shared_ptr<colCheminReseaux>& paths)
    {
        QList<qint32> ids;
        for (const auto& path : paths->NewEnum())
            ids.append(path->intChrId);
        return ids;
    }
    // Gives 0 for a path that ends at its relay, the same value AddPath takes to store a path
    // without an end device.
    static qint32 EndId(const CheminReseauRef& path)
    {
        return path->EquipementFinal() ? path->EquipementFinal()->lngEquipementId : 0;
    }
};

// One network holds the path shapes together: no hop, one hop, hops stored out of order, a relay
// hub, a hub as end, no end at all, and an end module as relay. Four devices are left on no path,
// for "Unassigned" to pick up.
TEST_F(PathLoading, TheNetworkLoadsIntoExactlyTheCollectionsParentsAndOrderedHopsItsRowsDescribe)
{
    const qint32 c1 = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 c2 = AddConcentrateur(QStringLiteral("010000000C02"), QStringLiteral("C2"));
    // The last argument decides the hub's collection: H with 1 and X with Null are expected among
    // the root hubs (Nodarras), R and R3 with 0 among the relay hubs (NodarrasRep).
    const qint32 h = AddHub(QStringLiteral("011C000000A1"), QStringLiteral("H"), 1);
    const qint32 r = AddHub(QStringLiteral("011C000000B1"), QStringLiteral("R"), 0);
    const qint32 x = AddHub(QStringLiteral("011C000000C1"), QStringLiteral("X"), vb::Null());
    const qint32 r3 = AddHub(QStringLiteral("011C000000D1"), QStringLiteral("R3"), 0);
    QList<qint32> p, m;
    for (int i = 1; i <= 4; ++i)
        p.append(AddRepeater(QStringLiteral("03150000000%1").arg(i), QStringLiteral("P%1").arg(i)));
    for (int i = 1; i <= 8; ++i)
        m.append(AddModule(QStringLiteral("03600000000%1").arg(i), QStringLiteral("M%1").arg(i)));
    // One meter sits on a module that a path of C1 ends on, the other on a module without a path,
    // so both ways of loading a module have to bring its meters along.
    AddMeter(m[3], QStringLiteral("A"), QStringLiteral("meter of M4"));
    AddMeter(m[5], QStringLiteral("A"), QStringLiteral("meter of M6"));

    const qint32 a = AddPath(c1, m[0], 12.0, true); // no hop
    const qint32 b = AddPath(c1, m[1]);             // one hop
    AddHop(b, p[0], 1);
    const qint32 c = AddPath(c1, m[2]); // two hops, stored out of order
    AddHop(c, p[1], 2);
    AddHop(c, p[0], 1);
    const qint32 d = AddPath(c1, m[3]); // three hops at levels 3, 1, 2
    AddHop(d, p[2], 3);
    AddHop(d, p[1], 1);
    AddHop(d, r, 2);
    const qint32 e = AddPath(h, m[4]); // under the root hub, through a relay hub
    AddHop(e, r, 1);
    const qint32 g = AddPath(c2, x); // ends at a hub
    const qint32 k = AddPath(c2, 0); // ends at its relay
    AddHop(k, p[0], 1);
    // M1 is the end of path a under C1 and a relay here under C2. It must stay one object and keep
    // C1 as its parent, although C2 is loaded later.
    const qint32 l = AddPath(c2, m[7]); // an end module as relay
    AddHop(l, m[0], 1);

    ASSERT_TRUE(LoadParents());
    const auto unassigned = mdlFunctions::UnassignedConcentrator();
    const auto root = mdlFunctions::Nodarras()->ItemById(h);
    // The order matters to the checks below: the progress treatments are picked by position, and a
    // parent loaded later could overwrite ParentConcentrateur on a device it shares with an
    // earlier one.
    for (const ObjectRef& parent : {ObjectRef(Concentrator(c1)), ObjectRef(Concentrator(c2)),
                                    ObjectRef(root->Equipement()), ObjectRef(unassigned)}) {
        // A new list for each parent, so a message printed on failure belongs to that parent
        // alone.
        colErreurs errors;
        EXPECT_TRUE(db::GetAllCheminsReseaux(parent, errors)) << errors.GetString().toStdString();
        EXPECT_EQ(errors.Count(), 0);
    }

    const auto modules = mdlFunctions::ModulesFinaux();
    const auto repeaters = mdlFunctions::Repeteurs();
    const auto relays = mdlFunctions::NodarrasRep();
    const auto roots = mdlFunctions::Nodarras();
    // M1 to M5 and M8 come in through paths, M6 and M7 through "Unassigned". M1 is met twice, as
    // end and as relay, and is counted once.
    EXPECT_EQ(modules->Count(), 8);
    EXPECT_EQ(repeaters->Count(), 4);
    // R is named by paths d and e and is still one entry; R3, which no path names, is there as
    // well.
    ASSERT_EQ(relays->Count(), 2);
    EXPECT_TRUE(relays->ItemById(r) && relays->ItemById(r3));
    ASSERT_EQ(roots->Count(), 2);
    EXPECT_TRUE(roots->ItemById(h) && roots->ItemById(x));

    const auto first = Concentrator(c1);
    const auto paths = first->CheminsReseaux;
    ASSERT_TRUE(paths);
    // Filling the collection must not mark it as changed, otherwise a network just read would look
    // edited.
    EXPECT_FALSE(paths->HasChanged);
    EXPECT_EQ(PathIds(paths), QList<qint32>({a, b, c, d}));
    const auto pathA = paths->ItemById(a);
    EXPECT_EQ(pathA->GetEquipementFinalReal(), modules->ItemById(m[0]));
    // A path without hops gets no hop collection at all rather than an empty one, so code that
    // walks the hops has to test for null first.
    EXPECT_FALSE(pathA->CheminRepeteurs);
    EXPECT_EQ(pathA->sinRSSIMf, 12.0f);
    EXPECT_TRUE(pathA->blnRSSIMajMf);
    EXPECT_EQ(HopIds(paths->ItemById(b)), QList<qint32>({p[0]}));
    EXPECT_EQ(HopIds(paths->ItemById(c)), QList<qint32>({p[0], p[1]}));
    EXPECT_EQ(HopLevels(paths->ItemById(c)), QList<qint16>({1, 2}));
    const auto pathD = paths->ItemById(d);
    // Stored as P3 at level 3, P2 at level 1 and R at level 2, the hops come back by level: P2, R,
    // P3. Neither the order of insertion nor that of the ids would give this.
    EXPECT_EQ(HopIds(pathD), QList<qint32>({p[1], r, p[2]}));
    EXPECT_EQ(HopLevels(pathD), QList<qint16>({1, 2, 3}));
    // Devices are the shared objects of the global collections.
    EXPECT_EQ(paths->ItemById(b)->CheminRepeteurs->ItemAt(1)->objEquipementReal(), repeaters->ItemById(p[0]));
    // ItemAt counts from 1, so position 2 is the hop at level 2, the relay hub R.
    EXPECT_EQ(pathD->CheminRepeteurs->ItemAt(2)->objEquipementReal(), relays->ItemById(r));
    for (int i : {0, 1, 2, 3})
        EXPECT_EQ(modules->ItemById(m[i])->ParentConcentrateur, first) << i;
    ASSERT_TRUE(modules->ItemById(m[3])->Materiels);
    EXPECT_EQ(modules->ItemById(m[3])->Materiels->ItemAt(1)->Reference, QStringLiteral("meter of M4"));
    // The path loader leaves a relay hub's parent alone.
    EXPECT_FALSE(relays->ItemById(r)->ParentConcentrateur);

    EXPECT_EQ(PathIds(root->CheminsReseaux), QList<qint32>({e}));
    EXPECT_EQ(modules->ItemById(m[4])->ParentConcentrateur, root);
    EXPECT_EQ(HopIds(root->CheminsReseaux->ItemById(e)), QList<qint32>({r}));

    const auto second = Concentrator(c2);
    EXPECT_EQ(PathIds(second->CheminsReseaux), QList<qint32>({g, k, l}));
    // X is a root hub and a parent in its own right, yet a path of C2 ends on it. The path holds
    // the very object of the root hub collection, and that object takes C2 as its parent.
    EXPECT_EQ(second->CheminsReseaux->ItemById(g)->GetEquipementFinalReal(), roots->ItemById(x));
    EXPECT_EQ(roots->ItemById(x)->ParentConcentrateur, second);
    // Path k was stored with end 0, so it has no end device, but its relay P1 is still loaded as
    // its hop.
    EXPECT_FALSE(second->CheminsReseaux->ItemById(k)->EquipementFinal());
    EXPECT_EQ(second->CheminsReseaux->ItemById(k)->CheminRepeteurs->ItemAt(1)->objEquipementReal(),
              repeaters->ItemById(p[0]));
    EXPECT_EQ(second->CheminsReseaux->ItemById(l)->CheminRepeteurs->ItemAt(1)->objEquipementReal(),
              modules->ItemById(m[0]));
    EXPECT_EQ(modules->ItemById(m[7])->ParentConcentrateur, second);

    // Devices that no path holds hang under "Unassigned" on temporary paths.
    const auto free = unassigned->CheminsReseaux;
    ASSERT_TRUE(free);
    // Temporary paths are numbered downwards from -1, which keeps them apart from stored ids. The
    // free modules M6 and M7 come first, then the repeater P4, then the relay hub R3.
    EXPECT_EQ(PathIds(free), QList<qint32>({-1, -2, -3, -4}));
    EXPECT_EQ(EndId(free->ItemById(-1)), m[5]);
    EXPECT_EQ(EndId(free->ItemById(-2)), m[6]);
    EXPECT_EQ(modules->ItemById(m[5])->ParentConcentrateur, unassigned);
    EXPECT_EQ(modules->ItemById(m[5])->Materiels->ItemAt(1)->Reference, QStringLiteral("meter of M6"));
    // A free relay is held as the hop of a path without an end, at level 0, while a free module is
    // the end of its path.
    EXPECT_FALSE(free->ItemById(-3)->EquipementFinal());
    EXPECT_EQ(HopIds(free->ItemById(-3)), QList<qint32>({p[3]}));
    EXPECT_EQ(HopLevels(free->ItemById(-3)), QList<qint16>({0}));
    EXPECT_EQ(HopIds(free->ItemById(-4)), QList<qint32>({r3}));
    EXPECT_FALSE(free->HasChanged);

    // The loop above adds four treatments in its own order after the two of LoadParents. C1 is
    // therefore at index 2 and "Unassigned" at index 5.
    ASSERT_EQ(progress.treatments.size(), 6);
    const auto& readingC1 = *progress.treatments.at(2);
    EXPECT_EQ(readingC1.name, mdlResources::GetResString(4014) + QStringLiteral(" C1"));
    // The range counts one step for each hop and one for a path without hops: 1 for a, 1 for b, 2
    // for c and 3 for d make 7. It is not the number of paths, which is 4.
    EXPECT_EQ(readingC1.ranges, QList<qint32>({7}));
    EXPECT_EQ(readingC1.steps, 7);
    EXPECT_TRUE(readingC1.ended);
    EXPECT_EQ(progress.treatments.at(5)->name,
              mdlResources::GetResString(4014) + QLatin1Char(' ') + mdlResources::GetResString(121));
    // The range here is 2, although four temporary paths were made.
    EXPECT_EQ(progress.treatments.at(5)->ranges, QList<qint32>({2}));

    // A parent is read once: a later call reads nothing and shows nothing.
    AddPath(c1, m[5]);
    colErreurs errors;
    EXPECT_TRUE(db::GetAllCheminsReseaux(first, errors));
    EXPECT_EQ(PathIds(first->CheminsReseaux), QList<qint32>({a, b, c, d}));
    EXPECT_EQ(progress.treatments.size(), 6);
}

// A module can be read along with its parent's paths or alone by GetModuleFinalFromDb. The two
// must agree field by field, so a column handled in one of them has to be handled in the other
// too.
TEST_F(PathLoading, AModuleReadWithItsParentsPathsIsTheModuleItsOwnLoaderGives)
{
    const qint32 parent = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 id = AddModule(QStringLiteral("0360abcdef01"), QStringLiteral("Module"));
    Exec(QStringLiteral("UPDATE EQUIPEMENTS SET EQP_DATE_CRE=?, EQP_SDP_F_MAX_TRY=4 WHERE EQP_ID=?"),
         {Param(adDBTimeStamp, QStringLiteral("1/2/2009 11:45:00 PM")), Param(adInteger, id)});
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_RSSI=?, MFX_NB_TOU_BUCKETS=2, MFX_TOU_BUCKET_N1=6, "
                        "MFX_TOU_BUCKET_N2=18, MFX_PROFILE='02', MFX_DATALOG_DAY=3 WHERE MFX_EQP_ID=?"),
         {Param(adDouble, 33.25), Param(adInteger, id)});
    // The meters are stored in the order C, A, B, so the list comparison below also fails if the
    // two loaders order them differently.
    AddMeter(id, QStringLiteral("C"), QStringLiteral("third"));
    AddMeter(id, QStringLiteral("A"), QStringLiteral("first"), QStringLiteral("0550AABBCCDD"));
    AddMeter(id, QStringLiteral("B"), QStringLiteral("second"));
    AddPath(parent, id);
    ASSERT_TRUE(LoadParents());
    colErreurs errors;
    ASSERT_TRUE(db::GetAllCheminsReseaux(Concentrator(parent), errors));
    const auto viaPath = mdlFunctions::ModulesFinaux()->ItemById(id);
    std::shared_ptr<clsModuleFinal> alone;
    ASSERT_TRUE(db::GetModuleFinalFromDb(id, alone, errors));
    ASSERT_TRUE(viaPath && alone);
    // The lone loader must hand back an object of its own; if it returned the one from the global
    // collection, the comparisons below would compare the module with itself.
    EXPECT_NE(viaPath, alone);

    EXPECT_EQ(viaPath->strAdresseRadio(), alone->strAdresseRadio());
    EXPECT_EQ(viaPath->strNom, alone->strNom);
    EXPECT_EQ(viaPath->strDateCreation, alone->strDateCreation);
    EXPECT_EQ(viaPath->intSdpFMaxTry, alone->intSdpFMaxTry);
    EXPECT_EQ(viaPath->sinRSSI, alone->sinRSSI);
    EXPECT_EQ(viaPath->intTOUBucketsNr, alone->intTOUBucketsNr);
    // Two buckets are in use, 6 and 18, but all six are compared, so what the loaders leave in the
    // unused ones must match as well. Both variables start at 0 because the getter answers through
    // its second argument.
    for (int i = 1; i <= 6; ++i) {
        qint16 x = 0, y = 0;
        viaPath->intTOUBucket(i, x);
        alone->intTOUBucket(i, y);
        EXPECT_EQ(x, y) << i;
    }
    EXPECT_EQ(viaPath->strProfile, alone->strProfile);
    EXPECT_EQ(viaPath->intDatalogDay, alone->intDatalogDay);
    EXPECT_EQ(viaPath->FamilleHardware, alone->FamilleHardware);
    EXPECT_EQ(viaPath->emplacement, alone->emplacement);
    EXPECT_EQ(viaPath->AccessLevel, alone->AccessLevel);
    EXPECT_EQ(viaPath->Secteur, alone->Secteur);
    EXPECT_EQ(viaPath->blnHasZentors, alone->blnHasZentors);
    ASSERT_TRUE(viaPath->Materiels && alone->Materiels);
    QStringList a, b;
    for (const auto& meter : viaPath->Materiels->NewEnum())
        a.append(meter->Index + meter->Reference);
    for (const auto& meter : alone->Materiels->NewEnum())
        b.append(meter->Index + meter->Reference);
    EXPECT_EQ(a, b);
    // The meter refers to its module through a weak pointer, so module and meter do not keep each
    // other alive. It must point to this very module, not to another copy of it.
    EXPECT_EQ(viaPath->Materiels->ItemAt(1)->ParentModuleFinal.lock(), viaPath);
}

// In each case the parent has a good path, a broken one and one after it. The load has to fail,
// name the cause, keep what came before the break and leave another concentrator loadable.
TEST_F(PathLoading, ABrokenPathStopsItsParentsLoadKeepsThePathsReadSoFarAndTheOthersStillLoad)
{
    struct Case
    {
        const char* what;
        // Null in the case whose end device is itself the bad part; the loop then adds nothing
        // more to the path.
        std::function<void(qint32 path)> breakPath; // adds the bad part to the second path
        bool endBroken;                             // the bad part is the end equipment
        QList<qint32> numbers;
        QStringList descriptions; // empty: the run time's text
        QStringList procedures;
        // 2 when a hop is bad, since the broken path itself is kept, its end having been loaded; 1
        // when the end is bad. The path stored after the broken one is not counted in either case.
        int pathsKept;
    };
    const qint32 root = AddHub(QStringLiteral("011C000000A1"), QStringLiteral("Root"), 1);
    // Set by the first case's lambda while the loop runs, and read afterwards to fill in the
    // expected description. It is captured by reference, so it has to be declared before the
    // cases.
    qint32 hopDevice = 0;
    const QList<Case> cases = {
        // The device's loader says what is wrong, then the hop's row is named.
        {"a hop whose kind row is missing",
         [this, &hopDevice](qint32 path) {
             // Only the equipment row is written, without the repeater row that belongs to it, so
             // the device is found but cannot be built.
             hopDevice = AddEquipement(3, QStringLiteral("031500000099"), QStringLiteral("no row"));
             AddHop(path, hopDevice, 1);
         },
         false,
         {0, 0},
         {mdlResources::GetResString(2000), QStringLiteral("Table CHEMIN_REPETEUR, row CRP_CHR_ID %1, column "
                                                           "CRP_EQP_ID (%2): Invalid object !")},
         {QStringLiteral("GetAllCheminsReseaux"), QStringLiteral("GetAllCheminsReseaux")},
         2},
        {"a hop whose equipment row is gone",
         [this](qint32 path) { AddHop(path, 99999, 1); },
         false,
         {vb::errObjectNotSet},
         {vb::errorDescription(vb::errObjectNotSet)},
         {QStringLiteral("GetAllCheminsReseaux")},
         2},
        {"a root hub met as a hop",
         [this, root](qint32 path) { AddHop(path, root, 1); },
         false,
         {0, vb::errObjectNotSet},
         {mdlResources::GetResString(30095), vb::errorDescription(vb::errObjectNotSet)},
         {QStringLiteral("GetAllCheminsReseaux"), QStringLiteral("GetAllCheminsReseaux")},
         2},
        // Its description names the path and the device, filled in below.
        {"an end equipment that is neither a module nor a hub",
         nullptr,
         true,
         {0},
         {},
         {QStringLiteral("GetAllCheminsReseaux")},
         1},
    };
    for (const Case& test : cases) {
        // The radio addresses repeat from case to case; the rows are told apart by id, and the
        // case's text serves as the concentrator's name.
        const qint32 parent =
            AddConcentrateur(QStringLiteral("010000000C01"), QString::fromLatin1(test.what));
        const qint32 good =
            AddPath(parent, AddModule(QStringLiteral("036000000001"), QStringLiteral("good")));
        // A repeater as end device is the fault in the last case; in the other cases the end is a
        // proper module and the fault lies in the hop.
        const qint32 end = test.endBroken ? AddRepeater(QStringLiteral("031500000001"), QStringLiteral("rep"))
                                          : AddModule(QStringLiteral("036000000002"), QStringLiteral("end"));
        const qint32 broken = AddPath(parent, end);
        if (test.breakPath) test.breakPath(broken);
        AddPath(parent, AddModule(QStringLiteral("036000000003"), QStringLiteral("after")));
        const qint32 other = AddConcentrateur(QStringLiteral("010000000C02"), QStringLiteral("other"));
        const qint32 otherPath =
            AddPath(other, AddModule(QStringLiteral("036000000004"), QStringLiteral("o")));

        // The parents are loaded after the case's rows are stored, since the concentrators added
        // above have to be in the collections for Concentrator to find them.
        ASSERT_TRUE(LoadParentsAfresh());
        colErreurs errors;
        EXPECT_FALSE(db::GetAllCheminsReseaux(Concentrator(parent), errors)) << test.what;
        QList<qint32> numbers;
        QStringList procedures;
        for (const auto& record : errors.NewEnum()) {
            numbers.append(record->lNumErreur());
            procedures.append(record->szFonction());
        }
        EXPECT_EQ(numbers, test.numbers) << test.what;
        // The text for a bad end device holds the ids of this run's path and device, so it is
        // built here instead of in the table.
        QStringList descriptions =
            test.endBroken ? QStringList{QStringLiteral("The network path %1 ends on the device %2, which is "
                                                        "neither an end module nor a hub; the path cannot "
                                                        "be loaded.")
                                             .arg(broken)
                                             .arg(end)}
                           : test.descriptions;
        // Only the first case's second text has place markers. QString::arg fills the
        // lowest-numbered marker first, so the path id goes to %1 and the device id to %2; texts
        // without markers are left alone.
        for (QString& description : descriptions)
            if (description.contains(QLatin1String("%1")))
                description = description.arg(broken).arg(hopDevice);
        EXPECT_EQ(Descriptions(errors), descriptions) << test.what;
        EXPECT_EQ(procedures, test.procedures) << test.what;
        const auto kept = Concentrator(parent)->CheminsReseaux;
        ASSERT_TRUE(kept) << test.what;
        EXPECT_EQ(kept->Count(), test.pathsKept) << test.what;
        EXPECT_EQ(kept->ItemAt(1)->intChrId, good) << test.what;
        // The progress treatment must be closed on failure too, or the display would stay in the
        // middle of a reading.
        EXPECT_TRUE(progress.treatments.last()->ended) << test.what;
        // Loaded once, even after a failure; the next parent loads as usual.
        EXPECT_TRUE(db::GetAllCheminsReseaux(Concentrator(parent), errors)) << test.what;
        colErreurs next;
        EXPECT_TRUE(db::GetAllCheminsReseaux(Concentrator(other), next)) << test.what;
        EXPECT_EQ(PathIds(Concentrator(other)->CheminsReseaux), QList<qint32>({otherPath})) << test.what;
        EXPECT_TRUE(display.shown.isEmpty()) << test.what;
        // Hops and paths go before the next case; concentrators and devices stay in the database
        // and are loaded or passed over with the rest.
        Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR"));
        Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU"));
    }
}

// A value of a path's or hop's row that does not convert stops its parent's load where reading it
// would: a path's own value before its end equipment is loaded, a hop's own value after its device
// is loaded (a device that cannot be had is then what is said), and no row after it is loaded.
TEST_F(PathLoading, ARowWhoseValueDoesNotConvertStopsTheLoadWhereItsReadingFails)
{
    struct Case
    {
        const char* what;
        const char* update; // %1 the broken path, %2 its hop's device
        bool hopRefused;    // the hop's device is a repeater without its row
        QList<qint32> numbers;
        int pathsKept;
        bool endLoaded;   // the broken path's end module was loaded
        bool relayLoaded; // its hop's repeater was loaded
    };
    // A bad value in the path's own row leaves one path and an unloaded end; a bad value in the
    // hop's row leaves both paths, with the end loaded. Text gives a type mismatch, while 70000 is
    // a number too large for the 16-bit level (at most 32767) and gives an overflow. In the last
    // case the refused device is reported and the mismatch is not, as the device is tried first.
    const QList<Case> cases = {
        {"a path's RSSI",
         "UPDATE CHEMIN_RESEAU SET CHR_RSSI_MF='strong' WHERE CHR_ID=%1",
         false,
         {vb::errTypeMismatch},
         1,
         false,
         false},
        {"a path's updated flag",
         "UPDATE CHEMIN_RESEAU SET CHR_RSSI_MAJ_MF='maybe' WHERE CHR_ID=%1",
         false,
         {vb::errTypeMismatch},
         1,
         false,
         false},
        {"a hop's RSSI",
         "UPDATE CHEMIN_REPETEUR SET CRP_RSSI='strong' WHERE CRP_CHR_ID=%1",
         false,
         {vb::errTypeMismatch},
         2,
         true,
         true},
        {"a hop's level",
         "UPDATE CHEMIN_REPETEUR SET CRP_NIVEAU=70000 WHERE CRP_CHR_ID=%1",
         false,
         {vb::errOverflow},
         2,
         true,
         true},
        {"a hop's RSSI with its device refused",
         "UPDATE CHEMIN_REPETEUR SET CRP_RSSI='strong' WHERE CRP_CHR_ID=%1",
         true,
         {0, 0},
         2,
         true,
         false},
    };
    for (const Case& test : cases) {
        const qint32 parent =
            AddConcentrateur(QStringLiteral("010000000C01"), QString::fromLatin1(test.what));
        const qint32 good =
            AddPath(parent, AddModule(QStringLiteral("036000000001"), QStringLiteral("good")));
        const qint32 end = AddModule(QStringLiteral("036000000002"), QStringLiteral("end"));
        const qint32 broken = AddPath(parent, end);
        // For the refused case the equipment row is written without its repeater row, so the
        // loader finds the device but cannot build it.
        const qint32 relay = test.hopRefused
                                 ? AddEquipement(3, QStringLiteral("031500000099"), QStringLiteral("no row"))
                                 : AddRepeater(QStringLiteral("031500000001"), QStringLiteral("rep"));
        AddHop(broken, relay, 1);
        const qint32 later = AddModule(QStringLiteral("036000000003"), QStringLiteral("after"));
        AddPath(parent, later);
        // Applied after the rows are complete and before anything is loaded, so the loader meets
        // the bad value on its first and only reading.
        Exec(QString::fromLatin1(test.update).arg(broken));

        ASSERT_TRUE(LoadParentsAfresh());
        colErreurs errors;
        EXPECT_FALSE(db::GetAllCheminsReseaux(Concentrator(parent), errors)) << test.what;
        QList<qint32> numbers;
        for (const auto& record : errors.NewEnum()) {
            numbers.append(record->lNumErreur());
            EXPECT_EQ(record->szFonction(), QStringLiteral("GetAllCheminsReseaux")) << test.what;
        }
        EXPECT_EQ(numbers, test.numbers) << test.what << ": " << errors.GetString().toStdString();
        const auto kept = Concentrator(parent)->CheminsReseaux;
        ASSERT_TRUE(kept) << test.what;
        const QList<qint32> keptIds = test.pathsKept == 1 ? QList<qint32>{good} : QList<qint32>{good, broken};
        EXPECT_EQ(PathIds(kept), keptIds) << test.what;
        if (test.pathsKept == 2) {
            // The broken path is kept without the hop that failed, even where the hop's repeater
            // was loaded. HopIds gives an empty list for a null collection as well, so this does
            // not settle which of the two the path has.
            EXPECT_EQ(HopIds(kept->ItemAt(2)), QList<qint32>()) << test.what;
        }
        // Separates the two moments of failure: a path's own value stops the load before the end
        // device is read, a hop's value only after it.
        EXPECT_EQ(bool(mdlFunctions::ModulesFinaux()->ItemById(end)), test.endLoaded) << test.what;
        EXPECT_EQ(bool(mdlFunctions::Repeteurs()->ItemById(relay)), test.relayLoaded) << test.what;
        // The module of the path after the broken one must not be in the global collection, which
        // shows that the load stopped instead of skipping a row.
        EXPECT_FALSE(mdlFunctions::ModulesFinaux()->ItemById(later)) << test.what;
        EXPECT_TRUE(progress.treatments.last()->ended) << test.what;
        Exec(QStringLiteral("DELETE FROM CHEMIN_REPETEUR"));
        Exec(QStringLiteral("DELETE FROM CHEMIN_RESEAU"));
    }
}

TEST_F(PathLoading, AModuleRowThatFailsGivesTheSameRecordAsItsOwnLoaderAndEndsTheLoad)
{
    const qint32 parent = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    AddPath(parent, AddModule(QStringLiteral("036000000001"), QStringLiteral("good")));
    const qint32 bad = AddModule(QStringLiteral("036000000002"), QStringLiteral("bad"));
    // A bucket count of 7 makes the module's loader fail; the comparison of the two loaders above
    // reads buckets 1 to 6.
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_NB_TOU_BUCKETS=7 WHERE MFX_EQP_ID=?"),
         {Param(adInteger, bad)});
    AddPath(parent, bad);
    ASSERT_TRUE(LoadParents());

    // The module's own loader runs first, to give the record that the path loader is then measured
    // against.
    colErreurs alone;
    std::shared_ptr<clsModuleFinal> module;
    EXPECT_FALSE(db::GetModuleFinalFromDb(bad, module, alone));
    colErreurs errors;
    EXPECT_FALSE(db::GetAllCheminsReseaux(Concentrator(parent), errors));
    // Exactly one record: the path loader passes on the module loader's record, under that
    // loader's procedure name, and adds none of its own.
    ASSERT_EQ(errors.Count(), 1);
    ASSERT_EQ(alone.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), alone.Item(1)->lNumErreur());
    EXPECT_EQ(errors.Item(1)->szDescription(), alone.Item(1)->szDescription());
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("GetModuleFinalFromDb"));
    EXPECT_EQ(Concentrator(parent)->CheminsReseaux->Count(), 1);
    // A module that failed must not stay in the global collection half filled, where a later path
    // would take it for a loaded one.
    EXPECT_FALSE(mdlFunctions::ModulesFinaux()->ItemById(bad));
}

TEST_F(PathLoading, WithoutAParentNothingIsReadAndTheRecordSaysSo)
{
    colErreurs errors;
    // No parents are loaded here, so the empty treatment list below shows that the call itself
    // opened no progress display.
    EXPECT_FALSE(db::GetAllCheminsReseaux(nullptr, errors));
    EXPECT_EQ(Descriptions(errors), QStringList({mdlResources::GetResString(2000)}));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("GetAllCheminsReseaux"));
    EXPECT_TRUE(progress.treatments.isEmpty());
}

TEST_F(PathLoading, FreeRelaysThatCannotBeHadGetNoPathAndTheOthersStillDo)
{
    const qint32 module = AddModule(QStringLiteral("036000000001"), QStringLiteral("free module"));
    // A repeater row whose equipment row is gone, then a whole repeater.
    Exec(QStringLiteral("INSERT INTO REPETEURS (RPT_EQP_ID, RPT_FMR_ID) VALUES (777, 1)"));
    const qint32 repeater = AddRepeater(QStringLiteral("031500000001"), QStringLiteral("free repeater"));
    ASSERT_TRUE(LoadParents());
    colErreurs errors;
    const auto unassigned = mdlFunctions::UnassignedConcentrator();
    // The result is false although the error list stays empty, so a caller has to look at the
    // result and cannot rely on the list.
    EXPECT_FALSE(db::GetAllCheminsReseaux(unassigned, errors));
    EXPECT_EQ(errors.Count(), 0);
    // The repeater without an equipment row uses up no number: the module has -1 and the whole
    // repeater follows directly with -2.
    EXPECT_EQ(PathIds(unassigned->CheminsReseaux), QList<qint32>({-1, -2}));
    EXPECT_EQ(EndId(unassigned->CheminsReseaux->ItemById(-1)), module);
    EXPECT_EQ(HopIds(unassigned->CheminsReseaux->ItemById(-2)), QList<qint32>({repeater}));
    EXPECT_EQ(mdlFunctions::Repeteurs()->Count(), 1);
}

// M is reached from C1, C2 and the hub H. Sharing has to hold across parents: one module, one
// repeater, one set of meters, and nothing read a second time.
TEST_F(PathLoading, AModuleUnderTwoConcentratorsAndARootHubIsOneObjectThatTakesTheLastLoadedParent)
{
    const qint32 c1 = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 c2 = AddConcentrateur(QStringLiteral("010000000C02"), QStringLiteral("C2"));
    const qint32 h = AddHub(QStringLiteral("011C000000A1"), QStringLiteral("H"), 1);
    const qint32 r = AddRepeater(QStringLiteral("031500000001"), QStringLiteral("R"));
    const qint32 m = AddModule(QStringLiteral("036000000001"), QStringLiteral("M"));
    const qint32 relay = AddModule(QStringLiteral("036000000002"), QStringLiteral("relay"));
    const qint32 behind = AddModule(QStringLiteral("036000000003"), QStringLiteral("behind"));
    AddMeter(m, QStringLiteral("A"), QStringLiteral("meter of M"));
    // The repeater relays for both concentrators, each with its own path to it.
    AddHop(AddPath(c1, 0), r, 1);
    AddHop(AddPath(c2, 0), r, 1);
    const qint32 viaC1 = AddPath(c1, m);
    AddHop(viaC1, r, 1);
    const qint32 viaC2 = AddPath(c2, m);
    AddHop(viaC2, r, 1);
    const qint32 viaH = AddPath(h, m);
    const qint32 own = AddModule(QStringLiteral("036000000004"), QStringLiteral("own"));
    AddPath(h, own);
    // An end module of the first concentrator relays for the second.
    AddPath(c1, relay);
    const qint32 relayed = AddPath(c2, behind);
    AddHop(relayed, relay, 1);

    mdlFunctions::CreateGlobalCollections();
    colFlexGrids grids;
    colErreurs errors;
    ASSERT_TRUE(mdlCollectionsFunctions::InitAllCollections(grids, errors))
        << errors.GetString().toStdString();
    const auto root = mdlFunctions::Nodarras()->ItemById(h);
    const auto listed = mdlFunctions::AllModulesFinaux();
    ASSERT_EQ(listed->Count(), 4);
    // After the general loading, before any parent's paths are asked for, the list of all modules
    // already gives M the hub as its parent.
    EXPECT_EQ(listed->ItemById(m)->ParentConcentrateur, root);
    ASSERT_TRUE(listed->ItemById(m)->Materiels);
    EXPECT_EQ(listed->ItemById(m)->Materiels->Count(), 1);

    // Both concentrators go before the hub, so M is already loaded when the hub's turn comes and
    // the hub is the last to claim it.
    for (const qint32 id : {c1, c2})
        ASSERT_TRUE(db::GetAllCheminsReseaux(Concentrator(id), errors)) << errors.GetString().toStdString();
    // The module the concentrators loaded is not read again for the hub: its batch names only the
    // module that the hub alone reaches. The hub's rows are read once, before the modules they name.
    QList<QVariantList> bound;
    DatabaseConnection::SetStatementObserver(
        [&bound](const QString&, const QVariantList& values, bool query) {
            if (query) bound.append(values);
        });
    // The result is held in a variable so that the observer is removed before any assertion can
    // leave the test; it refers to the local list bound, which would be gone by then.
    const bool hubLoaded = db::GetAllCheminsReseaux(root, errors);
    DatabaseConnection::SetStatementObserver(nullptr);
    ASSERT_TRUE(hubLoaded) << errors.GetString().toStdString();
    const QVariantList ownOnly = {QStringLiteral("[%1]").arg(own)};
    // Three queries are expected: one bound to the hub's id, then two bound to the list of modules
    // still to be read. With an id of 42 for the hub's own module that list is the text "[42]"; M
    // is missing from it although path viaH ends on M.
    EXPECT_EQ(bound, QList<QVariantList>({{h}, ownOnly, ownOnly}));
    ASSERT_TRUE(db::GetAllCheminsReseaux(mdlFunctions::UnassignedConcentrator(), errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(display.shown.isEmpty());

    const auto modules = mdlFunctions::ModulesFinaux();
    EXPECT_EQ(modules->Count(), 4);
    const auto module = modules->ItemById(m);
    ASSERT_TRUE(module);
    EXPECT_EQ(Concentrator(c1)->CheminsReseaux->ItemById(viaC1)->GetEquipementFinalReal(), module);
    EXPECT_EQ(Concentrator(c2)->CheminsReseaux->ItemById(viaC2)->GetEquipementFinalReal(), module);
    EXPECT_EQ(root->CheminsReseaux->ItemById(viaH)->GetEquipementFinalReal(), module);
    EXPECT_EQ(module->ParentConcentrateur, root);
    ASSERT_TRUE(module->Materiels);
    // Three parents reach M, yet its one meter is there once; reading the meters again for each
    // parent would have repeated it.
    EXPECT_EQ(module->Materiels->Count(), 1);
    // One repeater object relays on both concentrators' paths.
    EXPECT_EQ(mdlFunctions::Repeteurs()->Count(), 1);
    EXPECT_EQ(
        Concentrator(c1)->CheminsReseaux->ItemById(viaC1)->CheminRepeteurs->ItemAt(1)->objEquipementReal(),
        Concentrator(c2)->CheminsReseaux->ItemById(viaC2)->CheminRepeteurs->ItemAt(1)->objEquipementReal());
    // The relaying module is the one its own parent holds, and keeps that parent.
    EXPECT_EQ(
        Concentrator(c2)->CheminsReseaux->ItemById(relayed)->CheminRepeteurs->ItemAt(1)->objEquipementReal(),
        modules->ItemById(relay));
    // C2 was loaded after C1 and uses this module as a relay, but being a hop does not change a
    // module's parent; only being the end of a path does.
    EXPECT_EQ(modules->ItemById(relay)->ParentConcentrateur, Concentrator(c1));
    EXPECT_EQ(modules->ItemById(behind)->ParentConcentrateur, Concentrator(c2));
    // Each device here lies on some stored path, so the collection exists but is empty.
    EXPECT_EQ(mdlFunctions::UnassignedConcentrator()->CheminsReseaux->Count(), 0);
}
