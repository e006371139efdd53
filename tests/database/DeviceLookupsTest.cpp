/*
 * Checks the lookups that read devices, their parents and their relays out of the stored network.
 * A test first writes rows with the Add helpers of the network fixture, then calls the database
 * functions and compares the objects they return. The module list is published through
 * mdlFunctions, and its parents are compared by identity with the shared concentrator and hub
 * collections, so LoadParents runs before LoadAllModulesFinaux. The path lookups need no such
 * loading: they start from a device object that carries just an id. Errors meant for the user are
 * collected in display.shown, which tells a quiet result from a failed one.
 */
#include "NetworkFixture.h"

#include "database/DatabaseCheminRepeteurs.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFinalModules.h"
#include "platform/Vb.h"
#include "support/InstalledSeam.h"

using dbtest::NetworkTest;
namespace db = mdlDatabaseFunctions;

class DeviceLookups : public NetworkTest
{
protected:
    // The order of the collection is kept, so a comparison with the result checks the order of the
    // modules as well as which ones are listed.
    static QStringList Names(const std::shared_ptr<colModulesFinaux>& modules)
    {
        QStringList names;
        for (const auto& module : modules->NewEnum())
            names.append(module->strNom);
        return names;
    }
    // The address is read from the equipment part that a repeater and a hub both have, so the
    // helper works for either kind of hop.
    static QStringList HopAddresses(const std::shared_ptr<ColCheminRepeteurs>& hops)
    {
        QStringList addresses;
        for (const auto& hop : hops->NewEnum())
            addresses.append(hop->objEquipement()->strAdresseRadio());
        return addresses;
    }
};

// Eight modules cover the ways into and out of the list. The five on a path with a parent id other
// than 0 are listed, even when that id belongs to no device; the one under parent 0 and the one
// without a path are left out. The filter then keeps a module when its name, its address or the
// reference of one of its meters contains the text, whatever the case.
TEST_F(DeviceLookups, TheListOfAllEndModulesHoldsTheAssignedOnesWithTheirParentsNarrowedByTheFilter)
{
    const qint32 concentrator = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 root = AddHub(QStringLiteral("011C000000A1"), QStringLiteral("H"), 1);
    // For the filter "ab" further down, this module matches by its name alone, the next by its
    // address alone and the third by its meter's "xaby" alone.
    const qint32 named = AddModule(QStringLiteral("036000000001"), QStringLiteral("LAB-3"));
    const qint32 addressed = AddModule(QStringLiteral("0360000000AB"), QStringLiteral("second"));
    const qint32 metered = AddModule(QStringLiteral("036000000003"), QStringLiteral("third"));
    AddMeter(metered, QStringLiteral("A"), QStringLiteral("xaby"));
    const qint32 other = AddModule(QStringLiteral("036000000004"), QStringLiteral("fourth"));
    const qint32 orphan = AddModule(QStringLiteral("036000000005"), QStringLiteral("orphan parent"));
    const qint32 unassigned = AddModule(QStringLiteral("036000000006"), QStringLiteral("under pseudo"));
    AddModule(QStringLiteral("036000000007"), QStringLiteral("no path"));
    AddPath(concentrator, named);
    AddPath(concentrator, addressed);
    AddPath(root, metered);
    AddPath(concentrator, other);
    // No device has the id 4242. The module is still listed, with a null parent.
    AddPath(4242, orphan);
    // Parent id 0 means unassigned, which keeps the module out of the list although it has a path
    // row.
    AddPath(0, unassigned);
    ASSERT_TRUE(LoadParents());

    ASSERT_TRUE(db::LoadAllModulesFinaux(QString()));
    const auto all = mdlFunctions::AllModulesFinaux();
    ASSERT_TRUE(all);
    EXPECT_EQ(Names(all),
              QStringList({QStringLiteral("LAB-3"), QStringLiteral("second"), QStringLiteral("third"),
                           QStringLiteral("fourth"), QStringLiteral("orphan parent")}));
    // Pointers are compared: the module must refer to the very object of the shared collection,
    // not to an equal copy.
    EXPECT_EQ(all->ItemById(named)->ParentConcentrateur,
              mdlFunctions::Concentrateurs()->ItemById(concentrator));
    EXPECT_EQ(all->ItemById(metered)->ParentConcentrateur, mdlFunctions::Nodarras()->ItemById(root));
    EXPECT_FALSE(all->ItemById(orphan)->ParentConcentrateur);
    ASSERT_TRUE(all->ItemById(metered)->Materiels);
    // Objects of their own, apart from the network tree's.
    EXPECT_EQ(mdlFunctions::ModulesFinaux()->Count(), 0);
    // The progress range is one more than the number of rows read: five rows give the range 6 and
    // five steps.
    const auto& shown = *progress.treatments.last();
    EXPECT_EQ(shown.name, mdlResources::GetResString(6));
    EXPECT_EQ(shown.ranges, QList<qint32>({6}));
    EXPECT_EQ(shown.steps, 5);
    EXPECT_TRUE(shown.ended);

    ASSERT_TRUE(db::LoadAllModulesFinaux(QStringLiteral("ab")));
    // A new load publishes a new collection. The old one is still held by `all`, so the two
    // addresses cannot coincide by reuse of memory.
    EXPECT_NE(mdlFunctions::AllModulesFinaux(), all);
    EXPECT_EQ(Names(mdlFunctions::AllModulesFinaux()),
              QStringList({QStringLiteral("LAB-3"), QStringLiteral("second"), QStringLiteral("third")}));
    EXPECT_TRUE(display.shown.isEmpty());
}

// A join of modules with their paths gives one row for each parent, here three for each module.
// The loader has to fold them into one object without repeating its meters, with and without a
// filter.
TEST_F(DeviceLookups, AModuleJoinedToSeveralParentsIsListedOnceWithTheParentOfItsLastRow)
{
    const qint32 first = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 second = AddConcentrateur(QStringLiteral("010000000C02"), QStringLiteral("C2"));
    const qint32 root = AddHub(QStringLiteral("011C000000A1"), QStringLiteral("H"), 1);
    const qint32 module = AddModule(QStringLiteral("036000000001"), QStringLiteral("twice"));
    // One meter seen through three parent rows must still count as one at the end.
    AddMeter(module, QStringLiteral("A"), QStringLiteral("meter"));
    // A module that cannot be read stays out however many parents it has.
    const qint32 broken = AddModule(QStringLiteral("036000000002"), QStringLiteral("broken twice"));
    // A bucket count of 7 makes the module unreadable. Its rows still come back from the query and
    // still count in the progress.
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_NB_TOU_BUCKETS=7 WHERE MFX_EQP_ID=?"),
         {Param(adInteger, broken)});
    // The root hub's path is stored first although its id is the highest of the three. If the rows
    // came in the order of the paths, the last parent would be the second concentrator, and the
    // check below would fail.
    for (const qint32 id : {module, broken}) {
        AddPath(root, id);
        AddPath(first, id);
        AddPath(second, id);
    }
    ASSERT_TRUE(LoadParents());
    // The text "twice" is in both names, so the filtered load reads the same rows as the
    // unfiltered one and the same numbers hold for both.
    for (const QString& filter : {QString(), QStringLiteral("twice")}) {
        ASSERT_TRUE(db::LoadAllModulesFinaux(filter)) << filter.toStdString();
        const auto all = mdlFunctions::AllModulesFinaux();
        EXPECT_EQ(Names(all), QStringList({QStringLiteral("twice")})) << filter.toStdString();
        // The rows come grouped by module and parent id: the root hub's is the last.
        EXPECT_EQ(all->ItemById(module)->ParentConcentrateur, mdlFunctions::Nodarras()->ItemById(root));
        ASSERT_TRUE(all->ItemById(module)->Materiels);
        EXPECT_EQ(all->ItemById(module)->Materiels->Count(), 1);
        // Two modules with three parents each make six rows, hence the range 7 and six steps. The
        // unreadable module's rows are among them.
        EXPECT_EQ(progress.treatments.last()->ranges, QList<qint32>({7}));
        EXPECT_EQ(progress.treatments.last()->steps, 6);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

// Follows one path of two relays from its stored rows to the hop objects and on to the text given
// to the driver. On the way it asks for the path to a relay itself and to a repeater that is on no
// path.
TEST_F(DeviceLookups, TheHopsToADeviceGiveTheRepeaterPathTextOfItsDriverCalls)
{
    const qint32 concentrator = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 near = AddRepeater(QStringLiteral("0315000000A1"), QStringLiteral("near"));
    const qint32 far = AddHub(QStringLiteral("011c000000b2"), QStringLiteral("far"), 0);
    const qint32 module = AddModule(QStringLiteral("036000000001"), QStringLiteral("m"));
    const qint32 path = AddPath(concentrator, module);
    // The far hop is stored before the near one, so the order near, far in the text cannot come
    // from the order of insertion. The two strengths fix the rounding: 52.5 must give 52, where
    // rounding halves up gives 53, and 53.5 must give 54, where cutting off gives 53.
    AddHop(path, far, 2, 53.5);
    AddHop(path, near, 1, 52.5);
    const qint32 lonely = AddRepeater(QStringLiteral("0315000000C3"), QStringLiteral("lonely"));

    auto probe = std::make_shared<clsModuleFinal>();
    probe->lngEquipementId = module;
    const auto hops = db::getCheminRepeteurs(probe);
    ASSERT_TRUE(hops);
    ASSERT_EQ(hops->Count(), 2);
    // Hops come in the provider's order; each carries its level.
    const auto nearHop = hops->GetCheminRepeteurByIdEquipement(near);
    const auto farHop = hops->GetCheminRepeteurByIdEquipement(far);
    ASSERT_TRUE(nearHop && farHop);
    EXPECT_EQ(nearHop->sinRSSI, 52.0f); // halves to even
    EXPECT_EQ(farHop->sinRSSI, 54.0f);
    EXPECT_EQ(nearHop->intNiveau, 1);
    EXPECT_EQ(farHop->intNiveau, 2);
    EXPECT_TRUE(nearHop->blnRSSiMAJ);
    // The real object of a hop has the class of its device, so code that needs the repeater or the
    // hub itself can cast to it.
    EXPECT_TRUE(std::dynamic_pointer_cast<clsRepeteur>(nearHop->objEquipementReal()));
    EXPECT_TRUE(std::dynamic_pointer_cast<clsNodarraDB>(farHop->objEquipementReal()));

    auto relay = clsNodarraDB::Create();
    relay->Equipement()->lngEquipementId = far;
    // The path to a device that relays for others ends before that device: the far hub is at level
    // 2 of the module's path, so what leads to it is the hop at level 1.
    const auto toRelay = db::getCheminRepeteurs(relay->Equipement());
    ASSERT_TRUE(toRelay);
    EXPECT_EQ(HopAddresses(toRelay), QStringList({QStringLiteral("0315000000A1")}));
    auto free = std::make_shared<clsRepeteur>();
    free->lngEquipementId = lonely;
    // A repeater on no path gets an empty collection. A module on no path gets null instead, as
    // the batch test below shows.
    const auto none = db::getCheminRepeteurs(free);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Count(), 0);

    // The source is declared before the guard that installs it, so it is destroyed after the guard
    // and outlives its installation.
    DatabaseCheminRepeteurs source;
    testsupport::InstalledSeam<CheminRepeteursSource> installed(&source);
    mdlFunctions::UseRepeaters = true;
    QString text;
    EXPECT_TRUE(mdlFinalModules::InitializeCheminsRepeteur(probe, text));
    // Two hops give the prefix 02, followed by the addresses in the order of their levels. The
    // hub's address keeps the lower case it was stored with.
    EXPECT_EQ(text, QStringLiteral("02") + QStringLiteral("0315000000A1") + QStringLiteral("011c000000b2"));
    EXPECT_TRUE(display.shown.isEmpty());
}

// The path text of a module: one on no stored path gives False and keeps its text, so a pass leaves
// it out instead of polling it directly; a module under its parent without relay gets the empty text.
TEST_F(DeviceLookups, AModuleOnNoStoredPathHasNoRepeaterPathText)
{
    const qint32 concentrator = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 direct = AddModule(QStringLiteral("036000000001"), QStringLiteral("direct"));
    AddPath(concentrator, direct);
    const qint32 loose = AddModule(QStringLiteral("036000000002"), QStringLiteral("loose"));
    DatabaseCheminRepeteurs source;
    testsupport::InstalledSeam<CheminRepeteursSource> installed(&source);
    mdlFunctions::UseRepeaters = true;
    const struct
    {
        qint32 module;
        bool result;
        QString text;
    } cases[] = {
        {direct, true, QString()},
        {loose, false, QStringLiteral("before")},
    };
    for (const auto& row : cases) {
        auto probe = std::make_shared<clsModuleFinal>();
        probe->lngEquipementId = row.module;
        // The starting text tells an emptied result from an untouched one: the direct module must
        // replace "before" with an empty text, the loose one must leave it.
        QString text = QStringLiteral("before");
        EXPECT_EQ(mdlFinalModules::InitializeCheminsRepeteur(probe, text), row.result) << row.module;
        EXPECT_EQ(text, row.text) << row.module;
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

// Whether a module is on some stored path, told in a batch without reading the path: what the
// path read refuses for being on none; outside a batch the source cannot tell.
TEST_F(DeviceLookups, InABatchOneReadTellsWhichModulesAreOnAStoredPath)
{
    const qint32 concentrator = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 direct = AddModule(QStringLiteral("036000000001"), QStringLiteral("direct"));
    AddPath(concentrator, direct);
    const qint32 loose = AddModule(QStringLiteral("036000000002"), QStringLiteral("loose"));
    DatabaseCheminRepeteurs source;
    using OnPath = CheminRepeteursSource::OnPath;
    // Each question gets a fresh object with nothing but the id, so no answer can be left over in
    // the object from an earlier question.
    const auto probe = [](qint32 id) {
        auto module = std::make_shared<clsModuleFinal>();
        module->lngEquipementId = id;
        return module;
    };
    EXPECT_EQ(source.IsOnStoredPath(probe(direct)), OnPath::Unknown);
    source.BeginBatch();
    const struct
    {
        qint32 module;
        OnPath onPath;
        bool pathRead;
    } cases[] = {{direct, OnPath::Yes, true}, {loose, OnPath::No, false}};
    for (const auto& row : cases) {
        EXPECT_EQ(source.IsOnStoredPath(probe(row.module)), row.onPath) << row.module;
        // The path read must agree with the batch answer: Yes goes with a collection, even one
        // without hops, and No goes with null.
        EXPECT_EQ(source.getCheminRepeteurs(probe(row.module)) != nullptr, row.pathRead) << row.module;
    }
    // The id belongs to a module that is on a path, but the object is a repeater. The answer is
    // Unknown, so the class of the object counts and not just its id.
    auto relay = std::make_shared<clsRepeteur>();
    relay->lngEquipementId = direct;
    EXPECT_EQ(source.IsOnStoredPath(relay), OnPath::Unknown);
    source.EndBatch();
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(DeviceLookups, AHopWhoseDeviceNoLoaderKnowsShowsItsErrorsAndGivesNothing)
{
    const qint32 concentrator = AddConcentrateur(QStringLiteral("010000000C01"), QStringLiteral("C1"));
    const qint32 module = AddModule(QStringLiteral("036000000001"), QStringLiteral("m"));
    // The hop row can be stored although no device has the id 99999; the failure comes when the
    // path is read.
    AddHop(AddPath(concentrator, module), 99999, 1);
    auto probe = std::make_shared<clsModuleFinal>();
    probe->lngEquipementId = module;
    // One unknown hop makes the whole result null rather than a path with a relay missing, and the
    // user sees a single error for it.
    EXPECT_FALSE(db::getCheminRepeteurs(probe));
    EXPECT_EQ(display.shown.size(), 1);
}

TEST_F(DeviceLookups, SingleQuestionsOnTheStoredNetwork)
{
    const qint32 first = AddConcentrateur(QStringLiteral("01AABBCCDD01"), QStringLiteral("O'Brien"));
    const qint32 second = AddConcentrateur(QStringLiteral("01AABBCCDD02"), QStringLiteral("second"));
    Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_ID_TQ=?, CCR_NUM_GSM=? WHERE CCR_EQP_ID=?"),
         {Param(adChar, QStringLiteral("TQ-7")), Param(adChar, QStringLiteral("+3361")),
          Param(adInteger, first)});
    Exec(QStringLiteral("UPDATE CONCENTRATEURS SET CCR_ID_TQ=?, CCR_NUM_GSM=? WHERE CCR_EQP_ID=?"),
         {Param(adChar, QStringLiteral("TQ-9")), Param(adChar, QStringLiteral("+3362")),
          Param(adInteger, second)});

    // An empty address counts as existing, and letter case does not matter. The text with quotes
    // is compared as a plain value and matches no address.
    struct Address
    {
        QString address;
        bool exists;
    };
    for (const Address& row : QList<Address>{{QString(), true},
                                             {QStringLiteral("01AABBCCDD01"), true},
                                             {QStringLiteral("01aabbccdd02"), true},
                                             {QStringLiteral("01AABBCCDD03"), false},
                                             {QStringLiteral("' OR ''='"), false}}) {
        colErreurs errors;
        // The flag starts as the opposite of what is expected, so a call that returns True without
        // setting it is caught.
        bool exists = !row.exists;
        EXPECT_TRUE(db::CheckIfExistAdresseRadio(row.address, exists, errors)) << row.address.toStdString();
        EXPECT_EQ(exists, row.exists) << row.address.toStdString();
    }

    // The device whose id is given is left out of the search, so it may keep its own identifier.
    // Id 0 is no stored device and leaves nobody out, so TQ-7 is then already taken.
    EXPECT_TRUE(db::IDTelomaUnique(first, QStringLiteral("TQ-7")));
    EXPECT_FALSE(db::IDTelomaUnique(first, QStringLiteral("TQ-9")));
    EXPECT_FALSE(db::IDTelomaUnique(0, QStringLiteral("TQ-7")));
    EXPECT_TRUE(db::Teloma_GSM_Number_IsUnique(second, QStringLiteral("+3362")));
    EXPECT_FALSE(db::Teloma_GSM_Number_IsUnique(second, QStringLiteral("+3361")));

    colErreurs errors;
    EXPECT_EQ(db::getMaterielsNumber(errors), 0);
    AddMeter(AddModule(QStringLiteral("036000000001"), QStringLiteral("m")), QStringLiteral("A"),
             QStringLiteral("r"));
    EXPECT_EQ(db::getMaterielsNumber(errors), 1);

    // The starting values are ones the stored row does not hold, so the failed lookup can be shown
    // to leave its outputs alone. The same variables then receive the values of the lookup that
    // succeeds.
    qint32 id = -1, sector = -1, kind = -1, town = -1, status = -1, round = -1;
    QString name = QStringLiteral("unchanged");
    EXPECT_FALSE(db::GetEquipementByAdresseRadio(QStringLiteral("01AABBCCDD09"), id, sector, kind, town,
                                                 status, round, name));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(name, QStringLiteral("unchanged"));
    vb::Err err;
    ASSERT_TRUE(db::GetEquipementByAdresseRadio(QStringLiteral("01AABBCCDD01"), id, sector, kind, town,
                                                status, round, name, &err));
    EXPECT_EQ(QList<qint32>({id, sector, kind, town, status, round}), QList<qint32>({first, 1, 1, 1, 1, 1}));
    EXPECT_EQ(name, QStringLiteral("O'Brien"));
    EXPECT_FALSE(err);
    EXPECT_EQ(errors.Count(), 0);
}
