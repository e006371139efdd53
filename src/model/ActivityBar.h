#pragma once
// The parts of a progress bar that the activity marker moves; the windows adapt their bar to it,
// so that the readers and the model need no widget.
class ActivityBar
{
public:
    virtual ~ActivityBar();
    virtual float Min() const = 0;
    virtual float Max() const = 0;
    virtual float Value() const = 0;
    virtual void setValue(float value) = 0;
};
