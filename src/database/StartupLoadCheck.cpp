#include "database/StartupLoadCheck.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ReadState.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/SetAsideCollections.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "platform/FreedMemory.h"
#include "platform/PromptService.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace mdlDatabaseFunctions {

namespace {

const QString kLoadCheckModule = QStringLiteral("mdlDatabaseFunctions");
const QString kLoadCheckProcedure = QStringLiteral("LoadsAsAtStart");

// The lists the loaders would show, kept: no window opens while the caller holds the write lock.
// What a load that went on showed (a warning) the reload after the commit shows again.
class KeptDisplay final : public ErrorDisplay
{
public:
    KeptDisplay() : m_installed(ErrorDisplaySeam::get()) { ErrorDisplaySeam::install(this); }
    ~KeptDisplay() override { ErrorDisplaySeam::install(m_installed); }
    KeptDisplay(const KeptDisplay&) = delete;
    KeptDisplay& operator=(const KeptDisplay&) = delete;

    void DisplayErrors(colErreurs& errors) override
    {
        for (const auto& record : errors.NewEnum())
            m_kept.append(record);
    }
    // The records kept and the boxes' texts that the list does not hold already, after it.
    void AddTo(colErreurs& errors, const QStringList& boxes) const
    {
        QSet<QString> held;
        for (const auto& record : errors.NewEnum())
            held.insert(record->szDescription());
        for (const auto& record : m_kept)
            if (!held.contains(record->szDescription())) {
                held.insert(record->szDescription());
                errors.Add(record->lNumErreur(), record->szDescription(), record->szModule(),
                           record->szFonction(), record->szDateHeure());
            }
        for (const QString& box : boxes)
            if (!held.contains(box)) {
                held.insert(box);
                errors.Add(0, box, kLoadCheckModule, kLoadCheckProcedure, NowText());
            }
    }

private:
    ErrorDisplay* m_installed;
    QList<std::shared_ptr<clsErreur>> m_kept;
};

// The parent's paths loaded, then let go of: the check keeps only whether they load, so that the
// import holds one parent's paths at a time beside the collections.
template <typename Parent> bool PathsLoad(const std::shared_ptr<Parent>& parent, colErreurs& errors)
{
    const bool loaded = GetAllCheminsReseaux(parent, errors);
    if (parent) parent->CheminsReseaux.reset();
    return loaded;
}

// The end modules the start's load has read are held for the path loads: in the same state of the
// same rows the same loader would read each again, and the path loads take a held module as they
// take one an earlier parent read. A module the start's load left out is read by the path loads.
bool HoldModulesRead(colErreurs& errors)
{
    const auto read = mdlFunctions::AllModulesFinaux();
    const auto held = mdlFunctions::ModulesFinaux();
    if (!read || !held) return true;
    vb::Err err;
    for (const auto& module : read->NewEnum())
        if (module && !held->Insert(module, &err)) {
            errors.AddRuntime(err, kLoadCheckModule, kLoadCheckProcedure);
            return false;
        }
    return true;
}

// Every parent in the order the tree shows them: the concentrators, the root hubs, then the
// pseudo concentrator that holds the devices no path joins.
bool LoadEveryParentsPaths(colErreurs& errors)
{
    if (const auto concentrators = mdlFunctions::Concentrateurs())
        for (const auto& concentrator : concentrators->NewEnum())
            if (!PathsLoad(concentrator, errors)) return false;
    if (const auto hubs = mdlFunctions::Nodarras())
        for (const auto& hub : hubs->NewEnum())
            if (!PathsLoad(hub, errors)) return false;
    return PathsLoad(mdlFunctions::UnassignedConcentrator(), errors);
}

bool Direct(const char* sql, colErreurs& errors)
{
    vb::Err err;
    if (ExecuteDirect(QString::fromLatin1(sql), nullptr, &err)) return true;
    errors.AddRuntime(err, kLoadCheckModule, kLoadCheckProcedure);
    return false;
}

} // namespace

bool LoadsAsAtStart(colErreurs& errors)
{
    const int before = errors.Count();
    // Inside the import's transaction it joins that one.
    const ReadState state(errors);
    // What the loads write (the default access levels of a database without any) is undone: the
    // reload after the commit writes it again.
    if (!Direct("SAVEPOINT startup_load_check", errors)) return false;
    KeptDisplay display;
    const platform::KeptMessageBoxes boxes;
    bool loaded = false;
    {
        const SetAsideCollections aside;
        loaded = mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors) &&
                 HoldModulesRead(errors) && LoadEveryParentsPaths(errors);
    }
    // The check's copy of the network is gone: its pages go back to the system, not held beside
    // the next file an import reads.
    platform::giveBackFreedMemory();
    // A load that ended the transaction would leave nothing to check, nor to commit.
    if (!InTransaction() || !Direct("ROLLBACK TO startup_load_check", errors) ||
        !Direct("RELEASE startup_load_check", errors))
        return false;
    // Only a load that could not go on refuses: the program starts on a database that warns.
    if (!loaded) {
        display.AddTo(errors, boxes.Texts());
        return false;
    }
    // What a load that succeeded recorded on its way is not the import's.
    while (errors.Count() > before)
        errors.Remove(errors.Count());
    return true;
}

void AddWayOnAfterFailedLoad(colErreurs& errors)
{
    constexpr qint32 kTextWayOnWithBackup = 41461;
    constexpr qint32 kTextWayOn = 41462;
    vb::Err err;
    const QString database = GetDatabaseName(&err);
    if (err) return;
    const QString file = QDir::toNativeSeparators(database + QStringLiteral(".mdb"));
    const QString backup = QDir::toNativeSeparators(database + QStringLiteral(".bak"));
    const bool kept = QFileInfo::exists(database + QStringLiteral(".bak"));
    errors.Add(0,
               mdlResources::GetResString(kept ? kTextWayOnWithBackup : kTextWayOn,
                                          {QStringLiteral("%Database%"), QStringLiteral("%Backup%")},
                                          {file, backup}),
               kLoadCheckModule, QStringLiteral("OpenWindow"), NowText());
}

} // namespace mdlDatabaseFunctions
