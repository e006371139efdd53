#pragma once
// The network tree's and the dialogs' calls into the grids, answered on the main window given:
// the network page's grids for the active node, and the repeater and end-module lists with the
// main window's toolbars refreshed after them.
#include "network/GridFillers.h"

#include <QPointer>

class frmParameters;

class GridFillersFlexGrids final : public GridFillers
{
public:
    explicit GridFillersFlexGrids(frmParameters* frm);

    bool UpdateFlexGridsContent(const ObjectRef& root, const ObjectRef& device,
                                const platform::TreeNode& node, colErreurs& errors) override;
    bool DisplayAllModulesFinaux(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                 colErreurs& errors) override;
    bool DisplayAllRepeteurs(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                             colErreurs& errors) override;

private:
    // Null once the window is gone: nothing calls into a closed window.
    QPointer<frmParameters> m_frm;
};
