#pragma once
// The PC radio modem as a node of the network: the database holds it as a concentrator, so that
// repeaters and end modules can have it as their parent. Part of the global-state module
// mdlFunctions (model/mdlFunctions.h); it lives here, the lowest folder that reaches both the
// modem driver and the database writers.
namespace mdlFunctions {

// Reads the modem's radio address, writes its wake-up settings for its type code and makes sure
// one concentrator record stands for it: the record of that address is kept; another modem's
// record is re-addressed (asked, Yes: the first one, its paths and end modules kept) or erased with
// its paths; a new record "Modari" is added otherwise. Everything it has to say it shows; a modem
// whose address cannot be read has its port closed.
void AddOrUpdateModari(bool ask);
// True when a concentrator of the global list is a PC radio modem. A failure is shown and gives
// false.
bool ExistsModari();

} // namespace mdlFunctions
