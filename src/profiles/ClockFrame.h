#pragma once
// The "Date and time" frame as every profile editor lays it out on its page: the weekday, day,
// month, year, hour and minute boxes with their labels, "Last read", and the Read, Set and Update
// buttons under the frame. The editor keeps the controls under their own names.
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace profiles {

// Where the editor keeps each control.
struct ClockFrameControls
{
    QGroupBox*& frame;
    QComboBox*& weekday;
    QComboBox*& day;
    QComboBox*& month;
    QComboBox*& year;
    QComboBox*& hour;
    QComboBox*& minute;
    QLineEdit*& lastRead;
    QPushButton*& read;
    QPushButton*& set;
    QPushButton*& now;
};

// The weekday box is written by the program only, unless typedWeekday: it then takes a typed
// text as the other boxes do. A typed text counts as typed, letter case included. A page wider
// than the design by extra twips gets a frame as much wider and the buttons under its right end.
void BuildClockFrame(QWidget* page, bool typedWeekday, const ClockFrameControls& controls, int extra = 0);

} // namespace profiles
