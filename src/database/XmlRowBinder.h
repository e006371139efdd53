#pragma once
// The rows of an interchange table bound to their columns and inserted, one at a time.
#include "database/ColumnKinds.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

class ProgressTreatment;
class clsXMLElement;
class colErreurs;

namespace platform {
class XmlNode;
struct XmlRow;
} // namespace platform

namespace mdlDatabaseFunctions {

// Inserts each row element of the table node with the INSERT text, binding the row's attribute
// columns, then its child-element columns (or, with an empty child list, the row's own text),
// each as text. The INSERT must name a table of the schema that the interchange carries (not the
// results, TYPES_ENCODER or the engine's own tables) and columns of that table, one "?" each;
// anything else inserts nothing. No transaction: a row that fails is recorded and the next
// one follows. A row whose key is empty where the engine would number it itself (an INTEGER
// PRIMARY KEY without AUTOINCREMENT) fails with a record. The display, when given, advances one
// step a row.
bool InsertXMLDomNodeIntoDatabase(ProgressTreatment* progress, const QString& insertSql,
                                  const platform::XmlNode& tableNode, const clsXMLElement* element,
                                  colErreurs& errors);

// The rows of one table inserted one at a time, as the row reader gives them, through one INSERT
// whose columns' kinds and rules are read once: the import's path. InsertXMLDomNodeIntoDatabase
// and the three readers of a value below go through it too, for a table held as a tree, with the
// executor's parameters.
class XmlRowInserter
{
public:
    XmlRowInserter();
    ~XmlRowInserter();
    // How a row's values reach the statement: in the forms the engine stores, a value that needs
    // no rewrite straight from the reader's UTF-8 (the import's); or as the executor's parameters,
    // converted by it (a table held as a tree, and every row while the executor's trace is written).
    enum class Binding { Stored, Parameters };
    // The INSERT checked as InsertXMLDomNodeIntoDatabase checks it; false, recorded, when refused.
    // Both bindings store the same values and refuse the same rows with the same records.
    bool Prepare(const QString& insertSql, const clsXMLElement* element, colErreurs& errors,
                 Binding binding = Binding::Stored);
    // One row; false, recorded, when it failed. A failure other than a value its column cannot
    // take stops the table: every later row then fails without a record.
    bool Insert(const platform::XmlRow& row, colErreurs& errors);
    bool Stopped() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

// The value of the row's attribute of that name (letter case ignored); "NULL" and a missing
// attribute give an empty text, which MTS_TEN_ID and MTS_EUD_ID turn into "-1".
QString GetXMLAttributeValue(const QString& columnName, const platform::XmlNode& row);
// The value of the row's first child of that name, as XMLNodeValueToDbString gives it for a
// column of that kind; a missing child gives an empty text, which NQZ_TPR_ID and NQZ_TCD_ID turn
// into "-1".
bool GetXMLChildValue(const QString& columnName, const platform::XmlNode& row, ColumnKind kind,
                      QString& value, vb::Err* err);
// The node's text made ready for binding into a column of that kind: "NULL" in any case gives an
// empty text. A number column takes a number, one with a decimal point or comma rewritten with the
// locale's separator; a date and time column takes a day-first date with slashes, rewritten in the
// general date format; a text that is neither fails (error 13). A date text column takes its value
// as DateTextColumns::FromInterchange gives it. Any other column takes the text as written.
bool XMLNodeValueToDbString(const platform::XmlNode& node, ColumnKind kind, QString& value, vb::Err* err);

// The text that names a refused value: the table, the row by its key, the column, the value and why.
QString RefusedValueText(const QString& table, const QString& keyColumn, const QString& key,
                         const QString& column, const QString& value, const QString& reason);

} // namespace mdlDatabaseFunctions
