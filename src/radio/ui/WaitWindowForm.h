#pragma once
// The radio commands' wait window (radio/WaitWindow.h) shown as frmTimer, a new window for each
// countdown.
#include "radio/WaitWindow.h"

class WaitWindowForm : public WaitWindow
{
public:
    bool Display(qint32 seconds) override;
};
