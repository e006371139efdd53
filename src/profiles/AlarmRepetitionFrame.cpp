/*
 * Builds the frame from a small table with one row for each label and box pair. The rows hold
 * references to the editor's own pointers, so the assignments in the loop fill the editor's
 * members directly.
 */
#include "profiles/AlarmRepetitionFrame.h"

#include "mainwindow/frmParametersDesign.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace profiles {

QGroupBox* BuildAlarmRepetitionFrame(QWidget* page, int left, int top, int boxLeft, int boxWidth,
                                     const AlarmRepetitionControls& c)
{
    QGroupBox* frame =
        design::Frame(page, QStringLiteral("Frame16"), design::Id(20732), left, top, 3720, 1020);
    const struct
    {
        QLabel*& label;
        QLineEdit*& box;
        const char* name;
        int caption;
    } rows[] = {{c.repetitionLabel, c.repetition, "_Alarm_Alarm_Config_Arm_Repetition", 20691},
                {c.delayLabel, c.delay, "_Alarm_Alarm_Config_Delay_Between_Repetition", 20586}};
    int row = 0;
    for (const auto& r : rows) {
        const QString name = QString::fromLatin1(r.name);
        // Rows are 360 apart: the labels stand at 300 and 660, the boxes 30 higher at 270 and 630,
        // inside a frame 1020 high.
        r.label = design::Label(frame, QStringLiteral("lbl") + name, design::Id(r.caption), 120,
                                300 + 360 * row, 2600, design::kLabelHeight, false);
        r.box = design::TextBox(frame, QStringLiteral("txt") + name, boxLeft, 270 + 360 * row, boxWidth);
        ++row;
    }
    return frame;
}

} // namespace profiles
