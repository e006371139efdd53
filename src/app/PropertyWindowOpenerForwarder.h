#pragma once
// The property windows a double click on a grid's row number opens, reached on the main window
// given: the concentrator and end-module windows through the main window's table of operations,
// the repeater window of the equipment lists and the hub window of the hub panel.
#include "grids/PropertyWindowOpener.h"

#include <QPointer>

class frmParameters;

class PropertyWindowOpenerForwarder final : public PropertyWindowOpener
{
public:
    explicit PropertyWindowOpenerForwarder(frmParameters* frm);

    bool OpenConcentrateur(colErreurs& errors,
                           const std::shared_ptr<clsConcentrateur>& concentrator) override;
    bool OpenRepeteur(colErreurs& errors, const std::shared_ptr<clsRepeteur>& repeater) override;
    bool OpenModuleFinal(colErreurs& errors, const ObjectRef& parent,
                         const std::shared_ptr<clsModuleFinal>& module) override;
    bool OpenNodarra(colErreurs& errors, const ObjectRef& parent,
                     const std::shared_ptr<clsNodarraDB>& hub) override;

private:
    // Null once the window is gone: nothing calls into a closed window.
    QPointer<frmParameters> m_frm;
};
