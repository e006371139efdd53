#pragma once
// The network model set aside whole while another one is loaded into the global collections: a
// load that must not disturb the network the program shows (the check of an import before its
// commit) runs into fresh collections, which are let go of at the end, and the model set aside is
// put back as it was, paths and all.
#include <memory>

class SetAsideCollections
{
public:
    // Sets the collections aside and creates empty ones, as at start-up.
    SetAsideCollections();
    // Empties and drops the collections loaded meanwhile, then puts back those set aside.
    ~SetAsideCollections();
    SetAsideCollections(const SetAsideCollections&) = delete;
    SetAsideCollections& operator=(const SetAsideCollections&) = delete;

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
};
