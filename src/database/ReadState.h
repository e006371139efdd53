#pragma once
// One state of the database for a whole load: a read transaction from the load's first statement
// to its end, so that another program's commit falls before or after the load, never between two
// of its statements. Inside a transaction already held (the import's, a write group's) the load
// joins it and leaves its end to its owner.
#include <memory>

class colErreurs;

namespace mdlDatabaseFunctions {

class HeldPrompts;

class ReadState
{
public:
    // A begin that fails is recorded in errors; the load then reads statement by statement.
    explicit ReadState(colErreurs& errors);
    // Ends its own transaction; the message boxes the load raised meanwhile that only inform, then
    // the error lists it showed, are shown then, once no transaction is open.
    ~ReadState();
    ReadState(const ReadState&) = delete;
    ReadState& operator=(const ReadState&) = delete;

private:
    colErreurs& m_errors;
    bool m_own = false;
    // Destroyed after the destructor's body: shown once the transaction has ended.
    std::unique_ptr<HeldPrompts> m_held;
};

} // namespace mdlDatabaseFunctions
