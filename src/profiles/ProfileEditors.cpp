#include "profiles/ProfileEditors.h"

#include "model/mdlPulseWeight.h"
#include "platform/PromptService.h"
#include "profiles/frmCQZProfile.h"
#include "profiles/frmRZQProfile.h"
#include "radio/clsCalden.h"
#include "radio/clsRivlo.h"

#include <QCoreApplication>

#include <cstdio>

namespace profiles {

namespace {

ProfileEditors g_editors;

struct EditorRow
{
    ProfileEditorKind kind;
    void (ProfileEditors::*open)(const std::shared_ptr<EndModuleReader>& module);
};

const EditorRow kRows[] = {
    {ProfileEditorKind::Calden, &ProfileEditors::OpenTemperatureEditor},
    {ProfileEditorKind::Rivlo, &ProfileEditors::OpenPulseMeterEditor},
};

} // namespace

ProfileEditors::~ProfileEditors()
{
    // The program's editors go at the process's end, when no window may be deleted any more.
    if (QCoreApplication::instance()) delete m_temperature.data();
}

frmCQZProfile* ProfileEditors::TemperatureEditor() const
{
    return m_temperature;
}

void ProfileEditors::OpenProfileEditor(ProfileEditorKind kind, const std::shared_ptr<EndModuleReader>& module,
                                       QWidget*)
{
    for (const EditorRow& row : kRows)
        if (row.kind == kind) return (this->*row.open)(module);
    std::fputs("the profile editor of this kind is not installed\n", stderr);
}

// A new window on the module each time, shown modally without owner; the previous one goes when
// the next opens.
void ProfileEditors::OpenTemperatureEditor(const std::shared_ptr<EndModuleReader>& module)
{
    auto calden = std::dynamic_pointer_cast<clsCalden>(module);
    if (!calden) {
        std::fputs("the temperature profile editor needs a temperature module\n", stderr);
        return;
    }
    delete m_temperature.data();
    m_temperature = new frmCQZProfile();
    m_temperature->setCaldenModule(calden);
    platform::prompts().ShowModal(m_temperature);
}

void ProfileEditors::OpenPulseMeterEditor(const std::shared_ptr<EndModuleReader>& module)
{
    auto rivlo = std::dynamic_pointer_cast<clsRivlo>(module);
    if (!rivlo) {
        std::fputs("the pulse-meter profile editor needs a pulse-meter module\n", stderr);
        return;
    }
    auto editor = std::make_unique<frmRZQProfile>();
    editor->setRivloModule(rivlo);
    mdlPulseWeight::objActiveProfileForm = editor.get();
    platform::prompts().ShowModal(editor.get());
    mdlPulseWeight::objActiveProfileForm = nullptr;
}

void InstallProfileEditors()
{
    DeviceProfileEditorsSeam::install(&g_editors);
}

} // namespace profiles
