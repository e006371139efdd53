#pragma once
// The profile editors the device views open, one row per kind of editor: each row makes, shows
// and keeps its window as its family's editor does. A kind no editor is built for yet says so.
#include "views/DeviceProfileEditors.h"

#include <QPointer>

namespace profiles {

class frmCQZProfile;
class frmPZQ05Profile;
class frmPZQ420Profile;
class frmVQKProfile;
class frmDQXProfile;

class ProfileEditors : public DeviceProfileEditors
{
public:
    ~ProfileEditors() override;
    void OpenProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                           QWidget* owner) override;

    // The temperature editor opened last, kept until the next opening.
    frmCQZProfile* TemperatureEditor() const;
    frmPZQ05Profile* Presko05Editor() const;
    frmPZQ420Profile* Presko420Editor() const;
    frmVQKProfile* TankEditor() const;

    // The rows of the opener: each kind's window made, shown and kept as its editor wants.
    void OpenTemperatureEditor(const std::shared_ptr<EndModuleReader>& module);
    void OpenPresko05Editor(const std::shared_ptr<EndModuleReader>& module);
    void OpenPresko420Editor(const std::shared_ptr<EndModuleReader>& module);
    void OpenTankEditor(const std::shared_ptr<EndModuleReader>& module);
    // The data-logger editor opened last, kept until the next opening.
    frmDQXProfile* DataLoggerEditor() const;

    void OpenDataLoggerEditor(const std::shared_ptr<EndModuleReader>& module);
    // A new plain pulse-meter editor at each press, the editor the pulse-weight section reads
    // while it is shown, destroyed once closed.
    void OpenPulseMeterEditor(const std::shared_ptr<EndModuleReader>& module);
    // The same for a KEPL-edition module.
    void OpenKEPLEditor(const std::shared_ptr<EndModuleReader>& module);

private:
    // A new window of that class on the module, the previous one deleted first.
    template <typename Window, typename Reader>
    void OpenEditor(QPointer<Window>& kept, const std::shared_ptr<EndModuleReader>& module,
                    void (Window::*bind)(const std::shared_ptr<Reader>&), const char* mismatch);

    QPointer<frmCQZProfile> m_temperature;
    QPointer<frmPZQ05Profile> m_presko05;
    QPointer<frmPZQ420Profile> m_presko420;
    QPointer<frmVQKProfile> m_tank;
    QPointer<frmDQXProfile> m_dataLogger;
};

// The program's editors, installed in the seam.
void InstallProfileEditors();

} // namespace profiles
