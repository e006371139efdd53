#pragma once
// The editors' three-state check box: ticked, unticked, or greyed when the program does not know
// the value yet. Only the program greys it; a click ticks a greyed or unticked box and unticks a
// ticked one, never greys it as a tri-state Qt box would.
#include <QCheckBox>

namespace profiles {

class TriStateCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TriStateCheckBox(const QString& caption, QWidget* parent = nullptr);

    // Qt::PartiallyChecked is the greyed state.
    void setValue(Qt::CheckState state) { setCheckState(state); }
    Qt::CheckState Value() const { return checkState(); }
    // A module flag: ticked "True", unticked "False", greyed the empty text.
    QString FlagText() const;
    void ShowFlag(bool flag) { setCheckState(flag ? Qt::Checked : Qt::Unchecked); }

protected:
    void nextCheckState() override;
};

} // namespace profiles
