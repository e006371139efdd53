/*
 * Defines the interface's virtual destructor outside the header.
 */
#include "grids/PropertyWindowOpener.h"

PropertyWindowOpener::~PropertyWindowOpener() = default;
