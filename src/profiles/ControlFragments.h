#pragma once
// The binding fragments of an edition editor's controls as one table of data: each row names a
// control (and its index in a control array, -1 for a single control) and the XML fragment the
// frame engine's binding reads from the control's "Tag". Applying the table writes the fragments
// into the Tags; no code is written per bound control.
#include <QList>
#include <QStringList>

class QWidget;

namespace profiles {

struct ControlFragment
{
    const char* control; // the control's name
    int index;           // its index in its control array, -1 for a single control
    const char* fragment;
};

// Sets each row's fragment as the Tag of the window's control of that name and index. The rows
// that name no control of the window are returned as "name" or "name(index)".
QStringList ApplyControlFragments(QWidget* window, const QList<ControlFragment>& table);

} // namespace profiles
