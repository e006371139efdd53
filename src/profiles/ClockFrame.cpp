/*
 * Lays out the date and time controls at fixed positions and stores each one in the editor's
 * pointer through the references in ClockFrameControls. The frame is made first because the boxes
 * and labels are its children, while the three buttons belong to the page and use the page's
 * coordinates. Nothing is connected or filled here; that is left to the caller.
 */
#include "profiles/ClockFrame.h"

#include "mainwindow/frmParametersDesign.h"
#include "profiles/ProfileLists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace profiles {

namespace {

void label(QWidget* frame, const char* name, int caption, int left, int top, int width)
{
    design::Label(frame, QString::fromLatin1(name), design::Id(caption), left, top, width,
                  design::kLabelHeight, false);
}

} // namespace

// The extra width moves the frame's right edge and the buttons alike. With extra 600 the frame is
// 8040 wide and ends at 120 + 8040 = 8160, and the last button starts at 7020 and ends at 7020 +
// 1140 = 8160 too.
void BuildClockFrame(QWidget* page, bool typedWeekday, const ClockFrameControls& c, int extra)
{
    c.frame =
        design::Frame(page, QStringLiteral("frDateAndTime"), design::Id(20580), 120, 120, 7440 + extra, 2520);
    label(c.frame, "lbl_Gen_Dat_Tim_DOW", 20807, 240, 360, 1680);
    if (typedWeekday) {
        c.weekday = EditableCombo(c.frame, QStringLiteral("cbo_Gen_Dat_Tim_DOW"), 2040, 330, 2400);
    } else {
        c.weekday = design::Combo(c.frame, QStringLiteral("cbo_Gen_Dat_Tim_DOW"), 2040, 330, 2400);
        // Disabling keeps the user out, while the program can still set the shown weekday.
        c.weekday->setEnabled(false);
    }
    label(c.frame, "lbl_Gen_Dat_Tim_Day", 20581, 240, 840, 1680);
    c.day = EditableCombo(c.frame, QStringLiteral("cbo_Gen_Dat_Tim_Day"), 2040, 810, 900);
    label(c.frame, "lbl_Gen_Dat_Tim_Month", 20679, 3240, 840, 900);
    c.month = EditableCombo(c.frame, QStringLiteral("cbo_Gen_Dat_Tim_Month"), 4200, 810, 1800);
    label(c.frame, "lbl_Gen_Dat_Tim_Year", 20820, 240, 1320, 1680);
    c.year = EditableCombo(c.frame, QStringLiteral("cbo_Gen_Dat_Tim_Year"), 2040, 1290, 900);
    label(c.frame, "Label28", 20632, 3240, 1320, 900);
    c.hour = EditableCombo(c.frame, QStringLiteral("cbo_Gen_Dat_Tim_Hour"), 4200, 1290, 780);
    label(c.frame, "Label30", 20676, 5160, 1320, 1000);
    c.minute = EditableCombo(c.frame, QStringLiteral("cbo_Gen_Dat_Tim_Min"), 6240, 1290, 780);
    label(c.frame, "Label25", 20642, 240, 1860, 1680);
    c.lastRead = design::TextBox(c.frame, QStringLiteral("Gen_Dat_Tim_Last_Read"), 2040, 1830, 4980);
    c.lastRead->setReadOnly(true);
    // The frame ends at 120 + 2520 = 2640, so the button row at 2880 leaves a gap of 240 below it;
    // a taller frame needs the row moved as well.
    c.read = design::Button(page, QStringLiteral("cmd_GET_DATE"), design::Id(20605), 3900 + extra, 2880, 1140,
                            375);
    c.set = design::Button(page, QStringLiteral("cmd_SET_DATE"), design::Id(20748), 5160 + extra, 2880, 1140,
                           375);
    c.now = design::Button(page, QStringLiteral("cmd_SetNowTime"), design::Id(20925), 6420 + extra, 2880,
                           1140, 375);
}

} // namespace profiles
