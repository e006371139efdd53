/*
 * Opens a profile editor by walking a table whose rows pair a kind with a window factory, a
 * lifetime and a message. The factory checks the module's class, builds the window and binds the
 * module to it; the caller then either puts the window in the kept map or owns it for the length
 * of the modal show. The map holds weak pointers, so a window destroyed elsewhere reads back as
 * null. One global instance serves the program, and uninstalling empties the seam before the
 * windows go.
 */
#include "profiles/ProfileEditors.h"

#include "model/PulseWeightProfileForm.h"
#include "model/mdlPulseWeight.h"
#include "platform/PromptService.h"
#include "profiles/frmCQZProfile.h"
#include "profiles/frmDQXProfile.h"
#include "profiles/frmPZQ05Profile.h"
#include "profiles/frmPZQ420Profile.h"
#include "profiles/frmRZQProfile.h"
#include "profiles/frmRZQProfileKEPL.h"
#include "profiles/frmRZQProfileNBX2.h"
#include "profiles/frmVQKProfile.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsRivlo.h"
#include "radio/clsVasko.h"

#include <QCoreApplication>

#include <cstdio>

namespace profiles {

namespace {

// Destroyed after main returns, which is why the destructor asks whether an application object
// still exists.
ProfileEditors g_editors;

// A new window of that class bound to the module, the previous window of its kind deleted first;
// nothing, the previous window left, when the module is not of the reader class the window needs.
template <typename Window, typename Reader>
ProfileEditorWindow* NewEditor(const std::shared_ptr<EndModuleReader>& module,
                               QPointer<ProfileEditorWindow>& previous)
{
    // The test comes before the delete, so a null module or one of another class leaves the kept
    // window standing.
    if (!std::dynamic_pointer_cast<Reader>(module)) return nullptr;
    // The weak pointer turns null by itself here; on a first opening it is null already and the
    // delete does nothing.
    delete previous.data();
    auto* window = new Window();
    window->setModule(module);
    return window;
}

struct EditorRow
{
    ProfileEditorKind kind;
    ProfileEditorWindow* (*open)(const std::shared_ptr<EndModuleReader>& module,
                                 QPointer<ProfileEditorWindow>& previous);
    EditorLifetime lifetime;
    // Written to stderr as it stands, so each text carries its own line break.
    const char* mismatch;
};

// The three pulse-meter kinds share one reader class, so the module test cannot tell them apart:
// the kind alone picks the window.
const EditorRow kRows[] = {
    {ProfileEditorKind::Calden, &NewEditor<frmCQZProfile, clsCalden>, EditorLifetime::UntilNextOpening,
     "the temperature profile editor needs a temperature module\n"},
    {ProfileEditorKind::Presko05, &NewEditor<frmPZQ05Profile, clsPresko05>, EditorLifetime::UntilNextOpening,
     "the 0-5 V profile editor needs a 0-5 V sensor module\n"},
    {ProfileEditorKind::Presko420, &NewEditor<frmPZQ420Profile, clsPresko420>,
     EditorLifetime::UntilNextOpening, "the 4-20 mA profile editor needs a 4-20 mA sensor module\n"},
    {ProfileEditorKind::Vasko, &NewEditor<frmVQKProfile, clsVasko>, EditorLifetime::UntilNextOpening,
     "the tank profile editor needs a tank module\n"},
    {ProfileEditorKind::Datrix, &NewEditor<frmDQXProfile, clsDatrix>, EditorLifetime::UntilNextOpening,
     "the data-logger profile editor needs a data-logger module\n"},
    {ProfileEditorKind::Rivlo, &NewEditor<frmRZQProfile, clsRivlo>, EditorLifetime::UntilClosed,
     "the pulse-meter profile editor needs a pulse-meter module\n"},
    {ProfileEditorKind::RivloNBX2, &NewEditor<frmRZQProfileNBX2, clsRivlo>, EditorLifetime::UntilClosed,
     "the NBX2 profile editor needs a pulse-meter module\n"},
    {ProfileEditorKind::RivloKEPL, &NewEditor<frmRZQProfileKEPL, clsRivlo>, EditorLifetime::UntilClosed,
     "the KEPL profile editor needs a pulse-meter module\n"},
};

// Shows the window modally, published meanwhile when it offers its pulse-weight choices.
void ShowEditor(ProfileEditorWindow* window)
{
    // Null for a window that is no PulseWeightProfileForm; the global pointer is then left alone
    // both before and after the show.
    auto* weights = dynamic_cast<PulseWeightProfileForm*>(window);
    if (weights) mdlPulseWeight::objActiveProfileForm = weights;
    platform::prompts().ShowModal(window);
    if (weights) mdlPulseWeight::objActiveProfileForm = nullptr;
}

} // namespace

ProfileEditors::~ProfileEditors()
{
    // The program's editors go at the process's end, when no window may be deleted any more.
    if (QCoreApplication::instance()) DeleteKeptEditors();
}

void ProfileEditors::DeleteKeptEditors()
{
    for (const QPointer<ProfileEditorWindow>& window : std::as_const(m_kept))
        delete window.data();
    m_kept.clear();
}

ProfileEditorWindow* ProfileEditors::KeptEditor(ProfileEditorKind kind) const
{
    // For a kind never opened, value() gives a null pointer without adding an entry to the map.
    return m_kept.value(kind).data();
}

frmCQZProfile* ProfileEditors::TemperatureEditor() const
{
    return qobject_cast<frmCQZProfile*>(KeptEditor(ProfileEditorKind::Calden));
}

frmDQXProfile* ProfileEditors::DataLoggerEditor() const
{
    return qobject_cast<frmDQXProfile*>(KeptEditor(ProfileEditorKind::Datrix));
}

void ProfileEditors::OpenProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                                       QWidget*)
{
    for (const EditorRow& row : kRows) {
        if (row.kind != kind) continue;
        // A window that goes with its closing has no previous one to delete.
        QPointer<ProfileEditorWindow> none;
        const bool kept = row.lifetime == EditorLifetime::UntilNextOpening;
        // Both branches are lvalues of one type, so the factory gets the map's own entry by
        // reference and not a copy; a first opening adds a null entry.
        ProfileEditorWindow* window = row.open(module, kept ? m_kept[kind] : none);
        if (!window) {
            std::fputs(row.mismatch, stderr);
            return;
        }
        if (kept) {
            // Stored before the modal show, so KeptEditor already finds the window while it is
            // open.
            m_kept[kind] = window;
            ShowEditor(window);
            return;
        }
        // Deletes the window on leaving this block, after ShowEditor has withdrawn the published
        // pointer to it.
        const std::unique_ptr<ProfileEditorWindow> owned(window);
        ShowEditor(window);
        return;
    }
    std::fputs("the profile editor of this kind is not installed\n", stderr);
}

void UninstallProfileEditors()
{
    DeviceProfileEditorsSeam::install(nullptr);
    g_editors.DeleteKeptEditors();
}

void InstallProfileEditors()
{
    DeviceProfileEditorsSeam::install(&g_editors);
}

} // namespace profiles
