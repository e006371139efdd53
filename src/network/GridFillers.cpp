#include "network/GridFillers.h"

#include "core/colErreurs.h"
#include "platform/VbError.h"

GridFillers::~GridFillers() = default;

namespace {

bool missing(colErreurs& errors, const char* procedure)
{
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet, QStringLiteral("No grid fillers are installed")),
                      QStringLiteral("GridFillers"), QString::fromLatin1(procedure));
    return false;
}

class NotInstalled final : public GridFillers
{
public:
    bool UpdateFlexGridsContent(const ObjectRef&, const ObjectRef&, const platform::TreeNode&,
                                colErreurs& errors) override
    {
        return missing(errors, "UpdateFlexGridsContent");
    }
    bool DisplayAllModulesFinaux(platform::FlexGrid*, const std::shared_ptr<colCheminReseaux>&,
                                 colErreurs& errors) override
    {
        return missing(errors, "DisplayAllModulesFinaux");
    }
    bool DisplayAllRepeteurs(platform::FlexGrid*, const std::shared_ptr<colCheminReseaux>&,
                             colErreurs& errors) override
    {
        return missing(errors, "DisplayAllRepeteurs");
    }
};

} // namespace

GridFillers& GridFillersOf()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It has no state, so callers can share it.
    static NotInstalled notInstalled;
    // Read on each call: fillers installed later serve the next call, but not a reference kept
    // from before.
    GridFillers* installed = GridFillersSeam::get();
    return installed ? *installed : notInstalled;
}
