/*
 * Resolves the device stored in a hop into its clsEquipement face.
 */
#include "model/clsCheminRepeteur.h"

#include "model/mdlLorvane.h"

EquipementRef clsCheminRepeteur::objEquipement() const
{
    return mdlLorvane::EquipementOf(m_equipement);
}
