/*
 * Sets up the parameters form with its data management panels for tests, on top of the reader
 * test's database. SetUp installs the view factory and the program's operations before it creates
 * the form, and TearDown releases them in the reverse order. Test data comes either from database
 * rows, written by AddMeter or SetOperationMode and then loaded, or from modules that
 * AddMemoryModules makes in memory. Build or SwitchToDataManagement then turns the loaded modules
 * into panel objects, which the remaining helpers look up by panel and address or work through the
 * form's named controls.
 */
#include "DataManagementFixture.h"

#include "app/AppSeams.h"
#include "app/DataManagementViewsFactory.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/DataManagementOperations.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsMateriel.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "support/TestArtifacts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace gridtest {

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 1024;

} // namespace

void DataManagementTest::SetUp()
{
    ReaderTest::SetUp();
    m_views = std::make_unique<DataManagementViewsFactory>();
    // The seam is given a bare pointer, so m_views keeps ownership and must outlive the
    // installation; the same holds for m_operations below.
    m_installedViews = std::make_unique<testsupport::InstalledSeam<DataManagementViews>>(m_views.get());
    m_operations = std::make_unique<MainWindowOperations>(appseams::ProgramOperations());
    m_installedOperations =
        std::make_unique<testsupport::InstalledSeam<MainWindowOperations>>(m_operations.get());
    frm = std::make_unique<frmParameters>();
    // The form is loaded before the panels are attached to it, and the rest of the set-up needs
    // those panels.
    frm->Form_Load();
    panels = frmParametersDataManagement::Attach(frm.get());
    ASSERT_NE(panels, nullptr);
    frm->show();
    frm->resize(kWindowWidth, kWindowHeight);
    // Of the five mode frames only data management stays visible.
    for (QGroupBox* mode : {frm->fraModeNetwork, frm->fraModeUpdate, frm->fraModeStatistics,
                            frm->fraDataManagement, frm->fraTester})
        mode->setVisible(mode == frm->fraDataManagement);
    ShowPanel(kPulse);
}

void DataManagementTest::TearDown()
{
    // The form goes first, while the views and operations it was built with are still installed.
    // The global state is reset only once nothing here uses it.
    frm.reset();
    m_memoryPaths.reset();
    m_installedOperations.reset();
    m_installedViews.reset();
    mdlGlobalVars::ResetState();
    ReaderTest::TearDown();
}

void DataManagementTest::ShowPanel(int panel)
{
    // Each panel's frame is reached through a member pointer in the family table, so exactly one
    // frame is visible for a valid panel number.
    for (int i = 0; i < dmfamilies::kPanelCount; ++i)
        (frm.get()->*dmfamilies::Panel(i).frame)->setVisible(i == panel);
    // Pending events are handled before the positions are computed, so that the frames' new
    // visibility has taken effect, and again afterwards for the moves themselves.
    QCoreApplication::processEvents();
    qint32 vertical = 5000;
    qint32 horizontal = 4000;
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), vertical, horizontal, errors))
        << errors.GetString().toStdString();
    QCoreApplication::processEvents();
}

qint32 DataManagementTest::IdOf(const QString& address)
{
    return Scalar(QStringLiteral("SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"),
                  {Param(adChar, address)})
        .toInt();
}

// Adds one meter row to the module with this address, which must already be in the database. The
// parameters follow the order of the question marks; the fourth column is the fixed 1. An empty
// reference becomes address and input, so address 0061AABBCC14 with input A gives 0061AABBCC14-A.
void DataManagementTest::AddMeter(const QString& address, const QString& input, bool paired,
                                  const QString& reference, double pulseWeight, qint32 encoderUnit)
{
    Exec(QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID, MTS_APPAIRE, "
                        "MTS_POIDS_IMPULSION, MTS_EUD_ID) VALUES (?, ?, ?, 1, ?, ?, ?)"),
         {Param(adInteger, IdOf(address)), Param(adChar, input),
          Param(adChar, reference.isEmpty() ? address + QLatin1Char('-') + input : reference),
          Param(adBoolean, paired), Param(adDouble, pulseWeight), Param(adInteger, encoderUnit)});
}

void DataManagementTest::Pair(const QString& address)
{
    AddMeter(address, QStringLiteral("A"));
}

// Changes the database row alone, so call it before the modules are loaded.
void DataManagementTest::SetOperationMode(const QString& address, const QString& bits)
{
    Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_OP_MODE = ? WHERE MFX_EQP_ID = ?"),
         {Param(adChar, bits), Param(adInteger, IdOf(address))});
}

void DataManagementTest::LoadModules(const QString& filter)
{
    ASSERT_TRUE(mdlDatabaseFunctions::LoadAllModulesFinaux(filter));
}

// Adds count modules without touching the database and returns their addresses in order. The panel
// picks the family byte and must be 0 to 5. Further calls add to the same collection.
QStringList DataManagementTest::AddMemoryModules(int panel, int count)
{
    // The family byte of each panel's addresses.
    static const char* const kFamilyBytes[] = {"16", "1E", "22", "23", "19", "3A"};
    // Only the first call in a test comes in here: it installs a path source with no hops and
    // replaces the module collection, dropping modules loaded earlier.
    if (!m_memoryPaths) {
        m_memoryPaths = std::make_unique<testsupport::FakeCheminRepeteursSource>();
        m_memoryPaths->hops = std::make_shared<ColCheminRepeteurs>();
        mdlFunctions::AllModulesFinaux = std::make_shared<colModulesFinaux>();
    }
    QStringList addresses;
    for (int n = 0; n < count; ++n) {
        // Twelve characters: 00, the family byte and the serial as eight hex digits. Serial 26 in
        // panel 0 gives 00160000001A. The serial runs on across panels and calls, so addresses do
        // not repeat.
        const QString address = (QStringLiteral("00") + QLatin1String(kFamilyBytes[panel]) +
                                 QStringLiteral("%1").arg(++m_serial, 8, 16, QLatin1Char('0')))
                                    .toUpper();
        const auto module = mdlFunctions::AllModulesFinaux()->Add(address);
        module->setStrAdresseRadio(address);
        // The number restarts with each call, so two calls for one panel repeat names, though not
        // addresses.
        module->strNom = QStringLiteral("%1-%2").arg(panel).arg(n);
        module->Materiels = std::make_shared<colMateriels>();
        // Each module gets two paired meters; for a module named 0-1 their references are 0-1 A
        // and 0-1 B.
        for (const char* input : {"A", "B"}) {
            auto meter = std::make_shared<clsMateriel>();
            meter->Index = QLatin1String(input);
            meter->Appaire = true;
            meter->Reference = module->strNom + QLatin1Char(' ') + meter->Index;
            EXPECT_TRUE(module->Materiels->AddElement(meter));
        }
        addresses.append(address);
    }
    return addresses;
}

// Builds the panels from the modules already in memory, calling them directly. A reported error
// fails the test, yet the result is still returned.
bool DataManagementTest::Build()
{
    colErreurs errors;
    const bool built = panels->InitializeDataManagement(errors);
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    QCoreApplication::processEvents();
    return built;
}

// Goes through the installed operations instead: unloads, reads all modules from the database
// again and builds. If the reading fails it returns early, with the panels left unloaded.
bool DataManagementTest::SwitchToDataManagement()
{
    DataManagementOperationsOf().UnloadDataManagement(frm.get());
    if (!mdlDatabaseFunctions::LoadAllModulesFinaux(QString())) return false;
    colErreurs errors;
    const bool built = DataManagementOperationsOf().InitializeDataManagement(frm.get(), errors);
    EXPECT_EQ(errors.Count(), 0) << errors.GetString().toStdString();
    QCoreApplication::processEvents();
    return built;
}

// A panel without an object collection gives an empty list, not a failure.
QStringList DataManagementTest::Addresses(int panel) const
{
    QStringList addresses;
    if (const auto objects = panels->Objects(panel))
        for (const DMObjectRef& object : objects->NewEnum())
            addresses.append(object->AdresseRadio());
    return addresses;
}

// Here a missing object does fail the test, and null is returned so that the callers can stop.
DMObjectRef DataManagementTest::Object(int panel, const QString& address) const
{
    if (const auto objects = panels->Objects(panel))
        for (const DMObjectRef& object : objects->NewEnum())
            if (object->AdresseRadio() == address) return object;
    ADD_FAILURE() << "no object " << address.toStdString() << " in panel " << panel;
    return nullptr;
}

// An object that has no control yet gives null without a failure.
DMView* DataManagementTest::ViewOf(int panel, const QString& address) const
{
    const DMObjectRef object = Object(panel, address);
    return object && object->HasControl() ? panels->View(panel, object->controlIndex()) : nullptr;
}

QWidget* DataManagementTest::Widget(int panel, const QString& address) const
{
    DMView* view = ViewOf(panel, address);
    return view ? view->Widget() : nullptr;
}

// The cast gives null both for an unknown name and for a control of another type; the name is
// shown in either case.
QPushButton* DataManagementTest::Button(const char* name) const
{
    auto* button = qobject_cast<QPushButton*>(frm->Control(QLatin1String(name)));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

QComboBox* DataManagementTest::Combo(const char* name) const
{
    auto* combo = qobject_cast<QComboBox*>(frm->Control(QLatin1String(name)));
    EXPECT_NE(combo, nullptr) << name;
    return combo;
}

QLineEdit* DataManagementTest::Box(const char* name) const
{
    auto* box = qobject_cast<QLineEdit*>(frm->Control(QLatin1String(name)));
    EXPECT_NE(box, nullptr) << name;
    return box;
}

void DataManagementTest::Click(const char* name) const
{
    QPushButton* button = Button(name);
    ASSERT_NE(button, nullptr);
    // Qt ignores click() on a disabled button, so without this check the test would go on as if it
    // had been pressed.
    ASSERT_TRUE(button->isEnabled()) << name << " is disabled";
    button->click();
}

void DataManagementTest::ChoosePeriod(int panel, const QString& count, const QString& unit)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    QComboBox* period = Combo(family.periodCombo);
    QComboBox* units = Combo(family.unitCombo);
    ASSERT_TRUE(period && units);
    // An unknown text gives index -1, which clears the choice; the comparisons below then stop the
    // helper.
    period->setCurrentIndex(period->findText(count));
    units->setCurrentIndex(units->findText(unit));
    ASSERT_EQ(period->currentText(), count);
    ASSERT_EQ(units->currentText(), unit);
}

// True when all seven controls are enabled. They must agree: with six enabled and one not, all is
// false and any is true, which fails the test.
bool DataManagementTest::PeriodControlsEnabled(int panel) const
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    bool all = true;
    bool any = false;
    for (const char* name : {family.periodLabel, family.periodCombo, family.unitLabel, family.unitCombo,
                             family.selectAll, family.deselectAll, family.pollNow}) {
        QWidget* widget = frm->Control(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        if (!widget) continue;
        all = all && widget->isEnabled();
        any = any || widget->isEnabled();
    }
    EXPECT_EQ(all, any) << "the controls change together";
    return all;
}

// One text for each recorded error, as procedure, colon and description, in the order of the
// records.
QStringList DataManagementTest::ShownErrors() const
{
    QStringList texts;
    for (const testsupport::ShownError& record : errorDisplay.records())
        texts.append(record.procedure + QStringLiteral(": ") + record.description);
    return texts;
}

void DataManagementTest::SaveMode(const QString& name)
{
    EXPECT_TRUE(testsupport::saveArtifact(frm.get(), name));
}

} // namespace gridtest
