#pragma once
// The profile editors the device views open, one row per kind of editor: each row makes, shows
// and keeps its window as its family's editor does. A kind no editor is built for yet says so.
#include "views/DeviceProfileEditors.h"

#include <QPointer>

namespace profiles {

class frmCQZProfile;

class ProfileEditors : public DeviceProfileEditors
{
public:
    ~ProfileEditors() override;
    void OpenProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                           QWidget* owner) override;

    // The temperature editor opened last, kept until the next opening.
    frmCQZProfile* TemperatureEditor() const;

    // The rows of the opener: each kind's window made, shown and kept as its editor wants.
    void OpenTemperatureEditor(const std::shared_ptr<EndModuleReader>& module);
    // A new plain pulse-meter editor at each press, the editor the pulse-weight section reads
    // while it is shown, destroyed once closed.
    void OpenPulseMeterEditor(const std::shared_ptr<EndModuleReader>& module);

private:
    QPointer<frmCQZProfile> m_temperature;
};

// The program's editors, installed in the seam.
void InstallProfileEditors();

} // namespace profiles
