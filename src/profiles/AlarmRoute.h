#pragma once
// The alarm route rule of the repeater-count box: the count (the box's text as a number rounded
// to the nearest whole, 0 when it is not a number) enables the repeater boxes it needs, disables
// the others and fills every empty one with the zero address.
#include "platform/VbError.h"

#include <QList>
#include <QString>

class QLineEdit;

namespace profiles {

enum class RouteRule {
    // Any count outside 1..3 disables all three boxes and fills the empty ones.
    AnyCount,
    // A count outside 0..3, negative ones included, changes nothing.
    CountsUpToThree,
};

// The address an empty repeater box is filled with.
QString NoRepeaterAddress();

// Applies the rule to the three repeater boxes. A number outside -32768..32767 is error 6 and
// leaves the boxes as they were.
void ApplyRepeaterCount(const QString& countText, const QList<QLineEdit*>& repeaters, RouteRule rule,
                        vb::Err& err);

} // namespace profiles
