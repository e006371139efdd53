#pragma once
// What the pulse-meter reader does to the pulse-meter device view it is given as its window:
// hide the counters of the inputs the module does not have.
class PulseMeterView
{
public:
    virtual ~PulseMeterView();
    // The counter control of an input, 0 to 3 for A to D.
    virtual void HideCounter(int index) = 0;
};
