#pragma once
// The alarm repetition's frame as the sensor and data-logger editors lay it out: how many times an
// alarm is sent again and the delay between two sendings, each box under its label.
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace profiles {

// Where the editor keeps the frame's controls.
struct AlarmRepetitionControls
{
    QLabel*& repetitionLabel;
    QLineEdit*& repetition;
    QLabel*& delayLabel;
    QLineEdit*& delay;
};

// The frame "Frame16" at (left, top) of the page, its boxes boxLeft from its edge and boxWidth
// wide. The controls keep their names (lbl_/txt_Alarm_Alarm_Config_Arm_Repetition and
// lbl_/txt_Alarm_Alarm_Config_Delay_Between_Repetition).
QGroupBox* BuildAlarmRepetitionFrame(QWidget* page, int left, int top, int boxLeft, int boxWidth,
                                     const AlarmRepetitionControls& controls);

} // namespace profiles
