// frmParameters: the unload request that ends the program, the release of the window's state and
// the settings written at every exit, and the clearing and reloading of the in-memory network
// after bulk changes to the database.
#include "mainwindow/frmParameters.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsNodarraDB.h"
#include "model/colAccessLevels.h"
#include "model/colCheminReseaux.h"
#include "model/colCommunes.h"
#include "model/colConcentrateurs.h"
#include "model/colEmplacements.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colPulseWeightValues.h"
#include "model/colRepeteurs.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colStatutsMateriel.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/mdlFunctions.h"
#include "platform/VbTimer.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"
#include "radio/ui/frmConnection.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {

const QString kShutdownModule = QStringLiteral("frmParameters");
const QString kSettings = QStringLiteral("Settings");

// Empties one global collection in place; an absent one (before the start-up made it, after the
// shut-down released it) is error 91.
template <typename Collection> bool empty(const std::shared_ptr<Collection>& collection, vb::Err& err)
{
    if (!collection) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    collection->RemoveAll();
    return true;
}

// A hub record holds its paths, whose end equipment holds the hub again: the paths go first so
// that the records are released with the collection.
bool emptyHubs(const std::shared_ptr<colNodarrasBD>& hubs, vb::Err& err)
{
    mdlFunctions::EmptyHubPaths(hubs);
    return empty(hubs, err);
}

bool emptyPulseWeightValues(vb::Err& err)
{
    const auto values = mdlFunctions::PulseWeightValues();
    if (!values) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    values->Clear();
    return true;
}

bool emptyUnassignedPaths(vb::Err& err)
{
    const auto unassigned = mdlFunctions::UnassignedConcentrator();
    if (!unassigned) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    return empty(unassigned->CheminsReseaux, err);
}

} // namespace

void frmParameters::closeEvent(QCloseEvent* event)
{
    // The request is never cancelled; a second one finds the program already ending.
    event->accept();
    if (m_unloaded) return;
    m_unloaded = true;
    Form_QueryUnload();
}

void frmParameters::Form_QueryUnload()
{
    // Nothing may fire on the state released below.
    for (platform::VbTimer* timer : findChildren<platform::VbTimer*>())
        timer->setEnabled(false);
    colErreurs errors;
    if (!CloseWindow(errors)) core::ShowErrors(errors);
    if (mdlVyxCom::IsComOpen()) mdlVyxCom::CloseCom();
    ReleaseLorvane();
    QCoreApplication::quit();
}

bool frmParameters::CloseWindow(colErreurs&)
{
    // The child windows go once their own handlers have returned: one of them may be showing.
    if (m_frmConnection) m_frmConnection.release()->deleteLater();
    // Nothing of this window, its tree's nodes least of all, stays held for a later one.
    mdlFunctions::ReleaseInteractionState();
    mdlFunctions::ReleaseGlobalCollections();

    // Only the values the start-up read are written back: after a start-up that stopped before
    // them, the stored ones stay as they are.
    const auto save = [this](const QString& name, const QString& text) {
        if (m_settingsRead.contains(name)) mdlRegistryFunctions::SaveSetting(name, text, kSettings);
    };
    save(QStringLiteral("POSVERTICALBAR"), QString::number(PosVerticalBar()));
    save(QStringLiteral("POSHORIZONTALBAR"), QString::number(PosHorizontalBar()));
    bool linkRead = true;
    for (const char* name : {"VyxComCOMPort", "VyxComNbRetry", "VyxComLog", "VyxComCallInterval"})
        linkRead = linkRead && m_settingsRead.contains(QString::fromLatin1(name));
    if (linkRead) mdlVyxCom::SaveLinkSettings();
    // No language is in force before the first text was looked up.
    if (mdlResources::lngLanguageID != 0)
        mdlRegistryFunctions::SaveSetting(QStringLiteral("LanguageID"),
                                          QString::number(mdlResources::lngLanguageID), kSettings);
    return true;
}

bool frmParameters::ClearMemory(colErreurs& errors)
{
    using namespace mdlFunctions;
    vb::Err err;
    const bool emptied =
        empty(FlexGrids(), err) && empty(FamillesConcentrateur(), err) && empty(FamillesRepeteur(), err) &&
        empty(FamillesModFinaux(), err) && empty(FamillesNodarras(), err) && empty(TypesEquipements(), err) &&
        empty(Emplacements(), err) && emptyPulseWeightValues(err) && empty(Secteurs(), err) &&
        empty(Communes(), err) && empty(Concentrateurs(), err) && empty(Repeteurs(), err) &&
        empty(ModulesFinaux(), err) && emptyHubs(Nodarras(), err) && emptyHubs(NodarrasRep(), err) &&
        empty(Statuts(), err) && empty(StatutsMateriel(), err) && empty(Tournees(), err) &&
        emptyUnassignedPaths(err) && empty(AccessLevels(), err);
    if (!emptied) {
        errors.AddRuntime(err, kShutdownModule, QStringLiteral("ClearMemory"));
        return false;
    }
    return true;
}

bool frmParameters::ReloadMemory(colErreurs& errors)
{
    // New collections and the pseudo concentrator named "Unassigned".
    mdlFunctions::CreateGlobalCollections();
    // The global state never holds a removed node.
    mdlFunctions::ActiveNode = nullptr;
    treEquipements->Clear();

    if (!mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors)) return false;
    if (!mdlScreenFunctions::InitFlexGrids(*mdlFunctions::FlexGrids(), errors)) return false;
    if (!GridOperationsOf().DisplayAllConcentrateurs(this, errors)) return false;
    if (!GridOperationsOf().DisplayAllRootsNodarras(this, errors)) return false;
    {
        // Its result is not tested, and what it records is not the reload's.
        colErreurs clickErrors;
        NetworkOperationsOf().treEquipements_NodeClick(this, treEquipements->FirstRoot(), clickErrors);
    }
    if (!mdlScreenFunctions::InitBtnConcentrateurState(this, errors)) return false;
    if (!mdlScreenFunctions::InitBtnNodarrasState(this, errors)) return false;
    if (!mdlScreenFunctions::InitBtnFlowMeterState(this, errors)) return false;
    if (!mdlScreenFunctions::InitBtnRepeatersState(this, errors)) return false;
    selectFirstItem(cmbFlowConcentrateursList);
    selectFirstItem(cmbRepConcentrateursList);
    selectFirstItem(cmbHubsConcentrateursList);
    setWindowTitle(mdlMain::GetAppTitle());
    return true;
}

bool frmParameters::contains(const QStringList& array, const QString& value)
{
    for (const QString& element : array)
        if (element == value) return true;
    return false;
}
