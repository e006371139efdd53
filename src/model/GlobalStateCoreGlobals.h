#pragma once
// What core asks of the global state, answered from the global collections; src/app installs it
// in CoreGlobalsSeam.
#include "core/CoreGlobals.h"

class GlobalStateCoreGlobals : public CoreGlobals
{
public:
    // The label of the first sector of mdlFunctions::Secteurs; false without a sector.
    bool FirstSectorLabel(QString& label) const override;
};
