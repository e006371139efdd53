#pragma once
// What the network tree and the dialogs ask of the grids: the refresh of the network page for
// the active node and the repeater and end-module lists of one root. The grids implement it,
// src/app installs it and tests install fakes. Until one is installed, GridFillersOf() answers
// each call with a record saying that nothing is installed and False.
#include "model/clsObject.h"
#include "platform/Seam.h"

#include <memory>

class colCheminReseaux;
class colErreurs;

namespace platform {
class FlexGrid;
class TreeNode;
} // namespace platform

class GridFillers
{
public:
    virtual ~GridFillers();

    // The hubs, repeaters and end modules below the node and the property list of its device,
    // then the grid of the chosen device type filtered, sorted, re-marked and shown alone. root
    // is the concentrator or root hub whose paths hold the node ("Unassigned" for the devices
    // without one); device is what the node stands for (a hand-held viewer included).
    virtual bool UpdateFlexGridsContent(const ObjectRef& root, const ObjectRef& device,
                                        const platform::TreeNode& node, colErreurs& errors) = 0;
    // The end modules that end the paths, one row a path, in the grid given.
    virtual bool DisplayAllModulesFinaux(platform::FlexGrid* grid,
                                         const std::shared_ptr<colCheminReseaux>& paths,
                                         colErreurs& errors) = 0;
    // The repeaters that relay in the paths, each once at its first place, in the grid given.
    virtual bool DisplayAllRepeteurs(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                     colErreurs& errors) = 0;
};
using GridFillersSeam = platform::Seam<GridFillers>;

// The installed fillers, or the stand-in that reports that none are.
GridFillers& GridFillersOf();
