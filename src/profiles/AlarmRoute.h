#pragma once
// The alarm route rule of the repeater-count box: the count (the box's text as a number rounded
// to the nearest whole, 0 when it is not a number) enables the repeater boxes it needs, disables
// the others and fills every empty one with the zero address; and the route's frame as every
// editor lays it out.
#include "platform/VbError.h"

#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QObject;
class QWidget;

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

// Runs change on every event of the count box the rule follows: its text changing, a pick (of the
// entry already shown too), a key released in it and a scroll of its list. The connections end
// with context.
void WatchRepeaterCount(QComboBox* count, QObject* context, const std::function<void()>& change);

// Where the editor keeps the route's controls.
struct AlarmRouteControls
{
    QComboBox*& count;
    QLineEdit*& firstHop;
    QLineEdit*& secondHop;
    QLineEdit*& thirdHop;
    QLineEdit*& target;
};

// The route's frame at (left, top) of the page: the editable repeater-count list under its label
// and the three repeater boxes and the target box under theirs. The controls keep their names
// (cbo_Alarm_Alarm_Config_Nb_Rep, txt_Alarm_Alarm_Config_REP1..3, txt_Alarm_Alarm_Config_TARGET);
// the frame and the count's label take the editor's.
QGroupBox* BuildAlarmRouteFrame(QWidget* page, const QString& frameName, const QString& countLabel, int left,
                                int top, const AlarmRouteControls& controls);

} // namespace profiles
