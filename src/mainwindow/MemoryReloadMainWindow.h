#pragma once
// The main window's reload of the in-memory network, as the database writers ask for it after
// a change. src/app installs one at start-up.
#include "database/MemoryReload.h"

#include <QPointer>

class frmParameters;

class MemoryReloadMainWindow final : public MemoryReload
{
public:
    explicit MemoryReloadMainWindow(frmParameters* frm);

    // A window that is gone has nothing to reload: one record and False.
    bool ReloadMemory(colErreurs& errors) override;

private:
    QPointer<frmParameters> m_frm;
};
