// The overwrite road: a reported device whose address is stored. A stored path with the same
// parent and relays leaves everything as it is; otherwise the device's old path and hops go, its
// record and path are rewritten under the reported parent, and the paths it relayed are
// renumbered. The steps are written one after the other, with pauses between them.
#include "database/mdlFinalModules2.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/DatabaseTexts.h"
#include "database/Recordset.h"
#include "database/WriterSupport.h"
#include "database/clsDBOperator.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFinalModules2Support.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"

#include <QStringList>

namespace mdlFinalModules2 {

using namespace detail;

namespace {

constexpr qint32 kTextLevelConflict = 11055; // " A conflict occurred while trying to update the end-point"
constexpr qint32 kTextLevelConflictTail = 11056;  // ".Impossible to change its level to "
constexpr qint32 kTextChangeConcentrator = 20981; // "End-point %addrMod% is already paired to ..."

// Positions of the EQUIPEMENTS columns in the table reader's rows.
constexpr int kEqpIdField = 0;
constexpr int kEqpKindField = 2;

const QString kStoredParentAddress =
    QStringLiteral("SELECT E.EQP_ADRESSE_RADIO FROM CHEMIN_RESEAU AS CR INNER JOIN EQUIPEMENTS AS E ON "
                   "E.EQP_ID=CR.CHR_CCR_EQP_ID "
                   "WHERE CR.CHR_MFX_EQP_ID=?");

// The move to another concentrator answered Yes before a write group began (ConfirmMoveBeforeWriting).
QString& AnsweredMove()
{
    static QString question;
    return question;
}

bool AskMove(const QString& question)
{
    return platform::prompts().MsgBox(question, platform::vbYesNo | platform::vbExclamation,
                                      mdlResources::GetResString(sharedtexts::kWarning)) == platform::vbYes;
}

// The question whether to move the device stored under another concentrator to the reported one;
// left empty when it hangs under none or under that one. False when the stored parent cannot be read.
bool MoveQuestion(qint32 id, const QString& strRadioAddress, const QString& strParentAddress,
                  QString& question)
{
    QString storedParent;
    if (!GetEntityConcentratorRadioAddress(id, storedParent)) return false;
    const QString stored = storedParent.trimmed();
    if (stored.isEmpty() || stored.compare(strParentAddress.trimmed(), Qt::CaseInsensitive) == 0) return true;
    question = mdlResources::GetResString(
        kTextChangeConcentrator,
        {QStringLiteral("%addrMod%"), QStringLiteral("%addrCon1%"), QStringLiteral("%addrCon2%")},
        {strRadioAddress, storedParent, strParentAddress});
    return true;
}

// The error lists shown while it lives are dropped.
class DroppedLists final : public ErrorDisplay
{
public:
    DroppedLists() : m_installed(ErrorDisplaySeam::get()) { ErrorDisplaySeam::install(this); }
    ~DroppedLists() override { ErrorDisplaySeam::install(m_installed); }
    DroppedLists(const DroppedLists&) = delete;
    DroppedLists& operator=(const DroppedLists&) = delete;
    void DisplayErrors(colErreurs&) override {}

private:
    ErrorDisplay* m_installed;
};

// The question the overwrite road would ask, read without a box or a list: what fails here the
// registration reads again and tells.
QString MoveQuestionOfReport(const QString& strRadioAddress, const RouteArray& arrRoute,
                             const QString& strParentAddress)
{
    const DroppedLists lists;
    const platform::KeptMessageBoxes boxes;
    qint32 id = 0;
    qint32 kind = 0;
    bool samePath = false;
    ObjectRef entity;
    QString question;
    if (EntityExistsInDB(strRadioAddress) != 1 || !GetEntityEqpId(strRadioAddress, id, kind) ||
        !CheckEntityPath(id, kind, arrRoute, strParentAddress, samePath, entity) || samePath ||
        AddedEntities().Exists(strRadioAddress) ||
        !MoveQuestion(id, strRadioAddress, strParentAddress, question))
        return QString();
    return question;
}

bool IsRelayKind(qint32 kind)
{
    return kind == kKindRepeteur || kind == kKindNodarra;
}

// The paths that join a parent to the device through the relays at levels 1 to n. A repeater or
// hub is matched by its own hop at level n + 1, whatever the path's end; any other device by the
// path's end. Hops behind the reported ones are not looked at.
QString MatchingPathsQuery(qint32 id, qint32 kind, const QList<qint32>& relayIds, dbwriter::ParameterList& p)
{
    QString select = QStringLiteral("SELECT CR.CHR_CCR_EQP_ID, CR.CHR_ID");
    QString from = QStringLiteral(" FROM CHEMIN_RESEAU AS CR");
    QStringList where;
    if (!IsRelayKind(kind)) {
        where.append(QStringLiteral("CR.CHR_MFX_EQP_ID=?"));
        p.Integer(QStringLiteral("CHR_MFX_EQP_ID"), id);
    }
    const auto joinHop = [&](const QString& alias, qint32 device, qint32 level) {
        from += QStringLiteral(" INNER JOIN CHEMIN_REPETEUR AS ") + alias + QStringLiteral(" ON ") + alias +
                QStringLiteral(".CRP_CHR_ID=CR.CHR_ID");
        where.append(alias + QStringLiteral(".CRP_EQP_ID=?"));
        where.append(alias + QStringLiteral(".CRP_NIVEAU=?"));
        p.Integer(QStringLiteral("CRP_EQP_ID"), device);
        p.Integer(QStringLiteral("CRP_NIVEAU"), level);
    };
    for (int i = 0; i < relayIds.size(); ++i) {
        const QString alias = QStringLiteral("H%1").arg(i + 1);
        select += QStringLiteral(", ") + alias + QStringLiteral(".CRP_EQP_ID AS RELAY%1").arg(i + 1);
        joinHop(alias, relayIds.at(i), i + 1);
    }
    if (IsRelayKind(kind)) joinHop(QStringLiteral("HD"), id, qint32(relayIds.size()) + 1);
    return select + from + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace

bool OverwriteEntityToNetwork(const QString& strRadioAddress, const RouteArray& arrRoute,
                              const QString& strParentAddress, ObjectRef& objEntity,
                              const QString& strIdEquipement, const ObjectRef& objEvent, bool blnAsRelay)
{
    qint32 id = 0;
    qint32 kind = 0;
    if (!GetEntityEqpId(strRadioAddress, id, kind)) return false;
    bool samePath = false;
    if (!CheckEntityPath(id, kind, arrRoute, strParentAddress, samePath, objEntity)) return false;
    if (samePath) return true;

    const qint32 relays = RelayCount(arrRoute);
    if (AddedEntities().Exists(strRadioAddress)) {
        platform::prompts().MsgBox(mdlResources::GetResString(kTextLevelConflict) + strRadioAddress +
                                       mdlResources::GetResString(kTextLevelConflictTail) +
                                       QString::number(relays + 1),
                                   platform::vbCritical, mdlResources::GetResString(sharedtexts::kError));
        return false;
    }

    if (!blnAsRelay) {
        QString question;
        if (!MoveQuestion(id, strRadioAddress, strParentAddress, question)) return false;
        // The same question answered Yes before the caller's write group began is not asked again.
        if (!question.isEmpty() && question != AnsweredMove() && !AskMove(question)) return false;
    }

    // A pairing moves the device alone: the paths it relays keep it where they have it.
    QString relayedPaths;
    if (OwnPathOnly()) {
        if (!RemoveOwnPath(id, kind)) return false;
    } else {
        if (!GetEntityCheminsReseaux(strRadioAddress, id, relayedPaths)) return false;
        Pause(100);
        if (!RemoveEntityFromNetwork(strRadioAddress, id)) return false;
    }
    Pause(100);

    // The stored kind, not the type code of the address, chooses the rewrite.
    bool result = false;
    switch (kind) {
    case kKindRepeteur:
        result = OverwriteRepeaterToDB(id, arrRoute, strParentAddress, objEntity, strIdEquipement, objEvent,
                                       blnAsRelay);
        break;
    case kKindNodarra:
        result = OverwriteNodarraRepToDB(id, arrRoute, strParentAddress, objEntity, strIdEquipement, objEvent,
                                         blnAsRelay);
        break;
    default:
        result = OverwriteModuleToDB(id, arrRoute, strParentAddress, objEntity, strIdEquipement, objEvent,
                                     blnAsRelay);
        break;
    }

    // The paths the device relayed are renumbered whether the rewrite succeeded or not.
    Pause(200);
    if (!CorrectCheminsReseaux(relayedPaths)) return false;
    Pause(100);
    return result;
}

bool ConfirmMoveBeforeWriting(const QString& strRadioAddress, const RouteArray& arrRoute,
                              const QString& strParentAddress)
{
    AnsweredMove().clear();
    const QString question = MoveQuestionOfReport(strRadioAddress, arrRoute, strParentAddress);
    if (question.isEmpty()) return true;
    if (!AskMove(question)) return false;
    AnsweredMove() = question;
    return true;
}

void ForgetAnsweredMove()
{
    AnsweredMove().clear();
}

bool GetEntityEqpId(const QString& strRadioAddress, qint32& id, qint32& kind)
{
    QList<QVariantList> rows;
    if (!clsDBOperator().ReadRowByCol(TextLiteral(strRadioAddress), QStringLiteral("EQUIPEMENTS"),
                                      QStringLiteral("EQP_ADRESSE_RADIO"), rows)) {
        ShowExclamation(mdlResources::GetResString(databasetexts::kReadEndPointFailed) + strRadioAddress);
        return false;
    }
    if (rows.isEmpty() || rows.first().isEmpty()) return false;

    colErreurs errors;
    vb::Err err;
    qint32 rowId = 0;
    qint32 rowKind = kKindModuleFinal;
    const QVariant kindValue = FirstValue(rows, kEqpKindField);
    if (!vb::CLng(FirstValue(rows, kEqpIdField), rowId, &err) ||
        (!vb::IsNull(kindValue) && !vb::CStr(kindValue).isEmpty() && !vb::CLng(kindValue, rowKind, &err)))
        return Fail(errors, err, QStringLiteral("GetEntityEqpId"));
    id = rowId;
    kind = rowKind;
    return true;
}

bool CheckEntityPath(qint32 id, qint32 kind, const RouteArray& arrRoute, const QString& strParentAddress,
                     bool& samePath, ObjectRef& objEntity)
{
    samePath = false;
    qint32 parentId = 0;
    qint32 parentKind = 0;
    if (!GetEntityEqpId(strParentAddress, parentId, parentKind) ||
        (parentKind != kKindConcentrateur && parentKind != kKindNodarra)) {
        ShowExclamation(mdlResources::GetResString(databasetexts::kReadConcentratorFailed) +
                        strParentAddress);
        return false;
    }

    QList<qint32> relayIds;
    const qint32 relays = RelayCount(arrRoute);
    for (qint32 i = 1; i <= relays; ++i) {
        qint32 relayId = 0;
        qint32 relayKind = 0;
        // A relay that is not stored: no stored path can match.
        if (!GetEntityEqpId(arrRoute.at(i), relayId, relayKind)) return true;
        relayIds.append(relayId);
    }

    colErreurs errors;
    dbwriter::ParameterList p;
    const QString sql = MatchingPathsQuery(id, kind, relayIds, p);
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs, p.parameters())) return false;
    // Only the first row is compared.
    if (rs.RecordCount() > 0)
        samePath = QString::number(parentId) == vb::CStr(rs.Fields(QStringLiteral("CHR_CCR_EQP_ID")));
    if (!samePath) return true;
    return LoadEntity(id, kind, objEntity);
}

bool GetEntityConcentratorRadioAddress(qint32 id, QString& parentAddress)
{
    colErreurs errors;
    dbwriter::ParameterList p;
    p.Integer(QStringLiteral("CHR_MFX_EQP_ID"), id);
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(kStoredParentAddress, errors, &rs, p.parameters()))
        return false;
    if (rs.RecordCount() > 0) parentAddress = vb::CStr(rs.Fields(QStringLiteral("EQP_ADRESSE_RADIO")));
    return true;
}

namespace detail {

bool LoadEntity(qint32 id, qint32 kind, ObjectRef& objEntity)
{
    colErreurs errors;
    switch (kind) {
    case kKindRepeteur: {
        std::shared_ptr<clsRepeteur> repeater;
        const bool ok = mdlDatabaseFunctions::GetRepeteurFromDb(id, repeater, errors);
        objEntity = repeater;
        return ok;
    }
    case kKindNodarra: {
        std::shared_ptr<clsNodarraDB> hub;
        const bool ok = mdlDatabaseFunctions::GetNodarraFromDb(id, hub, errors);
        objEntity = hub;
        return ok;
    }
    default: {
        std::shared_ptr<clsModuleFinal> module;
        const bool ok = mdlDatabaseFunctions::GetModuleFinalFromDb(id, module, errors);
        objEntity = module;
        return ok;
    }
    }
}

} // namespace detail

} // namespace mdlFinalModules2
