/*
 * Builds the editor window for the Datrix logger on top of the shared General-tab editor and gives
 * access to its module and driver. The constructor makes three main pages and has one builder fill
 * each, storing the controls in members that the click handlers use. Driver calls go through
 * CallLog, which fetches the logger driver for each call. LoadFamily brings the window to its
 * starting state: it fills the lists first and then shows what the module's profile already holds.
 * Code that uses the controls relies on the builders having run.
 */
#include "profiles/frmDQXProfile.h"

#include "core/SharedTexts.h"
#include "drivers/Datrix.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleProfile.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/ModuleClock.h"
#include "profiles/ProfileLists.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsDatrix.h"
#include "radio/clsLorvane.h"
#include "views/uclLog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace profiles {

namespace {

// The logger driver is taken by the window itself (Log()).
const ProfileEditorFamily kDatrix = {"frmDQXProfile", "tstrpCQZProLog", "DatrixModule", "Datrix",
                                     20795,           nullptr};

// The weekday box takes a typed text; a box without a leading number is unspecified, so an empty
// hour refuses the write.
const ClockConvention kDatrixClock = {true, DateReading::WeekdayByAttribute,
                                      DateNumbers::WithoutNumberIsNone};

} // namespace

frmDQXProfile::frmDQXProfile(QWidget* parent) : GeneralTabEditor(kDatrix, kDatrixClock, parent)
{
    // The pages come back in the order of the captions, and the indexes below rely on it: General,
    // data logging, then inputs and alarms.
    const QList<QWidget*> pages = MainPages({20604, 20574, 20634});
    // The shared code lays out the General page and calls back for the two parts that differ by
    // family. Each callback receives the container its check boxes go into.
    BuildGeneral(
        pages.at(0), [this](QWidget* mode) { BuildOperatingModeControls(mode); },
        [this](QWidget* status) { BuildApplicationStatusControls(status); });
    BuildDataLogging(pages.at(1));
    BuildInputsAndAlarms(pages.at(2));
    SSTab1->setCurrentIndex(0);
}

frmDQXProfile::~frmDQXProfile() = default;

// An unchecked cast, sound because NewModule() and setDatrixModule() supply only clsDatrix
// objects.
std::shared_ptr<clsDatrix> frmDQXProfile::DatrixModule()
{
    return std::static_pointer_cast<clsDatrix>(Module());
}

void frmDQXProfile::setDatrixModule(const std::shared_ptr<clsDatrix>& module)
{
    setModule(module);
}

// A bare pointer for the property system: it does not keep the module alive.
QObject* frmDQXProfile::DatrixModuleObject()
{
    return Module().get();
}

std::shared_ptr<EndModuleReader> frmDQXProfile::NewModule() const
{
    return std::make_shared<clsDatrix>();
}

// Takes the place of the driver function in kDatrix, which is null. The driver is asked for on
// each call and not kept here.
std::shared_ptr<Lorvane::Datrix> frmDQXProfile::Log() const
{
    return gLorvane().Log();
}

// Lets a handler name just the operation. It passes on both signs of trouble, the returned bool
// and err, so the caller has to test each of them.
bool frmDQXProfile::CallLog(bool (Lorvane::Datrix::*operation)(const QString&, const QString&, QString&,
                                                               QString&, bool&),
                            QString& xml, QString& error, vb::Err& err)
{
    return Call(Log(), operation, xml, error, err);
}

// The boxes are 360 apart, from 240 down to 1320. The status boxes below use the same grid, so the
// two groups line up.
void frmDQXProfile::BuildOperatingModeControls(QWidget* mode)
{
    chkBatteryLifeAlarm = FlagBox(mode, "chkBatteryLifeAlarm", design::Id(20552), 240, 240, 4800);
    chkPeriodicalEmission = FlagBox(mode, "chkPeriodicalEmission", design::Id(20705), 240, 600, 4800);
    chkDatalogMode = FlagBox(mode, "chkDatalogMode", design::Id(20573), 240, 960, 4800);
    chkSendAlarm = FlagBox(mode, "chkSendAlarm", design::Id(20742), 240, 1320, 4800);
}

void frmDQXProfile::BuildApplicationStatusControls(QWidget* status)
{
    chkBatteryLife = FlagBox(status, "chkBatteryLife", design::Id(20551), 240, 240, 4800);
    chkInputUnstable = FlagBox(status, "chkInputUnstable", design::Id(20640), 240, 600, 4800);
    chkTORConflictDetect = FlagBox(status, "chkTORConflictDetect", design::Id(20786), 240, 960, 4800);
    chkResetDetected = FlagBox(status, "chkResetDetected", design::Id(20734), 240, 1320, 4800);
}

// Each log page is built by a shared helper that returns its controls in a struct. They are copied
// to members here, and the connections must come after that, since they need the created buttons.
void frmDQXProfile::BuildDataLogging(QWidget* page)
{
    QList<QWidget*> inner;
    SSTab4 = InnerTabs(page, QStringLiteral("SSTab4"), {20715, 20714}, inner);

    const LogPageControls logged = BuildLogPage(inner.at(0), {"cmd_Get_Datalog_Count", "cmd_GET_DATALOG",
                                                              20610, "tbx_Get_Datalog", "cmd_ClearDatalog"});
    cmd_Get_Datalog_Count = logged.count;
    cmd_GET_DATALOG = logged.read;
    tbx_Get_Datalog = logged.listing;
    cmd_ClearDatalog = logged.clear;
    // The extended page hands over no count button, so only the plain log has a count command to
    // connect.
    const LogPageControls extended = BuildLogPage(inner.at(1), kExtendedLogPage);
    cmd_Get_Extended_Datalog = extended.read;
    tbx_Get_Extended_Datalog = extended.listing;
    cmd_ClearExtDatalog = extended.clear;
    // Only the commands write the listings.
    for (QTextEdit* listing : {tbx_Get_Datalog, tbx_Get_Extended_Datalog}) {
        listing->setReadOnly(true);
        listing->setAcceptRichText(false);
    }

    connect(cmd_Get_Datalog_Count, &QPushButton::clicked, this, &frmDQXProfile::cmd_Get_Datalog_Count_Click);
    connect(cmd_GET_DATALOG, &QPushButton::clicked, this, &frmDQXProfile::cmd_GET_DATALOG_Click);
    connect(cmd_Get_Extended_Datalog, &QPushButton::clicked, this,
            &frmDQXProfile::cmd_Get_Extended_Datalog_Click);
    // Clearing empties the listing in the window only. No driver call is made, so the module's log
    // is not affected; the same holds for the extended listing.
    connect(cmd_ClearDatalog, &QPushButton::clicked, this,
            [this] { tbx_Get_Datalog->setPlainText(QString()); });
    connect(cmd_ClearExtDatalog, &QPushButton::clicked, this,
            [this] { tbx_Get_Extended_Datalog->setPlainText(QString()); });
}

// The three inner tabs hold the inputs and outputs, the alarms and the battery date, in caption
// order. The first contains a further tab control of its own.
void frmDQXProfile::BuildInputsAndAlarms(QWidget* page)
{
    QList<QWidget*> inner;
    SSTab3 = InnerTabs(page, QStringLiteral("SSTab3"), {20635, 20538, 20550}, inner);

    fraIOParams = design::Frame(inner.at(0), QStringLiteral("fraIOParams"), QString(), 0, 0, 7700, 4140);
    design::SetBorderless(fraIOParams, true);
    SSTabIOParams = new platform::TabbedDialog(fraIOParams);
    SSTabIOParams->setObjectName(QStringLiteral("SSTabIOParams"));
    twips::Move(SSTabIOParams, 0, 0, 7700, 4140);
    const int ioTabs[] = {20504, 20505};
    QList<QWidget*> ioPages;
    // Each page goes both into the tab control and into the list, so list index 0 is the tab for
    // caption 20504 and index 1 the one for 20505.
    for (int caption : ioTabs) {
        auto* ioPage = new QWidget(SSTabIOParams);
        SSTabIOParams->addTab(ioPage, design::Id(caption));
        ioPages.append(ioPage);
    }
    BuildInputPage(ioPages.at(0));
    BuildOutputPage(ioPages.at(1));
    BuildAlarmPage(inner.at(1));

    QWidget* battery = inner.at(2);
    cmd_GetBatteryLifeDate = design::Button(battery, QStringLiteral("cmd_GetBatteryLifeDate"),
                                            design::Id(20608), 120, 480, 3000, 375);
    QGroupBox* date =
        design::Frame(battery, QStringLiteral("Frame19"), design::Id(20597), 3360, 240, 4200, 900);
    txt_GetBatteryLifeDate = design::TextBox(date, QStringLiteral("txt_GetBatteryLifeDate"), 120, 390, 3900);
    connect(cmd_GetBatteryLifeDate, &QPushButton::clicked, this,
            &frmDQXProfile::cmd_GetBatteryLifeDate_Click);
}

void frmDQXProfile::FillLists()
{
    // The flag is up exactly while the lists are being filled. An early return added between these
    // lines would leave it raised.
    m_fillingLists = true;
    FillClockLists(Clock());
    FillList(cbo_Alarm_Alarm_Config_Nb_Rep, NumberItems(0, 3, false));
    m_fillingLists = false;
}

// Needs a module to be set, as its name and profile are read without a null test.
void frmDQXProfile::LoadFamily(vb::Err&)
{
    // Comes first so that the lists have their entries before values are shown in the form.
    FillLists();
    LogPage()->setShowGraphVisible(false);
    setWindowTitle(CaptionWithName(DatrixModule()->Name()));
    // A mode that has not been updated is not shown, so its initial values are not mistaken for a
    // reading.
    if (DatrixModule()->Profile()->OperationMode()->isUpdated()) OperationModeUpdateInForm();
    // Stands in the box until a battery date has been read.
    txt_GetBatteryLifeDate->setText(Text(sharedtexts::kDateNotInitialized));
}

} // namespace profiles
