#pragma once
// The encoder meters: the meter inputs of end modules whose family byte (VALOCTET) is 50 or 51
// and whose profile is Null or other than "01". The XML export writes 1 as their pulse weight,
// the XML import stores 0 for it; the KEPL profile editor names an input's encoder model.
// These statements run on the shared connection outside the executor and are never traced.
#include <QString>
#include <QVariant>

class colErreurs;
class DatabaseConnection;

namespace mdlDatabaseFunctions {

// Sets the stored pulse weight of every encoder meter to 0. True without a connection, nothing
// having run; a failed statement adds one record naming it.
bool SetEncoderMaterialsPulseWeight(colErreurs& errors);
// The MTS_ID values of the encoder meters as texts, in increasing order (a QStringList), or
// Empty when there is none, no connection, or after a failure (one record naming it). With from,
// read from that connection (the export's snapshot) instead of the held one.
QVariant GetEncoderMaterialsIDs(colErreurs& errors, DatabaseConnection* from = nullptr);
// "SENSUS " and (code - 512) in hexadecimal, at least 2 digits, for a code of 512 or more;
// otherwise the TYPES_ENCODER label of the code, or "unknown model - " and the code in
// hexadecimal, at least 4 digits (a negative code in 8), when there is none or no connection.
// After a failure (a Null label among them) an empty text with one record naming it.
QString GetEncoderModel(qint32 encoderTypeCode, colErreurs& errors);

} // namespace mdlDatabaseFunctions
