#pragma once
// Stands in for the profile windows of the device views: installed for its own lifetime, it keeps
// each editor asked for with the module it was given.
#include "InstalledSeam.h"

#include "views/DeviceProfileEditors.h"

#include <QList>

namespace testsupport {

class FakeDeviceProfileEditors : public DeviceProfileEditors
{
public:
    void OpenProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                           QWidget*) override
    {
        opened.append({kind, module});
    }

    struct Opened
    {
        ProfileEditorKind kind;
        std::shared_ptr<EndModuleReader> module;
    };
    QList<Opened> opened;

private:
    InstalledSeam<DeviceProfileEditors> m_installed{this};
};

} // namespace testsupport
