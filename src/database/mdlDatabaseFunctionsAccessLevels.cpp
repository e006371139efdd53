/*
 * Seeds the access level table and gives a default level to end modules that have none. Both
 * seeding routes share one loop that passes each default level to the single-row writer, which
 * inserts it through the query executor. The check made before a load puts that loop under a write
 * lock, together with the count that decides whether it runs. The count and the module update
 * bypass the executor, so their failures are recorded here.
 */
#include "database/mdlDatabaseFunctionsAccessLevels.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ParameterList.h"
#include "database/Recordset.h"
#include "database/WriteLock.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsAccessLevel.h"

namespace mdlDatabaseFunctions {

namespace {

const QString kAccessLevelsModule = QStringLiteral("mdlDatabaseFunctions");
// The first error number of the user-defined range (hexadecimal 80040001).
constexpr qint32 kInvalidObjectError = vb::vbObjectError + 1;

} // namespace

namespace {

// The four defaults, in order; the first failure stops and is recorded.
bool AddDefaultAccessLevels(colErreurs& errors)
{
    struct DefaultLevel
    {
        qint32 id;
        const char* label;
    };
    // Stored in English whatever the language.
    static const DefaultLevel kDefaults[] = {
        {1, "Manhole (Peephole)"},
        {2, "Indoors"},
        {3, "Outdoors"},
        {4, "Service Shaft (from low to best radio signal)"},
    };
    for (const DefaultLevel& entry : kDefaults) {
        auto level = std::make_shared<clsAccessLevel>();
        level->lngAccessLevelId = entry.id;
        level->strAccessLevelLibelle = QString::fromLatin1(entry.label);
        if (!AccessLevelAddNew(level, errors)) return false;
    }
    return true;
}

} // namespace

bool InsertDefaultAccessLevels()
{
    colErreurs errors;
    if (AddDefaultAccessLevels(errors)) return true;
    core::ShowErrors(errors);
    return false;
}

bool WriteDefaultAccessLevelsIfNone(colErreurs& errors)
{
    if (!HasConnection()) return true;
    // The lock comes before the count, so that no other program can add levels between the count
    // and the inserts.
    WriteLock lock;
    vb::Err err;
    Recordset rs;
    bool ok = lock.Take(&err) &&
              ExecuteDirect(QStringLiteral("SELECT COUNT(*) AS N FROM ACCESS_LEVELS"), &rs, &err);
    // At this point err can only come from the lock or the count; the inserts further down record
    // their own failures.
    if (!ok && err)
        errors.AddRuntime(err, kAccessLevelsModule, QStringLiteral("WriteDefaultAccessLevelsIfNone"));
    // A single row is enough for the table to count as filled: with N=1 nothing is added, even if
    // that row is not one of the defaults.
    const bool none = ok && !rs.Eof() && rs.Fields(0).toInt() == 0;
    // What was written before a failure stays.
    if (none) ok = AddDefaultAccessLevels(errors);
    // Reached after a failed insert too: if level 3 is refused in a transaction of the lock's own,
    // levels 1 and 2 are committed and the result is still false.
    if (lock.Held() && !lock.CommitUnlessJoined(errors)) {
        lock.RollBack(errors);
        ok = false;
    }
    return ok;
}

bool AccessLevelAddNew(const std::shared_ptr<clsAccessLevel>& level, colErreurs& errors)
{
    if (!level) {
        errors.Add(kInvalidObjectError, mdlResources::GetResString(sharedtexts::kInvalidObject),
                   kAccessLevelsModule, QStringLiteral("AccessLevelAddNew"), NowText());
        return false;
    }
    dbwriter::ParameterList p;
    // Markers bind by position, so these calls must keep the column order of the INSERT below.
    p.Integer(QStringLiteral("ACCES_LEVEL_ID"), level->lngAccessLevelId)
        .Text(QStringLiteral("ACCES_LEVEL_LIBELLE"), level->strAccessLevelLibelle)
        .Integer(QStringLiteral("RADIO_RANGE"), level->intRadioRange)
        .Double(QStringLiteral("SIGNAL_ATTENUATION"), level->dblSignalAttenuation);
    if (!p.ok()) {
        errors.AddRuntime(p.error(), kAccessLevelsModule, QStringLiteral("AccessLevelAddNew"));
        return false;
    }
    return ExecuteQueryString(QStringLiteral("INSERT INTO ACCESS_LEVELS (ACCES_LEVEL_ID,ACCES_LEVEL_LIBELLE,"
                                             "RADIO_RANGE,SIGNAL_ATTENUATION) VALUES (?,?,?,?)"),
                              errors, nullptr, p.parameters());
}

bool SetDefaultAccessLevel(colErreurs& errors)
{
    if (!HasConnection()) return true;
    vb::Err err;
    // Null needs its own test because a comparison with Null is never true in SQL. Levels Null and
    // 0 become 1, while 3 stays 3.
    if (!ExecuteDirect(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_ACCESS_LEVEL_ID=1 WHERE "
                                      "(MFX_ACCESS_LEVEL_ID IS NULL) OR (MFX_ACCESS_LEVEL_ID=0)"),
                       nullptr, &err)) {
        errors.AddRuntime(err, kAccessLevelsModule, QStringLiteral("SetDefaultAccessLevel"));
        return false;
    }
    return true;
}

} // namespace mdlDatabaseFunctions
