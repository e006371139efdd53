#pragma once
// The reader of a tank-level module: its level on channel "A".
#include "radio/FamilyReader.h"

class clsVasko : public FamilyReader
{
public:
    clsVasko();

    using EndModuleReader::HighThreshold;
    using EndModuleReader::LowThreshold;
    using EndModuleReader::setHighThreshold;
    using EndModuleReader::setLowThreshold;
};
