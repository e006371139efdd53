#pragma once
// The main window's emptying and reloading of the in-memory network, as the database writers and
// the XML import ask for them after a bulk change. Without a window both give false with a record.
// src/app installs one at start-up.
#include "database/MemoryReload.h"

#include <QPointer>

class frmParameters;

class MemoryReloadMainWindow final : public MemoryReload
{
public:
    explicit MemoryReloadMainWindow(frmParameters* frm);

    bool ClearMemory(colErreurs& errors) override;
    bool ReloadMemory(colErreurs& errors) override;

private:
    bool windowThere(colErreurs& errors, const char* procedure) const;

    QPointer<frmParameters> m_frm;
};
