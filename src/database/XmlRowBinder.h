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
// goes through it too, for a table held as a tree, with the executor's parameters.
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

} // namespace mdlDatabaseFunctions
