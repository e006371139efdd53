#pragma once
// The engine's own floor for a recorded load: the very statements with their bound values, run
// through SQLite's C API on a read-only connection of its own, every row copied into plain structs.
// Preparing the statements and converting their values is done once, before the runs, as the
// program's executor keeps its prepared statements between loads.
#include "StatementRecorder.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class BareEngineReader
{
public:
    BareEngineReader() = default;
    ~BareEngineReader();
    BareEngineReader(const BareEngineReader&) = delete;
    BareEngineReader& operator=(const BareEngineReader&) = delete;

    bool Open(const QString& database, QString& error);
    // Prepares the statements (each distinct text once) and converts their values.
    bool Plan(const QList<StatementRecorder::Statement>& statements, QString& error);
    // Runs every planned statement once; rows: how many rows came back in all.
    bool Run(std::int64_t& rows, QString& error);

private:
    struct Value
    {
        int type = 0; // the engine's fundamental type code
        std::int64_t integer = 0;
        double real = 0;
        std::string bytes; // text or blob
    };
    struct Step
    {
        sqlite3_stmt* statement = nullptr;
        std::vector<Value> values;
    };

    void Close();
    QString Message() const;

    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_prepared;
    std::vector<Step> m_steps;
};
