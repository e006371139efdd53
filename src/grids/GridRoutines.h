#pragma once
// The grid routines as the folders below the grids reach them: the main window (layout of its
// grids, clicks, toolbar states), the network tree and the device dialogs (marked devices, hop
// levels, the pairing dialogs' grids). Those folders link nothing of the grids: this header is
// all they include. GridRoutinesForwarder implements it over the routines and src/app installs
// it; tests install fakes. Until one is installed, GridRoutinesOf() answers each call by saying
// that nothing is installed (a record, or a line on standard error where there is no error list)
// and failing, never by pretending to have done it.
#include "core/colErreurs.h"
#include "grids/mdlFunctionsGridReaders.h"
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <cstdio>
#include <memory>

class QWidget;
class colFlexGrids;

class GridRoutines
{
public:
    virtual ~GridRoutines() = default;

    // Layout (mdlScreenFunctionsGrids.h).
    virtual bool InitFlexGrids(colFlexGrids& grids, colErreurs& errors) = 0;
    virtual bool InitFlexGrid(colFlexGrids& grids, platform::FlexGrid* grid, colErreurs& errors) = 0;
    virtual bool TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors) = 0;
    virtual void SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow) = 0;

    // Clicks and marks (mdlFunctionsGridSelection.h, mdlFunctionsGridDoubleClick.h).
    virtual bool FlexGridClick(platform::FlexGrid* grid, colErreurs& errors) = 0;
    virtual bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors) = 0;
    virtual bool FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors) = 0;
    virtual bool FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors) = 0;
    virtual bool FlexGridHasSelectedObjects(platform::FlexGrid* grid) = 0;
    virtual bool FlexGridRestoreSelection(platform::FlexGrid* grid, bool reselect, vb::Err* err) = 0;

    // The devices of the marked rows (mdlFunctionsGridReaders.h).
    virtual bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid, colConcentrateurs& result,
                                                   colErreurs& errors) = 0;
    virtual bool FlexGridGetSelEquipements(platform::FlexGrid* grid, qint32 kind,
                                           mdlFunctions::SelectedEquipements& result, colErreurs& errors) = 0;
    virtual bool FlexGridGetSelModulesFinaux(platform::FlexGrid* grid,
                                             std::shared_ptr<colModulesFinaux>& result,
                                             colErreurs& errors) = 0;
    virtual bool FlexGridGetSelNodarras(platform::FlexGrid* grid, std::shared_ptr<colNodarrasBD>& result,
                                        colErreurs& errors) = 0;
    virtual bool FlexGridGetSelRepeteurs(platform::FlexGrid* grid, std::shared_ptr<colRepeteurs>& result,
                                         colErreurs& errors) = 0;
    virtual bool FlexGridGetLevelRepeteur(const ObjectRef& device, qint16& level, colErreurs& errors) = 0;
    virtual platform::FlexGrid* GetEquipmentTypeGrid(QWidget* frm, vb::Err* err) = 0;
};
using GridRoutinesSeam = platform::Seam<GridRoutines>;

namespace gridroutines {

// What answers while no grid routines are installed.
class NotInstalled final : public GridRoutines
{
public:
    bool InitFlexGrids(colFlexGrids&, colErreurs& errors) override
    {
        return missing(errors, "InitFlexGrids");
    }
    bool InitFlexGrid(colFlexGrids&, platform::FlexGrid*, colErreurs& errors) override
    {
        return missing(errors, "InitFlexGrid");
    }
    bool TranslateFlexGrids(colFlexGrids&, colErreurs& errors) override
    {
        return missing(errors, "TranslateFlexGrids");
    }
    void SizeColumns(platform::FlexGrid*, bool, int, int) override { missing("SizeColumns"); }
    bool FlexGridClick(platform::FlexGrid*, colErreurs& errors) override
    {
        return missing(errors, "FlexGridClick");
    }
    bool FlexGridDblClick(platform::FlexGrid*, colErreurs& errors) override
    {
        return missing(errors, "FlexGridDblClick");
    }
    bool FlexGridRowClicked(platform::FlexGrid*, colErreurs& errors) override
    {
        return missing(errors, "FlexGridRowClicked");
    }
    bool FlexGridClearBackColor(platform::FlexGrid*, colErreurs& errors) override
    {
        return missing(errors, "FlexGridClearBackColor");
    }
    bool FlexGridHasSelectedObjects(platform::FlexGrid*) override
    {
        return missing("FlexGridHasSelectedObjects");
    }
    bool FlexGridRestoreSelection(platform::FlexGrid*, bool, vb::Err* err) override
    {
        if (err) *err = notInstalled();
        return false;
    }
    bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid*, colConcentrateurs&,
                                           colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelectedConcentrateurs");
    }
    bool FlexGridGetSelEquipements(platform::FlexGrid*, qint32, mdlFunctions::SelectedEquipements&,
                                   colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelEquipements");
    }
    bool FlexGridGetSelModulesFinaux(platform::FlexGrid*, std::shared_ptr<colModulesFinaux>&,
                                     colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelModulesFinaux");
    }
    bool FlexGridGetSelNodarras(platform::FlexGrid*, std::shared_ptr<colNodarrasBD>&,
                                colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelNodarras");
    }
    bool FlexGridGetSelRepeteurs(platform::FlexGrid*, std::shared_ptr<colRepeteurs>&,
                                 colErreurs& errors) override
    {
        return missing(errors, "FlexGridGetSelRepeteurs");
    }
    bool FlexGridGetLevelRepeteur(const ObjectRef&, qint16& level, colErreurs& errors) override
    {
        level = 0;
        return missing(errors, "FlexGridGetLevelRepeteur");
    }
    platform::FlexGrid* GetEquipmentTypeGrid(QWidget*, vb::Err* err) override
    {
        if (err) *err = notInstalled();
        return nullptr;
    }

private:
    static vb::Err notInstalled()
    {
        return vb::makeErr(vb::errObjectNotSet, QStringLiteral("No grid routines are installed"));
    }
    static bool missing(colErreurs& errors, const char* procedure)
    {
        errors.AddRuntime(notInstalled(), QStringLiteral("GridRoutines"), QString::fromLatin1(procedure));
        return false;
    }
    static bool missing(const char* procedure)
    {
        std::fprintf(stderr, "no grid routines installed: %s\n", procedure);
        return false;
    }
};

} // namespace gridroutines

// The installed routines, or the stand-in that reports that none are.
inline GridRoutines& GridRoutinesOf()
{
    if (GridRoutines* routines = GridRoutinesSeam::get()) return *routines;
    static gridroutines::NotInstalled notInstalled;
    return notInstalled;
}
