#pragma once
// What core needs of the global state above it.
#include "platform/Seam.h"

#include <QString>

class CoreGlobals
{
public:
    virtual ~CoreGlobals();
    // The label of the first sector of the global sector list; false when the list is empty.
    virtual bool FirstSectorLabel(QString& label) const = 0;
};
using CoreGlobalsSeam = platform::Seam<CoreGlobals>;
