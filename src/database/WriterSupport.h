#pragma once
// What the equipment, meter and path writers share: their error records, the statements run
// with a parameter list, the writer's end of the one-level transaction, the removal guard of a
// path parent, and the members that the writers read by name whatever the class of the object (a
// path's parent, an end equipment's parent, any device's id).
#include "database/ParameterList.h"
#include "model/clsObject.h"
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

#include <memory>

class colErreurs;
class colCheminReseaux;
class Recordset;

namespace dbwriter {

extern const QString kModule; // "mdlDatabaseFunctions"

constexpr qint32 kTextOneLine = 2007; // "You may only select one line"

// A business failure: the number (0 unless a writer says otherwise) and the numbered text.
void AddBusiness(colErreurs& errors, qint32 textId, const QString& procedure, qint32 number = 0);
void AddRuntime(colErreurs& errors, const vb::Err& err, const QString& procedure);

// An action statement through the executor; the executor records its own failure.
bool Execute(const QString& sql, const ParameterList& parameters, colErreurs& errors, qint32* rows = nullptr);
// Runs a statement whose values are built; a value that could not be built is recorded first.
bool Run(const QString& sql, const ParameterList& parameters, colErreurs& errors, const QString& procedure,
         qint32* rows = nullptr);
// An update that must change exactly one row; any other count is text 2007.
bool RunOneRow(const QString& sql, const ParameterList& parameters, colErreurs& errors,
               const QString& procedure);
// The key just generated (the largest value of the key column), read inside the writer's
// transaction. No row: true with found false. A failed query: false with the executor's record;
// a maximum that is no number (Null): false with err.
bool ReadNewKey(const QString& sql, const QString& field, qint32& key, bool& found, colErreurs& errors,
                vb::Err* err);

// The removal guard of a concentrator or root hub: true when no path starts at the parent. When
// one does, text 2006 followed by the parent's name in parentheses is recorded; a count that
// cannot be had leaves its record too. Either way nothing may be deleted.
bool NoPathStartsAt(qint32 parentId, const QString& name, colErreurs& errors, const QString& procedure);

// The writer's side of the one-level transaction. Begin joins a transaction already open; the
// writer's commit or rollback then ends it for its caller too. A writer that leaves without
// committing rolls back, so no failure path can leave its statements pending.
//
// JoinOnly writers (the path writers that the callers may bracket) begin a transaction only when
// none is open and commit only the one they began, so that a caller's group of path writes stays
// one unit; a failure still rolls back whatever transaction is open, as every writer's does.
// Inside an open WriteGroup every writer joins it, and none writes once the group has failed.
class WriterTransaction
{
public:
    enum Mode { Own, JoinOnly };
    explicit WriterTransaction(colErreurs& errors, Mode mode = Own);
    ~WriterTransaction();
    WriterTransaction(const WriterTransaction&) = delete;
    WriterTransaction& operator=(const WriterTransaction&) = delete;

    bool Begin();
    // A commit that fails rolls back.
    bool Commit();
    // Once the transaction is ended (committed or rolled back) nothing more happens.
    void RollBack();

private:
    colErreurs& m_errors;
    Mode m_mode;
    bool m_began = false; // the writer's statements run inside a transaction
    bool m_own = false;   // and this writer opened it
    bool m_ended = false;
};

// A path parent: a concentrator (also the pseudo concentrator "Unassigned", id 0) or a root hub,
// reached through the members both classes have.
struct PathParent
{
    qint32 lngEquipementId = 0;
    std::shared_ptr<colCheminReseaux>* CheminsReseaux = nullptr; // the parent's own member
    qint32 MinIntChrId() const;
};
// An unset parent is error 91; an object without those members error 438.
bool ResolveParent(const ObjectRef& parent, PathParent& out, vb::Err* err);
// The `ParentConcentrateur` of an end module or a hub (either face); error 91 for no device, 438
// for a device without one (a repeater).
bool ParentOf(const ObjectRef& device, ObjectRef& parent, vb::Err* err);
// The `lngEquipementId` of any device, a hub through its face; error 91 or 438 as above.
bool EquipementIdOf(const ObjectRef& device, qint32& id, vb::Err* err);

} // namespace dbwriter
