/*
 * Instantiates the shared family templates for FamilyKind::Nodarra, from the single parameter up
 * to the collection of families.
 */
#pragma once
// The Nodarra hardware family, its parameters and their collections.
#include "model/HardwareFamily.h"

class clsParamsNodarra : public clsParamFamille
{
public:
    // No caller chooses the kind; it has to agree with colParamsNodarra.
    clsParamsNodarra() : clsParamFamille(FamilyKind::Nodarra) {}
};

class colParamsNodarra : public colParamsFamille<clsParamsNodarra, FamilyKind::Nodarra>
{
};

class clsFamilleNodarra : public clsFamilleHardware<colParamsNodarra, FamilyKind::Nodarra>
{
};

class colFamillesNodarras : public colFamillesHardware<clsFamilleNodarra, FamilyKind::Nodarra>
{
};
