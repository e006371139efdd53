/*
 * Passes an error list on to the function that shows it.
 */
#include "core/ui/ErrorWindowDisplay.h"

#include "core/ui/mdlScreenFunctions.h"

void ErrorWindowDisplay::DisplayErrors(colErreurs& errors)
{
    mdlScreenFunctions::DisplayErrors(errors);
}
