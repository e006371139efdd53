#include "model/colConcentrateurs.h"

#include "model/colCheminReseaux.h"

void colConcentrateurs::RemoveAll()
{
    while (Count() > 0) {
        if (auto first = ItemAt(1); first && first->CheminsReseaux && first->CheminsReseaux->Count() > 0)
            first->CheminsReseaux->RemoveAll();
        RemoveAt(1);
    }
}
