#pragma once
// How a device view opens its family's profile editor: the profile windows implement it and
// src/app installs it. Until then a profile button reports that nothing is installed.
#include "platform/Seam.h"

#include <memory>

class EndModuleReader;
class QWidget;

enum class ProfileEditorKind { Presko05, Presko420, Vasko, Calden, Datrix, Rivlo, RivloKEPL, RivloNBX2 };

class DeviceProfileEditors
{
public:
    virtual ~DeviceProfileEditors();
    // Shows the editor of that kind modally, bound to the module's reader.
    virtual void OpenProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                                   QWidget* owner) = 0;
};
using DeviceProfileEditorsSeam = platform::Seam<DeviceProfileEditors>;

// The installed editors' window of that kind; false, with a line on standard error, when none is
// installed.
bool OpenDeviceProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                             QWidget* owner);
