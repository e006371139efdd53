/*
 * Swaps the global collections out when an object is made and back when it is destroyed. One
 * exchange serves both ways: the constructor runs it with null members, the destructor with the
 * saved model. Objects must be destroyed in the reverse order of their creation, since each puts
 * back what the globals held when it was made.
 */
#include "model/SetAsideCollections.h"

#include "model/mdlFunctions.h"

#include <utility>

namespace {

// The local copy shares ownership, so a collection stays alive while its property is overwritten.
// With a drag state of 2 and 0 kept, the property ends at 0 and kept at 2.
template <typename T> void Exchange(GlobalProperty<T>& property, T& kept)
{
    T current = property();
    property = std::move(kept);
    kept = std::move(current);
}

} // namespace

struct SetAsideCollections::Kept
{
    std::shared_ptr<colConcentrateurs> concentrateurs;
    std::shared_ptr<clsConcentrateur> unassigned;
    std::shared_ptr<colRepeteurs> repeteurs;
    std::shared_ptr<colModulesFinaux> modulesFinaux;
    std::shared_ptr<colNodarrasBD> nodarras;
    std::shared_ptr<colNodarrasBD> nodarrasRep;
    std::shared_ptr<colZentors> zentors;
    std::shared_ptr<colModulesFinaux> allModulesFinaux;
    std::shared_ptr<colSecteurs> secteurs;
    std::shared_ptr<colCommunes> communes;
    std::shared_ptr<colEmplacements> emplacements;
    std::shared_ptr<colTournees> tournees;
    std::shared_ptr<colStatuts> statuts;
    std::shared_ptr<colStatutsMateriel> statutsMateriel;
    std::shared_ptr<colTypesEquipements> typesEquipements;
    std::shared_ptr<colAccessLevels> accessLevels;
    std::shared_ptr<colPulseWeightValues> pulseWeightValues;
    std::shared_ptr<colFamillesConcentrateur> famillesConcentrateur;
    std::shared_ptr<colFamillesRepeteur> famillesRepeteur;
    std::shared_ptr<colFamillesModFinaux> famillesModFinaux;
    std::shared_ptr<colFamillesNodarras> famillesNodarras;
    std::shared_ptr<colFlexGrids> flexGrids;
    qint16 dragState = 0;

    // Swaps every collection with the one kept: the empty ones in, or the kept ones back.
    void ExchangeAll()
    {
        using namespace mdlFunctions;
        // A global is set aside only if it has both a member above and a line here; one left out
        // would stay in place during the temporary load.
        Exchange(Concentrateurs, concentrateurs);
        Exchange(UnassignedConcentrator, unassigned);
        Exchange(Repeteurs, repeteurs);
        Exchange(ModulesFinaux, modulesFinaux);
        Exchange(Nodarras, nodarras);
        Exchange(NodarrasRep, nodarrasRep);
        Exchange(Zentors, zentors);
        Exchange(AllModulesFinaux, allModulesFinaux);
        Exchange(Secteurs, secteurs);
        Exchange(Communes, communes);
        Exchange(Emplacements, emplacements);
        Exchange(Tournees, tournees);
        Exchange(Statuts, statuts);
        Exchange(StatutsMateriel, statutsMateriel);
        Exchange(TypesEquipements, typesEquipements);
        Exchange(AccessLevels, accessLevels);
        Exchange(PulseWeightValues, pulseWeightValues);
        Exchange(FamillesConcentrateur, famillesConcentrateur);
        Exchange(FamillesRepeteur, famillesRepeteur);
        Exchange(FamillesModFinaux, famillesModFinaux);
        Exchange(FamillesNodarras, famillesNodarras);
        Exchange(FlexGrids, flexGrids);
        Exchange(DragState, dragState);
    }
};

SetAsideCollections::SetAsideCollections() : m_kept(std::make_unique<Kept>())
{
    // The kept members start null: the program's collections go into them, and none is emptied.
    m_kept->ExchangeAll();
    // Has to follow the exchange, so that the new collections go into the emptied globals and not
    // over the program's model.
    mdlFunctions::CreateGlobalCollections();
}

SetAsideCollections::~SetAsideCollections()
{
    // Must come before the exchange, or it would release the program's own model. Whatever it
    // leaves in the globals passes to m_kept and is dropped with it.
    mdlFunctions::ReleaseGlobalCollections();
    m_kept->ExchangeAll();
}
