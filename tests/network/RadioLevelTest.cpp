// The two RSSI buttons against the simulated field: Gateway North (with Meter Vane straight below
// it) holds the levels it last heard its devices with, apart from the live levels a direct reading measures,
// so each button's values show which way they were read. What reaches the paths in the database and the
// refreshed list, a root hub read over the radio and not stored, a path that cannot be found, a silent
// device, and the radio-busy flag.
#include "ListsFixture.h"

#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeObjectFactory.h"

namespace liststest {
namespace {

const QString kPlant = QStringLiteral("00302A100009"); // behind Repeater Bridge, live level 170
const QString kFarm = QStringLiteral("00342A10000A");  // behind Bridge and Mill, live level 152

class RadioLevel : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(AddVanesToNorth());
        // Weak enough for the list to show them apart (strong levels all show full scale).
        ASSERT_TRUE(field->SetHeardLevel(kNorth, kVane, 20));
        ASSERT_TRUE(field->SetLevel(kVane, 30));
        ASSERT_TRUE(field->SetHeardLevel(kNorth, kPlant, 128));
        ASSERT_TRUE(field->SetHeardLevel(kNorth, kFarm, 112));
        TallNetworkGrids();
        Activate(QStringLiteral("Gateway North"));
        progress.treatments.clear();
    }
    void Activate(const QString& name)
    {
        colErreurs errors;
        tree->NodeClick(frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(Id(name))),
                        errors);
        ASSERT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    }
    void Click(const char* key)
    {
        toolbar->tlbModeNetwork_ButtonClick(frm->tlbModeNetwork->Button(QLatin1String(key)));
    }
    // The level stored on the module's path.
    double Stored(const QString& name)
    {
        return Scalar(QStringLiteral("SELECT CHR_RSSI_MF FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID = ?"),
                      {Param(adInteger, Id(name))})
            .toDouble();
    }
    // The level the list shows (scaled for display).
    QString Listed(const QString& name) const
    {
        return Cell(frm->msgFlowMetersAffectes, name, QStringLiteral("EQP_RSSI"));
    }
    // The readings started, by the progress window's name.
    QStringList Reads() const { return progress.Names().filter(QStringLiteral("Read RSSI")); }
};

TEST_F(RadioLevel, EachButtonReadsTheMarkedDevicesItsWayAndStoresTheirLevels)
{
    const QStringList marked = {QStringLiteral("Meter Plant"), QStringLiteral("Meter Farm"),
                                QStringLiteral("Meter Vane")};
    struct Case
    {
        const char* key;
        double plant, farm, vane;
    };
    // The concentrator's held levels, then the live ones.
    const Case cases[] = {{"cmdRSSIConcentrateur", 128, 112, 20}, {"cmdRSSIEquipement", 170, 152, 30}};
    // The list shows the level of the first hop: the vane's own, the relay's for the others.
    QStringList listed = {Listed(QStringLiteral("Meter Vane"))};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (Marked(frm->msgFlowMetersAffectes).isEmpty()) ClickRows(frm->msgFlowMetersAffectes, marked);
        ASSERT_EQ(Marked(frm->msgFlowMetersAffectes).size(), 3);
        ASSERT_TRUE(Enabled(frm->tlbModeNetwork, c.key));
        Press(frm->tlbModeNetwork, c.key);
        EXPECT_EQ(Shown(), QStringList());
        EXPECT_EQ(Stored(QStringLiteral("Meter Plant")), c.plant);
        EXPECT_EQ(Stored(QStringLiteral("Meter Farm")), c.farm);
        EXPECT_EQ(Stored(QStringLiteral("Meter Vane")), c.vane);
        // The refreshed list shows the new level.
        const QString shown = Listed(QStringLiteral("Meter Vane"));
        EXPECT_FALSE(listed.contains(shown)) << shown.toStdString();
        listed.append(shown);
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
    }
    EXPECT_EQ(Reads(), QStringList(2, QStringLiteral("Read RSSI")));
}

TEST_F(RadioLevel, AConcentratorWithoutMarkedRowReadsNothing)
{
    const double before = Stored(QStringLiteral("Meter Plant"));
    colErreurs errors;
    EXPECT_TRUE(toolbar->cmdTestRSSIClick(true, true, errors));
    EXPECT_TRUE(toolbar->cmdTestRSSIClick(false, false, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(Reads(), QStringList());
    EXPECT_EQ(Stored(QStringLiteral("Meter Plant")), before);
}

TEST_F(RadioLevel, ARootHubWithoutSelectionIsReadOverTheRadioAndNotStored)
{
    Activate(QStringLiteral("Root hub"));
    // Any write would be refused and shown.
    for (const char* table :
         {"EQUIPEMENTS", "NODARRAS", "CHEMIN_RESEAU", "CHEMIN_REPETEUR", "MODULES_FINAUX"})
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            FailOn(QStringLiteral("keep_%1_%2").arg(QLatin1String(table), QLatin1String(event)),
                   QStringLiteral("BEFORE ") + QLatin1String(event), QLatin1String(table));
    Click("cmdRSSIConcentrateur");
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Reads(), QStringList({"Read RSSI"}));
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(RadioLevel, APathThatCannotBeFoundEndsTheListAfterTheDevicesBefore)
{
    const QStringList three = {QStringLiteral("Meter Plant"), QStringLiteral("Meter Farm"),
                               QStringLiteral("Cellar")};
    ClickRows(frm->msgFlowMetersAffectes, three);
    const QStringList order = Marked(frm->msgFlowMetersAffectes);
    ASSERT_EQ(order.size(), 3);
    // The second marked module's path is gone from the concentrator's paths in memory.
    const auto north = mdlFunctions::Concentrateurs()->ItemById(Id(QStringLiteral("Gateway North")));
    const qint32 second = Id(order.at(1));
    for (const auto& path : north->CheminsReseaux->NewEnum())
        if (path->EquipementFinal() && path->EquipementFinal()->lngEquipementId == second)
            north->CheminsReseaux->Remove(mdlCollectionsFunctions::MakeCollectionKey(path->intChrId));
    const double third = Stored(order.at(2));

    colErreurs errors;
    EXPECT_FALSE(toolbar->cmdTestRSSIClick(false, false, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("GetCheminReseauForEquipements"));
    EXPECT_EQ(Reads(), QStringList({"Read RSSI"})) << "the first device was read";
    EXPECT_EQ(Stored(order.at(0)), order.at(0) == QLatin1String("Meter Plant") ? 170 : 152);
    EXPECT_EQ(Stored(order.at(2)), third);
}

TEST_F(RadioLevel, ASilentDeviceIsShownOnceAndTheRadioIsFreeAfterwards)
{
    ASSERT_TRUE(field->SetSilent(kFarm, true));
    ClickRows(frm->msgFlowMetersAffectes, {QStringLiteral("Meter Plant"), QStringLiteral("Meter Farm")});
    Press(frm->tlbModeNetwork, "cmdRSSIEquipement");
    ASSERT_EQ(errorWindow.shown.size(), 1);
    EXPECT_FALSE(errorWindow.shown.first().isEmpty());
    EXPECT_EQ(Stored(QStringLiteral("Meter Plant")), 170);
    EXPECT_FALSE(mdlGlobalVars::blnRadioBusy());
}

TEST_F(RadioLevel, WhileTheRadioIsHeldNothingHappensAndARunningPassIsWaitedFor)
{
    ClickRows(frm->msgFlowMetersAffectes, {QStringLiteral("Meter Plant")});
    mdlGlobalVars::blnRadioBusy() = true;
    Click("cmdRSSIEquipement");
    EXPECT_EQ(Shown(), QStringList());
    EXPECT_EQ(Reads(), QStringList());
    EXPECT_TRUE(mdlGlobalVars::blnRadioBusy()) << "the hold is another command's";
    mdlGlobalVars::blnRadioBusy() = false;

    auto factory = std::make_shared<testsupport::FakeObjectFactory>();
    factory->pollingLooks = 3;
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Rivlo) = factory;
    Click("cmdRSSIEquipement");
    EXPECT_EQ(factory->pollingLooks, 0) << "the pass was waited for";
    EXPECT_EQ(Reads(), QStringList({"Read RSSI"}));
    EXPECT_EQ(Stored(QStringLiteral("Meter Plant")), 170);
}

} // namespace
} // namespace liststest
