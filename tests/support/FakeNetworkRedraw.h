#pragma once
// Stands in for the main window's redraws after the modem registration changed the network:
// counts each redraw, keeps the two flags, and fails the redraws on demand with one record.
// Installed for its own lifetime.
#include "InstalledSeam.h"

#include "core/colErreurs.h"
#include "platform/VbError.h"
#include "radio/NetworkRedraw.h"

namespace testsupport {

class FakeNetworkRedraw : public NetworkRedraw
{
public:
    FakeNetworkRedraw() = default;
    FakeNetworkRedraw(const FakeNetworkRedraw&) = delete;
    FakeNetworkRedraw& operator=(const FakeNetworkRedraw&) = delete;

    bool DisplayAllConcentrateurs(colErreurs& errors) override
    {
        ++concentratorRedraws;
        return result(errors, QStringLiteral("DisplayAllConcentrateurs"));
    }
    bool DisplayAllRootsNodarras(colErreurs& errors) override
    {
        ++hubRedraws;
        return result(errors, QStringLiteral("DisplayAllRootsNodarras"));
    }
    void SetDMReloadPending(bool pending) override { dmReloadPending = pending; }
    void SetNetworkChanged(bool changed) override { networkChanged = changed; }

    int concentratorRedraws = 0;
    int hubRedraws = 0;
    bool dmReloadPending = false;
    bool networkChanged = false;
    bool fail = false;

private:
    bool result(colErreurs& errors, const QString& procedure)
    {
        if (!fail) return true;
        errors.AddRuntime(vb::makeErr(vb::errInvalidCall, QStringLiteral("redraw refused by the test")),
                          QStringLiteral("FakeNetworkRedraw"), procedure);
        return false;
    }

    InstalledSeam<NetworkRedraw> m_installed{this};
};

} // namespace testsupport
