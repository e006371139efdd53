#include "database/WriterSupport.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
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

ParameterList& ParameterList::add(const QString& name, qint32 type, const QVariant& value)
{
    if (m_err.isSet()) return *this;
    mdlDatabaseFunctions::AddCommandParameter(m_command, name, type, adParamInput, value, &m_err);
    return *this;
}

ParameterList& ParameterList::Integer(const QString& name, qint32 value)
{
    return add(name, adInteger, QVariant(value));
}

ParameterList& ParameterList::NullInteger(const QString& name)
{
    return add(name, adInteger, vb::Null());
}

ParameterList& ParameterList::Single(const QString& name, float value)
{
    return add(name, adSingle, QVariant(value));
}

ParameterList& ParameterList::Double(const QString& name, double value)
{
    return add(name, adDouble, QVariant(value));
}

ParameterList& ParameterList::Boolean(const QString& name, bool value)
{
    return add(name, adBoolean, QVariant(value));
}

ParameterList& ParameterList::Text(const QString& name, const QString& value)
{
    return add(name, adChar, QVariant(value));
}

ParameterList& ParameterList::Date(const QString& name, const QString& value)
{
    return add(name, adDBTimeStamp, QVariant(value));
}

ParameterList& ParameterList::Fail(const vb::Err& err)
{
    if (!m_err.isSet() && err.isSet()) m_err = err;
    return *this;
}

void ParameterList::Clear()
{
    mdlDatabaseFunctions::ClearCommandParameters(m_command);
    m_err.clear();
}

bool Execute(const QString& sql, const ParameterList& parameters, colErreurs& errors, qint32* rows)
{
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
    if (rs.Bof() || rs.Eof()) return true;
    if (!rs.MoveFirst(err)) return false;
    const QVariant value = rs.Fields(field, err);
    if (err && err->isSet()) return false;
    if (!vb::CLng(value, key, err)) return false;
    found = true;
    return true;
}

WriterTransaction::WriterTransaction(colErreurs& errors, Mode mode) : m_errors(errors), m_mode(mode) {}

WriterTransaction::~WriterTransaction()
{
    if (m_began && !m_ended) RollBack();
}

bool WriterTransaction::Begin()
{
    m_own = m_mode == Own || !mdlDatabaseFunctions::InTransaction();
    if (m_own && !mdlDatabaseFunctions::BeginTransaction(m_errors)) return false;
    m_began = true;
    return true;
}

bool WriterTransaction::Commit()
{
    if (!m_own) {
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
    m_ended = true;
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
    if (rows == 1) return true;
    AddBusiness(errors, kTextOneLine, procedure);
    return false;
}

} // namespace dbwriter
