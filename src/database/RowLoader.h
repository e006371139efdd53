#pragma once
// The steps every start-up loader of a reference list or a family shares: its one query, a
// progress window sized by the record count, each row handed to the loader in order, and its own
// record for a run-time failure while reading or storing a row.
#include "platform/Vb.h"

#include <QString>
#include <QVariant>

#include <functional>

class QDateTime;
class Recordset;
class colErreurs;

namespace mdlDatabaseFunctions {

// Stores the recordset's current row; false only with err set.
using RowStore = std::function<bool(const Recordset& row, vb::Err* err)>;

// Runs sql through the executor and stores its rows until the first failure. A failed query leaves
// the executor's record only. A row that cannot be read or stored adds one record naming the
// procedure (module "mdlDatabaseFunctions") and ends the reading; the rows stored before it stay.
// progressText 0 shows no progress window.
bool LoadAllRows(const QString& procedure, qint32 progressText, const QString& sql, colErreurs& errors,
                 const RowStore& store);

// The value as a 32-bit integer, a 16-bit integer, a double, a Boolean, a date or a text, Null
// failing; each leaves the member unchanged on failure. err must be given; one already set (the
// field itself could not be had) fails the read.
bool ReadLong(const QVariant& value, qint32& member, vb::Err* err);
bool ReadInt(const QVariant& value, qint16& member, vb::Err* err);
bool ReadDouble(const QVariant& value, double& member, vb::Err* err);
bool ReadBool(const QVariant& value, bool& member, vb::Err* err);
bool ReadDate(const QVariant& value, QDateTime& member, vb::Err* err);
bool ReadText(const QVariant& value, QString& member, vb::Err* err);

// A failure said by its row, for the user and at start too: "Table T, row R, column C: reason",
// the row being its key's name and value ("MTS_ID 12").
QString RowFailureText(const char* table, const QString& row, const QString& column, const QString& reason);
// The failure err holds named so: its number stays, a Null is said as such.
void NameFailedRow(const char* table, const QString& row, const QString& column, vb::Err* err);
// The same for the recordset's current row, by its key field and the field that failed.
void NameFailedRow(const Recordset& row, const char* table, int keyField, int field, vb::Err* err);

// The "tested" forms: a Null leaves the member as it is.
template <typename T>
bool ReadUnlessNull(const QVariant& value, T& member, bool (*read)(const QVariant&, T&, vb::Err*),
                    vb::Err* err)
{
    return !err->isSet() && (vb::IsNull(value) || read(value, member, err));
}

} // namespace mdlDatabaseFunctions
