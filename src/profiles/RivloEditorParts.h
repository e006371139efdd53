#pragma once
// What the Rivlo editors build alike: the four data-log mode options of all three editions, and
// the eight boxes of a module's application status that all three hold (built here for the plain
// and KEPL editors) with the attributes of the SetApplicationStatus request they make.
#include <QList>
#include <QString>
#include <utility>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace profiles {

class TriStateCheckBox;

// The options "Disabled", "Time increment", "Once a week" and "Once a month" of the data-log mode,
// each named "Option1" with its Index, one under the other from the top of the frame.
QList<QRadioButton*> DataLogModeOptions(QGroupBox* frame, int top, int width);

// The eight boxes of a module's application status, as every Rivlo editor holds them.
struct RivloStatusBoxes
{
    TriStateCheckBox* chkBatteryLife = nullptr;
    TriStateCheckBox* chkWireCutA = nullptr;
    TriStateCheckBox* chkWireCutB = nullptr;
    TriStateCheckBox* chkLowLeak = nullptr;
    TriStateCheckBox* chkHighLeak = nullptr;
    TriStateCheckBox* chkReedFaultAORWireCutC = nullptr;
    TriStateCheckBox* chkReedFaultBORWireCutD = nullptr;
    TriStateCheckBox* chkReverseLeak = nullptr;
};

// The eight status boxes in two columns of four, as wide as width: battery life, wire cuts A and B
// and low leak at the page's left, high leak, the two reed faults and reverse leak at secondLeft.
void BuildRivloStatusFlags(QWidget* page, int secondLeft, int width, RivloStatusBoxes& boxes);

// Each attribute with its box's Flag(), in the order the module reads them; the empty list when a
// box is still greyed, which the editors answer with their parameter message.
QList<std::pair<const char*, QString>> RivloStatusAttributes(const RivloStatusBoxes& boxes);

} // namespace profiles
