#pragma once
// The database's side of the profile's end-module store: ModuleFinalUpdate on the record given.
#include "model/ModuleFinalWriter.h"

class DatabaseModuleFinalWriter : public ModuleFinalWriter
{
public:
    bool ModuleFinalUpdate(clsModuleFinal& module, colErreurs& errors) override;
};
