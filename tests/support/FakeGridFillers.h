#pragma once
// Stands in for the grids' fillers as the network tree and the dialogs call them: each call is
// listed with what it was given ("UpdateFlexGridsContent <node key>", "DisplayAllModulesFinaux
// <grid name>", "DisplayAllRepeteurs <grid name>"), the last root, device and paths are kept, and
// a call named in failing adds one record and gives False. Installed for its own lifetime.
#include "InstalledSeam.h"

#include "core/colErreurs.h"
#include "network/GridFillers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"

#include <QSet>
#include <QStringList>

namespace testsupport {

class FakeGridFillers : public GridFillers
{
public:
    FakeGridFillers() = default;
    FakeGridFillers(const FakeGridFillers&) = delete;
    FakeGridFillers& operator=(const FakeGridFillers&) = delete;

    bool UpdateFlexGridsContent(const ObjectRef& root, const ObjectRef& device,
                                const platform::TreeNode& node, colErreurs& errors) override
    {
        lastRoot = root;
        lastDevice = device;
        return answer("UpdateFlexGridsContent", node.Key(), errors);
    }
    bool DisplayAllModulesFinaux(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                 colErreurs& errors) override
    {
        lastPaths = paths;
        return answer("DisplayAllModulesFinaux", grid ? grid->objectName() : QString(), errors);
    }
    bool DisplayAllRepeteurs(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                             colErreurs& errors) override
    {
        lastPaths = paths;
        return answer("DisplayAllRepeteurs", grid ? grid->objectName() : QString(), errors);
    }

    QStringList calls;
    QSet<QString> failing;
    ObjectRef lastRoot;
    ObjectRef lastDevice;
    std::shared_ptr<colCheminReseaux> lastPaths;

private:
    bool answer(const char* procedure, const QString& subject, colErreurs& errors)
    {
        const QString name = QString::fromLatin1(procedure);
        calls.append(name + QLatin1Char(' ') + subject);
        if (!failing.contains(name)) return true;
        errors.AddBusiness(QStringLiteral("fails on purpose"), QStringLiteral("mdlScreenFunctions"), name);
        return false;
    }

    InstalledSeam<GridFillers> m_installed{this};
};

} // namespace testsupport
