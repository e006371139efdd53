#pragma once
// The tables the XML interchange carries, listed once: their names in the file, their database
// table and columns, the order the export writes them in and the order the import fills them in.
// The emptying before an import clears them and the results, which the file never holds, each
// referring table before the one it refers to.
#include <QStringList>

#include <vector>

namespace InterchangeTables {

// Whether the export's query reads every column ("SELECT *") or the mapped ones only.
enum QueryColumns { kListed, kAll };

struct Table
{
    int importRank; // 1 for the first table the import fills: each after those it refers to
    const char* tableElement;
    const char* rowElement;
    const char* databaseTable;
    QueryColumns columns;
    const char* attributes; // the columns written as attributes, comma-separated, in the file's order
    const char* children;   // the columns written as child elements, likewise
};

// In the order the export writes them.
const std::vector<Table>& ExportOrder();
// In the order the import fills them.
const std::vector<const Table*>& ImportOrder();
// The database tables the emptying clears, in its order: referring tables before the tables they
// refer to. Every table but TYPES_ENCODER.
const QStringList& EmptiedTables();
// Whether the interchange fills the database table (letter case ignored).
bool IsInterchangedTable(const QString& databaseTable);

} // namespace InterchangeTables
