#pragma once
// The PC radio modem's port for the whole program: opening (the port number, then the gateway
// driver's link settings and the modem's registration), closing, and the port-open flag that
// every radio operation tests. The driver error texts of the same module are the drivers'
// (drivers/DriverErrorText.h). The concentrator commands of the module have files of their own:
// mdlVyxComParameters.h, mdlVyxComGPRS.h, mdlVyxComMode.h, mdlVyxComClock.h,
// mdlVyxComErrorTable.h and mdlVyxComE2Prom.h (mdlVyxComShared.h holds what they share).
#include <QString>

class colErreurs;

namespace mdlVyxCom {

// A port number below 1 gives false at once, the message and the flag as they were. Otherwise the
// holder searches the port (the message tells the outcome); once it opens, the gateway driver gets
// the retries, the call interval and the log flag, the modem is registered (AddOrUpdateModari,
// asking), and the flag is set unless the registration had to close the port again. A port that
// does not open leaves the flag as it was and adds no record. The main window's pointer is the
// hourglass meanwhile.
bool OpenCom(qint32 port, QString& message, qint32 retries, qint32 callInterval, bool log,
             colErreurs& errors);
// Closes the drivers' connections and clears the flag.
void CloseCom();
bool IsComOpen();

// The modem-link settings of section "Settings" into the global state (VyxComCOMPort 1,
// VyxComNbRetry 4, VyxComLog False, VyxComCallInterval 2000); a missing or empty value is written
// back with its default. The log flag is stored "-1" for True and "0" for False.
void ReadLinkSettings();
// The four settings from the global state into the registry.
bool SaveLinkSettings();

// Clears the flag, as a new run starts (tests).
void ResetState();

} // namespace mdlVyxCom
