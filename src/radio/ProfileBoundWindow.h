#pragma once
// A window whose bound controls follow the pulse-meter module's profile besides the device view:
// the KEPL profile editor. When a read changes the module's profile, the reader has the frame
// engine prepare such a window's controls again.
class ProfileBoundWindow
{
public:
    virtual ~ProfileBoundWindow() = default;
};
