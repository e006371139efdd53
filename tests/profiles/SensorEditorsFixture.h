#pragma once
// The sensor and tank editors' tests: each editor opened on its demo module as its device view
// opens it, by a row of the three families.
#include "ProfilesFixture.h"

#include "platform/ui/TabbedDialog.h"
#include "profiles/TriStateCheckBox.h"
#include "profiles/frmPZQ05Profile.h"
#include "profiles/frmPZQ420Profile.h"
#include "profiles/frmVQKProfile.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsVasko.h"

namespace profilestest {

enum class Kind { Presko05, Presko420, Vasko };

class SensorEditorTest : public EditorTest
{
protected:
    // The editor of that kind on a new reader of the module; the reader is kept when asked for.
    std::unique_ptr<profiles::ModuleProfileEditor> OpenKind(Kind kind, const QString& address,
                                                            std::shared_ptr<EndModuleReader>* kept = nullptr)
    {
        std::shared_ptr<EndModuleReader> reader;
        std::unique_ptr<profiles::ModuleProfileEditor> window;
        switch (kind) {
        case Kind::Presko05:
            reader = ReaderOf<clsPresko05>(address);
            window = OpenEditor<profiles::frmPZQ05Profile>(reader);
            break;
        case Kind::Presko420:
            reader = ReaderOf<clsPresko420>(address);
            window = OpenEditor<profiles::frmPZQ420Profile>(reader);
            break;
        case Kind::Vasko:
            reader = ReaderOf<clsVasko>(address);
            window = OpenEditor<profiles::frmVQKProfile>(reader);
            break;
        }
        if (kept) *kept = reader;
        return window;
    }
    // The module's logging mode read on the Parameters page, which enables that mode's frame; the
    // exchange and its text are then forgotten.
    void ReadMode(profiles::ModuleProfileEditor* window, const QString& address, int mode)
    {
        ASSERT_TRUE(
            field->SetHeld(address, QStringLiteral("OperationModes.DatalogMode"), QString::number(mode)));
        Click(window->cmd_ActivateDatalogParams);
        window->ClearResults()->click();
        scripted->requests.clear();
    }
    static void Pick(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
};

// The three families' demo modules and what tells them apart.
struct EditorRow
{
    Kind kind;
    QString address;
    const char* window;
    const char* driver;
    QString english; // the caption
    QString french;
};

inline const QList<EditorRow>& EditorRows()
{
    static const QList<EditorRow> rows = {
        {Kind::Presko05, kPressurePump, "frmPZQ05Profile", "Presko", "Pressure pump profile",
         "Profil de Pressure pump"},
        {Kind::Presko420, kFlowProbe, "frmPZQ420Profile", "Presko", "Flow probe profile",
         "Profil de Flow probe"},
        {Kind::Vasko, kTankHill, "frmVQKProfile", "Vasko", "Tank Hill profile", "Profil de Tank Hill"}};
    return rows;
}

} // namespace profilestest
