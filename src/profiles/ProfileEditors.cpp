#include "profiles/ProfileEditors.h"

#include "model/mdlPulseWeight.h"
#include "platform/PromptService.h"
#include "profiles/frmCQZProfile.h"
#include "profiles/frmDQXProfile.h"
#include "profiles/frmPZQ05Profile.h"
#include "profiles/frmPZQ420Profile.h"
#include "profiles/frmRZQProfile.h"
#include "profiles/frmRZQProfileKEPL.h"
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

ProfileEditors g_editors;

struct EditorRow
{
    ProfileEditorKind kind;
    void (ProfileEditors::*open)(const std::shared_ptr<EndModuleReader>& module);
};

const EditorRow kRows[] = {
    {ProfileEditorKind::Calden, &ProfileEditors::OpenTemperatureEditor},
    {ProfileEditorKind::Presko05, &ProfileEditors::OpenPresko05Editor},
    {ProfileEditorKind::Presko420, &ProfileEditors::OpenPresko420Editor},
    {ProfileEditorKind::Vasko, &ProfileEditors::OpenTankEditor},
    {ProfileEditorKind::Datrix, &ProfileEditors::OpenDataLoggerEditor},
    {ProfileEditorKind::Rivlo, &ProfileEditors::OpenPulseMeterEditor},
    {ProfileEditorKind::RivloKEPL, &ProfileEditors::OpenKEPLEditor},
};

} // namespace

ProfileEditors::~ProfileEditors()
{
    // The program's editors go at the process's end, when no window may be deleted any more.
    if (!QCoreApplication::instance()) return;
    delete m_temperature.data();
    delete m_presko05.data();
    delete m_presko420.data();
    delete m_tank.data();
    delete m_dataLogger.data();
}

frmCQZProfile* ProfileEditors::TemperatureEditor() const
{
    return m_temperature;
}

frmPZQ05Profile* ProfileEditors::Presko05Editor() const
{
    return m_presko05;
}

frmPZQ420Profile* ProfileEditors::Presko420Editor() const
{
    return m_presko420;
}

frmVQKProfile* ProfileEditors::TankEditor() const
{
    return m_tank;
}

frmDQXProfile* ProfileEditors::DataLoggerEditor() const
{
    return m_dataLogger;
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
template <typename Window, typename Reader>
void ProfileEditors::OpenEditor(QPointer<Window>& kept, const std::shared_ptr<EndModuleReader>& module,
                                void (Window::*bind)(const std::shared_ptr<Reader>&), const char* mismatch)
{
    auto reader = std::dynamic_pointer_cast<Reader>(module);
    if (!reader) {
        std::fputs(mismatch, stderr);
        return;
    }
    delete kept.data();
    kept = new Window();
    (kept->*bind)(reader);
    platform::prompts().ShowModal(kept);
}

void ProfileEditors::OpenTemperatureEditor(const std::shared_ptr<EndModuleReader>& module)
{
    OpenEditor(m_temperature, module, &frmCQZProfile::setCaldenModule,
               "the temperature profile editor needs a temperature module\n");
}

void ProfileEditors::OpenPresko05Editor(const std::shared_ptr<EndModuleReader>& module)
{
    OpenEditor(m_presko05, module, &frmPZQ05Profile::setPresko05Module,
               "the 0-5 V profile editor needs a 0-5 V sensor module\n");
}

void ProfileEditors::OpenPresko420Editor(const std::shared_ptr<EndModuleReader>& module)
{
    OpenEditor(m_presko420, module, &frmPZQ420Profile::setPresko420Module,
               "the 4-20 mA profile editor needs a 4-20 mA sensor module\n");
}

void ProfileEditors::OpenTankEditor(const std::shared_ptr<EndModuleReader>& module)
{
    OpenEditor(m_tank, module, &frmVQKProfile::setVaskoModule,
               "the tank profile editor needs a tank module\n");
}

void ProfileEditors::OpenDataLoggerEditor(const std::shared_ptr<EndModuleReader>& module)
{
    OpenEditor(m_dataLogger, module, &frmDQXProfile::setDatrixModule,
               "the data-logger profile editor needs a data-logger module\n");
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

void ProfileEditors::OpenKEPLEditor(const std::shared_ptr<EndModuleReader>& module)
{
    auto rivlo = std::dynamic_pointer_cast<clsRivlo>(module);
    if (!rivlo) {
        std::fputs("the KEPL profile editor needs a pulse-meter module\n", stderr);
        return;
    }
    auto editor = std::make_unique<frmRZQProfileKEPL>();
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
