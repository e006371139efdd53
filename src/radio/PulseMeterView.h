#pragma once
// What the pulse-meter reader does to the pulse-meter device view it is given as its window:
// hide the counters of the inputs the module does not have, and prepare the bound controls again
// when a read changed the module's profile.
class PulseMeterView
{
public:
    virtual ~PulseMeterView();
    // The counter control of an input, 0 to 3 for A to D.
    virtual void HideCounter(int index) = 0;
    // The bound controls shown, filled and described for the module's profile; False after the
    // error window.
    virtual bool SetInFormXMLValues() = 0;
};
