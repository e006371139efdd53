/*
 * Reads the program's settings from the registry at start-up, in the order of the settings table.
 * Each text is fetched, replaced by its default when empty, converted and then stored, either
 * globally or in the window.
 */
#include "mainwindow/StartupSettings.h"

#include "core/mdlRegistryFunctions.h"
#include "mainwindow/frmParameters.h"
#include "model/ProgramSettings.h"

namespace startupsettings {

namespace {

using programsettings::AtStart;
using programsettings::Setting;
using programsettings::Value;

// The values the main window keeps itself; every other one goes to its global setting.
void storeInWindow(frmParameters* frm, const Setting& setting, const Value& value)
{
    if (!frm) return;
    if (setting.Name() == QLatin1String("POSVERTICALBAR"))
        frm->setPosVerticalBar(value.int32);
    else if (setting.Name() == QLatin1String("POSHORIZONTALBAR"))
        frm->setPosHorizontalBar(value.int32);
}

} // namespace

bool ReadAll(frmParameters* frm, vb::Err* err, QStringList* read)
{
    for (const Setting& setting : programsettings::All()) {
        if (setting.atStart == AtStart::NotRead) continue;
        const QString section = setting.Section();
        const QString name = setting.Name();
        // The empty fallback makes a missing value look like an empty one, so both take the
        // default below.
        QString text = mdlRegistryFunctions::GetSetting(name, section, QString());
        if (text.isEmpty()) {
            text = setting.Default();
            if (setting.atStart == AtStart::ReadAndWriteBack)
                mdlRegistryFunctions::SaveSetting(name, text, section);
        }
        Value value;
        if (!programsettings::Convert(setting, text, value, err)) return false;
        // Store gives false for a setting without a global home, which is then offered to the
        // window. The name is listed only after this, so a value that failed to convert never
        // appears in read.
        if (!setting.Store(value)) storeInWindow(frm, setting, value);
        if (read) read->append(name);
    }
    return true;
}

} // namespace startupsettings
