/*
 * Carries a writer's values to the engine and judges the outcome: Run refuses a parameter list
 * that failed to build, Execute passes the statement to the executor, and RunOneRow checks the
 * count of rows. A WriterTransaction brackets such calls with Begin and Commit, its destructor
 * rolling back what was begun and not ended. The helpers for parents and ids find a device's
 * members by testing its class, and raise an error when it has none that fits.
 */
#include "database/WriterSupport.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/WriteGroup.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/mdlLorvane.h"
#include "platform/Vb.h"

namespace dbwriter {

const QString kModule = QStringLiteral("mdlDatabaseFunctions");

void AddBusiness(colErreurs& errors, qint32 textId, const QString& procedure, qint32 number)
{
    errors.Add(number, mdlResources::GetResString(textId), kModule, procedure, NowText(), false, QString(),
               QString());
}

void AddRuntime(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kModule, procedure);
}

bool Execute(const QString& sql, const ParameterList& parameters, colErreurs& errors, qint32* rows)
{
    // Zeroed before the refusal below, so that a statement that never ran leaves no stale count
    // with the caller.
    if (rows) *rows = 0;
    // A failed group takes no further statement: it would be stored on its own.
    if (mdlDatabaseFunctions::WriteGroup::IsBroken()) return false;
    qint32 count = 0;
    const bool ok =
        mdlDatabaseFunctions::ExecuteQueryString(sql, errors, nullptr, parameters.parameters(), &count);
    if (rows) *rows = ok ? count : 0;
    return ok;
}

bool ReadNewKey(const QString& sql, const QString& field, qint32& key, bool& found, colErreurs& errors,
                vb::Err* err)
{
    found = false;
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs)) return false;
    // An empty result is a success with found still false, so the caller must test found before it
    // uses key.
    if (rs.Bof() || rs.Eof()) return true;
    if (!rs.MoveFirst(err)) return false;
    const QVariant value = rs.Fields(field, err);
    if (err && err->isSet()) return false;
    if (!vb::CLng(value, key, err)) return false;
    found = true;
    return true;
}

bool NoPathStartsAt(qint32 parentId, const QString& name, colErreurs& errors, const QString& procedure)
{
    constexpr qint32 kTextPathsStartHere = 2006;
    const QString count = QStringLiteral("SELECT COUNT(*) AS USED FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID=?");
    ParameterList p;
    p.Integer(QStringLiteral("CHR_CCR_EQP_ID"), parentId);
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(count, errors, &rs, p.parameters())) return false;
    vb::Err err;
    qint32 used = 0;
    const QVariant usedValue = rs.Fields(QStringLiteral("USED"), &err);
    // A failed read of the field skips the conversion. Either failure returns false, which the
    // caller takes as a refusal to delete, so an unknown count never passes for zero.
    if (err.isSet() || !vb::CLng(usedValue, used, &err)) {
        AddRuntime(errors, err, procedure);
        return false;
    }
    if (used == 0) return true;
    errors.Add(0,
               mdlResources::GetResString(kTextPathsStartHere) + QLatin1Char('(') + name + QLatin1Char(')'),
               kModule, procedure, NowText(), false, QString(), QString());
    return false;
}

WriterTransaction::WriterTransaction(colErreurs& errors, Mode mode) : m_errors(errors), m_mode(mode) {}

WriterTransaction::~WriterTransaction()
{
    if (m_began && !m_ended) RollBack();
}

bool WriterTransaction::Begin()
{
    using mdlDatabaseFunctions::WriteGroup;
    if (WriteGroup::IsBroken()) return false;
    // An Own writer outside any group counts as owner even when a transaction is already open, so
    // its Commit ends that one too. In the other cases it owns only what it begins: a JoinOnly
    // writer in a caller's open transaction gets false || !true, so m_own is false and its Commit
    // leaves the transaction open.
    m_own = (m_mode == Own && !WriteGroup::IsOpen()) || !mdlDatabaseFunctions::InTransaction();
    if (m_own && !mdlDatabaseFunctions::BeginTransaction(m_errors)) return false;
    m_began = true;
    return true;
}

bool WriterTransaction::Commit()
{
    if (!m_own) {
        // Marked as ended although nothing is committed, or the destructor would roll back the
        // caller's transaction.
        m_ended = true;
        return true;
    }
    if (mdlDatabaseFunctions::CommitTransaction(m_errors)) {
        m_ended = true;
        return true;
    }
    // A commit that failed leaves the transaction open: nothing of the writer may stay pending
    // for whatever statement runs next.
    RollBack();
    return false;
}

void WriterTransaction::RollBack()
{
    if (m_ended || !m_began) return;
    // Set before the call, so that a rollback that fails is not tried again by the destructor.
    m_ended = true;
    // Not limited to m_own: a joined transaction is undone as well, with the caller's earlier
    // writes, and a surrounding WriteGroup is then broken.
    mdlDatabaseFunctions::RollBackTransaction(m_errors);
}

qint32 PathParent::MinIntChrId() const
{
    return CheminsReseaux && *CheminsReseaux ? (*CheminsReseaux)->MinIntChrId() : 0;
}

bool ResolveParent(const ObjectRef& parent, PathParent& out, vb::Err* err)
{
    if (!parent) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    if (auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(parent)) {
        out.lngEquipementId = concentrator->lngEquipementId;
        // A raw pointer to the parent's own member: out keeps nothing alive and must not outlive
        // the parent object.
        out.CheminsReseaux = &concentrator->CheminsReseaux;
        return true;
    }
    if (auto hub = mdlLorvane::AsNodarraDB(parent)) {
        out.lngEquipementId = hub->lngEquipementId();
        out.CheminsReseaux = &hub->CheminsReseaux;
        return true;
    }
    err->raise(vb::errNoSuchMember);
    return false;
}

bool ParentOf(const ObjectRef& device, ObjectRef& parent, vb::Err* err)
{
    if (!device) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    if (auto module = std::dynamic_pointer_cast<clsModuleFinal>(device)) {
        // The parent may itself be unset; the result is still true, and ResolveParent is what
        // raises an error for it.
        parent = module->ParentConcentrateur;
        return true;
    }
    if (auto hub = mdlLorvane::AsNodarraDB(device)) {
        parent = hub->ParentConcentrateur;
        return true;
    }
    err->raise(vb::errNoSuchMember);
    return false;
}

bool EquipementIdOf(const ObjectRef& device, qint32& id, vb::Err* err)
{
    if (!device) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    const EquipementRef equipment = mdlLorvane::EquipementOf(device);
    if (!equipment) {
        err->raise(vb::errNoSuchMember);
        return false;
    }
    id = equipment->lngEquipementId;
    return true;
}

bool Run(const QString& sql, const ParameterList& parameters, colErreurs& errors, const QString& procedure,
         qint32* rows)
{
    if (!parameters.ok()) {
        AddRuntime(errors, parameters.error(), procedure);
        return false;
    }
    return Execute(sql, parameters, errors, rows);
}

bool RunOneRow(const QString& sql, const ParameterList& parameters, colErreurs& errors,
               const QString& procedure)
{
    qint32 rows = 0;
    if (!Run(sql, parameters, errors, procedure, &rows)) return false;
    // The statement has already run by now: after a count of 0 or 2 the caller must roll back to
    // undo what it changed.
    if (rows == 1) return true;
    AddBusiness(errors, kTextOneLine, procedure);
    return false;
}

} // namespace dbwriter
