#include "NetworkFixture.h"

#include "model/clsCommune.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsStatutMateriel.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/colAccessLevels.h"
#include "model/colCommunes.h"
#include "model/colEmplacements.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colStatutsMateriel.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "platform/Vb.h"

namespace dbtest {

namespace {

class RecordingTreatment : public ProgressTreatment
{
public:
    explicit RecordingTreatment(std::shared_ptr<RecordedTreatment> record) : m_record(std::move(record)) {}
    bool StartTreatment(const QString& name) override
    {
        m_record->name = name;
        return true;
    }
    void InitPrgBar(qint32 steps) override { m_record->ranges.append(steps); }
    void IncTreatment() override { ++m_record->steps; }
    void EndTreatment() override { m_record->ended = true; }

private:
    std::shared_ptr<RecordedTreatment> m_record;
};

} // namespace

std::unique_ptr<ProgressTreatment> RecordingProgressDisplay::NewTreatment()
{
    treatments.append(std::make_shared<RecordedTreatment>());
    return std::make_unique<RecordingTreatment>(treatments.last());
}

void NetworkTest::SetUp()
{
    DatabaseTest::SetUp();
    ASSERT_TRUE(testsupport::registerLanguageModules());
    ASSERT_TRUE(Open());
    ProgressDisplaySeam::install(&progress);
    mdlFunctions::CreateGlobalCollections();
    LoadReferenceLists();
}

void NetworkTest::TearDown()
{
    mdlFunctions::ReleaseGlobalCollections();
    mdlFunctions::AllModulesFinaux = nullptr;
    ProgressDisplaySeam::install(nullptr);
    DatabaseTest::TearDown();
}

void NetworkTest::LoadReferenceLists()
{
    mdlFunctions::Communes()->Add(1, QStringLiteral("Commune par defaut"));
    auto sector = std::make_shared<clsSecteur>();
    sector->lngSecteurId = 1;
    mdlFunctions::Secteurs()->Insert(sector);
    mdlFunctions::Statuts()->Add(1, QStringLiteral("En service"));
    mdlFunctions::Statuts()->Add(2, QStringLiteral("En maintenance"));
    mdlFunctions::StatutsMateriel()->Add(1, QStringLiteral("En service"));
    for (qint32 kind = 1; kind <= 4; ++kind)
        mdlFunctions::TypesEquipements()->Add(kind, QStringLiteral("kind %1").arg(kind));
    mdlFunctions::Tournees()->Add(1, QStringLiteral("Tournee par defaut"), false, QString(), QDateTime(),
                                  QString(), QDateTime());
    mdlFunctions::Emplacements()->Add(1, QStringLiteral("Emplacement par defaut"));
    mdlFunctions::AccessLevels()->Add(2, QStringLiteral("Indoors"), 0, 0);
    mdlFunctions::FamillesConcentrateur()->Add(1, QStringLiteral("Teloma"), QVariant());
    mdlFunctions::FamillesNodarras()->Add(1, QStringLiteral("Nodarra"), QVariant());
    mdlFunctions::FamillesRepeteur()->Add(1, QStringLiteral("Vocan"), QVariant());
    mdlFunctions::FamillesModFinaux()->Add(3, QStringLiteral("Rivlo"), QVariant());
}

qint32 NetworkTest::LastId(const QString& table, const QString& column)
{
    return Scalar(QStringLiteral("SELECT MAX(") + column + QStringLiteral(") FROM ") + table).toInt();
}

qint32 NetworkTest::AddEquipement(qint32 kind, const QString& address, const QString& name)
{
    Exec(
        QStringLiteral("INSERT INTO EQUIPEMENTS (EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, EQP_TRN_ID, "
                       "EQP_ADRESSE_RADIO, EQP_NOM) VALUES (1, ?, 1, 1, 1, ?, ?)"),
        {Param(adInteger, kind), Param(adChar, address), Param(adChar, name)});
    return LastId(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"));
}

qint32 NetworkTest::AddConcentrateur(const QString& address, const QString& name)
{
    const qint32 id = AddEquipement(1, address, name);
    Exec(QStringLiteral("INSERT INTO CONCENTRATEURS (CCR_EQP_ID, CCR_FMC_ID, CCR_MODE) VALUES (?, 1, 'SMS')"),
         {Param(adInteger, id)});
    return id;
}

qint32 NetworkTest::AddHub(const QString& address, const QString& name, const QVariant& role)
{
    const qint32 id = AddEquipement(4, address, name);
    Exec(QStringLiteral("INSERT INTO NODARRAS (NQZ_EQP_ID, NQZ_FMN_ID, NQZ_ROLE) VALUES (?, 1, ?)"),
         {Param(adInteger, id), Param(adInteger, role)});
    return id;
}

qint32 NetworkTest::AddRepeater(const QString& address, const QString& name)
{
    const qint32 id = AddEquipement(3, address, name);
    Exec(QStringLiteral("INSERT INTO REPETEURS (RPT_EQP_ID, RPT_FMR_ID) VALUES (?, 1)"),
         {Param(adInteger, id)});
    return id;
}

qint32 NetworkTest::AddModule(const QString& address, const QString& name)
{
    const qint32 id = AddEquipement(2, address, name);
    Exec(
        QStringLiteral("INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_EPL_ID, MFX_ACCESS_LEVEL_ID) "
                       "VALUES (?, 3, 1, 2)"),
        {Param(adInteger, id)});
    return id;
}

void NetworkTest::AddMeter(qint32 module, const QString& index, const QString& reference,
                           const QString& viewer)
{
    Exec(QStringLiteral(
             "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID, ZQK_RADIO_ADDRESS) "
             "VALUES (?, ?, ?, 1, ?)"),
         {Param(adInteger, module), Param(adChar, index), Param(adChar, reference), Param(adChar, viewer)});
}

qint32 NetworkTest::AddPath(qint32 parent, qint32 endEquipment, double rssi, bool measured)
{
    Exec(QStringLiteral(
             "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF, CHR_RSSI_MAJ_MF) "
             "VALUES (?, ?, ?, ?)"),
         {Param(adInteger, parent), Param(adInteger, endEquipment ? QVariant(endEquipment) : vb::Null()),
          Param(adDouble, rssi), Param(adBoolean, measured)});
    return LastId(QStringLiteral("CHEMIN_RESEAU"), QStringLiteral("CHR_ID"));
}

void NetworkTest::AddHop(qint32 path, qint32 device, qint32 level, double rssi)
{
    Exec(QStringLiteral(
             "INSERT INTO CHEMIN_REPETEUR (CRP_EQP_ID, CRP_CHR_ID, CRP_NIVEAU, CRP_RSSI, CRP_RSSI_MAJ) "
             "VALUES (?, ?, ?, ?, 1)"),
         {Param(adInteger, device), Param(adInteger, path), Param(adInteger, level), Param(adDouble, rssi)});
}

QStringList NetworkTest::Descriptions(const colErreurs& errors) const
{
    QStringList texts;
    for (const auto& record : errors.NewEnum())
        texts.append(record->szDescription());
    return texts;
}

} // namespace dbtest
