#pragma once
// The reader of a 4-20 mA sensor module: its value on channel "A". A failure inside a read is
// shown in a message box, and a finished read leaves the progress bar where the parser left it.
#include "radio/FamilyReader.h"

class clsPresko420 : public FamilyReader
{
public:
    clsPresko420();

    using EndModuleReader::HighThreshold;
    using EndModuleReader::LowThreshold;
    using EndModuleReader::setHighThreshold;
    using EndModuleReader::setLowThreshold;
};
