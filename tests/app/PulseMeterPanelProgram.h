#pragma once
// A program test on the demo network's pulse-meter panel of Data Management: the panel shown, its
// views brought into the window as a user scrolls to them, a module ticked for the panel's polling
// at its shortest period, and a pass of that polling run as the Start and Stop keys run it.
#include "AppFixture.h"

#include "views/clsDMObj.h"

#include <memory>

class frmParametersDataManagement;
class uclRivlogui;

namespace pollclient {
class RemoteObjectFactory;
}

namespace apptest {

class PulseMeterPanelProgram : public DemoNetworkProgram
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The module's object in the panel; null when the panel has none of that address.
    DMObjectRef ObjectOf(const QString& address) const;
    // The module's view brought into the window, as a user scrolls to it.
    uclRivlogui* ScrolledTo(const DMObjectRef& object);
    // The view's name box clicked and the panel's period lists set to their first entries.
    void TickForPolling(uclRivlogui* view);
    // The panel's polling factory, once Start made it.
    std::shared_ptr<pollclient::RemoteObjectFactory> Factory() const;
    // One pass of the panel's polling, its answer shown, polling stopped again (the views stay
    // read-only while it runs).
    bool PollPass();

    frmParametersDataManagement* panels = nullptr;
};

} // namespace apptest
