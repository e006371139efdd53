#pragma once
// The progress display of the model and database loaders: each treatment a progress window of
// its own.
#include "model/ProgressDisplay.h"

class ProgressWindows final : public ProgressDisplay
{
public:
    std::unique_ptr<ProgressTreatment> NewTreatment() override;
};
