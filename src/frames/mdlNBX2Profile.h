#pragma once
// mdlNBX2: the mapping of an NBX2 module's frame fields to and from its stored records, as the
// KEPL one does (mdlKEPLProfile.h, whose operation-mode step it shares). Inputs are the meters on
// A to D always. An input's pulse weight is a mantissa ("Value" + letter, 1 to 15) and an exponent
// ("Unit" + letter); the meter stores 2000 + the exponent and the weight in that exponent's unit.
// The data-log period is "Coef" times 1, 5, 15 or 30 for the "Unit" values 0 to 3 (0 otherwise).
#include <QString>

#include <memory>

class clsModuleFinal;
class clsRivlo;
class colErreurs;
class colFields;

namespace mdlNBX2 {

// The operation mode, then each meter with a unit and a weight above 0 put into the module's form.
// A weight that has no such form leaves its input's fields and ends with the module's address and
// text 30235, False. A run-time error adds one record (module "mdlNBX2") to errors, False.
bool UpdateFieldsValuesFromDB(clsRivlo& reader, colErreurs& errors);

// The operation mode, the pulse-weight step chosen by mdlPulseWeight::strPulseMeterCommand (a read
// adds a mantissa missing from the value list; a write compares with the choice of the open
// profile editor, mdlPulseWeight::objActiveProfileForm), then the members of the command; saved
// when anything changed. strPulseMeterCommand is emptied at the end, also after a run-time error,
// which is shown at once and gives False.
bool UpdateDBValuesFromFieldsCollection(const QString& command, const std::shared_ptr<clsModuleFinal>& module,
                                        const std::shared_ptr<colFields>& fields);

} // namespace mdlNBX2
