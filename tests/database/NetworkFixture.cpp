/*
 * Prepares a database and the global collections for the network tests and offers helpers that
 * insert devices directly with SQL, bypassing the writers under test. SetUp opens the database,
 * creates the global collections and then fills the reference lists; TearDown releases them again.
 * The Add helpers write a general row to EQUIPEMENTS first and then the row of the particular
 * kind, linked by the id just assigned. The fixed ids in those statements match the entries of
 * LoadReferenceLists. The free functions turn loaded objects into text for comparison.
 */
#include "NetworkFixture.h"

#include "database/mdlDatabaseFunctionsNetwork.h"

#include "model/clsCommune.h"
#include "model/clsEmplacement.h"
#include "model/clsEquipement.h"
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

// The order matters: the reference lists live in the global collections, so these must be created
// before they are filled. A failed ASSERT leaves this function at once, before the collections
// exist.
void NetworkTest::SetUp()
{
    DatabaseTest::SetUp();
    ASSERT_TRUE(testsupport::registerLanguageModules());
    ASSERT_TRUE(Open());
    mdlFunctions::CreateGlobalCollections();
    LoadReferenceLists();
}

// The collections are global and would otherwise carry over into the next test. AllModulesFinaux
// is reset by a separate step, and both happen before the base class takes its part down.
void NetworkTest::TearDown()
{
    mdlFunctions::ReleaseGlobalCollections();
    mdlFunctions::AllModulesFinaux = nullptr;
    DatabaseTest::TearDown();
}

// The ids here and in the INSERT statements below belong together: module rows refer to family 3,
// location 1 and access level 2, and the other fixed references use 1. Change one side and the
// loaders would look for entries that are not there.
void NetworkTest::LoadReferenceLists()
{
    mdlFunctions::Communes()->Add(1, QStringLiteral("Commune par defaut"));
    auto sector = std::make_shared<clsSecteur>();
    sector->lngSecteurId = 1;
    mdlFunctions::Secteurs()->Insert(sector);
    mdlFunctions::Statuts()->Add(1, QStringLiteral("En service"));
    mdlFunctions::Statuts()->Add(2, QStringLiteral("En maintenance"));
    mdlFunctions::StatutsMateriel()->Add(1, QStringLiteral("En service"));
    // The kinds match the first argument given to AddEquipement: 1 for a concentrator, 2 for a
    // module, 3 for a repeater and 4 for a hub.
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

// Hubs are loaded only after the concentrators have loaded successfully. A failure is recorded
// with its error text right here, and the returned bool lets the test stop as well.
bool NetworkTest::LoadParents()
{
    colErreurs errors;
    const bool ok =
        mdlDatabaseFunctions::GetAllConcentrateurs(errors) && mdlDatabaseFunctions::GetAllNodarras(errors);
    if (!ok) ADD_FAILURE() << errors.GetString().toStdString();
    return ok;
}

// Gives the id of the row just inserted, provided that ids rise and nothing else inserts in
// between. For an empty table MAX yields NULL, which becomes 0. Names cannot be bound as
// parameters, so table and column are joined into the text.
qint32 NetworkTest::LastId(const QString& table, const QString& column)
{
    return Scalar(QStringLiteral("SELECT MAX(") + column + QStringLiteral(") FROM ") + table).toInt();
}

// Returns the new EQP_ID, which callers need as the key of the second row. Called by itself it
// leaves a device without a row of its kind.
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

// The role is a QVariant so that it can also carry no value.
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

// The module must already have been added, as its id is stored as the link. Columns not named here
// keep the defaults of the table.
void NetworkTest::AddMeter(qint32 module, const QString& index, const QString& reference,
                           const QString& viewer)
{
    Exec(QStringLiteral(
             "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID, ZQK_RADIO_ADDRESS) "
             "VALUES (?, ?, ?, 1, ?)"),
         {Param(adInteger, module), Param(adChar, index), Param(adChar, reference), Param(adChar, viewer)});
}

QStringList NetworkTest::Descriptions(const colErreurs& errors) const
{
    QStringList texts;
    for (const auto& record : errors.NewEnum())
        texts.append(record->szDescription());
    return texts;
}

// Shows the identity of an object, not its content. The text is useful for comparisons within one
// run, as addresses differ between runs.
QString PointerText(const void* p)
{
    return p ? QString::number(quintptr(p), 16) : QStringLiteral("none");
}

// Two loads give equal lists only if the plain values agree and the linked sector, type, town,
// status and round are the very same shared objects; equal copies would differ. A new field of
// clsEquipement must be added here, or differences in it go unnoticed.
QStringList DescribeEquipement(const clsEquipement& e)
{
    return {QString::number(e.lngEquipementId),
            PointerText(e.Secteur.get()),
            PointerText(e.TypeEquipement.get()),
            PointerText(e.Commune.get()),
            PointerText(e.Statut.get()),
            PointerText(e.Tournee.get()),
            e.strAdresseRadio(),
            e.strNom,
            e.strNumeroVoie,
            e.strAdresse,
            e.strCodePostal,
            e.strXGPS(),
            e.strYGPS(),
            e.strCommentaire,
            e.strDateCreation,
            e.strDateModification,
            e.strUserCreateur,
            e.strUserModificateur,
            QString::number(e.blnSdpInitSearch),
            QString::number(e.intSdpFMinQoS),
            QString::number(e.intSdpFMaxTry),
            QString::number(e.intSdpFRssiStep),
            QString::number(e.intSdpUMinQoS),
            QString::number(e.intSdpUMaxTry),
            QString::number(e.intSdpURssiStep),
            QString::number(e.intSdpMaxHop),
            QString::number(e.intSdpMaxRoutDev),
            QString::number(e.intSdpChkAlivePer),
            e.strSdpClsDevice,
            QString::number(e.blnSdpMaJ),
            e.strSdpDateMaJ};
}

} // namespace dbtest
