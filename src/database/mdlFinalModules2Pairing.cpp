// A pairing of the routing service registered in one write group (mdlFinalModules2.h).
#include "database/mdlFinalModules2.h"

#include "core/colErreurs.h"
#include "database/HeldPrompts.h"
#include "database/WriteGroup.h"
#include "database/mdlFinalModules2Support.h"
#include "platform/OrderedDictionary.h"

namespace mdlFinalModules2 {

using namespace detail;

namespace {

// The move answered before the group holds for this pairing alone.
class AnsweredMoveScope
{
public:
    AnsweredMoveScope() = default;
    ~AnsweredMoveScope() { ForgetAnsweredMove(); }
    AnsweredMoveScope(const AnsweredMoveScope&) = delete;
    AnsweredMoveScope& operator=(const AnsweredMoveScope&) = delete;
};

// Only the device's own path may change while it is set.
class OwnPathScope
{
public:
    OwnPathScope() { OwnPathOnly() = true; }
    ~OwnPathScope() { OwnPathOnly() = false; }
    OwnPathScope(const OwnPathScope&) = delete;
    OwnPathScope& operator=(const OwnPathScope&) = delete;
};

} // namespace

bool RegisterPairedDevice(const QString& strRadioAddress, const RouteArray& arrRoute,
                          const QString& strParentAddress, const ObjectRef& objEvent)
{
    colErreurs errors;
    const AnsweredMoveScope answered;
    // No question stands while the group holds the write lock: it is asked first.
    if (!ConfirmMoveBeforeWriting(strRadioAddress, arrRoute, strParentAddress)) return false;
    // The lists and boxes the registration shows under the lock come once the group has ended.
    const mdlDatabaseFunctions::HeldPrompts held;
    // Addresses registered in a group that is rolled back were never stored.
    const QStringList registeredBefore = AddedEntities().Keys();
    mdlDatabaseFunctions::WriteGroup group(errors);
    if (!group.Begin()) {
        ShowList(errors);
        return false;
    }
    bool stored = false;
    {
        const OwnPathScope scope;
        ObjectRef registered;
        stored = AddEntityToNetwork(strRadioAddress, arrRoute, strParentAddress, registered, QString(),
                                    objEvent, false);
    }
    if (stored && group.Commit()) return true;
    group.RollBack();
    KeepAddedEntities(registeredBefore);
    ShowList(errors);
    return false;
}

} // namespace mdlFinalModules2
