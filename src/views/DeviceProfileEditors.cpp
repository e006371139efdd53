/*
 * Passes a request for a profile editor to the installed implementation, or returns false after a
 * line on standard error when there is none.
 */
#include "views/DeviceProfileEditors.h"

#include <cstdio>

DeviceProfileEditors::~DeviceProfileEditors() = default;

bool OpenDeviceProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                             QWidget* owner)
{
    DeviceProfileEditors* editors = DeviceProfileEditorsSeam::get();
    if (!editors) {
        std::fputs("no profile editors are installed\n", stderr);
        return false;
    }
    editors->OpenProfileEditor(kind, module, owner);
    return true;
}
