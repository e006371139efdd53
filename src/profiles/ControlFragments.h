#pragma once
// The binding fragments of an edition editor's controls as one table of data: each row names a
// control (and its index in a control array, -1 for a single control) and the XML fragment the
// frame engine's binding reads from the control's "Tag". Applying the table writes the fragments
// into the Tags; no code is written per bound control.
#include <QList>
#include <QStringList>

class QWidget;

namespace profiles {

// Whether the frame engine reads the control into the fields before a write.
enum class FragmentUse {
    ShowsAndWrites,
    // Shows its field only: its text is not the field's value (a count shown one higher), so a
    // write must not take it.
    ShowsOnly,
};

struct ControlFragment
{
    const char* control; // the control's name
    int index;           // its index in its control array, -1 for a single control
    const char* fragment;
    FragmentUse use = FragmentUse::ShowsAndWrites;
};

// Sets each row's fragment as the Tag of the window's control of that name and index. The rows
// that name no control of the window are returned as "name" or "name(index)".
QStringList ApplyControlFragments(QWidget* window, const QList<ControlFragment>& table);

// The window's controls of the rows that only show their field.
QList<QWidget*> ShowingOnlyControls(QWidget* window, const QList<ControlFragment>& table);

} // namespace profiles
