#include "profiles/ProfileEditors.h"

#include "platform/PromptService.h"
#include "profiles/frmCQZProfile.h"
#include "profiles/frmDQXProfile.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"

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
    {ProfileEditorKind::Datrix, &ProfileEditors::OpenDataLoggerEditor},
};

} // namespace

ProfileEditors::~ProfileEditors()
{
    // The program's editors go at the process's end, when no window may be deleted any more.
    if (!QCoreApplication::instance()) return;
    delete m_temperature.data();
    delete m_dataLogger.data();
}

frmCQZProfile* ProfileEditors::TemperatureEditor() const
{
    return m_temperature;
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
    std::fputs("no profile editor of this kind is installed\n", stderr);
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

void ProfileEditors::OpenDataLoggerEditor(const std::shared_ptr<EndModuleReader>& module)
{
    auto datrix = std::dynamic_pointer_cast<clsDatrix>(module);
    if (!datrix) {
        std::fputs("the data-logger profile editor needs a data-logger module\n", stderr);
        return;
    }
    delete m_dataLogger.data();
    m_dataLogger = new frmDQXProfile();
    m_dataLogger->setDatrixModule(datrix);
    platform::prompts().ShowModal(m_dataLogger);
}

void InstallProfileEditors()
{
    DeviceProfileEditorsSeam::install(&g_editors);
}

} // namespace profiles
