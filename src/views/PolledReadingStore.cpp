#include "views/PolledReadingStore.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctionsResults.h"
#include "radio/EndModuleReader.h"
#include "radio/clsObjectFactory.h"
#include "radio/mdlGlobalVars.h"

#include <QStringList>

#include <memory>

namespace polledstore {

namespace {

const QString kPolledStoreModule = QStringLiteral("clsDMObj");
const QString kPolledStoreProcedure = QStringLiteral("GetPollResult");
constexpr qint32 kPassLocked = 41620;
constexpr qint32 kReadingLocked = 41621;
constexpr qint32 kModuleGone = 41622;
constexpr qint32 kRadioAddress = 41300;

// The pass of a family whose store the lock refused, and its one record.
struct LockedPass
{
    std::weak_ptr<clsObjectFactory> factory;
    int pass = -1;
    std::shared_ptr<clsErreur> record;
    QStringList modules;
};

LockedPass& Locked(mdlGlobalVars::PollFamily family)
{
    static LockedPass passes[mdlGlobalVars::kPollFamilyCount];
    return passes[int(family)];
}

bool InLockedPass(const LockedPass& locked, const std::shared_ptr<clsObjectFactory>& factory)
{
    return locked.record && factory && locked.factory.lock() == factory &&
           locked.pass == factory->PassesOver();
}

// The pass's record names one more module; the first refusal of a pass makes the record.
void JoinLockedPass(const EndModuleReader& reader, const std::shared_ptr<clsObjectFactory>& factory)
{
    LockedPass& locked = Locked(reader.Family());
    if (!InLockedPass(locked, factory)) {
        locked.factory = factory;
        locked.pass = factory ? factory->PassesOver() : -1;
        locked.modules.clear();
        locked.record = mdlGlobalVars::colPollErreurs(reader.Family())
                            .Add(0, QString(), kPolledStoreModule, kPolledStoreProcedure, NowText());
    }
    locked.modules.append(
        reader.Name() + QLatin1Char(' ') +
        mdlResources::GetResString(kRadioAddress, {QStringLiteral("%address%")}, {reader.address()}));
    locked.record->setSzDescription(mdlResources::GetResString(kPassLocked, {QStringLiteral("%Modules%")},
                                                               {locked.modules.join(QStringLiteral(", "))}));
}

// Once a run: the family's list of the run holds the module's record already after the first pass.
void SayGone(const EndModuleReader& reader)
{
    const QString text = mdlResources::GetResString(kModuleGone);
    const QString module = reader.Name() + QStringLiteral(" - ") + reader.address();
    for (const auto& record : mdlGlobalVars::colPollErreurs(reader.Family()).NewEnum())
        if (record->szDescription().startsWith(module) && record->szDescription().endsWith(text)) return;
    reader.AddPollError(text, kPolledStoreProcedure);
}

} // namespace

bool StoreInPass(const EndModuleReader& reader, QString& viewText)
{
    viewText.clear();
    const std::shared_ptr<clsObjectFactory> factory = mdlGlobalVars::objPollFactory(reader.Family());
    // The engine's busy wait is spent once a pass: the pass's later readings are not tried.
    if (!InLockedPass(Locked(reader.Family()), factory)) {
        colErreurs faults;
        switch (mdlDatabaseFunctions::SavePolledResultsToDB(&reader, faults)) {
        case mdlDatabaseFunctions::PolledStore::Stored:
            return true;
        case mdlDatabaseFunctions::PolledStore::ValueFault:
            reader.AddPollError(faults.Item(1)->szDescription(), kPolledStoreProcedure);
            return false;
        case mdlDatabaseFunctions::PolledStore::ModuleGone:
            SayGone(reader);
            viewText = mdlResources::GetResString(kModuleGone);
            return false;
        case mdlDatabaseFunctions::PolledStore::Failed:
            return false;
        case mdlDatabaseFunctions::PolledStore::Locked:
            break;
        }
    }
    JoinLockedPass(reader, factory);
    viewText = mdlResources::GetResString(kReadingLocked);
    return false;
}

} // namespace polledstore
