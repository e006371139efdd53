/*
 * Owns the two holders and makes them show their content by destroying them.
 */
#include "database/HeldPrompts.h"

#include "database/HeldErrorLists.h"
#include "platform/PromptService.h"

namespace mdlDatabaseFunctions {

HeldPrompts::HeldPrompts()
    : m_lists(std::make_unique<HeldErrorLists>()), m_boxes(std::make_unique<platform::HeldMessageBoxes>())
{
}

HeldPrompts::~HeldPrompts()
{
    Release();
}

void HeldPrompts::Release()
{
    // Boxes go first; a second call finds both pointers null.
    m_boxes.reset();
    m_lists.reset();
}

} // namespace mdlDatabaseFunctions
