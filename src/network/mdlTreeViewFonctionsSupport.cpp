#include "network/mdlTreeViewFonctionsSupport.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "network/mdlTreeViewFonctions.h"

namespace mdlTreeViewFonctions::detail {

const QString kModule = QStringLiteral("mdlTreeViewFonctions");

namespace {
constexpr qint32 kTextInvalidObject = 2000;
}

bool FailInvalidObject(colErreurs& errors, const QString& procedure)
{
    errors.AddBusiness(mdlResources::GetResString(kTextInvalidObject), kModule, procedure);
    return false;
}

bool FailRuntime(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kModule, procedure);
    return false;
}

bool IsParentTag(const QString& tag)
{
    return tag == QLatin1String(kTagConcentrateur) || tag == QLatin1String(kTagNodarra);
}

bool IsZentorTag(const QString& tag)
{
    return tag == QLatin1String(kTagZentor) || tag == QLatin1String(kTagZentorRep);
}

} // namespace mdlTreeViewFonctions::detail
