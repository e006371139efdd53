#pragma once
// Stands in for the main window's reload of the in-memory network: counts the reloads and the
// clearings, fails either on demand with one record, or runs what the test gives (a real reload
// of the collections). Installed for its own lifetime.
#include "InstalledSeam.h"

#include "core/colErreurs.h"
#include "database/MemoryReload.h"
#include "platform/VbError.h"

#include <functional>

namespace testsupport {

class FakeMemoryReload : public MemoryReload
{
public:
    FakeMemoryReload() = default;
    FakeMemoryReload(const FakeMemoryReload&) = delete;
    FakeMemoryReload& operator=(const FakeMemoryReload&) = delete;

    bool ClearMemory(colErreurs& errors) override
    {
        ++clears;
        if (failClear) {
            errors.AddRuntime(vb::makeErr(vb::errInvalidCall, QStringLiteral("clearing refused by the test")),
                              QStringLiteral("FakeMemoryReload"), QStringLiteral("ClearMemory"));
            return false;
        }
        return clearAction ? clearAction(errors) : true;
    }
    bool ReloadMemory(colErreurs& errors) override
    {
        ++reloads;
        if (fail) {
            errors.AddRuntime(vb::makeErr(vb::errInvalidCall, QStringLiteral("reload refused by the test")),
                              QStringLiteral("FakeMemoryReload"), QStringLiteral("ReloadMemory"));
            return false;
        }
        return action ? action(errors) : true;
    }

    int reloads = 0;
    bool fail = false;
    std::function<bool(colErreurs&)> action;
    int clears = 0;
    bool failClear = false;
    std::function<bool(colErreurs&)> clearAction;

private:
    InstalledSeam<MemoryReload> m_installed{this};
};

} // namespace testsupport
