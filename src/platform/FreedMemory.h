#pragma once
// Memory a large piece of work let go of, given back to the system: the allocator otherwise keeps
// the freed pages of many small objects in the process for later use.
namespace platform {

void giveBackFreedMemory();

} // namespace platform
