#pragma once
// What the modem registration needs of the main window once it has changed the stored network:
// the concentrator and hub grids with the three concentrator filter lists redrawn, and the two
// flags that tell the data-management panels and the rest of the program that the network
// changed. The main window installs it; until then a redraw adds one record saying so and gives
// false, and a flag is not set (said on standard error, false).
#include "platform/Seam.h"

class colErreurs;

class NetworkRedraw
{
public:
    virtual ~NetworkRedraw();
    // DisplayAllConcentrateurs on msgConcentrateurs and the lists cmbRepConcentrateursList,
    // cmbFlowConcentrateursList and cmbHubsConcentrateursList.
    virtual bool DisplayAllConcentrateurs(colErreurs& errors) = 0;
    // DisplayAllRootsNodarras on msgNodarras and the same three lists.
    virtual bool DisplayAllRootsNodarras(colErreurs& errors) = 0;
    // The main window's blnDMReloadPending: the data-management panels reload before their next use.
    virtual void SetDMReloadPending(bool pending) = 0;
    // The program-wide NetworkChanged.
    virtual void SetNetworkChanged(bool changed) = 0;
};
using NetworkRedrawSeam = platform::Seam<NetworkRedraw>;

namespace networkRedraw {

bool DisplayAllConcentrateurs(colErreurs& errors);
bool DisplayAllRootsNodarras(colErreurs& errors);
// Both flags True.
bool MarkNetworkChanged();

} // namespace networkRedraw
