#pragma once
// The roles of the device type codes in the model table of mdlFunctions (the model names of
// mdlFunctionsDeviceTypes.cpp): the one place that says which models relay, which can be paired
// and whose profile answers which codec encodes.
#include <QtGlobal>

namespace mdlFunctions {

// An end module of the code relays: the KEPL and NBX2 pulse meters, the pairable repeater model
// and a repeater still on its temporary address, all stored as end modules.
bool RelaysAsEndModule(qint32 code);
// The end-module and the repeater models that can be paired.
bool PairableAsModule(qint32 code);
bool PairableAsRepeater(qint32 code);

// The family whose layout a model's operating mode and status answers have: the plain pulse
// meters, the temperature modules, the 0-5 V, 4-20 mA and tank sensors, the data logger; None for
// the other models (the editions among them), whose stored texts no answer codec writes.
enum class ModelFamily { None, PulseMeter, Temperature, Sensor, DataLogger };
ModelFamily ModelFamilyOf(qint32 code);

} // namespace mdlFunctions
