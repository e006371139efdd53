// The alarm timer: at most one alarm a tick fetched from the PC modem, stored, shown, acknowledged
// and listed in the tester grid. The tick gives way to every other use of the radio: it does
// nothing while a poll runs or the radio is busy, and holds the busy flag while it works, so the
// ticks that come while its message boxes are open end at once.
#include "mainwindow/frmParameters.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "drivers/Modari.h"
#include "drivers/ModariAlarm.h"
#include "mainwindow/mdlTester.h"
#include "platform/PromptService.h"
#include "platform/VbTimer.h"
#include "radio/clsAlarme.h"
#include "radio/clsLorvane.h"
#include "radio/mdlGlobalVars.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

const QString kModule = QStringLiteral("frmParameters");
const QString kProcedure = QStringLiteral("tmrAlarme_Timer");

constexpr qint32 kTextEmptyAlarm = 20929;
constexpr qint32 kTextStopDetection = 20980;
constexpr qint32 kEmptyAlarmNumber = 1;

// The window can go while one of the tick's message boxes is open (the desktop's request to end
// is handled there): what follows a box touches the window only when it is still there.
using WindowRef = QPointer<frmParameters>;

// What follows a failed or empty fetch: the message as the tick's one record, the radio handed
// back, then the offer to stop fetching until the timer is enabled again.
void AlarmTimerFailure(const WindowRef& window, const QString& message)
{
    colErreurs errors;
    errors.Add(kEmptyAlarmNumber, message, kModule, kProcedure, NowText());
    core::ShowErrors(errors);
    mdlGlobalVars::blnRadioBusy() = false;
    const int answer = platform::prompts().MsgBox(mdlResources::GetResString(kTextStopDetection),
                                                  platform::vbYesNo, mdlMain::GetAppTitle());
    if (answer == platform::vbYes && window) window->tmrAlarme->setEnabled(false);
}

void HandleAlarm(const WindowRef& window, const std::shared_ptr<const Lorvane::ModariAlarm>& alarm)
{
    clsAlarme received;
    // Init has shown why it refused the alarm: nothing is stored, acknowledged or listed.
    if (!received.Init(alarm)) return;
    received.SaveToDB(received.GetResultList());
    // The module is acknowledged only once the user has closed the message.
    received.UserMsg();
    received.Acknowledge();
    // The tester's own failures to list the frame are not the alarm's: they are not shown.
    if (!window) return;
    colErreurs errors;
    mdlTester::DisplayFrame(window->msgTester, received.Message(QStringLiteral("; ")), mdlTester::kAlarm,
                            errors);
}

} // namespace

void frmParameters::tmrAlarme_Timer()
{
    const std::shared_ptr<Lorvane::Modari> modem = gLorvane().Port();
    if (!modem) return;
    if (mdlGlobalVars::IsPollingRunning()) return;
    bool& radioBusy = mdlGlobalVars::blnRadioBusy();
    if (radioBusy) return;
    radioBusy = true;

    std::shared_ptr<const Lorvane::ModariAlarm> alarm;
    if (!modem->GetAlarm(alarm)) {
        radioBusy = false;
        return;
    }
    if (!alarm) {
        AlarmTimerFailure(this, mdlResources::GetResString(kTextEmptyAlarm));
        return;
    }
    HandleAlarm(this, alarm);
    QCoreApplication::processEvents();
    radioBusy = false;
}
