#pragma once

// The high and low thresholds of one sensor or counter input, each with its beyond-time.
class clsThreshold
{
public:
    double HighLevel = 0;
    double BeyondTimeHighLevel = 0;
    double LowLevel = 0;
    double BeyondTimeLowLevel = 0;
};
