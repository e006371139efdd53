/*
 * Collects the seams declared by static initialisers and lists them on demand, asking each one
 * then whether it is installed.
 */
#include "platform/SeamList.h"
#include "platform/Seam.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <vector>

namespace platform {

namespace {

struct Entry
{
    const std::type_info* interface;
    bool (*installed)();
};

// Filled while the program's static objects are made: a function's own static is there first.
std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}

QString readableName(const std::type_info& interface)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(interface.name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : interface.name());
    // The demangler allocates its result with malloc; on failure it is null, which free accepts.
    std::free(demangled);
    return name;
}

} // namespace

bool declareSeam(const std::type_info& interface, bool (*installed)())
{
    std::vector<Entry>& list = entries();
    // Compares the type_info objects, not their addresses, which can differ for one type across
    // shared libraries; the first entry stays.
    const bool known = std::any_of(list.begin(), list.end(),
                                   [&interface](const Entry& e) { return *e.interface == interface; });
    if (!known) list.push_back({&interface, installed});
    // Always true: the result only lets a static member's initialiser make this call.
    return true;
}

QList<DeclaredSeam> declaredSeams()
{
    QList<DeclaredSeam> seams;
    for (const Entry& entry : entries())
        seams.append({readableName(*entry.interface), entry.installed()});
    std::sort(seams.begin(), seams.end(),
              [](const DeclaredSeam& a, const DeclaredSeam& b) { return a.name < b.name; });
    return seams;
}

} // namespace platform
