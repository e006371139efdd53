/*
 * Keeps one state object for the whole program: the radio-busy flag and, for each polling family,
 * a factory with its error list. The accessors hand out references into it, so callers switch
 * polling on or off by filling or emptying a slot. The guards read those same slots: a factory
 * being present means periodic polling is on, and only the factory itself knows whether a pass is
 * running.
 */
#include "radio/mdlGlobalVars.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "radio/clsObjectFactory.h"

#include <QCoreApplication>

#include <array>

namespace mdlGlobalVars {

namespace {

constexpr qint32 kTextStopPolling = 20940;
constexpr int kWaitStep = 10; // milliseconds between two looks at a running pass

struct PollSlot
{
    std::shared_ptr<clsObjectFactory> factory;
    colErreurs errors;
};

struct State
{
    bool radioBusy = false;
    std::array<PollSlot, kPollFamilyCount> families;
};

State& state()
{
    static State s;
    return s;
}

PollSlot& slot(PollFamily family)
{
    // The enum value is the index, so PollFamily and kPollFamilyCount must change together.
    return state().families[static_cast<size_t>(family)];
}

} // namespace

bool& blnRadioBusy()
{
    return state().radioBusy;
}

std::shared_ptr<clsObjectFactory>& objPollFactory(PollFamily family)
{
    return slot(family).factory;
}

colErreurs& colPollErreurs(PollFamily family)
{
    return slot(family).errors;
}

bool IsPollingRunning()
{
    for (const PollSlot& s : state().families)
        if (s.factory && s.factory->Polling()) return true;
    return false;
}

bool WaitForPollingEnd()
{
    if (blnRadioBusy()) return false;
    while (IsPollingRunning()) {
        QCoreApplication::processEvents();
        // Asked again because the events just handled may have ended the pass; the pause is then
        // saved.
        if (IsPollingRunning()) platform::clock().Sleep(kWaitStep);
    }
    return true;
}

bool IsPeriodicPollingStopped(bool showMessage)
{
    for (const PollSlot& s : state().families) {
        if (!s.factory) continue;
        if (showMessage)
            platform::prompts().MsgBox(mdlResources::GetResString(kTextStopPolling), platform::vbInformation,
                                       mdlMain::GetAppTitle());
        // Leaving at the first factory found keeps it to one message, however many families poll.
        return false;
    }
    return true;
}

void ResetState()
{
    state().radioBusy = false;
    for (PollSlot& s : state().families) {
        s.factory.reset();
        s.errors.RemoveAll();
    }
}

} // namespace mdlGlobalVars
