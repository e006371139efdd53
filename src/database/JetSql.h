#pragma once
// The statements of the program are written in the original engine's dialect. Translate turns
// one into SQLite: "DELETE * FROM" loses its "*", "UPDATE <joins> SET ... WHERE ..." updates the
// first table of the joins through a row-id sub-query, and a double-quoted text that names no
// table or column becomes a single-quoted literal. It also tells, for every "?" marker, the column
// that the value is stored into or compared with, so that the value can be converted to that
// column's kind.
#include "database/ColumnKinds.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace JetSql {

struct Translation
{
    QString sql;              // the SQLite text
    int markerCount = 0;      // "?" markers of the caller's text
    QList<int> bindOrder;     // for each marker of sql, in order: the caller's parameter index
    QStringList markerColumn; // per caller's parameter: the column it meets, or empty
    QList<ColumnKind> markerKind;
    bool changesSchema = false; // CREATE, ALTER or DROP
    bool trailingText = false;  // something follows the statement's ";"
};

Translation Translate(const QString& jetSql, const SchemaKinds& schema);

// The word the statement begins with, past blanks and comments, in upper case; empty when it
// begins with anything but a word.
QString LeadingKeyword(const QString& sql);

} // namespace JetSql
