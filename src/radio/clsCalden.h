#pragma once
// The reader of a temperature module: its two probes on channels "A" and "B".
#include "radio/FamilyReader.h"

class clsCalden : public FamilyReader
{
public:
    clsCalden();

    using EndModuleReader::HighThreshold;
    using EndModuleReader::LowThreshold;
    using EndModuleReader::setHighThreshold;
    using EndModuleReader::setLowThreshold;
};
