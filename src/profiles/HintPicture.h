#pragma once
// The small information picture the profile editors put beside a box: it only carries a tool tip.
class QLabel;
class QString;
class QWidget;

namespace profiles {

// The picture named name at (left, top) of the frame, in twips, with the text toolTip as its tip.
QLabel* HintPicture(QWidget* frame, const QString& name, int toolTip, int left, int top);

} // namespace profiles
