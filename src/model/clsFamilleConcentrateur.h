/*
 * Binds the shared hardware-family templates to FamilyKind::Concentrateur, which gives this kind
 * its own types with no added behaviour.
 */
#pragma once
// The Concentrateur hardware family, its parameters and their collections.
#include "model/HardwareFamily.h"

class clsParamsConcentrateur : public clsParamFamille
{
public:
    // Fixing the kind here keeps a new parameter in step with the kind of its collection.
    clsParamsConcentrateur() : clsParamFamille(FamilyKind::Concentrateur) {}
};

class colParamsConcentrateur : public colParamsFamille<clsParamsConcentrateur, FamilyKind::Concentrateur>
{
};

class clsFamilleConcentrateur : public clsFamilleHardware<colParamsConcentrateur, FamilyKind::Concentrateur>
{
};

class colFamillesConcentrateur
    : public colFamillesHardware<clsFamilleConcentrateur, FamilyKind::Concentrateur>
{
};
