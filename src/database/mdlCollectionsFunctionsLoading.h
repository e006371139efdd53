#pragma once
// The start-up loading of the whole model. It belongs to the model's collection functions, but
// every step but the first is a database loader, so it lives with them.
class colErreurs;
class colFlexGrids;

namespace mdlCollectionsFunctions {

// Fills the grid descriptors and then every global collection from the database, each step in a
// fixed order so that it finds the lists it refers to already loaded: equipment statuses, meter
// statuses, equipment types, meter locations, pulse-weight values, sectors, towns, reading rounds,
// concentrator families, concentrators, hub families, root hubs, repeater families, end-module
// families, access levels (the four defaults written first into an empty table), hand-held
// viewers, and the list of all assigned end modules. The first step that fails ends the load with
// false; what was loaded before it stays. Network paths are not loaded here: each parent loads
// its own on first use.
bool InitAllCollections(colFlexGrids& grids, colErreurs& errors);

} // namespace mdlCollectionsFunctions
