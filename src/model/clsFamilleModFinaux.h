/*
 * Gives the ModFinal kind its own types by filling in the shared family templates; the behaviour
 * comes from the bases.
 */
#pragma once
// The ModFinal hardware family, its parameters and their collections.
#include "model/HardwareFamily.h"

class clsParamsModFinal : public clsParamFamille
{
public:
    // The kind passed here must match the one in colParamsModFinal.
    clsParamsModFinal() : clsParamFamille(FamilyKind::ModFinal) {}
};

class colParamsModFinal : public colParamsFamille<clsParamsModFinal, FamilyKind::ModFinal>
{
};

class clsFamilleModFinaux : public clsFamilleHardware<colParamsModFinal, FamilyKind::ModFinal>
{
};

class colFamillesModFinaux : public colFamillesHardware<clsFamilleModFinaux, FamilyKind::ModFinal>
{
};
