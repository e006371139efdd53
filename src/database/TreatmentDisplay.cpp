/*
 * Defines both progress interfaces' virtual destructors out of line.
 */
#include "database/TreatmentDisplay.h"

TreatmentDisplay::~TreatmentDisplay() = default;
TreatmentDisplayFactory::~TreatmentDisplayFactory() = default;
