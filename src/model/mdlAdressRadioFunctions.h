#pragma once
// The hardware family of a radio address, recognised by the byte test of the global family
// lists: each family's "POSOCTET" names a byte of the address and its "VALOCTET" the value that
// byte has for the family's devices. The same test tells the PC radio modem, the box
// concentrator, the cellular gateway and the data logger apart. The address formats and the
// checksum are core's (core/mdlAdressRadioFunctions.h).
#include "model/FamilleHardwareRef.h"
#include "platform/VbError.h"

#include <QString>

class clsParamFamille;
class colErreurs;

namespace mdlAdressRadioFunctions {

// The device kinds, each with its global family list.
enum FamilyListKind : qint32 {
    kKindConcentrateur = 1, // FamillesConcentrateur
    kKindModFinal = 2,      // FamillesModFinaux
    kKindRepeteur = 3,      // FamillesRepeteur
    kKindNodarra = 4,       // FamillesNodarras
};

// True with the first family of the kind whose byte test matches; False when none does (family
// left as it was) and, with a record in errors, on a failure. An empty address is False alone.
bool GetFamilleHardware(const QString& address, qint32 kind, FamilleHardwareRef& family, colErreurs& errors);
// found: GetFamilleHardware recognised a family. Its records stay in errors; the result is True.
bool CheckFamilleHardware(const QString& address, qint32 kind, bool& found, colErreurs& errors);

// The model tests over the concentrator families (the end-module families for isDatrix). Their
// failures are shown at once and give False.
bool isModari(const QString& address); // PC radio modem: a match whose value is not 20, 84 or 100
bool isKubra(const QString& address);  // box concentrator: a match of value 84 or 100
bool isTeloma(const QString& address); // cellular gateway: a match of value 20
bool isDatrix(const QString& address); // data logger: a match of the end-module family 7

// Whether a family parameter holds what the byte test reads of it: a "POSOCTET" names a byte of
// the address (1 to 6), a "VALOCTET" is a hexadecimal value; a parameter of another code passes.
// False with err as the test would fail on it.
bool CheckByteTestParam(const clsParamFamille& param, vb::Err& err);

} // namespace mdlAdressRadioFunctions
