#pragma once
// The window a reader reads for, a device view, as the reader sees it: the frame commands of the
// pulse-meter editions read and fill its bound controls, and a pulse-meter view is also told
// which counters its module lacks. Only the pulse-meter reader uses it.
class PulseMeterView;
class QObject;

class ReadingWindow
{
public:
    virtual ~ReadingWindow();
    // The window whose bound controls the frame commands read and fill.
    virtual QObject* BoundControls() = 0;
    // Its pulse-meter face; none for the other families' views.
    virtual PulseMeterView* PulseMeter() { return nullptr; }
};
