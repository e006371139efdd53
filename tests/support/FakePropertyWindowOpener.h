#pragma once
// Records which property window a double click asked for, and answers with a result set by the
// test. Installed for its own lifetime; the opener installed before it comes back after it.
#include "InstalledSeam.h"

#include "grids/PropertyWindowOpener.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"

#include <QList>
#include <QString>

namespace testsupport {

struct OpenedWindow
{
    QString window; // "frmConcentrateur", "frmRepeteur", "frmModuleFinal", "frmNodarra"
    qint32 id = 0;  // the device's EQP_ID
    ObjectRef parent;
};

class FakePropertyWindowOpener : public PropertyWindowOpener
{
public:
    FakePropertyWindowOpener() = default;
    FakePropertyWindowOpener(const FakePropertyWindowOpener&) = delete;
    FakePropertyWindowOpener& operator=(const FakePropertyWindowOpener&) = delete;

    bool OpenConcentrateur(colErreurs&, const std::shared_ptr<clsConcentrateur>& concentrator) override
    {
        return opened("frmConcentrateur", concentrator->lngEquipementId, nullptr);
    }
    bool OpenRepeteur(colErreurs&, const std::shared_ptr<clsRepeteur>& repeater) override
    {
        return opened("frmRepeteur", repeater->lngEquipementId, nullptr);
    }
    bool OpenModuleFinal(colErreurs&, const ObjectRef& parent,
                         const std::shared_ptr<clsModuleFinal>& module) override
    {
        return opened("frmModuleFinal", module->lngEquipementId, parent);
    }
    bool OpenNodarra(colErreurs&, const ObjectRef& parent, const std::shared_ptr<clsNodarraDB>& hub) override
    {
        return opened("frmNodarra", hub->lngEquipementId(), parent);
    }

    // What each call gives back (a window that refuses to open gives False).
    bool result = true;
    QList<OpenedWindow> opens;

private:
    bool opened(const char* window, qint32 id, const ObjectRef& parent)
    {
        opens.append({QString::fromLatin1(window), id, parent});
        return result;
    }
    InstalledSeam<PropertyWindowOpener> m_installed{this};
};

} // namespace testsupport
