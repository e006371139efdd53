#pragma once
// Writes that stand or fall together, such as those of one move in the network tree. While a
// group is open every writer joins its transaction and leaves the commit to the group. A writer
// that fails rolls back as always, which ends the whole group: nothing of it is stored, and the
// writers called after that refuse (each would otherwise commit on its own) without a record of
// their own, the first failure's record saying why. A group that is left without its commit rolls
// back.
class colErreurs;

namespace mdlDatabaseFunctions {

class WriteGroup
{
public:
    explicit WriteGroup(colErreurs& errors);
    ~WriteGroup();
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;

    // Opens the group's transaction; false with the connection's record when it cannot. A group
    // opened inside another one joins it and leaves both the commit and the rollback to it.
    bool Begin();
    // Stores what the writers did; false when a failure already ended the group, or when the
    // commit fails (it then rolls back).
    bool Commit();
    void RollBack();

    static bool IsOpen();
    // Open, but its transaction ended by a writer's failure.
    static bool IsBroken();

private:
    colErreurs& m_errors;
    bool m_open = false;
    bool m_outer = false;
};

} // namespace mdlDatabaseFunctions
