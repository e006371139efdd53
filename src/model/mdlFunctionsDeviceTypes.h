#pragma once
// The roles of the device type codes in the model table of mdlFunctions (the model names of
// mdlFunctionsDeviceTypes.cpp): the one place that says which models relay, which can be paired,
// whose profile answers which codec encodes and which data-management panel lists them.
#include <QtGlobal>

namespace mdlFunctions {

// The models the program tells apart by their code.
constexpr qint32 kVyxFlowmeterType = 0x05;
constexpr qint32 kRivlo4800Type = 0x34;
constexpr qint32 kRivloTM418KType = 0x67;

// An end module of the code relays: the KEPL and NBX2 pulse meters, the pairable repeater model
// and a repeater still on its temporary address, all stored as end modules.
bool RelaysAsEndModule(qint32 code);
// The end-module and the repeater models that can be paired.
bool PairableAsModule(qint32 code);
bool PairableAsRepeater(qint32 code);
// A repeater of the model that can be switched between its repeater modes.
bool RepeaterModeSwitchable(qint32 code);

// The family whose layout a model's operating mode and status answers have: the plain pulse
// meters, the temperature modules, the 0-5 V, 4-20 mA and tank sensors, the data logger; None for
// the other models (the editions among them), whose stored texts no answer codec writes.
enum class ModelFamily { None, PulseMeter, Temperature, Sensor, DataLogger };
ModelFamily ModelFamilyOf(qint32 code);

// The data-management panel that lists a model's end modules; None for the models none lists.
enum class DataPanel { None, PulseMeters, DataLoggers, Voltage, Current, Temperature, Tank };
DataPanel DataPanelOf(qint32 code);

} // namespace mdlFunctions
