#pragma once
// The roles of the device type codes in the model table of mdlFunctions (the model names of
// mdlFunctionsDeviceTypes.cpp): the one place that says which models relay and which can be
// paired.
#include <QtGlobal>

namespace mdlFunctions {

// An end module of the code relays: the KEPL and NBX2 pulse meters, the pairable repeater model
// and a repeater still on its temporary address, all stored as end modules.
bool RelaysAsEndModule(qint32 code);
// The end-module and the repeater models that can be paired.
bool PairableAsModule(qint32 code);
bool PairableAsRepeater(qint32 code);

} // namespace mdlFunctions
