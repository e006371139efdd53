#pragma once
// The informing boxes and the error lists shown while a transaction of the program's is open, held
// back until Release (or the end): the boxes are then shown, then the lists, in order, once no
// lock is held any more. A question gets its cancelling answer at once meanwhile.
#include <memory>

namespace platform {
class HeldMessageBoxes;
}

namespace mdlDatabaseFunctions {

class HeldErrorLists;

class HeldPrompts
{
public:
    HeldPrompts();
    ~HeldPrompts();
    HeldPrompts(const HeldPrompts&) = delete;
    HeldPrompts& operator=(const HeldPrompts&) = delete;

    // Shows what was held; what comes after is shown at once.
    void Release();

private:
    std::unique_ptr<HeldErrorLists> m_lists;
    std::unique_ptr<platform::HeldMessageBoxes> m_boxes;
};

} // namespace mdlDatabaseFunctions
