// frmNodarra: OK. It confirms a change of status, checks the entries, refuses an address that
// another device carries, records a replaced address in the history, copies the controls into the
// hub record, clears the radio levels of the hub's path when the hub goes into maintenance or gets
// a new address, and raises evtCloseWindow; the main window's handler stores the hub.
#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/RepeteurWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFunctionsNetworkEditing.h"
#include "dialogs/frmNodarra.h"
#include "mainwindow/frmParameters.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsNodarraDB.h"
#include "model/clsStatut.h"
#include "model/colCommunes.h"
#include "model/colStatuts.h"
#include "model/colTournees.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/PropertyWindow.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kFrmNodarraValidWindow = QStringLiteral("frmNodarra");
const QString kValidProcedure = QStringLiteral("cmdValid_Click");

constexpr qint32 kStatusMaintenance = 2;
constexpr quint8 kRelay = 0;
constexpr quint8 kRoot = 1;

QString text(QWidget* control)
{
    return mdlScreenFunctions::GetChamp(control).toString();
}

// A hop's own radio level forgotten, as after a change of the device on it.
void clearLevel(float& rssi, bool& updated, HeldDate& date)
{
    rssi = 0;
    updated = false;
    date.clear();
}

} // namespace

// --- Checks ---

bool frmNodarra::CheckMandatoryFields(colErreurs&)
{
    if (!CheckAddressAndName(txtNom)) return false;
    // The town, status and round that the stored row names (captions "City", "Status", "Round").
    const clsEquipement& e = *m_hub->Equipement();
    if (!propertywindow::CheckRequiredChoices({{imgcboCommune, bool(e.Commune), 322},
                                               {ImgcboStatut, bool(e.Statut), 385},
                                               {imgcboTournees, bool(e.Tournee), 514}}))
        return false;
    return CheckScheduler();
}

// Both coordinates are tested before anything is copied: the record is the shared object of the
// global collections, which a refused OK must leave as it was.
bool frmNodarra::CheckGPS(colErreurs& errors)
{
    const std::pair<QLineEdit*, const char*> boxes[] = {{txtCoordonneeGPSX, "GPS X"},
                                                        {txtCoordonneeGPSY, "GPS Y"}};
    for (const auto& [box, name] : boxes) {
        const QString value = text(box);
        if (value.isEmpty() || vb::IsNumeric(QVariant(value))) continue;
        errors.Add(sharedtexts::kInvalidParameter,
                   mdlResources::GetResString(sharedtexts::kInvalidParameter, {QStringLiteral("%param%")},
                                              {QString::fromLatin1(name)}),
                   kFrmNodarraValidWindow, QStringLiteral("UpdateClassValues"), NowText());
        return false;
    }
    return true;
}

// --- Copying the controls ---

bool frmNodarra::UpdateClassValues(colErreurs& errors)
{
    if (!CheckGPS(errors)) return false;
    clsNodarraDB& h = *m_hub;
    clsEquipement& e = *h.Equipement();
    if (!m_isNew) {
        e.strDateModification = vb::FormatGeneralDate(platform::clock().Now());
        e.strUserModificateur = mdlMain::GetProductName();
    }
    e.blnSdpMaJ = chbx_SDPUpdated->isChecked();
    e.setStrAdresseRadio(text(lblAdresseRadioHexaValue));
    e.strNom = text(txtNom);
    e.strCommentaire = text(txtCommentaire);
    h.strDescription = text(txtDescription);
    h.intRole = chkRole->isChecked() ? kRoot : kRelay;
    h.strCodeEntree = text(txtCodeEntree);
    h.strCour = text(txtCour);
    h.strNiveau = text(txtNiveau);
    h.strPorte = text(txtPorte);
    h.strPorteInterieure = text(txtPorteInterieure);
    e.strNumeroVoie = text(txtNumVoie);
    e.strAdresse = text(txtAdresse);
    e.strCodePostal = text(txtCodePostal);
    e.setStrXGPS(text(txtCoordonneeGPSX));
    e.setStrYGPS(text(txtCoordonneeGPSY));
    h.strFriendlyName = tbxFriendlyName->text();
    StoreScheduler();
    h.blnHasChanged = true;
    if (imgcboCommune->SelectedItem() > 0) e.Commune = mdlFunctions::Communes()->Item(text(imgcboCommune));
    const auto families = mdlFunctions::FamillesNodarras();
    h.FamilleHardware = families ? families->Item(lblFamiID->text()) : nullptr;
    if (ImgcboStatut->SelectedItem() > 0) e.Statut = mdlFunctions::Statuts()->Item(text(ImgcboStatut));
    if (imgcboTournees->SelectedItem() > 0) e.Tournee = mdlFunctions::Tournees()->Item(text(imgcboTournees));
    return true;
}

// --- OK ---

void frmNodarra::cmdValid_Click()
{
    if (!m_hub) return;
    colErreurs errors;
    const auto status = m_hub->Equipement()->Statut;
    const QString statusKey =
        status ? mdlCollectionsFunctions::MakeCollectionKey(status->lngStatutId) : QString();
    if (!StatusChangeAgreed(ImgcboStatut->SelectedKey(), statusKey)) return;
    if (!CheckMandatoryFields(errors)) return propertywindow::ShowErrors(errors);

    bool inUse = true;
    if (!AddressInUse(m_hub->strAdresseRadio(), inUse, errors)) return propertywindow::ShowErrors(errors);
    if (inUse) {
        errors.Add(sharedtexts::kAddressInUse, mdlResources::GetResString(sharedtexts::kAddressInUse),
                   kFrmNodarraValidWindow, kValidProcedure, NowText());
        return propertywindow::ShowErrors(errors);
    }
    // Tested before the history row, so that a refused coordinate writes none.
    if (!CheckGPS(errors)) return propertywindow::ShowErrors(errors);

    bool addressChanged = false;
    if (!WriteAddressHistory(m_hub->lngEquipementId(), m_hub->strAdresseRadio(), chkUpdateHisto->isChecked(),
                             addressChanged, errors))
        return propertywindow::ShowErrors(errors);
    if (!UpdateClassValues(errors)) return propertywindow::ShowErrors(errors);

    const auto now = m_hub->Equipement()->Statut;
    const bool maintenance = now && now->lngStatutId == kStatusMaintenance && m_openStatusId == 1;
    if (maintenance || addressChanged) ResetPath(addressChanged);

    QCoreApplication::processEvents();
    // The handler may close the window: nothing here touches a control after it.
    const bool isNew = m_isNew;
    const std::shared_ptr<clsNodarraDB> hub = m_hub;
    emit evtCloseWindow(isNew, hub);
}

// --- Path reset ---

void frmNodarra::ResetPath(bool addressChanged)
{
    if (m_hub->intRole == kRelay)
        ResetRelayPath();
    else
        ResetRootPath(addressChanged);
}

// The relay's hop on the first path of its branch's root that passes through it.
void frmNodarra::ResetRelayPath()
{
    colErreurs errors;
    const qint32 id = m_hub->lngEquipementId();
    platform::TreeView* tree = m_owner ? m_owner->treEquipements : nullptr;
    const platform::TreeNode node =
        tree ? tree->Node(mdlCollectionsFunctions::MakeCollectionKey(id)) : platform::TreeNode();
    // Without its node the hub's branch is unknown: nothing can be reset.
    if (!node) {
        errors.AddBusiness(mdlResources::GetResString(sharedtexts::kInvalidObject), kFrmNodarraValidWindow,
                           kValidProcedure);
        return propertywindow::ShowErrors(errors);
    }
    const ObjectRef root = mdlTreeViewFonctions::OwningRootOfNode(node);
    CheminReseauRef path;
    if (!mdlTreeViewFonctions::TreeViewFindCheminReseau(m_hub, 0, root, path, errors))
        return propertywindow::ShowErrors(errors);
    if (!path) return;
    const CheminRepeteurRef hop =
        path->CheminRepeteurs ? path->CheminRepeteurs->GetCheminRepeteurByIdEquipement(id) : nullptr;
    if (hop) {
        clearLevel(hop->sinRSSI, hop->blnRSSiMAJ, hop->strDateRSSIMAJ);
        hop->HasChanged = true;
    }
    clearLevel(m_hub->sinInterRSSI, m_hub->blnIntRSSIMaj, m_hub->strDateRSSIMAJ);
    m_hub->blnHasChanged = true;
    if (!mdlFunctions::ApplyRSSiChange(root, path, errors)) propertywindow::ShowErrors(errors);
}

// The root's own path from its parent concentrator; under "Unassigned" or no parent there is none.
void frmNodarra::ResetRootPath(bool addressChanged)
{
    const ObjectRef parent = m_hub->ParentConcentrateur;
    if (m_hub->intRole != kRoot || !parent) return;
    const auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(parent);
    const auto unassigned = mdlFunctions::UnassignedConcentrator();
    if (concentrator && unassigned && concentrator->lngEquipementId == unassigned->lngEquipementId) return;
    colErreurs errors;
    CheminReseauRef path;
    if (!mdlTreeViewFonctions::TreeViewFindCheminReseau(m_hub, 0, parent, path, errors)) {
        propertywindow::ShowErrors(errors);
    } else if (path) {
        clearLevel(path->sinRSSIMf, path->blnRSSIMajMf, path->strDateRSSIMajMf);
        path->HasChanged = true;
        clearLevel(m_hub->sinInterRSSI, m_hub->blnIntRSSIMaj, m_hub->strDateRSSIMAJ);
        m_hub->blnHasChanged = true;
        if (addressChanged) {
            m_hub->blnConfMaj = false;
            m_hub->strDateConfMaj.clear();
        }
        if (!mdlFunctions::ApplyRSSiChange(parent, path, errors)) propertywindow::ShowErrors(errors);
    }
    if (addressChanged && !mdlFunctions::RAZModulesFinauxFils(parent, m_hub, errors))
        propertywindow::ShowErrors(errors);
}
