#pragma once
// The program's one editable list: a combo box the user may type into, whose typed text counts as
// it is typed, letter case included. Enter and Tab leave it as it stands; neither adds an entry
// nor completes it, and leaving the box selects only an entry of exactly that text (Qt matches
// case-sensitively without a completer). Every editable combo box of the program is made one
// here, and carries kProperty so that a check finds any built otherwise.
class QComboBox;

namespace platform {

inline constexpr const char* kEditableListProperty = "EditableList";

// Makes the box editable as above; returns it.
QComboBox* MakeEditableList(QComboBox* box);

// Whether the box was made editable here.
bool IsEditableList(const QComboBox* box);

} // namespace platform
