#pragma once
// The alarm configuration's check of the KEPL-edition profile editor, which looks at every value
// before it refuses (unlike the edition frame's table of checks, which stops at the first), and
// the encoder initialisation report. They take the texts and states of the controls; the window
// shows what they give and sends nothing when the check fails.
#include "platform/PromptService.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <Qt>

namespace profiles {

// The alarm configuration's controls.
struct AlarmConfigurationInput
{
    // chkAlarmWireCutAndReedFault, chkAlarmBatteryLife, chkAlarmLowleak, chkAlarmHighleak
    QList<Qt::CheckState> flags;
    Qt::CheckState reverseLeak = Qt::Unchecked;
    bool reverseLeakVisible = false;
    QString repeaterCount;
    QStringList repeaterCounts; // the list's items
    QString repeaters[3];
    QString target;
    QString calls, lags;
};
struct CheckMessage
{
    QString text;
    platform::MsgBoxStyle icon;
};
// Whether the write may go, false when any of the twelve values is missing (text 20048 is then
// due); messages first gets, in order, each repeater address that the count uses and that is no
// radio address, and the target's when the count is above 0.
bool KEPLAlarmConfigurationValid(const AlarmConfigurationInput& input, QList<CheckMessage>& messages);

// Text 30232 for encoder A when its status is "FF" (any case), then after a line break for
// encoder B when the module has a second input (the inputs less one, nbCounters, 1 or more) and
// its status is "FF"; empty when both initialised.
QString KEPLEncoderInitialisationReport(const QString& statusA, const QString& statusB, double nbCounters);

} // namespace profiles
