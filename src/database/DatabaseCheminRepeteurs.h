#pragma once
// The model's path reader for the repeater path text, answered from the stored paths; src/app
// installs one in CheminRepeteursSeam at start-up.
#include "model/CheminRepeteursSource.h"

class DatabaseCheminRepeteurs : public CheminRepeteursSource
{
public:
    std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef& device) override;
};
