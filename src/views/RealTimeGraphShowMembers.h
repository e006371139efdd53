#pragma once
// The main window's show operations of the six panels' real-time graphs, as the real-time graph
// window calls them when it closes: each with False makes the panel's real-time graph button
// usable again and unloads and forgets the family's window when one is recorded. The main window
// side implements it and hands it to each window it opens.
class RealTimeGraphShowMembers
{
public:
    virtual ~RealTimeGraphShowMembers() = default;
    virtual void ShowRZQRealTimeGraph(bool show) = 0;    // pulse meter
    virtual void ShowDQXRealTimeGraph(bool show) = 0;    // data logger
    virtual void ShowPZQ05RealTimeGraph(bool show) = 0;  // 0-5 V sensor
    virtual void ShowPZQ420RealTimeGraph(bool show) = 0; // 4-20 mA sensor
    virtual void ShowVQARealTimeGraph(bool show) = 0;    // tank
    virtual void ShowCQZRealTimeGraph(bool show) = 0;    // temperature
};
