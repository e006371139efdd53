#include "views/PolledReadingStore.h"

#include "core/SharedTexts.h"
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

// A family's run under another program's lock: the one record of the run, the passes it kept out
// and their modules, and whether the database is known held (from the pass counted last on).
struct LockedRun
{
    std::shared_ptr<clsErreur> record;
    std::weak_ptr<clsObjectFactory> factory;
    int pass = -1;
    int passes = 0;
    QStringList modules;
    bool held = false;
};

LockedRun& Locked(mdlGlobalVars::PollFamily family)
{
    static LockedRun runs[mdlGlobalVars::kPollFamilyCount];
    return runs[int(family)];
}

// The run's list is emptied at the start and taken at the stop: a record no longer in it was
// another run's.
LockedRun& LockedOfThisRun(mdlGlobalVars::PollFamily family)
{
    LockedRun& run = Locked(family);
    if (!run.record) return run;
    for (const auto& record : mdlGlobalVars::colPollErreurs(family).NewEnum())
        if (record == run.record) return run;
    run = LockedRun{};
    return run;
}

bool InCountedPass(const LockedRun& run, const std::shared_ptr<clsObjectFactory>& factory)
{
    return run.record && factory && run.factory.lock() == factory && run.pass == factory->PassesOver();
}

// The run's record counts one more pass at the pass's first refusal, and names each module once.
void JoinLockedPass(const EndModuleReader& reader, const std::shared_ptr<clsObjectFactory>& factory)
{
    LockedRun& run = Locked(reader.Family());
    run.held = true;
    if (!run.record)
        run.record = mdlGlobalVars::colPollErreurs(reader.Family())
                         .Add(0, QString(), kPolledStoreModule, kPolledStoreProcedure, NowText());
    if (!InCountedPass(run, factory)) {
        run.factory = factory;
        run.pass = factory ? factory->PassesOver() : -1;
        ++run.passes;
    }
    const QString module = reader.Name() + QLatin1Char(' ') +
                           mdlResources::GetResString(sharedtexts::kOfRadioAddress,
                                                      {QStringLiteral("%address%")}, {reader.address()});
    if (!run.modules.contains(module)) run.modules.append(module);
    run.record->setSzDescription(
        mdlResources::GetResString(kPassLocked, {QStringLiteral("%Count%"), QStringLiteral("%Modules%")},
                                   {run.passes, run.modules.join(QStringLiteral(", "))}));
}

// Once a run: the family's list of the run holds the module's record already after the first pass.
void SayOnce(const EndModuleReader& reader, const QString& text)
{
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
    LockedRun& run = LockedOfThisRun(reader.Family());
    // A pass the lock has kept out tries no more; once the database is known held, a pass tries
    // without the engine's busy wait: the window goes on answering for as long as the lock lasts.
    if (!(run.held && InCountedPass(run, factory))) {
        colErreurs faults;
        QStringList metersGone;
        switch (mdlDatabaseFunctions::SavePolledResultsToDB(&reader, faults, !run.held, &metersGone)) {
        case mdlDatabaseFunctions::PolledStore::Stored:
            run.held = false;
            for (const QString& text : metersGone)
                SayOnce(reader, text);
            return true;
        case mdlDatabaseFunctions::PolledStore::ValueFault:
            reader.AddPollError(faults.Item(1)->szDescription(), kPolledStoreProcedure);
            return false;
        case mdlDatabaseFunctions::PolledStore::ModuleGone:
            SayOnce(reader, mdlResources::GetResString(sharedtexts::kModuleGone));
            viewText = mdlResources::GetResString(sharedtexts::kModuleGone);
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
