#pragma once
// The radio tester's module: the combo helper that the display texts use to choose the tester's
// lists by item data.
#include <QtGlobal>

class QComboBox;

namespace mdlTester {

// Selects the first entry, counting from 0, whose item data equals the value; an entry without
// data counts as 0. Nothing changes when none matches.
void SelectComboItemData(QComboBox* combo, qint32 value);

} // namespace mdlTester
