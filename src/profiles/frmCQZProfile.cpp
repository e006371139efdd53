/*
 * Adds what the temperature editor needs on top of the shared module editor: a table of settings
 * handed to the base class, a loop-count button and a Calibration tab. The base class holds the
 * module and the driver as general pointers, and the accessors here cast them to the Calden types.
 * A click runs inside Trap, calls the driver, checks the answer and appends it to the results. The
 * calibration captions depend on the module's address, so they are refreshed on tab clicks and on
 * focus rather than set once.
 */
#include "profiles/frmCQZProfile.h"

#include "drivers/Calden.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/DriverAnswer.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "radio/clsCalden.h"
#include "radio/clsLorvane.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace profiles {

namespace {

// A plain function, so the table below can hold its address and the driver is fetched when it is
// called, not when the table is built.
std::shared_ptr<Lorvane::ProfileDriver> thermDriver()
{
    return gLorvane().Therm();
}

// The entries are matched by position, so their order must stay that of ModuleEditorFamily. The
// two set limits are both inclusive bounds of one span: -256 to 3839 covers 4096 values.
const ModuleEditorFamily kCalden = {
    {"frmCQZProfile", "tstrpCQZProLog", "CaldenModule", "Calden", 20805, &thermDriver}, // window
    2,                                                                                  // sensors
    nullptr,                                                                            // profilePage
    ProfileEditorWindow::kClientWidth,                                                  // clientWidth
    ProfileEditorWindow::kClientHeight,                                                 // clientHeight
    DateReading::ByPosition,                                                            // dateReading
    -256,                                                                               // setLow
    3839,                                                                               // setHigh
    nullptr,                                                                            // readLow
    nullptr,                                                                            // readHigh
    RouteRule::AnyCount,                                                                // routeRule
    false,                                                                              // counterByAttribute
    "DeadBatteryDate",            // batteryDateAttribute
    true,                         // schedulesToProfile
    false,                        // extendedFullView
    20584,                        // weekdayFrameCaption
    &ReaderThresholds<clsCalden>, // thresholds
};

} // namespace

frmCQZProfile::frmCQZProfile(QWidget* parent) : ModuleProfileEditor(kCalden, parent)
{
    // A row of its own under the two reads, the results below it.
    cmd_Get_Number_LogLoops = design::Button(SSTab4->widget(0), QStringLiteral("cmd_Get_Number_LogLoops"),
                                             design::Id(20618), 120, 540, 3660, 375);
    // The button above ends at 540 + 375 = 915, so the box starts at 1020 to stay clear of it.
    twips::Move(tbxDatalogResults, 120, 1020, 7440, 2460);
    connect(cmd_Get_Number_LogLoops, &QPushButton::clicked, this,
            &frmCQZProfile::cmd_Get_Number_LogLoops_Click);
    auto* calibration = new QWidget(SSTab1);
    SSTab1->addTab(calibration, design::Id(20560));
    BuildCalibration(calibration);
    SSTab1->setCurrentIndex(0);
    // Connected only after BuildCalibration, which creates the labels the handler writes.
    connect(SSTab1, &platform::TabbedDialog::Click, this,
            [this](int) { Gestion_Affichage_SpecificParameters(); });
    SSTab1->installEventFilter(this);
}

frmCQZProfile::~frmCQZProfile() = default;

// The cast is not checked at run time. It holds because NewModule() and setCaldenModule() supply
// only clsCalden objects.
std::shared_ptr<clsCalden> frmCQZProfile::CaldenModule()
{
    return std::static_pointer_cast<clsCalden>(Module());
}

void frmCQZProfile::setCaldenModule(const std::shared_ptr<clsCalden>& module)
{
    setModule(module);
}

// Gives the property a bare pointer with no share in ownership, so a caller must not keep it
// beyond the module's life.
QObject* frmCQZProfile::CaldenModuleObject()
{
    return Module().get();
}

std::shared_ptr<EndModuleReader> frmCQZProfile::NewModule() const
{
    return std::make_shared<clsCalden>();
}

// Reverses the widening done in thermDriver(), so that operations of Lorvane::Calden can be named
// in Call.
std::shared_ptr<Lorvane::Calden> frmCQZProfile::Therm() const
{
    return std::static_pointer_cast<Lorvane::Calden>(Driver());
}

bool frmCQZProfile::eventFilter(QObject* watched, QEvent* event)
{
    // The refresh does not consume the event: it still goes to the base class, whose result is
    // returned.
    if (event->type() == QEvent::FocusIn &&
        (watched == SSTab1 || watched == txtSpecificParamS1A || watched == txtSpecificParamS1B ||
         watched == txtSpecificParamS2A || watched == txtSpecificParamS2B))
        Gestion_Affichage_SpecificParameters();
    return ModuleProfileEditor::eventFilter(watched, event);
}

void frmCQZProfile::cmd_Get_Number_LogLoops_Click()
{
    Trap(QStringLiteral("cmd_Get_Number_LogLoops_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Therm(), &Lorvane::Calden::GetNumberOfLogLoops, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F2, xml, error);
        DriverAnswer answer;
        qint64 loops = 0;
        // The number is only checked, from 0 up to the largest signed 32-bit value; the text
        // appended is the raw answer. If either check fails, nothing is appended here.
        if (answer.Read(xml, {QStringLiteral("NumberOfLogLoops")}, err) &&
            answer.Whole(QStringLiteral("NumberOfLogLoops"), 0, 2147483647, loops, err))
            AppendResult(ResultForm::S1, xml);
    });
}

} // namespace profiles
