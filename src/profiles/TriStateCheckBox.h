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

    // A flag of an answer, compared in upper case: "TRUE" ticks, "FALSE" unticks, anything else
    // (an absent attribute's empty text included) greys.
    void setFlag(const QString& value);
    // "True" ticked, "False" unticked, the empty text greyed.
    QString Flag() const;
    // A module flag already read: ticked when true, unticked when false.
    void ShowFlag(bool flag) { setCheckState(flag ? Qt::Checked : Qt::Unchecked); }

protected:
    void nextCheckState() override;
};

// A module flag's box at its place in twips, one line high, greyed until the value is known.
TriStateCheckBox* FlagBox(QWidget* container, const char* name, const QString& caption, int left, int top,
                          int width);

} // namespace profiles
