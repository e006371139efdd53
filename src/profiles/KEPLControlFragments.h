#pragma once
// The binding fragments of the KEPL-edition profile editor, one row per bound control, as the
// window stores them in the controls' "Tag" property: the attribute named by the module's profile
// ("pulse" or "encoder") names the field the control shows; "old" is carried but never chosen.
// Two fragments are stored broken on purpose, as the window has always carried them: the controls
// that hold them stay unbound and keep their designed caption and visibility.
#include "profiles/ControlFragments.h"

#include <QList>
#include <QString>

namespace profiles {

// Every row, in the window's order, tab by tab.
QList<ControlFragment> KEPLControlFragments();

// The fragment of a bucket row created at opening (row 1 to 5): the designed row's, its "old"
// attribute empty, "pulse" and "encoder" naming the row's start hour.
QString KEPLBucketRowTag(int row);

} // namespace profiles
