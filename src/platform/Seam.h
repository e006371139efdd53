#pragma once
// Calls upward: a lower folder declares a small interface for what it needs from a higher one;
// the higher folder implements it and src/app installs it at start-up (tests install fakes).
// Until something is installed, get() is null and the caller reports that nothing is installed.
//
// Every seam declares itself by being used: the first use of Seam<Interface> anywhere in a
// program enters the interface's name in the program's list of seams (platform/SeamList.h), so
// a check of the wiring knows every seam the program can call without keeping a list of its own.
#include <cstddef>
#include <typeinfo>

namespace platform {

// Enters a seam in the list; gives true. Seam<Interface> calls it once; other seams of their own
// form (the prompt service) call it from their declaration.
bool declareSeam(const std::type_info& interface, bool (*installed)());

template <typename Interface> class Seam
{
public:
    static Interface* get()
    {
        declared();
        return s_instance;
    }
    static void install(Interface* instance)
    {
        declared();
        s_instance = instance;
    }
    static bool installed()
    {
        declared();
        return s_instance != nullptr;
    }

private:
    // Naming the entry makes every program that uses the seam hold it, and so declare it.
    static void declared() { static_cast<void>(&s_declared); }

    static inline Interface* s_instance = nullptr;
    static inline const bool s_declared = declareSeam(typeid(Interface), &Seam::installed);
};

// Installs an implementation of a seam for the lifetime of this object (a job that runs on seams of
// its own, a test); the instance installed before it comes back after it, unless another was
// installed meanwhile, so nested installations unwind in order.
template <typename Interface> class ScopedSeam
{
public:
    explicit ScopedSeam(Interface* instance) : m_instance(instance), m_previous(Seam<Interface>::get())
    {
        Seam<Interface>::install(instance);
    }
    // Nothing installed for the lifetime of this object.
    explicit ScopedSeam(std::nullptr_t) : ScopedSeam(static_cast<Interface*>(nullptr)) {}
    // Runs a folder's own install function (which installs its instance and gives it) and keeps
    // what it installed.
    explicit ScopedSeam(Interface* (*install)()) : m_instance(nullptr), m_previous(Seam<Interface>::get())
    {
        m_instance = install();
    }
    ~ScopedSeam()
    {
        if (Seam<Interface>::get() == m_instance) Seam<Interface>::install(m_previous);
    }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Interface* m_instance;
    Interface* m_previous;
};

} // namespace platform
