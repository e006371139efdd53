/*
 * Empties a set of concentrators from the inside out: first each one's paths with their hops, then
 * the concentrators.
 */
#include "model/colConcentrateurs.h"

#include "model/colCheminReseaux.h"

void colConcentrateurs::RemoveAll()
{
    for (const Ptr& concentrator : NewEnum())
        if (concentrator && concentrator->CheminsReseaux && concentrator->CheminsReseaux->Count() > 0)
            concentrator->CheminsReseaux->RemoveAll();
    KeyedCollection::RemoveAll();
}
