#pragma once
// The eight boxes of a Rivlo module's application status, as the plain and KEPL editors both show
// them, and the attributes of the SetApplicationStatus request they make.
#include <QList>
#include <QString>
#include <utility>

namespace profiles {

class TriStateCheckBox;

struct RivloStatusFlags
{
    TriStateCheckBox *batteryLife, *wireCutA, *wireCutB, *lowLeak, *highLeak, *reedFaultAORWireCutC,
        *reedFaultBORWireCutD, *reverseLeak;
};

// Each attribute with its box's Flag(), in the order the module reads them; the empty list when a
// box is still greyed, which the editors answer with their parameter message.
QList<std::pair<const char*, QString>> RivloStatusAttributes(const RivloStatusFlags& flags);

} // namespace profiles
