/*
 * Ties the shared family templates to FamilyKind::Repeteur, so that its families and parameters
 * are types of their own.
 */
#pragma once
// The Repeteur hardware family, its parameters and their collections.
#include "model/HardwareFamily.h"

class clsParamsRepeteur : public clsParamFamille
{
public:
    // Sets the same kind that colParamsRepeteur is declared with.
    clsParamsRepeteur() : clsParamFamille(FamilyKind::Repeteur) {}
};

class colParamsRepeteur : public colParamsFamille<clsParamsRepeteur, FamilyKind::Repeteur>
{
};

class clsFamilleRepeteur : public clsFamilleHardware<colParamsRepeteur, FamilyKind::Repeteur>
{
};

class colFamillesRepeteur : public colFamillesHardware<clsFamilleRepeteur, FamilyKind::Repeteur>
{
};
