#pragma once
// The reader of a 0-5 V sensor module: its value on channel "A".
#include "radio/FamilyReader.h"

class clsPresko05 : public FamilyReader
{
public:
    clsPresko05();

    using EndModuleReader::HighThreshold;
    using EndModuleReader::LowThreshold;
    using EndModuleReader::setHighThreshold;
    using EndModuleReader::setLowThreshold;
};
