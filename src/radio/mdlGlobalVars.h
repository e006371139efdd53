#pragma once
// What keeps the main program's radio exchanges and the polling server apart: the radio-busy flag,
// and one polling-server factory with its error list per end-module family, the factory existing
// while that family's periodic polling is on.
#include <QtGlobal>

#include <memory>

class clsObjectFactory;
class colErreurs;

namespace mdlGlobalVars {

// The families with a periodic poll, in the order the guards look at them.
enum class PollFamily { Rivlo, Datrix, Presko05, Presko420, Calden, Vasko };
constexpr int kPollFamilyCount = 6;

// True while a radio exchange of the main program runs.
bool& blnRadioBusy();

// The family's factory (empty while its periodic polling is off) and its poll error list.
std::shared_ptr<clsObjectFactory>& objPollFactory(PollFamily family);
colErreurs& colPollErreurs(PollFamily family);

// True when a factory exists and reports a pass running.
bool IsPollingRunning();
// False at once while the radio is busy; otherwise true once no pass runs, handling the events
// that arrive meanwhile. There is no time limit.
bool WaitForPollingEnd();
// True when no family's periodic polling is on; otherwise false, after message 20940 when asked.
bool IsPeriodicPollingStopped(bool showMessage);

// Empties every slot and list and clears the busy flag (tests, and the end of the program).
void ResetState();

} // namespace mdlGlobalVars
