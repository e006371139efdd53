#pragma once
// The property windows that a double click on a row number opens: the concentrator, repeater,
// end-module and hub dialogs (frmConcentrateur, frmRepeteur, frmModuleFinal, frmNodarra) live in
// the folders of the tree and of the device dialogs. src/app installs an opener that reaches each
// window that exists; tests install fakes. Each call shows its window modally and gives its
// OpenWindow's result: False when the window refused to open (while periodic polling runs) or
// failed, with its records in errors.
#include "model/clsObject.h"
#include "platform/Seam.h"

#include <memory>

class clsConcentrateur;
class clsModuleFinal;
class clsNodarraDB;
class clsRepeteur;
class colErreurs;

class PropertyWindowOpener
{
public:
    virtual ~PropertyWindowOpener();
    virtual bool OpenConcentrateur(colErreurs& errors,
                                   const std::shared_ptr<clsConcentrateur>& concentrator) = 0;
    virtual bool OpenRepeteur(colErreurs& errors, const std::shared_ptr<clsRepeteur>& repeater) = 0;
    // The module's and the hub's parent concentrator (ParentConcentrateur) is handed with them.
    virtual bool OpenModuleFinal(colErreurs& errors, const ObjectRef& parent,
                                 const std::shared_ptr<clsModuleFinal>& module) = 0;
    virtual bool OpenNodarra(colErreurs& errors, const ObjectRef& parent,
                             const std::shared_ptr<clsNodarraDB>& hub) = 0;
};
using PropertyWindowOpenerSeam = platform::Seam<PropertyWindowOpener>;
