#include "database/StartupLoadCheck.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "database/ReadState.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/SetAsideCollections.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"

#include <QSet>

namespace mdlDatabaseFunctions {

namespace {

// The lists the loaders would show, kept: no window opens while the caller holds the write lock.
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
    bool Kept() const { return !m_kept.isEmpty(); }
    // The records kept that the list does not hold already, after it.
    void AddTo(colErreurs& errors) const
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
    }

private:
    ErrorDisplay* m_installed;
    QList<std::shared_ptr<clsErreur>> m_kept;
};

// Every parent in the order the tree shows them: the concentrators, the root hubs, then the
// pseudo concentrator that holds the devices no path joins.
bool LoadEveryParentsPaths(colErreurs& errors)
{
    if (const auto concentrators = mdlFunctions::Concentrateurs())
        for (const auto& concentrator : concentrators->NewEnum())
            if (!GetAllCheminsReseaux(concentrator, errors)) return false;
    if (const auto hubs = mdlFunctions::Nodarras())
        for (const auto& hub : hubs->NewEnum())
            if (!GetAllCheminsReseaux(hub, errors)) return false;
    return GetAllCheminsReseaux(mdlFunctions::UnassignedConcentrator(), errors);
}

const QString kLoadCheckModule = QStringLiteral("mdlDatabaseFunctions");
const QString kLoadCheckProcedure = QStringLiteral("LoadsAsAtStart");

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
    bool loaded = false;
    {
        const SetAsideCollections aside;
        loaded = mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors) &&
                 LoadEveryParentsPaths(errors);
    }
    // A load that ended the transaction would leave nothing to check, nor to commit.
    if (!InTransaction() || !Direct("ROLLBACK TO startup_load_check", errors) ||
        !Direct("RELEASE startup_load_check", errors))
        return false;
    if (!loaded || display.Kept()) {
        display.AddTo(errors);
        return false;
    }
    // What a load that succeeded recorded on its way is not the import's.
    while (errors.Count() > before)
        errors.Remove(errors.Count());
    return true;
}

} // namespace mdlDatabaseFunctions
