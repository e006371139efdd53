/*
 * Derives pairability from the radio address at each call, so nothing needs refreshing when the
 * address changes.
 */
#include "model/clsRepeteur.h"

#include "model/mdlFunctions.h"
#include "model/mdlFunctionsDeviceTypes.h"

bool clsRepeteur::CanBePaired() const
{
    return mdlFunctions::PairableAsRepeater(mdlFunctions::GetTypeFromRadioAddress(strAdresseRadio()));
}
