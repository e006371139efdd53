// The RSSI test on the stored demo network with the program's frame engine: a root hub's paths
// read through the hub, the levels reaching the database through the path writers as the network
// tree's command stores them; pulse meters and hubs whose family needs their internal level asked
// for it by their frames first; a frame-driven pulse meter read with its index command.
#include "PulseMeterFixture.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFunctionsNetworkEditing.h"
#include "model/clsCheminReseau.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "radio/mdlVyxComRSSI.h"
#include "support/FakeProgressDisplay.h"
#include "support/TestEnvironment.h"

namespace frametest {
namespace {

const QString kRootHub = QStringLiteral("001C3B000201");
const QString kRelayHub = QStringLiteral("00553B000202");
const QString kQuay = QStringLiteral("00672A100014");
const QString kDock = QStringLiteral("00222A100015");

// The root hub with its paths loaded, as the network tree loads them before the test.
std::shared_ptr<clsNodarraDB> StoredHub(const QString& address)
{
    for (const auto& hub : mdlFunctions::Nodarras()->NewEnum()) {
        if (hub->strAdresseRadio() != address) continue;
        colErreurs errors;
        EXPECT_TRUE(mdlDatabaseFunctions::GetAllCheminsReseaux(hub, errors))
            << errors.GetString().toStdString();
        return hub;
    }
    ADD_FAILURE() << "no root hub " << address.toStdString();
    return nullptr;
}

// The relay hub on one of the root's paths.
std::shared_ptr<clsNodarraDB> RelayHubOf(const clsNodarraDB& root, const QString& address)
{
    for (const auto& path : root.CheminsReseaux->NewEnum())
        for (const auto& hop :
             path->CheminRepeteurs ? path->CheminRepeteurs->NewEnum() : QList<CheminRepeteurRef>())
            if (const auto hub = mdlLorvane::AsNodarraDB(hop->objEquipementReal()))
                if (hub->strAdresseRadio() == address) return hub;
    ADD_FAILURE() << "no path through the hub " << address.toStdString();
    return nullptr;
}

template <typename Family> std::shared_ptr<Family> NeedingInternalRSSI()
{
    auto family = std::make_shared<Family>();
    family->colParams = std::make_shared<typename decltype(family->colParams)::element_type>();
    EXPECT_TRUE(family->colParams->Add(1, QStringLiteral("Constant RSSI"), QStringLiteral("RSSICONST"),
                                       QStringLiteral("Bool\u00e9en"), true));
    return family;
}

class RSSIOnStoredNetwork : public PulseMeterTest
{
protected:
    void SetUp() override
    {
        PulseMeterTest::SetUp();
        mdlFunctions::UseRepeaters = true;
    }
    void TearDown() override
    {
        mdlFunctions::UseRepeaters = true;
        PulseMeterTest::TearDown();
    }

    // The stored level of the path that ends at the device.
    QVariant StoredLevel(const QString& address)
    {
        return Scalar(QStringLiteral("SELECT CHR_RSSI_MF FROM CHEMIN_RESEAU INNER JOIN EQUIPEMENTS ON "
                                     "CHR_MFX_EQP_ID = EQP_ID WHERE EQP_ADRESSE_RADIO = ?"),
                      {Param(adChar, address)});
    }

    testsupport::FakeProgressTreatment treatment;
    colErreurs errors;
};

TEST_F(RSSIOnStoredNetwork, ARootHubsLevelsReachTheStoredPaths)
{
    const auto root = StoredHub(kRootHub);
    ASSERT_TRUE(root && root->CheminsReseaux);
    ObjectRef equipment = root;
    EXPECT_TRUE(mdlVyxCom::ReadRSSIValues(treatment, equipment, root->CheminsReseaux, errors))
        << errors.GetString().toStdString();
    // One call per route: the hub's own devices, then those behind the relay hub.
    QStringList calls;
    for (const drivers::DeviceRequest& request : link->requests) {
        EXPECT_EQ(request.address, kRootHub);
        EXPECT_EQ(request.operation, QStringLiteral("GetRSSIValues"));
        calls.append(request.request);
    }
    EXPECT_EQ(calls.size(), 2) << calls.join('\n').toStdString();
    // As the network tree's command stores them.
    for (const CheminReseauRef& path : root->CheminsReseaux->NewEnum())
        EXPECT_TRUE(mdlFunctions::ApplyRSSiChange(root, path, errors)) << errors.GetString().toStdString();
    const struct
    {
        QString address;
        double level;
    } rows[] = {{kNBX2, 173}, {kQuay, 159}, {kDock, 137}};
    for (const auto& row : rows)
        EXPECT_EQ(StoredLevel(row.address).toDouble(), row.level) << row.address.toStdString();
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(RSSIOnStoredNetwork, TheInternalLevelIsAskedByItsFrameBeforeTheLevel)
{
    // A plain pulse meter and a relay hub whose families need the internal level.
    const auto church = Module(kPlain2);
    church->FamilleHardware = NeedingInternalRSSI<clsFamilleModFinaux>();
    church->blnIntRSSIMaj = false;
    const auto root = StoredHub(kRootHub);
    ASSERT_TRUE(root && root->CheminsReseaux);
    const auto relayHub = RelayHubOf(*root, kRelayHub);
    ASSERT_TRUE(relayHub);
    relayHub->FamilleHardware = NeedingInternalRSSI<clsFamilleNodarra>();
    relayHub->blnIntRSSIMaj = false;

    auto churchPath = std::make_shared<clsCheminReseau>();
    churchPath->setEquipementFinal(church);
    auto hubPath = std::make_shared<clsCheminReseau>();
    hubPath->setEquipementFinal(relayHub);
    auto paths = std::make_shared<colCheminReseaux>();
    paths->InsertWithOutKey(churchPath);
    paths->InsertWithOutKey(hubPath);
    field->ClearModemCalls();
    EXPECT_TRUE(mdlVyxCom::ReadEquipementRSSIValues(treatment, nullptr, paths, errors))
        << errors.GetString().toStdString();

    QStringList frames;
    for (const drivers::ModemCall& call : field->ModemCalls())
        if (call.operation == QLatin1String("RadioExchange"))
            frames.append(call.arguments.value(0).toString() + QLatin1Char(' ') +
                          call.arguments.value(1).toString());
    EXPECT_EQ(frames, (QStringList{kPlain2 + " 1001A501", kRelayHub + " 20"}));
    QStringList requests;
    for (const drivers::DeviceRequest& request : link->requests)
        requests.append(request.driver + QLatin1Char('.') + request.operation + QLatin1Char(' ') +
                        request.address);
    EXPECT_EQ(requests, (QStringList{"Rivlo.GetRSSI " + kPlain2, "Nodarra.GetRSSI " + kRelayHub}));

    EXPECT_EQ(church->sinInterRSSI, 142.0f);
    EXPECT_TRUE(church->blnIntRSSIMaj);
    EXPECT_FALSE(church->strDateRSSIMAJ.isEmpty());
    EXPECT_EQ(churchPath->sinRSSIMf, 184.0f);
    EXPECT_EQ(church->sinRSSI, 184.0f);
    EXPECT_EQ(relayHub->sinInterRSSI, 147.0f);
    EXPECT_TRUE(relayHub->blnIntRSSIMaj);
    EXPECT_TRUE(relayHub->blnHasChanged);
    EXPECT_EQ(hubPath->sinRSSIMf, 163.0f);

    // Read once, the internal level is not asked again; a device whose internal level reads 0 has
    // no valid level.
    field->ClearModemCalls();
    errors.RemoveAll();
    EXPECT_TRUE(mdlVyxCom::ReadEquipementRSSIValues(treatment, nullptr, paths, errors));
    EXPECT_TRUE(field->ModemCalls().isEmpty());
    ASSERT_TRUE(field->SetHeld(kRelayHub, QStringLiteral("InternalRSSI"), QStringLiteral("0")));
    relayHub->blnIntRSSIMaj = false;
    EXPECT_TRUE(mdlVyxCom::ReadEquipementRSSIValues(treatment, nullptr, paths, errors));
    EXPECT_EQ(relayHub->sinInterRSSI, 0.0f);
    EXPECT_EQ(hubPath->sinRSSIMf, 0.0f);
    EXPECT_TRUE(hubPath->blnRSSIMajMf);
}

TEST_F(RSSIOnStoredNetwork, AnInternalLevelTheDeviceDoesNotGiveIsRecordedAndTheLoopGoesOn)
{
    const auto church = Module(kPlain2);
    church->FamilleHardware = NeedingInternalRSSI<clsFamilleModFinaux>();
    church->blnIntRSSIMaj = false; // the network stores the level the field gave: it is read again
    ASSERT_TRUE(field->AnswerOnce(kPlain2, QStringLiteral("9001A5014B00")));
    auto first = std::make_shared<clsCheminReseau>();
    first->setEquipementFinal(church);
    auto paths = std::make_shared<colCheminReseaux>();
    paths->InsertWithOutKey(first);
    EXPECT_FALSE(mdlVyxCom::ReadEquipementRSSIValues(treatment, nullptr, paths, errors));
    ASSERT_EQ(errors.Count(), 1);
    const auto record = errors.Item(1);
    EXPECT_EQ(record->lNumErreur(), 666);
    EXPECT_EQ(record->szDescription(), QStringLiteral("Not able to read internal RSSI for the ") + kPlain2 +
                                           QStringLiteral(". Received response is not valid. ") +
                                           church->strNom);
    EXPECT_EQ(record->szFonction(), QStringLiteral("GetFlowMeterInternalRSSI('") + kPlain2 + "', '')");
    // No level read: 255 stored, which is no level.
    EXPECT_TRUE(first->blnRSSIMajMf);
    EXPECT_EQ(first->sinRSSIMf, 0.0f);
    EXPECT_FALSE(church->blnIntRSSIMaj);
}

TEST_F(RSSIOnStoredNetwork, AFrameDrivenPulseMeterIsReadWithItsIndexCommand)
{
    // An edition file without a "QoS" field gives no number: recorded, and the next path is read.
    const auto kepl = Module(kKEPL1);
    const auto church = Module(kPlain2);
    auto tower = std::make_shared<clsRepeteur>();
    tower->lngEquipementId = 990;
    tower->setStrAdresseRadio(QStringLiteral("00613C000303"));
    auto keplPath = std::make_shared<clsCheminReseau>();
    keplPath->setEquipementFinal(kepl);
    keplPath->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    ASSERT_TRUE(keplPath->CheminRepeteurs->Add(1, QString(), false, 0, tower));
    auto churchPath = std::make_shared<clsCheminReseau>();
    churchPath->setEquipementFinal(church);
    auto paths = std::make_shared<colCheminReseaux>();
    paths->InsertWithOutKey(keplPath);
    paths->InsertWithOutKey(churchPath);
    field->ClearModemCalls();
    EXPECT_TRUE(mdlVyxCom::ReadEquipementRSSIValues(treatment, nullptr, paths, errors));
    // The index command went to the module as a frame along the path's relay.
    ASSERT_FALSE(Frames().isEmpty());
    EXPECT_TRUE(Frames().first().startsWith(QLatin1String("20"))) << Frames().join(' ').toStdString();
    EXPECT_EQ(ModemCalls().first(), QStringLiteral("RadioExchange(path='0100613C000303')"));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Incorrect RSSI XML string format: ''! "));
    EXPECT_FALSE(keplPath->blnRSSIMajMf);
    EXPECT_EQ(churchPath->sinRSSIMf, 184.0f);
}

} // namespace
} // namespace frametest
