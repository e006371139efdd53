#pragma once
// The profile editors the device views open, one row per kind of editor: each row makes, shows
// and keeps its window as its family's editor does. A kind no editor is built for yet says so.
#include "views/DeviceProfileEditors.h"

#include <QPointer>

namespace profiles {

class frmCQZProfile;
class frmDQXProfile;

class ProfileEditors : public DeviceProfileEditors
{
public:
    ~ProfileEditors() override;
    void OpenProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                           QWidget* owner) override;

    // The temperature editor opened last, kept until the next opening.
    frmCQZProfile* TemperatureEditor() const;
    // The data-logger editor opened last, kept until the next opening.
    frmDQXProfile* DataLoggerEditor() const;

    // The rows of the opener: each kind's window made, shown and kept as its editor wants.
    void OpenTemperatureEditor(const std::shared_ptr<EndModuleReader>& module);
    void OpenDataLoggerEditor(const std::shared_ptr<EndModuleReader>& module);

private:
    QPointer<frmCQZProfile> m_temperature;
    QPointer<frmDQXProfile> m_dataLogger;
};

// The program's editors, installed in the seam.
void InstallProfileEditors();

} // namespace profiles
