#pragma once
// The error display that core code shows its lists through: the error window.
#include "core/ErrorDisplay.h"

class ErrorWindowDisplay : public ErrorDisplay
{
public:
    void DisplayErrors(colErreurs& errors) override;
};
