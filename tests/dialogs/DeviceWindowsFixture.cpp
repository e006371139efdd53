/*
 * Drives the end-module and repeater-mode windows through the main window's own lists and
 * toolbars, so tests act by clicking and typing as a user would. Setup swaps in test versions of
 * the program operations, repeater paths and frame modem, and teardown puts the earlier ones back.
 * A test normally opens a module with a callback that works on the form while it is modal, then
 * checks the recorded message boxes, the listed object or the stored rows.
 */
#include "DeviceWindowsFixture.h"

#include "core/mdlResources.h"
#include "dialogs/frmModuleFinal.h"
#include "dialogs/frmRepeaterMode.h"
#include "frames/FrameModem.h"
#include "frames/ModariFrameModem.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsStatutMateriel.h"
#include "model/colMateriels.h"
#include "model/colStatutsMateriel.h"
#include "platform/PromptService.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "support/AddressEditorInput.h"
#include "support/RadioFieldSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogstest {

void DeviceWindowsTest::SetUp()
{
    ListsTest::SetUp();
    m_program = std::make_unique<testsupport::InstalledSeam<MainWindowOperations>>(&program);
    m_installedPaths = std::make_unique<testsupport::InstalledSeam<CheminRepeteursSource>>(&m_paths);
    // Saved before the install on the next line replaces it; TearDown hands this pointer back to
    // the seam.
    m_previousModem = FrameModemSeam::get();
    frames::InstallModariFrameModem();
    ASSERT_TRUE(testsupport::installEditionFiles());
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    testsupport::prompts().clear();
}

void DeviceWindowsTest::TearDown()
{
    // Undoes SetUp in reverse, with the base fixture last because it was set up first.
    FrameModemSeam::install(m_previousModem);
    m_installedPaths.reset();
    m_program.reset();
    ListsTest::TearDown();
}

// Returns true once the modal handler has run, which says nothing about whether the module was
// saved. An empty name opens the window for a new module; otherwise the named row is selected and
// its properties are opened.
bool DeviceWindowsTest::OpenModule(const QString& item, const QString& name,
                                   std::function<void(frmModuleFinal&)> driver)
{
    ShowEndModules();
    ChooseFilter(frm->cmbFlowConcentrateursList, item);
    bool opened = false;
    // Queued before the button press, since the press does not return until the modal window has
    // been dealt with. The cast is unchecked, so the window that press opens must be a
    // frmModuleFinal.
    testsupport::prompts().answerModal([&](QWidget* window) {
        opened = true;
        auto& form = static_cast<frmModuleFinal&>(*window);
        form.show();
        driver(form);
        // A window the test leaves open is closed as its close box would.
        if (form.isVisible()) form.close();
        return 0;
    });
    if (name.isEmpty()) {
        Press(frm->tlbFlowMeter, "cmdNewFlowMeter");
    } else {
        ClickRows(frm->msgFlowMeters, {name});
        Press(frm->tlbFlowMeter, "cmdProperties");
    }
    // A handler that never ran still refers to this call's locals, so it must not stay queued for
    // a later window.
    if (!opened) testsupport::prompts().clear();
    return opened;
}

void DeviceWindowsTest::EnterAddress(frmModuleFinal& form, const QString& address)
{
    testsupport::typeAddressThrough(form.cmdEditAdressRadio, address);
}

void DeviceWindowsTest::Ok(frmModuleFinal& form, std::initializer_list<int> answers)
{
    // Answers are queued in the order the boxes will appear, before the click that raises them.
    for (int answer : answers)
        testsupport::prompts().answerMsgBox(answer);
    QTest::mouseClick(form.cmdValid, Qt::LeftButton);
}

void DeviceWindowsTest::ShowTab(frmModuleFinal& form, int tab)
{
    form.tabChoice->SetSelectedItem(tab);
    QApplication::processEvents();
}

std::shared_ptr<clsModuleFinal> DeviceWindowsTest::Listed(const QString& item, const QString& module)
{
    ShowEndModules();
    ChooseFilter(frm->cmbFlowConcentrateursList, item);
    return Module(module);
}

// Creates the same meter twice, as a MATERIELS row and as an object in the module's collection, so
// database and memory agree. Values fixed in the SQL, such as 2.5 and 7, must change together with
// the assignments below. A failed assertion leaves only this helper, not the calling test.
void DeviceWindowsTest::AddMeter(const QString& item, const QString& module, const QString& letter,
                                 const QString& reference, const QString& valve)
{
    // Listed first: a module whose paths load now reads its stored meters then.
    const auto owner = Listed(item, module);
    ASSERT_NE(owner, nullptr) << module.toStdString();
    Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_LIBELLE, MTS_STM_ID, "
                        "MTS_APPAIRE, MTS_ELECTROVANNE, MTS_POIDS_IMPULSION, MTS_EUD_ID) "
                        "VALUES (?, ?, ?, 'stored', 1, 1, ?, 2.5, 7)"),
         {Param(adInteger, Id(module)), Param(adChar, letter), Param(adChar, reference),
          Param(adChar, valve)});
    if (!owner->Materiels) owner->Materiels = std::make_shared<colMateriels>();
    auto meter = std::make_shared<clsMateriel>();
    meter->Index = letter;
    meter->Reference = reference;
    meter->Libelle = QStringLiteral("stored");
    meter->Statut = mdlFunctions::StatutsMateriel()->ItemAt(1);
    meter->Appaire = true;
    meter->strElectrovanneEau = valve;
    meter->PoidsImpulsion = 2.5;
    meter->lngEncoderUnitID = 7;
    meter->ParentModuleFinal = owner;
    ASSERT_TRUE(owner->Materiels->AddElement(meter)) << letter.toStdString();
}

// An empty reference counts all meters of the module; otherwise only those with that reference.
qint64 DeviceWindowsTest::StoredMeters(const QString& module, const QString& reference)
{
    if (reference.isEmpty())
        return Count(QStringLiteral("SELECT COUNT(*) FROM MATERIELS WHERE MTS_MFX_EQP_ID = ?"), {Id(module)});
    return Count(QStringLiteral("SELECT COUNT(*) FROM MATERIELS WHERE MTS_MFX_EQP_ID = ? AND MTS_REF = ?"),
                 {Id(module), reference});
}

frmRepeaterMode* DeviceWindowsTest::OpenRepeaterMode(const QString& item, const QString& name)
{
    ShowRepeaters();
    ChooseFilter(frm->cmbRepConcentrateursList, item);
    // A click toggles a row's mark, so a row already marked is left alone. With A and B marked and
    // C wanted, C is clicked on, then A and B are clicked off, leaving C as the only mark.
    if (!Marked(frm->msgRepeteurs).contains(name)) ClickRows(frm->msgRepeteurs, {name});
    for (const QString& marked : Marked(frm->msgRepeteurs))
        if (marked != name) ClickRows(frm->msgRepeteurs, {marked});
    Press(frm->tlbRepeteurs, "cmdRepeaterMode");
    return RepeaterModeWindow();
}

// Hidden windows can remain children of the main window, so visibility decides; the result is null
// when none is showing.
frmRepeaterMode* DeviceWindowsTest::RepeaterModeWindow() const
{
    for (frmRepeaterMode* window : frm->findChildren<frmRepeaterMode*>())
        if (window->isVisible()) return window;
    return nullptr;
}

QStringList DeviceWindowsTest::Boxes()
{
    return testsupport::prompts().messages();
}

QString DeviceWindowsTest::Text(qint32 id)
{
    return mdlResources::GetResString(id);
}

} // namespace dialogstest
