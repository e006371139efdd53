// The build of the data-management panels: each paired end module in its family's panel by its
// device type code, its reader prepared (operating mode, pulse weights from its meters), the
// first module that cannot be added ending the build, the rebuild with the pulse-meter box's
// filter text, and the panels' calls through the main window's table.
#include "DataManagementFixture.h"

#include "core/mdlResources.h"
#include "frames/FrameDescription.h"
#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterFrameEngine.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsMateriel.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsModuleProfile.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "radio/clsRivlo.h"
#include "support/FakeFrameEditions.h"
#include "support/RadioFieldSupport.h"
#include "support/UserInput.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"

#include <QLineEdit>

namespace gridtest {

namespace {

using namespace radiotest;

// The first four characters are the device type code in hexadecimal, the code that chooses the
// panel: 004B is 75, 0037 is 55 and 0028 is 40.
const QString kRivloPlant = QStringLiteral("00302A100009");   // four inputs
const QString kRivloFarm = QStringLiteral("00342A10000A");    // two inputs
const QString kRivloStation = QStringLiteral("004B2A10000D"); // code 75
const QString kRivlo05 = QStringLiteral("00052A100007");
const QString kRivlo103 = QStringLiteral("00672A100014");
const QString kKEPL = QStringLiteral("00502A10000E");
const QString kNBX2 = QStringLiteral("00602A100013");
const QString kPresko05b = QStringLiteral("00372A100012");    // code 55
const QString kPresko420b = QStringLiteral("00362A100011");   // code 54
const QString kCaldenCellar = QStringLiteral("00282A10000B"); // code 40
const QString kCaldenOven = QStringLiteral("00292A10000C");   // code 41
const QString kCalden51 = QStringLiteral("00332A100010");

// Adds to the fixture two ways to look into a built pulse panel: the reader behind an address, and
// that reader's pulse weights as text that can be compared in one expectation.
class Panels : public DataManagementTest
{
protected:
    // The pulse meter's reader of that address in its panel.
    clsRivlo* PulseReader(const QString& address) const
    {
        // Null when the panel has no object for the address or its reader is of another class. The
        // pointer owns nothing: fetch it again after a rebuild, which makes new monitoring
        // objects.
        const DMObjectRef object = Object(kPulse, address);
        return object ? dynamic_cast<clsRivlo*>(object->LumoX().get()) : nullptr;
    }
    // "value/unit" of each pulse weight of the reader's profile.
    static QStringList Weights(const clsRivlo* reader)
    {
        // The reader must not be null. A missing list gives the one text "<no list>", so a test
        // that expects no weights also checks that the list itself exists.
        QStringList texts;
        const auto weights = reader->Profile()->PulseWeight()->PulseWeights();
        if (!weights) return {QStringLiteral("<no list>")};
        for (const PulseWeightRef& weight : weights->NewEnum())
            texts.append(QStringLiteral("%1/%2").arg(weight->Value).arg(weight->Unit));
        return texts;
    }
};

TEST_F(Panels, EveryPairedModuleIsInThePanelOfItsDeviceTypeCodeAndTheOthersInNone)
{
    // Fifteen paired modules that between them reach all six panels. They are paired in another
    // order than the panels are expected to show, so the expectations below also fix the order
    // within a panel.
    for (const QString& address :
         {kRivloPlant, kRivloFarm, kRivloStation, kRivlo05, kRivlo103, kDatrix, kPresko05, kPresko05b,
          kPresko420, kPresko420b, kCalden, kCaldenCellar, kCaldenOven, kCalden51, kVasko})
        Pair(address);
    // These two are loaded like the others and have a meter record each, so only the missing
    // pairing keeps them out of the pulse and temperature panels.
    AddMeter(kRivlo2, QStringLiteral("A"), false); // a meter, but not paired
    AddMeter(kCaldenOne, QStringLiteral("B"), false);
    ASSERT_TRUE(SwitchToDataManagement());

    EXPECT_EQ(Addresses(kPulse), (QStringList{kRivlo05, kRivloPlant, kRivloFarm, kRivloStation, kRivlo103}));
    EXPECT_EQ(Addresses(kLogger), QStringList{kDatrix});
    EXPECT_EQ(Addresses(kSensor05), (QStringList{kPresko05, kPresko05b}));
    EXPECT_EQ(Addresses(kSensor420), (QStringList{kPresko420, kPresko420b}));
    EXPECT_EQ(Addresses(kTemperature), (QStringList{kCalden, kCaldenCellar, kCaldenOven, kCalden51}));
    EXPECT_EQ(Addresses(kTank), QStringList{kVasko});

    // One step a loaded module, skipped or not, and one a panel.
    const int modules = mdlFunctions::AllModulesFinaux()->Count();
    ASSERT_FALSE(progress.treatments.isEmpty());
    const testsupport::Treatment& build = *progress.treatments.last();
    EXPECT_EQ(build.name, mdlResources::GetResString(20843));
    // A single entry means that the range was set once, before the steps. The unpaired modules are
    // part of the count, so the bar reaches its end only if skipped modules step too.
    EXPECT_EQ(build.ranges, QList<qint32>{modules + 6});
    EXPECT_EQ(build.steps, modules + 6);
    EXPECT_TRUE(build.ended);
    EXPECT_TRUE(errorDisplay.shown.isEmpty());

    // Each object holds its control index in its panel, and the first is bound to instance 0.
    const QList<DMObjectRef> pulse = panels->Objects(kPulse)->NewEnum();
    // The index is the object's position in its panel's list, and the view of an object is looked
    // up with it.
    for (int i = 0; i < pulse.size(); ++i)
        EXPECT_EQ(pulse[i]->controlIndex(), i);
    // Compares the reader itself: the view must work on the very object the panel holds, not on an
    // equal one.
    EXPECT_EQ(panels->View(kPulse, 0)->FamilyObject(), pulse[0]->LumoX());
}

// The mode tabs as the user clicks them: 4 the data-management mode, 5 the tester.
void ClickModeTab(frmParameters& frm, int tab)
{
    // The callers count tabs from 1 and tabRect counts from 0, so tab 4 is clicked in the middle
    // of rectangle 3. The tabs must have been filled before. Handling the events afterwards lets
    // work queued by the click finish before the test looks.
    platform::TabStrip* modes = frm.tabModeChoice;
    QTest::mouseClick(modes, Qt::LeftButton, {}, modes->tabRect(tab - 1).center());
    QCoreApplication::processEvents();
}

// Three entries into the mode: with the reload flag set it builds, without it the objects stay,
// and with it set again they are replaced.
TEST_F(Panels, TheModeTabBuildsThePanelsAndRebuildsThemFirstAfterAChangeElsewhere)
{
    for (const QString& address : {kRivloPlant, kRivloFarm, kRivlo05, kDatrix, kPresko05, kCalden, kVasko})
        Pair(address);
    colErreurs errors;
    // Must come before the first ClickModeTab, which needs the tabs' rectangles to click on.
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors)); // the tabs
    ShowPanel(kPulse);
    frm->blnDMReloadPending = true; // as the window opens
    // Nothing has loaded the modules or built the panels so far; the click alone has to do both
    // and clear the flag.
    ClickModeTab(*frm, 4);
    EXPECT_FALSE(frm->blnDMReloadPending);
    EXPECT_EQ(Addresses(kPulse), (QStringList{kRivlo05, kRivloPlant, kRivloFarm}));
    EXPECT_EQ(Addresses(kLogger), QStringList{kDatrix});
    EXPECT_EQ(Addresses(kTank), QStringList{kVasko});
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();
    // As many columns as the scroller holds: the three pulse meters on one row.
    const QList<DMObjectRef> pulse = panels->Objects(kPulse)->NewEnum();
    // An equal top for all three means one row; the growing left edges below show that the cells
    // follow the order of the list.
    for (const DMObjectRef& object : pulse)
        EXPECT_EQ(object->Top(), 300);
    EXPECT_LT(pulse[0]->Left(), pulse[1]->Left());
    EXPECT_LT(pulse[1]->Left(), pulse[2]->Left());
    EXPECT_FALSE(panels->View(kPulse, 2)->Widget()->isHidden());
    SaveMode(QStringLiteral("frmParameters-data-management-demo"));

    // Back from another mode without a change: the same objects.
    const DMObjectRef tank = Object(kTank, kVasko);
    // Paired in the store while the panels are already built. Without the flag the return to the
    // mode must not notice it, so the temperature panel still shows kCalden alone.
    Pair(kCaldenCellar);
    ClickModeTab(*frm, 5);
    ClickModeTab(*frm, 4);
    EXPECT_EQ(Object(kTank, kVasko), tank);
    EXPECT_EQ(Addresses(kTemperature), QStringList{kCalden});

    // A hub created or deleted meanwhile sets the flag: the next switch rebuilds first.
    ClickModeTab(*frm, 5);
    // The same return as before, now with the flag: the module paired above appears, and the
    // tank's object is another one although its module did not change.
    frm->blnDMReloadPending = true;
    ClickModeTab(*frm, 4);
    EXPECT_FALSE(frm->blnDMReloadPending);
    EXPECT_NE(Object(kTank, kVasko), tank) << "new monitoring objects";
    EXPECT_EQ(Addresses(kTemperature), (QStringList{kCalden, kCaldenCellar}));
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Panels, TheTemporaryAddressCodeAndCodesOfNoPanelAreSkippedButCounted)
{
    // The one module that belongs to a panel, which shows that the build goes on past the ones it
    // skips.
    Pair(kVasko);
    LoadModules();
    // Both modules exist only in the loaded list. Each gets a paired meter on A, so that it is its
    // code, and not a missing pairing, that keeps it out of the panels.
    for (const char* address : {"011699000001", "001C3B000299"}) {
        const auto module = mdlFunctions::AllModulesFinaux()->Add(QLatin1String(address));
        module->setStrAdresseRadio(QLatin1String(address));
        module->Materiels = std::make_shared<colMateriels>();
        auto meter = std::make_shared<clsMateriel>();
        meter->Index = QStringLiteral("A");
        meter->Appaire = true;
        ASSERT_TRUE(module->Materiels->AddElement(meter));
    }
    colErreurs errors;
    // Called directly and not through SwitchToDataManagement, which would load the modules anew
    // and lose the two added above.
    ASSERT_TRUE(panels->InitializeDataManagement(errors)) << errors.GetString().toStdString();
    for (int panel = 0; panel < 6; ++panel)
        EXPECT_EQ(Addresses(panel), panel == kTank ? QStringList{kVasko} : QStringList()) << panel;
    // The count includes the two skipped modules, so each of them must have made its step.
    EXPECT_EQ(progress.treatments.last()->steps, mdlFunctions::AllModulesFinaux()->Count() + 6);
}

TEST_F(Panels, NoEndModuleGivesSixEmptyPanelsAndARangeOfSix)
{
    // An empty list in place of the loaded one. The build below is called directly so that no new
    // load fills it again.
    mdlFunctions::AllModulesFinaux = std::make_shared<colModulesFinaux>();
    colErreurs errors;
    ASSERT_TRUE(panels->InitializeDataManagement(errors));
    for (int panel = 0; panel < 6; ++panel) {
        // An empty panel still has its list, with no object in it, and keeps its first view loaded
        // but hidden.
        ASSERT_NE(panels->Objects(panel), nullptr);
        EXPECT_EQ(panels->Objects(panel)->Count(), 0);
        EXPECT_EQ(panels->LoadedViewCount(panel), 1) << "instance 0 alone";
        EXPECT_TRUE(panels->View(panel, 0)->Widget()->isHidden());
    }
    // No modules and six panels: 0 + 6.
    EXPECT_EQ(progress.treatments.last()->ranges, QList<qint32>{6});
}

TEST_F(Panels, APulseMetersWeightsComeFromItsMeters)
{
    // Inputs A to D: a unit below 2000 in cubic metres, the mantissa form from 2000 on, no meter
    // on C, a weight of the mantissa form that only the exponent makes whole on D.
    SetOperationMode(kRivloPlant, QStringLiteral("00000011"));
    AddMeter(kRivloPlant, QStringLiteral("A"), true, QString(), 0.01, 1001);
    AddMeter(kRivloPlant, QStringLiteral("B"), true, QString(), 5, 2003);
    AddMeter(kRivloPlant, QStringLiteral("D"), true, QString(), 0.5, 2001);
    ASSERT_TRUE(SwitchToDataManagement());
    const clsRivlo* reader = PulseReader(kRivloPlant);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->Profile()->OperationMode()->isUpdated());
    EXPECT_EQ(reader->NbCounters(), 4);
    // Each text is a value and a power of ten, where 1/3 is one liter. A: 0.01 cubic metres are 10
    // liters, 10/3. B: the unit 2003 gives the exponent 3, 5/3. C: no meter, so one liter, 1/3. D:
    // 0.5 with the exponent 1 becomes 5 with the exponent 0, 5/0.
    EXPECT_EQ(Weights(reader), (QStringList{"10/3", "5/3", "1/3", "5/0"}));
    // All the weights could be written, so the user is told nothing; the next test has the
    // opposite case.
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

TEST_F(Panels, WeightsThatCannotBeWrittenKeepOneLiterAndAreToldOncePerModule)
{
    SetOperationMode(kRivloFarm, QStringLiteral("00000001"));
    // In the unit 2000 the exponent is already 0, so it cannot be lowered to make a fraction
    // whole, as it was for 0.5 in the unit 2001.
    AddMeter(kRivloFarm, QStringLiteral("A"), true, QString(), 0.0001, 2000);
    AddMeter(kRivloFarm, QStringLiteral("B"), true, QString(), 123.5, 2000);
    // Such weights do not fail the build: the module is added with one liter on each input. A
    // negative weight, in contrast, ends it.
    ASSERT_TRUE(SwitchToDataManagement());
    EXPECT_EQ(Weights(PulseReader(kRivloFarm)), (QStringList{"1/3", "1/3"}));
    const QStringList messages = testsupport::prompts().messages();
    // Both inputs failed, yet there is one message, headed by the module's address.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], kRivloFarm + QStringLiteral("\r\n") + mdlResources::GetResString(30235));
    EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbOKOnly);
}

TEST_F(Panels, APulseMeterWithoutCountersGetsItsOperatingModeButNoWeights)
{
    // Separates two cases: a stored mode that names no counters, and no stored mode at all.
    SetOperationMode(kRivloStation, QStringLiteral("10000022")); // no counter code: no count at all
    Pair(kRivloStation);
    Pair(kRivloFarm); // no operating mode stored
    ASSERT_TRUE(SwitchToDataManagement());
    const clsRivlo* station = PulseReader(kRivloStation);
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(station->Profile()->OperationMode()->isUpdated());
    // The list is there but empty, as a missing one would give a text here.
    EXPECT_TRUE(Weights(station).isEmpty());
    const clsRivlo* farm = PulseReader(kRivloFarm);
    EXPECT_FALSE(farm->Profile()->OperationMode()->isUpdated()) << "an empty conversion changes nothing";
}

TEST_F(Panels, TheFirstModuleThatCannotBeAddedStopsTheBuild)
{
    // Modules of several families, so that some are loaded before the failing one and some after
    // it, whatever panel they belong to.
    for (const QString& address :
         {kRivlo05, kDatrix, kPresko05, kCalden, kVasko, kCaldenCellar, kPresko420b, kRivlo103})
        Pair(address);
    // A negative weight has no module form.
    SetOperationMode(kRivloPlant, QStringLiteral("00000001"));
    AddMeter(kRivloPlant, QStringLiteral("A"), true, QString(), -1, 1001);
    AddMeter(kRivloPlant, QStringLiteral("B"), true, QString(), -1, 1001);
    // Loaded here and not by the build, so that the order can be read first and the build then
    // walks this same list.
    LoadModules();
    QStringList before;
    QStringList after;
    bool seen = false;
    // Splits the paired modules around the failing one in load order. Unpaired ones are left out,
    // as they would be in no panel anyway.
    for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum()) {
        if (module->strAdresseRadio() == kRivloPlant)
            seen = true;
        else if (mdlFunctions::isPaired(module))
            (seen ? after : before).append(module->strAdresseRadio());
    }
    // With nothing on one side of the failing module, the checks below would prove nothing about
    // that side.
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(after.isEmpty());

    colErreurs errors;
    EXPECT_FALSE(panels->InitializeDataManagement(errors));
    // The record has already been shown by the procedure that failed, so the caller gets false
    // with an empty list and must not expect a text there.
    EXPECT_EQ(errors.Count(), 0) << "the add procedure showed its own record";
    ASSERT_EQ(errorDisplay.shown.size(), 1);
    ASSERT_EQ(errorDisplay.shown[0].size(), 1);
    EXPECT_EQ(errorDisplay.shown[0][0].procedure, QStringLiteral("AddRivloToGUI"));
    EXPECT_EQ(errorDisplay.shown[0][0].module, QStringLiteral("frmParameters"));
    QStringList shown;
    for (int panel = 0; panel < 6; ++panel)
        shown += Addresses(panel);
    // The build takes nothing back: what was added before the failure stays in its panel, and what
    // comes after is never reached.
    EXPECT_EQ(shown.size(), before.size());
    for (const QString& address : after)
        EXPECT_FALSE(shown.contains(address)) << address.toStdString();
    // Nothing was laid out: no cell placed, instance 0 still unused.
    for (int panel = 0; panel < 6; ++panel) {
        // The cells are placed only after all the modules have been added, so even the objects
        // that were added have no view.
        for (const DMObjectRef& object : panels->Objects(panel)->NewEnum())
            EXPECT_FALSE(object->HasControl());
        EXPECT_TRUE(panels->View(panel, 0)->Widget()->isHidden());
    }
    // The progress must be closed on the failing way out as well.
    EXPECT_TRUE(progress.treatments.last()->ended);
}

TEST_F(Panels, AModuleWithoutARepeaterPathIsNotAddedAndNothingIsShown)
{
    Pair(kVasko);
    ASSERT_TRUE(SwitchToDataManagement());
    // Made after the build, which still needs the stored path of kVasko to put it in the panel.
    testsupport::FakeCheminRepeteursSource noPath; // no stored path holds the module
    // A module in memory only, with an address that is in no panel, handed straight to the add
    // procedure.
    const std::shared_ptr<clsModuleFinal> stray = std::make_shared<clsModuleFinal>();
    stray->setStrAdresseRadio(QStringLiteral("003A2A1000FF"));
    // False without an error record, unlike the failure of a negative weight: here the module is
    // simply left out, and the panel keeps what it had.
    EXPECT_FALSE(panels->AddVaskoToGUI(stray));
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Addresses(kTank), QStringList{kVasko});
}

TEST_F(Panels, TheRebuildFiltersWithThePulseMeterBoxsTextAndEndsThePendingReload)
{
    for (const QString& address : {kRivloPlant, kRivloFarm, kCaldenCellar, kVasko})
        Pair(address);
    ASSERT_TRUE(SwitchToDataManagement());
    // Set by the program and not typed, because typed text is copied into all six boxes. This way
    // the two boxes can hold different texts.
    Box("txtRZQ_FilterPattern")->setText(QStringLiteral("plant"));
    Box("txtCQZ_FilterPattern")->setText(QStringLiteral("Cellar"));
    frm->blnDMReloadPending = true;
    colErreurs errors;
    panels->ReloadDataManagement(errors);
    EXPECT_EQ(Addresses(kPulse), QStringList{kRivloPlant});
    // Although its own box says "Cellar", the temperature panel is empty: the pulse-meter box's
    // text filters the modules of all the panels, and kCaldenCellar does not match "plant".
    EXPECT_TRUE(Addresses(kTemperature).isEmpty());
    EXPECT_TRUE(Addresses(kTank).isEmpty());
    EXPECT_FALSE(frm->blnDMReloadPending);
    QStringList names = progress.Names();
    EXPECT_TRUE(names.contains(mdlResources::GetResString(20842)));
}

TEST_F(Panels, TextTypedIntoAnyFilterBoxStandsInAllSix)
{
    ASSERT_TRUE(SwitchToDataManagement());
    const char* const boxes[] = {"txtRZQ_FilterPattern",   "txtDQO_FilterPattern", "txtPZ05_FilterPattern",
                                 "txtPZ420_FilterPattern", "txtCQZ_FilterPattern", "txtVQA_FilterPattern"};
    for (const char* typedInto : boxes) {
        SCOPED_TRACE(typedInto);
        // Characters 3 to 6 of the box's name make the text different in each round, "by RZQ_" and
        // then "by DQO_", so text left from the round before cannot pass the check.
        const QString text = QStringLiteral("by ") + QLatin1String(typedInto).mid(3, 4);
        testsupport::retype(Box(typedInto), text);
        for (const char* box : boxes)
            EXPECT_EQ(Box(box)->text(), text) << box;
    }
}

TEST_F(Panels, AViewIsFoundByItsObjectsPanelRowAndItsIndex)
{
    // One module in each of two panels gives both objects the index 0, so only the panel row can
    // tell their views apart.
    Pair(kVasko);
    Pair(kCalden);
    ASSERT_TRUE(SwitchToDataManagement());
    const DMObjectRef tank = Object(kTank, kVasko);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->PanelRow(), kTank);
    EXPECT_EQ(panels->GetDMObjectControl(*tank), panels->View(kTank, 0));
    // Guards the line above, which would also hold if both sides were null.
    EXPECT_NE(panels->GetDMObjectControl(*tank), nullptr);
    const DMObjectRef temperature = Object(kTemperature, kCalden);
    EXPECT_EQ(panels->GetDMObjectControl(*temperature), panels->View(kTemperature, 0));
}

TEST_F(Panels, WithoutTheViewsInstalledTheBuildSaysSo)
{
    // Puts null in the place of the views that the fixture installed, for as long as this object
    // lives.
    testsupport::InstalledSeam<DataManagementViews> none{nullptr};
    colErreurs errors;
    EXPECT_FALSE(panels->InitializeDataManagement(errors));
    // Here the record goes into the caller's list, which counts from 1, and not straight to the
    // error window as it does when a module cannot be added.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitializeDataManagement"));
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("No data-management views are installed"));
}

// Edition modules: the frame engine installed and the editions' files in the program folder.
class EditionPanels : public Panels
{
protected:
    void SetUp() override
    {
        // The fixture's world comes first. The descriptions are then forgotten before the files
        // are installed, so that none kept from an earlier test stands in for these files.
        Panels::SetUp();
        frames::ForgetFrameDescriptions();
        ASSERT_TRUE(testsupport::installEditionFiles());
    }
    // The engine and the modem are declared before the seams that point to them: members are
    // destroyed in reverse order, so each seam goes before the object it installed.
    PulseMeterFrameEngine engine;
    testsupport::InstalledSeam<FrameEngine> installedEngine{&engine};
    ModariFrameModem modem;
    testsupport::InstalledSeam<FrameModem> installedModem{&modem};
    testsupport::FakeFrameEditions editions;
};

TEST_F(EditionPanels, AFrameDrivenPulseMeterGetsNeitherOperatingModeNorWeights)
{
    for (const QString& address : {kKEPL, kNBX2}) {
        // The same mode and weight give an ordinary pulse meter four counters and 10/3 on input A,
        // so the empty results below come from the kind of reader and not from missing data.
        SetOperationMode(address, QStringLiteral("00000011"));
        AddMeter(address, QStringLiteral("A"), true, QString(), 0.01, 1001);
    }
    ASSERT_TRUE(SwitchToDataManagement());
    for (const QString& address : {kKEPL, kNBX2}) {
        SCOPED_TRACE(address.toStdString());
        const clsRivlo* reader = PulseReader(address);
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->SupportsTraming());
        // The stored mode was left unused, not just found empty; such a reader works from its
        // frame description, whose fields must therefore exist.
        EXPECT_FALSE(reader->Profile()->OperationMode()->isUpdated());
        EXPECT_TRUE(Weights(reader).isEmpty());
        EXPECT_NE(reader->Fields(), nullptr) << "its frame description was loaded";
    }
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();
}

} // namespace

} // namespace gridtest
