#pragma once
// Calls upward: a lower folder declares a small interface for what it needs from a higher one;
// the higher folder implements it and src/app installs it at start-up (tests install fakes).
// Until something is installed, get() is null and the caller reports that nothing is installed.
namespace platform {

template <typename Interface> class Seam
{
public:
    static Interface* get() { return s_instance; }
    static void install(Interface* instance) { s_instance = instance; }
    static bool installed() { return s_instance != nullptr; }

private:
    static inline Interface* s_instance = nullptr;
};

} // namespace platform
