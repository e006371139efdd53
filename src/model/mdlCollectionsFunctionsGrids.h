#pragma once
// The twelve grid descriptors of the program, built from one fixed table. The eight grids of the
// main window are keyed by the object names of their grid controls, which the main window gives
// them with these same texts: msgConcentrateurs, msgRepeteurs, msgFlowMeters,
// msgFlowMetersAffectes, msgNodarras, msgNodarrasAffectes, msgRepeteursAffectes and msgTester;
// the others by msgRepeteursNoAffected, msgFlowMetersNoAffected, msgNodarrasNoAffected (each
// sharing the column set of the grid named without the suffix) and msgInfoEquipement.
class colErreurs;
class colFlexGrids;

namespace mdlCollectionsFunctions {

// Adds the twelve descriptors, captions in the current language, under a progress window. grids
// must hold none of their keys: callers pass a new collection. A failure adds one record
// (procedure "InitFlexGridsCollections") and gives false; what was added before it stays.
bool InitFlexGridsCollections(colFlexGrids& grids, colErreurs& errors);

} // namespace mdlCollectionsFunctions
