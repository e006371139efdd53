#pragma once
// The program's pulse-meter frame engine, PC modem and editions' mappings, each installed for the
// holder's lifetime: for the tests above the frames that run the editions whole.
#include "InstalledSeam.h"

#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterEditions.h"
#include "frames/PulseMeterFrameEngine.h"

namespace testsupport {

struct InstalledProgramFrames
{
    PulseMeterFrameEngine engine;
    InstalledSeam<FrameEngine> installedEngine{&engine};
    ModariFrameModem modem;
    InstalledSeam<FrameModem> installedModem{&modem};
    PulseMeterEditions editions;
    InstalledSeam<FrameEditions> installedEditions{&editions};
};

} // namespace testsupport
