#include "model/mdlFinalModules.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/CheminRepeteursSource.h"
#include "model/ColCheminRepeteurs.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"

CheminRepeteursSource::~CheminRepeteursSource() = default;

namespace mdlFinalModules {

namespace {
constexpr int kAddressLength = 12;
}

QString CheminRepeteurText(const ColCheminRepeteurs& hops)
{
    QString byLevel[3];
    for (const CheminRepeteurRef& hop : hops.NewEnum()) {
        if (hop->intNiveau < 1 || hop->intNiveau > 3) continue;
        const EquipementRef relay = hop->objEquipement();
        byLevel[hop->intNiveau - 1] = relay ? relay->strAdresseRadio() : QString();
    }
    const QString s = byLevel[0] + byLevel[1] + byLevel[2];
    if (s.isEmpty()) return QString();
    return QStringLiteral("0") + QString::number(s.size() / kAddressLength) + s;
}

bool InitializeCheminsRepeteur(const ObjectRef& device, QString& text)
{
    if (!mdlFunctions::UseRepeaters) {
        text.clear();
        return true;
    }
    const QString procedure = QStringLiteral("InitializeCheminsRepeteur");
    if (!device) {
        colErreurs errors;
        errors.Add(1, mdlResources::GetResString(30105), mdlResources::GetResString(3), procedure, NowText());
        core::ShowErrors(errors);
        return false;
    }
    CheminRepeteursSource* source = CheminRepeteursSeam::get();
    if (!source) {
        colErreurs errors;
        const EquipementRef face = mdlLorvane::EquipementOf(device);
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet, QStringLiteral("No path reader is installed")),
                          face ? face->strNom : QString(), procedure);
        core::ShowErrors(errors);
        return false;
    }
    const std::shared_ptr<ColCheminRepeteurs> hops = source->getCheminRepeteurs(device);
    if (!hops) return false;
    text = CheminRepeteurText(*hops);
    return true;
}

} // namespace mdlFinalModules
