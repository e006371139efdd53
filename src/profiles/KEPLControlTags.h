#pragma once
// The binding fragments of the KEPL-edition profile editor, one row per bound control, as the
// window stores them in the controls' "Tag" property: the attribute named by the module's profile
// ("pulse" or "encoder") names the field the control shows; "old" is carried but never chosen.
// Two fragments are stored broken on purpose, as the window has always carried them: the controls
// that hold them stay unbound and keep their designed caption and visibility.
#include <QString>

namespace profiles {

struct KEPLControlTag
{
    const char* control;
    int index; // the control array's index; -1 for a single control
    const char* tag;
};

// Every row, in the window's order, tab by tab.
const KEPLControlTag* KEPLControlTagsBegin();
const KEPLControlTag* KEPLControlTagsEnd();

// The stored fragment of a control; empty for a control that carries none.
QString KEPLControlTagOf(const QString& control, int index = -1);

// The fragment of a bucket row created at opening (row 1 to 5): the designed row's, its "old"
// attribute empty, "pulse" and "encoder" naming the row's start hour.
QString KEPLBucketRowTag(int row);

} // namespace profiles
