#pragma once
// The main window's side of the redraws the radio layer asks for after it changed the stored
// network: the concentrator and hub grids with their filter lists, through the main window's table
// of operations, and the two network-changed flags. Without a window the redraws give false with a
// record and the reload flag is not kept. src/app installs one at start-up.
#include "radio/NetworkRedraw.h"

#include <QPointer>

class frmParameters;

class NetworkRedrawMainWindow final : public NetworkRedraw
{
public:
    explicit NetworkRedrawMainWindow(frmParameters* frm);

    bool DisplayAllConcentrateurs(colErreurs& errors) override;
    bool DisplayAllRootsNodarras(colErreurs& errors) override;
    void SetDMReloadPending(bool pending) override;
    void SetNetworkChanged(bool changed) override;

private:
    bool windowThere(colErreurs& errors, const char* procedure) const;

    QPointer<frmParameters> m_frm;
};
