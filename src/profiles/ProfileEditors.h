#pragma once
// The profile editors the device views open: one row per kind of editor, each naming the window
// class, the reader class it needs and how long its window lives. A window that is kept stays
// until the next opening of its kind; one that goes with its closing is destroyed as soon as it
// is closed. While shown, a window that offers its pulse-weight choices is published as the
// editor the pulse-weight section reads. A kind no row is built for says so.
#include "views/DeviceProfileEditors.h"

#include <QMap>
#include <QPointer>

namespace profiles {

class ProfileEditorWindow;
class frmCQZProfile;
class frmDQXProfile;

// How long an opened editor window lives.
enum class EditorLifetime {
    UntilNextOpening, // kept after closing, deleted when the next window of its kind opens
    UntilClosed,      // a new window at each press, destroyed once closed
};

class ProfileEditors : public DeviceProfileEditors
{
public:
    ~ProfileEditors() override;
    void OpenProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                           QWidget* owner) override;

    // The window of that kind opened last and kept, or nothing.
    ProfileEditorWindow* KeptEditor(ProfileEditorKind kind) const;
    frmCQZProfile* TemperatureEditor() const;
    frmDQXProfile* DataLoggerEditor() const;

    // Deletes every kept window.
    void DeleteKeptEditors();

private:
    QMap<ProfileEditorKind, QPointer<ProfileEditorWindow>> m_kept;
};

// The program's editors, installed in the seam.
void InstallProfileEditors();
// The seam emptied and the kept windows deleted, while the application object still lives: at the
// process's end no window may be deleted any more.
void UninstallProfileEditors();

} // namespace profiles
