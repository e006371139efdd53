/*
 * Hands core the first sector's label; positions count from 1, and without a sector label stays
 * untouched.
 */
#include "model/GlobalStateCoreGlobals.h"

#include "model/colSecteurs.h"
#include "model/mdlFunctions.h"

bool GlobalStateCoreGlobals::FirstSectorLabel(QString& label) const
{
    const auto& sectors = mdlFunctions::Secteurs();
    const auto first = sectors ? sectors->ItemAt(1) : nullptr;
    if (!first) return false;
    label = first->strSecteurLibelle;
    return true;
}
