/*
 * Runs a loader's query and hands its rows one by one to a callback, and supplies the conversions
 * and failure texts such callbacks use. One vb::Err travels through moving, reading and storing;
 * whatever it holds when the loop ends becomes a single record in the error collection.
 */
#include "database/RowLoader.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/ProgressDisplay.h"
#include "platform/Vb.h"

namespace mdlDatabaseFunctions {

bool LoadAllRows(const QString& procedure, qint32 progressText, const QString& sql, colErreurs& errors,
                 const RowStore& store)
{
    bool result = true;
    std::unique_ptr<ProgressTreatment> progress;
    if (progressText != 0) {
        progress = NewProgressTreatment();
        progress->StartTreatment(mdlResources::GetResString(progressText));
    }
    Recordset rs;
    if (!ExecuteQueryString(sql, errors, &rs)) {
        result = false;
    } else {
        vb::Err err;
        if (!rs.Bof() && !rs.Eof()) {
            rs.MoveFirst(&err);
            if (progress) progress->InitPrgBar(rs.RecordCount());
        }
        while (!err && !rs.Eof()) {
            // The result is taken from err, not from this return value, so a store that returns
            // false must have set err.
            if (!store(rs, &err)) break;
            if (progress) progress->IncTreatment();
            rs.MoveNext(&err);
        }
        rs.Close();
        if (err) {
            errors.AddRuntime(err, QStringLiteral("mdlDatabaseFunctions"), procedure);
            result = false;
        }
    }
    // Every path reaches this point, a failed query included, so a progress window that was opened
    // is also ended.
    if (progress) progress->EndTreatment();
    return result;
}

QString RowFailureText(const char* table, const QString& row, const QString& column, const QString& reason)
{
    constexpr qint32 kTextRowColumn = 41427; // "Table %Table%, row %Row%, column %Column%: %Reason%"
    return mdlResources::GetResString(kTextRowColumn,
                                      {QStringLiteral("%Table%"), QStringLiteral("%Row%"),
                                       QStringLiteral("%Column%"), QStringLiteral("%Reason%")},
                                      {QString::fromLatin1(table), row, column, reason});
}

// Does nothing without a failure, so it can be called after any read. The reason is copied out
// first because raise replaces the description; the number is kept for callers that test it.
void NameFailedRow(const char* table, const QString& row, const QString& column, vb::Err* err)
{
    if (!err->isSet()) return;
    const QString reason = err->number == vb::errInvalidUseOfNull
                               ? mdlResources::GetResString(sharedtexts::kNoValue)
                               : err->description;
    err->raise(err->number, RowFailureText(table, row, column, reason));
}

void NameFailedRow(const Recordset& row, const char* table, int keyField, int field, vb::Err* err)
{
    // The key is read with an error of its own, so trouble there cannot replace the failure being
    // described.
    vb::Err ignored;
    const QString key = row.FieldName(keyField) + QLatin1Char(' ') + vb::CStr(row.Fields(keyField, &ignored));
    NameFailedRow(table, key, row.FieldName(field), err);
}

// Testing err first lets a caller pass a field read with the same err directly as the value: the
// field's failure is then kept instead of being converted. The readers below work alike.
bool ReadLong(const QVariant& value, qint32& member, vb::Err* err)
{
    return !err->isSet() && vb::CLng(value, member, err);
}

bool ReadInt(const QVariant& value, qint16& member, vb::Err* err)
{
    return !err->isSet() && vb::CInt(value, member, err);
}

bool ReadDouble(const QVariant& value, double& member, vb::Err* err)
{
    return !err->isSet() && vb::CDbl(value, member, err);
}

bool ReadBool(const QVariant& value, bool& member, vb::Err* err)
{
    return !err->isSet() && vb::CBool(value, member, err);
}

bool ReadDate(const QVariant& value, QDateTime& member, vb::Err* err)
{
    return !err->isSet() && vb::CDate(value, member, err);
}

bool ReadText(const QVariant& value, QString& member, vb::Err* err)
{
    return !err->isSet() && vb::CStrChecked(value, member, err);
}

} // namespace mdlDatabaseFunctions
