#pragma once
// Stands in for the device-window slice of the main window's operations: the hubs' filter click and
// the repeater-mode window's unloading are listed (an unloading named in failing gives its error).
#include "FakeOperationsLog.h"

#include "mainwindow/DeviceWindowOperations.h"

namespace testsupport {

class FakeDeviceWindowOperations : public DeviceWindowOperations
{
public:
    explicit FakeDeviceWindowOperations(FakeOperationsLog& log) : m_log(log) {}

    void cmbHubsConcentrateursList_Click(frmParameters*) override
    {
        m_log.calls.append(QStringLiteral("cmbHubsConcentrateursList_Click"));
    }
    bool UnloadRepeaterMode(frmParameters*, vb::Err* err) override
    {
        return m_log.unload("UnloadRepeaterMode", err);
    }

protected:
    FakeOperationsLog& m_log;
};

} // namespace testsupport
